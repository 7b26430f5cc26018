#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>

// Where a state object's content stands: loading, ready, empty or failed, with a message
// for the reader in the interface language when empty or failed. Every state object that
// loads owns one and exposes it as `etat`; the screens draw it with VueEtatChargement.
class EtatChargement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the state object that loads")
    Q_PROPERTY(Statut statut READ statut NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)

public:
    enum class Statut { Chargement, Pret, Vide, Echec };
    Q_ENUM(Statut)

    // `reessayer` starts the load again; the owner gives it.
    explicit EtatChargement(std::function<void()> reessayer, QObject *parent = nullptr);

    Statut statut() const { return m_statut; }
    const QString &message() const { return m_message; }

    void setChargement();
    void setPret();
    // `message`: what to say instead of the content; a screen may give its own text.
    void setVide(const QString &message = {});
    void setEchec(const QString &message);
    // The failure's detail goes to the log; the reader gets the message for its kind.
    void setEchec(const std::exception_ptr &erreur, const QLoggingCategory &categorie, const char *contexte);

    Q_INVOKABLE void reessayer();

Q_SIGNALS:
    void changed();

private:
    void set(Statut statut, const QString &message);

    std::function<void()> m_reessayer;
    Statut m_statut = Statut::Chargement;
    QString m_message;
};
