/*
 * Keeps one chapter of a second Bible beside the one being read. Changes lead to verifier(),
 * actualiser() or both: the first recomputes the derived language and visibility, signals the
 * differences and calls the second when either moved. actualiser() empties the second column, then
 * starts chargerAsync() if there is something to show. That coroutine finds the book, reads its
 * chapter and hands both to appliquer(), so that rows, book and availability change together.
 * m_demande numbers the loads, and an answer whose number is no longer the latest is dropped.
 */
#include "EtatComparaison.h"

#include "BibleProvider.h"
#include "Depots.h"
#include "core/utils/Logging.h"
#include "core/utils/ReferenceBiblique.h"
#include "data/preferences/PreferencesService.h"
#include "data/repositories/BibleRepository.h"

#include <algorithm>
#include <exception>

EtatComparaison::EtatComparaison(QObject *parent)
    : QObject(parent),
      m_etat([this] { actualiser(); })
{
    // An EtatChargement starts out loading; no load runs yet, so the screen would wait for
    // nothing.
    m_etat.setPret();
}

EtatComparaison::~EtatComparaison() = default;

BibleProvider *EtatComparaison::bible() const
{
    return m_bible;
}

DepotBible *EtatComparaison::depotBible() const
{
    return m_depotBible;
}

DepotPreferences *EtatComparaison::depotPreferences() const
{
    return m_depotPreferences;
}

void EtatComparaison::setBible(BibleProvider *bible)
{
    if (bible == m_bible)
        return;
    // Without this the former Bible would go on triggering loads here.
    if (m_bible)
        disconnect(m_bible, nullptr, this, nullptr);
    m_bible = bible;
    m_lignes.setPremier(m_bible ? m_bible->modeleVersets() : nullptr);
    if (m_bible) {
        connect(m_bible, &BibleProvider::chapitreChanged, this, &EtatComparaison::actualiser);
        connect(m_bible, &BibleProvider::langueChanged, this, &EtatComparaison::verifier);
    }
    Q_EMIT collaborateursChanged();
    verifier();
    // verifier() loads only when the second language or its visibility moved. A new provider in
    // the same language changes neither, yet may stand at another chapter. If both calls load, the
    // counter drops the first.
    actualiser();
}

void EtatComparaison::setDepotBible(DepotBible *depotBible)
{
    if (depotBible == m_depotBible)
        return;
    m_depotBible = depotBible;
    Q_EMIT collaborateursChanged();
    actualiser();
}

void EtatComparaison::setDepotPreferences(DepotPreferences *depotPreferences)
{
    if (depotPreferences == m_depotPreferences)
        return;
    m_depotPreferences = depotPreferences;
    Q_EMIT collaborateursChanged();
    if (!m_depotPreferences)
        return;
    const PreferencesService &preferences = m_depotPreferences->preferences();
    m_langueChoisie = preferences.getLangueComparaison();
    if (m_active != preferences.getComparaisonActive()) {
        // The field is flipped directly because setActive() would write back the value just read.
        m_active = !m_active;
        Q_EMIT activeChanged();
    }
    verifier();
}

void EtatComparaison::setLanguesInstallees(const QStringList &codes)
{
    if (codes == m_languesInstallees)
        return;
    m_languesInstallees = codes;
    verifier();
}

void EtatComparaison::setLargeurSuffisante(bool suffisante)
{
    if (suffisante == m_largeurSuffisante)
        return;
    m_largeurSuffisante = suffisante;
    Q_EMIT largeurSuffisanteChanged();
    verifier();
}

void EtatComparaison::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (m_depotPreferences)
        m_depotPreferences->preferences().setComparaisonActive(active);
    Q_EMIT activeChanged();
    verifier();
}

QStringList EtatComparaison::choix() const
{
    QStringList codes = m_languesInstallees;
    if (m_bible)
        codes.removeAll(m_bible->langue());
    return codes;
}

// The fallback never overwrites m_langueChoisie. With fr, en and sw installed and en chosen,
// reading en as first Bible gives fr here; when the first Bible is fr again, en comes back.
QString EtatComparaison::langue() const
{
    const QStringList codes = choix();
    if (codes.contains(m_langueChoisie))
        return m_langueChoisie;
    return codes.isEmpty() ? QString() : codes.constFirst();
}

void EtatComparaison::choisirLangue(const QString &code)
{
    if (!choix().contains(code))
        return;
    m_langueChoisie = code;
    if (m_depotPreferences)
        m_depotPreferences->preferences().setLangueComparaison(code);
    verifier();
}

void EtatComparaison::verifier()
{
    const QStringList codes = choix();
    const QString code = langue();
    const bool montree = affichee();
    // Must be computed before the fields below are updated, or both comparisons would find no
    // difference. One more installed Bible can change the choices alone: languesChanged goes out,
    // but nothing is loaded.
    const bool autre = code != m_langueSignalee || montree != m_afficheeSignalee;
    if (codes != m_choixSignales || code != m_langueSignalee) {
        m_choixSignales = codes;
        m_langueSignalee = code;
        Q_EMIT languesChanged();
    }
    if (montree != m_afficheeSignalee) {
        m_afficheeSignalee = montree;
        Q_EMIT afficheeChanged();
    }
    if (autre)
        actualiser();
}

void EtatComparaison::actualiser()
{
    // What is shown belongs to the chapter before: it goes at once.
    appliquer({}, std::nullopt, m_livreDisponible);
    if (!affichee() || !m_bible || !m_depotBible || !m_bible->livreCourant() || !m_bible->livreDisponible()) {
        ++m_demande; // a load still running is dropped
        // With nothing to compare, the second Bible is not reported as lacking the book.
        appliquer({}, std::nullopt, true);
        m_etat.setPret();
        return;
    }
    chargerAsync();
}

QCoro::Task<> EtatComparaison::chargerAsync()
{
    // The number and the position are taken before the first wait, since the reader may move on
    // while the queries run.
    const quint64 demande = ++m_demande;
    const QString langue = this->langue();
    const QString abreviation = m_bible->livreCourant()->abreviation;
    const int chapitre = m_bible->chapitreCourant();
    m_etat.setChargement();
    // The store outlives every screen: the screen may go while the queries run.
    BibleRepository &repository = m_depotBible->repository();
    QPointer<EtatComparaison> garde(this);
    try {
        auto lectureLivres = repository.getLivres(langue);
        const QList<Livre> livres = co_await lectureLivres;
        // The guard comes first: m_demande is a member and cannot be read once this object is
        // gone.
        if (!garde || demande != m_demande)
            co_return;
        // The book is matched by abbreviation, and the chapter is then asked for with the id it
        // has in the second Bible.
        const auto livre = std::find_if(livres.cbegin(), livres.cend(),
                                        [&abreviation](const Livre &l) { return l.abreviation == abreviation; });
        if (livre == livres.cend()) {
            // A missing book is an answer, not a failure: the state becomes ready and
            // livreDisponible tells the screen.
            appliquer({}, std::nullopt, false);
            m_etat.setPret();
            co_return;
        }
        auto lectureVersets = repository.getChapitre(langue, livre->id, chapitre);
        QList<Verset> versets = co_await lectureVersets;
        if (!garde || demande != m_demande)
            co_return;
        appliquer(std::move(versets), *livre, true);
        m_etat.setPret();
    } catch (...) {
        if (!garde || demande != m_demande)
            co_return;
        m_etat.setEchec(std::current_exception(), lcLecture(), "loading the chapter beside the first");
    }
}

void EtatComparaison::appliquer(QList<Verset> versets, std::optional<Livre> livre, bool livreDisponible)
{
    // Compared before the members are overwritten. The signal covers the book and its
    // availability; the verses reach the screen through m_lignes, which is refreshed even when no
    // signal follows.
    const bool change = !(livre == m_livre) || livreDisponible != m_livreDisponible;
    m_versets = std::move(versets);
    m_livre = std::move(livre);
    m_livreDisponible = livreDisponible;
    m_lignes.setSecond(m_versets);
    if (change)
        Q_EMIT chapitreChanged();
}

QString EtatComparaison::texteSelectionDesDeux() const
{
    if (!m_bible)
        return {};
    const QString premier = m_bible->texteSelectionPourPartage();
    // m_livre is empty during a load and when the book is missing, so the first Bible's text is
    // then returned alone.
    if (premier.isEmpty() || !affichee() || !m_livre)
        return premier;
    const QSet<int> &selection = m_bible->selection();
    QStringList textes;
    QList<int> numeros;
    for (const Verset &verset : m_versets) {
        // The reference names only verses found here: with 3, 4 and 5 selected and no verse 4 in
        // this Bible, it is built from 3 and 5.
        if (selection.contains(verset.verset)) {
            textes.append(verset.texte);
            numeros.append(verset.verset);
        }
    }
    if (textes.isEmpty())
        return premier;
    return premier + QStringLiteral("\n\n") +
        ReferenceBiblique::texteAvecReference(
               textes, ReferenceBiblique::passage(m_livre->nom, m_bible->chapitreCourant(), numeros));
}
