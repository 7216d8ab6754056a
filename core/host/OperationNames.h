#pragma once

#include <QLatin1StringView>

// The routines that menu items, toolbar buttons and screens run by name through
// the main window (menu items run under their own names, "mnuFileBack").
namespace Operation {
inline constexpr QLatin1StringView Activate_Items{"Activate_Items"};
inline constexpr QLatin1StringView Cancel_Reports{"Cancel_Reports"};
inline constexpr QLatin1StringView Clear_RemoteActive{"Clear_RemoteActive"};
inline constexpr QLatin1StringView Edit_Selected_Item{"Edit_Selected_Item"};
inline constexpr QLatin1StringView Get_CDInfo{"Get_CDInfo"};
inline constexpr QLatin1StringView Load_Edit{"Load_Edit"};
inline constexpr QLatin1StringView Load_Remote_Player{"Load_Remote_Player"};
inline constexpr QLatin1StringView Load_View{"Load_View"};
inline constexpr QLatin1StringView Reformat_All_Items{"Reformat_All_Items"};
inline constexpr QLatin1StringView Reset_View_Sort{"Reset_View_Sort"};
inline constexpr QLatin1StringView Run_Report_Action{"Run_Report_Action"};
inline constexpr QLatin1StringView Sort_View{"Sort_View"};
inline constexpr QLatin1StringView Toggle_CD_Link{"Toggle_CD_Link"};
inline constexpr QLatin1StringView Unload_Remote_Player{"Unload_Remote_Player"};
} // namespace Operation
