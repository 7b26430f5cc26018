#include "PoliceIcones.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcTheme, "sefalu.theme")

namespace PoliceIcones {
QString charger()
{
    static const QString famille = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/sefalu/fonts/MaterialIcons-Regular.ttf"));
        const QStringList familles = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || familles.isEmpty()) {
            qCWarning(lcTheme) << "The Material icon font could not be loaded: icons will be blank";
            return QString();
        }
        return familles.constFirst();
    }();
    return famille;
}
} // namespace PoliceIcones
