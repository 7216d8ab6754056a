#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

// The help viewer: one window that shows the program's help topics (HTML pages
// named by topic number, see HelpTopicStore) and their contents and index page.
// Links between pages work; Back and Forward follow the pages seen.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // The window's own size when it opens on a screen with room for it.
    static constexpr QSize WantedSize{640, 520};

    explicit HelpWindow(const QString &folder, QWidget *parent = nullptr);

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);

    // Shows the page of a topic number; a number without a page shows a short note
    // in its place. Brings the window up.
    void showTopic(int topic);
    // Shows the contents and index page. Brings the window up.
    void showContents();

    // The topic number of the page shown, 0 for the contents page or a note.
    int currentTopic() const;
    QTextBrowser *browser() const { return m_browser; }

private:
    void showPage(const QString &path);
    void showNote(const QString &text);
    void bringUp();

    QString m_folder;
    QTextBrowser *m_browser = nullptr;
    QToolButton *m_contents = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
};
