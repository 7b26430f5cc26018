#pragma once

#include "data/models/LangueBibleInfo.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// A list of Bible languages for the screens, one row per language, with the progress of
// its download. A new list moves, inserts and removes only the rows that changed (a
// language installed leaves one list and enters the other), so delegates stay in place.
class LanguesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by LanguesBibliqueProvider")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        CodeRole = Qt::UserRole + 1,
        LabelRole, // short label, as in the closed selector
        NomRole, // full name, as in lists
        SeulementNtRole,
        EmbarqueeRole,
        InstalleeRole,
        TailleMbRole, // megabytes, or undefined when unknown
        EnCoursRole, // a download of this language is running
        ProgresRole, // fraction received, -1 until the download reports progress
    };
    Q_ENUM(Role)

    explicit LanguesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<LangueBibleInfo> &langues() const { return m_langues; }
    void setLangues(const QList<LangueBibleInfo> &langues);
    // Downloads running and their progress, by code.
    void setTelechargements(const QSet<QString> &enCours, const QHash<QString, double> &progres);

    // The row of `code`, or -1.
    Q_INVOKABLE int indexOf(const QString &code) const;
    // The row's roles by name, as ListModel.get gives them; empty out of range.
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<LangueBibleInfo> m_langues;
    QSet<QString> m_enCours;
    QHash<QString, double> m_progres;
};
