#pragma once

#include "EtatAllerA.h"
#include "EtatChargement.h"
#include "ResultatsRechercheModel.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class BibleProvider;
class DepotBible;
class DepotPreferences;

// One piece of a verse text as the search shows it: plain, or the searched term.
struct MorceauTexte
{
    QString texte;
    bool surligne = false;

    bool operator==(const MorceauTexte &) const = default;
};

// The state of the word search, owned by the search screen and living as long as it: the
// text of the field with its debounce, the testament and book filters, the page on screen
// and its results.
//
// Searches are not serialised: an answer lands only while the field still holds the text it
// was asked for (trimmed), and answers for the same text land in the order they complete.
// A change of Bible language empties the results and searches again in the new Bible.
//
// Created from QML with its collaborators (`EtatRecherche { bible: BibleProvider; depotBible:
// DepotBible; depotPreferences: DepotPreferences }`): it searches, through `depotBible`, the
// Bible of the reading state `bible`, and keeps the accent switch in `depotPreferences`
// (without it the switch lasts as long as the state). `etat` is loading while a search is on its
// way, and shows a failed search with its retry.
//
// When the text names a passage ("Jean 3:16"), `allerA` offers to open it; the word search
// still runs, for texts that are also words.
class EtatRecherche : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BibleProvider *bible READ bible WRITE setBible NOTIFY bibleChanged FINAL)
    Q_PROPERTY(DepotBible *depotBible READ depotBible WRITE setDepotBible NOTIFY depotBibleChanged FINAL)
    Q_PROPERTY(DepotPreferences *depotPreferences READ depotPreferences WRITE setDepotPreferences NOTIFY
                   depotPreferencesChanged FINAL)
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)
    // The field's text read as a passage of the Bible being read.
    Q_PROPERTY(EtatAllerA *allerA READ allerA CONSTANT FINAL)
    // The field's text as typed, untrimmed. Each change restarts the debounce.
    Q_PROPERTY(QString texte READ texte WRITE setTexte NOTIFY texteChanged FINAL)
    // "AT", "NT", or empty for the whole Bible.
    Q_PROPERTY(QString testament READ testament NOTIFY filtresChanged FINAL)
    // The id of the chosen book, or null for every book.
    Q_PROPERTY(QVariant livreId READ livreIdQml NOTIFY filtresChanged FINAL)
    // The books the book filter offers (Livre values): all of the reading state's, or the testament's.
    Q_PROPERTY(QVariantList livresFiltre READ livresFiltre NOTIFY livresFiltreChanged FINAL)
    // Letters match whatever their accents and tone marks; remembered in the preferences.
    Q_PROPERTY(bool ignorerAccents READ ignorerAccents WRITE setIgnorerAccents NOTIFY ignorerAccentsChanged FINAL)
    // The trimmed text whose results are shown; empty before the first search and once the field is emptied.
    Q_PROPERTY(QString dernierTerme READ dernierTerme NOTIFY resultatsChanged FINAL)
    // The verses of the page on screen.
    Q_PROPERTY(ResultatsRechercheModel *resultats READ modeleResultats CONSTANT FINAL)
    Q_PROPERTY(int total READ total NOTIFY resultatsChanged FINAL)
    Q_PROPERTY(int nbPages READ nbPages NOTIFY resultatsChanged FINAL)
    Q_PROPERTY(int pageCourante READ pageCourante NOTIFY resultatsChanged FINAL)
    Q_PROPERTY(bool aPagePrecedente READ aPagePrecedente NOTIFY resultatsChanged FINAL)
    Q_PROPERTY(bool aPageSuivante READ aPageSuivante NOTIFY resultatsChanged FINAL)

public:
    static constexpr int delaiSaisieMs = 300;

    explicit EtatRecherche(QObject *parent = nullptr);
    // With its collaborators, for C++.
    EtatRecherche(BibleProvider &bible, DepotBible &depotBible, DepotPreferences *depotPreferences = nullptr,
                  QObject *parent = nullptr);
    ~EtatRecherche() override;

    BibleProvider *bible() const { return m_bible; }
    void setBible(BibleProvider *bible);
    DepotBible *depotBible() const { return m_depotBible; }
    void setDepotBible(DepotBible *depotBible);
    DepotPreferences *depotPreferences() const { return m_depotPreferences; }
    // The accent switch is read from it at once, and kept in it from then on.
    void setDepotPreferences(DepotPreferences *depotPreferences);
    EtatChargement *etat() { return &m_etat; }
    EtatAllerA *allerA() { return &m_allerA; }
    // A search was started and its answer has not landed yet.
    bool enCours() const { return m_etat.statut() == EtatChargement::Statut::Chargement; }

    const QString &texte() const { return m_texte; }
    void setTexte(const QString &texte);
    const QString &testament() const { return m_testament; }
    const std::optional<int> &livreId() const { return m_livreId; }
    QVariantList livresFiltre() const { return m_livresFiltre; }
    bool ignorerAccents() const { return m_ignorerAccents; }
    // Changing it searches page 1 again at once when the field holds a text.
    void setIgnorerAccents(bool ignorer);
    const QString &dernierTerme() const { return m_dernierTerme; }
    const QList<LigneResultat> &resultats() const { return m_resultats.lignes(); }
    ResultatsRechercheModel *modeleResultats() { return &m_resultats; }
    int total() const { return m_total; }
    int nbPages() const { return m_nbPages; }
    int pageCourante() const { return m_pageCourante; }
    bool aPagePrecedente() const { return m_nbPages > 1 && m_pageCourante >= 2; }
    bool aPageSuivante() const { return m_nbPages > 1 && m_pageCourante < m_nbPages; }
    // A search is waiting for the reader to stop typing.
    bool saisieEnAttente() const { return m_delaiSaisie.isActive(); }

    // Empties the field; the emptied results follow after the debounce, as for any change.
    Q_INVOKABLE void effacer();
    // Sets the testament ("AT", "NT", empty for all), resets the book to all, and searches
    // page 1 at once when the field holds a text.
    Q_INVOKABLE void choisirTestament(const QString &testament);
    // Sets the book (an id, or null for all) and searches page 1 at once when the field holds a text.
    Q_INVOKABLE void choisirLivre(const QVariant &livreId);
    // Builds, in the background, what the searches of the current Bible and accent rule need
    // (once per Bible and rule), so that the reader's first search does not wait for it.
    Q_INVOKABLE void preparer();
    // Searches page `page` of the field's trimmed text; an empty text brings back the start state.
    Q_INVOKABLE void rechercher(int page);
    Q_INVOKABLE void pagePrecedente();
    Q_INVOKABLE void pageSuivante();
    // Starts loading the chapter of the result on row `ligne` in the reading state, opened
    // at its verse, without waiting for it. False (and nothing happens) when there is no such
    // row or its book is not among the reading state's books.
    Q_INVOKABLE bool ouvrirResultat(int ligne);

    // `texte` cut into plain pieces and the occurrences of `terme`, each in the text's own
    // case. Letters match in either case, accented ones only themselves unless accents are
    // ignored (then an occurrence takes in the marks of its letters); apostrophes match each
    // other; occurrences do not overlap. One plain piece when the term is blank or does not occur.
    static QList<MorceauTexte> texteSurligne(const QString &texte, const QString &terme, bool ignorerAccents = false);

Q_SIGNALS:
    void bibleChanged();
    void depotBibleChanged();
    void depotPreferencesChanged();
    void texteChanged();
    void filtresChanged();
    void livresFiltreChanged();
    void ignorerAccentsChanged();
    void resultatsChanged();
    // A query left for the database: the trimmed text and the page.
    void rechercheLancee(const QString &terme, int page);
    // An answer came back for a text the field no longer holds, and was dropped.
    void reponseEcartee(const QString &terme);
    // A search failed, as a brief message for the reader.
    void echec(const QString &message);

private:
    QCoro::Task<> rechercherAsync(int page);
    QCoro::Task<> preparerAsync(QString langue, bool ignorerAccents);
    void appliquer(const QString &terme, int page, QList<LigneResultat> resultats, int total, int nbPages);
    void actualiserLivresFiltre();
    void livresChanges();
    void rechercherSiTexte();
    QVariant livreIdQml() const { return m_livreId ? QVariant(*m_livreId) : QVariant(); }

    QPointer<BibleProvider> m_bible;
    QPointer<DepotBible> m_depotBible;
    QPointer<DepotPreferences> m_depotPreferences;
    EtatChargement m_etat;
    EtatAllerA m_allerA;
    QTimer m_delaiSaisie;
    // The Bible language of the results shown.
    QString m_langueResultats;

    QString m_texte;
    QString m_testament;
    std::optional<int> m_livreId;
    QVariantList m_livresFiltre;
    bool m_ignorerAccents = false;
    // Whether the screen asked for preparation, and for which Bibles and rules it was started.
    bool m_preparationDemandee = false;
    QSet<QPair<QString, bool>> m_preparees;
    QString m_dernierTerme;
    ResultatsRechercheModel m_resultats;
    int m_total = 0;
    int m_nbPages = 0;
    int m_pageCourante = 1;
};
