/*
 * Handles What's This for every window. A control's topic lives in its string property Tag, and
 * the topic pending for it in its integer property WhatsThisHelpID. A control's mouse-down handler
 * sets WhatsThisTarget and calls Show_Whats_This, which copies the tag's topic into the id and
 * runs the menu modally. The menu entry's triggered signal runs mnuPopupWhatsThisHelp_Click, which
 * reads the id back, shows that topic's page in a popup, and clears both the id and the target.
 */
#include "core/ui/WhatsThisHelp.h"

#include "platform/desktop/HelpTopicStore.h"
#include "platform/desktop/TopicPopup.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace {
const char *const tagProperty = "Tag";
const char *const helpIdProperty = "WhatsThisHelpID";
} // namespace

int WhatsThisHelp::buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    // Any other button gives 0, which matches no button code, so Show_Whats_This ignores it.
    default: return 0;
    }
}

WhatsThisHelp::WhatsThisHelp(QMenu *mnuPopupHelp, QAction *mnuPopupWhatsThisHelp, const QString &helpFolder,
                             QObject *parent)
    : QObject(parent)
    , m_menu(mnuPopupHelp)
    , m_helpFolder(helpFolder)
{
    // Without an entry, nothing ever calls the Click.
    if (mnuPopupWhatsThisHelp)
        connect(mnuPopupWhatsThisHelp, &QAction::triggered, this, &WhatsThisHelp::mnuPopupWhatsThisHelp_Click);
}

void WhatsThisHelp::Show_Whats_This(int button)
{
    if (button != vbRightButton || !WhatsThisTarget || !m_menu)
        return;
    const int topic = tagTopic(WhatsThisTarget);
    if (topic == 0)
        return;
    setWhatsThisHelpID(WhatsThisTarget, topic);
    // exec blocks in its own event loop until the menu closes; a chosen entry's Click runs inside
    // it.
    m_menu->exec(QCursor::pos());
}

void WhatsThisHelp::mnuPopupWhatsThisHelp_Click()
{
    QWidget *target = WhatsThisTarget;
    if (!target)
        return;
    const int topic = WhatsThisHelpID(target);
    if (topic != 0) {
        const HelpTopicStore store(m_helpFolder);
        QString html = store.topicHtml(topic);
        // A topic with no page still opens a popup, with an escaped message naming the number.
        if (html.isEmpty())
            html = tr("There is no help topic with the number %1.").arg(topic).toHtmlEscaped();
        // Only one popup stays open: the previous one is closed first.
        if (m_popup)
            m_popup->close();
        m_popup = TopicPopup::popup(topic, html, QCursor::pos());
    }
    setWhatsThisHelpID(target, 0);
    WhatsThisTarget.clear();
}

void WhatsThisHelp::setTag(QWidget *control, int topic)
{
    control->setProperty(tagProperty, QString::number(topic));
}

int WhatsThisHelp::tagTopic(const QWidget *control)
{
    if (!control)
        return 0;
    bool ok = false;
    const int topic = control->property(tagProperty).toString().trimmed().toInt(&ok);
    // A tag of " 12 " gives 12, while "abc", "0" or "-3" give 0.
    return ok && topic > 0 ? topic : 0;
}

int WhatsThisHelp::WhatsThisHelpID(const QWidget *control)
{
    return control ? control->property(helpIdProperty).toInt() : 0;
}

void WhatsThisHelp::setWhatsThisHelpID(QWidget *control, int topic)
{
    if (control)
        control->setProperty(helpIdProperty, topic);
}

void WhatsThisHelp::clearHelpIds(QWidget *window)
{
    if (!window)
        return;
    // isValid only asks whether a Tag was ever set; any value counts.
    if (window->property(tagProperty).isValid())
        setWhatsThisHelpID(window, 0);
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls)
        if (control->property(tagProperty).isValid())
            setWhatsThisHelpID(control, 0);
}
