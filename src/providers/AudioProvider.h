#pragma once

#include "IndexAudioProvider.h"
#include "data/models/ChapitreVoisin.h"
#include "data/models/Livre.h"
#include "platform/audio/LecteurAudio.h"
#include "platform/mpris/CommandesMedia.h"
#include "services/audio/MinutageVersets.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class TelechargementAudioService;
class PreferencesService;

// The chapter audio of the reading screen: which chapter is active, its download, and the
// one player of the run. The reading screen's audio button and mini player draw it; the
// desktop's media controls reach it through CommandesMedia.
class AudioProvider : public QObject, public CommandesMedia
{
    Q_OBJECT

    Q_PROPERTY(StatutAudio statut READ statut NOTIFY changed)
    Q_PROPERTY(QString langueActive READ langueActive NOTIFY changed)
    Q_PROPERTY(QString livreActif READ livreActif NOTIFY changed)
    // 0 when no chapter is active.
    Q_PROPERTY(int chapitreActif READ chapitreActif NOTIFY changed)
    // The reference shown to the desktop ("Jean 3").
    Q_PROPERTY(QString titreActif READ titreActif NOTIFY changed)
    Q_PROPERTY(double progressionTelechargement READ progressionTelechargement NOTIFY changed)
    // The active chapter's file is being readied to play (the first time, with the player
    // itself): from the press until it plays or fails, downloads aside.
    Q_PROPERTY(bool enPreparation READ enPreparation NOTIFY changed)
    // Milliseconds.
    Q_PROPERTY(qint64 position READ position NOTIFY changed)
    Q_PROPERTY(qint64 duree READ duree NOTIFY changed)
    Q_PROPERTY(double vitesse READ vitesse NOTIFY vitesseChanged)
    Q_PROPERTY(QList<double> vitesses READ vitesses CONSTANT)
    Q_PROPERTY(MinuterieSommeil minuterie READ minuterie NOTIFY minuterieChanged)
    // Milliseconds left before a timed sleep pauses the audio; 0 without one.
    Q_PROPERTY(qint64 minuterieRestante READ minuterieRestante NOTIFY minuterieChanged)
    // The verse of the active chapter being heard, from the chapter's timings; 0 while
    // nothing plays (paused, stopped) or without timings.
    Q_PROPERTY(int versetEntendu READ versetEntendu NOTIFY versetEntenduChanged)
    // The active chapter came with timings that fit it: it can be listened from a verse.
    Q_PROPERTY(bool aMinutage READ aMinutage NOTIFY changed)
    // At the end of a chapter, go on with the next one (the reader's setting; off by default).
    Q_PROPERTY(
        bool enchainerChapitres READ enchainerChapitres WRITE setEnchainerChapitres NOTIFY enchainerChapitresChanged)
    // 0 (silent) to 1.
    Q_PROPERTY(double volume READ volume WRITE changerVolume NOTIFY volumeChanged)
    // The active chapter has a chapter after / before it in its Bible.
    Q_PROPERTY(bool aChapitreSuivant READ aChapitreSuivant NOTIFY changed)
    Q_PROPERTY(bool aChapitrePrecedent READ aChapitrePrecedent NOTIFY changed)

public:
    // Capitalised because QML reaches only enum values that start with a capital.
    // SansAudio: the server's audio index lists no audio for the chapter asked for.
    enum StatutAudio { Inactif, Telechargement, Lecture, Pause, Pret, Erreur, SansAudio };
    Q_ENUM(StatutAudio)
    enum MinuterieSommeil { Aucune, FinChapitre, Minutes15, Minutes30, Minutes60 };
    Q_ENUM(MinuterieSommeil)

    AudioProvider(TelechargementAudioService &telechargements, PreferencesService &preferences,
                  LecteurAudio::Options options = {}, QObject *parent = nullptr);
    ~AudioProvider() override;

    // What the audio needs to know of the Bibles: a language's books in canonical order (the
    // neighbours of a chapter, its reference), the verse numbers of a chapter (its timings
    // are checked against them) and the Bible's name shown to the desktop. Each may throw.
    struct SourceBible
    {
        std::function<QCoro::Task<QList<Livre>>(QString langue)> livres;
        std::function<QCoro::Task<QList<int>>(QString langue, int livreId, int chapitre)> versets;
        std::function<QString(QString langue)> nom;
    };
    void setSourceBible(SourceBible source) { m_source = std::move(source); }
    // The picture the desktop shows beside the chapter (the app's icon).
    void setImageMedia(QUrl image) { m_imageMedia = std::move(image); }

    StatutAudio statut() const { return m_statut; }
    const QString &langueActive() const { return m_langue; }
    const QString &livreActif() const { return m_livre; }
    int chapitreActif() const { return m_chapitre; }
    const QString &titreActif() const { return m_titre; }
    double progressionTelechargement() const { return m_progression; }
    bool enPreparation() const { return m_preparation; }
    qint64 position() const { return m_position.count(); }
    qint64 duree() const { return m_duree.count(); }
    double vitesse() const { return m_vitesse; }
    static QList<double> vitesses();
    MinuterieSommeil minuterie() const { return m_minuterie; }
    qint64 minuterieRestante() const;
    int versetEntendu() const { return m_versetEntendu; }
    bool aMinutage() const { return m_minutage.has_value(); }
    const std::optional<MinutageVersets> &minutage() const { return m_minutage; }
    bool enchainerChapitres() const { return m_enchainer; }
    void setEnchainerChapitres(bool enchainer);
    double volume() const { return m_volume; }
    bool aChapitreSuivant() const { return voisinActif(+1).has_value(); }
    bool aChapitrePrecedent() const { return voisinActif(-1).has_value(); }

    // Plays the chapter (downloaded first when needed), or pauses / resumes it when it is the
    // active one and loaded. The latest call wins: an earlier chapter still downloading is
    // neither loaded nor played. `titre` names the chapter to the desktop.
    Q_INVOKABLE void ouvrirChapitre(const QString &langue, const QString &livre, int chapitre,
                                    const QString &titre = {});
    // Plays the chapter from the start of `verset` (downloaded first when needed); from
    // the chapter's start when its timings do not say where that verse starts.
    Q_INVOKABLE void ecouterAPartirDe(const QString &langue, const QString &livre, int chapitre, int verset,
                                      const QString &titre = {});
    // Plays the chapter after / before the active one (the reading screen follows).
    Q_INVOKABLE void chapitreSuivant();
    Q_INVOKABLE void chapitrePrecedent();
    Q_INVOKABLE void changerVolume(double volume);
    Q_INVOKABLE void basculerLecture();
    Q_INVOKABLE void seek(qint64 positionMs);
    Q_INVOKABLE void arreter();
    Q_INVOKABLE bool estChapitreActif(const QString &langue, const QString &livre, int chapitre) const;
    // One of `vitesses`; kept in the preferences.
    Q_INVOKABLE void changerVitesse(double vitesse);
    Q_INVOKABLE void reglerMinuterie(AudioProvider::MinuterieSommeil minuterie);

    // Ends a timed sleep now, as its running out does (the audio pauses). A test hook: tests
    // cannot wait a quarter of an hour for the timer.
    void expirerMinuterie();

    // "mm:ss", and "h:mm:ss" from one hour up.
    Q_INVOKABLE static QString formatDuree(qint64 millisecondes);

    // The chapter's task, for tests that wait for it. `verset`: where to start, as
    // ecouterAPartirDe; 0 for the chapter's start.
    QCoro::Task<void> ouvrir(QString langue, QString livre, int chapitre, QString titre = {}, int verset = 0);
    QCoro::Task<void> ecouter(QString langue, QString livre, int chapitre, int verset, QString titre = {});
    // The chapter after (`sens` +1) or before (-1) the active one, played. `siAudio`: only
    // when its audio is here or the server has it (the end of a chapter going on).
    QCoro::Task<void> allerAuVoisin(int sens, bool siAudio = false);

    LecteurAudio &lecteur() { return m_lecteur; }
    // Consulted before a chapter is downloaded, so that a chapter without audio is not tried.
    void setIndexAudio(IndexAudioProvider *indexAudio) { m_indexAudio = indexAudio; }

    // CommandesMedia
    EtatMedia etatMedia() const override;
    void jouerMedia() override;
    void mettreEnPauseMedia() override;
    void basculerMedia() override;
    void arreterMedia() override;
    void chercherMedia(std::chrono::milliseconds position) override;
    void changerVitesseMedia(double vitesse) override;
    void changerVolumeMedia(double volume) override;
    void suivantMedia() override;
    void precedentMedia() override;
    void afficherFenetre() override;

Q_SIGNALS:
    void changed();
    void vitesseChanged();
    void minuterieChanged();
    // The desktop asked for the window.
    void fenetreDemandee();
    void versetEntenduChanged();
    void enchainerChapitresChanged();
    void volumeChanged();
    // The audio went on from one chapter to another by itself (the end of a chapter, the
    // desktop's next and previous keys): a reading screen on the first follows.
    void chapitreSuivi(const QString &langue, const QString &livreAvant, int chapitreAvant, const QString &livre,
                       int chapitre);

private:
    void suivreEtatLecteur(bool enLecture, TraitementAudio traitement);
    void reglerStatut(StatutAudio statut);
    void reglerPreparation(bool preparation);
    void suivreVersetEntendu();
    std::optional<ChapitreVoisin> voisinActif(int sens) const;
    // The language's books, read once per language (empty when they cannot be).
    QCoro::Task<QList<Livre>> livresDe(QString langue);
    // The chapter's timings when they are sound and fit it.
    QCoro::Task<std::optional<MinutageVersets>> minutageVerifie(QString langue, QString livre, int chapitre,
                                                                std::chrono::milliseconds duree);

    TelechargementAudioService &m_telechargements;
    PreferencesService &m_preferences;
    QPointer<IndexAudioProvider> m_indexAudio;
    LecteurAudio m_lecteur;

    QString m_langue;
    QString m_livre;
    int m_chapitre = 0;
    QString m_titre;
    StatutAudio m_statut = StatutAudio::Inactif;
    double m_progression = 0;
    bool m_preparation = false;
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duree{0};
    double m_vitesse = 1.0;
    // Each call of ouvrir takes a number; only the latest one acts when its wait ends.
    quint64 m_demande = 0;

    MinuterieSommeil m_minuterie = MinuterieSommeil::Aucune;
    QTimer m_sommeil;
    // Ticks once a second while a timed sleep runs, for the remaining time shown.
    QTimer m_decompte;

    SourceBible m_source;
    QUrl m_imageMedia;
    // The books of m_langueLivres, for the active chapter's neighbours.
    QString m_langueLivres;
    QList<Livre> m_livres;
    std::optional<MinutageVersets> m_minutage;
    int m_versetEntendu = 0;
    bool m_enchainer = false;
    double m_volume = 1.0;
};
