/*
 * Gives each control name and key that the screens and the main window share one compile-time
 * constant, grouped by kind under Control, ToolbarButton and Panel. Each is an inline constexpr
 * QLatin1StringView over a string literal, so every translation unit sees one definition and
 * nothing is built at start-up. Control values match their identifiers letter for letter, while
 * ToolbarButton and Panel keys are display-style texts, some with blanks. Editing a value changes
 * the name on both sides at once.
 */
#pragma once

#include "core/ScreenIdentity.h" // the navigation items (ItemKey::) by their keys

#include <QLatin1StringView>

// The names by which screens reach the main window's controls through its roles
// (HostScreens, HostCommands, HostStatus), so that a misspelt name fails to
// compile instead of finding nothing at run time. The main window creates its
// controls under these names too.

namespace Control {
// Screen frames and the frames inside them.
inline constexpr QLatin1StringView fraPlayer{"fraPlayer"};
inline constexpr QLatin1StringView fraOffline{"fraOffline"};
inline constexpr QLatin1StringView fraView{"fraView"};
inline constexpr QLatin1StringView fraReport{"fraReport"};
// A shared prefix such as fraEdit in fraEditSongs creates no link between constants; each is a
// whole, separate name.
inline constexpr QLatin1StringView fraEdit{"fraEdit"};
inline constexpr QLatin1StringView fraEditSongs{"fraEditSongs"};
inline constexpr QLatin1StringView fraEditTrack{"fraEditTrack"};
inline constexpr QLatin1StringView fraButtons{"fraButtons"};
inline constexpr QLatin1StringView fraOptions{"fraOptions"};
inline constexpr QLatin1StringView fraVolume{"fraVolume"};
inline constexpr QLatin1StringView fraCDDBCustomer{"fraCDDBCustomer"};
inline constexpr QLatin1StringView fraEditCD{"fraEditCD"};
inline constexpr QLatin1StringView fraEditArtist{"fraEditArtist"};
inline constexpr QLatin1StringView fraEditStyle{"fraEditStyle"};
inline constexpr QLatin1StringView fraEditMag{"fraEditMag"};

// Lists.
inline constexpr QLatin1StringView lvwPlayList{"lvwPlayList"};
// As with the frames, the prefix is part of the string, so each list's text is exactly its
// identifier.
inline constexpr QLatin1StringView lvwCddbList{"lvwCddbList"};
inline constexpr QLatin1StringView lvwOffline{"lvwOffline"};
inline constexpr QLatin1StringView lvwView{"lvwView"};
inline constexpr QLatin1StringView lvwEdit{"lvwEdit"};
inline constexpr QLatin1StringView lvwSongs{"lvwSongs"};

// Shared data controls on the catalogue.
inline constexpr QLatin1StringView datDiscs{"datDiscs"};
// A data control name means the control itself, not a table; the table it reads comes from the
// main window's setup.
inline constexpr QLatin1StringView datTracks{"datTracks"};
inline constexpr QLatin1StringView datArtists{"datArtists"};
inline constexpr QLatin1StringView datStyles{"datStyles"};
inline constexpr QLatin1StringView datMagazines{"datMagazines"};
inline constexpr QLatin1StringView datProperties{"datProperties"};
// These two match the names of StartupSequence's datVersion() and datAppearance() accessors.
inline constexpr QLatin1StringView datVersion{"datVersion"};
inline constexpr QLatin1StringView datAppearance{"datAppearance"};

// Toolbars.
inline constexpr QLatin1StringView tbrEdit{"tbrEdit"};
// A toolbar name is half of a button's address; the other half is a key from ToolbarButton below.
inline constexpr QLatin1StringView tbrCDDB{"tbrCDDB"};
inline constexpr QLatin1StringView tbrPlayer{"tbrPlayer"};
inline constexpr QLatin1StringView tbrView{"tbrView"};
inline constexpr QLatin1StringView tbrOptions{"tbrOptions"};

// Status bars.
inline constexpr QLatin1StringView sbrPlayer{"sbrPlayer"};
// Panel keys are looked up inside whichever of these four bars belongs to the shown screen.
inline constexpr QLatin1StringView sbrCDDB{"sbrCDDB"};
inline constexpr QLatin1StringView sbrOffline{"sbrOffline"};
inline constexpr QLatin1StringView sbrEdit{"sbrEdit"};

// Menus, menu items and separators; the Edit screens' Track button runs as an
// operation under its own name.
inline constexpr QLatin1StringView mnuFile{"mnuFile"};
// The order of these constants has no effect; each one stands alone, and the menus' order is set
// where they are built.
inline constexpr QLatin1StringView mnuFileNew{"mnuFileNew"};
inline constexpr QLatin1StringView mnuFileNewBreak{"mnuFileNewBreak"};
inline constexpr QLatin1StringView mnuFileBack{"mnuFileBack"};
inline constexpr QLatin1StringView mnuFileBackBreak{"mnuFileBackBreak"};
inline constexpr QLatin1StringView mnuFileLink{"mnuFileLink"};
inline constexpr QLatin1StringView mnuFileSubmit{"mnuFileSubmit"};
inline constexpr QLatin1StringView mnuFileBrowser{"mnuFileBrowser"};
inline constexpr QLatin1StringView mnuFileWebSite{"mnuFileWebSite"};
inline constexpr QLatin1StringView mnuFileReg{"mnuFileReg"};
inline constexpr QLatin1StringView mnuFileLinkBreak{"mnuFileLinkBreak"};
inline constexpr QLatin1StringView mnuFileExport{"mnuFileExport"};
inline constexpr QLatin1StringView mnuFileExportBreak{"mnuFileExportBreak"};
inline constexpr QLatin1StringView mnuFilePreview{"mnuFilePreview"};
inline constexpr QLatin1StringView mnuFilePrintSetup{"mnuFilePrintSetup"};
inline constexpr QLatin1StringView mnuFilePrint{"mnuFilePrint"};
inline constexpr QLatin1StringView mnuFilePrintBreak{"mnuFilePrintBreak"};
inline constexpr QLatin1StringView mnuFileExit{"mnuFileExit"};
inline constexpr QLatin1StringView mnuEdit{"mnuEdit"};
// Edit menu entries are separate from the popup's Edit entries further down, even where the words
// match (mnuEditModify and mnuPopupEditModify).
inline constexpr QLatin1StringView mnuEditModify{"mnuEditModify"};
inline constexpr QLatin1StringView mnuEditDelete{"mnuEditDelete"};
inline constexpr QLatin1StringView mnuEditFindBreak{"mnuEditFindBreak"};
inline constexpr QLatin1StringView mnuEditFind{"mnuEditFind"};
inline constexpr QLatin1StringView mnuEditSelectedBreak{"mnuEditSelectedBreak"};
inline constexpr QLatin1StringView mnuEditRefresh{"mnuEditRefresh"};
inline constexpr QLatin1StringView mnuEditSelected{"mnuEditSelected"};
inline constexpr QLatin1StringView mnuView{"mnuView"};
// The two time items are distinct names; nothing here makes them exclusive of each other.
inline constexpr QLatin1StringView mnuViewElapsed{"mnuViewElapsed"};
inline constexpr QLatin1StringView mnuViewRemaining{"mnuViewRemaining"};
inline constexpr QLatin1StringView mnuViewSongListBreak{"mnuViewSongListBreak"};
inline constexpr QLatin1StringView mnuViewSongList{"mnuViewSongList"};
inline constexpr QLatin1StringView mnuViewPlayList{"mnuViewPlayList"};
inline constexpr QLatin1StringView mnuViewAssignmentsBreak{"mnuViewAssignmentsBreak"};
inline constexpr QLatin1StringView mnuViewMagAssign{"mnuViewMagAssign"};
inline constexpr QLatin1StringView mnuViewListAssign{"mnuViewListAssign"};
inline constexpr QLatin1StringView mnuPlayer{"mnuPlayer"};
// Player mode items have toolbar counterparts under different spellings (Regular, RepeatDisc,
// Intro, Random in ToolbarButton); the two sets are matched by their own names, not by these
// constants.
inline constexpr QLatin1StringView mnuPlayerMute{"mnuPlayerMute"};
inline constexpr QLatin1StringView mnuPlayerTimeBreak{"mnuPlayerTimeBreak"};
inline constexpr QLatin1StringView mnuPlayerRegular{"mnuPlayerRegular"};
inline constexpr QLatin1StringView mnuPlayerRepeatDisc{"mnuPlayerRepeatDisc"};
inline constexpr QLatin1StringView mnuPlayerRepeatSong{"mnuPlayerRepeatSong"};
inline constexpr QLatin1StringView mnuPlayerIntro{"mnuPlayerIntro"};
inline constexpr QLatin1StringView mnuPlayerRandom{"mnuPlayerRandom"};
inline constexpr QLatin1StringView mnuDrives{"mnuDrives"};
// One name for the drive item; any per-drive entries built from it are not named here.
inline constexpr QLatin1StringView mnuDrivesLetter{"mnuDrivesLetter"};
inline constexpr QLatin1StringView mnuHelp{"mnuHelp"};
inline constexpr QLatin1StringView mnuHelpF1{"mnuHelpF1"};
inline constexpr QLatin1StringView mnuHelpBreak{"mnuHelpBreak"};
inline constexpr QLatin1StringView mnuHelpContents{"mnuHelpContents"};
inline constexpr QLatin1StringView mnuHelpSupport{"mnuHelpSupport"};
inline constexpr QLatin1StringView mnuHelpBreak2{"mnuHelpBreak2"};
inline constexpr QLatin1StringView mnuHelpAbout{"mnuHelpAbout"};
// The popup's names all begin with mnuPopup, so they never collide with the main menu names above.
inline constexpr QLatin1StringView mnuPopup{"mnuPopup"};
inline constexpr QLatin1StringView mnuPopupEdit{"mnuPopupEdit"};
inline constexpr QLatin1StringView mnuPopupEditNew{"mnuPopupEditNew"};
inline constexpr QLatin1StringView mnuPopupEditModify{"mnuPopupEditModify"};
inline constexpr QLatin1StringView mnuPopupEditDelete{"mnuPopupEditDelete"};
inline constexpr QLatin1StringView mnuPopupEditBreak{"mnuPopupEditBreak"};
inline constexpr QLatin1StringView mnuPopupEditHelp{"mnuPopupEditHelp"};
inline constexpr QLatin1StringView mnuPopupEditCD{"mnuPopupEditCD"};
inline constexpr QLatin1StringView mnuPopupEditCDArtist{"mnuPopupEditCDArtist"};
inline constexpr QLatin1StringView mnuPopupEditCDStyle{"mnuPopupEditCDStyle"};
inline constexpr QLatin1StringView mnuPopupHelp{"mnuPopupHelp"};
inline constexpr QLatin1StringView mnuPopupWhatsThisHelp{"mnuPopupWhatsThisHelp"};
// The only cmd name; it is grouped with the menus because it runs as an operation under this name.
inline constexpr QLatin1StringView cmdTrack{"cmdTrack"};
} // namespace Control

// The keys of the toolbar buttons (a button is found by its toolbar and key).
namespace ToolbarButton {
// Keys are compared as whole texts, blanks included, so MagAssign's key is "Mag Assign" and must
// be used through the constant, not retyped.
inline constexpr QLatin1StringView Back{"Back"};
inline constexpr QLatin1StringView New{"New"};
inline constexpr QLatin1StringView Modify{"Modify"};
inline constexpr QLatin1StringView Delete{"Delete"};
inline constexpr QLatin1StringView MagAssign{"Mag Assign"};
inline constexpr QLatin1StringView Find{"Find"};
inline constexpr QLatin1StringView Refresh{"Refresh"};
inline constexpr QLatin1StringView Exit{"Exit"};
inline constexpr QLatin1StringView Help{"Help"};
// The identifier and the key differ in form (CDDBLink against "CDDB Link"); only the string value
// matters at run time.
inline constexpr QLatin1StringView CDDBLink{"CDDB Link"};
inline constexpr QLatin1StringView Browser{"Browser"};
inline constexpr QLatin1StringView Registration{"Registration"};
inline constexpr QLatin1StringView Mute{"Mute"};
inline constexpr QLatin1StringView ListAssign{"List Assign"};
inline constexpr QLatin1StringView SongList{"Song List"};
inline constexpr QLatin1StringView CustomPlayList{"Custom Play List"};
// Elapsed and remaining time are separate buttons with separate keys.
inline constexpr QLatin1StringView TrackTimeElapsed{"Track Time Elapsed"};
inline constexpr QLatin1StringView TrackTimeRemaining{"Track Time Remaining"};
inline constexpr QLatin1StringView Regular{"Regular"};
inline constexpr QLatin1StringView RepeatDisc{"Repeat Disc"};
inline constexpr QLatin1StringView RepeatTrack{"Repeat Track"};
inline constexpr QLatin1StringView Intro{"Intro"};
inline constexpr QLatin1StringView Random{"Random"};
// SelectedItem, Print and Preview are keys like the rest; which toolbar holds them is decided by
// the toolbar name used with them.
inline constexpr QLatin1StringView SelectedItem{"Selected Item"};
inline constexpr QLatin1StringView Print{"Print"};
inline constexpr QLatin1StringView Preview{"Preview"};
} // namespace ToolbarButton

// The keys of the status bars' panels.
namespace Panel {
// Message is the panel StatusReporter writes to.
inline constexpr QLatin1StringView Message{"Message"};
inline constexpr QLatin1StringView Count{"Count"};
inline constexpr QLatin1StringView Volume{"Volume"};
inline constexpr QLatin1StringView Time{"Time"};
inline constexpr QLatin1StringView Link{"Link"};
} // namespace Panel
