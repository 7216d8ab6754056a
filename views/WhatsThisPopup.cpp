/*
 * Shows a one-item What's This popup menu for a control and a shared help window for a topic, both
 * reading topics from the given help folder.
 */
#include "views/WhatsThisPopup.h"

#include "platform/desktop/HelpTopicStore.h"
#include "platform/desktop/HelpWindow.h"
#include "platform/desktop/TopicPopup.h"

#include <QMenu>
#include <QPointer>

namespace ViewHelp {

void showWhatsThis(QWidget *target, int topic, const QString &helpFolder, const QPoint &globalPos,
                   bool disableTarget)
{
    if (!target)
        return;
    // exec blocks until the menu closes, so the target is disabled only while the menu is open.
    QMenu menu(target->window());
    menu.setObjectName(QStringLiteral("mnuPopupHelp"));
    QAction *item = menu.addAction(QStringLiteral("&What's This?"));
    item->setObjectName(QStringLiteral("mnuPopupWhatsThisHelp"));
    if (disableTarget)
        target->setEnabled(false);
    QAction *chosen = menu.exec(globalPos);
    if (disableTarget)
        target->setEnabled(true);
    if (chosen == item)
        TopicPopup::popup(topic, HelpTopicStore(helpFolder).topicHtml(topic), globalPos);
}

void showTopic(int topic, const QString &helpFolder)
{
    // One window is reused across calls; once it is deleted the QPointer turns null and the next
    // call makes a new one.
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow(helpFolder);
    else
        window->setFolder(helpFolder);
    window->showTopic(topic);
}

} // namespace ViewHelp
