#pragma once

class AppState;
class LayoutSource;
class RowAccess;
class StatusReporter;

// Save_Layout: writes the main window's placement, the play method and the
// column widths of the shown screen's list into the Appearance row.
// A row that cannot be edited or stored is reported in the status bar and the
// edit is cancelled; the caller goes on with its screen switch or exit either way.
class LayoutSaver
{
public:
    LayoutSaver(const AppState &state, LayoutSource &source, RowAccess &appearance, StatusReporter &reporter);

    // True when the row was stored.
    bool Save_Layout();

private:
    bool fail(const char *what);

    const AppState &m_state;
    LayoutSource &m_source;
    RowAccess &m_appearance;
    StatusReporter &m_reporter;
};
