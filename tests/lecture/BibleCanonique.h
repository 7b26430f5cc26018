#pragma once

#include "BibleText.h"

#include <QByteArray>
#include <QString>

class TestEnvironment;

// A Bible with the real canon for reading tests: the 66 books (or the New Testament alone)
// with their ids, abbreviations and chapter counts, three verses per chapter, plus every
// verse of the verse-of-the-day rotation. Texts name the language and the verse
// ("[fr] Jean 3:16"), so a test sees which Bible answered.
namespace BibleCanonique {
BibleText texte(const QString &code, bool nouveauTestamentSeul = false);
QString texteVerset(const QString &code, const QString &nomLivre, int chapitre, int verset);
// Gives chapter `chapitre` of book `livreId` exactly the verses numbered `versets`, with
// texts of the same form, keeping the verses in order.
void remplacerChapitre(BibleText &texte, const QString &code, int livreId, int chapitre, const QList<int> &versets);
// Replaces the shipped Bible of `code` in the environment's assets; call before its first use.
void installer(TestEnvironment &env, const QString &code, bool nouveauTestamentSeul = false);
} // namespace BibleCanonique
