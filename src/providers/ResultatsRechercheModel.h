#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One verse found by the word search, as the search screen shows it.
struct LigneResultat
{
    int livreId = 0;
    QString livreNom;
    int chapitre = 0;
    int verset = 0;
    QString texte;
    // The text cut around the term: maps with texte and surligne.
    QVariantList morceaux;
    // The term occurs in the text, which is then shown on a few lines only.
    bool limiteLignes = false;
};

// The verses of the page of results on screen, for a ListView.
class ResultatsRechercheModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        LivreIdRole = Qt::UserRole + 1,
        LivreNomRole,
        ChapitreRole,
        VersetRole,
        ReferenceRole, // "Jean 3:16"
        TexteRole,
        MorceauxRole,
        LimiteLignesRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<LigneResultat> &lignes() const { return m_lignes; }
    void setLignes(QList<LigneResultat> lignes);

Q_SIGNALS:
    void countChanged();

private:
    QList<LigneResultat> m_lignes;
};
