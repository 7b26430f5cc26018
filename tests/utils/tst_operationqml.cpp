// Operations that QML starts: the one result QML reads with `.then`, the reader's message in
// the interface language with the detail in the log only, the owner's `echec` announcement
// when it gives a sentence, and an owner destroyed while its operation waits.
#include "core/errors/SefaluError.h"
#include "core/utils/OperationQml.h"
#include "l10n/AppLocalizations.h"

#include <QCoroQml>
#include <QCoroSignal>
#include <QPointer>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcEssai, "sefalu.test.operation")

namespace {

// The step an operation waits for; the test lets it go.
class Declencheur : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    // The coroutine apres listens from its co_await onwards; an emission before that is lost, and
    // the operation goes on waiting.
    void pret();
};

// Sends refusDe down its std::runtime_error branch, so this value is not cast to a GenreErreur.
constexpr int erreurEtrangere = -1;

QCoro::Task<int> valeurDe(int valeur)
{
    co_return valeur;
}

QCoro::Task<void> sansValeur()
{
    co_return;
}

// Throws before any suspension, yet the call itself does not throw: a coroutine keeps the
// exception in its task, and it comes out where the task is awaited. The detail is taken by value
// so that the coroutine frame holds its own copy.
QCoro::Task<int> refusDe(int genre, QString detail)
{
    if (genre == erreurEtrangere)
        throw std::runtime_error(detail.toStdString());
    throw SefaluError(detail, static_cast<GenreErreur>(genre));
    // Not reached, but a co_return in the body is what makes this function a coroutine. Without it
    // the throw would leave at the call, before operationQml had a task to follow.
    co_return 0;
}

QCoro::Task<QString> apres(Declencheur *declencheur, bool reussir)
{
    // Nothing here refers to the owner, so the coroutine can resume after the owner is gone. The
    // trigger itself must still be alive.
    co_await qCoro(declencheur, &Declencheur::pret);
    if (!reussir)
        throw SefaluError(QStringLiteral("disque retiré pendant l'écriture"), GenreErreur::FichierIllisible);
    co_return QStringLiteral("écrit");
}

} // namespace

// An object that offers operations to QML, as the providers do.
class Proprietaire : public QObject
{
    Q_OBJECT

public:
    // The empty QString is the sentence: without one, a failure is told in the result and not
    // announced through echec.
    Q_INVOKABLE QCoro::QmlTask valeur(int v) { return operationQml(this, valeurDe(v), QString(), lcEssai); }
    Q_INVOKABLE QCoro::QmlTask rien() { return operationQml(this, sansValeur(), QString(), lcEssai); }
    Q_INVOKABLE QCoro::QmlTask refus(int genre, const QString &detail, const QString &phrase)
    {
        return operationQml(this, refusDe(genre, detail), phrase, lcEssai);
    }
    // m_declencheur must be set before the call, since apres starts waiting on it straight away.
    Q_INVOKABLE QCoro::QmlTask attendre(bool reussir, const QString &phrase)
    {
        return operationQml(this, apres(m_declencheur, reussir), phrase, lcEssai);
    }
    Q_INVOKABLE QCoro::QmlTask immediat()
    {
        // The result is already known, so no coroutine is needed. The qualifier on echec matters:
        // inside this class the bare name is the signal.
        return OperationQml::immediat(OperationQml::echec(QStringLiteral("Rien à ouvrir.")));
    }

    // What `attendre` waits for, which outlives the owner as the database or the network does.
    Declencheur *m_declencheur = nullptr;

Q_SIGNALS:
    void echec(const QString &message);
};

// Where the QML callbacks put the results they are given.
class Recueil : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void recevoir(const QVariantMap &resultat)
    {
        // Stored before the signal goes out, so that whoever wakes on recu finds the result in the
        // list.
        resultats.append(resultat);
        Q_EMIT recu();
    }
    // A list rather than the latest value, so that a callback run twice shows.
    QList<QVariantMap> resultats;

Q_SIGNALS:
    void recu();
};

// The cases share one engine, one collector, one set of texts and one trigger. What a case leaves
// behind is reset by init (the language) and by depuisQml (the results and the global
// proprietaire).
class TestOperationQml : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    Recueil m_recueil;
    AppLocalizations m_textes;
    Declencheur m_declencheur;

    // Runs `appel` on `proprietaire` from QML, the way a screen does, and returns the one
    // result its callback received.
    QVariantMap depuisQml(Proprietaire *proprietaire, const QString &appel, const std::function<void()> &pendant = {})
    {
        m_recueil.resultats.clear();
        m_engine.globalObject().setProperty(QStringLiteral("proprietaire"), m_engine.newQObject(proprietaire));
        // An object without a parent given to newQObject belongs to the JavaScript side by
        // default, and the garbage collector could delete it. Here the caller owns it, often on
        // its stack.
        QJSEngine::setObjectOwnership(proprietaire, QJSEngine::CppOwnership);
        // Set up before the script runs, since an operation that does not wait may deliver its
        // result early.
        QSignalSpy recu(&m_recueil, &Recueil::recu);
        const QJSValue retour =
            m_engine.evaluate(QStringLiteral("proprietaire.%1.then(r => recueil.recevoir(r))").arg(appel));
        // A script that fails gives an empty map, and the warning also fails the case through
        // failOnWarning.
        if (retour.isError()) {
            qWarning("%s", qPrintable(retour.toString()));
            return {};
        }
        // Runs once the operation has started and its callback is attached, which lets a case act
        // while the operation is suspended.
        if (pendant)
            pendant();
        // wait looks for a new emission, so a result that has already come must be checked first
        // or the call would sit out its five seconds.
        if (recu.isEmpty() && !recu.wait(5000))
            return {};
        m_engine.globalObject().deleteProperty(QStringLiteral("proprietaire"));
        // Two results give an empty map, as none does, so the caller's comparisons fail.
        return m_recueil.resultats.size() == 1 ? m_recueil.resultats.constFirst() : QVariantMap();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Makes the QmlTask type known to the engine; scripts need it to call then on what the
        // operations return.
        QCoro::Qml::registerTypes();
        m_engine.globalObject().setProperty(QStringLiteral("recueil"), m_engine.newQObject(&m_recueil));
        QJSEngine::setObjectOwnership(&m_recueil, QJSEngine::CppOwnership);
    }

    void init()
    {
        // init runs before each data row, so the English set by a row of echec does not reach the
        // next.
        m_textes.appliquer(Langue::fr);
        // Only the warnings a case expects are written (Qt's own catalogues may be missing).
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!No translation catalogue)")));
    }

    void reussite_data()
    {
        QTest::addColumn<QString>("appel");
        QTest::addColumn<QVariant>("valeur");
        QTest::newRow("a value") << QStringLiteral("valeur(42)") << QVariant(42);
        QTest::newRow("no value: true") << QStringLiteral("rien()") << QVariant(true);
    }

    void reussite()
    {
        QFETCH(QString, appel);
        QFETCH(QVariant, valeur);
        Proprietaire proprietaire;
        QSignalSpy echecs(&proprietaire, &Proprietaire::echec);
        const QVariantMap r = depuisQml(&proprietaire, appel);
        QCOMPARE(r.value(QStringLiteral("ok")), QVariant(true));
        // Compared as text, because a number that has been through JavaScript may come back as
        // another numeric type: 42 gives "42" either way.
        QCOMPARE(r.value(QStringLiteral("valeur")).toString(), valeur.toString());
        QVERIFY(!r.contains(QStringLiteral("message")));
        QCOMPARE(echecs.count(), 0);
    }

    // A row expects an announcement exactly when it has a sentence. The %1 in the sentence is
    // where the reader's message goes.
    void echec_data()
    {
        QTest::addColumn<int>("langue");
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("annonce");
        const QString reseauFr =
            QStringLiteral("Le serveur ne répond pas. Vérifiez votre connexion Internet et réessayez.");
        const QString reseauEn =
            QStringLiteral("The server does not answer. Check your Internet connection and try again.");
        const int reseau = int(GenreErreur::Reseau);
        QTest::newRow("no sentence: the screen tells") << int(Langue::fr) << reseau << QString() << reseauFr << false;
        QTest::newRow("a sentence: announced") << int(Langue::fr) << reseau << QStringLiteral("Ajout impossible : %1")
                                               << QStringLiteral("Ajout impossible : ") + reseauFr << true;
        QTest::newRow("English interface") << int(Langue::en) << reseau << QStringLiteral("Could not add: %1")
                                           << QStringLiteral("Could not add: ") + reseauEn << true;
        QTest::newRow("English, another kind")
            << int(Langue::en) << int(GenreErreur::Annulee) << QString() << QStringLiteral("Cancelled.") << false;
        QTest::newRow("not one of ours") << int(Langue::fr) << erreurEtrangere << QString()
                                         << QStringLiteral("Une erreur inattendue s'est produite.") << false;
    }

    void echec()
    {
        QFETCH(int, langue);
        QFETCH(int, genre);
        QFETCH(QString, phrase);
        QFETCH(QString, message);
        QFETCH(bool, annonce);
        // Must come before the operation is started, since the refusal and its message are
        // produced during depuisQml.
        m_textes.appliquer(static_cast<Langue>(langue));
        const QString detail = QStringLiteral("connexion refusée par 127.0.0.1:9");
        Proprietaire proprietaire;
        QSignalSpy echecs(&proprietaire, &Proprietaire::echec);
        // The detail is logged, after the sentence when there is one.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^%1%2$").arg(QRegularExpression::escape(phrase.section(u'%', 0, 0)),
                                                            QRegularExpression::escape(detail))));
        // The number is filled in first, then detail and phrase in a single pass. Chaining a
        // further arg would replace the %1 inside the phrase instead of leaving it for
        // operationQml.
        const QVariantMap r =
            depuisQml(&proprietaire, QStringLiteral("refus(%1, \"%2\", \"%3\")").arg(genre).arg(detail, phrase));
        QCOMPARE(r.value(QStringLiteral("ok")), QVariant(false));
        QCOMPARE(r.value(QStringLiteral("message")).toString(), message);
        QVERIFY(!r.contains(QStringLiteral("valeur")));
        QCOMPARE(echecs.count(), annonce ? 1 : 0);
        if (annonce)
            QCOMPARE(echecs.constFirst().constFirst().toString(), message);
    }

    void immediat()
    {
        Proprietaire proprietaire;
        // The whole map is compared, so its trip through JavaScript must neither add nor lose a
        // key.
        const QVariantMap r = depuisQml(&proprietaire, QStringLiteral("immediat()"));
        QCOMPARE(r, OperationQml::echec(QStringLiteral("Rien à ouvrir.")));
    }

    // A screen closed while its operation waits: the result still reaches QML, nothing is
    // announced on the dead owner, nothing crashes.
    void proprietaireDetruit_data()
    {
        QTest::addColumn<bool>("reussir");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("success") << true << QString();
        QTest::newRow("failure with a sentence") << false << QStringLiteral("Écriture impossible : %1");
    }

    void proprietaireDetruit()
    {
        QFETCH(bool, reussir);
        QFETCH(QString, phrase);
        // On the heap, because the callback below deletes it halfway through the operation.
        auto *proprietaire = new Proprietaire;
        proprietaire->m_declencheur = &m_declencheur;
        QPointer<Proprietaire> garde(proprietaire);
        QSignalSpy echecs(proprietaire, &Proprietaire::echec);
        // The log gets the sentence with the technical detail, while QML gets the same sentence
        // with the reader's text.
        if (!reussir)
            QTest::ignoreMessage(QtWarningMsg, "Écriture impossible : disque retiré pendant l'écriture");
        const QVariantMap r = depuisQml(
            proprietaire, QStringLiteral("attendre(%1, \"%2\")").arg(reussir ? u"true" : u"false", phrase), [&] {
                // Shows that the operation is still suspended. The owner is then deleted before
                // the signal, so that the coroutine resumes without it.
                QVERIFY(m_recueil.resultats.isEmpty());
                delete proprietaire;
                Q_EMIT m_declencheur.pret();
            });
        // A QVERIFY that fails in the callback leaves the callback alone; this confirms that the
        // deletion took place.
        QVERIFY(!garde);
        QCOMPARE(r.value(QStringLiteral("ok")).toBool(), reussir);
        if (reussir)
            QCOMPARE(r.value(QStringLiteral("valeur")).toString(), QStringLiteral("écrit"));
        else
            QCOMPARE(r.value(QStringLiteral("message")).toString(),
                     QStringLiteral("Écriture impossible : Un fichier de Sefalu ne peut pas être lu."));
        // Zero even for the row with a sentence: the sentence is in the result, but there is no
        // owner left to emit it.
        QCOMPARE(echecs.count(), 0);
    }
};

QTEST_MAIN(TestOperationQml)

#include "tst_operationqml.moc"
