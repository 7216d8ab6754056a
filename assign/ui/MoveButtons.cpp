/*
 * Builds the move controls that an assignment window puts on its frame: two icon-only arrow
 * buttons with tooltips, a centred word-wrapped caption between them, and Close and Clear text
 * buttons, all parented to the frame. It also builds two layouts that the caller must place into
 * its own layout. The column puts stretches above and below the arrows and caption, so they sit
 * vertically centred beside the list. The row puts stretches on both sides, so Close and Clear
 * stay centred.
 */
#include "assign/ui/MoveButtons.h"

#include "platform/desktop/TextFit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

MoveButtons MoveButtons::create(QWidget *frame, const QFont &layoutFont, const QString &caption, const QString &upTip,
                                const QString &downTip)
{
    // Turns twips into pixels measured in the given font, so every size below grows and shrinks
    // with that font.
    const auto px = [&layoutFont](double twips) { return TextFit::toPixels(twips, layoutFont); };
    const auto arrow = [&](const char *name, QStyle::StandardPixmap icon, const QString &tip) {
        auto *button = new QPushButton(frame);
        button->setObjectName(QLatin1String(name));
        button->setIcon(frame->style()->standardIcon(icon));
        button->setToolTip(tip);
        // Arrow buttons get a fixed size because they show only an icon.
        button->setFixedSize(px(375), px(300));
        return button;
    };
    const auto command = [&](const char *name, const QString &text) {
        auto *button = new QPushButton(text, frame);
        button->setObjectName(QLatin1String(name));
        // Command buttons get only a minimum size, so a wider caption or font can still enlarge
        // them.
        button->setMinimumSize(px(1215), px(375));
        return button;
    };

    MoveButtons parts;
    parts.up = arrow("cmdUp", QStyle::SP_ArrowUp, upTip);
    parts.caption = new QLabel(caption, frame);
    parts.caption->setObjectName(QStringLiteral("lblMove"));
    parts.caption->setAlignment(Qt::AlignCenter);
    parts.caption->setWordWrap(true);
    parts.down = arrow("cmdDown", QStyle::SP_ArrowDown, downTip);
    parts.close = command("cmdClose", QStringLiteral("Cl&ose"));
    parts.clear = command("cmdClear", QStringLiteral("&Clear"));

    // Both layouts are made without a parent; they get one only when the caller adds them into a
    // layout of its own.
    parts.column = new QVBoxLayout;
    parts.column->addStretch();
    parts.column->addWidget(parts.up, 0, Qt::AlignHCenter);
    parts.column->addWidget(parts.caption, 0, Qt::AlignHCenter);
    parts.column->addWidget(parts.down, 0, Qt::AlignHCenter);
    parts.column->addStretch();
    parts.row = new QHBoxLayout;
    parts.row->addStretch();
    parts.row->addWidget(parts.close);
    parts.row->addWidget(parts.clear);
    parts.row->addStretch();
    return parts;
}
