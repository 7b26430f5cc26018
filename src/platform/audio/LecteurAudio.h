#pragma once

#include "MpvApi.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

// Where the player is in its work on the loaded file.
enum class TraitementAudio { Inactif, Chargement, MiseEnTampon, Pret, Termine };

// The audio player: one libmpv player, audio only, whose events reach this object's thread.
// The library and the player itself are made on first use, off this thread.
class LecteurAudio : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // libmpv's audio output ("null" plays silently at real speed); empty for its default.
        QString sortieAudio;
    };

    explicit LecteurAudio(Options options = {}, QObject *parent = nullptr);
    ~LecteurAudio() override;

    // Makes the player, once (the library loaded first if needed). Throws StateError when
    // libmpv cannot be used. Every other call makes it too.
    QCoro::Task<void> preparer();
    // Loads a file, paused: completes once it is loaded, throws StateError when it cannot
    // be (not found, not audio) or when another load replaced it. The file playing until
    // then goes on until this one is loaded.
    QCoro::Task<void> charger(QString chemin);
    // Plays the loaded file (from its start again once it played to its end).
    QCoro::Task<void> jouer();
    void mettreEnPause();
    // Unloads the file.
    void arreter();
    void chercher(std::chrono::milliseconds position);
    // 1.0 is normal speed; the pitch is kept.
    void changerVitesse(double vitesse);
    // 0 (silent) to 1 (the file's own level).
    void changerVolume(double volume);
    double volume() const { return m_volume; }

    bool enLecture() const { return m_charge && !m_pause && !m_finAtteinte; }
    TraitementAudio traitement() const;
    std::chrono::milliseconds position() const { return m_position; }
    std::optional<std::chrono::milliseconds> duree() const { return m_duree; }

Q_SIGNALS:
    void positionChangee(std::chrono::milliseconds position);
    // Nothing while the length is not known.
    void dureeChangee(std::optional<std::chrono::milliseconds> duree);
    void etatChange(bool enLecture, TraitementAudio traitement);
    // A load this object was waiting for ended: an error text, empty when it loaded.
    void chargementTermine(quint64 entree, const QString &erreur);

private:
    void lireEvenements();
    void traiterPropriete(const mpv_event_property &propriete);
    void annoncerEtat();
    void reglerPause(bool pause);

    Options m_options;
    std::shared_ptr<const MpvApi> m_api;
    mpv_handle *m_mpv = nullptr;
    std::optional<QCoro::Task<void>> m_creation;
    // Events are read once per burst, not once per wake-up.
    std::atomic<bool> m_lecturePrevue{false};

    // The playlist entry this object loads, and the one libmpv is on.
    quint64 m_entreeAttendue = 0;
    quint64 m_entreeCourante = 0;
    bool m_charge = false;
    bool m_enChargement = false;
    bool m_pause = true;
    bool m_finAtteinte = false;
    bool m_inactif = true;
    bool m_enTampon = false;
    std::chrono::milliseconds m_position{0};
    std::optional<std::chrono::milliseconds> m_duree;
    double m_vitesse = 1.0;
    double m_volume = 1.0;
    bool m_dernierEnLecture = false;
    TraitementAudio m_dernierTraitement = TraitementAudio::Inactif;
};
