#pragma once

#include <QString>

class AppState;
class RowAccess;
class SettingsStore;

// The numeric value of a version text: its leading decimal number with "." as the
// decimal point ("2.10" -> 2.1, "2.09" -> 2.09); 0 for an empty or non-numeric text.
double versionValue(const QString &text);

// Records this version in the settings store ("Registration": "Version" and "Folder",
// the folder being the program's data folder) and sets FirstTime. False when the
// store cannot be written; errorText then says why.
bool Save_Install_Info(AppState &state, SettingsStore &settings, const QString &versionText,
                       const QString &programFolder, QString *errorText = nullptr);

// The start-up version check: a newer program than the one recorded, or a freshly
// installed catalogue (First Time set in its Version row), records the version in the
// Version row and in the settings store and sets FirstTime; otherwise FirstTime is
// cleared and nothing is written.
class VersionCheck
{
public:
    VersionCheck(AppState &state, RowAccess &versionRow, SettingsStore &settings, QString versionText,
                 QString recordedVersion, QString programFolder);

    // False when the Version row or the settings could not be written (errorText()).
    bool Check_FirstTime();

    QString errorText() const { return m_errorText; }

private:
    bool fail(const QString &text);

    AppState &m_state;
    RowAccess &m_versionRow;
    SettingsStore &m_settings;
    QString m_versionText;
    QString m_recordedVersion;
    QString m_programFolder;
    QString m_errorText;
};
