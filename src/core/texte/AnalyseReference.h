#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A passage the reader typed ("Jean 3:16", "1Co13:4-7", "Mt 5, 7", "ps 23") read as a book,
// a chapter and its verses. Book names and abbreviations are recognised in French and in
// English, and in the names the Bible being read gives its books (a Bassa or Fulfulde Bible
// names them in its own language); case, accents and apostrophes do not matter.
// Pure, safe on any thread; messages are in the interface language.

// A run of verses, both ends included.
struct PlageVersets
{
    int debut = 0;
    int fin = 0;

    bool operator==(const PlageVersets &) const = default;
};

// A book of the Bible being read, as its file names it. Its abbreviation says which book of
// the canon it is (its id, when the abbreviation is not a canonical one).
struct LivreNomme
{
    int id = 0; // in this Bible's file
    QString nom;
    QString abreviation;
    int nbChapitres = 0;
};

struct ReferenceTapee
{
    int livreId = 0; // the book's id in the Bible being read; its canonical id when the Bible lacks it
    QString livreNom; // the Bible's name for it, else its French or English name
    int chapitre = 0;
    QList<PlageVersets> plages; // empty: the whole chapter

    // "Jean 3", "Jean 3:16-18", "Jean 3:16,18".
    QString texte() const;
    // The first verse and the last of all the runs; 0 for a whole chapter.
    int premierVerset() const { return plages.isEmpty() ? 0 : plages.constFirst().debut; }
    int dernierVerset() const;
    bool contient(int verset) const;

    bool operator==(const ReferenceTapee &) const = default;
};

class AnalyseReference
{
    Q_DECLARE_TR_FUNCTIONS(AnalyseReference)

public:
    enum class Issue {
        Reference, // a passage of this Bible
        PasUneReference, // no book name that we know, and no number after one
        LivreInconnu, // a number after a name that is no book
        LivreAbsent, // a book this Bible lacks (the Old Testament in a New Testament)
        ChapitreHorsLivre,
        VersetsInvalides, // verse 0, or a run that goes backwards
        FormeInvalide, // a book, then something that is neither chapter nor verses
    };

    struct Resultat
    {
        Issue issue = Issue::PasUneReference;
        // Set once the book is known (a reference, or why it cannot be opened).
        std::optional<ReferenceTapee> reference;
        // Why it cannot be opened, for the reader; empty for a reference.
        QString message;
        // True when the text named a book.
        bool livreReconnu() const { return reference.has_value(); }
        bool ok() const { return issue == Issue::Reference; }
        // A book was named but no chapter ("Genèse"): chapter 1 is meant.
        bool chapitreImplicite = false;
    };

    // `livresBible`: the books of the Bible being read. Without them every canonical book
    // counts as present, with its usual number of chapters.
    explicit AnalyseReference(QList<LivreNomme> livresBible = {});

    Resultat analyser(const QString &texte) const;

    // Whether the book `livreId` (of the Bible being read) answers a filter the reader types to find it: a word of
    // one of its names (the Bible's, the French, the English) or one of its abbreviations
    // starts with it ("jo": Josué, Job, Joël, Jonas, Jean, 1 Jean…). An empty filter keeps all.
    bool correspondFiltre(int livreId, const QString &filtre) const;

    // The form texts are compared in: folded case, no accents, one apostrophe, single spaces.
    static QString plier(const QString &texte);

private:
    // The canonical id of the book a name names.
    std::optional<int> livreNomme(const QString &nomPlie) const;
    // The Bible's book that is the canonical book `idCanonique`, or null.
    const LivreNomme *livreBible(int idCanonique) const;

    QList<LivreNomme> m_livres;
    QList<int> m_idsCanoniques; // of each of m_livres
    // The Bible's own names and abbreviations, folded and without spaces, to canonical ids.
    QHash<QString, int> m_nomsBible;
};
