#pragma once

#include "EtatChargement.h"
#include "EtatVersetDuJour.h"
#include "VersetsChapitreModel.h"
#include "core/utils/Horloge.h"
#include "data/models/Livre.h"
#include "data/models/Verset.h"
#include "data/models/VersetDuJour.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/SurlignageRepository.h"

#include <QCoroTask>
#include <QDate>
#include <QJSValue>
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
// Every asynchronous operation comes twice. The C++ form (…Async) is a task that fails
// with the error of the database. The QML form, under the plain name, starts that task
// and returns at once; a failure sets `erreur` and emits `echec` with a brief message for
// the reader (chosen from the failure's kind, the detail goes to the log), and `fini`,
// when a function, is called at the end with the result (true or false for the previous
// and next chapter, otherwise true on success) or false on failure.
//
// `etat` tells whether the Bible being read could be opened (its books are loaded); the
// verse of the day has its own state object, `jour`.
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
    // Whether the open chapter has a chapter before or after it in this Bible.
    Q_PROPERTY(bool aChapitrePrecedent READ aChapitrePrecedent NOTIFY navigationChanged FINAL)
    Q_PROPERTY(bool aChapitreSuivant READ aChapitreSuivant NOTIFY navigationChanged FINAL)
    // A map with reference, texte, livreNom, livreAbreviation, chapitre and verset, or null.
    Q_PROPERTY(QVariant versetDuJour READ versetDuJourQml NOTIFY versetDuJourChanged FINAL)
    Q_PROPERTY(bool versetDuJourFavori READ versetDuJourFavori NOTIFY versetDuJourChanged FINAL)
    Q_PROPERTY(bool chargement READ chargement NOTIFY chargementChanged FINAL)
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)
    Q_PROPERTY(EtatChargement *etatVersetDuJour READ etatVersetDuJour CONSTANT FINAL)
    // The message of the last failure of an operation started from QML.
    Q_PROPERTY(QString erreur READ erreur NOTIFY erreurChanged FINAL)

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
    bool aChapitrePrecedent() const { return chapitreVoisin(-1).has_value(); }
    bool aChapitreSuivant() const { return chapitreVoisin(+1).has_value(); }
    const std::optional<VersetDuJour> &versetDuJour() const { return m_jour.verset(); }
    const std::optional<QDate> &dateVersetDuJour() const { return m_jour.date(); }
    bool versetDuJourFavori() const { return m_jour.favori(); }
    bool chargement() const { return m_chargement; }
    EtatChargement *etat() { return &m_etat; }
    EtatChargement *etatVersetDuJour() { return m_jour.etat(); }
    DatabaseHelper &databases() const { return m_databases; }
    PreferencesService &preferences() const { return m_preferences; }

    // A chapter next to the open one.
    struct Voisin
    {
        Livre livre;
        int chapitre = 1;
    };
    // The chapter after (`sens` +1) or before (-1) the open one, across books in the
    // canonical order of this Bible; none at the ends of the Bible, when no chapter is
    // open, or when the open book is not in this Bible.
    std::optional<Voisin> chapitreVoisin(int sens) const;
    const QString &erreur() const { return m_erreur; }

    // The saved Bible language, its books and the verse of the day. No chapter is opened.
    QCoro::Task<> initAsync();
    // Reads the new Bible's books first: a Bible that cannot be opened changes nothing.
    // Then makes it current and saves it, reopens the open chapter in it when that Bible
    // has the same book (by abbreviation), and reloads the verse of the day.
    QCoro::Task<> changerLangueAsync(QString code);
    // Empties the selection and shows the loading state until the chapter is in. The last
    // chapter asked for wins: an earlier load that ends later is dropped. A failure keeps
    // the chapter that was shown and ends the loading state. `verset`, when not 0, is the
    // verse the screen shows and marks (`versetCible`).
    QCoro::Task<> chargerChapitreAsync(Livre livre, int chapitre, int verset = 0);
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

    Q_INVOKABLE void init(const QJSValue &fini = {});
    Q_INVOKABLE void changerLangue(const QString &code, const QJSValue &fini = {});
    // `livre`: a Livre from `livres`, or any object whose `id` names one of them.
    Q_INVOKABLE void chargerChapitre(const QVariant &livre, int chapitre, const QJSValue &fini = {});
    // The same, opened at `verset`, which the screen shows and marks.
    Q_INVOKABLE void chargerChapitreAuVerset(const QVariant &livre, int chapitre, int verset,
                                             const QJSValue &fini = {});
    Q_INVOKABLE void chargerChapitreSuivant(const QJSValue &fini = {});
    Q_INVOKABLE void chargerChapitrePrecedent(const QJSValue &fini = {});
    Q_INVOKABLE void surlignerVerset(int verset, const QString &couleur, const QJSValue &fini = {});
    Q_INVOKABLE void retirerSurlignage(int verset, const QJSValue &fini = {});
    Q_INVOKABLE void chargerVersetDuJour(const QJSValue &fini = {});
    Q_INVOKABLE void basculerFavoriVersetDuJour(const QJSValue &fini = {});
    Q_INVOKABLE void rafraichirVersetDuJourSiNouveauJour(const QJSValue &fini = {});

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
    void chargementChanged();
    void erreurChanged();
    // A failure of an operation started from QML, as a brief message for the reader.
    void echec(const QString &message);

private:
    QCoro::Task<> chargerLivres();
    QCoro::Task<bool> chargerVoisinAsync(int sens);
    // The retry of `etat`: opens the Bible again.
    void reessayerInit();
    void setLivres(QList<Livre> livres);
    void setChargement(bool chargement);
    void setSelection(QSet<int> selection);
    void setSurlignages(QMap<int, QString> surlignages);
    // Runs `tache` for QML: reports its failure in `phrase` (its %1 takes the reader's message), then calls `fini`.
    template<typename T>
    QCoro::Task<> pourQml(QCoro::Task<T> tache, QString phrase, QJSValue fini);
    void signalerEchec(const QString &message);
    // Forgets the open chapter's verses and highlights: the Bible being read lacks its book.
    void marquerLivreIndisponible();
    std::optional<Livre> livreDepuis(const QVariant &livre) const;
    // True while the chapter (language, book, number) is the one open.
    bool estOuvert(const QString &langue, const QString &livreAbreviation, int chapitre) const;

    DatabaseHelper &m_databases;
    PreferencesService &m_preferences;
    BibleRepository m_bible;
    SurlignageRepository m_surlignageRepository;
    EtatChargement m_etat;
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
    bool m_chargement = false;
    quint64 m_demandeChapitre = 0; // counts chapter requests, so that only the last one lands
    QString m_erreur;

    QVariantList livresQml() const { return m_livresQml; }
    QVariant livreCourantQml() const;
    QVariantMap surlignagesQml() const;
    QVariantList selectionQml() const;
    QVariant versetDuJourQml() const;
};
