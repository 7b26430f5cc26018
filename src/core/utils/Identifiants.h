#pragma once

#include <QString>
#include <QStringView>

// Identifiers of the challenge data: random version-4 UUIDs, and the test that an
// identifier coming from outside (a link) is a plain one before it is used anywhere.
namespace Identifiants {
// 36 lowercase characters, 8-4-4-4-12, from the system's cryptographically secure source.
QString genererUuid();

// Longest identifier accepted from outside: a UUID is 36 characters.
constexpr qsizetype longueurMaximale = 64;

// A plain code (CodeSimple.h) of 1 to `longueurMaximale` characters.
bool estIdentifiantSimple(const QString &identifiant);

// The form of every identifier of the challenge data, as the server checks it: 36
// characters, hexadecimal digits in groups of 8-4-4-4-12 joined by "-".
bool estUuid(QStringView identifiant);
} // namespace Identifiants

// The name the challenge code uses.
inline QString genererUuid()
{
    return Identifiants::genererUuid();
}
