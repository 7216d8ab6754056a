#pragma once

// The state routines of the main window's menus and toolbars: each shows, hides,
// enables or disables a group of menu items together with their toolbar buttons.
class MenuStates
{
public:
    virtual ~MenuStates() = default;

    virtual void Show_File_New() = 0;
    virtual void Hide_File_New() = 0;
    virtual void Show_Back() = 0;
    virtual void Hide_Back() = 0;
    virtual void Show_CDDB_Menus() = 0;
    virtual void Hide_CDDB_Menus() = 0;
    virtual void Enable_CDDB_Link() = 0;
    virtual void Disable_CDDB_Link() = 0;
    virtual void Show_Modify_Delete() = 0;
    virtual void Hide_Modify_Delete() = 0;
    virtual void Hide_Selected_Item() = 0;
    virtual void Show_Print_Menus() = 0;
    virtual void Hide_Print_Menus() = 0;
    virtual void Show_Player_View_Menus() = 0;
    virtual void Hide_Player_View_Menus() = 0;
    virtual void Enable_Item_Buttons() = 0;
    virtual void Enable_New_Only() = 0;
    virtual void Enable_Commit_Buttons() = 0;
};
