#pragma once

#include "EtatChargement.h"
#include "core/utils/Horloge.h"
#include "data/models/VersetDuJour.h"
#include "data/repositories/FavoriRepository.h"
#include "data/repositories/VersetDuJourRepository.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

class DatabaseHelper;

// The verse of the day in the Bible being read, and its heart: whether it is among the
// favorites in that language. Its `etat` tells a verse (ready) from a day without one in
// this Bible (empty: the Bible lacks the rotation's verse) and from a failed read.
// Owned by the reading state, which reloads it when the Bible language changes.
class EtatVersetDuJour : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)

public:
    // `langue` gives the Bible language being read at the time of each call.
    EtatVersetDuJour(DatabaseHelper &databases, const Horloge &horloge, std::function<QString()> langue,
                     QObject *parent = nullptr);

    const std::optional<VersetDuJour> &verset() const { return m_verset; }
    // The day the verse was last loaded, or none before the first load that answered.
    const std::optional<QDate> &date() const { return m_date; }
    bool favori() const { return m_favori; }
    EtatChargement *etat() { return &m_etat; }

    // Reads today's verse in the current language and its heart. The last load asked for
    // wins. A failure is shown by `etat` and reaches the caller.
    QCoro::Task<> chargerAsync();
    // Adds the verse to the favorites, or removes it. The heart follows the store only
    // while the same verse is still shown.
    QCoro::Task<> basculerFavoriAsync();
    // Loads again unless the verse was loaded today.
    QCoro::Task<> rafraichirSiNouveauJourAsync();

Q_SIGNALS:
    void changed();

private:
    // For the retry button: the failure is already shown by `etat`.
    void chargerEnFond();

    std::function<QString()> m_langue;
    const Horloge &m_horloge;
    VersetDuJourRepository m_versetDuJourRepository;
    FavoriRepository m_favoriRepository;
    EtatChargement m_etat;
    std::optional<VersetDuJour> m_verset;
    std::optional<QDate> m_date;
    bool m_favori = false;
    quint64 m_demande = 0; // counts loads, so that only the last one lands
    quint64 m_ecritures = 0; // counts stored hearts, so that a load never lands an older one
};
