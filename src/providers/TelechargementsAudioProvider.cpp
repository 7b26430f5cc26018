#include "TelechargementsAudioProvider.h"

#include "core/utils/Logging.h"
#include "core/utils/TacheDetachee.h"

#include <QPointer>

TelechargementsAudioProvider::TelechargementsAudioProvider(TelechargementAudioService &service, QObject *parent)
    : QObject(parent),
      m_service(service)
{}

std::optional<TelechargementsAudioProvider::Suivi> TelechargementsAudioProvider::suivi(const QString &langue,
                                                                                       const QString &livre) const
{
    const auto it = m_suivis.constFind({langue, livre});
    if (it == m_suivis.constEnd())
        return std::nullopt;
    return *it;
}

void TelechargementsAudioProvider::telecharger(const QString &langue, const QString &livre, int nbChapitres)
{
    detacher([](QCoro::Task<std::optional<int>> tache) -> QCoro::Task<> {
        co_await tache;
    }(telechargerLivre(langue, livre, nbChapitres)));
}

QCoro::Task<std::optional<int>> TelechargementsAudioProvider::telechargerLivre(QString langue, QString livre,
                                                                               int nbChapitres)
{
    const Cle cle{langue, livre};
    if (m_suivis.contains(cle))
        co_return std::nullopt;
    m_suivis.insert(cle, Suivi{});
    Q_EMIT suiviChange(langue, livre);

    QPointer<TelechargementsAudioProvider> vivant(this);
    const auto annule = [vivant, cle] { return !vivant || vivant->m_suivis.value(cle).annule; };
    const auto progres = [vivant, cle](int chapitre, int, double fraction) {
        if (!vivant || !vivant->m_suivis.contains(cle))
            return;
        Suivi &suivi = vivant->m_suivis[cle];
        suivi.chapitreCourant = chapitre;
        suivi.progressionChapitre = fraction;
        Q_EMIT vivant->suiviChange(cle.first, cle.second);
    };
    auto telechargement = m_service.telechargerLivre(langue, livre, nbChapitres, annule, progres);
    const int echecs = co_await telechargement;
    if (!vivant)
        co_return std::nullopt;
    if (echecs > 0)
        qCInfo(lcAudio) << "Book audio" << langue << livre << "ended with" << echecs << "chapter(s) missing";
    // Counted in the download's own language, whatever the screen shows meanwhile.
    auto comptage = m_service.nbChapitresTelecharges(langue, livre, nbChapitres);
    const int telecharges = co_await comptage;
    if (!vivant)
        co_return std::nullopt;
    m_suivis.remove(cle);
    Q_EMIT termine(langue, livre, telecharges);
    co_return telecharges;
}

void TelechargementsAudioProvider::annuler(const QString &langue, const QString &livre)
{
    const auto it = m_suivis.find({langue, livre});
    if (it == m_suivis.end() || it->annule)
        return;
    it->annule = true;
    Q_EMIT suiviChange(langue, livre);
}

QCoro::Task<QList<int>> TelechargementsAudioProvider::compter(QString langue, QList<LivreAudio> livres)
{
    auto comptage = m_service.nbChapitresTelecharges(std::move(langue), std::move(livres));
    co_return co_await comptage;
}

QCoro::Task<void> TelechargementsAudioProvider::supprimer(QString langue, QString livre, int nbChapitres)
{
    auto suppression = m_service.supprimerLivre(std::move(langue), std::move(livre), nbChapitres);
    co_await suppression;
}
