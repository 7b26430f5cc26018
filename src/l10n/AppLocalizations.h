#pragma once

#include "data/preferences/PreferencesService.h"

#include <QTranslator>

#include <memory>
#include <vector>

// The interface text set, French or English. Our texts are written in French in the
// sources; sefalu_en carries their English wording and sefalu_fr only the French plural
// forms. The toolkit's own texts (dialog buttons, text field menus) come from Qt's
// catalogues, so built-in controls speak the interface language too.
class AppLocalizations
{
public:
    AppLocalizations() = default;
    ~AppLocalizations();
    AppLocalizations(const AppLocalizations &) = delete;
    AppLocalizations &operator=(const AppLocalizations &) = delete;

    // Replaces the installed text sets with those of `langue` and makes its locale the
    // default one (number and date formatting). Texts already shown change when the
    // QML engine retranslates.
    void appliquer(Langue langue);

private:
    void installer(const QString &fichier, const QString &dossier);
    void retirerTout();

    std::vector<std::unique_ptr<QTranslator>> m_traducteurs;
};
