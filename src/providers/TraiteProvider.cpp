#include "TraiteProvider.h"

#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"
#include "services/TraiteService.h"

#include <QCoroSignal>
#include <QPointer>

TraiteProvider::TraiteProvider(TraiteService &service, const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_service(service),
      m_horloge(horloge),
      m_etat([this] { rafraichir(); })
{}

QCoro::Task<void> TraiteProvider::chargerAsync()
{
    if (m_enCours) {
        auto attente = attendreRecuperation();
        co_await attente;
        co_return;
    }
    if (m_charge)
        co_return;
    auto recuperation = recuperer();
    co_await recuperation;
}

QCoro::Task<void> TraiteProvider::rafraichirAsync()
{
    // A fetch already running is as fresh as a new one.
    if (m_enCours) {
        auto attente = attendreRecuperation();
        co_await attente;
        co_return;
    }
    // The state stays as it is meanwhile: the screens keep the list until the new one is in.
    auto recuperation = recuperer();
    co_await recuperation;
}

QCoro::Task<void> TraiteProvider::recuperer()
{
    QPointer<TraiteProvider> moi(this);
    m_enCours = true;
    Q_EMIT enCoursChanged();
    auto lecture = m_service.recupererTraites();
    QList<Traite> traites = co_await lecture;
    if (!moi)
        co_return;
    m_enCours = false;
    const bool listeChangee = traites != m_traites;
    m_traites = std::move(traites);
    m_charge = true;
    if (m_traites.isEmpty())
        m_etat.setVide(); // the screen says it in the interface language of the moment
    else
        m_etat.setPret();
    if (listeChangee)
        Q_EMIT traitesChanged();
    Q_EMIT enCoursChanged();
    Q_EMIT recuperationTerminee();
}

QCoro::Task<void> TraiteProvider::attendreRecuperation()
{
    auto fin = qCoro(this, &TraiteProvider::recuperationTerminee);
    co_await fin;
}

QList<Traite> TraiteProvider::pourLangueAvecRepli(const QList<Traite> &traites, const QString &code)
{
    const auto deLaLangue = [&traites](const QString &langue) {
        QList<Traite> choisis;
        for (const Traite &traite : traites) {
            if (traite.langue == langue)
                choisis.append(traite);
        }
        return choisis;
    };
    QList<Traite> choisis = deLaLangue(code);
    const QString francais = QStringLiteral("fr");
    if (choisis.isEmpty() && code != francais)
        choisis = deLaLangue(francais);
    return choisis;
}

int TraiteProvider::indexDuJour(QDate jour)
{
    // Calendar days, not 24-hour periods: the choice changes at local midnight, also on
    // the days when the clocks change.
    return jour.dayOfYear() - 1;
}

std::optional<Traite> TraiteProvider::traiteDuJourPour(const QList<Traite> &traites, const QString &code, QDate jour)
{
    const QList<Traite> choix = pourLangueAvecRepli(traites, code);
    if (choix.isEmpty() || !jour.isValid())
        return std::nullopt;
    return choix.at(indexDuJour(jour) % choix.size());
}

std::optional<Traite> TraiteProvider::traiteDuJour(const QString &code) const
{
    return traiteDuJourPour(m_traites, code, m_horloge.aujourdhui());
}

// --- QML forms -----------------------------------------------------------------------

QCoro::QmlTask TraiteProvider::charger()
{
    return operationQml(this, chargerAsync(), QString(), lcTraites);
}

QCoro::QmlTask TraiteProvider::rafraichir()
{
    return operationQml(this, rafraichirAsync(), QString(), lcTraites);
}

QVariantList TraiteProvider::pourLangueAvecRepli(const QString &code) const
{
    QVariantList liste;
    for (const Traite &traite : pourLangueAvecRepli(m_traites, code))
        liste.append(traite.toQml());
    return liste;
}

QVariant TraiteProvider::traiteDuJourPour(const QString &code) const
{
    if (const auto traite = traiteDuJour(code))
        return traite->toQml();
    return QVariant::fromValue(nullptr);
}

QVariantList TraiteProvider::traitesQml() const
{
    QVariantList liste;
    liste.reserve(m_traites.size());
    for (const Traite &traite : m_traites)
        liste.append(traite.toQml());
    return liste;
}
