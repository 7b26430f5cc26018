#pragma once

#include "core/constants/CouleursSurlignage.h"
#include "core/utils/DateHelperQml.h"
#include "core/utils/LangueLecture.h"
#include "data/models/Challenge.h"
#include "data/models/LangueBibleInfo.h"
#include "data/models/ProfilUtilisateur.h"
#include "platform/Clipboard.h"
#include "platform/PlatformInfo.h"
#include "platform/ShareService.h"
#include "platform/UrlOpener.h"

#include <QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

// The types of sefalu_base that QML sees. That library is not a QML module (the command-line
// tool links it without any QML), so the "Sefalu" module registers them here, under the names
// their own declarations give.

struct CouleursSurlignageQml
{
    Q_GADGET
    QML_FOREIGN(CouleursSurlignage)
    QML_NAMED_ELEMENT(CouleursSurlignage)
    QML_SINGLETON
};

struct DateHelperQmlType
{
    Q_GADGET
    QML_FOREIGN(DateHelperQml)
    QML_NAMED_ELEMENT(DateHelper)
    QML_SINGLETON
};

struct LangueLectureQml
{
    Q_GADGET
    QML_FOREIGN(LangueLecture)
    QML_NAMED_ELEMENT(LangueLecture)
    QML_SINGLETON
};

struct ProfilUtilisateurQml
{
    Q_GADGET
    QML_FOREIGN(ProfilUtilisateur)
    QML_VALUE_TYPE(profilUtilisateur)
};

struct ChallengeQml
{
    Q_GADGET
    QML_FOREIGN(Challenge)
    QML_VALUE_TYPE(challenge)
};

struct LangueBibleInfoQml
{
    Q_GADGET
    QML_FOREIGN(LangueBibleInfo)
    QML_VALUE_TYPE(langueBibleInfo)
};

struct ClipboardQml
{
    Q_GADGET
    QML_FOREIGN(Clipboard)
    QML_NAMED_ELEMENT(Clipboard)
    QML_SINGLETON
};

struct PlatformInfoQml
{
    Q_GADGET
    QML_FOREIGN(PlatformInfo)
    QML_NAMED_ELEMENT(PlatformInfo)
    QML_SINGLETON
};

struct ShareServiceQml
{
    Q_GADGET
    QML_FOREIGN(ShareService)
    QML_NAMED_ELEMENT(ShareService)
    QML_SINGLETON
};

// What an operation started from QML returns: QML reads its result with `.then(…)`.
struct QmlTaskQml
{
    Q_GADGET
    QML_FOREIGN(QCoro::QmlTask)
    QML_VALUE_TYPE(operation)
};
