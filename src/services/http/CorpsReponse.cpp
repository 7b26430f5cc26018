#include "CorpsReponse.h"

#include "NetworkError.h"

#include <QStringDecoder>

#include <optional>

namespace {
struct TypeContenu
{
    QByteArray media; // lower case, e.g. "application/json"
    std::optional<QByteArray> charset;
};

// "application/json; charset=\"UTF-8\"" → media "application/json", charset "UTF-8".
TypeContenu analyser(const QByteArray &typeContenu)
{
    const QList<QByteArray> parties = typeContenu.split(';');
    TypeContenu resultat;
    resultat.media = parties.value(0).trimmed().toLower();
    // Part 0 is the media type, so parameters start at 1. If charset appears twice, the last
    // non-empty value wins.
    for (qsizetype i = 1; i < parties.size(); ++i) {
        const QByteArray &parametre = parties.at(i);
        const qsizetype egal = parametre.indexOf('=');
        if (egal < 0 || parametre.left(egal).trimmed().toLower() != "charset")
            continue;
        QByteArray valeur = parametre.mid(egal + 1).trimmed();
        if (valeur.size() >= 2 && valeur.startsWith('"') && valeur.endsWith('"'))
            valeur = valeur.mid(1, valeur.size() - 2).trimmed();
        // An empty charset counts as none declared, which leaves the default for the media type in
        // force.
        if (!valeur.isEmpty())
            resultat.charset = valeur;
    }
    return resultat;
}

QStringConverter::Encoding encodage(const TypeContenu &type)
{
    if (!type.charset)
        return type.media == "application/json" ? QStringConverter::Utf8 : QStringConverter::Latin1;
    const QByteArray nom = type.charset->toLower();
    // ASCII is the first half of Latin-1: its bytes read the same.
    if (nom == "us-ascii" || nom == "ascii" || nom == "latin1")
        return QStringConverter::Latin1;
    if (const auto connu = QStringConverter::encodingForName(type.charset->constData()))
        return *connu;
    throw NetworkError(
        NetworkError::Kind::Body,
        QStringLiteral("Jeu de caractères non pris en charge : %1").arg(QString::fromLatin1(*type.charset)));
}
} // namespace

namespace CorpsReponse {
QString texte(const QByteArray &corps, const QByteArray &typeContenu)
{
    // Stateless: a sequence cut at the end of the body is an error too, not a state kept for more.
    QStringDecoder decodeur(encodage(analyser(typeContenu)), QStringConverter::Flag::Stateless);
    QString resultat = decodeur.decode(corps);
    // Bytes that are no text in their charset would reach the reader as "\uFFFD": the body is
    // malformed, not a text with holes.
    if (decodeur.hasError())
        throw NetworkError(
            NetworkError::Kind::Body,
            QStringLiteral("Réponse illisible dans son jeu de caractères (%1)").arg(QString::fromLatin1(typeContenu)));
    return resultat;
}

nlohmann::json json(const QByteArray &corps, const QByteArray &typeContenu)
{
    // The parser expects UTF-8, so a body in another charset is decoded and encoded again first.
    // An empty body is a parse error too.
    const QByteArray utf8 = texte(corps, typeContenu).toUtf8();
    try {
        return nlohmann::json::parse(utf8.cbegin(), utf8.cend());
    } catch (const nlohmann::json::parse_error &erreur) {
        throw NetworkError(NetworkError::Kind::Body,
                           QStringLiteral("Réponse JSON illisible : %1").arg(QString::fromUtf8(erreur.what())));
    }
}
} // namespace CorpsReponse
