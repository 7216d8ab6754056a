/*
 * Maps topic numbers to page files in one folder and reads them on demand. Each query builds a
 * path from the cleaned folder and the number, then checks the disk. topicTitle goes through
 * topicHtml, which goes through hasTopic, so a missing or unreadable page gives an empty string at
 * every level.
 */
#include "platform/desktop/HelpTopicStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
const QString contentsName = QStringLiteral("index.html");
}

HelpTopicStore::HelpTopicStore(const QString &folder)
    : m_folder(QDir::cleanPath(folder))
{
}

QString HelpTopicStore::topicFileName(int topic)
{
    return QString::number(topic) + QStringLiteral(".html");
}

QString HelpTopicStore::topicPath(int topic) const
{
    return m_folder + QLatin1Char('/') + topicFileName(topic);
}

bool HelpTopicStore::hasTopic(int topic) const
{
    // Zero and negative numbers never have a page, even if a file such as "0.html" exists.
    return topic > 0 && QFileInfo(topicPath(topic)).isFile();
}

QString HelpTopicStore::topicHtml(int topic) const
{
    if (!hasTopic(topic))
        return QString();
    QFile file(topicPath(topic));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString HelpTopicStore::topicTitle(int topic) const
{
    // The match is non-greedy and spans lines, so the first title wins, and a title broken over
    // several lines is joined by simplified().
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(topicHtml(topic));
    return m.hasMatch() ? m.captured(1).simplified() : QString();
}

QString HelpTopicStore::contentsPath() const
{
    return m_folder + QLatin1Char('/') + contentsName;
}

bool HelpTopicStore::hasContents() const
{
    return QFileInfo(contentsPath()).isFile();
}

QList<int> HelpTopicStore::topics() const
{
    // Only names that topicFileName could produce for a positive number count, so "07.html" and
    // "0.html" are skipped.
    static const QRegularExpression name(QStringLiteral("^([1-9][0-9]*)\\.html$"));
    QList<int> numbers;
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.html")}, QDir::Files);
    for (const QString &file : files) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch())
            numbers.append(m.captured(1).toInt());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
