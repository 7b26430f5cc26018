#pragma once

#include <QString>

#include <chrono>

// What the desktop's media controls (keys, panel widgets) are shown of the player.
struct EtatMedia
{
    enum class Lecture { Arretee, EnLecture, EnPause };

    Lecture lecture = Lecture::Arretee;
    // The chapter's reference ("Jean 3"); empty when no chapter is loaded.
    QString titre;
    // The Bible's name, shown as the album of the track.
    QString album;
    // A picture for the track (a file URL); empty for none.
    QString image;
    std::chrono::milliseconds position{0};
    // Zero while the length is not known.
    std::chrono::milliseconds duree{0};
    double vitesse = 1.0;
    // 0 to 1.
    double volume = 1.0;
    // A chapter after / before the loaded one can be played.
    bool aSuivant = false;
    bool aPrecedent = false;

    bool operator==(const EtatMedia &) const = default;
};

// What the desktop's media controls may ask of the player.
class CommandesMedia
{
public:
    virtual ~CommandesMedia() = default;

    virtual EtatMedia etatMedia() const = 0;
    virtual void jouerMedia() = 0;
    virtual void mettreEnPauseMedia() = 0;
    virtual void basculerMedia() = 0;
    virtual void arreterMedia() = 0;
    // An absolute position in the loaded chapter, clamped by the player.
    virtual void chercherMedia(std::chrono::milliseconds position) = 0;
    virtual void changerVitesseMedia(double vitesse) = 0;
    // 0 to 1.
    virtual void changerVolumeMedia(double volume) = 0;
    // The next / previous chapter.
    virtual void suivantMedia() = 0;
    virtual void precedentMedia() = 0;
    // Brings the program's window to the front.
    virtual void afficherFenetre() = 0;
};
