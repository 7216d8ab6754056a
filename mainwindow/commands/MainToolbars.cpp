/*
 * Creates the five toolbars from a list of entries per toolbar name. Each entry becomes an action
 * found by its Key property, or a separator named SeparatorN. Each click is emitted as
 * buttonClicked(toolbar, key). Toolbars are looked up by their position in ToolbarNames, which is
 * also their slot in m_toolbars. Entries that name a group become checkable members of an
 * exclusive action group kept per toolbar; pressable entries without a group toggle on their own.
 * Each picture name is stored on the action next to its icon so it can be read back.
 */
#include "mainwindow/commands/MainToolbars.h"

#include "core/host/ControlNames.h"
#include "mainwindow/commands/ToolbarPictures.h"

#include <QAction>
#include <QActionGroup>
#include <QToolBar>

namespace {

// The position of each name is its slot in m_toolbars, which toolbar() and names() rely on.
const QStringList ToolbarNames{Control::tbrEdit, Control::tbrCDDB, Control::tbrPlayer, Control::tbrView,
                               Control::tbrOptions};

// One entry of a toolbar: a button, or a separator when key is "|". Tool tip and
// picture default to the key; group names a button group (one pressed at a time).
struct ButtonSpec
{
    // Defaults are empty strings, which the constructor of MainToolbars reads as "use the key" for
    // both tool tip and picture.
    ButtonSpec(const char *key, const QString &toolTip = {}, const QString &picture = {}, const QString &group = {},
               bool pressable = false, const QString &tag = {})
        : key(QString::fromUtf8(key))
        , toolTip(toolTip)
        , picture(picture)
        , group(group)
        , pressable(pressable)
        , tag(tag)
    {
    }

    QString key;
    QString toolTip;
    QString picture;
    QString group;
    bool pressable = false;
    QString tag;
};

// The constructor recognises the key "|" and adds a separator instead of a button.
const ButtonSpec Separator{"|"};

// This entry appears on the Edit, CDDB, Player and View toolbars as four separate actions. It has
// no group, so each toggles on its own.
ButtonSpec magAssign()
{
    return {"Mag Assign", "Magazine Assignment", "Magazine", {}, true};
}

// The play-mode buttons carry the mode's name as tag, tool tip and picture.
ButtonSpec playMode(const char *key, const QString &mode)
{
    // For example, playMode("Repeat Disc", "Continuous Play") gives key "Repeat Disc"; tool tip,
    // picture and tag "Continuous Play"; and group PlayMode.
    return {key, mode, mode, "PlayMode", false, mode};
}

// Any other name, including tbrOptions, gets the last list. On tbrEdit the separators are numbered
// in list order: Separator1 after Delete, Separator2 after Refresh and Separator3 after Exit.
QList<ButtonSpec> specOf(const QString &toolbar)
{
    if (toolbar == Control::tbrEdit)
        return {{"Back"}, {"New"},     {"Modify"}, {"Delete"}, Separator, magAssign(),
                {"Find"}, {"Refresh"}, Separator,  {"Exit"},   Separator, {"Help"}};
    if (toolbar == Control::tbrCDDB)
        return {{"CDDB Link", {}, "CDDB"},
                {"Browser", "CDDB Music Browser", "Earth"},
                {"Registration", "CDDB Registration"},
                Separator,
                magAssign(),
                {"Refresh", "Refresh CDDB information"},
                Separator,
                {"Exit"},
                Separator,
                {"Help"}};
    if (toolbar == Control::tbrPlayer)
        return {{"Mute", {}, "Volume"},
                Separator,
                {"List Assign", "Custom Play List Assignment", "Songs", {}, true},
                magAssign(),
                Separator,
                {"Song List", {}, {}, "List"},
                {"Custom Play List", {}, "Play List", "List"},
                Separator,
                {"Track Time Elapsed", {}, "Time Elapsed", "Time"},
                {"Track Time Remaining", {}, "Time Remaining", "Time"},
                Separator,
                playMode("Regular", "Regular Play"),
                playMode("Repeat Disc", "Continuous Play"),
                playMode("Repeat Track", "Repeat Track"),
                playMode("Intro", "Intro Play"),
                playMode("Random", "Random Play"),
                Separator,
                {"Exit"},
                Separator,
                {"Help"}};
    if (toolbar == Control::tbrView)
        return {{"Selected Item", "Edit Selected Item", "Edit"},
                magAssign(),
                Separator,
                {"Print"},
                {"Preview"},
                Separator,
                {"Find"},
                {"Refresh"},
                Separator,
                {"Exit"},
                Separator,
                {"Help"}};
    return {{"Exit"}, Separator, {"Help"}};
}

// The pressed buttons at start-up match the items the menus mark at start-up.
const QStringList PressedAtStart{"Song List", "Track Time Elapsed", "Regular"};

} // namespace

MainToolbars::MainToolbars(QWidget *parent)
    : QObject(parent)
{
    for (int t = 0; t < ToolbarNames.size(); ++t) {
        const QString name = ToolbarNames.at(t);
        auto *bar = new QToolBar(parent);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_toolbars[t] = bar;

        // The group map starts empty for each toolbar, so a group name is exclusive only within
        // that toolbar.
        QHash<QString, QActionGroup *> groups;
        int separators = 0;
        for (const ButtonSpec &entry : specOf(name)) {
            if (entry.key == "|") {
                QAction *separator = bar->addSeparator();
                separator->setObjectName(QString("Separator%1").arg(++separators));
                continue;
            }
            auto *button = new QAction(bar);
            button->setObjectName(entry.key);
            // Lookups in button() compare this property, not the objectName.
            button->setProperty("Key", entry.key);
            button->setText(entry.key);
            button->setToolTip(entry.toolTip.isEmpty() ? entry.key : entry.toolTip);
            setPicture(button, entry.picture.isEmpty() ? entry.key : entry.picture);
            if (!entry.tag.isEmpty())
                button->setProperty("Tag", entry.tag);
            if (!entry.group.isEmpty()) {
                // The reference into the hash lets the first entry of a group create the group in
                // place; later entries reuse it.
                QActionGroup *&group = groups[entry.group];
                if (!group) {
                    group = new QActionGroup(bar);
                    group->setObjectName(entry.group);
                    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
                }
                button->setCheckable(true);
                group->addAction(button);
                // This runs after the button joins its exclusive group, so each group ends with at
                // most its one start-up key pressed.
                button->setChecked(PressedAtStart.contains(entry.key));
            } else if (entry.pressable) {
                button->setCheckable(true);
            }
            bar->addAction(button);
            // Unlike menu marks, a toolbar button's pressed state is left as Qt set it on the
            // click. In an exclusive group, clicking the pressed button keeps it pressed.
            connect(button, &QAction::triggered, this,
                    [this, name, key = entry.key](bool) { emit buttonClicked(name, key); });
        }
    }
}

QStringList MainToolbars::names()
{
    return ToolbarNames;
}

QToolBar *MainToolbars::toolbar(const QString &name) const
{
    // An empty or unknown name gives index -1 and so nullptr.
    const int index = ToolbarNames.indexOf(name);
    return index < 0 ? nullptr : m_toolbars[index];
}

QAction *MainToolbars::button(const QString &toolbarName, const QString &key) const
{
    const QToolBar *bar = toolbar(toolbarName);
    if (!bar)
        return nullptr;
    for (QAction *action : bar->actions()) {
        if (!action->isSeparator() && action->property("Key").toString() == key)
            return action;
    }
    return nullptr;
}

// Results follow the order of ToolbarNames; for example, "Refresh" gives the Edit, CDDB and View
// buttons, and "Exit" gives one button per toolbar.
QList<QAction *> MainToolbars::buttons(const QString &key) const
{
    QList<QAction *> found;
    for (const QString &name : ToolbarNames) {
        if (QAction *action = button(name, key))
            found.append(action);
    }
    return found;
}

QAction *MainToolbars::separator(const QString &toolbarName, int number) const
{
    const QToolBar *bar = toolbar(toolbarName);
    if (!bar)
        return nullptr;
    const QString wanted = QString("Separator%1").arg(number);
    for (QAction *action : bar->actions()) {
        if (action->isSeparator() && action->objectName() == wanted)
            return action;
    }
    return nullptr;
}

// A null button is ignored; the Picture property keeps the name that was given, whatever icon it
// maps to.
void MainToolbars::setPicture(QAction *button, const QString &picture)
{
    if (!button)
        return;
    button->setProperty("Picture", picture);
    button->setIcon(ToolbarPictures::picture(picture));
}
