#include "SpanishEncliticRule.h"

#include <QString>

#include <array>

namespace {
constexpr std::array<QStringView, 11> kPronoms{u"me",  u"te", u"se",  u"le",  u"les", u"lo",
                                               u"los", u"la", u"las", u"nos", u"os"};

// Short imperatives and preterites that take enclitics although they match no ending below.
constexpr std::array<QStringView, 12> kVerbesCourts{u"vi", u"di", u"dí",  u"da",  u"dá",  u"haz",
                                                    u"he", u"ve", u"ten", u"pon", u"sal", u"ven"};

// Accented words that are not verbs: an accent is otherwise a good sign of a verb form.
constexpr std::array<QStringView, 26> kMotsAccentues{
    u"qué",     u"cuánto",  u"cuánta", u"cuántos", u"cuántas", u"cómo", u"dónde", u"cuándo", u"quién",
    u"quiénes", u"también", u"así",    u"allí",    u"aquí",    u"allá", u"acá",   u"además", u"después",
    u"jamás",   u"más",     u"según",  u"aún",     u"él",      u"tú",   u"mí",    u"sí"};

template<std::size_t N>
bool contient(const std::array<QStringView, N> &liste, QStringView mot)
{
    for (QStringView element : liste) {
        if (mot.compare(element, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// True when a written accent falls on one of the last two syllables: the mark of verb forms
// such as "manifestaré", "dió", or "sáca", "púse", whose accent the enclitic brings.
// Words stressed earlier ("ejército") are mostly nouns.
bool accentueSurLesDeuxDernieresSyllabes(QStringView mot)
{
    static const QString accents = QStringLiteral("áéíóúÁÉÍÓÚ");
    static const QString voyelles = QStringLiteral("aeiouüAEIOUÜáéíóúÁÉÍÓÚ");
    int noyauxApres = 0;
    bool dansUnNoyau = false;
    for (qsizetype i = mot.size() - 1; i >= 0; --i) {
        const QChar c = mot.at(i);
        if (accents.contains(c))
            return noyauxApres <= 1;
        const bool voyelle = voyelles.contains(c);
        if (voyelle && !dansUnNoyau)
            ++noyauxApres;
        dansUnNoyau = voyelle;
    }
    return false;
}

bool ressembleAUnVerbe(QStringView mot)
{
    if (contient(kVerbesCourts, mot))
        return true;
    // A bare pronoun or a two-letter word ("se", "no", "os") never carries the addition.
    if (mot.size() <= 2 || contient(kPronoms, mot))
        return false;
    if (contient(kMotsAccentues, mot))
        return false;
    if (accentueSurLesDeuxDernieresSyllabes(mot))
        return true;
    const QString minuscule = mot.toString().toLower();
    for (QStringView fin : {u"r", u"d", u"ndo", u"me", u"nos", u"te", u"se"}) {
        if (minuscule.endsWith(fin))
            return true;
    }
    return false;
}
} // namespace

bool SpanishEncliticRule::resteSoude(QStringView motPrecedent, bool debutDePhrase, QStringView ajout)
{
    if (motPrecedent.isEmpty() || !contient(kPronoms, ajout))
        return false;
    // A capitalised word inside a sentence is a name ("Josué", "Dios"), not a verb.
    if (motPrecedent.front().isUpper() && !debutDePhrase)
        return false;
    return ressembleAUnVerbe(motPrecedent);
}
