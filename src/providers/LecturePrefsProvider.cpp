/*
 * Holds the text size, the font family and the panel setting in memory and saves them through the
 * preferences service. A setter ignores a value equal to the current one; otherwise it changes the
 * member, signals, then saves. `init` goes the other way: it reads the stored values and signals
 * the differences without writing anything back.
 */
#include "LecturePrefsProvider.h"

#include "data/preferences/PreferencesService.h"

#include <QVariantMap>

#include <algorithm>

#include <cmath>

LecturePrefsProvider::LecturePrefsProvider(PreferencesService &preferences, QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_taillePolice(borner(preferences.getTaillePolice())),
      m_famillePolice(FamillePoliceInfo::depuisCle(preferences.getFamillePolice())),
      m_panneauLivres(preferences.getPanneauLivres())
{}

double LecturePrefsProvider::borner(double taille)
{
    // Tested first because std::clamp lets NaN through. 30 gives 26 and 5 gives 13, but an
    // infinite size gives the default 17, not a bound.
    if (!std::isfinite(taille))
        return tailleDefaut;
    return std::clamp(taille, tailleMin, tailleMax);
}

QVariantList LecturePrefsProvider::famillesPolice()
{
    QVariantList familles;
    for (FamillePolice famille : FamillePoliceInfo::toutes()) {
        familles.append(QVariantMap{
            {QStringLiteral("cle"), FamillePoliceInfo::cle(famille)},
            {QStringLiteral("libelle"), FamillePoliceInfo::libelle(famille)},
            {QStringLiteral("nomPolice"), FamillePoliceInfo::nomPolice(famille)},
        });
    }
    return familles;
}

void LecturePrefsProvider::init()
{
    appliquerTaille(borner(m_preferences.getTaillePolice()));
    appliquerFamille(FamillePoliceInfo::depuisCle(m_preferences.getFamillePolice()));
    // Both are booleans, so when they differ, flipping the member gives the stored value.
    if (m_preferences.getPanneauLivres() != m_panneauLivres) {
        m_panneauLivres = !m_panneauLivres;
        Q_EMIT panneauLivresChanged();
    }
}

void LecturePrefsProvider::setPanneauLivres(bool affiche)
{
    if (affiche == m_panneauLivres)
        return;
    m_panneauLivres = affiche;
    Q_EMIT panneauLivresChanged();
    m_preferences.setPanneauLivres(affiche);
}

void LecturePrefsProvider::setTaillePolice(double taille)
{
    const double bornee = borner(taille);
    // The clamped size is what is compared: at 26, a request for 30 neither signals nor writes.
    if (bornee == m_taillePolice)
        return;
    appliquerTaille(bornee);
    m_preferences.setTaillePolice(bornee);
}

void LecturePrefsProvider::setFamillePolice(FamillePolice famille)
{
    if (famille == m_famillePolice)
        return;
    appliquerFamille(famille);
    // The key is saved, not the enum's number, since `depuisCle` reads it back at the next start.
    m_preferences.setFamillePolice(FamillePoliceInfo::cle(famille));
}

void LecturePrefsProvider::setFamillePolice(const QString &cle)
{
    setFamillePolice(FamillePoliceInfo::depuisCle(cle));
}

void LecturePrefsProvider::appliquerTaille(double taille)
{
    // Needed here as well as in the setter, because `init` calls this without comparing first.
    if (taille == m_taillePolice)
        return;
    m_taillePolice = taille;
    Q_EMIT taillePoliceChanged();
}

void LecturePrefsProvider::appliquerFamille(FamillePolice famille)
{
    if (famille == m_famillePolice)
        return;
    m_famillePolice = famille;
    Q_EMIT famillePoliceChanged();
}
