/*
 * Turns the books of one Bible language into the rows of the offline audio screen. A load reads
 * the books, then which of their chapters are on the device, and `filtrer` combines both with the
 * filters, the server's index and any running download. Once the rows exist, the download
 * provider's signals patch single rows instead of rebuilding the list. The coroutines may resume
 * after the screen is gone or has changed language, so each checks a guard pointer, and the load
 * generation or language code, before it writes its result.
 */
#include "EtatTelechargementsAudio.h"

#include "core/utils/Logging.h"

#include "Depots.h"
#include "IndexAudioProvider.h"
#include "LanguesBibliqueProvider.h"
#include "TelechargementsAudioProvider.h"

#include <algorithm>
#include <exception>

EtatTelechargementsAudio::EtatTelechargementsAudio(QObject *parent)
    : QObject(parent),
      m_etat([this] { chargerLivres(); })
{}

// Goes through the setters so that the download signals get connected. Nothing is read until
// `demarrer` is called, since `componentComplete` is a hook of the QML engine.
EtatTelechargementsAudio::EtatTelechargementsAudio(DepotBible *depotBible, LanguesBibliqueProvider *langues,
                                                   TelechargementsAudioProvider *telechargements, QObject *parent)
    : EtatTelechargementsAudio(parent)
{
    setDepotBible(depotBible);
    setLangues(langues);
    setTelechargements(telechargements);
}

EtatTelechargementsAudio::~EtatTelechargementsAudio() = default;

// Also the initial value of `m_langue` and the fallback of `langueInstallee`, so it must not
// depend on the state of an instance.
LangueBibleInfo EtatTelechargementsAudio::francais()
{
    LangueBibleInfo langue;
    langue.code = QStringLiteral("fr");
    langue.label = QStringLiteral("FR");
    langue.nom = QStringLiteral("Français");
    langue.embarquee = true;
    langue.installee = true;
    return langue;
}

void EtatTelechargementsAudio::setDepotBible(DepotBible *depotBible)
{
    if (depotBible == m_depotBible)
        return;
    m_depotBible = depotBible;
    Q_EMIT collaborateursChanged();
}

void EtatTelechargementsAudio::setLangues(LanguesBibliqueProvider *langues)
{
    if (langues == m_langues)
        return;
    m_langues = langues;
    Q_EMIT collaborateursChanged();
}

void EtatTelechargementsAudio::setTelechargements(TelechargementsAudioProvider *telechargements)
{
    if (telechargements == m_telechargements)
        return;
    // Without this, a replaced provider would go on patching the rows through its old connections.
    if (m_telechargements)
        disconnect(m_telechargements, nullptr, this, nullptr);
    m_telechargements = telechargements;
    if (m_telechargements) {
        connect(m_telechargements, &TelechargementsAudioProvider::suiviChange, this,
                &EtatTelechargementsAudio::suiviChange);
        connect(m_telechargements, &TelechargementsAudioProvider::termine, this, &EtatTelechargementsAudio::termine);
    }
    // Each row takes its running download from the provider, so a new provider means new rows.
    filtrer();
    Q_EMIT collaborateursChanged();
}

void EtatTelechargementsAudio::setIndexAudio(IndexAudioProvider *indexAudio)
{
    if (indexAudio == m_indexAudio)
        return;
    m_indexAudio = indexAudio;
    Q_EMIT collaborateursChanged();
}

// The QML engine calls this after the properties set in QML have their values, so `demarrer` finds
// its collaborators in place.
void EtatTelechargementsAudio::componentComplete()
{
    demarrer();
}

void EtatTelechargementsAudio::demarrer()
{
    if (m_demarre)
        return;
    m_demarre = true;
    // Read once: a language installed later is offered by the chips, not chosen for the reader.
    const QList<LangueBibleInfo> installees = m_langues ? m_langues->languesInstallees() : QList<LangueBibleInfo>();
    const LangueBibleInfo premiere = installees.isEmpty() ? francais() : installees.constFirst();
    // `m_langue` already starts as French: the signal is sent only for a real change, while the
    // load below runs in both cases.
    if (!(premiere == m_langue)) {
        m_langue = premiere;
        Q_EMIT langueChanged();
    }
    chargerLivres();
}

void EtatTelechargementsAudio::chargerLivres()
{
    // A QCoro task starts at once and runs on when the returned object is dropped, so this returns
    // at the first real wait.
    chargerLivresAsync();
}

QCoro::Task<> EtatTelechargementsAudio::chargerLivresAsync()
{
    if (!m_depotBible || !m_telechargements) {
        qCWarning(lcAudio) << "offline audio books asked for before the screen state was given its collaborators";
        co_return;
    }
    // Each load takes a new number and lands only if it is still the latest. If load 1 is waiting
    // when load 2 starts, load 1 resumes with 1 against an `m_generation` of 2 and stops.
    const int generation = ++m_generation;
    // Copied because `m_langue` may change during the waits below.
    const QString code = m_langue.code;
    m_etat.setChargement();
    // These locals live in the coroutine's own frame, so they can still be tested after `this` is
    // destroyed, when `garde` reads as null.
    QPointer<EtatTelechargementsAudio> garde(this);
    QPointer<TelechargementsAudioProvider> telechargements = m_telechargements;
    QPointer<IndexAudioProvider> indexAudio = m_indexAudio;
    // The app's store: it outlives the screen, which may go while the query runs.
    BibleRepository &depot = m_depotBible->repository();
    QList<Livre> livres;
    QList<QSet<int>> presents;
    std::exception_ptr erreur;
    try {
        auto lecture = depot.getLivres(code);
        livres = co_await lecture;
        if (!garde || !telechargements)
            co_return;
        // The answer is matched to the books by position further down, so this list must keep the
        // order of `livres`.
        QList<LivreAudio> aCompter;
        aCompter.reserve(livres.size());
        for (const Livre &livre : std::as_const(livres))
            aCompter.append({livre.abreviation, livre.nbChapitres});
        auto lecturePresents = telechargements->chapitresPresents(code, aCompter);
        presents = co_await lecturePresents;
    } catch (...) {
        // Kept rather than reported here, so that the check below runs first: a load that has been
        // overtaken must not show its failure over the newer one.
        erreur = std::current_exception();
    }
    if (!garde || generation != m_generation)
        co_return;
    if (erreur) {
        m_etat.setEchec(erreur, lcAudio(), "offline audio books");
        co_return;
    }
    m_tousLivres = std::move(livres);
    m_telecharges.clear();
    m_presents.clear();
    for (qsizetype i = 0; i < m_tousLivres.size(); ++i) {
        // `value` gives an empty set when the answer has no entry at this position, and the book
        // then counts zero chapters.
        const QSet<int> livre = presents.value(i);
        m_telecharges.insert(m_tousLivres.at(i).abreviation, int(livre.size()));
        m_presents.insert(m_tousLivres.at(i).abreviation, livre);
    }
    // The rows are built before the state turns ready, so whoever reacts to it finds them filled.
    filtrer();
    m_etat.setPret();

    // The books are listed at once, offline too; what has audio follows when the server
    // tells (a server out of reach must not hold the list back).
    if (!indexAudio)
        co_return;
    auto lectureIndex = indexAudio->index(code);
    std::optional<IndexAudio> index = co_await lectureIndex;
    // Checked again because the wait for the index is one more chance for the screen to close or
    // another load to start.
    if (!garde || generation != m_generation)
        co_return;
    // An empty answer also replaces the former index, and the rows go back to an unknown remaining
    // size.
    m_index = std::move(index);
    filtrer();
    Q_EMIT indexAudioLu();
}

void EtatTelechargementsAudio::changerLangue(const QString &code)
{
    if (code == m_langue.code)
        return;
    // Set before `filtrer` and the signals, so that whatever reads the state from there on sees
    // the new language.
    m_langue = langueInstallee(code);
    m_testament.clear();
    m_livreFiltre.clear();
    m_recherche.clear();
    // Nothing of the other language stays on screen while this one loads.
    m_tousLivres.clear();
    m_telecharges.clear();
    m_presents.clear();
    // The index belongs to one language; kept, it would give the new books the sizes of the old
    // ones.
    m_index.reset();
    filtrer();
    Q_EMIT langueChanged();
    Q_EMIT filtresChanged();
    chargerLivres();
}

// Falls back step by step: the installed entry, then the built-in French, then an entry made from
// the code alone. For example "en", when not installed, gets the label "EN" and the name "en".
LangueBibleInfo EtatTelechargementsAudio::langueInstallee(const QString &code) const
{
    if (m_langues) {
        for (const LangueBibleInfo &langue : m_langues->languesInstallees()) {
            if (langue.code == code)
                return langue;
        }
    }
    if (code == QLatin1String("fr"))
        return francais();
    LangueBibleInfo langue;
    langue.code = code;
    langue.label = code.toUpper();
    langue.nom = code;
    return langue;
}

void EtatTelechargementsAudio::resetFiltres()
{
    if (!filtresActifs())
        return;
    m_testament.clear();
    m_livreFiltre.clear();
    m_recherche.clear();
    filtrer();
    Q_EMIT filtresChanged();
}

void EtatTelechargementsAudio::choisirTestament(const QString &testament)
{
    // Any value other than the two testaments counts as no filter.
    const QString valeur =
        (testament == QLatin1String("AT") || testament == QLatin1String("NT")) ? testament : QString();
    // Choosing the current testament again still has an effect while a book is chosen, because it
    // clears that book.
    if (valeur == m_testament && m_livreFiltre.isEmpty())
        return;
    m_testament = valeur;
    m_livreFiltre.clear();
    filtrer();
    Q_EMIT filtresChanged();
}

void EtatTelechargementsAudio::choisirLivre(const QString &abreviation)
{
    if (abreviation == m_livreFiltre)
        return;
    m_livreFiltre = abreviation;
    filtrer();
    Q_EMIT filtresChanged();
}

void EtatTelechargementsAudio::setRecherche(const QString &recherche)
{
    if (recherche == m_recherche)
        return;
    m_recherche = recherche;
    filtrer();
    Q_EMIT filtresChanged();
}

bool EtatTelechargementsAudio::filtresActifs() const
{
    return !m_testament.isEmpty() || !m_livreFiltre.isEmpty() || !m_recherche.isEmpty();
}

QString EtatTelechargementsAudio::nomLivreFiltre() const
{
    const Livre *choisi = livre(m_livreFiltre);
    return choisi ? choisi->nom : QString();
}

QVariantList EtatTelechargementsAudio::livresPourSelecteur() const
{
    QVariantList liste;
    liste.reserve(m_livresPourSelecteur.size());
    for (const Livre &livre : m_livresPourSelecteur)
        liste.append(QVariant::fromValue(livre));
    return liste;
}

// The pointer leads into `m_tousLivres` and is valid only until that list changes. Callers take
// what they need from it before they wait on anything. Null for an empty or unknown abbreviation.
const Livre *EtatTelechargementsAudio::livre(const QString &abreviation) const
{
    if (abreviation.isEmpty())
        return nullptr;
    for (const Livre &livre : m_tousLivres) {
        if (livre.abreviation == abreviation)
            return &livre;
    }
    return nullptr;
}

void EtatTelechargementsAudio::filtrer()
{
    const QString cherche = m_recherche.trimmed().toLower();
    QList<Livre> pourSelecteur;
    QList<LigneLivreAudio> lignes;
    for (const Livre &livre : std::as_const(m_tousLivres)) {
        if (!m_testament.isEmpty() && livre.testament != m_testament)
            continue;
        if (!cherche.isEmpty() && !livre.nom.toLower().contains(cherche))
            continue;
        // Added before the book filter is applied, so that the selector still offers the other
        // books once one is chosen.
        pourSelecteur.append(livre);
        if (!m_livreFiltre.isEmpty() && livre.abreviation != m_livreFiltre)
            continue;
        lignes.append(ligne(livre));
    }
    // The signal is held back when the same books remain, for instance when only the chosen book
    // changed. The rows below are replaced in any case, since their figures may differ.
    if (pourSelecteur != m_livresPourSelecteur) {
        m_livresPourSelecteur = std::move(pourSelecteur);
        Q_EMIT livresPourSelecteurChanged();
    }
    m_modele.setLignes(std::move(lignes));
}

LigneLivreAudio EtatTelechargementsAudio::ligne(const Livre &livre) const
{
    LigneLivreAudio ligne;
    ligne.livre = livre;
    // A book without an entry counts as 0.
    ligne.telecharges = m_telecharges.value(livre.abreviation);
    if (m_index) {
        const ResumeAudioLivre resume = m_index->resume(livre.abreviation);
        ligne.chapitresAudio = resume.chapitres;
        ligne.tailleAudio = resume.taille;
    }
    const auto suivi = m_telechargements ? m_telechargements->suivi(m_langue.code, livre.abreviation) : std::nullopt;
    if (suivi) {
        ligne.enCours = true;
        ligne.chapitreCourant = suivi->chapitreCourant;
        ligne.progressionChapitre = suivi->progressionChapitre;
    }
    ligne.resteAudio = reste(livre.abreviation, suivi);
    return ligne;
}

// For chapters 1 to 4 of 1000 bytes each, with chapter 1 on the device and a download a quarter
// through chapter 3: chapter 1 is skipped as present, chapter 2 as passed, chapter 3 adds 750 and
// chapter 4 adds 1000, so 1750 remain. With no download running, the same book needs 3000.
double EtatTelechargementsAudio::reste(const QString &abreviation,
                                       const std::optional<TelechargementsAudioProvider::Suivi> &suivi) const
{
    // Negative to tell an unknown size from 0, which means that nothing is left to fetch.
    if (!m_index)
        return -1;
    const QSet<int> presents = m_presents.value(abreviation);
    double octets = 0;
    for (const ChapitreAudioIndexe &chapitre : m_index->chapitres()) {
        if (chapitre.livre != abreviation || presents.contains(chapitre.chapitre))
            continue;
        // Chapters before the current one add nothing, although `m_presents` does not list them
        // yet: it is read again only after the download ends.
        if (!suivi || chapitre.chapitre > suivi->chapitreCourant)
            octets += double(chapitre.taille);
        else if (chapitre.chapitre == suivi->chapitreCourant)
            octets += double(chapitre.taille) * (1.0 - std::clamp(suivi->progressionChapitre, 0.0, 1.0));
    }
    return octets;
}

// The abbreviation is taken by value because a reference could dangle once the coroutine has been
// suspended.
QCoro::Task<> EtatTelechargementsAudio::relirePresents(QString abreviation)
{
    const Livre *choisi = livre(abreviation);
    if (!choisi || !m_telechargements)
        co_return;
    const QString code = m_langue.code;
    // Read but not raised: a newer load overrides this answer, while this read cancels no load.
    const int generation = m_generation;
    QPointer<EtatTelechargementsAudio> garde(this);
    auto lecture = m_telechargements->chapitresPresents(code, {{abreviation, choisi->nbChapitres}});
    const QList<QSet<int>> presents = co_await lecture;
    if (!garde || generation != m_generation || code != m_langue.code)
        co_return;
    m_presents.insert(abreviation, presents.value(0));
    // Asked for after the wait, since a download of the book may have started meanwhile.
    const auto suivi = m_telechargements ? m_telechargements->suivi(code, abreviation) : std::nullopt;
    const double octets = reste(abreviation, suivi);
    m_modele.modifier(abreviation, [octets](LigneLivreAudio &ligne) { ligne.resteAudio = octets; });
    Q_EMIT presentsRelus(abreviation);
}

void EtatTelechargementsAudio::telecharger(const QString &abreviation)
{
    const Livre *choisi = livre(abreviation);
    if (!choisi || !m_telechargements)
        return;
    // Nothing to fetch: the server's index lists no chapter of this book.
    if (m_index && m_index->resume(abreviation).chapitres == 0)
        return;
    // Without an index the request goes through, as nothing tells which chapters have audio.
    m_telechargements->telecharger(m_langue.code, choisi->abreviation, choisi->nbChapitres);
}

void EtatTelechargementsAudio::annuler(const QString &abreviation)
{
    if (m_telechargements)
        m_telechargements->annuler(m_langue.code, abreviation);
}

void EtatTelechargementsAudio::supprimer(const QString &abreviation)
{
    supprimerAsync(abreviation);
}

QCoro::Task<> EtatTelechargementsAudio::supprimerAsync(QString abreviation)
{
    const Livre *choisi = livre(abreviation);
    // Files are not deleted while a download of the same book is running.
    if (!choisi || !m_telechargements || m_telechargements->enCours(m_langue.code, abreviation))
        co_return;
    const QString code = m_langue.code;
    QPointer<EtatTelechargementsAudio> garde(this);
    auto suppression = m_telechargements->supprimer(code, abreviation, choisi->nbChapitres);
    co_await suppression;
    // After a change of language the maps and rows describe other books, which may share this
    // abbreviation.
    if (!garde || code != m_langue.code)
        co_return;
    m_telecharges.insert(abreviation, 0);
    // Must come before `reste`, which would otherwise leave the deleted chapters out of the bytes
    // to fetch.
    m_presents.remove(abreviation);
    const double octets = reste(abreviation, std::nullopt);
    m_modele.modifier(abreviation, [octets](LigneLivreAudio &ligne) {
        ligne.telecharges = 0;
        ligne.resteAudio = octets;
    });
    Q_EMIT livreSupprime(abreviation);
}

void EtatTelechargementsAudio::suiviChange(const QString &langue, const QString &livre)
{
    if (langue != m_langue.code)
        return;
    // No value means that no download is running for the book, and the row's progress then goes
    // back to zero.
    const auto suivi = m_telechargements ? m_telechargements->suivi(langue, livre) : std::nullopt;
    const double octets = reste(livre, suivi);
    m_modele.modifier(livre, [&suivi, octets](LigneLivreAudio &ligne) {
        ligne.enCours = suivi.has_value();
        ligne.chapitreCourant = suivi ? suivi->chapitreCourant : 0;
        ligne.progressionChapitre = suivi ? suivi->progressionChapitre : 0;
        ligne.resteAudio = octets;
    });
}

void EtatTelechargementsAudio::termine(const QString &langue, const QString &livre, int telecharges)
{
    // `m_telecharges` holds the books of the last load that landed, and is empty just after a
    // change of language. A book missing from it is ignored, so no count is stored for a book that
    // is not listed.
    if (langue != m_langue.code || !m_telecharges.contains(livre))
        return;
    // The count comes with the signal and shows at once; the remaining size needs the exact
    // chapters and follows from the read started below.
    m_telecharges.insert(livre, telecharges);
    m_modele.modifier(livre, [telecharges](LigneLivreAudio &ligne) {
        ligne.telecharges = telecharges;
        ligne.enCours = false;
        ligne.chapitreCourant = 0;
        ligne.progressionChapitre = 0;
    });
    // Which chapters came decides what is still to fetch.
    relirePresents(livre);
}
