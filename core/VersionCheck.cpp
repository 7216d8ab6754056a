/*
 * Parses version texts and runs the start-up version check. Check_FirstTime compares this version
 * with the recorded one, and if it is newer or the catalogue is fresh, it writes the Version row
 * first and the settings store second. It leaves the first error in errorText.
 */
#include "core/VersionCheck.h"

#include "core/AppState.h"
#include "core/RowAccess.h"
#include "platform/desktop/SettingsStore.h"

#include <QRegularExpression>

namespace {
const QString registrationSection = QStringLiteral("Registration");
}

double versionValue(const QString &text)
{
    // Leading blanks and a sign are allowed, as are "5." and ".5". Anything after the number is
    // ignored, so "2.10 beta" gives 2.1.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok ? value : 0.0;
}

bool Save_Install_Info(AppState &state, SettingsStore &settings, const QString &versionText,
                       const QString &programFolder, QString *errorText)
{
    // The || stops at the first failure, so Folder is not written when Version fails.
    if (!settings.saveSetting(registrationSection, QStringLiteral("Version"), versionText) ||
        !settings.saveSetting(registrationSection, QStringLiteral("Folder"), programFolder)) {
        if (errorText)
            *errorText = settings.errorText();
        return false;
    }
    // FirstTime is set only after both writes succeed; after a failure it keeps its old value.
    state.FirstTime = true;
    return true;
}

VersionCheck::VersionCheck(AppState &state, RowAccess &versionRow, SettingsStore &settings, QString versionText,
                           QString recordedVersion, QString programFolder)
    : m_state(state)
    , m_versionRow(versionRow)
    , m_settings(settings)
    , m_versionText(std::move(versionText))
    , m_recordedVersion(std::move(recordedVersion))
    , m_programFolder(std::move(programFolder))
{
}

bool VersionCheck::fail(const QString &text)
{
    m_errorText = text;
    return false;
}

bool VersionCheck::Check_FirstTime()
{
    const QVariant firstTime = m_versionRow.value(QStringLiteral("First Time"));
    // A null field counts as not set.
    const bool freshCatalogue = !firstTime.isNull() && firstTime.toBool();
    // versionText pads the minor version to two digits, so decimal order is version order: "2.12"
    // (2.12) beats "2.09" (2.09) and the version is recorded.
    if (!(versionValue(m_versionText) > versionValue(m_recordedVersion) || freshCatalogue)) {
        m_state.FirstTime = false;
        return true;
    }

    if (!m_versionRow.edit())
        return fail(m_versionRow.errorText());
    if (!m_versionRow.setValue(QStringLiteral("Version"), m_versionText) ||
        !m_versionRow.setValue(QStringLiteral("First Time"), false) || !m_versionRow.update()) {
        // The error is read before cancelUpdate, so the message returned is the one from the
        // failed write.
        const QString text = m_versionRow.errorText();
        m_versionRow.cancelUpdate();
        return fail(text);
    }

    QString settingsError;
    // If this fails, the Version row has already been updated and First Time cleared.
    if (!Save_Install_Info(m_state, m_settings, m_versionText, m_programFolder, &settingsError))
        return fail(settingsError);
    return true;
}
