#pragma once

#include "core/constants/Langue.h"

#include <QLocale>
#include <QObject>
#include <QRect>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The one gateway to the reader's preferences: one getter and one setter per key,
// each getter supplying the key's default. QSettings keeps values in memory and
// writes them out in the background, so the calls do not block.
class PreferencesService
{
public:
    // `systemLocale` decides the default interface language when none is stored.
    explicit PreferencesService(const QString &filePath, QLocale systemLocale = QLocale::system());

    Langue getLangueDefaut() const;
    void setLangueDefaut(Langue langue);

    QString getLangueBiblique() const;
    void setLangueBiblique(const QString &code);

    bool getModeSombre() const;
    void setModeSombre(bool sombre);

    double getTaillePolice() const;
    void setTaillePolice(double taille);

    QString getFamillePolice() const;
    void setFamillePolice(const QString &famille);

    int getHeureRappel() const;
    int getMinuteRappel() const;
    void setHeureEtMinuteRappel(int heure, int minute);

    int getVersionFormatBible() const;
    void setVersionFormatBible(); // always stores the current format, 2

    QString getDerniereSyncChallenges() const;
    void setDerniereSyncChallenges(const QString &horodatage);

    bool getPseudoPersonnalise() const;
    void setPseudoPersonnalise(); // always stores true

    std::optional<QString> getCheminImagePlaquette() const;
    void setCheminImagePlaquette(const QString &chemin);

    std::optional<QString> getDateDernierePlaquette() const;
    void setDateDernierePlaquette(const QString &date);

    std::optional<QString> getVersionContenu() const;

    // The search's "ignore accents" switch; off by default.
    bool getIgnorerAccents() const;
    void setIgnorerAccents(bool ignorer);

    // The Bible read beside the first one (its code, empty until chosen), and whether the
    // reading screen shows it; off by default.
    QString getLangueComparaison() const;
    void setLangueComparaison(const QString &code);
    bool getComparaisonActive() const;
    void setComparaisonActive(bool active);
    // The book and chapter panel kept beside the text on a wide window; off by default.
    bool getPanneauLivres() const;
    void setPanneauLivres(bool affiche);

    // The reader's "offline only" switch: no network call while on; off by default.
    bool getHorsLigneUniquement() const;
    void setHorsLigneUniquement(bool horsLigne);

    // The port sharing on the local network listens on; 0 (the default): one the system chooses.
    int getPortPartage() const;
    void setPortPartage(int port);

    // Chapter audio playback speed, 1.0 when never chosen.
    double getVitesseAudio() const;
    void setVitesseAudio(double vitesse);
    // Chapter audio goes on into the next chapter at its end; off by default.
    bool getEnchainerChapitres() const;
    void setEnchainerChapitres(bool enchainer);

    // The last chapter read and the verse at the top of the page, to resume there.
    struct DerniereLecture
    {
        QString abreviation;
        int chapitre = 1;
        int verset = 0;
    };
    std::optional<DerniereLecture> getDerniereLecture() const;
    void setDerniereLecture(const DerniereLecture &lecture);

    // The main window's last size and place (its normal geometry) and whether it was maximised.
    std::optional<QRect> getGeometrieFenetre() const;
    bool getFenetreMaximisee() const;
    void setGeometrieFenetre(const QRect &geometrie, bool maximisee);

    // Writes pending changes to disk now (tests, shutdown).
    void sync();

private:
    std::optional<QString> texte(const QString &key) const;

    std::unique_ptr<QSettings> m_settings;
    QLocale m_systemLocale;
};
