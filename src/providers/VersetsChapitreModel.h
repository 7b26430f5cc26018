#pragma once

#include "data/models/Verset.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The verses of the open chapter for a ListView, one row per verse in verse order, with
// each verse's highlight and whether it is selected. A new chapter resets the model; a
// highlight or a selection change only touches the rows whose state changed, so the
// delegates of a long chapter stay in place.
class VersetsChapitreModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        VersetRole = Qt::UserRole + 1, // verse number
        TexteRole, // verse text
        SurlignageRole, // colour key, or an empty text
        CouleurRole, // the palette colour, or undefined
        SelectionneRole, // true when the verse is selected
    };
    Q_ENUM(Role)

    explicit VersetsChapitreModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of a verse number, or -1.
    Q_INVOKABLE int indexDuVerset(int verset) const { return m_ligneParVerset.value(verset, -1); }

    void setChapitre(QList<Verset> versets, QMap<int, QString> surlignages, QSet<int> selection);
    void setSurlignages(QMap<int, QString> surlignages);
    void setSelection(QSet<int> selection);

private:
    // Signals dataChanged for every row whose verse is in `versets`.
    void signalerVersets(const QSet<int> &versets, const QList<int> &roles);

    QList<Verset> m_versets;
    QHash<int, int> m_ligneParVerset;
    QMap<int, QString> m_surlignages;
    QSet<int> m_selection;
};
