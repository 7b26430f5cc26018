/*
 * Makes one pass over the markup of a verse, appending decoded text to m_sortie while tags are
 * dropped. A tag that may require a space only raises a flag; the decision falls when the next
 * piece of text arrives, because it depends on the characters on both sides of the seam. Blocks
 * add their space at once and clear the flags. A last pass, finaliser, removes leftover markers
 * and collapses whitespace, so the earlier steps may leave spaces at the ends.
 */
#include "VerseMarkupCleaner.h"

#include "MarkupTag.h"
#include "SpanishEncliticRule.h"
#include "XmlText.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {
bool estEspace(QChar c)
{
    // The no-break space is not in this set, so it passes through to the result unchanged.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' || c == QChar(0x2028) ||
        c == QChar(0x2029);
}

// Characters after which a word follows without a space.
bool appelleLaSuite(QChar c)
{
    static const QString ouvrants = QStringLiteral("“‘«([{¿¡—–-/");
    return ouvrants.contains(c);
}

bool commenceUnMot(QChar c)
{
    static const QString ouvrants = QStringLiteral("“‘«(¿¡");
    return c.isLetterOrNumber() || ouvrants.contains(c);
}

bool estPonctuationFinale(QChar c)
{
    static const QString ponctuation = QStringLiteral(",;:.!?");
    return ponctuation.contains(c);
}

// Elements that stand between words: poetry lines, paragraphs, divisions, kept titles.
bool estBloc(QStringView nom)
{
    // "title" is reached here only for the start tag of a kept title: traiterBalise tests for the
    // others first.
    static constexpr std::array<QStringView, 19> blocs{
        u"l",     u"lg",   u"lb",    u"div", u"chapter", u"list", u"item",   u"p",      u"milestone", u"title",
        u"verse", u"head", u"table", u"row", u"cell",    u"br",   u"closer", u"salute", u"signed"};
    return std::find(blocs.begin(), blocs.end(), nom) != blocs.end();
}

class Nettoyage
{
public:
    explicit Nettoyage(VerseMarkupCleaner::TitresCanoniques titres)
        : m_titres(titres)
    {}

    QString executer(QStringView brut)
    {
        qsizetype i = 0;
        while (i < brut.size()) {
            const qsizetype chevron = brut.indexOf(u'<', i);
            ajouterTexte(brut.sliced(i, (chevron < 0 ? brut.size() : chevron) - i));
            if (chevron < 0)
                break;
            // Comments are handled before tags because they may contain '>', which would end a tag
            // too early. An unclosed comment swallows the rest of the fragment.
            if (brut.sliced(chevron).startsWith(u"<!--")) {
                const qsizetype fin = brut.indexOf(u"-->", chevron + 4);
                i = fin < 0 ? brut.size() : fin + 3;
                continue;
            }
            const qsizetype fermeture = brut.indexOf(u'>', chevron + 1);
            const std::optional<MarkupTag> balise =
                fermeture < 0 ? std::nullopt : MarkupTag::lire(brut.sliced(chevron + 1, fermeture - chevron - 1));
            if (!balise) {
                // Not a tag: keep the '<' so that the checks on the result see it.
                ajouterTexte(brut.sliced(chevron, 1));
                // Resumes just after the '<', so the text behind it is kept and a real tag further
                // on is still found.
                i = chevron + 1;
                continue;
            }
            i = fermeture + 1;
            if (balise->nom == u"chapter" && balise->attribut(u"eID"))
                break; // what follows the end of a chapter is not verse text
            i = traiterBalise(*balise, brut, i);
        }
        return finaliser();
    }

private:
    qsizetype traiterBalise(const MarkupTag &balise, QStringView brut, qsizetype suite)
    {
        const QStringView nom = balise.nom;
        // An end tag has no attributes, so the </title> of a kept title counts as not kept. It
        // then enters the branch below, where it skips nothing and only asks for a space before
        // the next word.
        const bool titreGarde = nom == u"title" && m_titres == VerseMarkupCleaner::TitresCanoniques::Garder &&
            balise.attributVaut(u"canonical", u"true");
        if (nom == u"note" || nom == u"speaker" || (nom == u"title" && !titreGarde)) {
            // Only a start tag has content to skip. A lone end tag, perhaps of a note opened in an
            // earlier verse, leaves the text before it in place.
            if (!balise.fermante && !balise.autoFermante)
                suite = sauterElement(brut, suite, nom);
            m_apresSuppression = true;
        } else if (estBloc(nom)) {
            ajouterEspace();
        } else if (nom == u"q") {
            m_apresCitation = true;
        } else if (nom == u"transChange") {
            if (balise.fermante)
                m_apresAjout = true;
            else if (!balise.autoFermante)
                m_avantAjout = true;
        }
        return suite;
    }

    // Skips an element's content up to its matching end tag, or to the end of the fragment.
    static qsizetype sauterElement(QStringView brut, qsizetype depuis, QStringView nom)
    {
        // Counts nested elements of the same name: in "<note>a<note>b</note>c</note>" the depth
        // goes 1, 2, 1, 0, and the scan stops after the outer end tag.
        int profondeur = 1;
        qsizetype i = depuis;
        while (true) {
            const qsizetype chevron = brut.indexOf(u'<', i);
            const qsizetype fermeture = chevron < 0 ? -1 : brut.indexOf(u'>', chevron + 1);
            if (fermeture < 0)
                return brut.size();
            i = fermeture + 1;
            const auto balise = MarkupTag::lire(brut.sliced(chevron + 1, fermeture - chevron - 1));
            if (!balise || balise->nom != nom || balise->autoFermante)
                continue;
            profondeur += balise->fermante ? -1 : 1;
            if (profondeur == 0)
                return i;
        }
    }

    void ajouterEspace()
    {
        // Adds no space at the start of the output or after another one. The pending flags are
        // dropped because the words are already separated.
        if (!m_sortie.isEmpty() && !estEspace(m_sortie.back()))
            m_sortie += u' ';
        oublierLesRegles();
    }

    void ajouterTexte(QStringView brut)
    {
        // Returns before the flags are cleared: there is no text between two adjacent tags, and
        // what the first one asked for must still hold after the second.
        if (brut.isEmpty())
            return;
        // Decoded before the seam is examined, so that a quotation mark written as a reference is
        // seen as such. Non-empty input gives at least one character, which makes front() below
        // valid.
        const QString texte = XmlText::decoder(brut);
        if (!m_sortie.isEmpty() && !estEspace(m_sortie.back()) && !estEspace(texte.front()) &&
            fautUnEspace(m_sortie.back(), texte))
            m_sortie += u' ';
        // Has to come after fautUnEspace, which reads the flags. They concern the first piece of
        // text only, whether or not it received a space.
        oublierLesRegles();
        m_sortie += texte;
    }

    // Called at the seam between the text so far and the next piece, neither side blank.
    bool fautUnEspace(QChar dernier, const QString &suite) const
    {
        const QChar premier = suite.front();
        // "word<note>…</note>next" gives "word next", while a comma after the note stays attached
        // to "word".
        if (m_apresSuppression && commenceUnMot(premier) && !appelleLaSuite(dernier))
            return true;
        // Only closing quotation marks count here: a word that follows an opening one stays
        // attached to it.
        if (m_apresCitation && (dernier == u'”' || dernier == u'’') && premier.isLetter())
            return true;
        if (m_apresAjout && premier.isLetter() && !appelleLaSuite(dernier))
            return true;
        // After punctuation the added word is always detached: "said,<transChange>he" gives "said,
        // he". After a letter the enclitic rule decides: "vi" + "lo" stays "vilo", but "engendró"
        // + "un" becomes two words.
        if (m_avantAjout && premier.isLetter()) {
            if (estPonctuationFinale(dernier))
                return true;
            if (dernier.isLetter())
                return !resteSoude(suite);
        }
        return false;
    }

    bool resteSoude(const QString &ajout) const
    {
        // Walks back over the letters at the end of the output to find the word before the
        // addition, then over spaces and opening marks to the character that tells whether that
        // word opens a sentence. With "dijo: Di" and "lo", the word is "Di" and the ':' before it
        // makes it a sentence start, so its capital does not mark it as a name.
        qsizetype debutMot = m_sortie.size();
        while (debutMot > 0 && m_sortie.at(debutMot - 1).isLetter())
            --debutMot;
        qsizetype avant = debutMot;
        while (avant > 0 && (estEspace(m_sortie.at(avant - 1)) || appelleLaSuite(m_sortie.at(avant - 1))))
            --avant;
        const bool debutDePhrase = avant == 0 || QStringLiteral(".!?:;").contains(m_sortie.at(avant - 1));
        qsizetype finAjout = 0;
        while (finAjout < ajout.size() && ajout.at(finAjout).isLetter())
            ++finAjout;
        return SpanishEncliticRule::resteSoude(QStringView(m_sortie).sliced(debutMot), debutDePhrase,
                                               QStringView(ajout).first(finAjout));
    }

    void oublierLesRegles() { m_apresSuppression = m_apresCitation = m_apresAjout = m_avantAjout = false; }

    QString finaliser()
    {
        // USFM markers left in some sources ("\nd JEHOVAH\nd*"), and paragraph signs.
        static const QRegularExpression usfm(QStringLiteral("\\\\\\+?[a-z]+[0-9]?\\*?"));
        // Removed before whitespace is collapsed, so that the gaps the markers leave close up too.
        m_sortie.remove(usfm);
        m_sortie.remove(QChar(0x00B6));

        QString resultat;
        resultat.reserve(m_sortie.size());
        // A space is written only when another character follows it, which drops trailing blanks;
        // the test on resultat drops leading ones. "  a \n b " gives "a b".
        bool espaceEnAttente = false;
        for (QChar c : std::as_const(m_sortie)) {
            // Control characters count as blanks instead of vanishing, so the words on either side
            // do not run together.
            if (estEspace(c) || (c.category() == QChar::Other_Control)) {
                espaceEnAttente = !resultat.isEmpty();
                continue;
            }
            if (espaceEnAttente)
                resultat += u' ';
            espaceEnAttente = false;
            resultat += c;
        }
        return resultat;
    }

    VerseMarkupCleaner::TitresCanoniques m_titres;
    // Decoded text so far, with USFM markers and repeated blanks still in it until finaliser runs.
    QString m_sortie;
    // Spacing decisions that wait for the next character of text.
    bool m_apresSuppression = false; // a note or label was removed here
    bool m_apresCitation = false; // a quotation started or ended here
    bool m_apresAjout = false; // an added word ended here
    bool m_avantAjout = false; // an added word starts here
};
} // namespace

QString VerseMarkupCleaner::nettoyer(QStringView brut, TitresCanoniques titres)
{
    return Nettoyage(titres).executer(brut);
}
