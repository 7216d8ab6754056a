/*
 * Declares ProgramCommands, the WindowCommands implementation that wraps one MainCommands object,
 * and makeProgramCommands, the factory that returns it through the base interface. MainCommands,
 * AppState and QMainWindow are only forward-declared here. The destructor is declared but defined
 * elsewhere, which lets unique_ptr hold the incomplete MainCommands type.
 */
#pragma once

#include "mainwindow/WindowCommands.h"

#include <memory>

class AppState;
class MainCommands;
class QMainWindow;

// The window's commands over the program's menus-and-toolbars component.
class ProgramCommands : public WindowCommands
{
public:
    ProgramCommands(QMainWindow *window, AppState &state);
    ~ProgramCommands() override;

    // Exposes the wrapped object for callers that need more than WindowCommands offers. It is
    // valid for as long as this object lives.
    MainCommands &commands() { return *m_commands; }

    QMenuBar *menuBar() override;
    QWidget *toolbar(const QString &name) override;
    QAction *menuItem(const QString &name) override;
    QAction *toolbarButton(const QString &toolbar, const QString &key) override;
    void setItemChecked(const QString &name, bool checked) override;
    bool isItemChecked(const QString &name) const override;
    void setButtonPicture(const QString &toolbar, const QString &key, const QString &picture) override;
    QString buttonPicture(const QString &toolbar, const QString &key) const override;
    void setEditButtons(QAbstractButton *cmdOK, QAbstractButton *cmdNext, QAbstractButton *cmdTrack) override;

    void Show_File_New() override;
    void Hide_File_New() override;
    void Show_Back() override;
    void Hide_Back() override;
    void Show_CDDB_Menus() override;
    void Hide_CDDB_Menus() override;
    void Enable_CDDB_Link() override;
    void Disable_CDDB_Link() override;
    void Show_Modify_Delete() override;
    void Hide_Modify_Delete() override;
    void Hide_Selected_Item() override;
    void Show_Print_Menus() override;
    void Hide_Print_Menus() override;
    void Show_Player_View_Menus() override;
    void Hide_Player_View_Menus() override;
    void Enable_Item_Buttons() override;
    void Enable_New_Only() override;
    void Enable_Commit_Buttons() override;

    void hideScreenMenus() override;
    void installKeyPreview() override;
    void setOperation(const QString &operation, std::function<void()> handler) override;
    bool runOperation(const QString &operation) override;
    bool hasOperation(const QString &operation) const override;
    // The default empty problems list leaves every drive's tooltip and status tip unchanged.
    void setDrives(const QStringList &captions, int checked, const QStringList &problems = {}) override;
    void onDriveChosen(std::function<void(int index)> handler) override;

private:
    // Created in the constructor and never reset, so it is never null.
    std::unique_ptr<MainCommands> m_commands;
};

// The program's own commands for a main window.
std::unique_ptr<WindowCommands> makeProgramCommands(QMainWindow *window, AppState &state);
