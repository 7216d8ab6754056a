#pragma once

#include "core/ScreenIdentity.h"

#include "core/LayoutSnapshot.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The Appearance fields that the layout saving writes, in the order it writes
// them: the placement (or only that the window is maximized), the play method,
// and the column widths of the list or lists of the screen shown.
namespace LayoutFields {

using FieldValues = QList<QPair<QString, QVariant>>;

// The Tag of the play-method button that the first checked play-mode item
// chooses; empty when none is checked, and the stored method is then kept.
QString playMethod(const QList<bool> &playModeChecks);

FieldValues compute(const LayoutSnapshot &snapshot, ScreenGroup currentGroupKey, Screen currentScreen,
                    int scrollBarWidth);

// The column widths only (empty for screens without a list).
FieldValues columnWidths(const LayoutSnapshot &snapshot, ScreenGroup currentGroupKey, Screen currentScreen,
                         int scrollBarWidth);

} // namespace LayoutFields
