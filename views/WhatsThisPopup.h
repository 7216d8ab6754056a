#pragma once

#include <QString>

class QPoint;
class QWidget;

// Help for the View screens and the Find dialog: the one-entry "&What's This?"
// menu of a right press, and help topics in the help window.
namespace ViewHelp {

// Pops up the "&What's This?" menu at globalPos; choosing it shows the topic's
// text beside the pointer. Returns when the menu closes. The target is disabled
// while the menu is up when disableTarget is set (a text box, so that its own
// context menu stays away).
void showWhatsThis(QWidget *target, int topic, const QString &helpFolder, const QPoint &globalPos,
                   bool disableTarget = false);

// Shows a topic in the program's help window.
void showTopic(int topic, const QString &helpFolder);

} // namespace ViewHelp
