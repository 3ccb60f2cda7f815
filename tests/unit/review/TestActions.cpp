/*
 * Checks the static tables for the review window's commands and menus. Each action is looked up by
 * id and by exact name, and the test checks its caption, category, shortcut and whether it needs a
 * window. Menus are flattened by Render into one line of captions, so each expected string spells
 * out the whole tree, submenus included. Item names are searched in depth, and the test requires
 * them to be non-empty and unique across all six menus.
 */
#include "review/UReviewActions.h"

#include "platform/UText.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using enum TActionId;

TEST(ActionTable, EveryActionIsFoundByItsName) {
  std::set<std::string_view> names;
  for (const TActionInfo& a : ActionTable()) {
    // ActionInfoOf must return the table's own entry, which the test checks by comparing addresses
    // rather than values.
    EXPECT_EQ(&ActionInfoOf(a.Id), &a);
    EXPECT_EQ(ActionByName(a.Name), a.Id) << a.Name;
    EXPECT_TRUE(names.insert(a.Name).second) << a.Name;
    EXPECT_FALSE(a.Caption.empty()) << a.Name;
  }
  EXPECT_EQ(ActionTable().size(), 28u);
  // Name lookup is exact: empty names, a different case, a trailing space and a bare prefix all
  // find nothing.
  for (const char* unknown : {"", "ActionFly", "actiondiscardall", "ActionDiscardAll ", "Action"})
    EXPECT_EQ(ActionByName(unknown), std::nullopt) << unknown;
}

TEST(ActionTable, FixedShortcuts) {
  struct {
    TActionId Id;
    std::string_view Shortcut;
  } const cases[] = {
      {InstancePrevious, "Ctrl+Down"},
      {InstanceNext, "Ctrl+Up"},
      {LayoutIncFontSize, "Ctrl+B"},
      {LayoutDecFontSize, "Ctrl+S"},
      {LayoutSwapWorkingMode, "Ctrl+M"},
      {SpellerCheck, "F5"},
      {HelpHelp, "F1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ActionInfoOf(c.Id).Shortcut, c.Shortcut) << ActionInfoOf(c.Id).Name;
  // Every other action has none: the export keys exist only while a list has the focus.
  size_t withShortcut = 0;
  for (const TActionInfo& a : ActionTable())
    withShortcut += a.Shortcut.empty() ? 0 : 1;
  // The count shows that only the seven listed actions carry a shortcut.
  EXPECT_EQ(withShortcut, std::size(cases));
}

TEST(ActionTable, CaptionsAndCategories) {
  struct {
    TActionId Id;
    TActionCategory Category;
    std::u16string_view Caption;
  } const cases[] = {
      {DiscardSelection, TActionCategory::Discard, u"Selected Words"},
      {DiscardMenu, TActionCategory::Discard, u"▼"},
      {DiscardUpperInSource, TActionCategory::Discard, u"UPPERCASE Words also in Source"},
      {DiscardOpenMSExcel, TActionCategory::Discard, u"Open in MS Excel"},
      {AcceptAll, TActionCategory::Accept, u"All Words"},
      {AcceptCopy, TActionCategory::Accept, u"Copy to Clipboard"},
      {InstanceNext, TActionCategory::Instance, u"Next Instance"},
      {LayoutSwapWorkingMode, TActionCategory::Layout, u"Change Working Mode"},
      {AddendumsDir, TActionCategory::Speller, u"Set Addendum Folder..."},
      {HelpAbout, TActionCategory::Help, u"About..."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ActionInfoOf(c.Id).Category, c.Category) << ActionInfoOf(c.Id).Name;
    EXPECT_EQ(ActionInfoOf(c.Id).Caption, c.Caption) << ActionInfoOf(c.Id).Name;
  }
}

// Exactly these twelve actions need a window; every other action must report false.
TEST(ActionTable, OnlyTheWindowsOwnCommandsNeedAWindow) {
  const std::set<TActionId> needWindow = {DiscardMenu,        DiscardCopy,       DiscardOpenMSWord,
                                          DiscardOpenMSExcel, AcceptMenu,        AcceptCopy,
                                          AcceptOpenMSWord,   AcceptOpenMSExcel, ManageAddendums,
                                          AddendumsDir,       HelpHelp,          HelpAbout};
  for (const TActionInfo& a : ActionTable())
    EXPECT_EQ(ActionNeedsWindow(a.Id), needWindow.count(a.Id) != 0) << a.Name;
}

// A menu as one line: action items by their action's caption, "-" for a separator, "*" for the
// addendum entries, a submenu as its caption with its items in brackets.
std::string Render(const std::vector<TMenuItem>& aItems) {
  std::string s;
  for (const TMenuItem& item : aItems) {
    // " | " goes only between items, never before the first.
    if (!s.empty())
      s += " | ";
    switch (item.Kind) {
    case TMenuItemKind::Action:
      // An action item shows its action's caption, so the same action reads the same in every
      // menu.
      s += Ryvel::Platform::Utf16ToUtf8(ActionInfoOf(item.Action).Caption);
      break;
    case TMenuItemKind::Separator:
      s += "-";
      break;
    case TMenuItemKind::AddendumEntries:
      s += "*";
      break;
    case TMenuItemKind::Submenu:
      // A submenu renders recursively, with its items in brackets after its caption.
      s += Ryvel::Platform::Utf16ToUtf8(item.Caption) + " [" + Render(item.Items) + "]";
      break;
    }
  }
  return s;
}

// Each menu's name and its full rendered tree. The accept popup ends with a separator that the
// discard popup lacks. The two list popups differ only in their Discard or Accept submenu.
TEST(Menus, Structure) {
  struct {
    TMenuId Menu;
    std::string_view Name;
    std::string Items;
  } const cases[] = {
      {TMenuId::MainMenu, "MainMenu",
       "Addendums [Manage Addendums...] | Settings [Change Working Mode | Set Addendum Folder...] "
       "| Help [Help | About...]"},
      {TMenuId::DiscardPopup, "DiscardPopup",
       "Selected Words | All Words | - | UPPERCASE Words | UPPERCASE Words also in Source | "
       "Abbreviations"},
      {TMenuId::AcceptPopup, "AcceptPopup",
       "Selected Words | All Words | - | UPPERCASE Words | UPPERCASE Words also in Source | "
       "Abbreviations | -"},
      {TMenuId::WordListPopup, "WordListPopup",
       "Selected Words | All Words | Discard [UPPERCASE Words | UPPERCASE Words also in Source | "
       "Abbreviations] | - | Previous Instance | Next Instance | - | Export [Open in MS Word | "
       "Open in MS Excel | - | Copy to Clipboard] | Settings [Enlarge Font | Reduce Font | - | "
       "Change Working Mode | - | Set Addendum Folder...] | - | * | Manage Addendums..."},
      {TMenuId::ExcludedPopup, "ExcludedPopup",
       "Selected Words | All Words | Accept [UPPERCASE Words | UPPERCASE Words also in Source | "
       "Abbreviations] | - | Previous Instance | Next Instance | - | Export [Open in MS Word | "
       "Open in MS Excel | - | Copy to Clipboard] | Settings [Enlarge Font | Reduce Font | - | "
       "Change Working Mode | - | Set Addendum Folder...] | - | * | Manage Addendums..."},
      {TMenuId::MainPopup, "MainPopup",
       "Previous Instance | Next Instance | - | Enlarge Font | Reduce Font | - | Change Working "
       "Mode"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuName(c.Menu), c.Name);
    EXPECT_EQ(Render(MenuItems(c.Menu)), c.Items) << c.Name;
  }
}

// Searches depth-first and returns the first item with the name, at any level, or nullptr.
const TMenuItem* FindItem(const std::vector<TMenuItem>& aItems, std::string_view aName) {
  for (const TMenuItem& item : aItems) {
    if (item.Name == aName)
      return &item;
    // An item without children has an empty Items list, so the recursion returns at once.
    if (const TMenuItem* inner = FindItem(item.Items, aName))
      return inner;
  }
  return nullptr;
}

// Adds every item at every depth, separators and addendum entries included.
void CollectNames(const std::vector<TMenuItem>& aItems, std::multiset<std::string_view>& aNames) {
  for (const TMenuItem& item : aItems) {
    aNames.insert(item.Name);
    CollectNames(item.Items, aNames);
  }
}

// The list menus bind each list's own commands under the names whose captions follow the mode.
TEST(Menus, ListMenusBindTheirListsActionsUnderTheirNames) {
  struct {
    TMenuId Menu;
    std::string_view Name;
    TMenuItemKind Kind;
    TActionId Action;
  } const cases[] = {
      {TMenuId::WordListPopup, "miWordListDiscardSelection", TMenuItemKind::Action,
       DiscardSelection},
      {TMenuId::WordListPopup, "miWordListDiscardAll", TMenuItemKind::Action, DiscardAll},
      {TMenuId::WordListPopup, "miWordListDiscard", TMenuItemKind::Submenu, {}},
      {TMenuId::WordListPopup, "miWordListExport", TMenuItemKind::Submenu, {}},
      {TMenuId::WordListPopup, "miWordListCopy", TMenuItemKind::Action, DiscardCopy},
      {TMenuId::ExcludedPopup, "miExcludedAcceptSelection", TMenuItemKind::Action, AcceptSelection},
      {TMenuId::ExcludedPopup, "miExcludedAcceptAll", TMenuItemKind::Action, AcceptAll},
      {TMenuId::ExcludedPopup, "miExcludedAccept", TMenuItemKind::Submenu, {}},
      {TMenuId::ExcludedPopup, "miExcludedExport", TMenuItemKind::Submenu, {}},
      {TMenuId::ExcludedPopup, "miExcludedOpenMSWord", TMenuItemKind::Action, AcceptOpenMSWord},
      {TMenuId::ExcludedPopup, "miExcludedOpenMSExcel", TMenuItemKind::Action, AcceptOpenMSExcel},
  };
  for (const auto& c : cases) {
    const TMenuItem* item = FindItem(MenuItems(c.Menu), c.Name);
    ASSERT_NE(item, nullptr) << c.Name;
    EXPECT_EQ(item->Kind, c.Kind) << c.Name;
    // Only action items are checked for their action; the empty action in the submenu cases is not
    // compared.
    if (c.Kind == TMenuItemKind::Action) {
      EXPECT_EQ(item->Action, c.Action) << c.Name;
    }
  }
  // Names identify items: none repeats anywhere in the menus.
  std::multiset<std::string_view> names;
  // All six menus go into one multiset, so a name shared between two menus fails as well as a
  // repeat within one.
  for (TMenuId menu : {TMenuId::MainMenu, TMenuId::DiscardPopup, TMenuId::AcceptPopup,
                       TMenuId::WordListPopup, TMenuId::ExcludedPopup, TMenuId::MainPopup})
    CollectNames(MenuItems(menu), names);
  for (std::string_view name : names) {
    // Every item, separators too, must carry a non-empty name.
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(names.count(name), 1u) << name;
  }
}

} // namespace
