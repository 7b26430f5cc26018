/*
 * Builds one self-contained HTML string from the JSON document of an export. html() takes the
 * lists and the export date, writes a counted heading above each list and leaves the content below
 * it to versetsParLivre() or plans(). Text from the document goes through echappe() before it
 * joins the markup, and fixed wording goes through traduire(). Nothing is kept between calls.
 * Members are mostly indexed without a lookup, so the document must already have been checked.
 */
#include "PageDonnees.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>

namespace PageDonnees {
namespace {
using Json = nlohmann::ordered_json;

// With n at 0 or more, the catalogue picks the plural form and %n becomes the number; -1 is for
// texts without a count.
QString traduire(const char *texte, int n = -1)
{
    return QCoreApplication::translate("PageDonnees", texte, nullptr, n);
}

// Null gives an empty string. A value that is not a string is written as its JSON text, so chapter
// 3 comes out as "3".
QString echappe(const Json &valeur)
{
    if (valeur.is_null())
        return {};
    if (valeur.is_string())
        return QString::fromStdString(valeur.get<std::string>()).toHtmlEscaped();
    return QString::fromStdString(valeur.dump()).toHtmlEscaped();
}

// Falls back to the abbreviation when the name is absent or null.
QString nomLivre(const Json &ligne)
{
    const auto nom = ligne.find("livre_nom");
    return nom != ligne.end() && nom->is_string() ? echappe(*nom) : echappe(ligne["livre_abreviation"]);
}

// Verses (favorites or highlights) under one heading per Bible language and book, in the
// order of the document.
QString versetsParLivre(const Json &lignes, bool avecCouleur)
{
    // QMap sorts its keys, so this list remembers the order in which headings first appeared. The
    // language is part of the heading, which keeps apart books of the same name in two Bibles.
    QStringList ordre;
    QMap<QString, QStringList> parLivre;
    for (const Json &ligne : lignes) {
        const QString titre = QStringLiteral("%1 (%2)").arg(nomLivre(ligne), echappe(ligne["langue"]));
        if (!parLivre.contains(titre))
            ordre.append(titre);
        QString entree = QStringLiteral("<li><b>%1:%2</b>").arg(echappe(ligne["chapitre"]), echappe(ligne["verset"]));
        if (avecCouleur)
            entree += QStringLiteral(" <span class=\"couleur\">[%1]</span>").arg(echappe(ligne["couleur"]));
        const auto texte = ligne.find("texte");
        if (texte != ligne.end() && texte->is_string())
            entree += QStringLiteral(" %1").arg(echappe(*texte));
        parLivre[titre].append(entree + QStringLiteral("</li>"));
    }
    QString html;
    // Both values go into a single arg() call: a "%1" inside a verse text is then left as it is,
    // where chained calls would replace it.
    for (const QString &titre : ordre)
        html += QStringLiteral("<h3>%1</h3>\n<ul>\n%2\n</ul>\n").arg(titre, parLivre.value(titre).join(u'\n'));
    return html;
}

QString plans(const Json &lignes)
{
    QString html;
    for (const Json &plan : lignes) {
        const int lus = int(plan["chapitres_lus"].size());
        const qint64 total = plan["total_chapitres"].get<qint64>();
        // The division rounds down: 1188 chapters of 1189 give 99, so 100 appears only once the
        // total is reached. An empty plan shows 0 instead of dividing by zero.
        const int pourcent = total > 0 ? int(lus * 100 / total) : 0;
        html += QStringLiteral("<h3>%1</h3>\n<p>%2</p>\n<p>%3</p>\n")
                    .arg(echappe(plan["nom"]),
                         traduire(QT_TRANSLATE_NOOP("PageDonnees", "%1 chapitres lus sur %2 (%3 %)"))
                             .arg(lus)
                             .arg(total)
                             .arg(pourcent),
                         traduire(QT_TRANSLATE_NOOP("PageDonnees", "Du %1 au %2"))
                             .arg(echappe(plan["date_debut"]).left(10), echappe(plan["date_fin_prevue"]).left(10)));
    }
    return html;
}
} // namespace

QString html(const Json &document)
{
    const Json &favoris = document["favoris"];
    const Json &surlignages = document["surlignages"];
    const Json &lesPlans = document["plans"];
    QString corps;
    corps += QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n")
                 .arg(traduire(QT_TRANSLATE_NOOP("PageDonnees", "Mes données Sefalu")),
                      traduire(QT_TRANSLATE_NOOP("PageDonnees", "Exporté le %1")).arg(echappe(document["exporte_le"])));
    corps += QStringLiteral("<h2>%1</h2>\n")
                 .arg(traduire(QT_TRANSLATE_N_NOOP("PageDonnees", "%n favori(s)"), int(favoris.size())));
    corps += versetsParLivre(favoris, false);
    corps += QStringLiteral("<h2>%1</h2>\n")
                 .arg(traduire(QT_TRANSLATE_N_NOOP("PageDonnees", "%n surlignage(s)"), int(surlignages.size())));
    corps += versetsParLivre(surlignages, true);
    corps += QStringLiteral("<h2>%1</h2>\n")
                 .arg(traduire(QT_TRANSLATE_N_NOOP("PageDonnees", "%n plan(s) de lecture"), int(lesPlans.size())));
    corps += plans(lesPlans);
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>%1</title>\n"
                          "<style>body{font-family:serif;max-width:42em;margin:2em auto;}"
                          "h3{margin-bottom:0.2em;}li{margin:0.3em 0;}.couleur{color:#555;}"
                          "@media print{h2{page-break-before:auto;}}</style>\n"
                          "</head><body>\n%2</body></html>\n")
        .arg(traduire(QT_TRANSLATE_NOOP("PageDonnees", "Mes données Sefalu")), corps);
}

} // namespace PageDonnees
