// Reading resumes at the last chapter read and the verse at the top of its page.
#include "BancLecture.h"
#include "core/utils/AttenteSynchrone.h"
#include "providers/DerniereLecture.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

class TestDerniereLecture : public QObject
{
    Q_OBJECT

private:
    std::optional<PacksLecture> m_packs;

    // The abbreviation must belong to a loaded book: the iterator is dereferenced without being
    // compared to cend().
    static const Livre &livre(const BibleProvider &bible, const QString &abreviation)
    {
        const QList<Livre> &livres = bible.livres();
        return *std::find_if(livres.cbegin(), livres.cend(),
                             [&](const Livre &l) { return l.abreviation == abreviation; });
    }

private Q_SLOTS:
    void initTestCase() { m_packs.emplace(); }

    void reprendAuDernierChapitreEtAuVerset()
    {
        BancLecture banc(*m_packs);
        BibleProvider &bible = *banc.provider;
        {
            DerniereLecture derniere(bible, banc.env.preferences());
            AttenteSynchrone::attendre(bible.initAsync());
            // Nothing read yet: nothing opens.
            QVERIFY(!bible.livreCourant());
            AttenteSynchrone::attendre(bible.chargerChapitreAsync(livre(bible, QStringLiteral("jo")), 3));
            derniere.noterVersetEnHaut(14);
            // A verse noted for another chapter than the open one is ignored.
            AttenteSynchrone::attendre(bible.chargerChapitreAsync(livre(bible, QStringLiteral("ps")), 23));
            AttenteSynchrone::attendre(bible.chargerChapitreAsync(livre(bible, QStringLiteral("jo")), 3));
            derniere.noterVersetEnHaut(16);
            // Back to the book list: the chapter stays the one to resume.
            bible.fermerLecture();
        }
        const auto gardee = banc.env.preferences().getDerniereLecture();
        QVERIFY(gardee);
        QCOMPARE(gardee->abreviation, QStringLiteral("jo"));
        QCOMPARE(gardee->chapitre, 3);
        QCOMPARE(gardee->verset, 16);

        // The next start: a new reading state on the same preferences.
        BibleProvider suivante(banc.env.databases(), banc.env.preferences(), banc.horloge);
        DerniereLecture reprise(suivante, banc.env.preferences());
        QSignalSpy chapitre(&suivante, &BibleProvider::chapitreChanged);
        AttenteSynchrone::attendre(suivante.initAsync());
        QTRY_VERIFY(suivante.livreCourant().has_value());
        QTRY_VERIFY(suivante.etatChapitre()->statut() != EtatChargement::Statut::Chargement);
        QCOMPARE(suivante.livreCourant()->abreviation, QStringLiteral("jo"));
        QCOMPARE(suivante.chapitreCourant(), 3);
        QCOMPARE(suivante.versetCible(), 16);
        // Resuming keeps the verse it resumed at.
        QCOMPARE(banc.env.preferences().getDerniereLecture()->verset, 16);
    }

    void unChapitreOuvertAvantLaRepriseGagne()
    {
        BancLecture banc(*m_packs);
        banc.env.preferences().setDerniereLecture({QStringLiteral("jo"), 3, 5});
        BibleProvider &bible = *banc.provider;
        AttenteSynchrone::attendre(bible.initAsync());
        AttenteSynchrone::attendre(bible.chargerChapitreAsync(livre(bible, QStringLiteral("ps")), 23));
        // Resuming decides at once: a chapter load would already be under way.
        DerniereLecture derniere(bible, banc.env.preferences());
        QVERIFY(bible.etatChapitre()->statut() != EtatChargement::Statut::Chargement);
        QCOMPARE(bible.livreCourant()->abreviation, QStringLiteral("ps"));
        QCOMPARE(bible.chapitreCourant(), 23);
    }

    void unChapitreQuiNExistePlusNOuvreRien()
    {
        BancLecture banc(*m_packs);
        banc.env.preferences().setDerniereLecture({QStringLiteral("jo"), 99, 0});
        BibleProvider &bible = *banc.provider;
        DerniereLecture derniere(bible, banc.env.preferences());
        AttenteSynchrone::attendre(bible.initAsync());
        // The books came in and resuming decided: a chapter load would already be under way.
        QVERIFY(bible.etatChapitre()->statut() != EtatChargement::Statut::Chargement);
        QVERIFY(!bible.livreCourant());
    }
};

QTEST_MAIN(TestDerniereLecture)
#include "tst_dernierelecture.moc"
