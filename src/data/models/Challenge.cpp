#include "Challenge.h"

#include "core/errors/SefaluError.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <array>
#include <variant>

namespace {
[[noreturn]] void typeInattendu(const char *record, const QString &cle, const char *attendu)
{
    throw InvalidInputError(
        QStringLiteral("%1 : \"%2\" doit être %3").arg(QLatin1StringView(record), cle, QLatin1StringView(attendu)));
}

QString texteRequis(const SqlRow &map, const QString &cle, const char *record)
{
    const auto it = map.constFind(cle);
    if (it == map.constEnd() || it->typeId() != QMetaType::QString)
        typeInattendu(record, cle, "un texte");
    return it->toString();
}

std::optional<QString> texteOptionnel(const SqlRow &map, const QString &cle, const char *record)
{
    const auto it = map.constFind(cle);
    if (it == map.constEnd() || it->isNull())
        return std::nullopt;
    if (it->typeId() != QMetaType::QString)
        typeInattendu(record, cle, "un texte");
    return it->toString();
}

QString dateRequise(const SqlRow &map, const QString &cle, const char *record)
{
    const QString texte = texteRequis(map, cle, record);
    if (!ChampsChallenge::microsecondes(texte))
        typeInattendu(record, cle, "une date ISO-8601");
    return texte;
}

qint64 entierRequis(const SqlRow &map, const QString &cle, const char *record)
{
    const auto it = map.constFind(cle);
    if (it == map.constEnd())
        typeInattendu(record, cle, "un entier");
    switch (it->typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return it->toLongLong();
    default:
        // A real, even 3.0, is not a count.
        typeInattendu(record, cle, "un entier");
    }
}

QString statutSync(const SqlRow &map, const char *record)
{
    return texteOptionnel(map, QStringLiteral("sync_status"), record).value_or(ChampsChallenge::synced);
}

// A field's value as stored: an absent optional text as null.
QVariant versVariant(const QString &valeur)
{
    return valeur;
}

QVariant versVariant(const std::optional<QString> &valeur)
{
    return valeur ? QVariant(*valeur) : QVariant();
}

QVariant versVariant(qint64 valeur)
{
    return valeur;
}

const QRegularExpression &motifFraction()
{
    // The seconds of the time part and their fraction, whatever follows (Z, an offset, nothing).
    static const QRegularExpression motif(QStringLiteral(R"((T\d{2}:\d{2}:\d{2})\.(\d+))"));
    return motif;
}
} // namespace

namespace ChampsChallenge {
QString horodatageUtc(const QDateTime &instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QDateTime instant(const QString &texte)
{
    return QDateTime::fromString(texte, Qt::ISODateWithMs);
}

std::optional<qint64> microsecondes(const QString &texte)
{
    QString sansFraction = texte;
    qint64 fraction = 0;
    const QRegularExpressionMatch trouve = motifFraction().match(texte);
    if (trouve.hasMatch()) {
        const QString chiffres = QString(trouve.captured(2) + QStringLiteral("000000")).left(6);
        fraction = chiffres.toLongLong();
        sansFraction.replace(trouve.capturedStart(), trouve.capturedLength(), trouve.captured(1));
    }
    const QDateTime date = QDateTime::fromString(sansFraction, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date.toSecsSinceEpoch() * 1'000'000 + fraction;
}

bool estApres(const QString &a, const QString &b)
{
    const auto ma = microsecondes(a);
    const auto mb = microsecondes(b);
    return ma && mb && *ma > *mb;
}

SqlRow mapDepuisJson(const nlohmann::json &objet, const char *document)
{
    if (!objet.is_object())
        throw InvalidInputError(QStringLiteral("%1 : un élément n'est pas un objet").arg(QLatin1StringView(document)));
    SqlRow map;
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        const QString cle = QString::fromStdString(it.key());
        const nlohmann::json &valeur = it.value();
        if (valeur.is_null())
            map.insert(cle, QVariant());
        else if (valeur.is_string())
            map.insert(cle, QString::fromStdString(valeur.get<std::string>()));
        else if (valeur.is_number_integer())
            map.insert(cle, valeur.get<qint64>());
        else if (valeur.is_number_float())
            map.insert(cle, valeur.get<double>());
        else if (valeur.is_boolean())
            map.insert(cle, valeur.get<bool>());
        else // arrays and objects: kept as their text, which no field accepts
            map.insert(cle, QVariant::fromValue(QByteArray::fromStdString(valeur.dump())));
    }
    return map;
}

nlohmann::ordered_json jsonDepuisMap(const SqlRow &map, const QStringList &cles)
{
    auto objet = nlohmann::ordered_json::object();
    for (const QString &cle : cles) {
        const QVariant valeur = map.value(cle);
        const std::string nom = cle.toStdString();
        if (valeur.isNull())
            objet[nom] = nullptr;
        else if (valeur.typeId() == QMetaType::LongLong || valeur.typeId() == QMetaType::Int)
            objet[nom] = valeur.toLongLong();
        else
            objet[nom] = valeur.toString().toStdString();
    }
    return objet;
}
} // namespace ChampsChallenge

// --- The records' fields --------------------------------------------------------------
// Each record is described once, as its fields in the order of its keys; `cles`, `fromMap`
// and `toMap` all follow that table.

namespace {
enum class Sorte { Texte, TexteOptionnel, Date, Entier, StatutSync };

template<typename Record>
struct Champ
{
    const char *cle;
    Sorte sorte;
    std::variant<QString Record::*, std::optional<QString> Record::*, qint64 Record::*> membre;
};

template<typename Record, std::size_t N>
QStringList clesDe(const std::array<Champ<Record>, N> &champs)
{
    QStringList cles;
    for (const Champ<Record> &champ : champs)
        cles << QLatin1StringView(champ.cle);
    return cles;
}

template<typename Record, std::size_t N>
Record lire(const std::array<Champ<Record>, N> &champs, const SqlRow &map, const char *record)
{
    Record lu;
    for (const Champ<Record> &champ : champs) {
        const QString cle = QLatin1StringView(champ.cle);
        if (const auto membre = std::get_if<QString Record::*>(&champ.membre)) {
            lu.*(*membre) = champ.sorte == Sorte::Date ? dateRequise(map, cle, record)
                : champ.sorte == Sorte::StatutSync     ? statutSync(map, record)
                                                       : texteRequis(map, cle, record);
        } else if (const auto optionnelle = std::get_if<std::optional<QString> Record::*>(&champ.membre)) {
            lu.*(*optionnelle) = texteOptionnel(map, cle, record);
        } else {
            lu.*std::get<qint64 Record::*>(champ.membre) = entierRequis(map, cle, record);
        }
    }
    return lu;
}

template<typename Record, std::size_t N>
SqlRow ecrire(const std::array<Champ<Record>, N> &champs, const Record &valeurs)
{
    SqlRow map;
    for (const Champ<Record> &champ : champs) {
        map.insert(QLatin1StringView(champ.cle),
                   std::visit([&](auto membre) { return versVariant(valeurs.*membre); }, champ.membre));
    }
    return map;
}

using P = ProfilUtilisateur;
constexpr std::array<Champ<P>, 5> champsProfil{{
    {"id", Sorte::Texte, &P::id},
    {"pseudo", Sorte::Texte, &P::pseudo},
    {"photo_path", Sorte::TexteOptionnel, &P::photoPath},
    {"role", Sorte::Texte, &P::role},
    {"date_creation", Sorte::Date, &P::dateCreation},
}};

using C = Challenge;
constexpr std::array<Champ<C>, 9> champsChallenge{{
    {"id", Sorte::Texte, &C::id},
    {"titre", Sorte::Texte, &C::titre},
    {"description", Sorte::TexteOptionnel, &C::description},
    {"date_debut", Sorte::Date, &C::dateDebut},
    {"date_fin", Sorte::Date, &C::dateFin},
    {"cree_par", Sorte::Texte, &C::creePar},
    {"statut", Sorte::Texte, &C::statut},
    {"sync_status", Sorte::StatutSync, &C::syncStatus},
    {"date_maj", Sorte::Date, &C::dateMaj},
}};

using Pa = ParticipationChallenge;
constexpr std::array<Champ<Pa>, 3> champsParticipation{{
    {"challenge_id", Sorte::Texte, &Pa::challengeId},
    {"user_id", Sorte::Texte, &Pa::userId},
    {"date_inscription", Sorte::Date, &Pa::dateInscription},
}};

using Pr = ProgressionChallenge;
constexpr std::array<Champ<Pr>, 6> champsProgression{{
    {"id", Sorte::Texte, &Pr::id},
    {"challenge_id", Sorte::Texte, &Pr::challengeId},
    {"user_id", Sorte::Texte, &Pr::userId},
    {"chapitres_lus", Sorte::Entier, &Pr::chapitresLus},
    {"date_maj", Sorte::Date, &Pr::dateMaj},
    {"sync_status", Sorte::StatutSync, &Pr::syncStatus},
}};
} // namespace

// --- ProfilUtilisateur -----------------------------------------------------------------

const QStringList &ProfilUtilisateur::cles()
{
    static const QStringList liste = clesDe(champsProfil);
    return liste;
}

ProfilUtilisateur ProfilUtilisateur::fromMap(const SqlRow &map)
{
    return lire(champsProfil, map, "profil");
}

SqlRow ProfilUtilisateur::toMap() const
{
    return ecrire(champsProfil, *this);
}

ProfilUtilisateur ProfilUtilisateur::copyWith(const QString &nouveauPseudo) const
{
    ProfilUtilisateur copie = *this;
    copie.pseudo = nouveauPseudo;
    return copie;
}

// --- Challenge -------------------------------------------------------------------------

const QStringList &Challenge::cles()
{
    static const QStringList liste = clesDe(champsChallenge);
    return liste;
}

Challenge Challenge::fromMap(const SqlRow &map)
{
    return lire(champsChallenge, map, "challenge");
}

SqlRow Challenge::toMap() const
{
    return ecrire(champsChallenge, *this);
}

Challenge Challenge::copyWith(std::optional<QString> nouveauStatut, std::optional<QString> nouveauSync,
                              std::optional<QString> nouvelleDateMaj) const
{
    Challenge copie = *this;
    if (nouveauStatut)
        copie.statut = *nouveauStatut;
    if (nouveauSync)
        copie.syncStatus = *nouveauSync;
    if (nouvelleDateMaj)
        copie.dateMaj = *nouvelleDateMaj;
    return copie;
}

// --- ParticipationChallenge ------------------------------------------------------------

const QStringList &ParticipationChallenge::cles()
{
    static const QStringList liste = clesDe(champsParticipation);
    return liste;
}

ParticipationChallenge ParticipationChallenge::fromMap(const SqlRow &map)
{
    return lire(champsParticipation, map, "participation");
}

SqlRow ParticipationChallenge::toMap() const
{
    return ecrire(champsParticipation, *this);
}

// --- ProgressionChallenge --------------------------------------------------------------

const QStringList &ProgressionChallenge::cles()
{
    static const QStringList liste = clesDe(champsProgression);
    return liste;
}

ProgressionChallenge ProgressionChallenge::fromMap(const SqlRow &map)
{
    return lire(champsProgression, map, "progression");
}

SqlRow ProgressionChallenge::toMap() const
{
    return ecrire(champsProgression, *this);
}

ProgressionChallenge ProgressionChallenge::copyWith(std::optional<qint64> nouveauTotal,
                                                    std::optional<QString> nouvelleDateMaj,
                                                    std::optional<QString> nouveauSync) const
{
    ProgressionChallenge copie = *this;
    if (nouveauTotal)
        copie.chapitresLus = *nouveauTotal;
    if (nouvelleDateMaj)
        copie.dateMaj = *nouvelleDateMaj;
    if (nouveauSync)
        copie.syncStatus = *nouveauSync;
    return copie;
}
