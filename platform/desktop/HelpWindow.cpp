/*
 * Builds a top-level help window around a QTextBrowser with Contents, Back and Forward buttons.
 * The browser keeps its own history, and its backwardAvailable and forwardAvailable signals enable
 * the two history buttons, which start disabled. showTopic and showContents ask a fresh
 * HelpTopicStore for the current folder each time, load the page or an escaped note, then bring
 * the window up. currentTopic reads the number back from the browser's source.
 */
#include "platform/desktop/HelpWindow.h"

#include "platform/desktop/ProgramIcon.h"

#include "platform/desktop/HelpTopicStore.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Qt::Window makes this a separate window even when it has a parent.
HelpWindow::HelpWindow(const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_folder(folder)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Orvak Help"));
    ProgramIcon::apply(this);
    // The size it opens at; whoever shows it keeps its frame inside the screen's
    // free area, and the user may make it larger or smaller.
    resize(WantedSize);

    m_contents = new QToolButton(this);
    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_contents->setText(tr("&Contents"));
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("helpBack"));
    m_back->setText(tr("&Back"));
    m_back->setEnabled(false);
    m_forward = new QToolButton(this);
    m_forward->setObjectName(QStringLiteral("helpForward"));
    m_forward->setText(tr("&Forward"));
    m_forward->setEnabled(false);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Links between help pages are followed inside the browser and added to the history that Back
    // and Forward use.
    m_browser->setOpenLinks(true);
    // Addresses outside the help pages go to the desktop's browser.
    m_browser->setOpenExternalLinks(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(m_contents, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);

    // Runs after the browser exists, because setFolder sets the browser's search paths.
    setFolder(folder);
}

void HelpWindow::setFolder(const QString &folder)
{
    m_folder = folder;
    // The search path lets a bare name such as "12.html" resolve against the help folder.
    m_browser->setSearchPaths({folder});
}

void HelpWindow::showTopic(int topic)
{
    const HelpTopicStore store(m_folder);
    if (store.hasTopic(topic))
        showPage(store.topicPath(topic));
    else
        showNote(tr("There is no help topic with the number %1.").arg(topic));
    bringUp();
}

void HelpWindow::showContents()
{
    const HelpTopicStore store(m_folder);
    if (store.hasContents())
        showPage(store.contentsPath());
    else
        showNote(tr("The help pages were not found in the folder %1.").arg(m_folder));
    bringUp();
}

int HelpWindow::currentTopic() const
{
    static const QRegularExpression name(QStringLiteral("^([1-9][0-9]*)\\.html$"));
    const QUrl source = m_browser->source();
    if (!source.isLocalFile() && !source.isRelative())
        return 0;
    const QRegularExpressionMatch m = name.match(QFileInfo(source.path()).fileName());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void HelpWindow::showPage(const QString &path)
{
    // setSource adds the page to the browser's history, which is what enables Back.
    m_browser->setSource(QUrl::fromLocalFile(path));
}

void HelpWindow::showNote(const QString &text)
{
    // The text is HTML-escaped, so a folder name holding '<' or '&' shows as typed.
    m_browser->setHtml(QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()));
}

void HelpWindow::bringUp()
{
    // showNormal restores a minimized window; show alone would leave it minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    // raise and activateWindow put the window above others and give it focus, as far as the window
    // manager allows.
    raise();
    activateWindow();
}
