#pragma once

#include "EtatChargement.h"
#include "EtatVersetDuJour.h"
#include "VersetsChapitreModel.h"
#include "core/utils/Horloge.h"
#include "data/models/ChapitreVoisin.h"
#include "data/models/Livre.h"
#include "data/models/Verset.h"
#include "data/models/VersetDuJour.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/SurlignageRepository.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

class DatabaseHelper;
class PreferencesService;

// The state of Bible reading, one for the whole run: the Bible language being read, its
// books, the open chapter with its verses and highlights, the verses the reader selected,
// and the verse of the day with its favorite state.
//
// The C++ operations (…Async) are tasks that fail with the error of the database. QML
// starts them under the plain name and reads one result (see OperationQml.h): the value is
// true or false for the previous and next chapter, otherwise true; a failure is also
// announced by `echec` as a brief message for the reader.
//
// Each load has its own state: `etatLivres` tells whether the Bible being read could be
// opened (its books are loaded), `etatChapitre` where the open chapter's load stands (its
// retry asks for the same chapter again), and `etatVersetDuJour` the verse of the day's.
//
// Collections are replaced on change, never changed in place.
class BibleProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString langue READ langue NOTIFY langueChanged FINAL)
    // Livre values, in canonical order.
    Q_PROPERTY(QVariantList livres READ livresQml NOTIFY livresChanged FINAL)
    // The open book (a Livre), or null when no chapter is open.
    Q_PROPERTY(QVariant livreCourant READ livreCourantQml NOTIFY chapitreChanged FINAL)
    Q_PROPERTY(int chapitreCourant READ chapitreCourant NOTIFY chapitreChanged FINAL)
    // The verses of the open chapter, for a ListView.
    Q_PROPERTY(VersetsChapitreModel *versets READ modeleVersets CONSTANT FINAL)
    // Verse number (as a text key) to colour key, for the open chapter.
    Q_PROPERTY(QVariantMap surlignages READ surlignagesQml NOTIFY surlignagesChanged FINAL)
    // The selected verse numbers, ascending.
    Q_PROPERTY(QVariantList selection READ selectionQml NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool selectionActive READ selectionActive NOTIFY selectionChanged FINAL)
    // False while a book is open that the Bible being read does not have (an Old Testament
    // book in a New Testament Bible): no verses are shown then, and no neighbours.
    Q_PROPERTY(bool livreDisponible READ livreDisponible NOTIFY chapitreChanged FINAL)
    // The verse a chapter was opened at (a search result, a favorite), or 0.
    Q_PROPERTY(int versetCible READ versetCible NOTIFY chapitreChanged FINAL)
    // The last verse of the run the chapter was opened at ("Jean 3:16-18"): versetCible when one
    // verse, 0 when none.
    Q_PROPERTY(int versetCibleFin READ versetCibleFin NOTIFY chapitreChanged FINAL)
    // Whether the open chapter has a chapter before or after it in this Bible.
    Q_PROPERTY(bool aChapitrePrecedent READ aChapitrePrecedent NOTIFY navigationChanged FINAL)
    Q_PROPERTY(bool aChapitreSuivant READ aChapitreSuivant NOTIFY navigationChanged FINAL)
    // A map with reference, texte, livreNom, livreAbreviation, chapitre and verset, or null.
    Q_PROPERTY(QVariant versetDuJour READ versetDuJourQml NOTIFY versetDuJourChanged FINAL)
    Q_PROPERTY(bool versetDuJourFavori READ versetDuJourFavori NOTIFY versetDuJourChanged FINAL)
    Q_PROPERTY(EtatChargement *etatLivres READ etatLivres CONSTANT FINAL)
    // Ready while no chapter is open.
    Q_PROPERTY(EtatChargement *etatChapitre READ etatChapitre CONSTANT FINAL)
    Q_PROPERTY(EtatChargement *etatVersetDuJour READ etatVersetDuJour CONSTANT FINAL)

public:
    // `horloge` says which day it is for the verse of the day and dates new favorites.
    BibleProvider(DatabaseHelper &databases, PreferencesService &preferences,
                  const Horloge &horloge = Horloge::systeme(), QObject *parent = nullptr);
    ~BibleProvider() override;

    const QString &langue() const { return m_langue; }
    const QList<Livre> &livres() const { return m_livres; }
    const std::optional<Livre> &livreCourant() const { return m_livreCourant; }
    int chapitreCourant() const { return m_chapitreCourant; }
    const QList<Verset> &versets() const { return m_versets; }
    VersetsChapitreModel *modeleVersets() { return &m_modeleVersets; }
    const QMap<int, QString> &surlignages() const { return m_surlignages; }
    const QSet<int> &selection() const { return m_selection; }
    bool selectionActive() const { return !m_selection.isEmpty(); }
    bool livreDisponible() const { return m_livreDisponible; }
    int versetCible() const { return m_versetCible; }
    int versetCibleFin() const { return m_versetCibleFin; }
    bool aChapitrePrecedent() const { return chapitreVoisin(-1).has_value(); }
    bool aChapitreSuivant() const { return chapitreVoisin(+1).has_value(); }
    const std::optional<VersetDuJour> &versetDuJour() const { return m_jour.verset(); }
    const std::optional<QDate> &dateVersetDuJour() const { return m_jour.date(); }
    bool versetDuJourFavori() const { return m_jour.favori(); }
    EtatChargement *etatLivres() { return &m_etatLivres; }
    EtatChargement *etatChapitre() { return &m_etatChapitre; }
    EtatChargement *etatVersetDuJour() { return m_jour.etat(); }

    // A chapter next to the open one.
    using Voisin = ChapitreVoisin;
    // The chapter after (`sens` +1) or before (-1) the open one, across books in the
    // canonical order of this Bible; none at the ends of the Bible, when no chapter is
    // open, or when the open book is not in this Bible.
    std::optional<Voisin> chapitreVoisin(int sens) const;

    // The saved Bible language, its books and the verse of the day. No chapter is opened.
    QCoro::Task<> initAsync();
    // Reads the new Bible's books first: a Bible that cannot be opened changes nothing.
    // Then makes it current and saves it, reopens the open chapter in it when that Bible
    // has the same book (by abbreviation), and reloads the verse of the day.
    QCoro::Task<> changerLangueAsync(QString code);
    // Empties the selection and shows `etatChapitre` loading until the chapter is in. The
    // last chapter asked for wins: an earlier load that ends later is dropped. A failure
    // keeps the chapter that was open in memory and shows the failure with its retry.
    // `verset`, when not 0, is the verse the screen shows and marks (`versetCible`), through
    // `versetFin` when a run is marked.
    QCoro::Task<> chargerChapitreAsync(Livre livre, int chapitre, int verset = 0, int versetFin = 0);
    // The chapter `chapitreVoisin` gives; false (nothing changes) when there is none.
    QCoro::Task<bool> chargerChapitreSuivantAsync();
    QCoro::Task<bool> chargerChapitrePrecedentAsync();
    // The in-memory highlights change only once the store succeeded, and only while the
    // same chapter is still open. Nothing happens when no chapter is open.
    QCoro::Task<> surlignerVersetAsync(int verset, QString couleur);
    QCoro::Task<> retirerSurlignageAsync(int verset);
    QCoro::Task<> chargerVersetDuJourAsync();
    QCoro::Task<> basculerFavoriVersetDuJourAsync();
    // Reloads the verse of the day unless it was loaded today.
    QCoro::Task<> rafraichirVersetDuJourSiNouveauJourAsync();

    Q_INVOKABLE QCoro::QmlTask init();
    Q_INVOKABLE QCoro::QmlTask changerLangue(const QString &code);
    // `livre`: a Livre from `livres`, or any object whose `id` names one of them; the value
    // is false, with nothing loaded, for anything else.
    Q_INVOKABLE QCoro::QmlTask chargerChapitre(const QVariant &livre, int chapitre);
    // The same, opened at `verset`, which the screen shows and marks.
    Q_INVOKABLE QCoro::QmlTask chargerChapitreAuVerset(const QVariant &livre, int chapitre, int verset,
                                                       int versetFin = 0);
    Q_INVOKABLE QCoro::QmlTask chargerChapitreSuivant();
    Q_INVOKABLE QCoro::QmlTask chargerChapitrePrecedent();
    Q_INVOKABLE QCoro::QmlTask surlignerVerset(int verset, const QString &couleur);
    Q_INVOKABLE QCoro::QmlTask retirerSurlignage(int verset);
    Q_INVOKABLE QCoro::QmlTask chargerVersetDuJour();
    Q_INVOKABLE QCoro::QmlTask basculerFavoriVersetDuJour();
    Q_INVOKABLE QCoro::QmlTask rafraichirVersetDuJourSiNouveauJour();

    // Closes the chapter (back to no chapter open); the selection stays. A load still
    // running is dropped.
    Q_INVOKABLE void fermerLecture();
    Q_INVOKABLE void toggleSelectionVerset(int verset);
    Q_INVOKABLE void viderSelection();
    // The selected verses' texts in chapter order, then "\n\n— " and the reference with
    // runs of verses: "Jean 3:3-5,8". Empty when nothing is selected or no chapter is open.
    Q_INVOKABLE QString texteSelectionPourPartage() const;
    // The verse of the day as copied and shared: its text, "\n\n— ", its reference and
    // " · Sefalu". Empty while there is none.
    Q_INVOKABLE QString texteVersetDuJourPourPartage() const;
    // The book of `livres` with this id, or null.
    Q_INVOKABLE QVariant livreParId(int id) const;

Q_SIGNALS:
    void langueChanged();
    void livresChanged();
    void chapitreChanged();
    void surlignagesChanged();
    void selectionChanged();
    void navigationChanged();
    void versetDuJourChanged();
    // A failure of an operation started from QML, as a brief message for the reader.
    void echec(const QString &message);

private:
    QCoro::Task<> chargerLivres();
    QCoro::Task<bool> chargerVoisinAsync(int sens);
    // The retry of `etatLivres`: opens the Bible again.
    void reessayerInit();
    // The retry of `etatChapitre`: the chapter last asked for.
    void reessayerChapitre();
    void setLivres(QList<Livre> livres);
    void setSelection(QSet<int> selection);
    void setSurlignages(QMap<int, QString> surlignages);
    // The QML form of a chapter load: false at once when `livre` names no book of this Bible.
    QCoro::QmlTask chargerChapitreQml(const QVariant &livre, int chapitre, int verset, int versetFin = 0);
    // Forgets the open chapter's verses and highlights: the Bible being read lacks its book.
    void marquerLivreIndisponible();
    std::optional<Livre> livreDepuis(const QVariant &livre) const;
    // True while the chapter (language, book, number) is the one open.
    bool estOuvert(const QString &langue, const QString &livreAbreviation, int chapitre) const;

    DatabaseHelper &m_databases;
    PreferencesService &m_preferences;
    BibleRepository m_bible;
    SurlignageRepository m_surlignageRepository;
    EtatChargement m_etatLivres;
    EtatChargement m_etatChapitre;
    EtatVersetDuJour m_jour;

    QString m_langue = QStringLiteral("fr");
    QList<Livre> m_livres;
    QVariantList m_livresQml;
    std::optional<Livre> m_livreCourant;
    int m_chapitreCourant = 1;
    QList<Verset> m_versets;
    QMap<int, QString> m_surlignages;
    QSet<int> m_selection;
    VersetsChapitreModel m_modeleVersets;
    bool m_livreDisponible = true;
    int m_versetCible = 0;
    int m_versetCibleFin = 0;
    quint64 m_demandeChapitre = 0; // counts chapter requests, so that only the last one lands
    // The chapter last asked for, for the retry of a failed load.
    struct Demande
    {
        Livre livre;
        int chapitre = 1;
        int verset = 0;
        int versetFin = 0;
    };
    std::optional<Demande> m_derniereDemande;

    QVariantList livresQml() const { return m_livresQml; }
    QVariant livreCourantQml() const;
    QVariantMap surlignagesQml() const;
    QVariantList selectionQml() const;
    QVariant versetDuJourQml() const;
};
