#pragma once

#include "EtatChargement.h"
#include "IndexAudioProvider.h"
#include "LivresAudioModel.h"
#include "data/models/LangueBibleInfo.h"
#include "data/models/Livre.h"
#include "services/audio/IndexAudio.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "TelechargementsAudioProvider.h"

class DepotBible;
class LanguesBibliqueProvider;

// The state of the offline audio screen, owned by the screen and living as long as it: the
// Bible language whose books are listed, the filters (testament, book, search text), the
// books with their chapters on the device and, for those downloading, where their download
// stands (kept by `telechargements`, which outlives the screen).
//
// Created from QML with its collaborators (`EtatTelechargementsAudio { depotBible: DepotBible;
// langues: LanguesBibliqueProvider; telechargements: TelechargementsAudioProvider }`), it
// starts once they are set: on the first installed language, or French when there is none.
// `depotBible` reads the books.
class EtatTelechargementsAudio : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(DepotBible *depotBible READ depotBible WRITE setDepotBible NOTIFY collaborateursChanged FINAL)
    Q_PROPERTY(LanguesBibliqueProvider *langues READ langues WRITE setLangues NOTIFY collaborateursChanged FINAL)
    Q_PROPERTY(TelechargementsAudioProvider *telechargements READ telechargements WRITE setTelechargements NOTIFY
                   collaborateursChanged FINAL)
    // Which chapters have audio on the server; without it (or without an index on the
    // server) every book is offered for download.
    Q_PROPERTY(IndexAudioProvider *indexAudio READ indexAudio WRITE setIndexAudio NOTIFY collaborateursChanged FINAL)
    // Where the books of the language stand: loading, ready, or failed with a retry.
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)
    Q_PROPERTY(LangueBibleInfo langue READ langue NOTIFY langueChanged FINAL)
    Q_PROPERTY(QString codeLangue READ codeLangue NOTIFY langueChanged FINAL)
    // "AT", "NT", or empty for both.
    Q_PROPERTY(QString testament READ testament NOTIFY filtresChanged FINAL)
    // The abbreviation of the chosen book, or empty for every book.
    Q_PROPERTY(QString livreFiltre READ livreFiltre NOTIFY filtresChanged FINAL)
    // The name of the chosen book, even when the search leaves it out of the selector.
    Q_PROPERTY(QString nomLivreFiltre READ nomLivreFiltre NOTIFY filtresChanged FINAL)
    // The search field's text as typed; the books are filtered on it trimmed, in any case.
    Q_PROPERTY(QString recherche READ recherche WRITE setRecherche NOTIFY filtresChanged FINAL)
    Q_PROPERTY(bool filtresActifs READ filtresActifs NOTIFY filtresChanged FINAL)
    // The books the book selector offers (Livre values): the testament's, matching the search.
    Q_PROPERTY(QVariantList livresPourSelecteur READ livresPourSelecteur NOTIFY livresPourSelecteurChanged FINAL)
    // The books listed: those of the selector, or the chosen one alone.
    Q_PROPERTY(LivresAudioModel *livres READ livres CONSTANT FINAL)

public:
    explicit EtatTelechargementsAudio(QObject *parent = nullptr);
    // Ready to start (`demarrer`), for C++.
    EtatTelechargementsAudio(DepotBible *depotBible, LanguesBibliqueProvider *langues,
                             TelechargementsAudioProvider *telechargements, QObject *parent = nullptr);
    ~EtatTelechargementsAudio() override;

    DepotBible *depotBible() const { return m_depotBible; }
    void setDepotBible(DepotBible *depotBible);
    LanguesBibliqueProvider *langues() const { return m_langues; }
    void setLangues(LanguesBibliqueProvider *langues);
    TelechargementsAudioProvider *telechargements() const { return m_telechargements; }
    IndexAudioProvider *indexAudio() const { return m_indexAudio; }
    void setIndexAudio(IndexAudioProvider *indexAudio);
    void setTelechargements(TelechargementsAudioProvider *telechargements);

    EtatChargement *etat() { return &m_etat; }
    const LangueBibleInfo &langue() const { return m_langue; }
    QString codeLangue() const { return m_langue.code; }
    const QString &testament() const { return m_testament; }
    const QString &livreFiltre() const { return m_livreFiltre; }
    QString nomLivreFiltre() const;
    const QString &recherche() const { return m_recherche; }
    void setRecherche(const QString &recherche);
    bool filtresActifs() const;
    QVariantList livresPourSelecteur() const;
    LivresAudioModel *livres() { return &m_modele; }
    // Chapters on the device, by book abbreviation, for the language's books.
    const QHash<QString, int> &telecharges() const { return m_telecharges; }

    // Chooses the first language and reads its books; once only.
    void demarrer();
    // The language the screen opens on when no language is installed.
    static LangueBibleInfo francais();

    // Reads the books of the language and counts their chapters on the device.
    Q_INVOKABLE void chargerLivres();
    // Lists the books of the installed language `code`, with no filter; nothing for the
    // language already listed.
    Q_INVOKABLE void changerLangue(const QString &code);
    Q_INVOKABLE void resetFiltres();
    // "AT", "NT", or empty for both; the chosen book is cleared.
    Q_INVOKABLE void choisirTestament(const QString &testament);
    // A book abbreviation, or empty for every book.
    Q_INVOKABLE void choisirLivre(const QString &abreviation);
    // Downloads the book's missing chapters, one after the other.
    Q_INVOKABLE void telecharger(const QString &abreviation);
    // Asks the book's download to stop after its current chapter.
    Q_INVOKABLE void annuler(const QString &abreviation);
    // Deletes the book's chapter files (the screen asks the reader first).
    Q_INVOKABLE void supprimer(const QString &abreviation);

    QCoro::Task<> chargerLivresAsync();
    QCoro::Task<> supprimerAsync(QString abreviation);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void collaborateursChanged();
    void langueChanged();
    void filtresChanged();
    void livresPourSelecteurChanged();
    // The server's audio index was asked for after a load: the rows now say what has audio
    // (or stay unknown without an index).
    void indexAudioLu();
    // The chapters of the book on the device were read again after its download ended.
    void presentsRelus(const QString &abreviation);
    // The chapter files of the book were deleted.
    void livreSupprime(const QString &abreviation);

private:
    void suiviChange(const QString &langue, const QString &livre);
    void termine(const QString &langue, const QString &livre, int telecharges);
    LangueBibleInfo langueInstallee(const QString &code) const;
    const Livre *livre(const QString &abreviation) const;
    // Rebuilds the selector's books and the list from the books and the filters.
    void filtrer();
    LigneLivreAudio ligne(const Livre &livre) const;
    // The bytes the book still needs from the server, from the index (-1 without one): its
    // chapters not on the device, those a running download has passed and the part of its
    // current chapter received left out.
    double reste(const QString &abreviation, const std::optional<TelechargementsAudioProvider::Suivi> &suivi) const;
    // Reads again which chapters of the book are on the device, then its row.
    QCoro::Task<> relirePresents(QString abreviation);

    QPointer<DepotBible> m_depotBible;
    QPointer<LanguesBibliqueProvider> m_langues;
    QPointer<TelechargementsAudioProvider> m_telechargements;
    QPointer<IndexAudioProvider> m_indexAudio;
    EtatChargement m_etat;
    bool m_demarre = false;
    // Only the latest load lands.
    int m_generation = 0;

    LangueBibleInfo m_langue = francais();
    QList<Livre> m_tousLivres;
    QHash<QString, int> m_telecharges;
    // The chapters on the device, by book abbreviation.
    QHash<QString, QSet<int>> m_presents;
    // The language's audio index, when the server has one.
    std::optional<IndexAudio> m_index;
    QString m_testament;
    QString m_livreFiltre;
    QString m_recherche;
    QList<Livre> m_livresPourSelecteur;
    LivresAudioModel m_modele;
};
