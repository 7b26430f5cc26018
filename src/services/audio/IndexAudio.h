#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// One chapter that has audio: its book, its number, the size of its Opus file and the
// SHA-256 of that file (64 lowercase hexadecimal digits).
struct ChapitreAudioIndexe
{
    QString livre;
    int chapitre = 0;
    qint64 taille = 0;
    QByteArray sha256;

    bool operator==(const ChapitreAudioIndexe &) const = default;
};

// What the audio of one book amounts to: how many chapters have audio and their total size.
struct ResumeAudioLivre
{
    int chapitres = 0;
    qint64 taille = 0;

    bool operator==(const ResumeAudioLivre &) const = default;
};

// The audio index of one Bible language, "audio/<code>/index.json" beside the chapter files
// in a content directory (a server's, or a copy carried on a drive):
//
//   {"chapitres": [{"livre": "jo", "chapitre": 1, "taille": 81234, "sha256": "…"}, …]}
//
// Only the chapters listed have audio. Other keys are ignored, so that the format can grow.
class IndexAudio
{
public:
    IndexAudio() = default;
    explicit IndexAudio(QList<ChapitreAudioIndexe> chapitres);

    // The index a document describes; nothing when it is not one (wrong shape or types, a
    // book that is not a plain code, a chapter below 1, a negative size, a digest that is not
    // 64 hexadecimal digits, a chapter listed twice).
    static std::optional<IndexAudio> depuisJson(const nlohmann::json &document);
    static std::optional<IndexAudio> depuisOctets(const QByteArray &octets);
    nlohmann::json versJson() const;
    QByteArray versOctets() const;

    // The index of the chapter files found in `dossierLangue` ("<livre>/<chapitre>.opus"),
    // each file measured and hashed; names of any other shape are left out. Reads the disk:
    // never on the interface thread.
    static IndexAudio construire(const QString &dossierLangue);
    // Writes this index as the "index.json" of `dossierLangue`, whole or not at all. The
    // error's text when it could not be written.
    std::optional<QString> ecrireDans(const QString &dossierLangue) const;

    const QList<ChapitreAudioIndexe> &chapitres() const { return m_chapitres; }
    const ChapitreAudioIndexe *chapitre(const QString &livre, int chapitre) const;
    ResumeAudioLivre resume(const QString &livre) const;
    bool estVide() const { return m_chapitres.isEmpty(); }

    static constexpr const char *nomFichier = "index.json";

    bool operator==(const IndexAudio &autre) const { return m_chapitres == autre.m_chapitres; }

private:
    static QString cle(const QString &livre, int chapitre);

    QList<ChapitreAudioIndexe> m_chapitres;
    // Position in m_chapitres, by "livre:chapitre".
    QHash<QString, qsizetype> m_positions;
};
