#pragma once

#include <QStringView>

#include <memory>

class AppsQuickTest;
class QQmlEngine;

// What a Qt Quick test suite prepares before its QML files run: the application once (style,
// servers, served files), then each QML file's engine (an app on its own installation).
// A suite that keeps servers for the whole run holds them, and outlives the apps.
class PreparationQuick
{
public:
    virtual ~PreparationQuick() = default;

    // Before the first engine. By default the Material style, the icon font and the stand-in
    // opener, as the app's start does.
    virtual void application(AppsQuickTest &apps);
    // Each QML file's engine. By default an app on an installation with the fixture Bibles.
    virtual void moteur(QQmlEngine &engine, AppsQuickTest &apps);
};

// The preparation of the suite named `suite`, in its variant without any server answering
// when `horsLigne`; null for a name no suite has.
std::unique_ptr<PreparationQuick> preparationQuick(QStringView suite, bool horsLigne);
