/*
 * Turns a fixed table of short texts into PDF files and a JSON list that points to them. For each
 * entry, html() builds the markup, pdf() lays it out and prints it to memory, and ecrire() saves
 * the bytes and adds the entry to the list. The same file name goes to the disk and into the URL,
 * so the two agree as long as the folder is published as "traites". The list is saved last, once
 * the PDFs it names have been written.
 */
#include "DocumentsDemo.h"

#include "FichierAtomique.h"

#include <QBuffer>
#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace {
// Holds bare pointers and owns no text: string literals suit it because they live as long as the
// program. The bytes must be UTF-8, for QString::fromUtf8 here and for the JSON library, whose
// dump() throws on invalid UTF-8.
struct Document
{
    const char *id;
    // Joined to the URL as it stands, with no percent-encoding, so keep to characters that need
    // none: no spaces, accents, "#" or "?".
    const char *fichier;
    const char *titre;
    const char *langue;
    std::optional<const char *> type; // absent: a tract, as the list format allows
    // An item that begins with exactly the h2 tag is passed through as markup, so it must close
    // its own tag and escape its own special characters. Other items are escaped and wrapped in a
    // paragraph.
    std::vector<const char *> paragraphes;
};

// Texts written for this demo; the Bible is named by reference only.
const std::vector<Document> &documents()
{
    // Built on the first call and kept, so the returned reference stays valid. The order here is
    // the order in traites.json. Adjacent literals with no comma between them join into one
    // paragraph: a forgotten comma merges two paragraphs without an error, and an added one splits
    // a sentence.
    static const std::vector<Document> liste{
        {"bienvenue-fr",
         "bienvenue.pdf",
         "Une lampe pour vos pas",
         "fr",
         "traite",
         {"Vous tenez entre vos mains un livre ancien et pourtant toujours neuf. Des femmes et des hommes de tous les "
          "peuples l'ont lu dans la joie comme dans l'épreuve, et y ont trouvé une parole pour leur journée.",
          "La Bible ne se lit pas d'un seul trait. Elle se découvre pas à pas, comme un chemin que l'on éclaire au fur "
          "et à mesure : un passage le matin, une pensée gardée pour la route, une question posée le soir.",
          "Commencez simplement. Ouvrez l'évangile selon Marc, lisez un chapitre, puis demandez-vous : qu'est-ce que "
          "ce "
          "texte me dit de Dieu ? Qu'est-ce qu'il me dit de moi ? Que puis-je en vivre aujourd'hui ?",
          "Le psalmiste compare la Parole à une lampe pour les pieds et une lumière sur le sentier (Psaume 119.105). "
          "Que cette lumière accompagne chacun de vos pas."}},
        {"moment-fr",
         "un-moment-chaque-jour.pdf",
         "Un moment chaque jour",
         "fr",
         std::nullopt,
         {"Dix minutes suffisent. Choisissez un moment calme, toujours le même si possible, et un endroit où vous ne "
          "serez pas dérangé.",
          "Avant de lire, faites silence un instant. Lisez ensuite lentement, à voix basse si cela vous aide. Relisez "
          "la phrase qui vous a arrêté.",
          "Notez un mot, un verset, une résolution. Le lendemain, reprenez là où vous vous êtes arrêté : la régularité "
          "compte davantage que la quantité."}},
        {"guide-fr",
         "guide-de-lecture.pdf",
         "Guide de lecture de la Bible",
         "fr",
         "livre",
         {"<h2>1. Un livre, une bibliothèque</h2>",
          "La Bible rassemble soixante-six livres écrits sur de nombreux siècles : récits, lois, poèmes, prophéties, "
          "évangiles et lettres. L'Ancien Testament raconte l'alliance de Dieu avec son peuple ; le Nouveau Testament "
          "présente la vie de Jésus et les premières communautés chrétiennes.",
          "<h2>2. Par où commencer</h2>",
          "Un bon début est l'un des évangiles, Marc ou Luc, puis le livre des Actes. Les Psaumes nourrissent la "
          "prière, "
          "les Proverbes la sagesse de tous les jours. La Genèse et l'Exode posent les fondements du récit.",
          "<h2>3. Lire avec méthode</h2>",
          "Situez le passage : qui parle, à qui, dans quelle situation ? Cherchez l'idée principale avant les détails. "
          "Comparez avec les passages voisins et laissez les textes clairs éclairer les textes difficiles.",
          "<h2>4. Lire ensemble</h2>",
          "Lire à plusieurs, en famille ou en groupe, enrichit la compréhension : chacun remarque ce que l'autre n'a "
          "pas "
          "vu. Un plan de lecture commun aide à avancer au même rythme.",
          "<h2>5. Persévérer</h2>",
          "Il y aura des jours sans élan et des pages arides. Continuez : la lecture régulière porte du fruit avec le "
          "temps, comme un arbre planté près d'un cours d'eau (Psaume 1.3)."}},
        {"welcome-en",
         "welcome.pdf",
         "A lamp for your steps",
         "en",
         "traite",
         {"You are holding a book that is ancient and yet always new. Women and men of every people have read it in "
          "joy "
          "and in hardship, and have found in it a word for their day.",
          "The Bible is not read all at once. It is discovered step by step, like a path lit as you walk: a passage in "
          "the morning, a thought kept for the road, a question asked in the evening.",
          "Start simply. Open the Gospel of Mark, read one chapter, then ask yourself: what does this text tell me "
          "about "
          "God? What does it tell me about myself? What can I live out today?",
          "The psalmist compares the Word to a lamp for the feet and a light on the path (Psalm 119:105). May that "
          "light "
          "go with you at every step."}},
        {"guide-en",
         "reading-guide.pdf",
         "A guide to reading the Bible",
         "en",
         "livre",
         {"<h2>1. One book, a library</h2>",
          "The Bible gathers sixty-six books written over many centuries: stories, laws, poems, prophecies, gospels "
          "and "
          "letters. The Old Testament tells of God's covenant with his people; the New Testament presents the life of "
          "Jesus and the first Christian communities.",
          "<h2>2. Where to begin</h2>",
          "A good start is one of the gospels, Mark or Luke, then the book of Acts. The Psalms feed prayer, the "
          "Proverbs "
          "everyday wisdom. Genesis and Exodus lay the foundations of the story.",
          "<h2>3. Read with a method</h2>",
          "Place the passage: who is speaking, to whom, in what situation? Look for the main idea before the details. "
          "Compare with nearby passages and let the clear texts shed light on the hard ones.",
          "<h2>4. Persevere</h2>",
          "There will be days without zeal and dry pages. Keep going: regular reading bears fruit over time, like a "
          "tree "
          "planted by a stream (Psalm 1:3)."}},
    };
    return liste;
}

QString html(const Document &document)
{
    QString corps = QStringLiteral("<h1>%1</h1>").arg(QString::fromUtf8(document.titre).toHtmlEscaped());
    for (const char *paragraphe : document.paragraphes) {
        // The test is on the decoded text and is case-sensitive. A plain item holding "a & b" has
        // its ampersand escaped, so it prints as written instead of being read as markup.
        const QString texte = QString::fromUtf8(paragraphe);
        // Headings are written as markup above; everything else is plain text.
        corps +=
            texte.startsWith(QLatin1String("<h2>")) ? texte : QStringLiteral("<p>%1</p>").arg(texte.toHtmlEscaped());
    }
    // Added as ready markup after the last paragraph of each document; the line break sets it
    // apart from the text.
    corps += QStringLiteral("<p><br/><i>Sefalu</i></p>");
    return corps;
}

QByteArray pdf(const Document &document)
{
    // The buffer writes into this array and the PDF writer into the buffer, so they are declared
    // in that order and destroyed in reverse: neither outlives what it points to.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter ecrivain(&tampon);
    ecrivain.setTitle(QString::fromUtf8(document.titre));
    ecrivain.setCreator(QStringLiteral("Sefalu demo content"));
    // A5 is 148 x 210 mm, so margins of 15 mm leave the writer an area of 118 x 180 mm to paint
    // on.
    ecrivain.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                       QPageLayout::Millimeter));
    QTextDocument texte;
    // Must come before setHtml(): the style sheet is applied while the HTML is parsed and does not
    // restyle content already loaded.
    texte.setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: 20pt; } h2 { font-size: 13pt; } p { font-size: 11pt; }"));
    texte.setHtml(html(document));
    // print() runs its own painter on the writer and ends it before returning, which completes the
    // PDF, so the array can be returned straight after.
    texte.print(&ecrivain);
    return octets;
}
} // namespace

bool DocumentsDemo::ecrire(const QString &dossier, const QString &baseUrl)
{
    // mkpath() creates missing parents too and succeeds when the folder already exists, so a
    // second run passes here.
    if (!QDir().mkpath(dossier))
        return false;
    // The ordered type keeps keys in the order they are added, so the file reads id, titre,
    // langue, url, type. Starting from an explicit array makes an empty table give "[]" and not
    // "null".
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    for (const Document &document : documents()) {
        const QString nom = QString::fromUtf8(document.fichier);
        const QByteArray octets = pdf(document);
        // No bytes means that nothing was printed, so the run stops before an empty file can be
        // saved. PDFs saved earlier in the loop stay on disk.
        if (octets.isEmpty() || !ecrireSiChange(QDir(dossier).filePath(nom), octets))
            return false;
        // A list of pairs that each start with a string becomes a JSON object. For welcome.pdf the
        // URL is baseUrl followed by "/traites/welcome.pdf", so baseUrl must come without a final
        // slash or the slash would be doubled.
        nlohmann::ordered_json element{
            {"id", document.id},
            {"titre", document.titre},
            {"langue", document.langue},
            {"url", QString(baseUrl + QStringLiteral("/traites/") + nom).toStdString()},
        };
        // Without a type the key is left out altogether, not written as null; "moment-fr" is such
        // an entry.
        if (document.type)
            element["type"] = *document.type;
        liste.push_back(std::move(element));
    }
    // Indented by two spaces, with a final newline. A failure above returns before this point, so
    // an earlier traites.json is then left as it was.
    const std::string json = liste.dump(2) + "\n";
    return ecrireSiChange(QDir(dossier).filePath(QStringLiteral("traites.json")), QByteArray::fromStdString(json));
}
