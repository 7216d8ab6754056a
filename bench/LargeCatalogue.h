#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QStringList>
#include <utility>
#include <vector>

// A large catalogue for measurements: the installed template filled with artists, discs and
// tracks (15 per disc) through raw SQLite in one transaction.
class LargeCatalogue
{
public:
    LargeCatalogue(int artists, int discs, int tracksPerDisc);

    QString path() const { return m_path; }
    QString password() const { return QStringLiteral("000_benchmk"); }
    // (CD Title, Track Number) keys in a fixed pseudo-random order.
    const std::vector<std::pair<QString, int>> &keys() const { return m_keys; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::vector<std::pair<QString, int>> m_keys;
};
