// Automatic backups of app.db: thinning, the once-a-day rule against a fixed clock, copies
// beside another writer, restore (refused files, kill -9 in the middle), private files.
#include "DonneesDeTest.h"
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/database/AppDatabaseSchema.h"
#include "data/database/SqliteConnection.h"
#include "data/sauvegardes/ConservationSauvegardes.h"
#include "data/sauvegardes/SauvegardesAppDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Checks the backup code from the outside. The thinning rule is fed plain lists of dates; the
// other cases build a fresh TestEnvironment with its own app.db and a SauvegardesAppDb on top of
// it. Coroutine calls are run to their end through attendre, and database contents are compared by
// the text DonneesDeTest::empreinte gives, taken before and after the step under test. Cases that
// depend on the day move a HorlogeFixe by hand, the others use the system clock. The interrupted
// restore runs in a child process, so that it can be killed while the test goes on.
template<typename T>
T attendre(QCoro::Task<T> &&task)
{
    // A named rvalue reference is an lvalue, so the task must be moved again to be handed on.
    return AttenteSynchrone::attendre(std::move(task));
}

// Reads through the environment's own database, where empreinteFichier opens the file afresh. Used
// after a restore, it therefore also shows whether the open database sees the new rows.
QString empreinteDe(TestEnvironment &env)
{
    auto db = attendre(env.databases().appDb());
    return db->runBlocking([](SqliteConnection &c) { return DonneesDeTest::empreinte(c); });
}

QString empreinteFichier(const QString &chemin)
{
    // Read-only, so that taking the fingerprint of a copy cannot change that copy.
    SqliteConnection lecture(chemin, SqliteConnection::Mode::ReadOnly);
    return DonneesDeTest::empreinte(lecture);
}

// Keeps the order of the list, so a comparison also checks that copies come newest first. Seconds
// are dropped: two moments within one minute would give the same text.
QStringList dates(const QList<QDateTime> &moments)
{
    QStringList liste;
    for (const QDateTime &m : moments)
        liste.append(m.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return liste;
}

// Both ends are included, and a start after the end gives an empty list. The result runs oldest
// first, the reverse of what aGarder is expected to return.
QList<QDateTime> parJour(const QDate &debut, const QDate &fin, QTime heure)
{
    QList<QDateTime> liste;
    for (QDate d = debut; d <= fin; d = d.addDays(1))
        liste.append(QDateTime(d, heure));
    return liste;
}
} // namespace

// QtTest runs the private slots as cases and takes a case's rows from the slot of the same name
// ending in _data. The class has no members, so nothing passes from one case to another.
class TestSauvegardes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Some rows are deliberately unsorted, while the expected lists are newest first. In the row
    // across two years, the seven days are days that have a copy, not calendar days: 3 December is
    // kept although it lies 31 days before the newest copy. 2 December is the eighth such day, and
    // newer copies already stand for its week and month, so it goes; 1 November stays as the
    // newest of its month.
    void conservation_data()
    {
        QTest::addColumn<QList<QDateTime>>("copies");
        QTest::addColumn<QStringList>("gardees");
        QTest::newRow("aucune") << QList<QDateTime>{} << QStringList{};
        // Several copies in a day: only the day's newest counts.
        QTest::newRow("meme jour") << QList<QDateTime>{QDateTime({2026, 5, 4}, {8, 0}),
                                                       QDateTime({2026, 5, 4}, {20, 0}),
                                                       QDateTime({2026, 5, 4}, {12, 0})}
                                   << QStringList{QStringLiteral("2026-05-04 20:00")};
        // 29 Dec 2025 to 4 Jan 2026 is one ISO week across the new year.
        QTest::newRow("semaine a cheval sur deux annees")
            << QList<QDateTime>{QDateTime({2025, 12, 29}, {9, 0}), QDateTime({2025, 12, 20}, {9, 0}),
                                QDateTime({2025, 11, 1}, {9, 0}),  QDateTime({2026, 1, 3}, {9, 0}),
                                QDateTime({2025, 12, 12}, {9, 0}), QDateTime({2025, 12, 5}, {9, 0}),
                                QDateTime({2025, 12, 4}, {9, 0}),  QDateTime({2025, 12, 3}, {9, 0}),
                                QDateTime({2025, 12, 2}, {9, 0})}
            << QStringList{QStringLiteral("2026-01-03 09:00"), QStringLiteral("2025-12-29 09:00"),
                           QStringLiteral("2025-12-20 09:00"), QStringLiteral("2025-12-12 09:00"),
                           QStringLiteral("2025-12-05 09:00"), QStringLiteral("2025-12-04 09:00"),
                           QStringLiteral("2025-12-03 09:00"), QStringLiteral("2025-11-01 09:00")};
        // A copy every day for a year: 7 days, the Sundays of the 3 weeks before this one and
        // the last day of the 11 months before this one.
        QStringList annee{
            QStringLiteral("2026-12-31 03:00"), QStringLiteral("2026-12-30 03:00"), QStringLiteral("2026-12-29 03:00"),
            QStringLiteral("2026-12-28 03:00"), QStringLiteral("2026-12-27 03:00"), QStringLiteral("2026-12-26 03:00"),
            QStringLiteral("2026-12-25 03:00"), QStringLiteral("2026-12-20 03:00"), QStringLiteral("2026-12-13 03:00"),
            QStringLiteral("2026-11-30 03:00"), QStringLiteral("2026-10-31 03:00"), QStringLiteral("2026-09-30 03:00"),
            QStringLiteral("2026-08-31 03:00"), QStringLiteral("2026-07-31 03:00"), QStringLiteral("2026-06-30 03:00"),
            QStringLiteral("2026-05-31 03:00"), QStringLiteral("2026-04-30 03:00"), QStringLiteral("2026-03-31 03:00"),
            QStringLiteral("2026-02-28 03:00"), QStringLiteral("2026-01-31 03:00")};
        // The rules overlap: Sunday 27 December is both one of the seven days and the newest of
        // its week. The weeks thus add only the 20th and the 13th, and 7 + 2 + 11 months makes the
        // 20 copies listed.
        QTest::newRow("une annee") << parJour({2026, 1, 1}, {2026, 12, 31}, {3, 0}) << annee;
        // A second year of copies changes nothing: the months reach from December 2026 back to
        // January 2026, so December 2025 is already out.
        QTest::newRow("deux annees") << parJour({2025, 1, 1}, {2026, 12, 31}, {3, 0}) << annee;
    }

    void conservation()
    {
        QFETCH(QList<QDateTime>, copies);
        QFETCH(QStringList, gardees);
        QCOMPARE(dates(ConservationSauvegardes::aGarder(copies)), gardees);
    }

    // A simulated year: a change every day but Sundays, a check at 09:00 and 21:00. At most
    // one copy a day, none without a change, and the folder thinned as it goes.
    void uneAnneeDeSauvegardesAutomatiques()
    {
        TestEnvironment env;
        HorlogeFixe horloge(QDateTime({2026, 1, 1}, {9, 0}));
        // The clock is declared before the backups that consult it, and so outlives them. Each
        // later call to regler changes the time they see.
        SauvegardesAppDb sauvegardes(env.databases(), horloge);
        auto db = attendre(env.databases().appDb());
        int prises = 0;
        for (QDate jour(2026, 1, 1); jour <= QDate(2026, 12, 31); jour = jour.addDays(1)) {
            horloge.regler(QDateTime(jour, {9, 0}));
            // With no write on a Sunday, app.db is still as Saturday's copy has it, and the
            // morning check must find nothing to do.
            if (jour.dayOfWeek() != Qt::Sunday)
                DonneesDeTest::ecrire(*db, [jour](SqliteConnection &c) {
                    // The same verse is replaced each time with a new date: the content changes,
                    // yet there is still one favourite at the end.
                    c.execute(QStringLiteral("INSERT OR REPLACE INTO favoris (langue, livre_abreviation, livre_nom, "
                                             "chapitre, verset, texte, date_ajout) VALUES ('fr', 'jo', 'Jean', 1, 1, "
                                             "'t', ?)"),
                              {jour.toString(Qt::ISODate)});
                });
            prises += attendre(sauvegardes.sauvegarderSiDue()) ? 1 : 0;
            horloge.regler(QDateTime(jour, {21, 0}));
            // The evening check must always decline: on a working day because the morning took a
            // copy, on a Sunday because nothing changed.
            QVERIFY(!attendre(sauvegardes.sauvegarderSiDue()));
        }
        QCOMPARE(prises, 365 - 52); // 2026 has 52 Sundays
        const QList<Sauvegarde> liste = attendre(sauvegardes.lister());
        QStringList noms;
        for (const Sauvegarde &s : liste)
            noms.append(QFileInfo(s.chemin).fileName());
        // Sunday 27 and 20 December had no change: Saturday's copy stands for their week.
        QCOMPARE(noms.first(), QStringLiteral("sefalu-2026-12-31_09-00-00.db"));
        QVERIFY(noms.contains(QStringLiteral("sefalu-2026-12-26_09-00-00.db")));
        QVERIFY(noms.contains(QStringLiteral("sefalu-2026-12-19_09-00-00.db")));
        QVERIFY(noms.contains(QStringLiteral("sefalu-2026-01-31_09-00-00.db")));
        // The copy of the 31st stands for January, so the one of the 30th must have been thinned
        // away.
        QVERIFY(!noms.contains(QStringLiteral("sefalu-2026-01-30_09-00-00.db")));
        // The seven newest days with a copy are 31, 30, 29, 28, 26, 25 and 24 December. The weeks
        // add the 19th and the 12th, the months January to November add eleven: 20.
        QCOMPARE(liste.size(), 20);
        QCOMPARE(liste.first().favoris, 1);
    }

    // A backup that fails (here: a file stands where the folder should be) is logged and
    // tried again only a day later.
    void echecRetenteLeLendemain()
    {
        TestEnvironment env;
        HorlogeFixe horloge(QDateTime({2026, 3, 1}, {9, 0}));
        SauvegardesAppDb sauvegardes(env.databases(), horloge);
        attendre(env.databases().appDb());
        const QString dossier = SauvegardesAppDb::dossier(env.paths());
        QFile bouchon(dossier);
        QVERIFY(bouchon.open(QIODevice::WriteOnly));
        bouchon.close();
        // Has to come before the call that warns. It is also a check: QtTest fails the case if the
        // announced message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Backup failed, next try in a day")));
        QVERIFY(!attendre(sauvegardes.sauvegarderSiDue()));
        // The obstacle goes before the second check, so a refusal at 20:00 can only come from the
        // wait after the failure, eleven hours earlier.
        QVERIFY(QFile::remove(dossier));
        horloge.regler(QDateTime({2026, 3, 1}, {20, 0}));
        QVERIFY(!attendre(sauvegardes.sauvegarderSiDue()));
        // Still no folder: the second check did not even begin a copy.
        QVERIFY(!QFileInfo::exists(dossier));
        // Exactly 24 hours after the failure, so the limit itself already allows a new try.
        horloge.regler(QDateTime({2026, 3, 2}, {9, 0}));
        QVERIFY(attendre(sauvegardes.sauvegarderSiDue()));
        QCOMPARE(attendre(sauvegardes.lister()).size(), 1);
    }

    // Another connection holds the write lock with a change not yet committed: the copy does
    // not wait for it and holds only what was committed.
    void copiePendantQuUnAutreEcrit()
    {
        TestEnvironment env;
        SauvegardesAppDb sauvegardes(env.databases(), Horloge::systeme());
        auto db = attendre(env.databases().appDb());
        DonneesDeTest::ecrire(*db, [](SqliteConnection &c) { DonneesDeTest::remplir(c); });
        const QString avant = empreinteDe(env);
        SqliteConnection autre(env.dataFile(QStringLiteral("app.db")), SqliteConnection::Mode::ReadWrite);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write to
        // take it.
        autre.execute(QStringLiteral("BEGIN IMMEDIATE"));
        autre.execute(QStringLiteral("DELETE FROM favoris"));
        const Sauvegarde copie = attendre(sauvegardes.sauvegarder());
        // Committed only after the copy is made. From here app.db has no favourites, so the copy
        // can match the earlier fingerprint only if it left the pending delete out.
        autre.execute(QStringLiteral("COMMIT"));
        QCOMPARE(empreinteFichier(copie.chemin), avant);
        QCOMPARE(copie.favoris, 2);
        QCOMPARE(copie.surlignages, 3);
        QCOMPARE(copie.plans, 2);
        SqliteConnection lecture(copie.chemin, SqliteConnection::Mode::ReadOnly);
        QCOMPARE(lecture.queryValue(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(lecture.userVersion(), AppDatabaseSchema::version);
        // Whole by itself: no journal beside it.
        QCOMPARE(lecture.queryValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    }

    void dossierEtCopiesPrives()
    {
        TestEnvironment env;
        SauvegardesAppDb sauvegardes(env.databases(), Horloge::systeme());
        const Sauvegarde copie = attendre(sauvegardes.sauvegarder());
        const QFileInfo dossier(SauvegardesAppDb::dossier(env.paths()));
        // Qt also reports what the current user may do, which depends on who runs the test. Those
        // flags are masked out, leaving owner, group and others: the folder must come to 0700 and
        // the copy to 0600.
        const auto utilisateur = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE((dossier.permissions() & ~utilisateur).toInt(),
                 (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner).toInt());
        QCOMPARE((QFileInfo(copie.chemin).permissions() & ~utilisateur).toInt(),
                 (QFile::ReadOwner | QFile::WriteOwner).toInt());
        // The copy is the only file listed, with no journal or working file left beside it.
        QCOMPARE(QDir(dossier.absoluteFilePath()).entryList(QDir::Files),
                 QStringList{QFileInfo(copie.chemin).fileName()});
    }

    void copieAvantMiseAJourDuSchema()
    {
        TestEnvironment env;
        auto db = attendre(env.databases().appDb());
        DonneesDeTest::ecrire(*db, [](SqliteConnection &c) {
            DonneesDeTest::remplir(c);
            // A file as version 7 left it: highlights not yet dated.
            c.execute(QStringLiteral("ALTER TABLE surlignages DROP COLUMN date_maj"));
            c.setUserVersion(7);
        });
        // The test lets go of its handle before the restart, so that the opening below is a fresh
        // one that finds version 7.
        db.reset();
        env.redemarrer();
        // This opening alone must produce the copy: the SauvegardesAppDb made afterwards only
        // lists the folder.
        attendre(env.databases().appDb());
        SauvegardesAppDb sauvegardes(env.databases(), Horloge::systeme());
        const QList<Sauvegarde> liste = attendre(sauvegardes.lister());
        QCOMPARE(liste.size(), 1);
        SqliteConnection copie(liste.first().chemin, SqliteConnection::Mode::ReadOnly);
        // Version 7 inside the copy shows it was taken before the update touched the file.
        QCOMPARE(copie.userVersion(), 7);
        QCOMPARE(liste.first().favoris, 2);
    }

    void restaurer()
    {
        TestEnvironment env;
        SauvegardesAppDb sauvegardes(env.databases(), Horloge::systeme());
        auto db = attendre(env.databases().appDb());
        DonneesDeTest::ecrire(*db, [](SqliteConnection &c) { DonneesDeTest::remplir(c); });
        const QString etatSauvegarde = empreinteDe(env);
        const Sauvegarde ancienne = attendre(sauvegardes.sauvegarder());
        DonneesDeTest::ecrire(*db, [](SqliteConnection &c) {
            c.execute(QStringLiteral("DELETE FROM plans_lecture"));
            c.execute(QStringLiteral("DELETE FROM surlignages"));
        });
        const QString etatActuel = empreinteDe(env);
        attendre(sauvegardes.restaurer(ancienne.chemin));
        // The same open database sees the restored rows, cascade and all.
        QCOMPARE(empreinteDe(env), etatSauvegarde);
        // The state before the restore was kept: the day's newest copy, the one that stays.
        const QList<Sauvegarde> liste = attendre(sauvegardes.lister());
        // Restoring first saves the current state, and thinning then keeps one copy for the day.
        // The file just restored from is therefore no longer in the folder.
        QCOMPARE(liste.size(), 1);
        QCOMPARE(empreinteFichier(liste.first().chemin), etatActuel);
        // Writing goes on as before.
        DonneesDeTest::ecrire(*db, [](SqliteConnection &c) { c.execute(QStringLiteral("DELETE FROM favoris")); });
    }

    // The sql column has three uses: empty, the bytes of contenu are written as they are; "future"
    // or "tronquee", a real backup is altered; otherwise the text is run as SQL on a new database.
    void restaurationRefusee_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("sql");
        QTest::newRow("texte") << QByteArray("pas une base") << QString();
        // SQLite opens a file of zero bytes as a valid empty database, so opening it without error
        // is not enough to accept it.
        QTest::newRow("vide") << QByteArray() << QString();
        QTest::newRow("autre base") << QByteArray() << QStringLiteral("CREATE TABLE t (x); PRAGMA user_version = 3;");
        QTest::newRow("version future") << QByteArray() << QStringLiteral("future");
        QTest::newRow("tronquee") << QByteArray() << QStringLiteral("tronquee");
    }

    void restaurationRefusee()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, sql);
        TestEnvironment env;
        SauvegardesAppDb sauvegardes(env.databases(), Horloge::systeme());
        auto db = attendre(env.databases().appDb());
        DonneesDeTest::ecrire(*db, [](SqliteConnection &c) {
            DonneesDeTest::remplir(c);
            DonneesDeTest::ajouterSurlignages(c, 3000);
        });
        const QString avant = empreinteDe(env);
        const QString chemin = env.dataFile(QStringLiteral("choisie.db"));
        if (sql == QLatin1String("future") || sql == QLatin1String("tronquee")) {
            const Sauvegarde copie = attendre(sauvegardes.sauvegarder());
            // Moved rather than copied, which empties the backup folder; the count of 0 at the end
            // depends on it.
            QVERIFY(QFile::rename(copie.chemin, chemin));
            if (sql == QLatin1String("future")) {
                SqliteConnection c(chemin, SqliteConnection::Mode::ReadWrite);
                c.setUserVersion(AppDatabaseSchema::version + 1);
            } else {
                QVERIFY(QFile::resize(chemin, QFileInfo(chemin).size() / 2));
            }
        } else if (!sql.isEmpty()) {
            SqliteConnection c(chemin, SqliteConnection::Mode::ReadWriteCreate);
            c.execute(sql);
        } else {
            // The file is closed at the end of this block, so its bytes are written out before the
            // restore reads them.
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenu);
        }
        try {
            attendre(sauvegardes.restaurer(chemin));
            // Reached only if the restore did not throw.
            QFAIL("restored");
        } catch (const SefaluError &erreur) {
            QVERIFY2(erreur.genre() == GenreErreur::SauvegardeInutilisable ||
                         erreur.genre() == GenreErreur::FichierIllisible,
                     qPrintable(erreur.message()));
        }
        QCOMPARE(empreinteDe(env), avant);
        // A refused file must not leave a copy of the current state either, although an accepted
        // restore makes one.
        QCOMPARE(attendre(sauvegardes.lister()).size(), 0);
    }

    // The tool restores a large copy and is killed at a random moment: app.db is then the old
    // data or the restored data, whole, never a mix.
    void restaurationInterrompue()
    {
        TestEnvironment env;
        SauvegardesAppDb sauvegardes(env.databases(), Horloge::systeme());
        auto db = attendre(env.databases().appDb());
        DonneesDeTest::ecrire(*db, [](SqliteConnection &c) { DonneesDeTest::ajouterSurlignages(c, 60000); });
        const Sauvegarde grande = attendre(sauvegardes.sauvegarder());
        const QString grandeEmpreinte = empreinteFichier(grande.chemin);
        const QString choisie = env.dataFile(QStringLiteral("grande.db"));
        // Kept outside the backup folder, where the copies made by the restores below could get it
        // thinned away.
        QVERIFY(QFile::copy(grande.chemin, choisie));
        DonneesDeTest::ecrire(*db, [](SqliteConnection &c) {
            c.execute(QStringLiteral("DELETE FROM surlignages"));
            DonneesDeTest::remplir(c);
        });
        const QString petiteEmpreinte = empreinteDe(env);
        db.reset();
        env.redemarrer();
        const QString config = env.ecrireInstallation();
        int anciennes = 0;
        int nouvelles = 0;
        for (int essai = 0; essai < 8; ++essai) {
            QProcess cli;
            QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
            environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), env.assetsRoot());
            // Variables inherited from the caller's shell are removed, so that only the options
            // given below name the data folder and the configuration.
            environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
            environnement.remove(QStringLiteral("SEFALU_CONFIG"));
            cli.setProcessEnvironment(environnement);
            QSignalSpy fini(&cli, &QProcess::finished);
            cli.start(QStringLiteral(SEFALU_CLI),
                      {QStringLiteral("--data-dir"), env.paths().dataDir(), QStringLiteral("--config"), config,
                       QStringLiteral("restore-backup"), choisie});
            QVERIFY(cli.waitForStarted());
            // A delay of 5 to 399 ms, the upper bound being excluded. With cli as its context, the
            // timer is dropped if the tool ends first and cli is destroyed.
            QTimer::singleShot(int(QRandomGenerator::global()->bounded(5, 400)), &cli, &QProcess::kill);
            // The spy's wait runs the event loop, which the kill timer needs in order to fire;
            // QProcess::waitForFinished would block it.
            QVERIFY(fini.wait(30000));
            // Opened for writing because SQLite may have to recover from a journal left by the
            // killed process, and because the small state is put back through this connection.
            SqliteConnection apres(env.dataFile(QStringLiteral("app.db")), SqliteConnection::Mode::ReadWrite);
            QCOMPARE(apres.queryValue(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
            const QString etat = DonneesDeTest::empreinte(apres);
            QVERIFY2(etat == petiteEmpreinte || etat == grandeEmpreinte, qPrintable(etat));
            if (etat == grandeEmpreinte) {
                ++nouvelles;
                // Back to the small state for the next try.
                apres.execute(QStringLiteral("DELETE FROM surlignages"));
                apres.execute(QStringLiteral("DELETE FROM favoris"));
                apres.execute(QStringLiteral("DELETE FROM plans_lecture"));
                apres.execute(QStringLiteral("DELETE FROM users_profile"));
                apres.execute(QStringLiteral("DELETE FROM challenges"));
                apres.execute(QStringLiteral("DELETE FROM challenge_participants"));
                apres.execute(QStringLiteral("DELETE FROM challenge_progression"));
                // Must bring the fingerprint back to petiteEmpreinte, or the next try would fail
                // even with app.db left untouched.
                DonneesDeTest::remplir(apres);
            } else {
                ++anciennes;
            }
        }
        // Only printed: how the tries divide depends on the speed of the machine, so no number is
        // required of either side.
        qInfo() << "restore killed" << anciennes << "times before its end," << nouvelles << "after";
    }
};

// No GUI is needed, but the application object is: the timer and the child process rely on its
// event loop.
QTEST_GUILESS_MAIN(TestSauvegardes)
#include "tst_sauvegardes.moc"
