#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QToolBar;
class QWidget;

// The main window's five screen toolbars: tbrEdit, tbrCDDB, tbrPlayer, tbrView and
// tbrOptions. Each button is a QAction of its toolbar, found by the toolbar's name
// and the button's key (also its objectName); it carries its tool tip, its picture
// (property "Picture", drawn by ToolbarPictures) and, on the play-mode buttons, a
// "Tag". Separators are named "Separator1", "Separator2", ... per toolbar.
//
// The player's list, time and play-mode buttons form three groups of which one
// button is pressed at a time; "Mag Assign" and "List Assign" stay pressed while
// their window is open. Clicks are announced through buttonClicked(toolbar, key).
class MainToolbars : public QObject
{
    Q_OBJECT

public:
    explicit MainToolbars(QWidget *parent);

    static QStringList names();
    QToolBar *toolbar(const QString &name) const;
    QAction *button(const QString &toolbar, const QString &key) const;
    // The button with this key on every toolbar that carries it, in toolbar order.
    QList<QAction *> buttons(const QString &key) const;
    QAction *separator(const QString &toolbar, int number) const;

    // Sets the button's picture by image name.
    static void setPicture(QAction *button, const QString &picture);

signals:
    void buttonClicked(const QString &toolbar, const QString &key);

private:
    QToolBar *m_toolbars[5] = {};
};
