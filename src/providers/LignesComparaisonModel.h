#pragma once

#include "data/models/Verset.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class VersetsChapitreModel;

// The open chapter's rows for a ListView, with room for a second Bible beside the first:
// one row per verse number found in either chapter, in verse order, so that each verse
// stands beside its counterpart and a verse that one Bible lacks leaves its cell empty.
//
// The first Bible's cells are its own model's rows (its highlights and selection reach
// these rows as they change); the second's are plain texts. Without a second chapter the
// rows are the first model's, one for one. A new first chapter drops the second one (it
// belonged to the chapter before); a new second chapter only inserts and removes the rows
// that differ, so that the list keeps its place.
class LignesComparaisonModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    // Every role of the first model, and these.
    enum Role {
        TexteSecondRole = Qt::UserRole + 100, // the second Bible's text, or an empty text
        DansPremierRole, // the first Bible has this verse
        DansSecondRole, // the second Bible has this verse
    };
    Q_ENUM(Role)

    explicit LignesComparaisonModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of a verse number, or -1.
    Q_INVOKABLE int indexDuVerset(int verset) const { return m_ligneParVerset.value(verset, -1); }

    void setPremier(VersetsChapitreModel *premier);
    // The second Bible's verses of the same chapter, in verse order; empty for none.
    void setSecond(const QList<Verset> &versets);

private:
    struct Ligne
    {
        int verset = 0;
        int lignePremier = -1; // the first model's row, or -1
        std::optional<QString> texteSecond;
    };
    // The rows of the first model beside `second`, merged by verse number.
    QList<Ligne> fusionner(const QList<Verset> &second) const;
    void premierRemisAZero();
    void premierChange(const QModelIndex &debut, const QModelIndex &fin, const QList<int> &roles);
    void indexer();

    QPointer<VersetsChapitreModel> m_premier;
    QList<Ligne> m_lignes;
    QHash<int, int> m_ligneParVerset;
    QList<int> m_ligneDuPremier; // the first model's row → this model's row
};
