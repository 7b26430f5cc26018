#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// How every body from the content server is read, in one place: in the charset its
// Content-Type declares; as UTF-8 for "application/json" without a charset; as Latin-1
// for anything else.
namespace CorpsReponse {
// Throws NetworkError (Body) when the declared charset is one this program cannot decode,
// or when the bytes are not valid in it (invalid UTF-8: a bad byte, an overlong form, a
// sequence cut at the end).
QString texte(const QByteArray &corps, const QByteArray &typeContenu);

// The body decoded as above and parsed as JSON. Throws NetworkError (Body) when it is not JSON.
nlohmann::json json(const QByteArray &corps, const QByteArray &typeContenu);
} // namespace CorpsReponse
