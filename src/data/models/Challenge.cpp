#include "Challenge.h"

#include "core/errors/SefaluError.h"

#include <QRegularExpression>
#include <QTimeZone>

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

QVariant optionnel(const std::optional<QString> &valeur)
{
    return valeur ? QVariant(*valeur) : QVariant();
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

// --- ProfilUtilisateur -----------------------------------------------------------------

const QStringList &ProfilUtilisateur::cles()
{
    static const QStringList liste{QStringLiteral("id"), QStringLiteral("pseudo"), QStringLiteral("photo_path"),
                                   QStringLiteral("role"), QStringLiteral("date_creation")};
    return liste;
}

ProfilUtilisateur ProfilUtilisateur::fromMap(const SqlRow &map)
{
    constexpr char record[] = "profil";
    ProfilUtilisateur profil;
    profil.id = texteRequis(map, QStringLiteral("id"), record);
    profil.pseudo = texteRequis(map, QStringLiteral("pseudo"), record);
    profil.photoPath = texteOptionnel(map, QStringLiteral("photo_path"), record);
    profil.role = texteRequis(map, QStringLiteral("role"), record);
    profil.dateCreation = dateRequise(map, QStringLiteral("date_creation"), record);
    return profil;
}

SqlRow ProfilUtilisateur::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("pseudo"), pseudo},
            {QStringLiteral("photo_path"), optionnel(photoPath)},
            {QStringLiteral("role"), role},
            {QStringLiteral("date_creation"), dateCreation}};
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
    static const QStringList liste{
        QStringLiteral("id"),         QStringLiteral("titre"),       QStringLiteral("description"),
        QStringLiteral("date_debut"), QStringLiteral("date_fin"),    QStringLiteral("cree_par"),
        QStringLiteral("statut"),     QStringLiteral("sync_status"), QStringLiteral("date_maj")};
    return liste;
}

Challenge Challenge::fromMap(const SqlRow &map)
{
    constexpr char record[] = "challenge";
    Challenge challenge;
    challenge.id = texteRequis(map, QStringLiteral("id"), record);
    challenge.titre = texteRequis(map, QStringLiteral("titre"), record);
    challenge.description = texteOptionnel(map, QStringLiteral("description"), record);
    challenge.dateDebut = dateRequise(map, QStringLiteral("date_debut"), record);
    challenge.dateFin = dateRequise(map, QStringLiteral("date_fin"), record);
    challenge.creePar = texteRequis(map, QStringLiteral("cree_par"), record);
    challenge.statut = texteRequis(map, QStringLiteral("statut"), record);
    challenge.syncStatus = statutSync(map, record);
    challenge.dateMaj = dateRequise(map, QStringLiteral("date_maj"), record);
    return challenge;
}

SqlRow Challenge::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("titre"), titre},
            {QStringLiteral("description"), optionnel(description)},
            {QStringLiteral("date_debut"), dateDebut},
            {QStringLiteral("date_fin"), dateFin},
            {QStringLiteral("cree_par"), creePar},
            {QStringLiteral("statut"), statut},
            {QStringLiteral("sync_status"), syncStatus},
            {QStringLiteral("date_maj"), dateMaj}};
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
    static const QStringList liste{QStringLiteral("challenge_id"), QStringLiteral("user_id"),
                                   QStringLiteral("date_inscription")};
    return liste;
}

ParticipationChallenge ParticipationChallenge::fromMap(const SqlRow &map)
{
    constexpr char record[] = "participation";
    ParticipationChallenge participation;
    participation.challengeId = texteRequis(map, QStringLiteral("challenge_id"), record);
    participation.userId = texteRequis(map, QStringLiteral("user_id"), record);
    participation.dateInscription = dateRequise(map, QStringLiteral("date_inscription"), record);
    return participation;
}

SqlRow ParticipationChallenge::toMap() const
{
    return {{QStringLiteral("challenge_id"), challengeId},
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("date_inscription"), dateInscription}};
}

// --- ProgressionChallenge --------------------------------------------------------------

const QStringList &ProgressionChallenge::cles()
{
    static const QStringList liste{QStringLiteral("id"),       QStringLiteral("challenge_id"),
                                   QStringLiteral("user_id"),  QStringLiteral("chapitres_lus"),
                                   QStringLiteral("date_maj"), QStringLiteral("sync_status")};
    return liste;
}

ProgressionChallenge ProgressionChallenge::fromMap(const SqlRow &map)
{
    constexpr char record[] = "progression";
    ProgressionChallenge progression;
    progression.id = texteRequis(map, QStringLiteral("id"), record);
    progression.challengeId = texteRequis(map, QStringLiteral("challenge_id"), record);
    progression.userId = texteRequis(map, QStringLiteral("user_id"), record);
    progression.chapitresLus = entierRequis(map, QStringLiteral("chapitres_lus"), record);
    progression.dateMaj = dateRequise(map, QStringLiteral("date_maj"), record);
    progression.syncStatus = statutSync(map, record);
    return progression;
}

SqlRow ProgressionChallenge::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("challenge_id"), challengeId},
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("chapitres_lus"), chapitresLus},
            {QStringLiteral("date_maj"), dateMaj},
            {QStringLiteral("sync_status"), syncStatus}};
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
