#pragma once

#include "assign/AssignmentContext.h"

#include <QObject>
#include <QPointer>

#include <optional>

class AppState;
class AssignmentToggles;
class CDPlayerScreen;
class EditScreen;
class MainHost;
class QWidget;
class ViewScreen;
struct AssignDrag;

// The assignment windows on the main window: their toggles, the four drag
// sources of the main window (the View list, the Edit list of CDs, the
// player's title label and the player list) and the lists and labels that
// follow a disc's place.
class MainWindowAssignment : public QObject, public AssignmentContext
{
    Q_OBJECT

public:
    MainWindowAssignment(MainHost &host, AppState &state, QObject *owner);
    ~MainWindowAssignment() override;

    // The screen catalogue's entry.
    static void create(MainHost &host, AppState &state, QObject *owner);

    AssignmentToggles &toggles() { return *m_toggles; }

    void discPlaceChanged(const QString &title, const DiscPlace &place) override;
    void reloadView() override;
    QString shownDiscMagazine() const override;
    QString playerDiscTitle() const override;
    bool playerListShowsTrack(int track) const override;
    void giveBackPlayList(const QString &title, bool hasEntries) override;

private:
    void installDragSources();
    void dragStarted(const AssignDrag &drag);
    bool magazineDragAllowed() const;
    bool viewScreenShown() const;
    void showPlaceInView(const QString &title, const DiscPlace &place);
    void showPlaceInLabels(const QString &title, const DiscPlace &place);
    ViewScreen *views() const;
    CDPlayerScreen *player() const;
    QWidget *child(const QString &name) const;

    MainHost &m_host;
    AppState &m_state;
    QPointer<QObject> m_owner;
    AssignmentToggles *m_toggles;
};
