/*
 * Runs paged searches in the text of the Bible being read and cuts each verse found into marked
 * and unmarked pieces. Typing restarts a timer that asks for page 1, while a filter or the accent
 * rule searches at once if there is text. These paths meet in rechercherAsync(), which drops an
 * answer whose text, language or accent rule is no longer current and publishes the others through
 * appliquer(). A Bible and a store must be set before a query can run. The typed text also goes to
 * m_allerA, to be read as a reference.
 */
#include "EtatRecherche.h"

#include "core/utils/Logging.h"

#include "BibleProvider.h"
#include "Depots.h"
#include "core/errors/DescriptionErreur.h"
#include "core/errors/MessageLecteur.h"
#include "core/texte/CorrespondanceTexte.h"
#include "data/preferences/PreferencesService.h"
#include "data/repositories/BibleRepository.h"

#include <exception>

namespace {

// The row as the screen shows it: the answer's columns and the text cut around the term.
LigneResultat ligneAffichee(const SqlRow &colonnes, const QString &terme, bool ignorerAccents)
{
    LigneResultat ligne;
    ligne.livreId = colonnes.value(QStringLiteral("livre_id")).toInt();
    ligne.livreNom = colonnes.value(QStringLiteral("livre_nom")).toString();
    ligne.chapitre = colonnes.value(QStringLiteral("chapitre")).toInt();
    ligne.verset = colonnes.value(QStringLiteral("verset")).toInt();
    ligne.texte = colonnes.value(QStringLiteral("texte")).toString();
    // The term and the accent rule are those of the query, so the marks follow the rule that
    // selected the verse.
    const QList<MorceauTexte> morceaux = EtatRecherche::texteSurligne(ligne.texte, terme, ignorerAccents);
    ligne.morceaux.reserve(morceaux.size());
    for (const MorceauTexte &morceau : morceaux) {
        ligne.morceaux.append(
            QVariantMap{{QStringLiteral("texte"), morceau.texte}, {QStringLiteral("surligne"), morceau.surligne}});
        // Becomes true at the first marked piece and stays so; a verse in which nothing could be
        // marked keeps the field's initial value.
        ligne.limiteLignes = ligne.limiteLignes || morceau.surligne;
    }
    return ligne;
}
} // namespace

EtatRecherche::EtatRecherche(QObject *parent)
    : QObject(parent),
      m_etat([this] { rechercher(m_pageCourante); })
{
    m_etat.setPret();
    // Starting a running timer again begins its delay anew, so the search leaves once typing has
    // paused for delaiSaisieMs.
    m_delaiSaisie.setSingleShot(true);
    m_delaiSaisie.setInterval(delaiSaisieMs);
    connect(&m_delaiSaisie, &QTimer::timeout, this, [this] { rechercher(1); });
}

EtatRecherche::EtatRecherche(BibleProvider &bible, DepotBible &depotBible, DepotPreferences *depotPreferences,
                             QObject *parent)
    : EtatRecherche(parent)
{
    setBible(&bible);
    setDepotBible(&depotBible);
    setDepotPreferences(depotPreferences);
}

EtatRecherche::~EtatRecherche() = default;

void EtatRecherche::setBible(BibleProvider *bible)
{
    if (bible == m_bible)
        return;
    if (m_bible)
        disconnect(m_bible, nullptr, this, nullptr);
    m_bible = bible;
    m_allerA.setBible(bible);
    if (m_bible)
        connect(m_bible, &BibleProvider::livresChanged, this, &EtatRecherche::livresChanges);
    actualiserLivresFiltre();
    Q_EMIT bibleChanged();
}

void EtatRecherche::livresChanges()
{
    // Another Bible: a chosen book it does not have would filter on a book the drop-down cannot show.
    if (m_livreId && m_bible->livreParId(*m_livreId).isNull()) {
        m_livreId.reset();
        Q_EMIT filtresChanged();
    }
    actualiserLivresFiltre();
    if (m_preparationDemandee)
        preparer();
    // Results of another Bible would open chapters of this one under their names.
    if (m_langueResultats != m_bible->langue() && (!m_dernierTerme.isEmpty() || enCours())) {
        // Clearing comes before the new search because appliquer() sets the state to ready, which
        // would hide the loading that follows. When only a query is under way there is nothing to
        // clear, and its answer will fail the language test.
        if (!m_dernierTerme.isEmpty())
            appliquer(QString(), 1, {}, 0, 0);
        rechercherSiTexte();
    }
}

void EtatRecherche::setDepotBible(DepotBible *depotBible)
{
    if (depotBible == m_depotBible)
        return;
    m_depotBible = depotBible;
    // What was prepared was prepared in the other store's databases.
    m_preparees.clear();
    Q_EMIT depotBibleChanged();
    if (m_preparationDemandee)
        preparer();
}

// The stored value goes through setIgnorerAccents(), so a difference also prepares the index and
// searches again, while an equal value stops at its first test.
void EtatRecherche::setDepotPreferences(DepotPreferences *depotPreferences)
{
    if (depotPreferences == m_depotPreferences)
        return;
    m_depotPreferences = depotPreferences;
    Q_EMIT depotPreferencesChanged();
    // The reader's choice of accent matching is remembered with the other preferences.
    if (m_depotPreferences)
        setIgnorerAccents(m_depotPreferences->preferences().getIgnorerAccents());
}

void EtatRecherche::setIgnorerAccents(bool ignorer)
{
    if (ignorer == m_ignorerAccents)
        return;
    // Set before the calls below: preparer() uses it in its key and the search passes it to the
    // query.
    m_ignorerAccents = ignorer;
    if (m_depotPreferences)
        m_depotPreferences->preferences().setIgnorerAccents(ignorer);
    Q_EMIT ignorerAccentsChanged();
    if (m_preparationDemandee)
        preparer();
    rechercherSiTexte();
}

void EtatRecherche::setTexte(const QString &texte)
{
    if (texte == m_texte)
        return;
    m_texte = texte;
    // Updated before the signal, so a slot that reads the reference finds the one for the new
    // text.
    m_allerA.setTexte(texte);
    Q_EMIT texteChanged();
    m_delaiSaisie.start();
}

// Unlike setTexte(), it acts even when the text is already empty. When the delay ends, the search
// finds no term and clears the results without a query.
void EtatRecherche::effacer()
{
    m_texte.clear();
    m_allerA.setTexte(m_texte);
    Q_EMIT texteChanged();
    m_delaiSaisie.start();
}

void EtatRecherche::choisirTestament(const QString &testament)
{
    // A value other than AT or NT means no testament filter. The chosen book is dropped as well,
    // since it may lie outside the new testament.
    m_testament = (testament == QLatin1String("AT") || testament == QLatin1String("NT")) ? testament : QString();
    m_livreId.reset();
    Q_EMIT filtresChanged();
    actualiserLivresFiltre();
    rechercherSiTexte();
}

void EtatRecherche::choisirLivre(const QVariant &livreId)
{
    bool ok = false;
    const int id = livreId.toInt(&ok);
    // Null is tested apart from the conversion, which may succeed on a null value and give 0, a
    // number that would then filter as a book id.
    if (livreId.isValid() && !livreId.isNull() && ok)
        m_livreId = id;
    else
        m_livreId.reset();
    Q_EMIT filtresChanged();
    rechercherSiTexte();
}

void EtatRecherche::rechercherSiTexte()
{
    // Starts at page 1, because another filter or rule changes how the results fall into pages.
    if (!m_texte.trimmed().isEmpty())
        rechercher(1);
}

void EtatRecherche::rechercher(int page)
{
    // The returned task is not kept: a QCoro coroutine runs on without it, and failures of the
    // query are caught inside.
    rechercherAsync(page);
}

void EtatRecherche::preparer()
{
    // Remembered even when the preparation cannot start yet; the arrival of the store or of the
    // books calls this method again.
    m_preparationDemandee = true;
    if (!m_bible || !m_depotBible || m_bible->langue().isEmpty())
        return;
    const QPair cle(m_bible->langue(), m_ignorerAccents);
    if (m_preparees.contains(cle))
        return;
    // Inserted before the work starts, so a second call meanwhile does not repeat it. Language and
    // accent rule form the key: switching the rule prepares once more, switching back does not. A
    // failed preparation keeps its entry.
    m_preparees.insert(cle);
    preparerAsync(cle.first, cle.second);
}

// The arguments are taken by value because the coroutine outlives the call. After the wait no
// member is touched, so no guard is needed.
QCoro::Task<> EtatRecherche::preparerAsync(QString langue, bool ignorerAccents)
{
    // The store outlives every screen: the preparation may go on after this state is gone.
    BibleRepository &repository = m_depotBible->repository();
    try {
        co_await repository.preparerRecherche(langue, ignorerAccents);
    } catch (...) {
        // The reader's own search will meet the same failure and show it.
        qCInfo(lcRecherche).noquote() << QStringLiteral("search index of %1 not prepared: %2")
                                             .arg(langue, descriptionErreur(std::current_exception()));
    }
}

void EtatRecherche::pagePrecedente()
{
    // m_pageCourante moves only when an answer is applied, so a failed search leaves it on the
    // page still held in m_resultats.
    if (aPagePrecedente())
        rechercher(m_pageCourante - 1);
}

void EtatRecherche::pageSuivante()
{
    if (aPageSuivante())
        rechercher(m_pageCourante + 1);
}

QCoro::Task<> EtatRecherche::rechercherAsync(int page)
{
    const QString terme = m_texte.trimmed();
    if (terme.isEmpty()) {
        appliquer(QString(), 1, {}, 0, 0);
        co_return;
    }
    if (!m_bible || !m_depotBible) {
        qCWarning(lcRecherche) << "search asked for before the search state was given its Bible and its store";
        co_return;
    }

    m_etat.setChargement();
    Q_EMIT rechercheLancee(terme, page);
    const QString langue = m_bible->langue();
    const bool ignorerAccents = m_ignorerAccents;
    // The store outlives every screen: the screen may go while the query runs.
    auto requete = m_depotBible->repository().rechercherVersets(
        langue, terme, m_livreId, page, m_testament.isEmpty() ? std::nullopt : std::optional(m_testament),
        ignorerAccents);
    QPointer<EtatRecherche> garde(this);
    std::exception_ptr erreur;
    ResultatRecherche resultat;
    try {
        resultat = co_await requete;
    } catch (...) {
        // Kept for later, so that a failure passes the same tests as an answer: an error for a
        // text the reader has since replaced is not shown.
        erreur = std::current_exception();
    }
    if (!garde)
        co_return;
    // An answer under the other accent rule is followed by the search the switch started.
    if (m_texte.trimmed() != terme || !m_bible || m_bible->langue() != langue || ignorerAccents != m_ignorerAccents) {
        // If “gr” becomes “grâce” during the query, the answer for “gr” ends here and the timer
        // brings the next search. A space added at the end discards nothing, since trimmed texts
        // are compared.
        Q_EMIT reponseEcartee(terme);
        co_return;
    }
    if (erreur) {
        const QString message =
            tr("La recherche a échoué : %1").arg(messagePourLecteur(erreur, lcRecherche(), "search"));
        // The rows, page and term of the last applied search are left as they were; only the state
        // changes.
        m_etat.setEchec(message);
        Q_EMIT echec(message);
        co_return;
    }
    // Recorded only for an answer that is kept; livresChanges() compares it with the new Bible's
    // language.
    m_langueResultats = langue;

    QList<LigneResultat> lignes;
    lignes.reserve(resultat.resultats.size());
    for (const SqlRow &ligne : std::as_const(resultat.resultats))
        lignes.append(ligneAffichee(ligne, terme, ignorerAccents));
    appliquer(terme, page, std::move(lignes), resultat.total, resultat.nbPages);
}

// Term, page, rows and counts are replaced together before the signal, so a slot never sees one
// search's rows with another's totals. An empty term stands for no search.
void EtatRecherche::appliquer(const QString &terme, int page, QList<LigneResultat> resultats, int total, int nbPages)
{
    m_dernierTerme = terme;
    m_pageCourante = page;
    m_resultats.setLignes(std::move(resultats));
    m_total = total;
    m_nbPages = nbPages;
    m_etat.setPret();
    Q_EMIT resultatsChanged();
}

void EtatRecherche::actualiserLivresFiltre()
{
    QVariantList livres;
    if (m_bible) {
        for (const Livre &livre : m_bible->livres()) {
            if (m_testament.isEmpty() || livre.testament == m_testament)
                livres.append(QVariant::fromValue(livre));
        }
    }
    // An unchanged list is not signalled, which spares the drop-down a pointless refresh.
    if (livres == m_livresFiltre)
        return;
    m_livresFiltre = livres;
    Q_EMIT livresFiltreChanged();
}

bool EtatRecherche::ouvrirResultat(int ligne)
{
    if (!m_bible || ligne < 0 || ligne >= resultats().size())
        return false;
    const LigneResultat &resultat = resultats().at(ligne);
    // The row holds only an id, so the book is looked up in the current Bible; if it is not there,
    // nothing opens and the caller gets false.
    const QVariant livre = m_bible->livreParId(resultat.livreId);
    if (livre.isNull() || !livre.isValid())
        return false;
    m_bible->chargerChapitreAuVerset(livre, resultat.chapitre, resultat.verset);
    return true;
}

QList<MorceauTexte> EtatRecherche::texteSurligne(const QString &texte, const QString &terme, bool ignorerAccents)
{
    QList<MorceauTexte> morceaux;
    qsizetype debut = 0;
    // Relies on occurrences coming in order without overlap, each end exclusive. For “est” in
    // “Dieu est amour” the range is 5 to 8: “Dieu ” is added unmarked, “est” marked, and debut
    // moves to 8, leaving “ amour” for the end. Joined again, the pieces give the whole text.
    for (const auto &[premier, fin] : CorrespondanceTexte(ignorerAccents).occurrences(texte, terme)) {
        if (premier > debut)
            morceaux.append({texte.mid(debut, premier - debut), false});
        morceaux.append({texte.mid(premier, fin - premier), true});
        debut = fin;
    }
    // Adds the rest after the last match, or the whole text when nothing matched. An empty text
    // still gives one empty piece, so the list is never empty.
    if (debut < texte.size() || morceaux.isEmpty())
        morceaux.append({texte.mid(debut), false});
    return morceaux;
}
