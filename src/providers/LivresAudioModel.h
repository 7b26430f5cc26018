#pragma once

#include "data/models/Livre.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// A book of the offline audio screen: its chapters on the device and, while it downloads,
// where its download stands.
struct LigneLivreAudio
{
    Livre livre;
    int telecharges = 0;
    bool enCours = false;
    int chapitreCourant = 0;
    double progressionChapitre = 0;
    // From the server's audio index: how many chapters have audio and their total size in
    // bytes; -1 without an index (every chapter may have audio).
    int chapitresAudio = -1;
    qint64 tailleAudio = 0;
    // With the index: the bytes still to fetch (the chapters not on the device), less what a
    // running download has received; -1 without an index.
    double resteAudio = -1;

    bool operator==(const LigneLivreAudio &) const = default;
};

// The books the offline audio screen lists, in book order, for a ListView.
class LivresAudioModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        NomRole = Qt::UserRole + 1,
        AbreviationRole,
        NbChapitresRole,
        TestamentRole,
        TelechargesRole,
        EnCoursRole,
        ChapitreCourantRole,
        ProgressionChapitreRole,
        ChapitresAudioRole,
        TailleAudioRole,
        ResteAudioRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<LigneLivreAudio> &lignes() const { return m_lignes; }
    // Another list of books: the view starts again.
    void setLignes(QList<LigneLivreAudio> lignes);
    // Changes the row of the book `abreviation`, if listed, in place.
    void modifier(const QString &abreviation, const std::function<void(LigneLivreAudio &)> &changement);

Q_SIGNALS:
    void countChanged();

private:
    QList<LigneLivreAudio> m_lignes;
};
