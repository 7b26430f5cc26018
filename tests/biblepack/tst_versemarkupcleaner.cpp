/*
 * Checks how VerseMarkupCleaner turns the raw markup of one verse into plain text. Nearly all
 * cases are rows of one table, a raw entry with the exact text expected, and a last test covers
 * the option that drops canonical titles. The hard part is spacing: removing a tag must neither
 * glue two words together nor split one, so many rows work in pairs that pull in opposite
 * directions. A change made for one row has to be tried against the whole table.
 */
#include "markup/VerseMarkupCleaner.h"

#include <QTest>

// Raw entries as SWORD modules store them (trimmed where long); each row is a trap that a
// naive tag stripper falls into.
class TestVerseMarkupCleaner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nettoie_data()
    {
        QTest::addColumn<QString>("brut");
        QTest::addColumn<QString>("attendu");

        // No space stands on either side of the note, so dropping it alone would give "bornSon".
        // The reference inside the note must go with it, and the space before the last closing tag
        // is trimmed.
        QTest::newRow("note between two words keeps a space (WEB John 3:16)")
            << QStringLiteral(
                   "<q marker=\"\" who=\"Jesus\"><w lemma=\"strong:G1063\">For</w> <w lemma=\"strong:G2316\">God</w> "
                   "<w lemma=\"strong:G2443\">so</w> <w lemma=\"strong:G0025\">loved</w> <w "
                   "lemma=\"strong:G3956\">the</w> "
                   "<w lemma=\"strong:G2889\">world</w>, <w lemma=\"strong:G2443\">that</w> <w "
                   "lemma=\"strong:G0846\">he</w> "
                   "<w lemma=\"strong:G1325\">gave</w> <w lemma=\"strong:G0846\">his</w> <w "
                   "lemma=\"strong:G3439\">only</w> "
                   "born</q><note placement=\"foot\"><reference type=\"annotateRef\">3:16 </reference>The phrase “only "
                   "born” "
                   "is from the Greek word “μονογενη”, which is sometimes translated “only begotten” or “one and "
                   "only”.</note>"
                   "<q marker=\"\" who=\"Jesus\"><w lemma=\"strong:G5207\">Son</w>, <w lemma=\"strong:G2443\">that</w> "
                   "<w lemma=\"strong:G3588\">whoever</w> <w lemma=\"strong:G4100\">believes</w> <w "
                   "lemma=\"strong:G1519\">in</w> "
                   "<w lemma=\"strong:G0846\">him</w> <w lemma=\"strong:G2443\">should</w> <w "
                   "lemma=\"strong:G3361\">not</w> "
                   "<w lemma=\"strong:G0622\">perish</w>, <w lemma=\"strong:G0235\">but</w> <w "
                   "lemma=\"strong:G2192\">have</w> "
                   "<w lemma=\"strong:G0166\">eternal</w> <w lemma=\"strong:G2222\">life</w>. </q>")
            << QStringLiteral("For God so loved the world, that "
                              "he gave his only born Son, that "
                              "whoever believes in him "
                              "should not perish, but have "
                              "eternal life.");
        // Same trap without the q elements: the note sits directly between "God" and "created".
        QTest::newRow("note right after a word (WEB Gen 1:1)")
            << QStringLiteral(
                   "<w lemma=\"strong:H0430\">In</w> <w lemma=\"strong:H0853\">the</w> <w lemma=\"strong:H7225\">"
                   "beginning</w>, <w lemma=\"strong:H0430\">God</w><note placement=\"foot\"><reference "
                   "type=\"annotateRef\">1:1 </reference>The Hebrew word rendered “God” is “אֱלֹהִ֑ים” (Elohim)."
                   "</note><w lemma=\"strong:H1254\">created</w> <w lemma=\"strong:H0853\">the</w> "
                   "<w lemma=\"strong:H8064\">heavens</w>.")
            << QStringLiteral("In the beginning, God created the heavens.");
        // The character before the note is a comma here, so the rule cannot ask for a letter on
        // both sides.
        QTest::newRow("note after a comma (WEB Titus 1:1)")
            << QStringLiteral(
                   "<w lemma=\"strong:G5547\">Christ</w>,<note placement=\"foot\"><reference type=\"annotateRef\">"
                   "1:1 </reference>“Christ” means “Anointed One”.</note><w lemma=\"strong:G2596\">according</w>")
            << QStringLiteral("Christ, according");
        // The opposite case: a comma follows the note, and a space added blindly would give
        // "Bethsphage , to".
        QTest::newRow("note before punctuation adds nothing")
            << QStringLiteral("Bethsphage<note placement=\"foot\">TR &amp;NU read “Bethphage”</note>, to")
            << QStringLiteral("Bethsphage, to");
        // The end of a w element is not the end of a word. Adding a space at each tag would give
        // "giv en i nasmuch".
        QTest::newRow("word split across <w> stays whole (KJV)")
            << QStringLiteral("<w lemma=\"strong:H5414\">giv</w>en <w lemma=\"strong:G1893\">i</w>nasmuch")
            << QStringLiteral("given inasmuch");
        // The milestones carry no text, but the line break between "increased!" and "Many" must
        // leave a space. Where several tags and spaces meet, as after the title, only one space
        // may remain.
        QTest::newRow("canonical psalm title kept, poetry lines become spaces (WEB Ps 3:1)")
            << QStringLiteral(
                   "<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv4877\"/><title canonical=\"true\" "
                   "type=\"psalm\">A Psalm by David, when he fled from Absalom his son.</title> <lg sID=\"gen7860\"/> "
                   "<l level=\"1\" sID=\"gen7861\"/><div type=\"x-milestone\" subType=\"x-preverse\" eID=\"pv4877\"/>"
                   "Yahweh, how <w lemma=\"strong:H1732\">my</w> adversaries <w lemma=\"strong:H1121\">have</w> "
                   "increased!<l eID=\"gen7861\" level=\"1\"/><l level=\"2\" sID=\"gen7862\"/>Many <w lemma=\"strong:"
                   "H1121\">are</w> those")
            << QStringLiteral("A Psalm by David, when he fled from Absalom his son. Yahweh, how my adversaries have "
                              "increased! Many are those");
        // The title holds a w element of its own, whose end tag must not be taken for the end of
        // the dropped part.
        QTest::newRow("non-canonical title dropped with its content")
            << QStringLiteral("<title type=\"x-heading\">A Prayer <w lemma=\"strong:H1\">for</w> Help</title>"
                              "<w lemma=\"strong:H3068\">Hear</w> me")
            << QStringLiteral("Hear me");
        // The speaker's name is an editor's label and not verse text, so it goes with its element,
        // unlike the canonical title above.
        QTest::newRow("speaker label dropped (WEB Song 1:2)")
            << QStringLiteral(
                   "<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv8242\"/><speaker>Beloved</speaker> "
                   "<lg sID=\"gen15617\"/> <l level=\"1\" sID=\"gen15618\"/>Let <w lemma=\"strong:H3588\">him</w> "
                   "kiss me")
            << QStringLiteral("Let him kiss me");
        // The module stores the glossary in the last verse entry. The chapter's end mark is the
        // only limit before it, so everything after that mark is cut.
        QTest::newRow("text after the end of the chapter cut (WEB Rev 22:21 glossary)")
            << QStringLiteral(
                   "<w lemma=\"strong:G3956\">be</w> <w lemma=\"strong:G3326\">with</w> all the saints. Amen.  "
                   "<chapter eID=\"Rev.22\"/><div eID=\"gen35836\" type=\"x-p\"/> <div sID=\"gen35837\" "
                   "type=\"glossary\"/> <milestone n=\"Glossary\" type=\"x-usfm-h\"/>Abaddon Abaddon is Hebrew")
            << QStringLiteral("be with all the saints. Amen.");
        QTest::newRow("colophon after the chapter end cut (KJV)")
            << QStringLiteral(
                   "Grace be with you all. Amen.<chapter eID=\"Heb.13\"/> <title type=\"x-colophon\">Written to "
                   "the Hebrews from Italy, by Timothy.</title>")
            << QStringLiteral("Grace be with you all. Amen.");
        QTest::newRow("entities decoded") << QStringLiteral("Jacob &amp; Esau, caf&#233; &#x2014; &lt;none&gt;")
                                          << QStringLiteral("Jacob & Esau, café — <none>");
        // The doubled backslashes are C++ escapes: the entry holds "\nd " before the name and
        // "\nd*" after it. Both markers go, and the spaces around them shrink to one.
        QTest::newRow("USFM leftovers and pilcrow removed (KJV Exod 6:3)")
            << QStringLiteral(
                   "¶ <w lemma=\"strong:H8034\">but by my name</w> \\nd JEHOVAH\\nd* <w lemma=\"strong:H3045\">"
                   "was I not known</w> to them.")
            << QStringLiteral("but by my name JEHOVAH was I not known to them.");
        // The entry starts inside a quotation, so it has an end tag for q without its start, and
        // this must not upset the cleaner. The space comes from the closing quote being followed
        // directly by a letter.
        QTest::newRow("closing quote then a word gets a space (WEB Matt 3:15)")
            << QStringLiteral("<w lemma=\"strong:G1343\">righteousness</w>.”</q><w lemma=\"strong:G5119\">Then</w> "
                              "<w lemma=\"strong:G0846\">he</w> allowed him. <div eID=\"gen30321\" type=\"x-p\"/>")
            << QStringLiteral("righteousness.” Then he allowed him.");
        // A transChange element with no space around it is a word of its own, so it gets one on
        // both sides, unlike the w elements of the "giv" + "en" row.
        QTest::newRow("added words get their lost spaces back (RV Gen 5:3)")
            << QStringLiteral(
                   "<w lemma=\"strong:H3205\">y engendró</w><transChange type=\"added\">un hijo</transChange>"
                   "<w lemma=\"strong:H1823\">á su semejanza</w>")
            << QStringLiteral("y engendró un hijo á su semejanza");
        QTest::newRow("added adverb between words (RV Gen 2:12)")
            << QStringLiteral("<w lemma=\"strong:H8033\">hay allí</w><transChange type=\"added\">también</transChange>"
                              "<w lemma=\"strong:H0916\">bdelio</w>")
            << QStringLiteral("hay allí también bdelio");
        // Spanish object pronouns are written onto the verb: "púse" + "lo" gives "púselo". The
        // second pair, "vi" + "lo", shows that the verb need not bear an accent.
        QTest::newRow("enclitic pronouns stay on their verb (RV Prov 24:32)")
            << QStringLiteral(
                   "<w lemma=\"strong:H2372\">Y yo miré</w>, <w lemma=\"strong:H7896\">y púse</w><transChange "
                   "type=\"added\">lo</transChange> <w lemma=\"strong:H3820\">en mi corazón</w>: "
                   "<w lemma=\"strong:H7200\">vi</w><transChange type=\"added\">lo</transChange>, "
                   "<w lemma=\"strong:H3947\">y tomé</w> consejo.")
            << QStringLiteral("Y yo miré, y púselo en mi corazón: vilo, y tomé consejo.");
        // "Josué" ends in an accented vowel as many verbs do, but its capital in the middle of a
        // sentence marks it as a name, so "los" stays apart.
        QTest::newRow("a pronoun after a name is its own word (RV Josh 5:4)")
            << QStringLiteral(
                   "<w lemma=\"strong:H0834\">por la cual</w> <w lemma=\"strong:H3091\">Josué</w><transChange "
                   "type=\"added\">los</transChange> circuncidó")
            << QStringLiteral("por la cual Josué los circuncidó");
        // "no" is as short as "vi", and "cuánto" has an accent like "púse", so neither length nor
        // accent is enough to join a pronoun. The word after the added one needs its space too.
        QTest::newRow("a pronoun after a non-verb is its own word")
            << QStringLiteral("<w lemma=\"strong:G3756\">no</w><transChange type=\"added\">lo</transChange>hizo, "
                              "<w>cuánto</w><transChange type=\"added\">nos</transChange>ayuda")
            << QStringLiteral("no lo hizo, cuánto nos ayuda");
        // Only the first word of the added phrase joins the verb: "manifestaré" + "lo aún" gives
        // "manifestarélo aún".
        QTest::newRow("enclitic at the head of an added phrase (RV John 17:26)")
            << QStringLiteral("<w lemma=\"strong:G1107\">y manifestaré</w><transChange type=\"added\">lo aún"
                              "</transChange>; <w lemma=\"strong:G2443\">para que</w>")
            << QStringLiteral("y manifestarélo aún; para que");
        // "se" can be an enclitic, but "ejército" has its accent on the third syllable from the
        // end. The pronoun must stay apart and open the next phrase.
        QTest::newRow("a noun stressed early takes no enclitic (RV Judg 4:2)")
            << QStringLiteral("<w lemma=\"strong:H6635\">y el capitán de su ejército</w><transChange type=\"added\">"
                              "se llamaba</transChange><w lemma=\"strong:H5516\">Sísara</w>")
            << QStringLiteral("y el capitán de su ejército se llamaba Sísara");
        // Two letters are enough for a verb when it is accented: "dí" + "lo" gives "dílo".
        QTest::newRow("accented short verb takes its enclitic (RV Deut 3:13)")
            << QStringLiteral("<w lemma=\"strong:H5414\">dí</w><transChange type=\"added\">lo</transChange> "
                              "<w lemma=\"strong:H2677\">á la media tribu</w>")
            << QStringLiteral("dílo á la media tribu");
        // The counterpart of "Josué": here the capital only comes from the start of the sentence,
        // so it does not make the word a name.
        QTest::newRow("verb at the start of a sentence takes its enclitic")
            << QStringLiteral("<w lemma=\"strong:H0559\">Díjo</w><transChange type=\"added\">le</transChange> Dios")
            << QStringLiteral("Díjole Dios");
        // French typography puts a no-break space before the colon. QString::simplified() would
        // turn it into an ordinary space, so it cannot do this job alone.
        QTest::newRow("whitespace collapsed, no-break spaces kept")
            << QStringLiteral("  Il dit\u00a0:\n\t« Venez »   <lb/>  ") << QStringLiteral("Il dit\u00a0: « Venez »");
        // The note is never closed within the entry. Its text must not leak into the verse, so the
        // cut runs to the end of the input.
        QTest::newRow("element left open by the entry is dropped to its end")
            << QStringLiteral("last words.<note placement=\"foot\">a note the next entry closes")
            << QStringLiteral("last words.");
        // A '<' followed by a space opens no tag. Dropping everything from there on would hide a
        // fault in the source text.
        QTest::newRow("stray '<' is kept for the checks to see") << QStringLiteral("a < b") << QStringLiteral("a < b");
    }

    void nettoie()
    {
        QFETCH(QString, brut);
        QFETCH(QString, attendu);
        // The comparison is exact, so one space too many or too few fails the row.
        QCOMPARE(VerseMarkupCleaner::nettoyer(brut), attendu);
    }

    void titresCanoniquesSupprimesSurDemande()
    {
        // Psalm 119 stanza headings are marked as canonical titles.
        const QString brut =
            QStringLiteral("<title canonical=\"true\" type=\"psalm\"> <w lemma=\"strong:H3588\">HE</w> "
                           "</title> <lg sID=\"g1\"/><l level=\"1\" sID=\"g2\"/><w>Teach</w> me");
        // The raw text is the same in both calls, so the difference comes from the option alone.
        // The space left behind by the title is trimmed as well.
        QCOMPARE(VerseMarkupCleaner::nettoyer(brut, VerseMarkupCleaner::TitresCanoniques::Supprimer),
                 QStringLiteral("Teach me"));
        // By default a canonical title is kept, which the row for Psalm 3:1 relies on. A caller
        // that knows the title to be a stanza heading has to ask for its removal.
        QCOMPARE(VerseMarkupCleaner::nettoyer(brut), QStringLiteral("HE Teach me"));
    }
};

QTEST_GUILESS_MAIN(TestVerseMarkupCleaner)
#include "tst_versemarkupcleaner.moc"
