#pragma once

#include <QString>

// A menu item, button, check box or tab takes '&' in its caption as the mark of
// its shortcut letter. A name from outside the program (a catalogue entry, a file,
// a server's answer, a device) becomes a caption, or a part of one, through this:
// each '&' is doubled, so that it shows as typed and marks no letter.
QString captionText(const QString &outside);
