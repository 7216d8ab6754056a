#pragma once

#include <QString>

class QFont;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What both assignment windows put around their list: the Up and Down buttons
// with the move caption between them (a column beside the list) and the Close
// and Clear buttons (a centred row below it). Sizes are the windows' twips,
// measured in their layout font.
struct MoveButtons
{
    QPushButton *up = nullptr;
    QLabel *caption = nullptr;
    QPushButton *down = nullptr;
    QPushButton *close = nullptr;
    QPushButton *clear = nullptr;
    QVBoxLayout *column = nullptr;
    QHBoxLayout *row = nullptr;

    // Creates the buttons on the frame, in this order (the tab order).
    static MoveButtons create(QWidget *frame, const QFont &layoutFont, const QString &caption, const QString &upTip,
                              const QString &downTip);
};
