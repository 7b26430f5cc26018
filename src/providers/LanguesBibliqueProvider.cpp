#include "LanguesBibliqueProvider.h"

#include "services/LanguesBibliqueService.h"

#include <QLoggingCategory>
#include <QPointer>

#include <functional>

Q_LOGGING_CATEGORY(lcLanguesProvider, "sefalu.langues.provider")

namespace {
QVariantList versQml(const QList<LangueBibleInfo> &langues)
{
    QVariantList liste;
    liste.reserve(langues.size());
    for (const LangueBibleInfo &langue : langues)
        liste.append(QVariant::fromValue(langue));
    return liste;
}
} // namespace

LanguesBibliqueProvider::LanguesBibliqueProvider(LanguesBibliqueService &service, QObject *parent)
    : QObject(parent),
      m_service(service)
{}

QList<LangueBibleInfo> LanguesBibliqueProvider::languesInstallees() const
{
    QList<LangueBibleInfo> installees;
    for (const LangueBibleInfo &langue : m_langues) {
        if (langue.installee)
            installees.append(langue);
    }
    return installees;
}

QList<LangueBibleInfo> LanguesBibliqueProvider::languesTelechargeables() const
{
    QList<LangueBibleInfo> telechargeables;
    for (const LangueBibleInfo &langue : m_langues) {
        if (!langue.installee)
            telechargeables.append(langue);
    }
    return telechargeables;
}

std::optional<double> LanguesBibliqueProvider::progresPour(const QString &code) const
{
    const auto it = m_progres.constFind(code);
    if (it == m_progres.constEnd())
        return std::nullopt;
    return *it;
}

QStringList LanguesBibliqueProvider::telechargementsEnCours() const
{
    QStringList codes(m_enCours.cbegin(), m_enCours.cend());
    codes.sort();
    return codes;
}

QCoro::Task<void> LanguesBibliqueProvider::rafraichir()
{
    if (m_chargement) {
        m_aRefaire = true;
        co_return;
    }
    QPointer<LanguesBibliqueProvider> moi(this);
    m_chargement = true;
    Q_EMIT chargementChanged();
    do {
        m_aRefaire = false;
        try {
            auto lecture = m_service.listerLangues();
            QList<LangueBibleInfo> langues = co_await lecture;
            if (!moi)
                co_return;
            if (langues != m_langues) {
                m_langues = std::move(langues);
                Q_EMIT languesChanged();
            }
        } catch (const std::exception &erreur) {
            // The languages stay as they were; a later download reloads them.
            if (!moi)
                co_return;
            qCWarning(lcLanguesProvider) << "Bible languages not reloaded:" << erreur.what();
        }
    } while (m_aRefaire);
    m_chargement = false;
    Q_EMIT chargementChanged();
}

QCoro::Task<bool> LanguesBibliqueProvider::telecharger(LangueBibleInfo langue)
{
    const QString code = langue.code;
    if (m_enCours.contains(code))
        co_return false;
    QPointer<LanguesBibliqueProvider> moi(this);
    m_enCours.insert(code);
    Q_EMIT telechargementsEnCoursChanged();

    std::function<void(double)> onProgres = [moi, code](double fraction) {
        if (!moi)
            return;
        moi->m_progres.insert(code, fraction);
        Q_EMIT moi->progresChanged();
    };
    bool reussi = false;
    try {
        auto telechargement = m_service.telecharger(std::move(langue), onProgres);
        co_await telechargement;
        reussi = true;
    } catch (const std::exception &erreur) {
        qCWarning(lcLanguesProvider) << "Download of Bible language" << code << "failed:" << erreur.what();
    }
    if (!moi)
        co_return reussi;

    m_enCours.remove(code);
    Q_EMIT telechargementsEnCoursChanged();
    retirerProgres(code);
    if (reussi) {
        // The language now comes back from the catalogue as installed.
        auto rechargement = rafraichir();
        co_await rechargement;
    }
    co_return reussi;
}

void LanguesBibliqueProvider::telecharger(const QString &code)
{
    // A download of this language is running: its outcome answers this request too.
    if (m_enCours.contains(code))
        return;
    for (const LangueBibleInfo &langue : std::as_const(m_langues)) {
        if (langue.code == code && !langue.installee) {
            lancer(langue);
            return;
        }
    }
    qCWarning(lcLanguesProvider) << "No downloadable Bible language" << code;
    Q_EMIT telechargementTermine(code, false);
}

QCoro::Task<void> LanguesBibliqueProvider::lancer(LangueBibleInfo langue)
{
    QPointer<LanguesBibliqueProvider> moi(this);
    const QString code = langue.code;
    auto telechargement = telecharger(std::move(langue));
    const bool reussi = co_await telechargement;
    if (moi)
        Q_EMIT telechargementTermine(code, reussi);
}

void LanguesBibliqueProvider::retirerProgres(const QString &code)
{
    m_progres.remove(code);
    Q_EMIT progresChanged();
}

QVariantList LanguesBibliqueProvider::languesQml() const
{
    return versQml(m_langues);
}

QVariantList LanguesBibliqueProvider::languesInstalleesQml() const
{
    return versQml(languesInstallees());
}

QVariantList LanguesBibliqueProvider::languesTelechargeablesQml() const
{
    return versQml(languesTelechargeables());
}

QVariantMap LanguesBibliqueProvider::progresQml() const
{
    QVariantMap progres;
    for (auto it = m_progres.cbegin(); it != m_progres.cend(); ++it)
        progres.insert(it.key(), it.value());
    return progres;
}
