#include "EtatRecherche.h"

#include "BibleProvider.h"
#include "app/SefaluApp.h"
#include "core/errors/DescriptionErreur.h"
#include "data/repositories/BibleRepository.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

#include <exception>

Q_LOGGING_CATEGORY(lcRecherche, "sefalu.recherche")

namespace {

// The row as the screen shows it: the answer's columns and the text cut around the term.
QVariantMap ligneAffichee(QVariantMap ligne, const QString &terme)
{
    const QList<MorceauTexte> morceaux =
        EtatRecherche::texteSurligne(ligne.value(QStringLiteral("texte")).toString(), terme);
    QVariantList morceauxQml;
    morceauxQml.reserve(morceaux.size());
    bool surligne = false;
    for (const MorceauTexte &morceau : morceaux) {
        morceauxQml.append(
            QVariantMap{{QStringLiteral("texte"), morceau.texte}, {QStringLiteral("surligne"), morceau.surligne}});
        surligne = surligne || morceau.surligne;
    }
    ligne.insert(QStringLiteral("morceaux"), morceauxQml);
    ligne.insert(QStringLiteral("limiteLignes"), surligne);
    return ligne;
}
} // namespace

EtatRecherche::EtatRecherche(QObject *parent)
    : QObject(parent)
{
    m_delaiSaisie.setSingleShot(true);
    m_delaiSaisie.setInterval(delaiSaisieMs);
    connect(&m_delaiSaisie, &QTimer::timeout, this, [this] { rechercher(1); });
}

EtatRecherche::EtatRecherche(DatabaseHelper &databases, BibleProvider &bible, QObject *parent)
    : EtatRecherche(parent)
{
    brancher(databases, bible);
}

EtatRecherche::~EtatRecherche() = default;

void EtatRecherche::componentComplete()
{
    if (m_bible)
        return;
    SefaluApp *app = SefaluApp::depuis(qmlEngine(this));
    if (!app) {
        qCCritical(lcRecherche) << "EtatRecherche needs a SefaluApp attached to its QML engine";
        return;
    }
    brancher(app->databaseHelper(), app->bibleProvider());
}

void EtatRecherche::brancher(DatabaseHelper &databases, BibleProvider &bible)
{
    m_databases = &databases;
    m_bible = &bible;
    connect(m_bible, &BibleProvider::livresChanged, this, &EtatRecherche::livresChanges);
    actualiserLivresFiltre();
}

void EtatRecherche::livresChanges()
{
    // Another Bible: a chosen book it does not have would filter on a book the drop-down cannot show.
    if (m_livreId && m_bible->livreParId(*m_livreId).isNull()) {
        m_livreId.reset();
        Q_EMIT filtresChanged();
    }
    actualiserLivresFiltre();
}

void EtatRecherche::setTexte(const QString &texte)
{
    if (texte == m_texte)
        return;
    m_texte = texte;
    Q_EMIT texteChanged();
    m_delaiSaisie.start();
}

void EtatRecherche::effacer()
{
    m_texte.clear();
    Q_EMIT texteChanged();
    m_delaiSaisie.start();
}

void EtatRecherche::choisirTestament(const QString &testament)
{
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
    if (livreId.isValid() && !livreId.isNull() && ok)
        m_livreId = id;
    else
        m_livreId.reset();
    Q_EMIT filtresChanged();
    rechercherSiTexte();
}

void EtatRecherche::rechercherSiTexte()
{
    if (!m_texte.trimmed().isEmpty())
        rechercher(1);
}

void EtatRecherche::rechercher(int page)
{
    rechercherAsync(page);
}

void EtatRecherche::pagePrecedente()
{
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
    if (!m_databases || !m_bible) {
        qCWarning(lcRecherche) << "search asked for before the search state was set up";
        co_return;
    }

    setEnCours(true);
    Q_EMIT rechercheLancee(terme, page);
    // The repository lives in this frame: the screen may go while the query runs.
    BibleRepository repository(*m_databases);
    auto requete = repository.rechercherVersets(m_bible->langue(), terme, m_livreId, page,
                                                m_testament.isEmpty() ? std::nullopt : std::optional(m_testament));
    QPointer<EtatRecherche> garde(this);
    std::exception_ptr erreur;
    ResultatRecherche resultat;
    try {
        resultat = co_await requete;
    } catch (...) {
        erreur = std::current_exception();
    }
    if (!garde)
        co_return;
    if (m_texte.trimmed() != terme) {
        Q_EMIT reponseEcartee(terme);
        co_return;
    }
    if (erreur) {
        qCWarning(lcRecherche).noquote() << "search failed:" << descriptionErreur(erreur);
        setEnCours(false);
        Q_EMIT echec(tr("La recherche a échoué."));
        co_return;
    }

    QVariantList lignes;
    lignes.reserve(resultat.resultats.size());
    for (const SqlRow &ligne : std::as_const(resultat.resultats))
        lignes.append(ligneAffichee(ligne, terme));
    appliquer(terme, page, std::move(lignes), resultat.total, resultat.nbPages);
}

void EtatRecherche::appliquer(const QString &terme, int page, QVariantList resultats, int total, int nbPages)
{
    m_dernierTerme = terme;
    m_pageCourante = page;
    m_resultats = std::move(resultats);
    m_total = total;
    m_nbPages = nbPages;
    setEnCours(false);
    Q_EMIT resultatsChanged();
}

void EtatRecherche::setEnCours(bool enCours)
{
    if (enCours == m_enCours)
        return;
    m_enCours = enCours;
    Q_EMIT enCoursChanged();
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
    if (livres == m_livresFiltre)
        return;
    m_livresFiltre = livres;
    Q_EMIT livresFiltreChanged();
}

bool EtatRecherche::ouvrirResultat(const QVariantMap &ligne)
{
    if (!m_bible)
        return false;
    bool ok = false;
    const int livreId = ligne.value(QStringLiteral("livre_id")).toInt(&ok);
    if (!ok)
        return false;
    const QVariant livre = m_bible->livreParId(livreId);
    if (livre.isNull() || !livre.isValid())
        return false;
    m_bible->chargerChapitre(livre, ligne.value(QStringLiteral("chapitre")).toInt());
    return true;
}

QList<MorceauTexte> EtatRecherche::texteSurligne(const QString &texte, const QString &terme)
{
    const QString cherche = terme.trimmed();
    QList<MorceauTexte> morceaux;
    // Matching on the text itself, not on a lower-cased copy: lower-casing may change the
    // length of a text ("İ" becomes two code units), and the pieces must come from the text
    // at the positions where the term was found.
    qsizetype debut = 0;
    if (!cherche.isEmpty()) {
        for (qsizetype trouve = texte.indexOf(cherche, 0, Qt::CaseInsensitive); trouve >= 0;
             trouve = texte.indexOf(cherche, debut, Qt::CaseInsensitive)) {
            if (trouve > debut)
                morceaux.append({texte.mid(debut, trouve - debut), false});
            morceaux.append({texte.mid(trouve, cherche.size()), true});
            debut = trouve + cherche.size();
        }
    }
    if (debut < texte.size() || morceaux.isEmpty())
        morceaux.append({texte.mid(debut), false});
    return morceaux;
}
