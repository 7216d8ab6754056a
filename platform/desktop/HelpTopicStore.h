#pragma once

#include <QList>
#include <QString>

// The program's help topics as files: one HTML page per topic number in the help
// folder ("2026.html"), and the contents and index page "index.html" beside them.
// Reads the disk at each call; nothing is cached.
class HelpTopicStore
{
public:
    explicit HelpTopicStore(const QString &folder);

    QString folder() const { return m_folder; }

    static QString topicFileName(int topic);
    QString topicPath(int topic) const;
    bool hasTopic(int topic) const;
    // The page's HTML, or empty when the topic has no page.
    QString topicHtml(int topic) const;
    // The text of the page's <title>, or empty.
    QString topicTitle(int topic) const;

    QString contentsPath() const;
    bool hasContents() const;

    // The numbers of the topic pages present, in ascending order.
    QList<int> topics() const;

private:
    QString m_folder;
};
