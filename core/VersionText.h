#pragma once

#include <QString>

// The program's version as it is shown and recorded: the major version, ".",
// and the minor version with at least two digits (2.04 for 2.4, 2.12 for 2.12).
QString versionText(int major, int minor);
// The application's own version text.
QString applicationVersionText();
// The application's own major and minor version numbers.
int applicationMajorVersion();
int applicationMinorVersion();
