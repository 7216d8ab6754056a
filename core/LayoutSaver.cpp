/*
 * Collects the layout fields from the window's snapshot and the current screen and group, then
 * writes them into the Appearance row in one edit: edit, set each field in the order LayoutFields
 * gives, update. If edit is refused, the failure is reported and nothing else runs; if a field or
 * the update is refused, the failure is reported and then the pending edit is cancelled.
 */
#include "core/LayoutSaver.h"

#include "core/AppState.h"
#include "core/LayoutFields.h"
#include "core/LayoutSource.h"
#include "core/RowAccess.h"
#include "core/StatusReporter.h"

LayoutSaver::LayoutSaver(const AppState &state, LayoutSource &source, RowAccess &appearance, StatusReporter &reporter)
    : m_state(state)
    , m_source(source)
    , m_appearance(appearance)
    , m_reporter(reporter)
{
}

// Builds the status text from the row's own error text, for example "The window layout could not
// be saved: " plus that text, or a closing period when the row gives none. Always returns false,
// so callers can return its result.
bool LayoutSaver::fail(const char *what)
{
    QString reason = m_appearance.errorText();
    QString message = QStringLiteral("The window layout could not be %1").arg(QLatin1String(what));
    message += reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason;
    m_reporter.showStatusMessage(message);
    return false;
}

bool LayoutSaver::Save_Layout()
{
    const LayoutFields::FieldValues values = LayoutFields::compute(m_source.layoutSnapshot(), m_state.CurrentGroupKey,
                                                                   m_state.CurrentScreen, m_state.ScrollBarWidth);
    if (!m_appearance.edit())
        return fail("saved");
    for (const auto &[field, value] : values) {
        if (!m_appearance.setValue(field, value)) {
            // The failure is reported before cancelUpdate, so the reason read from the row is the
            // one the refused step left.
            const bool reported = fail("saved");
            m_appearance.cancelUpdate();
            return reported;
        }
    }
    if (!m_appearance.update()) {
        const bool reported = fail("saved");
        m_appearance.cancelUpdate();
        return reported;
    }
    return true;
}
