/*
 * Reads and writes the reader's settings in one INI file, through a QSettings that the constructor
 * opens and the methods share. The defaults live in the getters: a missing key yields the fallback
 * coded there and nothing is written back, so a changed default reaches readers who never chose a
 * value. Some fallbacks chain: the Bible language follows the default language, which follows the
 * system locale. Setters change only the QSettings object; `sync` pushes pending changes to disk
 * at once.
 */
#include "PreferencesService.h"

#include <algorithm>

#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "platform/StockagePrive.h"

namespace {
namespace Cle {
// These texts are the keys in existing files: renaming one leaves the stored value behind and the
// getter returns its default.
const QString langueDefaut = QStringLiteral("langue_defaut");
const QString langueBiblique = QStringLiteral("langue_biblique");
const QString modeSombre = QStringLiteral("mode_sombre");
const QString taillePolice = QStringLiteral("taille_police");
const QString famillePolice = QStringLiteral("famille_police");
const QString heureRappel = QStringLiteral("heure_rappel");
const QString minuteRappel = QStringLiteral("minute_rappel");
const QString versionFormatBible = QStringLiteral("version_format_bible");
const QString derniereSyncChallenges = QStringLiteral("derniere_sync_challenges");
const QString pseudoPersonnalise = QStringLiteral("pseudo_personnalise");
const QString cheminImagePlaquette = QStringLiteral("chemin_image_plaquette");
const QString dateDernierePlaquette = QStringLiteral("date_derniere_plaquette");
const QString versionContenu = QStringLiteral("version_contenu");
const QString ignorerAccents = QStringLiteral("ignorer_accents");
const QString langueComparaison = QStringLiteral("langue_comparaison");
const QString comparaisonActive = QStringLiteral("comparaison_active");
const QString panneauLivres = QStringLiteral("panneau_livres");
const QString horsLigneUniquement = QStringLiteral("hors_ligne_uniquement");
const QString vitesseAudio = QStringLiteral("vitesse_audio");
const QString enchainerChapitres = QStringLiteral("enchainer_chapitres");
const QString derniereLectureLivre = QStringLiteral("derniere_lecture_livre");
const QString derniereLectureChapitre = QStringLiteral("derniere_lecture_chapitre");
const QString derniereLectureVerset = QStringLiteral("derniere_lecture_verset");
// The part before the slash is a QSettings group, written as its own section of the INI file.
const QString geometrieFenetre = QStringLiteral("fenetre/geometrie");
const QString fenetreMaximisee = QStringLiteral("fenetre/maximisee");
const QString portPartage = QStringLiteral("partage/port");
} // namespace Cle
} // namespace

namespace {
// The file is for the reader alone; QSettings keeps a file's rights when it rewrites it.
// Done before QSettings reads the file, on the same thread.
std::unique_ptr<QSettings> ouvrirPrive(const QString &filePath)
{
    // A failure here is only logged, so the reader still gets their settings; an exception of
    // another type leaves the constructor.
    try {
        StockagePrive::preparerPreferences(filePath);
    } catch (const SefaluError &erreur) {
        qCWarning(lcApp) << "Preferences not made private:" << erreur.message();
    }
    return std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}
} // namespace

PreferencesService::PreferencesService(const QString &filePath, QLocale systemLocale)
    : m_settings(ouvrirPrive(filePath)),
      m_systemLocale(std::move(systemLocale))
{}

std::optional<QString> PreferencesService::texte(const QString &key) const
{
    // An invalid QVariant means the key is absent; a stored empty text is still a value and comes
    // back as such.
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

Langue PreferencesService::getLangueDefaut() const
{
    // A stored choice wins over the system locale, which is consulted on each call until one is
    // stored.
    if (auto stored = texte(Cle::langueDefaut))
        return langueDepuisCode(*stored);
    // The language alone, without region: "en_GB" and "en_US" both read as English.
    const QString systeme = QLocale::languageToCode(m_systemLocale.language());
    return langueDepuisCode(systeme);
}

void PreferencesService::setLangueDefaut(Langue langue)
{
    m_settings->setValue(Cle::langueDefaut, codeLangue(langue));
}

QString PreferencesService::getLangueBiblique() const
{
    if (auto stored = texte(Cle::langueBiblique))
        return *stored;
    // Worked out on each read and not stored, so until a Bible language is chosen it moves with
    // the default language: "fr" for French, "en" for any other.
    return getLangueDefaut() == Langue::fr ? QStringLiteral("fr") : QStringLiteral("en");
}

void PreferencesService::setLangueBiblique(const QString &code)
{
    m_settings->setValue(Cle::langueBiblique, code);
}

bool PreferencesService::getModeSombre() const
{
    // An INI file holds texts, so after a restart the value comes back as "true" or "false", which
    // `toBool` converts.
    return m_settings->value(Cle::modeSombre, false).toBool();
}

void PreferencesService::setModeSombre(bool sombre)
{
    m_settings->setValue(Cle::modeSombre, sombre);
}

double PreferencesService::getTaillePolice() const
{
    return m_settings->value(Cle::taillePolice, 17.0).toDouble();
}

void PreferencesService::setTaillePolice(double taille)
{
    m_settings->setValue(Cle::taillePolice, taille);
}

QString PreferencesService::getFamillePolice() const
{
    return texte(Cle::famillePolice).value_or(QStringLiteral("systeme"));
}

void PreferencesService::setFamillePolice(const QString &famille)
{
    m_settings->setValue(Cle::famillePolice, famille);
}

int PreferencesService::getHeureRappel() const
{
    return m_settings->value(Cle::heureRappel, 7).toInt();
}

int PreferencesService::getMinuteRappel() const
{
    return m_settings->value(Cle::minuteRappel, 0).toInt();
}

void PreferencesService::setHeureEtMinuteRappel(int heure, int minute)
{
    // Hour and minute have a key each but are set together, so that a new hour is not left with
    // the old minute. With neither stored, the getters give 7 and 0.
    m_settings->setValue(Cle::heureRappel, heure);
    m_settings->setValue(Cle::minuteRappel, minute);
}

int PreferencesService::getVersionFormatBible() const
{
    // 0 when no version has been recorded.
    return m_settings->value(Cle::versionFormatBible, 0).toInt();
}

// Takes no argument: the version recorded can only be the one this build was compiled with.
void PreferencesService::setVersionFormatBible()
{
    m_settings->setValue(Cle::versionFormatBible, AppConstants::versionFormatBible);
}

QString PreferencesService::getDerniereSyncChallenges() const
{
    // Before any sync the answer is the epoch, a date-time that parses like any other, so callers
    // need no separate case for "never".
    return texte(Cle::derniereSyncChallenges).value_or(QStringLiteral("1970-01-01T00:00:00.000Z"));
}

void PreferencesService::setDerniereSyncChallenges(const QString &horodatage)
{
    m_settings->setValue(Cle::derniereSyncChallenges, horodatage);
}

bool PreferencesService::getHorsLigneUniquement() const
{
    return m_settings->value(Cle::horsLigneUniquement, false).toBool();
}

void PreferencesService::setHorsLigneUniquement(bool horsLigne)
{
    m_settings->setValue(Cle::horsLigneUniquement, horsLigne);
}

int PreferencesService::getPortPartage() const
{
    // 0 covers a missing, unreadable or out-of-range port alike: 8080 is returned as it is, 70000
    // and "abc" both give 0.
    bool ok = false;
    const int port = m_settings->value(Cle::portPartage, 0).toInt(&ok);
    return ok && port >= 0 && port <= 65535 ? port : 0;
}

void PreferencesService::setPortPartage(int port)
{
    m_settings->setValue(Cle::portPartage, port);
}

bool PreferencesService::getIgnorerAccents() const
{
    return m_settings->value(Cle::ignorerAccents, false).toBool();
}

void PreferencesService::setIgnorerAccents(bool ignorer)
{
    m_settings->setValue(Cle::ignorerAccents, ignorer);
}

QString PreferencesService::getLangueComparaison() const
{
    // No stored language reads as an empty text, the same as one stored empty.
    return texte(Cle::langueComparaison).value_or(QString());
}

void PreferencesService::setLangueComparaison(const QString &code)
{
    m_settings->setValue(Cle::langueComparaison, code);
}

bool PreferencesService::getComparaisonActive() const
{
    return m_settings->value(Cle::comparaisonActive, false).toBool();
}

void PreferencesService::setComparaisonActive(bool active)
{
    m_settings->setValue(Cle::comparaisonActive, active);
}

bool PreferencesService::getPanneauLivres() const
{
    return m_settings->value(Cle::panneauLivres, false).toBool();
}

void PreferencesService::setPanneauLivres(bool affiche)
{
    m_settings->setValue(Cle::panneauLivres, affiche);
}

double PreferencesService::getVitesseAudio() const
{
    bool ok = false;
    const double vitesse = m_settings->value(Cle::vitesseAudio, 1.0).toDouble(&ok);
    return ok ? vitesse : 1.0;
}

void PreferencesService::setVitesseAudio(double vitesse)
{
    m_settings->setValue(Cle::vitesseAudio, vitesse);
}

bool PreferencesService::getEnchainerChapitres() const
{
    return m_settings->value(Cle::enchainerChapitres, false).toBool();
}

void PreferencesService::setEnchainerChapitres(bool enchainer)
{
    m_settings->setValue(Cle::enchainerChapitres, enchainer);
}

bool PreferencesService::getPseudoPersonnalise() const
{
    return m_settings->value(Cle::pseudoPersonnalise, false).toBool();
}

// Only raises the flag, hence no argument.
void PreferencesService::setPseudoPersonnalise()
{
    m_settings->setValue(Cle::pseudoPersonnalise, true);
}

std::optional<QString> PreferencesService::getCheminImagePlaquette() const
{
    return texte(Cle::cheminImagePlaquette);
}

void PreferencesService::setCheminImagePlaquette(const QString &chemin)
{
    m_settings->setValue(Cle::cheminImagePlaquette, chemin);
}

std::optional<QString> PreferencesService::getDateDernierePlaquette() const
{
    return texte(Cle::dateDernierePlaquette);
}

void PreferencesService::setDateDernierePlaquette(const QString &date)
{
    m_settings->setValue(Cle::dateDernierePlaquette, date);
}

std::optional<QString> PreferencesService::getVersionContenu() const
{
    return texte(Cle::versionContenu);
}

std::optional<PreferencesService::DerniereLecture> PreferencesService::getDerniereLecture() const
{
    // The place counts only with a non-empty book and a chapter of at least 1; otherwise there is
    // none, even if some keys are present. The verse is less strict: missing, unreadable or
    // negative, it becomes 0. Book "jn" with chapter 3 and verse -2 gives {"jn", 3, 0}.
    const std::optional<QString> livre = texte(Cle::derniereLectureLivre);
    bool chapitreLu = false;
    const int chapitre = m_settings->value(Cle::derniereLectureChapitre).toInt(&chapitreLu);
    if (!livre || livre->isEmpty() || !chapitreLu || chapitre < 1)
        return std::nullopt;
    return DerniereLecture{*livre, chapitre, std::max(0, m_settings->value(Cle::derniereLectureVerset).toInt())};
}

void PreferencesService::setDerniereLecture(const DerniereLecture &lecture)
{
    // All three keys are replaced together, so a verse from an earlier chapter is not paired with
    // the new one.
    m_settings->setValue(Cle::derniereLectureLivre, lecture.abreviation);
    m_settings->setValue(Cle::derniereLectureChapitre, lecture.chapitre);
    m_settings->setValue(Cle::derniereLectureVerset, lecture.verset);
}

std::optional<QRect> PreferencesService::getGeometrieFenetre() const
{
    // A missing key converts to an empty QRect, which is not valid; so is a stored one without a
    // positive width and height. Both read as no geometry.
    const QRect geometrie = m_settings->value(Cle::geometrieFenetre).toRect();
    if (!geometrie.isValid())
        return std::nullopt;
    return geometrie;
}

bool PreferencesService::getFenetreMaximisee() const
{
    return m_settings->value(Cle::fenetreMaximisee, false).toBool();
}

void PreferencesService::setGeometrieFenetre(const QRect &geometrie, bool maximisee)
{
    // The maximised state has its own key, so the rectangle is kept whether or not the window was
    // maximised.
    m_settings->setValue(Cle::geometrieFenetre, geometrie);
    m_settings->setValue(Cle::fenetreMaximisee, maximisee);
}

void PreferencesService::sync()
{
    // QSettings otherwise writes on its own schedule, from the event loop or on destruction. This
    // call writes now and also takes in changes made to the file by others.
    m_settings->sync();
}
