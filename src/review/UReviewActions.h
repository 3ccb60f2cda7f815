// The review dialog's commands and menus as data: one entry per action with its name, category,
// caption and fixed shortcut, and the menus as trees of items bound to those actions. A window
// builds its actions and menus from these tables; the script front end finds actions by name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One value per action of the dialog, in the order of the action table.
enum class TActionId : uint8_t {
  DiscardSelection,
  DiscardMenu,
  DiscardAll,
  DiscardUpper,
  DiscardUpperInSource,
  DiscardAbbreviations,
  DiscardCopy,
  DiscardOpenMSWord,
  DiscardOpenMSExcel,
  AcceptSelection,
  AcceptMenu,
  AcceptAll,
  AcceptUpper,
  AcceptUpperInSource,
  AcceptAbbreviations,
  AcceptCopy,
  AcceptOpenMSWord,
  AcceptOpenMSExcel,
  InstancePrevious,
  InstanceNext,
  LayoutIncFontSize,
  LayoutDecFontSize,
  LayoutSwapWorkingMode,
  SpellerCheck,
  ManageAddendums,
  AddendumsDir,
  HelpHelp,
  HelpAbout,
};

enum class TActionCategory : uint8_t { Discard, Accept, Instance, Layout, Speller, Help };

struct TActionInfo {
  TActionId Id;
  // The action's name, as in "ActionDiscardSelection".
  std::string_view Name;
  TActionCategory Category;
  std::u16string_view Caption;
  // Qt's portable key text ("Ctrl+M", "F5", "Ctrl+Down"); empty when the action has none.
  std::string_view Shortcut;
};

// Every action, in the order of TActionId.
std::span<const TActionInfo> ActionTable();
const TActionInfo& ActionInfoOf(TActionId aId);
// The action with exactly this name ("ActionDiscardAll"), if any.
std::optional<TActionId> ActionByName(std::string_view aName);
// Whether the action can only run with a window: the popups of the two ▼ buttons, help, the
// about box, the exports and the addendum dialogs.
bool ActionNeedsWindow(TActionId aId);

enum class TMenuItemKind : uint8_t {
  Action,
  Separator,
  Submenu,
  // The place where the entries of the active addendums are inserted when the menu opens.
  AddendumEntries,
};

struct TMenuItem {
  TMenuItemKind Kind = TMenuItemKind::Separator;
  // The bound action; meaningful only for Kind == Action.
  TActionId Action = TActionId::DiscardSelection;
  // The item's name, as in "miWordListDiscardSelection" or "miWordListExport".
  std::string_view Name;
  // Submenus: the designed caption. Empty for the other kinds: an action item shows its action's
  // caption unless the working mode gave it another (TReviewDialog::Caption).
  std::u16string_view Caption;
  // Submenus: their items.
  std::vector<TMenuItem> Items;
};

enum class TMenuId : uint8_t {
  MainMenu,      // the menu bar: the submenus "Addendums", "Settings", "Help"
  DiscardPopup,  // the ▼ beside ►
  AcceptPopup,   // the ▼ beside ◄
  WordListPopup, // context menu of the word list
  ExcludedPopup, // context menu of the excluded list
  MainPopup,     // context menu of the rest of the dialog
};

// The items of a menu, top level first.
const std::vector<TMenuItem>& MenuItems(TMenuId aMenu);
// The menu's name, as in "DiscardPopup".
std::string_view MenuName(TMenuId aMenu);
