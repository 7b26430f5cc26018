/*
 * Reads what a person types, such as "1 Co 13:4-7", into a book, a chapter and verse ranges, or
 * into an issue with a message to show. The text is split where the book's name ends; the name is
 * folded by plier, reduced to a key by cle and looked up, first among the open Bible's names and
 * then in a dictionary shared by all Bibles. The numbers after it are read by LectureNombres and
 * checked against the book. Lookups work on canonical ids, which m_idsCanoniques ties to the
 * Bible's own books by position. The same folding and dictionary serve the filter of a book
 * picker.
 */
#include "AnalyseReference.h"

#include "CorrespondanceTexte.h"
#include "core/constants/LivresCanoniques.h"
#include "core/utils/ReferenceBiblique.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// Abbreviations in common use that are not already a book's key, OSIS id or name.
struct Abreviations
{
    // Canonical book id, the same numbering as LivreCanonique::id.
    int id;
    const char *formes; // separated by spaces, lower case, without accents
};
// These forms enter the dictionary without passing through cle, so they must already look like its
// result: "1sa", not "1 sa" or "1Sa".
constexpr Abreviations kAbreviations[] = {
    {1, "gen ge"},
    {2, "exo exod"},
    {3, "lev le"},
    {4, "nomb num nm nu"},
    {5, "deut de"},
    {6, "jos josh"},
    {7, "jug judg jdg"},
    {8, "ru rth"},
    {9, "1sa 1sam 1sm"},
    {10, "2sa 2sam 2sm"},
    {11, "1ro 1ki 1kgs 1kg"},
    {12, "2ro 2ki 2kgs 2kg"},
    {13, "1chr 1chron"},
    {14, "2chr 2chron"},
    {15, "ezr esdr"},
    {16, "neh nh"},
    {17, "esth"},
    {19, "psa psaume psalm pss"},
    {20, "prov pro prv"},
    {21, "ecc eccl qo qoh qohelet"},
    {22, "cant song sg cantique songofsongs"},
    {23, "esa is isa"},
    {24, "jer jere"},
    {25, "lam"},
    {26, "ezk ezek eze"},
    {27, "dan da"},
    {28, "ose hos ho"},
    {29, "jol"},
    {31, "abd ob obad"},
    {32, "jnh"},
    {33, "mic mich"},
    {34, "nah"},
    {35, "hab"},
    {36, "soph zep zeph zp"},
    {37, "agg hag hg"},
    {38, "zac zach zec zech"},
    {39, "mal"},
    {40, "mat matt mth"},
    {41, "mk mr mrk"},
    {42, "lk lu luk"},
    {43, "jn jhn joh"},
    {44, "act"},
    {45, "ro rom"},
    {46, "1cor"},
    {47, "2cor"},
    {48, "ga gal"},
    {49, "eph ephes"},
    {50, "phil php"},
    {52, "1thes 1thess 1ts"},
    {53, "2thes 2thess 2ts"},
    {54, "1ti 1tim"},
    {55, "2ti 2tim"},
    {56, "tit"},
    {57, "phlm philem"},
    {58, "he heb hebr"},
    {59, "jc jas jq jac"},
    {60, "1p 1pe 1pet 1pt"},
    {61, "2p 2pe 2pet 2pt"},
    {62, "1jn 1jean 1jh"},
    {63, "2jn 2jh"},
    {64, "3jn 3jh"},
    {65, "jud"},
    {66, "apo apoc rev rv revelations"},
};

// A name as a key: "1 Co." and "I Co" are "1co", "1er Rois" is "1rois".
QString cle(QString plie)
{
    // Expects folded, lower-case text. The space or dot after the numeral is required, otherwise
    // "isaiah" would lose its first letter and become "1saiah". The numeral's length is its value:
    // "ii samuel" captures two letters and gives "2samuel".
    static const QRegularExpression romain(QStringLiteral(R"(^(iii|ii|i)[ .]+(.+)$)"));
    // An ordinal ending is dropped only before a space or a dot, so the first letters of a name
    // written against its number are kept: "2ephes" stays "2ephes".
    static const QRegularExpression ordinal(
        QStringLiteral(R"(^([123])(?:(?:ere|er|re|e|st|nd|rd)[ .]+|[ .]*)(\D.*)$)"));
    if (const auto m = romain.match(plie); m.hasMatch())
        plie = QString::number(m.capturedLength(1)) + m.captured(2);
    else if (const auto n = ordinal.match(plie); n.hasMatch())
        plie = n.captured(1) + n.captured(2);
    // Removing the inner spaces too makes "song of songs" and "songofsongs" the same key.
    plie.remove(QLatin1Char(' '));
    plie.remove(QLatin1Char('.'));
    return plie;
}

QString plie(const char *texte)
{
    return AnalyseReference::plier(QString::fromUtf8(texte));
}

// What every Bible shares: the keys of the canonical books, and their full names (French,
// English), which a typed beginning may also name.
struct Dictionnaire
{
    // Key to canonical id, for a name typed in full or as a known abbreviation.
    QHash<QString, int> exacts;
    // Full names only, in a list because they are searched by their beginning; one book appears
    // several times.
    QList<std::pair<QString, int>> noms;
    // Per book, the words a picker's filter may begin: words of its names, its abbreviations.
    QHash<int, QStringList> mots;

    Dictionnaire()
    {
        for (const LivreCanonique &livre : LivresCanoniques::tous()) {
            for (const char *nom : {livre.nomFrancais, livre.nomAnglais, livre.nomSword}) {
                const QString k = cle(plie(nom));
                exacts.insert(k, livre.id);
                noms.append({k, livre.id});
            }
            for (const char *nom : {livre.nomFrancais, livre.nomAnglais})
                mots[livre.id] += plie(nom).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Abbreviations and OSIS ids must be typed whole to match: they are not added to noms,
            // where beginnings are tried.
            exacts.insert(cle(plie(livre.abreviation)), livre.id);
            exacts.insert(cle(plie(livre.osis)), livre.id);
            mots[livre.id] += plie(livre.abreviation);
        }
        // Inserted last: a form equal to a key already present would replace its book, so a new
        // one must not collide with another book's name.
        for (const Abreviations &a : kAbreviations) {
            for (const QString &forme : QString::fromLatin1(a.formes).split(QLatin1Char(' ')))
                exacts.insert(forme, a.id);
        }
    }
};

const Dictionnaire &dictionnaire()
{
    // Built on first use, then shared by every AnalyseReference.
    static const Dictionnaire d;
    return d;
}

// The part of `texte` that names the book: up to the first digit that follows a letter
// ("1Co13:4" → "1Co", "13:4").
qsizetype finDuLivre(const QString &texte)
{
    // Digits before the first letter belong to the name: in "1 Co 13" the scan passes the "1" and
    // stops at index 5. With no letter, as in "3:16", the whole text counts as the name.
    bool lettre = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte.at(i).isLetter())
            lettre = true;
        else if (lettre && texte.at(i).isDigit())
            return i;
    }
    return texte.size();
}

// The chapter and verses after the book: "3", "3:16", "3.16-18", "5, 7", "3:16,18-20".
class LectureNombres
{
public:
    explicit LectureNombres(QStringView texte)
        : m_texte(texte)
    {}

    bool fini()
    {
        // Trailing spaces are skipped first, so they do not count as unread text.
        espaces();
        return m_i >= m_texte.size();
    }
    QStringView reste() const { return m_texte.mid(m_i).trimmed(); }

    // A whole number; numbers too long for a chapter or a verse read as -1.
    std::optional<int> nombre()
    {
        espaces();
        const qsizetype debut = m_i;
        while (m_i < m_texte.size() && m_texte.at(m_i).isDigit() && m_texte.at(m_i).unicode() < 0x80)
            ++m_i;
        if (m_i == debut)
            return std::nullopt;
        // The digits are consumed all the same, and at most four reach toInt. The -1 is refused
        // later by the checks that chapters and verses start at 1.
        if (m_i - debut > 4)
            return -1;
        return m_texte.mid(debut, m_i - debut).toInt();
    }

    bool signe(QStringView signes)
    {
        // Consumes one character when it is among `signes`; otherwise the position moves past
        // spaces only, and the caller can try something else.
        espaces();
        if (m_i < m_texte.size() && signes.contains(m_texte.at(m_i))) {
            ++m_i;
            return true;
        }
        return false;
    }

private:
    void espaces()
    {
        while (m_i < m_texte.size() && m_texte.at(m_i).isSpace())
            ++m_i;
    }

    QStringView m_texte;
    qsizetype m_i = 0;
};

QString nomCanonique(int id)
{
    // The id must be canonical, as the result is not tested for null. analyser calls this only
    // when the Bible has no book for the id, which then came from the shared dictionary.
    const LivreCanonique *livre = LivresCanoniques::parId(id);
    return QString::fromUtf8(QLocale().language() == QLocale::English ? livre->nomAnglais : livre->nomFrancais);
}
} // namespace

QString ReferenceTapee::texte() const
{
    if (plages.isEmpty())
        return QStringLiteral("%1 %2").arg(livreNom).arg(chapitre);
    QList<int> versets;
    for (const PlageVersets &plage : plages) {
        // Overlapping ranges name each verse once: 16-18 and 17-20 give 16 to 20.
        for (int v = plage.debut; v <= plage.fin; ++v) {
            if (!versets.contains(v))
                versets.append(v);
        }
    }
    return ReferenceBiblique::passage(livreNom, chapitre, versets);
}

int ReferenceTapee::dernierVerset() const
{
    // Stays 0 when no range was given, that is, for a whole chapter.
    int dernier = 0;
    for (const PlageVersets &plage : plages)
        dernier = std::max(dernier, plage.fin);
    return dernier;
}

bool ReferenceTapee::contient(int verset) const
{
    // No range means the whole chapter, so any verse number is accepted.
    return plages.isEmpty() || std::any_of(plages.cbegin(), plages.cend(), [verset](const PlageVersets &p) {
               return verset >= p.debut && verset <= p.fin;
           });
}

AnalyseReference::AnalyseReference(QList<LivreNomme> livresBible)
    : m_livres(std::move(livresBible))
{
    for (const LivreNomme &livre : std::as_const(m_livres)) {
        // Books are matched to the canon by abbreviation, since a Bible may number them
        // differently. An abbreviation the canon lacks keeps the book's own id.
        const LivreCanonique *canonique = LivresCanoniques::parAbreviation(livre.abreviation);
        const int id = canonique ? canonique->id : livre.id;
        // One entry per book, in the order of m_livres: livreBible and correspondFiltre rely on
        // equal indexes.
        m_idsCanoniques.append(id);
        m_nomsBible.insert(cle(plier(livre.nom)), id);
        m_nomsBible.insert(cle(plier(livre.abreviation)), id);
    }
}

QString AnalyseReference::plier(const QString &texte)
{
    // Typed text and stored names must both pass through here, or their keys would not meet. Case
    // folding and simplified() turn "1  CO " into "1 co".
    return CorrespondanceTexte::sansAccents(CorrespondanceTexte::apostrophesUnifiees(texte))
        .toCaseFolded()
        .simplified();
}

const LivreNomme *AnalyseReference::livreBible(int idCanonique) const
{
    // The pointer leads into m_livres and lasts no longer than this object's list.
    const qsizetype index = m_idsCanoniques.indexOf(idCanonique);
    return index < 0 ? nullptr : &m_livres.at(index);
}

std::optional<int> AnalyseReference::livreNomme(const QString &nomPlie) const
{
    const QString k = cle(nomPlie);
    if (k.isEmpty())
        return std::nullopt;
    // The Bible's own names first: they are what its reader sees.
    if (const auto trouve = m_nomsBible.constFind(k); trouve != m_nomsBible.cend())
        return *trouve;
    const Dictionnaire &d = dictionnaire();
    if (const auto trouve = d.exacts.constFind(k); trouve != d.exacts.cend())
        return *trouve;
    // The beginning of one book's name ("Phili", "Deutéro"), when it begins no other's.
    if (k.size() < 2)
        return std::nullopt;
    // The one book found so far. Several names of the same book may share the beginning; a second
    // book makes it ambiguous, and the search ends with no answer rather than a guess.
    std::optional<int> seul;
    const auto essayer = [&](const QString &nom, int id) {
        if (!nom.startsWith(k))
            return true;
        if (seul && *seul != id)
            return false;
        seul = id;
        return true;
    };
    // The Bible's names and the shared names are weighed together, so a beginning that fits one
    // book here and another there is also ambiguous.
    for (qsizetype i = 0; i < m_livres.size(); ++i) {
        if (!essayer(cle(plier(m_livres.at(i).nom)), m_idsCanoniques.at(i)))
            return std::nullopt;
    }
    for (const auto &[nom, id] : d.noms) {
        if (!essayer(nom, id))
            return std::nullopt;
    }
    return seul;
}

AnalyseReference::Resultat AnalyseReference::analyser(const QString &texteTape) const
{
    Resultat resultat;
    const QString texte = texteTape.trimmed();
    const qsizetype fin = finDuLivre(texte);
    const QString nomTape = texte.left(fin).trimmed();
    const std::optional<int> id = livreNomme(plier(nomTape));
    if (!id) {
        // A name, then numbers: meant as a reference, but the name is no book.
        const bool nombres = fin < texte.size() && !nomTape.isEmpty();
        // An unknown name followed by a number, "Foo 3", is LivreInconnu; "Foo" or "3:16" alone is
        // PasUneReference.
        resultat.issue = nombres ? Issue::LivreInconnu : Issue::PasUneReference;
        resultat.message = nombres ? tr("Aucun livre ne s'appelle « %1 ».").arg(nomTape)
                                   : tr("Tapez un livre et un chapitre, par exemple « Jean 3:16 ».");
        return resultat;
    }

    const LivreNomme *livre = livreBible(*id);
    ReferenceTapee reference;
    // From here the reference carries the Bible's own id and name, not the canonical ones, when
    // the Bible has the book.
    reference.livreId = livre ? livre->id : *id;
    reference.livreNom = livre ? livre->nom : nomCanonique(*id);
    const LivreCanonique *canonique = LivresCanoniques::parId(*id);
    // The Bible's own chapter count wins when it is known, then the canon's, then 1.
    const int nbChapitres = livre && livre->nbChapitres > 0 ? livre->nbChapitres
        : canonique                                         ? canonique->nbChapitres
                                                            : 1;

    // Captures by reference, so a refusal also returns what had been read up to that point.
    const auto refuser = [&](Issue issue, const QString &message) {
        resultat.issue = issue;
        resultat.message = message;
        resultat.reference = reference;
        return resultat;
    };

    LectureNombres lecture(QStringView(texte).mid(fin));
    if (lecture.fini()) {
        // A book alone, "Jean", opens at chapter 1; the flag lets the caller tell this from a
        // typed "Jean 1".
        reference.chapitre = 1;
        resultat.chapitreImplicite = true;
    } else {
        reference.chapitre = *lecture.nombre();
        // The chapter's verses, after ":", "." or "," (as French writes "Jean 3,16").
        if (lecture.signe(u":.,")) {
            do {
                // "3:16,18-20" gives the ranges 16-16 and 18-20. After a final comma there is no
                // number and the loop ends, so "3:16," reads as 3:16.
                const std::optional<int> debut = lecture.nombre();
                if (!debut)
                    break;
                std::optional<int> finPlage = debut;
                // Hyphen, en dash and em dash all mark a range. A single verse keeps its start as
                // its end.
                if (lecture.signe(u"-\u2013\u2014") && !(finPlage = lecture.nombre()))
                    break;
                reference.plages.append({*debut, *finPlage});
            } while (lecture.signe(u",."));
            // "3:" and "3:16-" end here, with no range stored and nothing left to read. In "3:abc"
            // text remains, so the next check refuses it and quotes "abc".
            if (reference.plages.isEmpty() && lecture.fini())
                return refuser(Issue::FormeInvalide, tr("Il manque les versets après « %1 ».").arg(texte));
        }
        if (!lecture.fini())
            return refuser(Issue::FormeInvalide,
                           tr("« %1 » n'est pas compris : écrivez le chapitre puis les versets, comme « 3:16-18 ».")
                               .arg(lecture.reste()));
    }
    // With an empty book list there is no Bible to compare with, and the canon's data serves
    // instead.
    if (!m_livres.isEmpty() && !livre)
        return refuser(Issue::LivreAbsent, tr("Le livre %1 n'est pas dans cette Bible.").arg(reference.livreNom));
    // A book of one chapter is cited by its verses alone: "Jude 5" is its verse 5.
    if (nbChapitres == 1 && reference.plages.isEmpty() && reference.chapitre > 1) {
        // "Jude 5" was read as chapter 5 without verses and becomes chapter 1, verses 5-5. This
        // must come before the chapter check, which would refuse it. "Jude 1" stays the whole
        // chapter.
        reference.plages.append({reference.chapitre, reference.chapitre});
        reference.chapitre = 1;
    }
    if (reference.chapitre < 1 || reference.chapitre > nbChapitres)
        return refuser(Issue::ChapitreHorsLivre,
                       tr("%1 n'a que %n chapitre(s).", "", nbChapitres).arg(reference.livreNom));
    for (const PlageVersets &plage : std::as_const(reference.plages)) {
        // Tested before the order of the ends: a number read as -1 would otherwise be reported as
        // a backwards range. The chapter's verse count is not compared here; dernierVerset gives
        // the highest verse asked for.
        if (plage.debut < 1 || plage.fin < 1)
            return refuser(Issue::VersetsInvalides, tr("Les versets se comptent à partir de 1."));
        if (plage.fin < plage.debut)
            return refuser(Issue::VersetsInvalides,
                           tr("La plage %1-%2 va à rebours : écrivez %2-%1.").arg(plage.debut).arg(plage.fin));
    }
    resultat.issue = Issue::Reference;
    resultat.reference = reference;
    return resultat;
}

bool AnalyseReference::correspondFiltre(int livreId, const QString &filtre) const
{
    const QString f = plier(filtre);
    if (f.isEmpty())
        return true;
    // Words are compared with the folded filter, whole names with its key: "1 j" begins no single
    // word, but its key "1j" begins "1jean".
    const QString fCle = cle(f);
    const auto trouve =
        std::find_if(m_livres.cbegin(), m_livres.cend(), [livreId](const LivreNomme &l) { return l.id == livreId; });
    // `livreId` is the Bible's own id, translated by position; an id the Bible lacks is taken as
    // canonical.
    const int idCanonique = trouve == m_livres.cend() ? livreId : m_idsCanoniques.at(trouve - m_livres.cbegin());
    // A copy, so adding this Bible's words below leaves the shared dictionary unchanged.
    QStringList mots = dictionnaire().mots.value(idCanonique);
    QStringList noms;
    if (trouve != m_livres.cend()) {
        mots += plier(trouve->nom).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        mots += plier(trouve->abreviation);
        noms += cle(plier(trouve->nom));
    }
    // Null for a book outside the canon, which is then matched by the Bible's own names.
    if (const LivreCanonique *canonique = LivresCanoniques::parId(idCanonique)) {
        noms += cle(plie(canonique->nomFrancais));
        noms += cle(plie(canonique->nomAnglais));
    }
    // A word's beginning ("jo" → "1 John"), or the whole name's ("1j" → "1 Jean").
    return std::any_of(mots.cbegin(), mots.cend(), [&f](const QString &mot) { return mot.startsWith(f); }) ||
        std::any_of(noms.cbegin(), noms.cend(), [&fCle](const QString &nom) { return nom.startsWith(fCle); });
}
