#include "PoliceIcones.h"

#include "core/utils/Logging.h"

#include <QFontDatabase>
#include <QStringList>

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
