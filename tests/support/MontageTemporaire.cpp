/*
 * Ties a Linux mount over a directory to the life of an object. Each factory starts from an object
 * that owns no mount, sets m_monte once one is in place, and otherwise returns the object with the
 * reason in m_raison, so callers test monte() and catch nothing. The destructor unmounts only when
 * m_monte is set.
 */
#include "MontageTemporaire.h"

#include <system_error>

#ifdef __linux__
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {
QString texteErreur(int numero)
{
    return QString::fromStdString(std::error_code(numero, std::generic_category()).message());
}
} // namespace

MontageTemporaire::MontageTemporaire(QString dossier)
    : m_dossier(std::move(dossier))
{}

// Clearing the source's m_monte hands the mount over: otherwise its destructor would unmount the
// directory while the new object still counts on it.
MontageTemporaire::MontageTemporaire(MontageTemporaire &&autre) noexcept
    : m_dossier(std::move(autre.m_dossier)),
      m_monte(std::exchange(autre.m_monte, false)),
      m_raison(std::move(autre.m_raison))
{}

MontageTemporaire::~MontageTemporaire()
{
#ifdef __linux__
    // Detached: a file the test left open does not keep the mount in place.
    if (m_monte)
        umount2(m_dossier.toLocal8Bit().constData(), MNT_DETACH);
#endif
}

MontageTemporaire MontageTemporaire::disqueDe(const QString &dossier, qint64 octets)
{
    MontageTemporaire montage(dossier);
#ifdef __linux__
    if (geteuid() != 0) {
        montage.m_raison = QStringLiteral("mounting a tmpfs needs root");
        return montage;
    }
    const QByteArray options = "size=" + QByteArray::number(octets) + ",mode=0755";
    if (mount("tmpfs", dossier.toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        montage.m_raison = QStringLiteral("tmpfs not mounted: ") + texteErreur(errno);
        return montage;
    }
    montage.m_monte = true;
#else
    Q_UNUSED(octets);
    montage.m_raison = QStringLiteral("tmpfs is Linux only");
#endif
    return montage;
}

MontageTemporaire MontageTemporaire::lectureSeule(const QString &dossier)
{
    MontageTemporaire montage(dossier);
#ifdef __linux__
    if (geteuid() != 0) {
        montage.m_raison = QStringLiteral("a read-only bind mount needs root");
        return montage;
    }
    const QByteArray chemin = dossier.toLocal8Bit();
    if (mount(chemin.constData(), chemin.constData(), nullptr, MS_BIND, nullptr) != 0) {
        montage.m_raison = QStringLiteral("bind mount refused: ") + texteErreur(errno);
        return montage;
    }
    montage.m_monte = true;
    // Linux ignores the read-only flag when a bind mount is first made, so a second call has to
    // remount it. If that is refused, the mount is still writable: it is taken down at once and
    // m_monte cleared, so that the destructor does not unmount a second time.
    if (mount(nullptr, chemin.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        montage.m_raison = QStringLiteral("read-only remount refused: ") + texteErreur(errno);
        umount2(chemin.constData(), MNT_DETACH);
        montage.m_monte = false;
    }
#else
    montage.m_raison = QStringLiteral("bind mounts are Linux only");
#endif
    return montage;
}
