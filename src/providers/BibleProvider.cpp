#include "BibleProvider.h"

#include "core/utils/ResultatQml.h"
#include "services/PreferencesService.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcBibleProvider, "sefalu.lecture", QtInfoMsg)

BibleProvider::BibleProvider(DatabaseHelper &databases, PreferencesService &preferences, const Horloge &horloge,
                             QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_horloge(horloge),
      m_bible(databases),
      m_versetDuJourRepository(databases, horloge),
      m_surlignageRepository(databases),
      m_favoriRepository(databases, horloge)
{}

BibleProvider::~BibleProvider() = default;

// --- Reading -------------------------------------------------------------------------

QCoro::Task<> BibleProvider::initAsync()
{
    const QString langue = m_preferences.getLangueBiblique();
    if (langue != m_langue) {
        m_langue = langue;
        Q_EMIT langueChanged();
    }
    co_await chargerLivres();
    co_await chargerVersetDuJourAsync();
}

QCoro::Task<> BibleProvider::chargerLivres()
{
    auto lecture = m_bible.getLivres(m_langue);
    setLivres(co_await lecture);
}

QCoro::Task<> BibleProvider::changerLangueAsync(QString code)
{
    if (code == m_langue)
        co_return;
    // The new Bible must open before anything changes: a language that cannot be read
    // never becomes current, nor is it saved for the next start.
    auto lecture = m_bible.getLivres(code);
    QList<Livre> livres = co_await lecture;

    m_langue = code;
    m_preferences.setLangueBiblique(code);
    Q_EMIT langueChanged();
    setLivres(std::move(livres));

    if (m_livreCourant) {
        const QString abreviation = m_livreCourant->abreviation;
        const auto meme = std::find_if(m_livres.cbegin(), m_livres.cend(),
                                       [&abreviation](const Livre &livre) { return livre.abreviation == abreviation; });
        // Without that book (an Old Testament book in a New Testament Bible) the chapter
        // shown stays as it was.
        if (meme != m_livres.cend()) {
            auto rechargement = chargerChapitreAsync(*meme, m_chapitreCourant);
            co_await rechargement;
        }
    }
    co_await chargerVersetDuJourAsync();
}

QCoro::Task<> BibleProvider::chargerChapitreAsync(Livre livre, int chapitre)
{
    const quint64 demande = ++m_demandeChapitre;
    const QString langue = m_langue;
    setSelection({});
    setChargement(true);
    try {
        auto lectureVersets = m_bible.getChapitre(langue, livre.id, chapitre);
        QList<Verset> versets = co_await lectureVersets;
        auto lectureSurlignages =
            m_surlignageRepository.getSurlignagesPourChapitre(langue, livre.abreviation, chapitre);
        QMap<int, QString> surlignages = co_await lectureSurlignages;
        if (demande != m_demandeChapitre)
            co_return; // a later request (or fermerLecture) took over

        m_livreCourant = std::move(livre);
        m_chapitreCourant = chapitre;
        m_versets = std::move(versets);
        m_surlignages = std::move(surlignages);
        m_modeleVersets.setChapitre(m_versets, m_surlignages, m_selection);
        Q_EMIT chapitreChanged();
        Q_EMIT surlignagesChanged();
        Q_EMIT navigationChanged();
        setChargement(false);
    } catch (...) {
        if (demande != m_demandeChapitre)
            co_return; // nobody waits for this chapter any more
        setChargement(false);
        throw;
    }
}

QCoro::Task<bool> BibleProvider::chargerChapitreSuivantAsync()
{
    if (!m_livreCourant)
        co_return false;
    Livre livre = *m_livreCourant;
    int chapitre = m_chapitreCourant + 1;
    if (m_chapitreCourant >= livre.nbChapitres) {
        const auto courant =
            std::find_if(m_livres.cbegin(), m_livres.cend(), [id = livre.id](const Livre &l) { return l.id == id; });
        if (courant == m_livres.cend() || std::next(courant) == m_livres.cend())
            co_return false;
        livre = *std::next(courant);
        chapitre = 1;
    }
    auto chargement = chargerChapitreAsync(std::move(livre), chapitre);
    co_await chargement;
    co_return true;
}

QCoro::Task<bool> BibleProvider::chargerChapitrePrecedentAsync()
{
    if (!m_livreCourant)
        co_return false;
    Livre livre = *m_livreCourant;
    int chapitre = m_chapitreCourant - 1;
    if (m_chapitreCourant < 2) {
        const auto courant =
            std::find_if(m_livres.cbegin(), m_livres.cend(), [id = livre.id](const Livre &l) { return l.id == id; });
        if (courant == m_livres.cend() || courant == m_livres.cbegin())
            co_return false;
        livre = *std::prev(courant);
        chapitre = livre.nbChapitres;
    }
    auto chargement = chargerChapitreAsync(std::move(livre), chapitre);
    co_await chargement;
    co_return true;
}

void BibleProvider::fermerLecture()
{
    ++m_demandeChapitre; // drops a load still running
    m_livreCourant.reset();
    m_chapitreCourant = 1;
    m_versets = {};
    m_surlignages = {};
    m_modeleVersets.setChapitre({}, {}, m_selection);
    setChargement(false);
    Q_EMIT chapitreChanged();
    Q_EMIT surlignagesChanged();
    Q_EMIT navigationChanged();
}

bool BibleProvider::aChapitrePrecedent() const
{
    if (!m_livreCourant)
        return false;
    return !(m_chapitreCourant <= 1 && !m_livres.isEmpty() && m_livres.first().id == m_livreCourant->id);
}

bool BibleProvider::aChapitreSuivant() const
{
    if (!m_livreCourant)
        return false;
    return !(m_chapitreCourant >= m_livreCourant->nbChapitres && !m_livres.isEmpty() &&
             m_livres.last().id == m_livreCourant->id);
}

// --- Selection -----------------------------------------------------------------------

void BibleProvider::toggleSelectionVerset(int verset)
{
    QSet<int> selection = m_selection;
    if (!selection.remove(verset))
        selection.insert(verset);
    setSelection(std::move(selection));
}

void BibleProvider::viderSelection()
{
    setSelection({});
}

QString BibleProvider::plagesVersets(QList<int> versets)
{
    std::sort(versets.begin(), versets.end());
    QStringList plages;
    for (qsizetype debut = 0; debut < versets.size();) {
        qsizetype fin = debut;
        while (fin + 1 < versets.size() && versets.at(fin + 1) == versets.at(fin) + 1)
            ++fin;
        plages.append(fin == debut ? QString::number(versets.at(debut))
                                   : QStringLiteral("%1-%2").arg(versets.at(debut)).arg(versets.at(fin)));
        debut = fin + 1;
    }
    return plages.join(QLatin1Char(','));
}

QString BibleProvider::texteSelectionPourPartage() const
{
    if (m_selection.isEmpty() || !m_livreCourant)
        return {};
    QStringList textes;
    for (const Verset &verset : m_versets) {
        if (m_selection.contains(verset.verset))
            textes.append(verset.texte);
    }
    return textes.join(QLatin1Char(' ')) + QStringLiteral("\n\n— ") + m_livreCourant->nom + QLatin1Char(' ') +
        QString::number(m_chapitreCourant) + QLatin1Char(':') + plagesVersets(m_selection.values());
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
    const QString langue = m_langue;
    const QString abreviation = m_livreCourant->abreviation;
    const int chapitre = m_chapitreCourant;
    auto ecriture = m_surlignageRepository.definirSurlignage(langue, abreviation, chapitre, verset, couleur);
    co_await ecriture;
    if (!estOuvert(langue, abreviation, chapitre))
        co_return; // the reader moved on: the next load of that chapter shows it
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
    QMap<int, QString> surlignages = m_surlignages;
    surlignages.remove(verset);
    setSurlignages(std::move(surlignages));
}

// --- Verse of the day ----------------------------------------------------------------

QCoro::Task<> BibleProvider::chargerVersetDuJourAsync()
{
    const QDate jour = m_horloge.aujourdhui();
    const QString langue = m_langue;
    auto lecture = m_versetDuJourRepository.getVersetDuJour(langue);
    std::optional<VersetDuJour> verset = co_await lecture;
    bool favori = false;
    if (verset) {
        auto recherche =
            m_favoriRepository.estFavori(langue, verset->livreAbreviation, verset->chapitre, verset->verset);
        favori = co_await recherche;
    }
    // Dated only once loaded, so that a failed load is tried again on the next refresh.
    m_dateVersetDuJour = jour;
    m_versetDuJour = std::move(verset);
    m_versetDuJourFavori = favori;
    Q_EMIT versetDuJourChanged();
}

QCoro::Task<> BibleProvider::basculerFavoriVersetDuJourAsync()
{
    if (!m_versetDuJour)
        co_return;
    const VersetDuJour verset = *m_versetDuJour;
    const QString langue = m_langue;
    if (m_versetDuJourFavori) {
        auto retrait =
            m_favoriRepository.retirerFavori(langue, verset.livreAbreviation, verset.chapitre, verset.verset);
        co_await retrait;
    } else {
        auto ajout = m_favoriRepository.ajouterFavori(langue, verset.livreAbreviation, verset.livreNom, verset.chapitre,
                                                      verset.verset, verset.texte);
        co_await ajout;
    }
    // The heart follows the store only while it still shows the same verse.
    if (m_versetDuJour == verset && m_langue == langue) {
        m_versetDuJourFavori = !m_versetDuJourFavori;
        Q_EMIT versetDuJourChanged();
    }
}

QCoro::Task<> BibleProvider::rafraichirVersetDuJourSiNouveauJourAsync()
{
    if (m_dateVersetDuJour && *m_dateVersetDuJour == m_horloge.aujourdhui())
        co_return;
    co_await chargerVersetDuJourAsync();
}

// --- QML forms -----------------------------------------------------------------------

template<typename T>
QCoro::Task<> BibleProvider::pourQml(QCoro::Task<T> tache, QString prefixe, QJSValue fini)
{
    auto execution = resultatPourQml(std::move(tache));
    const ResultatQml resultat = co_await execution;
    if (resultat.erreur) {
        const QString message = prefixe + *resultat.erreur;
        qCWarning(lcBibleProvider).noquote() << message;
        signalerEchec(message);
    }
    if (fini.isCallable())
        fini.call(QJSValueList{resultat.valeur});
}

void BibleProvider::signalerEchec(const QString &message)
{
    if (m_erreur != message) {
        m_erreur = message;
        Q_EMIT erreurChanged();
    }
    Q_EMIT echec(message);
}

void BibleProvider::init(const QJSValue &fini)
{
    pourQml(initAsync(), tr("Impossible d'ouvrir la Bible : "), fini);
}

void BibleProvider::changerLangue(const QString &code, const QJSValue &fini)
{
    pourQml(changerLangueAsync(code), tr("Impossible de changer de langue : "), fini);
}

void BibleProvider::chargerChapitre(const QVariant &livre, int chapitre, const QJSValue &fini)
{
    const std::optional<Livre> trouve = livreDepuis(livre);
    if (!trouve) {
        qCWarning(lcBibleProvider) << "chargerChapitre: not a book of this Bible:" << livre;
        if (fini.isCallable())
            QJSValue(fini).call(QJSValueList{QJSValue(false)});
        return;
    }
    pourQml(chargerChapitreAsync(*trouve, chapitre), tr("Impossible de charger le chapitre : "), fini);
}

void BibleProvider::chargerChapitreSuivant(const QJSValue &fini)
{
    pourQml(chargerChapitreSuivantAsync(), tr("Impossible de charger le chapitre : "), fini);
}

void BibleProvider::chargerChapitrePrecedent(const QJSValue &fini)
{
    pourQml(chargerChapitrePrecedentAsync(), tr("Impossible de charger le chapitre : "), fini);
}

void BibleProvider::surlignerVerset(int verset, const QString &couleur, const QJSValue &fini)
{
    pourQml(surlignerVersetAsync(verset, couleur), tr("Impossible de surligner le verset : "), fini);
}

void BibleProvider::retirerSurlignage(int verset, const QJSValue &fini)
{
    pourQml(retirerSurlignageAsync(verset), tr("Impossible de retirer le surlignage : "), fini);
}

void BibleProvider::chargerVersetDuJour(const QJSValue &fini)
{
    pourQml(chargerVersetDuJourAsync(), tr("Impossible de charger le verset du jour : "), fini);
}

void BibleProvider::basculerFavoriVersetDuJour(const QJSValue &fini)
{
    pourQml(basculerFavoriVersetDuJourAsync(), tr("Impossible de modifier les favoris : "), fini);
}

void BibleProvider::rafraichirVersetDuJourSiNouveauJour(const QJSValue &fini)
{
    pourQml(rafraichirVersetDuJourSiNouveauJourAsync(), tr("Impossible de charger le verset du jour : "), fini);
}

// --- State ---------------------------------------------------------------------------

std::optional<Livre> BibleProvider::livreDepuis(const QVariant &livre) const
{
    if (livre.metaType() == QMetaType::fromType<Livre>())
        return livre.value<Livre>();
    // A map or object with the book's id.
    const QVariant id = livre.toMap().value(QStringLiteral("id"));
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
    return QVariant::fromValue(nullptr);
}

void BibleProvider::setLivres(QList<Livre> livres)
{
    m_livres = std::move(livres);
    QVariantList qml;
    qml.reserve(m_livres.size());
    for (const Livre &livre : m_livres)
        qml.append(QVariant::fromValue(livre));
    m_livresQml = std::move(qml);
    Q_EMIT livresChanged();
    Q_EMIT navigationChanged();
}

void BibleProvider::setChargement(bool chargement)
{
    if (m_chargement == chargement)
        return;
    m_chargement = chargement;
    Q_EMIT chargementChanged();
}

void BibleProvider::setSelection(QSet<int> selection)
{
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
    for (auto it = m_surlignages.cbegin(); it != m_surlignages.cend(); ++it)
        map.insert(QString::number(it.key()), it.value());
    return map;
}

QVariantList BibleProvider::selectionQml() const
{
    QList<int> versets = m_selection.values();
    std::sort(versets.begin(), versets.end());
    QVariantList liste;
    for (int verset : versets)
        liste.append(verset);
    return liste;
}

QVariant BibleProvider::versetDuJourQml() const
{
    return m_versetDuJour ? QVariant(m_versetDuJour->toMap()) : QVariant::fromValue(nullptr);
}
