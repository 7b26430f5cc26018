/*
 * Loads and keeps the state of Bible reading, and turns each change into signals and model updates
 * for QML. The …Async coroutines do the work through the repositories, while the plain-named forms
 * near the end wrap them with operationQml and a message for the reader. State is read or written
 * in the store first and put into the members only after the last wait, so a failed operation
 * leaves the former content in place. Chapter loads share the counter m_demandeChapitre: whatever
 * opens, closes or invalidates a chapter raises it, which makes older loads give up when they
 * resume.
 */
#include "BibleProvider.h"

#include "core/utils/Logging.h"

#include "core/utils/OperationQml.h"
#include "core/utils/ReferenceBiblique.h"
#include "core/utils/TacheDetachee.h"
#include "data/preferences/PreferencesService.h"

#include <algorithm>
#include <exception>

// The callbacks capture this and run later. The one given to m_jour reads m_langue at each call,
// so it follows language changes; m_langue is declared after m_jour and is not yet constructed at
// this point, so the callback must not be called from that constructor.
BibleProvider::BibleProvider(DatabaseHelper &databases, PreferencesService &preferences, const Horloge &horloge,
                             QObject *parent)
    : QObject(parent),
      m_databases(databases),
      m_preferences(preferences),
      m_bible(databases),
      m_surlignageRepository(databases, horloge),
      m_etatLivres([this] { reessayerInit(); }),
      m_etatChapitre([this] { reessayerChapitre(); }),
      m_jour(databases, horloge, [this] { return m_langue; })
{
    m_etatChapitre.setPret(); // no chapter open, nothing to wait for
    connect(&m_jour, &EtatVersetDuJour::changed, this, &BibleProvider::versetDuJourChanged);
}

BibleProvider::~BibleProvider() = default;

// --- Reading -------------------------------------------------------------------------

QCoro::Task<> BibleProvider::initAsync()
{
    const QString langue = m_preferences.getLangueBiblique();
    // m_langue starts as "fr", so a saved "fr" emits no signal here. The language is set before
    // the books are read and stays set if that read fails, which lets the retry open the same
    // Bible.
    if (langue != m_langue) {
        m_langue = langue;
        Q_EMIT langueChanged();
    }
    m_etatLivres.setChargement();
    // co_await is not allowed inside a catch handler, so the exception is kept here and dealt with
    // after the block, where the verse of the day can still be awaited.
    std::exception_ptr erreur;
    try {
        co_await chargerLivres();
    } catch (...) {
        erreur = std::current_exception();
    }
    if (erreur) {
        m_etatLivres.setEchec(erreur, lcLecture(), "opening the Bible");
        // The verse of the day shows the same failure, with its own retry.
        auto verset = m_jour.chargerAsync();
        // A second failure is swallowed so that the caller receives the first one, the reason the
        // Bible did not open.
        try {
            co_await verset;
        } catch (...) {}
        std::rethrow_exception(erreur);
    }
    // The books count as ready before the verse of the day is loaded: a failure of the verse still
    // fails this task but does not mark the Bible as unreadable.
    m_etatLivres.setPret();
    co_await chargerVersetDuJourAsync();
}

void BibleProvider::reessayerInit()
{
    detacher(initAsync()); // a failure is shown by `etatLivres`
}

void BibleProvider::reessayerChapitre()
{
    // Empty before the first request and after fermerLecture, when there is nothing to retry. The
    // values are copied into the new task, which records them again as the last request.
    if (m_derniereDemande)
        detacher(chargerChapitreAsync(m_derniereDemande->livre, m_derniereDemande->chapitre, m_derniereDemande->verset,
                                      m_derniereDemande->versetFin)); // a failure is shown by `etatChapitre`
}

QCoro::Task<> BibleProvider::chargerLivres()
{
    auto lecture = m_bible.getLivres(m_langue);
    setLivres(co_await lecture);
}

QCoro::Task<> BibleProvider::changerLangueAsync(QString code)
{
    // Asking for the current language does nothing, even if its books failed to load; the retry of
    // etatLivres covers that case.
    if (code == m_langue)
        co_return;
    // The new Bible must open before anything changes: a language that cannot be read
    // never becomes current, nor is it saved for the next start.
    auto lecture = m_bible.getLivres(code);
    QList<Livre> livres = co_await lecture;

    m_langue = code;
    m_preferences.setLangueBiblique(code);
    // Listeners of this signal still see the former Bible's books; livresChanged follows from
    // setLivres.
    Q_EMIT langueChanged();
    setLivres(std::move(livres));
    // Clears a failure left by an earlier initAsync, since a Bible is now open.
    m_etatLivres.setPret();

    if (m_livreCourant) {
        // The book is matched by abbreviation because its id belongs to the list of the former
        // Bible. The reload then stores the new Bible's Livre, whose id chapitreVoisin can find in
        // m_livres.
        const QString abreviation = m_livreCourant->abreviation;
        const auto meme = std::find_if(m_livres.cbegin(), m_livres.cend(),
                                       [&abreviation](const Livre &livre) { return livre.abreviation == abreviation; });
        // Without that book (an Old Testament book in a New Testament Bible) the book stays
        // open with no text: the screen says it is not available in this language, and the
        // chapter comes back with a language that has it.
        if (meme != m_livres.cend()) {
            // No verse is passed, so a verse marked in the former language is no longer marked
            // after the switch.
            auto rechargement = chargerChapitreAsync(*meme, m_chapitreCourant);
            co_await rechargement;
        } else {
            marquerLivreIndisponible();
        }
    }
    co_await chargerVersetDuJourAsync();
}

QCoro::Task<> BibleProvider::chargerChapitreAsync(Livre livre, int chapitre, int verset, int versetFin)
{
    // With two quick requests, the first takes 1 and the second 2; when the first resumes it finds
    // 1 != 2 and leaves without touching the state.
    const quint64 demande = ++m_demandeChapitre;
    // Copied so that verses and highlights are read for the same Bible even if m_langue changes
    // between the two waits.
    const QString langue = m_langue;
    // Recorded before the first wait, so that the retry knows the chapter even when the load
    // fails.
    m_derniereDemande = Demande{livre, chapitre, verset, versetFin};
    setSelection({});
    m_etatChapitre.setChargement();
    try {
        auto lectureVersets = m_bible.getChapitre(langue, livre.id, chapitre);
        QList<Verset> versets = co_await lectureVersets;
        auto lectureSurlignages =
            m_surlignageRepository.getSurlignagesPourChapitre(langue, livre.abreviation, chapitre);
        QMap<int, QString> surlignages = co_await lectureSurlignages;
        // Nothing waits after this check, so no other request can slip in while the members below
        // are replaced together.
        if (demande != m_demandeChapitre)
            co_return; // a later request (or fermerLecture) took over

        m_livreCourant = std::move(livre);
        m_chapitreCourant = chapitre;
        m_livreDisponible = true;
        m_versetCible = verset;
        // A run never ends before it starts: 16 with 18 gives 18, 16 with 0 gives 16, and without
        // a target verse the end is 0 whatever versetFin holds.
        m_versetCibleFin = verset > 0 ? std::max(verset, versetFin) : 0;
        m_versets = std::move(versets);
        m_surlignages = std::move(surlignages);
        // The members and the model are all updated before the first signal, so that a handler
        // reading several properties sees one chapter and not a mix of two.
        m_modeleVersets.setChapitre(m_versets, m_surlignages, m_selection);
        Q_EMIT chapitreChanged();
        Q_EMIT surlignagesChanged();
        Q_EMIT navigationChanged();
        m_etatChapitre.setPret();
    } catch (...) {
        // A dropped load that fails ends normally, so its caller gets no error and the state of
        // the newer request is not overwritten.
        if (demande != m_demandeChapitre)
            co_return; // nobody waits for this chapter any more
        m_etatChapitre.setEchec(std::current_exception(), lcLecture(), "loading the chapter");
        throw;
    }
}

std::optional<BibleProvider::Voisin> BibleProvider::chapitreVoisin(int sens) const
{
    if (!m_livreCourant || !m_livreDisponible)
        return std::nullopt;
    const auto courant = std::find_if(m_livres.cbegin(), m_livres.cend(),
                                      [id = m_livreCourant->id](const Livre &l) { return l.id == id; });
    if (courant == m_livres.cend())
        return std::nullopt;
    // The leading :: selects the free function; without it the name would resolve to this member,
    // which takes only `sens`.
    return ::chapitreVoisin(m_livres, courant - m_livres.cbegin(), m_chapitreCourant, sens);
}

QCoro::Task<bool> BibleProvider::chargerVoisinAsync(int sens)
{
    // The neighbour is worked out from the chapter open now, not from one still loading.
    std::optional<Voisin> voisin = chapitreVoisin(sens);
    if (!voisin)
        co_return false;
    auto chargement = chargerChapitreAsync(std::move(voisin->livre), voisin->chapitre);
    co_await chargement;
    co_return true;
}

QCoro::Task<bool> BibleProvider::chargerChapitreSuivantAsync()
{
    return chargerVoisinAsync(+1);
}

QCoro::Task<bool> BibleProvider::chargerChapitrePrecedentAsync()
{
    return chargerVoisinAsync(-1);
}

void BibleProvider::fermerLecture()
{
    ++m_demandeChapitre; // drops a load still running
    // Without this, a retry could reopen the chapter that was just closed.
    m_derniereDemande.reset();
    m_livreCourant.reset();
    m_chapitreCourant = 1;
    m_livreDisponible = true;
    m_versetCible = 0;
    m_versetCibleFin = 0;
    m_versets = {};
    m_surlignages = {};
    m_modeleVersets.setChapitre({}, {}, m_selection);
    // A dropped load returns without touching etatChapitre, so the loading state it set has to be
    // ended here.
    m_etatChapitre.setPret();
    Q_EMIT chapitreChanged();
    Q_EMIT surlignagesChanged();
    Q_EMIT navigationChanged();
}

// Keeps m_livreCourant and m_chapitreCourant, unlike fermerLecture, because changerLangueAsync
// needs them to reopen the same chapter in a Bible that has the book. With m_livreDisponible
// false, chapitreVoisin gives no neighbour.
void BibleProvider::marquerLivreIndisponible()
{
    ++m_demandeChapitre; // a load still running belongs to the other Bible
    m_livreDisponible = false;
    m_versetCible = 0;
    m_versetCibleFin = 0;
    m_versets = {};
    m_surlignages = {};
    setSelection({});
    m_modeleVersets.setChapitre({}, {}, m_selection);
    m_etatChapitre.setPret();
    Q_EMIT chapitreChanged();
    Q_EMIT surlignagesChanged();
    Q_EMIT navigationChanged();
}

// --- Selection -----------------------------------------------------------------------

void BibleProvider::toggleSelectionVerset(int verset)
{
    // Works on a copy because setSelection compares old and new: changing m_selection in place
    // would make them equal and no signal would go out. remove returns false when the verse was
    // not selected, which is the case where it is added.
    QSet<int> selection = m_selection;
    if (!selection.remove(verset))
        selection.insert(verset);
    setSelection(std::move(selection));
}

void BibleProvider::viderSelection()
{
    setSelection({});
}

QString BibleProvider::texteSelectionPourPartage() const
{
    if (m_selection.isEmpty() || !m_livreCourant)
        return {};
    QStringList textes;
    // Walks the verses rather than the selection, since a QSet has no order and the texts must
    // follow the chapter.
    for (const Verset &verset : m_versets) {
        if (m_selection.contains(verset.verset))
            textes.append(verset.texte);
    }
    return ReferenceBiblique::texteAvecReference(
        textes, ReferenceBiblique::passage(m_livreCourant->nom, m_chapitreCourant, m_selection.values()));
}

QString BibleProvider::texteVersetDuJourPourPartage() const
{
    const std::optional<VersetDuJour> &verset = versetDuJour();
    if (!verset)
        return {};
    return ReferenceBiblique::texteAvecReference({verset->texte}, verset->reference() + QStringLiteral(" · Sefalu"));
}

// --- Highlights ----------------------------------------------------------------------

bool BibleProvider::estOuvert(const QString &langue, const QString &livreAbreviation, int chapitre) const
{
    return m_livreCourant && m_langue == langue && m_livreCourant->abreviation == livreAbreviation &&
        m_chapitreCourant == chapitre;
}

QCoro::Task<> BibleProvider::surlignerVersetAsync(int verset, QString couleur)
{
    if (!m_livreCourant)
        co_return;
    // The write goes to the chapter open at the call, so its key is copied before the wait, during
    // which the reader may open another one.
    const QString langue = m_langue;
    const QString abreviation = m_livreCourant->abreviation;
    const int chapitre = m_chapitreCourant;
    auto ecriture = m_surlignageRepository.definirSurlignage(langue, abreviation, chapitre, verset, couleur);
    co_await ecriture;
    if (!estOuvert(langue, abreviation, chapitre))
        co_return; // the reader moved on: the next load of that chapter shows it
    // The map is read after the wait, not before: if verses 3 and 5 are highlighted at nearly the
    // same time, the second to finish adds to a map that already holds the first. Inserting
    // replaces a former colour of the same verse.
    QMap<int, QString> surlignages = m_surlignages;
    surlignages.insert(verset, couleur);
    setSurlignages(std::move(surlignages));
}

QCoro::Task<> BibleProvider::retirerSurlignageAsync(int verset)
{
    if (!m_livreCourant)
        co_return;
    const QString langue = m_langue;
    const QString abreviation = m_livreCourant->abreviation;
    const int chapitre = m_chapitreCourant;
    auto suppression = m_surlignageRepository.supprimerSurlignage(langue, abreviation, chapitre, verset);
    co_await suppression;
    if (!estOuvert(langue, abreviation, chapitre))
        co_return;
    // Copied after the wait for the same reason as in surlignerVersetAsync; removing a verse
    // without a highlight leaves the map as it was.
    QMap<int, QString> surlignages = m_surlignages;
    surlignages.remove(verset);
    setSurlignages(std::move(surlignages));
}

// --- Verse of the day ----------------------------------------------------------------

QCoro::Task<> BibleProvider::chargerVersetDuJourAsync()
{
    return m_jour.chargerAsync();
}

QCoro::Task<> BibleProvider::basculerFavoriVersetDuJourAsync()
{
    return m_jour.basculerFavoriAsync();
}

QCoro::Task<> BibleProvider::rafraichirVersetDuJourSiNouveauJourAsync()
{
    return m_jour.rafraichirSiNouveauJourAsync();
}

// --- QML forms -----------------------------------------------------------------------

QCoro::QmlTask BibleProvider::init()
{
    return operationQml(this, initAsync(), tr("Impossible d'ouvrir la Bible : %1"), lcLecture);
}

QCoro::QmlTask BibleProvider::changerLangue(const QString &code)
{
    return operationQml(this, changerLangueAsync(code), tr("Impossible de changer de langue : %1"), lcLecture);
}

QCoro::QmlTask BibleProvider::chargerChapitreQml(const QVariant &livre, int chapitre, int verset, int versetFin)
{
    const std::optional<Livre> trouve = livreDepuis(livre);
    if (!trouve) {
        qCWarning(lcLecture) << "chargerChapitre: not a book of this Bible:" << livre;
        // An unknown book is answered as a finished operation with the value false, not as a
        // failure; the open chapter and its selection stay as they are.
        return OperationQml::immediat(OperationQml::reussite(false));
    }
    return operationQml(this, chargerChapitreAsync(*trouve, chapitre, verset, versetFin),
                        tr("Impossible de charger le chapitre : %1"), lcLecture);
}

QCoro::QmlTask BibleProvider::chargerChapitre(const QVariant &livre, int chapitre)
{
    return chargerChapitreQml(livre, chapitre, 0);
}

QCoro::QmlTask BibleProvider::chargerChapitreAuVerset(const QVariant &livre, int chapitre, int verset, int versetFin)
{
    return chargerChapitreQml(livre, chapitre, verset, versetFin);
}

QCoro::QmlTask BibleProvider::chargerChapitreSuivant()
{
    return operationQml(this, chargerChapitreSuivantAsync(), tr("Impossible de charger le chapitre : %1"), lcLecture);
}

QCoro::QmlTask BibleProvider::chargerChapitrePrecedent()
{
    return operationQml(this, chargerChapitrePrecedentAsync(), tr("Impossible de charger le chapitre : %1"), lcLecture);
}

QCoro::QmlTask BibleProvider::surlignerVerset(int verset, const QString &couleur)
{
    return operationQml(this, surlignerVersetAsync(verset, couleur), tr("Impossible de surligner le verset : %1"),
                        lcLecture);
}

QCoro::QmlTask BibleProvider::retirerSurlignage(int verset)
{
    return operationQml(this, retirerSurlignageAsync(verset), tr("Impossible de retirer le surlignage : %1"),
                        lcLecture);
}

QCoro::QmlTask BibleProvider::chargerVersetDuJour()
{
    return operationQml(this, chargerVersetDuJourAsync(), tr("Impossible de charger le verset du jour : %1"),
                        lcLecture);
}

QCoro::QmlTask BibleProvider::basculerFavoriVersetDuJour()
{
    return operationQml(this, basculerFavoriVersetDuJourAsync(), tr("Impossible de modifier les favoris : %1"),
                        lcLecture);
}

QCoro::QmlTask BibleProvider::rafraichirVersetDuJourSiNouveauJour()
{
    return operationQml(this, rafraichirVersetDuJourSiNouveauJourAsync(),
                        tr("Impossible de charger le verset du jour : %1"), lcLecture);
}

// --- State ---------------------------------------------------------------------------

std::optional<Livre> BibleProvider::livreDepuis(const QVariant &livre) const
{
    // A Livre is taken as given, without a lookup in m_livres; for any other value only the id
    // counts and the book comes from the list.
    if (livre.metaType() == QMetaType::fromType<Livre>())
        return livre.value<Livre>();
    // A map or object with the book's id.
    const QVariant id = livre.toMap().value(QStringLiteral("id"));
    // A value that is no map, or has no "id" key, gives an invalid QVariant here.
    if (!id.isValid())
        return std::nullopt;
    for (const Livre &l : m_livres) {
        if (l.id == id.toInt())
            return l;
    }
    return std::nullopt;
}

QVariant BibleProvider::livreParId(int id) const
{
    for (const Livre &livre : m_livres) {
        if (livre.id == id)
            return QVariant::fromValue(livre);
    }
    // A null pointer value reaches QML as null, where an empty QVariant would arrive as undefined.
    return QVariant::fromValue(nullptr);
}

void BibleProvider::setLivres(QList<Livre> livres)
{
    m_livres = std::move(livres);
    // The QML list is built once per change, so that reading the property does not convert each
    // book again.
    QVariantList qml;
    qml.reserve(m_livres.size());
    for (const Livre &livre : m_livres)
        qml.append(QVariant::fromValue(livre));
    m_livresQml = std::move(qml);
    Q_EMIT livresChanged();
    // The neighbours of the open chapter are computed from m_livres, so a new list can change them
    // even if the chapter stays.
    Q_EMIT navigationChanged();
}

void BibleProvider::setSelection(QSet<int> selection)
{
    // Stops needless signals: clearing an empty selection, as each chapter load may do, notifies
    // nobody.
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    m_modeleVersets.setSelection(m_selection);
    Q_EMIT selectionChanged();
}

void BibleProvider::setSurlignages(QMap<int, QString> surlignages)
{
    m_surlignages = std::move(surlignages);
    m_modeleVersets.setSurlignages(m_surlignages);
    Q_EMIT surlignagesChanged();
}

QVariant BibleProvider::livreCourantQml() const
{
    return m_livreCourant ? QVariant::fromValue(*m_livreCourant) : QVariant::fromValue(nullptr);
}

QVariantMap BibleProvider::surlignagesQml() const
{
    QVariantMap map;
    // QVariantMap takes text keys, so verse 16 is found under "16"; the keys sort as text, with
    // "10" before "2".
    for (auto it = m_surlignages.cbegin(); it != m_surlignages.cend(); ++it)
        map.insert(QString::number(it.key()), it.value());
    return map;
}

QVariantList BibleProvider::selectionQml() const
{
    QList<int> versets = m_selection.values();
    // values() of a QSet comes in no set order; sorting turns 8, 3, 5 into the 3, 5, 8 that QML
    // expects.
    std::sort(versets.begin(), versets.end());
    QVariantList liste;
    for (int verset : versets)
        liste.append(verset);
    return liste;
}

QVariant BibleProvider::versetDuJourQml() const
{
    return versetDuJour() ? QVariant(versetDuJour()->toMap()) : QVariant::fromValue(nullptr);
}
