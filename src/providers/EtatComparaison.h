#pragma once

#include "EtatChargement.h"
#include "LignesComparaisonModel.h"
#include "data/models/Livre.h"
#include "data/models/Verset.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class BibleProvider;
class DepotBible;
class DepotPreferences;

// A second Bible beside the one being read: the same book (by abbreviation) and chapter,
// aligned verse by verse in `lignes`. Owned by a reading screen and living as long as it.
//
// The reader turns it on (`active`) and picks the second Bible among the installed ones
// other than the first (`choisirLangue`); both are kept in `depotPreferences`. It is shown
// (`affichee`) only while the screen leaves room for two columns (`largeurSuffisante`) and a
// second Bible is installed; otherwise `lignes` holds the first Bible's rows alone.
//
// Created from QML with its collaborators (`EtatComparaison { bible: BibleProvider;
// depotBible: DepotBible; depotPreferences: DepotPreferences; languesInstallees: … }`). The
// second chapter loads on the database thread through `depotBible`, after each chapter the
// reading state opens; the last load asked for wins, and `etat` shows a failure with its retry.
class EtatComparaison : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BibleProvider *bible READ bible WRITE setBible NOTIFY collaborateursChanged FINAL)
    Q_PROPERTY(DepotBible *depotBible READ depotBible WRITE setDepotBible NOTIFY collaborateursChanged FINAL)
    Q_PROPERTY(DepotPreferences *depotPreferences READ depotPreferences WRITE setDepotPreferences NOTIFY
                   collaborateursChanged FINAL)
    // The codes of the installed Bibles, in the order the reader knows them.
    Q_PROPERTY(
        QStringList languesInstallees READ languesInstallees WRITE setLanguesInstallees NOTIFY languesChanged FINAL)
    // The screen leaves room for two reading columns.
    Q_PROPERTY(
        bool largeurSuffisante READ largeurSuffisante WRITE setLargeurSuffisante NOTIFY largeurSuffisanteChanged FINAL)
    // The reader asked for the second column.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    // The installed Bibles other than the first: those the second can be.
    Q_PROPERTY(QStringList choix READ choix NOTIFY languesChanged FINAL)
    // The second Bible: the reader's choice while it is among `choix`, else the first of them;
    // empty when there is none.
    Q_PROPERTY(QString langue READ langue NOTIFY languesChanged FINAL)
    Q_PROPERTY(bool affichee READ affichee NOTIFY afficheeChanged FINAL)
    // False once the second Bible is known to lack the open book.
    Q_PROPERTY(bool livreDisponible READ livreDisponible NOTIFY chapitreChanged FINAL)
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)
    Q_PROPERTY(LignesComparaisonModel *lignes READ lignes CONSTANT FINAL)

public:
    explicit EtatComparaison(QObject *parent = nullptr);
    ~EtatComparaison() override;

    BibleProvider *bible() const;
    void setBible(BibleProvider *bible);
    DepotBible *depotBible() const;
    void setDepotBible(DepotBible *depotBible);
    DepotPreferences *depotPreferences() const;
    // The reader's choices are read from it at once, and kept in it from then on.
    void setDepotPreferences(DepotPreferences *depotPreferences);
    const QStringList &languesInstallees() const { return m_languesInstallees; }
    void setLanguesInstallees(const QStringList &codes);
    bool largeurSuffisante() const { return m_largeurSuffisante; }
    void setLargeurSuffisante(bool suffisante);
    bool active() const { return m_active; }
    void setActive(bool active);

    QStringList choix() const;
    QString langue() const;
    bool affichee() const { return m_active && m_largeurSuffisante && !langue().isEmpty(); }
    bool livreDisponible() const { return m_livreDisponible; }
    EtatChargement *etat() { return &m_etat; }
    LignesComparaisonModel *lignes() { return &m_lignes; }
    // The second chapter's verses shown, in verse order.
    const QList<Verset> &versets() const { return m_versets; }

    // Makes `code` the second Bible and keeps the choice; ignored for a code not in `choix`.
    Q_INVOKABLE void choisirLangue(const QString &code);
    // The first Bible's selected verses as copied (BibleProvider::texteSelectionPourPartage),
    // then an empty line and the same verses of the second Bible with its own reference,
    // when it is shown and has any of them.
    Q_INVOKABLE QString texteSelectionDesDeux() const;

Q_SIGNALS:
    void collaborateursChanged();
    void languesChanged();
    void largeurSuffisanteChanged();
    void activeChanged();
    void afficheeChanged();
    void chapitreChanged();

private:
    // Loads the second chapter when shown, or empties it; after any change it depends on.
    void actualiser();
    QCoro::Task<> chargerAsync();
    void appliquer(QList<Verset> versets, std::optional<Livre> livre, bool livreDisponible);
    // After a change of the installed Bibles, the first Bible, the reader's choices or the
    // room: tells what changed, and loads again when the second Bible or its showing did.
    void verifier();

    QPointer<BibleProvider> m_bible;
    QPointer<DepotBible> m_depotBible;
    QPointer<DepotPreferences> m_depotPreferences;
    EtatChargement m_etat;
    LignesComparaisonModel m_lignes;
    QStringList m_languesInstallees;
    QString m_langueChoisie;
    bool m_largeurSuffisante = false;
    bool m_active = false;
    bool m_livreDisponible = true;
    std::optional<Livre> m_livre; // the second Bible's book shown
    QList<Verset> m_versets;
    quint64 m_demande = 0; // counts loads, so that only the last one lands
    // What was last told, to tell only changes.
    QString m_langueSignalee;
    QStringList m_choixSignales;
    bool m_afficheeSignalee = false;
};
