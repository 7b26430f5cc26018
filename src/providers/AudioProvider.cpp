/*
 * Plays one chapter's audio at a time: finds or downloads the file, loads it in the player and
 * keeps the status that the screens and the desktop's media controls read. Public requests detach
 * coroutines, of which ouvrir() does the main work; m_demande numbers the openings, so that one
 * overtaken by another, or by arreter(), gives up when it resumes. Signals from the player then
 * update position, length and status, but are filtered by the current status because the player
 * may still be speaking of an earlier chapter. When a chapter ends, suivreEtatLecteur() can go on
 * to the next through allerAuVoisin().
 */
#include "AudioProvider.h"

#include "core/utils/Logging.h"
#include "core/utils/TacheDetachee.h"
#include "data/preferences/PreferencesService.h"
#include "services/audio/TelechargementAudioService.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

using namespace std::chrono;

namespace {
constexpr double vitesseMin = 0.75;
constexpr double vitesseMax = 2.0;

double vitesseBornee(double vitesse)
{
    // 3.0 becomes 2.0 and 0.5 becomes 0.75. Non-finite values are caught first, since std::clamp
    // would let NaN through; they give normal speed.
    return std::isfinite(vitesse) ? std::clamp(vitesse, vitesseMin, vitesseMax) : 1.0;
}

minutes dureeMinuterie(AudioProvider::MinuterieSommeil minuterie)
{
    switch (minuterie) {
    case AudioProvider::MinuterieSommeil::Minutes15:
        return minutes(15);
    case AudioProvider::MinuterieSommeil::Minutes30:
        return minutes(30);
    case AudioProvider::MinuterieSommeil::Minutes60:
        return minutes(60);
    // Zero means no countdown. FinChapitre falls here too: it is acted on in suivreEtatLecteur()
    // when the chapter ends.
    default:
        return minutes(0);
    }
}
} // namespace

AudioProvider::AudioProvider(TelechargementAudioService &telechargements, PreferencesService &preferences,
                             LecteurAudio::Options options, QObject *parent)
    : QObject(parent),
      m_telechargements(telechargements),
      m_preferences(preferences),
      m_lecteur(std::move(options)),
      m_vitesse(vitesseBornee(preferences.getVitesseAudio())),
      m_enchainer(preferences.getEnchainerChapitres())
{
    // Sent to the player here because changerVitesse() ignores a speed equal to m_vitesse, so the
    // restored one would not reach it that way.
    m_lecteur.changerVitesse(m_vitesse);
    connect(&m_lecteur, &LecteurAudio::positionChangee, this, [this](milliseconds position) {
        // Until the active chapter is loaded, what plays is an earlier one.
        if (m_statut != StatutAudio::Lecture && m_statut != StatutAudio::Pause)
            return;
        m_position = position;
        suivreVersetEntendu();
        Q_EMIT changed();
    });
    connect(&m_lecteur, &LecteurAudio::dureeChangee, this, [this](std::optional<milliseconds> duree) {
        // An unknown length leaves the last one in place, and in these three statuses the
        // announcement may concern an earlier chapter.
        if (duree && m_statut != StatutAudio::Telechargement && m_statut != StatutAudio::Erreur &&
            m_statut != StatutAudio::SansAudio)
            m_duree = *duree;
        Q_EMIT changed();
    });
    connect(&m_lecteur, &LecteurAudio::etatChange, this, &AudioProvider::suivreEtatLecteur);

    m_sommeil.setSingleShot(true);
    // A coarse timer this long may run out seconds off, and report more time left than chosen.
    m_sommeil.setTimerType(Qt::PreciseTimer);
    connect(&m_sommeil, &QTimer::timeout, this, &AudioProvider::expirerMinuterie);
    // The one-second tick just refreshes the time left for whoever displays it; m_sommeil alone
    // decides when the audio pauses.
    m_decompte.setInterval(seconds(1));
    connect(&m_decompte, &QTimer::timeout, this, &AudioProvider::minuterieChanged);
}

AudioProvider::~AudioProvider() = default;

QList<double> AudioProvider::vitesses()
{
    // Values offered here must stay between vitesseMin and vitesseMax, or changerVitesse() would
    // replace them with the bound.
    return {0.75, 1.0, 1.25, 1.5, 2.0};
}

qint64 AudioProvider::minuterieRestante() const
{
    // Zero as well for the end-of-chapter choice, which runs no countdown.
    return m_sommeil.isActive() ? std::max(0, m_sommeil.remainingTime()) : 0;
}

void AudioProvider::ouvrirChapitre(const QString &langue, const QString &livre, int chapitre, const QString &titre)
{
    // The coroutine takes its strings by value, so it can outlive the references received here.
    detacher(ouvrir(langue, livre, chapitre, titre));
}

void AudioProvider::ecouterAPartirDe(const QString &langue, const QString &livre, int chapitre, int verset,
                                     const QString &titre)
{
    detacher(ecouter(langue, livre, chapitre, verset, titre));
}

// Starts listening at a verse. A chapter already in the player is just moved to that verse;
// another one, or one not yet loaded, goes through the whole opening with the verse passed along.
QCoro::Task<void> AudioProvider::ecouter(QString langue, QString livre, int chapitre, int verset, QString titre)
{
    // The three statuses in which the active chapter's file is in the player. Handing a playing or
    // paused chapter to ouvrir() would toggle its pause instead of moving to the verse.
    const bool charge =
        m_statut == StatutAudio::Lecture || m_statut == StatutAudio::Pause || m_statut == StatutAudio::Pret;
    if (!estChapitreActif(langue, livre, chapitre) || !charge) {
        co_await ouvrir(std::move(langue), std::move(livre), chapitre, std::move(titre), verset);
        co_return;
    }
    const QPointer<AudioProvider> garde(this);
    // Played first: after the end of the file, playing starts over from its start.
    if (!m_lecteur.enLecture())
        co_await m_lecteur.jouer();
    if (!garde)
        co_return;
    // Without timings, or for a verse they do not contain, listening begins at the start of the
    // chapter.
    const milliseconds debut = m_minutage ? m_minutage->debutDe(verset).value_or(milliseconds(0)) : milliseconds(0);
    m_lecteur.chercher(debut);
    // Set without waiting for the player to report it, because suivreVersetEntendu() works from
    // m_position.
    m_position = debut;
    suivreVersetEntendu();
    Q_EMIT changed();
}

void AudioProvider::chapitreSuivant()
{
    detacher(allerAuVoisin(+1));
}

void AudioProvider::chapitrePrecedent()
{
    detacher(allerAuVoisin(-1));
}

std::optional<ChapitreVoisin> AudioProvider::voisinActif(int sens) const
{
    // A neighbour can be named only from the active chapter's own language: m_livres holds the
    // books of one language at a time, the one in m_langueLivres.
    if (m_chapitre == 0 || m_statut == StatutAudio::Inactif || m_langueLivres != m_langue)
        return std::nullopt;
    const auto livre =
        std::find_if(m_livres.cbegin(), m_livres.cend(), [this](const Livre &l) { return l.abreviation == m_livre; });
    if (livre == m_livres.cend())
        return std::nullopt;
    // chapitreVoisin() takes the book's index in the list, obtained here from the iterator; `sens`
    // is +1 for the next chapter, -1 for the previous.
    return chapitreVoisin(m_livres, livre - m_livres.cbegin(), m_chapitre, sens);
}

// Opens the chapter after or before the active one. The buttons leave siAudio unset, so a chapter
// without audio is opened and shows its status; automatic chaining sets it, and stops quietly
// instead.
QCoro::Task<void> AudioProvider::allerAuVoisin(int sens, bool siAudio)
{
    const std::optional<ChapitreVoisin> voisin = voisinActif(sens);
    if (!voisin)
        co_return;
    // Copied now because ouvrir() overwrites these members before it first suspends, while
    // chapitreSuivi must still name the chapter being left.
    const QString langue = m_langue;
    const QString livreAvant = m_livre;
    const int chapitreAvant = m_chapitre;
    const QString livre = voisin->livre.abreviation;
    const int chapitre = voisin->chapitre;
    if (siAudio) {
        // Goes on only into a chapter that can be heard: here, or on the server.
        const quint64 demande = m_demande;
        const QPointer<AudioProvider> garde(this);
        auto presence = m_telechargements.estTelecharge(langue, livre, chapitre);
        bool possible = co_await presence;
        // If the listener opened or stopped something during the check, that choice wins over
        // going on.
        if (!garde || demande != m_demande)
            co_return;
        if (!possible && m_indexAudio) {
            auto consultation = m_indexAudio->aDeLAudio(langue, livre, chapitre);
            // Compares an optional with false: a definite "no" stops here, while an empty answer
            // counts as possible and lets the opening try. Without an index, a chapter not on disk
            // is not gone on to.
            possible = co_await consultation != false;
            if (!garde || demande != m_demande)
                co_return;
        }
        if (!possible) {
            qCDebug(lcAudio) << "No audio to go on with after" << langue << livreAvant << chapitreAvant;
            co_return;
        }
    }
    // Eager: the chapter is active once this returns, before the screens are told.
    auto lecture = ouvrir(langue, livre, chapitre, voisin->livre.nom + QLatin1Char(' ') + QString::number(chapitre));
    Q_EMIT chapitreSuivi(langue, livreAvant, chapitreAvant, livre, chapitre);
    co_await lecture;
}

// Returns the books of a language and remembers the last list read, which voisinActif() relies on.
QCoro::Task<QList<Livre>> AudioProvider::livresDe(QString langue)
{
    // Answers from the remembered list when the language matches; with no source to ask, the
    // answer is an empty list.
    if (m_langueLivres == langue || !m_source.livres)
        co_return m_langueLivres == langue ? m_livres : QList<Livre>();
    const QPointer<AudioProvider> garde(this);
    QList<Livre> livres;
    try {
        auto lecture = m_source.livres(langue);
        livres = co_await lecture;
    } catch (const std::exception &erreur) {
        // A failure is not remembered, so the next call asks the source again.
        qCWarning(lcAudio) << "Books of" << langue << "not read:" << erreur.what();
        co_return {};
    }
    if (garde) {
        m_langueLivres = langue;
        m_livres = livres;
    }
    co_return livres;
}

// Gives the chapter's verse timings only once they agree with its verses and the length of its
// audio. Anything else gives nullopt: the chapter still plays, but no verse is followed.
QCoro::Task<std::optional<MinutageVersets>> AudioProvider::minutageVerifie(QString langue, QString livre, int chapitre,
                                                                           milliseconds duree)
{
    const QPointer<AudioProvider> garde(this);
    auto lecture = m_telechargements.minutage(langue, livre, chapitre);
    std::optional<MinutageVersets> minutage = co_await lecture;
    if (!minutage || !garde)
        co_return std::nullopt;
    QSet<int> versets;
    if (m_source.versets) {
        auto livres = livresDe(langue);
        const QList<Livre> connus = co_await livres;
        const auto trouve =
            std::find_if(connus.cbegin(), connus.cend(), [&livre](const Livre &l) { return l.abreviation == livre; });
        // With a source of verses but no matching book, the timings cannot be checked and are
        // dropped.
        if (trouve == connus.cend() || !garde)
            co_return std::nullopt;
        try {
            auto numeros = m_source.versets(langue, trouve->id, chapitre);
            const QList<int> liste = co_await numeros;
            versets = QSet<int>(liste.cbegin(), liste.cend());
        } catch (const std::exception &erreur) {
            qCWarning(lcAudio) << "Verses of" << langue << livre << chapitre << "not read:" << erreur.what();
            co_return std::nullopt;
        }
    } else {
        // Without the Bible, only the audio's length is checked.
        for (const DebutVerset &debut : minutage->debuts())
            versets.insert(debut.verset);
    }
    // defautPour() returns the reason for a mismatch, which goes to the log; an empty result means
    // the timings fit.
    if (const std::optional<QString> defaut = minutage->defautPour(versets, duree)) {
        qCWarning(lcAudio) << "Verse timings of" << langue << livre << chapitre << "ignored:" << *defaut;
        co_return std::nullopt;
    }
    co_return minutage;
}

void AudioProvider::suivreVersetEntendu()
{
    // 0 stands for no verse: it applies whenever the status is not Lecture, a pause included, or
    // there are no timings. The result depends on status, position and timings, so this must run
    // again after one of them changes.
    const int verset = m_statut == StatutAudio::Lecture && m_minutage ? m_minutage->versetA(m_position) : 0;
    // Position reports come far more often than verses change; the signal goes out only for a new
    // verse.
    if (verset == m_versetEntendu)
        return;
    m_versetEntendu = verset;
    Q_EMIT versetEntenduChanged();
}

void AudioProvider::setEnchainerChapitres(bool enchainer)
{
    // Setting the same value again neither writes the preference nor signals, which keeps a
    // two-way binding from looping.
    if (enchainer == m_enchainer)
        return;
    m_enchainer = enchainer;
    m_preferences.setEnchainerChapitres(enchainer);
    Q_EMIT enchainerChapitresChanged();
}

void AudioProvider::changerVolume(double volume)
{
    // 1.4 becomes 1.0; a non-finite volume becomes the current one and so ends at the next test.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : m_volume;
    if (volume == m_volume)
        return;
    m_volume = volume;
    m_lecteur.changerVolume(volume);
    Q_EMIT volumeChanged();
}

// Opens a chapter and plays it, from `verset` when that is timed. The status goes through
// Telechargement if the file is absent, and ends at Lecture, SansAudio or Erreur. After each
// co_await the request checks that it is still the latest before it touches any member.
QCoro::Task<void> AudioProvider::ouvrir(QString langue, QString livre, int chapitre, QString titre, int verset)
{
    // Asking again for the chapter being played or paused toggles the pause. One that has ended is
    // in Pret, so it is loaded again and starts over.
    if (estChapitreActif(langue, livre, chapitre) &&
        (m_statut == StatutAudio::Lecture || m_statut == StatutAudio::Pause)) {
        basculerLecture();
        co_return;
    }

    // Outdates the openings still waiting: if number 4 is downloading when number 5 begins, 4
    // finds the mismatch on resuming and leaves the state to 5.
    const quint64 demande = ++m_demande;
    m_langue = langue;
    m_livre = livre;
    m_chapitre = chapitre;
    // A provisional title from the abbreviation, such as "Jn 3"; the book's full name replaces it
    // once the books are read.
    m_titre = titre.isEmpty() ? QStringLiteral("%1 %2").arg(livre).arg(chapitre) : titre;
    m_position = milliseconds(0);
    // Dropped before the verse is worked out again, so that no verse of the earlier chapter stays
    // announced while this one is prepared.
    m_minutage.reset();
    suivreVersetEntendu();
    // The download and the file checks outlive this object when it goes first (the app
    // quitting): their end, and each block received meanwhile, must then leave it alone.
    const QPointer<AudioProvider> garde(this);
    // `garde` is tested first because m_demande is read through `this`, which may be gone. The
    // lambda holds its own copies and so stays usable in the progress callback.
    const auto toujoursActuelle = [this, garde, demande] { return garde && demande == m_demande; };
    // Busy once the file is known to be here, until this request plays or fails (a download
    // shows its own progress); a later request takes the flag over.
    const auto finPreparation = qScopeGuard([this, toujoursActuelle] {
        if (toujoursActuelle())
            reglerPreparation(false);
    });

    // Set once this request has downloaded the file itself.
    bool telechargeIci = false;
    try {
        auto presence = m_telechargements.estTelecharge(langue, livre, chapitre);
        const bool present = co_await presence;
        if (!toujoursActuelle())
            co_return;
        if (!present && m_indexAudio) {
            auto consultation = m_indexAudio->aDeLAudio(langue, livre, chapitre);
            const std::optional<bool> aDeLAudio = co_await consultation;
            if (!toujoursActuelle())
                co_return;
            // Only a definite "no" ends the opening here; when the index cannot tell, the download
            // is tried.
            if (aDeLAudio == false) {
                qCDebug(lcAudio) << "[AudioProvider] No audio on the server for" << langue << livre << chapitre;
                reglerStatut(StatutAudio::SansAudio);
                co_return;
            }
        }
        if (!present) {
            m_progression = 0;
            // Assigned directly, not through reglerPreparation(), so that reglerStatut() announces
            // both changes with a single signal.
            m_preparation = false;
            reglerStatut(StatutAudio::Telechargement);
            std::function<void(double)> progres = [this, toujoursActuelle](double progression) {
                if (!toujoursActuelle())
                    return;
                m_progression = progression;
                Q_EMIT changed();
            };
            auto enTelechargement = m_telechargements.telechargerChapitre(langue, livre, chapitre, std::move(progres));
            const std::optional<QString> fichier = co_await enTelechargement;
            if (!toujoursActuelle())
                co_return;
            if (!fichier) {
                qCWarning(lcAudio) << "[AudioProvider] Download failed:" << langue << livre << chapitre;
                reglerStatut(StatutAudio::Erreur);
                co_return;
            }
            telechargeIci = true;
        }
        reglerPreparation(true);

        // Asked in both cases, file already present or just downloaded, so that loading follows
        // one path. The file may still be missing, hence the test below.
        auto recherche = m_telechargements.obtenirFichierLocal(langue, livre, chapitre);
        const std::optional<QString> fichier = co_await recherche;
        if (!toujoursActuelle())
            co_return;
        if (!fichier) {
            m_preparation = false;
            reglerStatut(StatutAudio::Erreur);
            co_return;
        }
        qCDebug(lcAudio) << "[AudioProvider] Chemin fichier local:" << *fichier;
        auto chargement = m_lecteur.charger(*fichier);
        co_await chargement;
        if (!toujoursActuelle())
            co_return;
        const auto duree = m_lecteur.duree();
        qCDebug(lcAudio) << "[AudioProvider] setFilePath OK, duree detectee:"
                         << (duree ? QString::number(duree->count()) + QStringLiteral(" ms") : QStringLiteral("null"));
        // Zero stands for a length not known yet, as in EtatMedia.
        m_duree = duree.value_or(milliseconds(0));
        // The neighbours and the reference need the language's books.
        auto livres = livresDe(langue);
        const QList<Livre> connus = co_await livres;
        if (!toujoursActuelle())
            co_return;
        // A title given by the caller is kept as it is.
        if (titre.isEmpty()) {
            const auto trouve = std::find_if(connus.cbegin(), connus.cend(),
                                             [&livre](const Livre &l) { return l.abreviation == livre; });
            if (trouve != connus.cend())
                m_titre = trouve->nom + QLatin1Char(' ') + QString::number(chapitre);
        }
        // Comes after the length is set, because the timings are checked against it.
        auto verification = minutageVerifie(langue, livre, chapitre, m_duree);
        std::optional<MinutageVersets> minutage = co_await verification;
        if (!toujoursActuelle())
            co_return;
        m_minutage = std::move(minutage);
        // Falls back to the start of the chapter for a verse of 0, absent timings or a verse they
        // do not contain.
        const milliseconds debut =
            verset > 0 && m_minutage ? m_minutage->debutDe(verset).value_or(milliseconds(0)) : milliseconds(0);
        // Sought while still paused, so that nothing before the verse is heard.
        if (debut > milliseconds::zero())
            m_lecteur.chercher(debut);
        co_await m_lecteur.jouer();
        if (!toujoursActuelle())
            co_return;
        qCDebug(lcAudio) << "[AudioProvider] play() OK";
        // The length may have come while the books and timings were read, when the status
        // still said "downloading" and the player's announcement was set aside.
        if (const auto connue = m_lecteur.duree())
            m_duree = *connue;
        m_preparation = false;
        // Must precede reglerStatut(), which works out the verse heard from m_position: the first
        // verse announced is then the one asked for.
        m_position = debut;
        reglerStatut(StatutAudio::Lecture);
    } catch (const std::exception &echec) {
        // A later request replacing this load is not a failure of the chapter now active.
        if (!toujoursActuelle())
            co_return;
        qCWarning(lcAudio) << "[AudioProvider] ERREUR lors de setFilePath/play:" << echec.what();
        m_preparation = false;
        reglerStatut(StatutAudio::Erreur);
        // What the server just sent is not playable: kept, it would count as downloaded
        // and fail the same way on every press. Removed, the next press fetches it again.
        if (telechargeIci)
            detacher(m_telechargements.supprimerChapitre(langue, livre, chapitre));
    }
}

void AudioProvider::basculerLecture()
{
    // Goes by the player's real state rather than m_statut, which is brought up to date afterwards
    // by suivreEtatLecteur().
    if (m_lecteur.enLecture())
        m_lecteur.mettreEnPause();
    else
        detacher(m_lecteur.jouer());
}

void AudioProvider::seek(qint64 positionMs)
{
    m_lecteur.chercher(milliseconds(positionMs));
}

void AudioProvider::arreter()
{
    // Makes an opening in progress give up; otherwise its download could end after the stop and
    // start playing.
    ++m_demande;
    m_lecteur.arreter();
    m_langue.clear();
    m_livre.clear();
    // Chapter 0 means that none is active; estChapitreActif() and voisinActif() test for it.
    m_chapitre = 0;
    m_titre.clear();
    // Cleared here because the overtaken request no longer does so: its scope guard acts only for
    // the latest one.
    m_preparation = false;
    m_minutage.reset();
    reglerMinuterie(MinuterieSommeil::Aucune);
    reglerStatut(StatutAudio::Inactif);
}

bool AudioProvider::estChapitreActif(const QString &langue, const QString &livre, int chapitre) const
{
    return m_chapitre != 0 && langue == m_langue && livre == m_livre && chapitre == m_chapitre;
}

void AudioProvider::changerVitesse(double vitesse)
{
    // Bounded before the comparison, so that asking for 3.0 while already at 2.0 changes and saves
    // nothing.
    vitesse = vitesseBornee(vitesse);
    if (vitesse == m_vitesse)
        return;
    m_vitesse = vitesse;
    m_lecteur.changerVitesse(vitesse);
    m_preferences.setVitesseAudio(vitesse);
    Q_EMIT vitesseChanged();
}

void AudioProvider::reglerMinuterie(MinuterieSommeil minuterie)
{
    m_minuterie = minuterie;
    // Both timers stop first, so a new choice counts from its full duration, and Aucune or
    // FinChapitre leaves neither running.
    m_sommeil.stop();
    m_decompte.stop();
    if (const minutes duree = dureeMinuterie(minuterie); duree.count() > 0) {
        m_sommeil.start(duree);
        m_decompte.start();
    }
    Q_EMIT minuterieChanged();
}

void AudioProvider::expirerMinuterie()
{
    qCInfo(lcAudio) << "Sleep timer ended: audio paused";
    // Paused rather than stopped: the chapter and its position remain for the listener to resume.
    m_lecteur.mettreEnPause();
    reglerMinuterie(MinuterieSommeil::Aucune);
}

// Drops the milliseconds and shows hours only when there are some: 65 999 gives "01:05", 3 725 000
// gives "1:02:05" (3725 s is 1 h, 2 min, 5 s). Negative values give "00:00".
QString AudioProvider::formatDuree(qint64 millisecondes)
{
    const qint64 secondes = std::max<qint64>(millisecondes, 0) / 1000;
    const qint64 heures = secondes / 3600;
    const auto deuxChiffres = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString minutesSecondes = deuxChiffres(secondes / 60 % 60) + QLatin1Char(':') + deuxChiffres(secondes % 60);
    return heures > 0 ? QString::number(heures) + QLatin1Char(':') + minutesSecondes : minutesSecondes;
}

void AudioProvider::suivreEtatLecteur(bool enLecture, TraitementAudio traitement)
{
    // While the active chapter downloads, loads or failed, the player still speaks of an
    // earlier chapter (or of the load in progress): its states say nothing of this one.
    if (m_statut == StatutAudio::Inactif || m_statut == StatutAudio::Telechargement ||
        m_statut == StatutAudio::Erreur || m_statut == StatutAudio::SansAudio ||
        traitement == TraitementAudio::Chargement)
        return;
    if (traitement == TraitementAudio::Termine) {
        // The end may be reported more than once; acting on it again would open the next chapter
        // twice.
        if (m_statut == StatutAudio::Pret)
            return;
        m_position = milliseconds(0);
        // The sleep timer's end of chapter stops here, going on or not.
        const bool arretPrevu = m_minuterie == MinuterieSommeil::FinChapitre;
        // arretPrevu is read before this call, which overwrites m_minuterie. The choice serves for
        // one chapter and is then cleared.
        if (arretPrevu)
            reglerMinuterie(MinuterieSommeil::Aucune);
        reglerStatut(StatutAudio::Pret);
        // `true` asks for audio to be confirmed first. After the last chapter there is no
        // neighbour, and playing ends here.
        if (m_enchainer && !arretPrevu)
            detacher(allerAuVoisin(+1, true));
    } else if (enLecture) {
        reglerStatut(StatutAudio::Lecture);
    } else if (m_statut == StatutAudio::Lecture) {
        // Reached only from Lecture: a "not playing" report that follows the end of the chapter
        // must not turn Pret into Pause.
        reglerStatut(StatutAudio::Pause);
    } else {
        Q_EMIT changed();
    }
}

void AudioProvider::reglerStatut(StatutAudio statut)
{
    // Set before the verse is worked out, since leaving Lecture clears it; changed() comes last so
    // that listeners read values that agree.
    m_statut = statut;
    suivreVersetEntendu();
    Q_EMIT changed();
}

void AudioProvider::reglerPreparation(bool preparation)
{
    if (preparation == m_preparation)
        return;
    m_preparation = preparation;
    Q_EMIT changed();
}

EtatMedia AudioProvider::etatMedia() const
{
    EtatMedia etat;
    switch (m_statut) {
    case StatutAudio::Lecture:
        etat.lecture = EtatMedia::Lecture::EnLecture;
        break;
    case StatutAudio::Pause:
    // An ended chapter is shown as paused: it is still loaded and jouerMedia() can start it again.
    case StatutAudio::Pret:
        etat.lecture = EtatMedia::Lecture::EnPause;
        break;
    default:
        // In the other statuses no chapter can be controlled: the defaults say stopped, with no
        // title and no neighbours.
        return etat;
    }
    etat.titre = m_titre;
    etat.album = m_source.nom ? m_source.nom(m_langue) : QString();
    etat.image = m_imageMedia.toString();
    // Asked of the player directly, as m_position is only as recent as the last signal or jump.
    // ServiceMpris compares this value with the time elapsed to detect seeks.
    etat.position = m_lecteur.position();
    etat.duree = m_duree;
    etat.vitesse = m_vitesse;
    etat.volume = m_volume;
    etat.aSuivant = aChapitreSuivant();
    etat.aPrecedent = aChapitrePrecedent();
    return etat;
}

void AudioProvider::jouerMedia()
{
    // The desktop can send this at any time. During a download or after an error the player may
    // still hold an earlier chapter, which must not start.
    if (m_statut == StatutAudio::Pause || m_statut == StatutAudio::Pret)
        detacher(m_lecteur.jouer());
}

void AudioProvider::mettreEnPauseMedia()
{
    if (m_statut == StatutAudio::Lecture)
        m_lecteur.mettreEnPause();
}

void AudioProvider::basculerMedia()
{
    // The same limit as for playing, with Lecture added since this call also pauses.
    if (m_statut == StatutAudio::Lecture || m_statut == StatutAudio::Pause || m_statut == StatutAudio::Pret)
        basculerLecture();
}

void AudioProvider::arreterMedia()
{
    // With nothing active, a stop request leaves the sleep timer alone and sends no signals.
    if (m_statut != StatutAudio::Inactif)
        arreter();
}

void AudioProvider::chercherMedia(milliseconds position)
{
    seek(position.count());
}

void AudioProvider::changerVitesseMedia(double vitesse)
{
    // Takes the same path as a choice on screen, so the desktop's value is bounded, saved to the
    // preferences and announced too.
    changerVitesse(vitesse);
}

void AudioProvider::changerVolumeMedia(double volume)
{
    changerVolume(volume);
}

void AudioProvider::suivantMedia()
{
    // Does nothing when the active chapter has no neighbour on that side, or its books are not
    // known.
    chapitreSuivant();
}

void AudioProvider::precedentMedia()
{
    chapitrePrecedent();
}

void AudioProvider::afficherFenetre()
{
    // This class holds no window: bringing it forward is left to whoever is connected to the
    // signal.
    Q_EMIT fenetreDemandee();
}
