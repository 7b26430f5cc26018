#pragma once

#include "core/constants/FamillePolice.h"

#include <QObject>
#include <QString>
#include <QVariantList>

class PreferencesService;

// Size and font family of the verse text, saved in the preferences.
class LecturePrefsProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double taillePolice READ taillePolice NOTIFY taillePoliceChanged FINAL)
    // The stored key of the family: "systeme", "serif" or "monospace".
    Q_PROPERTY(QString famillePolice READ cleFamillePolice NOTIFY famillePoliceChanged FINAL)
    // The font family to ask for; empty for the theme's default font.
    Q_PROPERTY(QString nomPolice READ nomPolice NOTIFY famillePoliceChanged FINAL)
    // The families in the order offered: maps with cle, libelle and nomPolice.
    Q_PROPERTY(QVariantList famillesPolice READ famillesPolice CONSTANT FINAL)
    Q_PROPERTY(double taillePoliceMin READ taillePoliceMin CONSTANT FINAL)
    Q_PROPERTY(double taillePoliceMax READ taillePoliceMax CONSTANT FINAL)
    // The book and chapter panel stays beside the text on a wide window; saved.
    Q_PROPERTY(bool panneauLivres READ panneauLivres WRITE setPanneauLivres NOTIFY panneauLivresChanged FINAL)

public:
    static constexpr double tailleMin = 13.0;
    static constexpr double tailleMax = 26.0;
    static constexpr double tailleDefaut = 17.0;

    // Takes the saved size and family at once, so the first chapter is drawn with them.
    explicit LecturePrefsProvider(PreferencesService &preferences, QObject *parent = nullptr);

    double taillePolice() const { return m_taillePolice; }
    FamillePolice famillePolice() const { return m_famillePolice; }
    QString cleFamillePolice() const { return FamillePoliceInfo::cle(m_famillePolice); }
    QString nomPolice() const { return FamillePoliceInfo::nomPolice(m_famillePolice); }
    static QVariantList famillesPolice();
    static double taillePoliceMin() { return tailleMin; }
    static double taillePoliceMax() { return tailleMax; }
    bool panneauLivres() const { return m_panneauLivres; }
    void setPanneauLivres(bool affiche);

    // Reads the saved size and family again.
    Q_INVOKABLE void init();
    // Clamped to 13–26, shown at once, then saved.
    Q_INVOKABLE void setTaillePolice(double taille);
    void setFamillePolice(FamillePolice famille);
    // By key; an unknown key is the system font.
    Q_INVOKABLE void setFamillePolice(const QString &cle);

    // A size within 13–26; a value that is not a number gives the default size.
    static double borner(double taille);

Q_SIGNALS:
    void taillePoliceChanged();
    void famillePoliceChanged();
    void panneauLivresChanged();

private:
    void appliquerTaille(double taille);
    void appliquerFamille(FamillePolice famille);

    PreferencesService &m_preferences;
    double m_taillePolice = tailleDefaut;
    FamillePolice m_famillePolice = FamillePolice::systeme;
    bool m_panneauLivres = false;
};
