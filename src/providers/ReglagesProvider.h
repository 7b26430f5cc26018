#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

class Horloge;
class NotificationService;
class PreferencesService;

// The reader's reminder time, shared by the settings tab and the side drawer, and the
// installation's facts they show: the build's version and the support contact.
class ReglagesProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int heureRappel READ heureRappel NOTIFY rappelChanged FINAL)
    Q_PROPERTY(int minuteRappel READ minuteRappel NOTIFY rappelChanged FINAL)
    // "07h00": two-digit hour, "h", two-digit minute.
    Q_PROPERTY(QString texteRappel READ texteRappel NOTIFY rappelChanged FINAL)
    Q_PROPERTY(QString version READ version CONSTANT FINAL)
    // https://wa.me/<number>, or empty when the installation gives no usable number.
    Q_PROPERTY(QUrl lienWhatsApp READ lienWhatsApp CONSTANT FINAL)

public:
    ReglagesProvider(PreferencesService &preferences, NotificationService &notifications, const Horloge &horloge,
                     QString version, const QString &numeroWhatsApp, QObject *parent = nullptr);

    int heureRappel() const { return m_heure; }
    int minuteRappel() const { return m_minute; }
    QString texteRappel() const { return texteHeure(m_heure, m_minute); }
    const QString &version() const { return m_version; }
    const QUrl &lienWhatsApp() const { return m_lienWhatsApp; }

    static QString texteHeure(int heure, int minute);
    // The click-to-chat link of an international number written with digits only.
    static QUrl lienPourNumero(const QString &numero);

    // Reads the stored reminder time again.
    Q_INVOKABLE void relireRappel();
    // Stores the reminder time, then schedules the daily reminder at it; a scheduling
    // failure keeps the stored time (it goes to the log). Times outside a day are refused.
    Q_INVOKABLE bool definirRappel(int heure, int minute);
    // Now, on the app's clock.
    Q_INVOKABLE QDateTime maintenant() const;

Q_SIGNALS:
    void rappelChanged();
    // The scheduling asked by `definirRappel` has ended.
    void rappelPlanifie(int heure, int minute, bool reussi);

private:
    PreferencesService &m_preferences;
    NotificationService &m_notifications;
    const Horloge &m_horloge;
    QString m_version;
    QUrl m_lienWhatsApp;
    int m_heure = 7;
    int m_minute = 0;
};
