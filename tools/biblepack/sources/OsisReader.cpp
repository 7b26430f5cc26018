/*
 * Streams an OSIS document and turns its verses into a BibleText. For each verse, the parser
 * rebuilds the inner markup as a string, which the cleaner reduces to text before the builder
 * receives it. Start and end events share one state: the open verse, its raw markup, and a
 * canonical title waiting for the next verse. Any verse must be closed before another opens or the
 * result is built, since closing is what hands it to the builder.
 */
#include "OsisReader.h"

#include "BibleTextBuilder.h"
#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"
#include "markup/VerseMarkupCleaner.h"
#include "markup/XmlText.h"
#include "sources/SwordTextFixups.h"

#include <QFile>
#include <QXmlStreamReader>

#include <optional>

namespace {
// OSIS ids of the books of wider canons.
bool estHorsCanon(QStringView osis)
{
    // These ids let a reader tell a known book outside the 66 from a misspelt one: the first is
    // skipped and counted, the second is an error. The match is exact.
    static const QStringList ids = {
        QStringLiteral("Tob"),     QStringLiteral("Jdt"),    QStringLiteral("EsthGr"), QStringLiteral("AddEsth"),
        QStringLiteral("Wis"),     QStringLiteral("Sir"),    QStringLiteral("SirP"),   QStringLiteral("Bar"),
        QStringLiteral("EpJer"),   QStringLiteral("PrAzar"), QStringLiteral("Sus"),    QStringLiteral("Bel"),
        QStringLiteral("SgThree"), QStringLiteral("AddDan"), QStringLiteral("1Macc"),  QStringLiteral("2Macc"),
        QStringLiteral("3Macc"),   QStringLiteral("4Macc"),  QStringLiteral("PrMan"),  QStringLiteral("1Esd"),
        QStringLiteral("2Esd"),    QStringLiteral("AddPs"),  QStringLiteral("Ps151"),  QStringLiteral("Odes"),
        QStringLiteral("PssSol"),  QStringLiteral("EpLao"),
    };
    return ids.contains(osis);
}

struct Reference
{
    const LivreCanonique *livre = nullptr; // null for a book outside the 66
    int chapitre = 0;
    int verset = 0;
};

// "John.3.16", "Bible.fr:John.3.16", or several ids of which the first counts.
Reference analyserId(QStringView osisId)
{
    QStringView id = osisId.trimmed();
    if (const qsizetype espace = id.indexOf(u' '); espace >= 0)
        id = id.first(espace);
    // The prefix must go before the split, because it may contain dots itself: "Bible.fr:John.3.16
    // John.3.17" becomes "Bible.fr:John.3.16", then "John.3.16".
    if (const qsizetype deuxPoints = id.indexOf(u':'); deuxPoints >= 0)
        id = id.sliced(deuxPoints + 1);
    const QList<QStringView> parties = id.split(u'.');
    bool chapitreOk = false;
    bool versetOk = false;
    Reference reference;
    // Any other number of parts, as in "John.3", leaves both flags false and ends in the error
    // below. Chapter 0 and verse 0 are refused too.
    if (parties.size() == 3) {
        reference.chapitre = parties.at(1).toInt(&chapitreOk);
        reference.verset = parties.at(2).toInt(&versetOk);
    }
    if (!chapitreOk || !versetOk || reference.chapitre < 1 || reference.verset < 1)
        throw InvalidInputError(QStringLiteral("\"%1\" is not a verse id").arg(osisId));
    reference.livre = LivresCanoniques::parOsis(parties.at(0));
    // A null book is accepted only for the wider canons; a typing error must not drop verses
    // silently.
    if (!reference.livre && !estHorsCanon(parties.at(0)))
        throw InvalidInputError(QStringLiteral("Unknown book \"%1\" in verse id \"%2\"").arg(parties.at(0), osisId));
    return reference;
}

// Holds the state of one pass over one document. The XML reader is consumed by executer, so an
// instance serves for a single call.
class LectureOsis
{
public:
    LectureOsis(QIODevice &source, const BookNames &noms, PorteeImport portee)
        : m_xml(&source),
          m_constructeur(noms),
          m_portee(portee)
    {}

    OsisImport executer()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                debutElement();
                break;
            case QXmlStreamReader::EndElement:
                finElement();
                break;
            case QXmlStreamReader::Characters:
                // The reader delivers decoded text. Escaping it again keeps a literal '<' or '&'
                // from looking like markup once it stands among the rebuilt tags.
                if (QString *cible = destination())
                    *cible += XmlText::echapper(m_xml.text());
                break;
            default:
                break;
            }
        }
        // atEnd() also becomes true on a parse error, so only this test tells a broken document
        // from a finished one.
        if (m_xml.hasError()) {
            throw InvalidInputError(QStringLiteral("Malformed XML at line %1, column %2: %3")
                                        .arg(m_xml.lineNumber())
                                        .arg(m_xml.columnNumber())
                                        .arg(m_xml.errorString()));
        }
        // A milestone verse may still be open at the end of the document; it has to reach the
        // builder before the results are read.
        terminerVerset();
        m_import.versetsVides = m_constructeur.versetsVides();
        m_import.bible = m_constructeur.construire();
        return m_import;
    }

private:
    void debutElement()
    {
        const QStringView nom = m_xml.name();
        const QXmlStreamAttributes attributs = m_xml.attributes();
        if (nom == u"verse") {
            if (attributs.hasAttribute(QLatin1String("eID"))) {
                // The XML reader sends an end event for empty elements as well, so each start
                // pushes one entry for finElement to pop. False means that this end event closes
                // no verse.
                m_versets.append(false);
                terminerVerset();
                return;
            }
            const bool jalon = attributs.hasAttribute(QLatin1String("sID"));
            // Pushed before commencerVerset, which reads the last entry to learn what kind of
            // verse it opens.
            m_versets.append(!jalon);
            const QStringView id = attributs.hasAttribute(QLatin1String("osisID"))
                ? attributs.value(QLatin1String("osisID"))
                : attributs.value(QLatin1String("sID"));
            commencerVerset(analyserId(id));
            return;
        }
        if (nom == u"chapter" && m_verset && !m_versetConteneur)
            terminerVerset(); // a milestone verse never runs into the next chapter
        // The depth starts at 1 on the title and follows nested elements: a title holding one
        // child goes 1, 2, 1, 0. At 0 the capture stops. Titles inside a verse need none of this,
        // as they go straight into its raw markup.
        if (!m_verset && m_profondeurTitre == 0 && nom == u"title" &&
            attributs.value(QLatin1String("canonical")) == u"true")
            m_profondeurTitre = 1; // captured below, then put before the next verse
        else if (m_profondeurTitre > 0)
            ++m_profondeurTitre;

        // Tags are written back by hand, so an empty element becomes an opening and a closing tag.
        // Verse elements have returned earlier and never appear in the raw markup.
        if (QString *cible = destination()) {
            *cible += u'<' + nom.toString();
            for (const QXmlStreamAttribute &attribut : attributs) {
                *cible += u' ' + attribut.qualifiedName().toString() + QLatin1String("=\"") +
                    XmlText::echapper(attribut.value(), true) + u'"';
            }
            *cible += u'>';
        }
    }

    void finElement()
    {
        const QStringView nom = m_xml.name();
        if (nom == u"verse") {
            // For a milestone the popped value is false and the verse stays open, because its text
            // comes after this end event.
            const bool conteneur = !m_versets.isEmpty() && m_versets.takeLast();
            if (conteneur)
                terminerVerset();
            return;
        }
        if (nom == u"chapter" && m_verset && !m_versetConteneur)
            terminerVerset();
        // The closing tag is written before the depth drops; in the other order, the final
        // </title> would find no destination and be lost.
        if (QString *cible = destination())
            *cible += QLatin1String("</") + nom + u'>';
        if (m_profondeurTitre > 0)
            --m_profondeurTitre;
    }

    // Chooses where text and tags go. An open verse takes precedence over a title; null means that
    // the content is dropped, as for ignored verses and for text between verses.
    QString *destination()
    {
        if (m_verset)
            return m_ignorer ? nullptr : &m_brut;
        return m_profondeurTitre > 0 ? &m_titreEnAttente : nullptr;
    }

    void commencerVerset(const Reference &reference)
    {
        // Must come first: it still needs the previous verse's raw markup and ignore flag, which
        // the lines below overwrite.
        terminerVerset();
        m_verset = reference;
        m_versetConteneur = m_versets.constLast();
        // Books outside the 66 and books outside the scope are both skipped, but only the former
        // are counted.
        m_ignorer = !reference.livre || !ImportChecks::garde(reference.livre->id, m_portee);
        if (!reference.livre)
            ++m_import.versetsHorsCanon;
        // The waiting title opens the new verse's markup and is emptied in the same step, so it
        // cannot be attached twice.
        m_brut = std::exchange(m_titreEnAttente, QString());
        m_profondeurTitre = 0;
    }

    // Hands the open verse to the builder. It does nothing when no verse is open, so the handlers
    // may call it at every possible boundary: an eID, a chapter, the next verse, the end.
    void terminerVerset()
    {
        if (!m_verset)
            return;
        const Reference reference = *std::exchange(m_verset, std::nullopt);
        if (m_ignorer)
            return;
        const int livreId = reference.livre->id;
        // Psalm 119 has no superscription: its titles are the stanza headings.
        const bool strophes =
            livreId == SwordTextFixups::livrePsaumes && reference.chapitre == SwordTextFixups::chapitreStrophes;
        m_constructeur.ajouter(livreId, reference.chapitre, reference.verset,
                               VerseMarkupCleaner::nettoyer(m_brut,
                                                            strophes ? VerseMarkupCleaner::TitresCanoniques::Supprimer
                                                                     : VerseMarkupCleaner::TitresCanoniques::Garder));
        m_brut.clear();
    }

    QXmlStreamReader m_xml;
    BibleTextBuilder m_constructeur;
    PorteeImport m_portee;
    OsisImport m_import;

    std::optional<Reference> m_verset; // the verse being read
    // When false, a chapter boundary closes the open verse.
    bool m_versetConteneur = false;
    bool m_ignorer = false;
    QString m_brut;
    QList<bool> m_versets; // open <verse> elements: true for containers
    // Zero outside a canonical title that is being captured.
    int m_profondeurTitre = 0;
    QString m_titreEnAttente;
};
} // namespace

OsisImport OsisReader::lireFichier(const QString &chemin, const BookNames &noms, PorteeImport portee)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw InvalidInputError(QStringLiteral("Cannot read %1: %2").arg(chemin, fichier.errorString()));
    try {
        return lire(fichier, noms, portee);
    } catch (const InvalidInputError &erreur) {
        // Adds the path, which the parser does not know, to its messages.
        throw InvalidInputError(chemin + QLatin1String(": ") + erreur.message());
    }
}

// Each call gets a fresh parser, so nothing carries over between documents. The device must
// already be open for reading.
OsisImport OsisReader::lire(QIODevice &source, const BookNames &noms, PorteeImport portee)
{
    return LectureOsis(source, noms, portee).executer();
}
