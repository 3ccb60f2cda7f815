/*
 * Holds the action table and the six menu trees that the header's functions return. The table is a
 * constexpr array with one entry per TActionId, checked at compile time to be in enum order. That
 * check lets ActionInfoOf index it directly, while ActionByName searches it. MenuItems builds all
 * menus from small item helpers on its first call and keeps them in function-local statics, so the
 * references it returns stay valid for the rest of the program. The two list context menus build
 * their shared settings tail through AppendListMenuTail.
 */
#include "review/UReviewActions.h"

#include <algorithm>
#include <array>

namespace {

using enum TActionId;
using C = TActionCategory;

// The bound is HelpAbout's ordinal plus one, giving 28 entries. A new action needs an entry here
// at its enum position. One added after HelpAbout also needs this bound changed. An empty Shortcut
// means the action has no fixed key.
constexpr std::array<TActionInfo, static_cast<size_t>(HelpAbout) + 1> Actions = {{
    {DiscardSelection, "ActionDiscardSelection", C::Discard, u"Selected Words", ""},
    {DiscardMenu, "ActionDiscardMenu", C::Discard, u"▼", ""},
    {DiscardAll, "ActionDiscardAll", C::Discard, u"All Words", ""},
    {DiscardUpper, "ActionDiscardUpper", C::Discard, u"UPPERCASE Words", ""},
    {DiscardUpperInSource, "ActionDiscardUpperInSource", C::Discard,
     u"UPPERCASE Words also in Source", ""},
    {DiscardAbbreviations, "ActionDiscardAbbreviations", C::Discard, u"Abbreviations", ""},
    {DiscardCopy, "ActionDiscardCopy", C::Discard, u"Copy to Clipboard", ""},
    {DiscardOpenMSWord, "ActionDiscardOpenMSWord", C::Discard, u"Open in MS Word", ""},
    {DiscardOpenMSExcel, "ActionDiscardOpenMSExcel", C::Discard, u"Open in MS Excel", ""},
    {AcceptSelection, "ActionAcceptSelection", C::Accept, u"Selected Words", ""},
    {AcceptMenu, "ActionAcceptMenu", C::Accept, u"▼", ""},
    {AcceptAll, "ActionAcceptAll", C::Accept, u"All Words", ""},
    {AcceptUpper, "ActionAcceptUpper", C::Accept, u"UPPERCASE Words", ""},
    {AcceptUpperInSource, "ActionAcceptUpperInSource", C::Accept, u"UPPERCASE Words also in Source",
     ""},
    {AcceptAbbreviations, "ActionAcceptAbbreviations", C::Accept, u"Abbreviations", ""},
    {AcceptCopy, "ActionAcceptCopy", C::Accept, u"Copy to Clipboard", ""},
    {AcceptOpenMSWord, "ActionAcceptOpenMSWord", C::Accept, u"Open in MS Word", ""},
    {AcceptOpenMSExcel, "ActionAcceptOpenMSExcel", C::Accept, u"Open in MS Excel", ""},
    {InstancePrevious, "ActionInstancePrevious", C::Instance, u"Previous Instance", "Ctrl+Down"},
    {InstanceNext, "ActionInstanceNext", C::Instance, u"Next Instance", "Ctrl+Up"},
    {LayoutIncFontSize, "ActionLayoutIncFontSize", C::Layout, u"Enlarge Font", "Ctrl+B"},
    {LayoutDecFontSize, "ActionLayoutDecFontSize", C::Layout, u"Reduce Font", "Ctrl+S"},
    {LayoutSwapWorkingMode, "ActionLayoutSwapWorkingMode", C::Layout, u"Change Working Mode",
     "Ctrl+M"},
    {SpellerCheck, "ActionSpellerCheck", C::Speller, u"Check", "F5"},
    {ManageAddendums, "ActionManageAddendums", C::Speller, u"Manage Addendums...", ""},
    {AddendumsDir, "ActionAddendumsDir", C::Speller, u"Set Addendum Folder...", ""},
    {HelpHelp, "ActionHelpHelp", C::Help, u"Help", "F1"},
    {HelpAbout, "ActionHelpAbout", C::Help, u"About...", ""},
}};

// The table is indexed by TActionId.
constexpr bool InIdOrder() {
  // Each entry's Id must equal its index. If an entry is missing at the end, the array
  // value-initializes it with Id DiscardSelection (ordinal 0), so the check fails at that index
  // and the build stops.
  for (size_t i = 0; i < Actions.size(); ++i)
    if (static_cast<size_t>(Actions[i].Id) != i)
      return false;
  return true;
}
static_assert(InIdOrder(), "the action table must follow the order of TActionId");

// Action items carry only a name and an action. The caption stays empty, so the item shows its
// action's caption.
TMenuItem Item(std::string_view aName, TActionId aAction) {
  return {TMenuItemKind::Action, aAction, aName, {}, {}};
}

// The Action field keeps its default here and means nothing for a separator.
TMenuItem Separator(std::string_view aName) {
  return {TMenuItemKind::Separator, {}, aName, {}, {}};
}

// Only submenus get a designed caption and child items.
TMenuItem Submenu(std::string_view aName, std::u16string_view aCaption,
                  std::vector<TMenuItem> aItems) {
  return {TMenuItemKind::Submenu, {}, aName, aCaption, std::move(aItems)};
}

// A named placeholder. When the menu opens, the entries of the active addendums go in its place.
TMenuItem AddendumEntries(std::string_view aName) {
  return {TMenuItemKind::AddendumEntries, {}, aName, {}, {}};
}

// The menu bar's Settings holds only the working-mode swap and the addendum folder, without the
// two font-size items that the list menus' Settings has.
std::vector<TMenuItem> MakeMainMenu() {
  return {
      Submenu("miAddendums", u"Addendums", {Item("miManageAddendums", ManageAddendums)}),
      Submenu(
          "miSettings", u"Settings",
          {Item("miSwapWorkingMode", LayoutSwapWorkingMode), Item("miAddendumsDir", AddendumsDir)}),
      Submenu("miHelp", u"Help", {Item("miHelpHelp", HelpHelp), Item("miHelpAbout", HelpAbout)}),
  };
}

// Ends on the last bulk discard, with no trailing separator, unlike the accept popup below.
std::vector<TMenuItem> MakeDiscardPopup() {
  return {
      Item("miDiscardSelection", DiscardSelection),
      Item("miDiscardAll", DiscardAll),
      Separator("miDiscardSep1"),
      Item("miDiscardUpper", DiscardUpper),
      Item("miDiscardUpperInSource", DiscardUpperInSource),
      Item("miDiscardAbbreviations", DiscardAbbreviations),
  };
}

// The trailing separator miAcceptSep2 closes this popup; the discard popup has none.
std::vector<TMenuItem> MakeAcceptPopup() {
  return {
      Item("miAcceptSelection", AcceptSelection),
      Item("miAcceptAll", AcceptAll),
      Separator("miAcceptSep1"),
      Item("miAcceptUpper", AcceptUpper),
      Item("miAcceptUpperInSource", AcceptUpperInSource),
      Item("miAcceptAbbreviations", AcceptAbbreviations),
      Separator("miAcceptSep2"),
  };
}

// The part that the two list menus share after their export submenu, under the nine names given
// in order: the settings submenu with its five items, the separator and the addendum entries.
void AppendListMenuTail(std::vector<TMenuItem>& aItems, const std::string_view (&aNames)[9]) {
  // aNames is read by position. 0 is the submenu, 1 and 2 are the font-size items, 3 and 5 are its
  // separators, 4 is the mode swap and 6 is the addendum folder. 7 and 8 are appended below. The
  // reference to an array of exactly nine makes the compiler reject a list of the wrong length.
  aItems.push_back(Submenu(aNames[0], u"Settings",
                           {Item(aNames[1], LayoutIncFontSize), Item(aNames[2], LayoutDecFontSize),
                            Separator(aNames[3]), Item(aNames[4], LayoutSwapWorkingMode),
                            Separator(aNames[5]), Item(aNames[6], AddendumsDir)}));
  // The separator, then the placeholder where the addendum entries are inserted.
  aItems.push_back(Separator(aNames[7]));
  aItems.push_back(AddendumEntries(aNames[8]));
}

// The word list menu binds the Discard-category actions, including the Discard export actions.
// Manage Addendums is pushed after the shared tail, so it comes after the placeholder for the
// addendum entries.
std::vector<TMenuItem> MakeWordListPopup() {
  std::vector<TMenuItem> items = {
      Item("miWordListDiscardSelection", DiscardSelection),
      Item("miWordListDiscardAll", DiscardAll),
      Submenu("miWordListDiscard", u"Discard",
              {Item("miWordListDiscardUpper", DiscardUpper),
               Item("miWordListDiscardUpperInSource", DiscardUpperInSource),
               Item("miWordListDiscardAbbreviations", DiscardAbbreviations)}),
      Separator("miWordListSep1"),
      Item("miWordListInstancePrevious", InstancePrevious),
      Item("miWordListInstanceNext", InstanceNext),
      Separator("miWordListSep2"),
      Submenu("miWordListExport", u"Export",
              {Item("miWordListOpenMSWord", DiscardOpenMSWord),
               Item("miWordListOpenMSExcel", DiscardOpenMSExcel), Separator("miWordListExportSep1"),
               Item("miWordListCopy", DiscardCopy)}),
  };
  // The nine names in the order AppendListMenuTail reads them.
  static constexpr std::string_view tail[9] = {
      "miWordListSettings",        "miWordListIncFontSize",
      "miWordListDecFontSize",     "miWordListSettingsSep1",
      "miWordListSwapWorkingMode", "miWordListSettingsSep2",
      "miWordListAddendumsDir",    "miWordListSep3",
      "miWordListAddendums"};
  AppendListMenuTail(items, tail);
  items.push_back(Item("miWordListManageAddendums", ManageAddendums));
  return items;
}

// Mirrors the word list menu with the Accept-category actions, including the Accept exports.
std::vector<TMenuItem> MakeExcludedPopup() {
  std::vector<TMenuItem> items = {
      Item("miExcludedAcceptSelection", AcceptSelection),
      Item("miExcludedAcceptAll", AcceptAll),
      Submenu("miExcludedAccept", u"Accept",
              {Item("miExcludedAcceptUpper", AcceptUpper),
               Item("miExcludedAcceptUpperInSource", AcceptUpperInSource),
               Item("miExcludedAcceptAbbreviations", AcceptAbbreviations)}),
      Separator("miExcludedSep1"),
      Item("miExcludedInstancePrevious", InstancePrevious),
      Item("miExcludedInstanceNext", InstanceNext),
      Separator("miExcludedSep2"),
      Submenu("miExcludedExport", u"Export",
              {Item("miExcludedOpenMSWord", AcceptOpenMSWord),
               Item("miExcludedOpenMSExcel", AcceptOpenMSExcel), Separator("miExcludedExportSep1"),
               Item("miExcludedCopy", AcceptCopy)}),
  };
  // Same positions as the word list's tail, under the excluded list's names.
  static constexpr std::string_view tail[9] = {
      "miExcludedSettings",        "miExcludedIncFontSize",
      "miExcludedDecFontSize",     "miExcludedSettingsSep1",
      "miExcludedSwapWorkingMode", "miExcludedSettingsSep2",
      "miExcludedAddendumsDir",    "miExcludedSep3",
      "miExcludedAddendums"};
  AppendListMenuTail(items, tail);
  items.push_back(Item("miExcludedManageAddendums", ManageAddendums));
  return items;
}

// The context menu of the rest of the dialog: navigation, font size and working mode, with no
// submenu and no addendum placeholder.
std::vector<TMenuItem> MakeMainPopup() {
  return {
      Item("miMainInstancePrevious", InstancePrevious),
      Item("miMainInstanceNext", InstanceNext),
      Separator("miMainSep1"),
      Item("miMainIncFontSize", LayoutIncFontSize),
      Item("miMainDecFontSize", LayoutDecFontSize),
      Separator("miMainSep2"),
      Item("miMainSwapWorkingMode", LayoutSwapWorkingMode),
  };
}

} // namespace

// A view of the whole static table, valid for the program's lifetime.
std::span<const TActionInfo> ActionTable() { return Actions; }

// Indexes by ordinal. The static_assert above makes each index equal to that entry's Id.
const TActionInfo& ActionInfoOf(TActionId aId) { return Actions[static_cast<size_t>(aId)]; }

// Exact, case-sensitive comparison of the whole name, searched from the start. For example,
// "ActionDiscardAll" gives DiscardAll, while "actiondiscardall" or "DiscardAll" gives nullopt.
std::optional<TActionId> ActionByName(std::string_view aName) {
  const auto it = std::find_if(Actions.begin(), Actions.end(),
                               [aName](const TActionInfo& a) { return a.Name == aName; });
  if (it == Actions.end())
    return std::nullopt;
  return it->Id;
}

// Twelve ids are listed here. Every other action returns false, including the selection and bulk
// commands, instance navigation, layout and SpellerCheck.
bool ActionNeedsWindow(TActionId aId) {
  switch (aId) {
  case DiscardMenu:
  case AcceptMenu:
  case DiscardCopy:
  case DiscardOpenMSWord:
  case DiscardOpenMSExcel:
  case AcceptCopy:
  case AcceptOpenMSWord:
  case AcceptOpenMSExcel:
  case ManageAddendums:
  case AddendumsDir:
  case HelpHelp:
  case HelpAbout:
    return true;
  default:
    return false;
  }
}

// All six vectors are built on the first call, in this order, and C++ makes that initialization
// thread-safe. Later calls return references to the same vectors.
const std::vector<TMenuItem>& MenuItems(TMenuId aMenu) {
  static const std::vector<TMenuItem> mainMenu = MakeMainMenu();
  static const std::vector<TMenuItem> discardPopup = MakeDiscardPopup();
  static const std::vector<TMenuItem> acceptPopup = MakeAcceptPopup();
  static const std::vector<TMenuItem> wordListPopup = MakeWordListPopup();
  static const std::vector<TMenuItem> excludedPopup = MakeExcludedPopup();
  static const std::vector<TMenuItem> mainPopup = MakeMainPopup();
  switch (aMenu) {
  case TMenuId::MainMenu:
    return mainMenu;
  case TMenuId::DiscardPopup:
    return discardPopup;
  case TMenuId::AcceptPopup:
    return acceptPopup;
  case TMenuId::WordListPopup:
    return wordListPopup;
  case TMenuId::ExcludedPopup:
    return excludedPopup;
  // MainPopup breaks out to the final return. That return also handles any value outside the
  // listed enumerators.
  case TMenuId::MainPopup:
    break;
  }
  return mainPopup;
}

std::string_view MenuName(TMenuId aMenu) {
  switch (aMenu) {
  case TMenuId::MainMenu:
    return "MainMenu";
  case TMenuId::DiscardPopup:
    return "DiscardPopup";
  case TMenuId::AcceptPopup:
    return "AcceptPopup";
  case TMenuId::WordListPopup:
    return "WordListPopup";
  case TMenuId::ExcludedPopup:
    return "ExcludedPopup";
  // As in MenuItems, MainPopup and any unlisted value share the final return.
  case TMenuId::MainPopup:
    break;
  }
  return "MainPopup";
}
