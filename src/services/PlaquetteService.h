#pragma once

#include "core/utils/Horloge.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class HttpClient;
class PreferencesService;

// The picture of the day behind the verse of the day: one of a 121-day cycle on the
// content server, downloaded at most once per local calendar day into one file, and kept
// when the network fails.
class PlaquetteService : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds limiteImage{8000};
    static constexpr int joursDuCycle = 121;
    static inline const QString nomFichier = QStringLiteral("plaquette_jour.jpg");

    // `dossier`: where the picture is kept (the data directory, beside the databases).
    PlaquetteService(HttpClient &http, PreferencesService &preferences, QString dossier,
                     const Horloge &horloge = Horloge::systeme(), std::chrono::milliseconds limite = limiteImage,
                     QObject *parent = nullptr);

    // The path of the picture to show, or nothing. Downloads today's picture unless it was
    // already downloaded today and its file is still there; when the download fails, the
    // previous picture's path. Never throws.
    QCoro::Task<std::optional<QString>> obtenirImageDuJourAsync();

    // For the screens (see OperationQml.h): the value is the path, or "" when there is no picture.
    Q_INVOKABLE QCoro::QmlTask obtenirImageDuJour();

    // 1 on 1 January, then one more each calendar day, back to 1 after 121 (day 122 of the year).
    static int numeroDuJour(QDate jour);
    // The picture of `jour` on the content server.
    QUrl urlPlaquette(QDate jour) const;
    // The file of the picture.
    QString cheminImage() const;

private:
    QCoro::Task<std::optional<QString>> obtenir();
    // Downloads `url` over the picture's file; its path, or nothing on any failure. A body
    // that is not a picture never replaces the file.
    QCoro::Task<std::optional<QString>> telechargerEtRemplacer(QUrl url);
    QCoro::Task<QString> cheminPourQml();

    HttpClient &m_http;
    PreferencesService &m_preferences;
    QString m_dossier;
    const Horloge &m_horloge;
    std::chrono::milliseconds m_limite;
};
