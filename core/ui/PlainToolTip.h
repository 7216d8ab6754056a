#pragma once

#include <QString>

// The tool tip that shows text exactly as it is. Qt takes a tip that looks like
// markup for formatted text, so a title, name, place or path from outside the
// program is given as a tip through this: it then shows as typed, its line breaks
// and runs of blanks included, on lines as long as a plain tip's. A text that Qt
// would show as plain anyway comes back unchanged.
QString plainToolTip(const QString &text);
