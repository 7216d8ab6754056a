#pragma once

#include <QList>
#include <QString>

// The eight option check boxes of the Properties screen, top to bottom: each box's
// name and caption, the Properties field it stands for (none for the default
// player, whose state is the desktop's), its help topic, whether a right press
// offers What's This, and the texts of the confirmation box for checking and
// unchecking it.
struct OptionBox
{
    QString name;
    QString caption;
    QString field;
    int helpId;
    bool whatsThis;
    QString checkedText;
    QString uncheckedText;
};

namespace OptionBoxes {

const QList<OptionBox> &all();
// nullptr for a name that is not an option box.
const OptionBox *find(const QString &name);

// The Use Magazines text when it is unchecked while magazines exist.
QString magazinesInUseText();

} // namespace OptionBoxes
