/*
 * Runs a review script as a headless front end. Each line drives a TReviewDialog built over the
 * review core, as the window's user would. ShowModal feeds lines to RunLine, which trims them,
 * skips blanks and # comments, and runs the dialog's idle command update. It then runs the first
 * word as a verb from the table, with the rest of the line as its argument, or otherwise as a
 * dialog action through RunAction. Any error, or running out of lines before ok or cancel, cancels
 * the review and records a message through Fail.
 */
#include "review/UReviewScript.h"

#include "model/USpellerOptionNames.h"
#include "platform/UDesktop.h"
#include "platform/UFiles.h"
#include "platform/UText.h"
#include "review/UReviewAddendums.h"
#include "review/UReviewCore.h"
#include "review/UReviewDialog.h"
#include "review/UReviewExport.h"
#include "review/UWordListPresentation.h"
#include "speller/UAddendums.h"
#include "speller/UManageAddendumsDialog.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

namespace {

// Strips spaces, tabs, CR and LF from both ends, so a CR left by CR LF line ends never reaches a
// command; an all-blank string yields empty.
std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos)
    return {};
  const size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

// The whole text must be the number. from_chars rejects leading spaces and a plus sign, and
// trailing characters fail the end check, so "3x" and "" give nullopt while "-2" parses.
std::optional<int> ParseInt(std::string_view s) {
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size())
    return std::nullopt;
  return value;
}

// "none", or ordinals 0..5 separated by commas.
std::optional<TRySpellerOptions> ParseSpellerOptions(std::string_view aText) {
  TRySpellerOptions options;
  if (aText == "none")
    return options;
  uint8_t bits = 0;
  size_t start = 0;
  // The loop runs once past the last comma. An empty text or a trailing comma therefore yields an
  // empty item, which fails ParseInt and rejects the whole list.
  while (start <= aText.size()) {
    size_t comma = aText.find(',', start);
    if (comma == std::string_view::npos)
      comma = aText.size();
    const std::optional<int> ordinal = ParseInt(Trim(aText.substr(start, comma - start)));
    // An ordinal outside the range from CRysoExcludeWordsWithNumbers to CRysoExcludeAbbreviations
    // rejects the whole list.
    if (!ordinal || *ordinal < CRysoExcludeWordsWithNumbers || *ordinal > CRysoExcludeAbbreviations)
      return std::nullopt;
    // Each ordinal sets one bit, and repeats are harmless. Example: "0, 2" trims to 0 and 2 and
    // gives bits 1 | 4 = 5.
    bits = static_cast<uint8_t>(bits | (1u << *ordinal));
    start = comma + 1;
  }
  return TRySpellerOptions(bits);
}

// The keyboard focus moves to aList, as a click into it would move it.
void FocusList(TReviewDialog& aDialog, TActiveList aList) {
  // Leaving is reported only when the focus really changes list; entering is reported either way.
  if (aDialog.FocusedList() != aList)
    aDialog.ListFocusLeft(aDialog.FocusedList());
  aDialog.ListFocusEntered(aList);
}

// ---------------------------------------------------------------------------------------------
// The verbs. Each is one function and one row of the table below; a verb that needs more than
// the dialog and its argument gets it through the context.

// What the script does after a verb ran.
enum class TNext : uint8_t { Continue, Ok, Cancel };

// Built for each line. Remember refers to the front end's own setting, so a verb that changes it
// changes what the front end reports after OK.
struct TVerbContext {
  TReviewDialog& Dialog;
  // The rest of the line, trimmed; empty when there is none.
  const std::string& Argument;
  // Whether the decisions are saved after OK.
  TRemember& Remember;
  // Where output meant for the user goes (the clipboard export without a PATH).
  std::ostream& Output;
};

// A verb's result: what comes next, or why the line could not be run (the script then fails
// with this message and the line number).
struct TVerbResult {
  TNext Next = TNext::Continue;
  std::string Error;
};

// A non-empty Error wins over Next: RunLine fails the line without looking at Next.
TVerbResult Done() { return {}; }
TVerbResult Failed(std::string aMessage) { return {TNext::Continue, std::move(aMessage)}; }

enum class TArgument : uint8_t { None, Required, Optional };

// Argument tells RunLine whether to demand, forbid or allow text after the name before Run is
// called.
struct TVerb {
  std::string_view Name;
  TArgument Argument;
  TVerbResult (*Run)(TVerbContext& aContext);
};

// What a verb does to the findings.
enum class TFate : uint8_t { Report, Dismiss };

// Moves the words that pass aTest to the list where they get aFate. The working mode decides
// which list is reported: the excluded list in mode wmAccept, the word list in mode wmDiscard.
void Decide(TReviewDialog& aDialog, TFate aFate, const TReviewCommands::TRowTest& aTest) {
  // Report in wmAccept and Dismiss in wmDiscard both send words to the excluded list; the other
  // two pairings send them to the word list. Example: dismiss in wmDiscard discards the matching
  // rows.
  const bool toExcluded = (aFate == TFate::Report) == (aDialog.WorkingMode() == wmAccept);
  if (toExcluded)
    aDialog.Commands().DiscardWhere(aTest);
  else
    aDialog.Commands().AcceptWhere(aTest);
}

// The word of the argument, found by its key: the findings name a word by one of its spellings,
// and every spelling with the same key is the same word.
template <TFate Fate> TVerbResult DecideWord(TVerbContext& aContext) {
  // The argument is converted from UTF-8 and reduced to a key, so a line naming any spelling of a
  // word matches every spelling of it.
  const std::u16string key = TUnknownWord::KeyOf(Ryvel::Platform::Utf8ToUtf16(aContext.Argument));
  Decide(aContext.Dialog, Fate,
         [&key](std::u16string_view, const TUnknownWord& aWord) { return aWord.Key() == key; });
  return Done();
}

template <TFate Fate> TVerbResult DecideAll(TVerbContext& aContext) {
  Decide(aContext.Dialog, Fate, [](std::u16string_view, const TUnknownWord&) { return true; });
  return Done();
}

template <TFate Fate> TVerbResult DecideUppercase(TVerbContext& aContext) {
  Decide(aContext.Dialog, Fate, [](std::u16string_view aText, const TUnknownWord&) {
    return TReviewCommands::IsUpperCaseWord(aText);
  });
  return Done();
}

template <TFate Fate> TVerbResult DecideUppercaseInSource(TVerbContext& aContext) {
  // IsUpperCaseInSource already takes the row text and the word, so it serves as the test
  // directly.
  Decide(aContext.Dialog, Fate, &TReviewCommands::IsUpperCaseInSource);
  return Done();
}

template <TFate Fate> TVerbResult DecideAbbreviations(TVerbContext& aContext) {
  Decide(aContext.Dialog, Fate, [](std::u16string_view aText, const TUnknownWord&) {
    return TReviewCommands::IsAbbreviation(aText);
  });
  return Done();
}

// mode: the window's Change Working Mode; mode NAME: that mode, without a message.
TVerbResult Mode(TVerbContext& aContext) {
  const std::string& name = aContext.Argument;
  if (name.empty()) {
    // Without a name the swap action runs, as the window's command would. A name sets the mode
    // directly, and each mode has two accepted names.
    aContext.Dialog.Execute(TActionId::LayoutSwapWorkingMode);
    return Done();
  }
  if (name == "false-alarms" || name == "discard")
    aContext.Dialog.SetWorkingMode(wmDiscard);
  else if (name == "misspellings" || name == "accept")
    aContext.Dialog.SetWorkingMode(wmAccept);
  else
    return Failed("mode needs false-alarms or misspellings, not \"" + name + "\"");
  return Done();
}

TVerbResult Remember(TVerbContext& aContext) {
  // Only turns saving on; no verb in the table turns it back off.
  aContext.Remember = TRemember::Yes;
  return Done();
}

TVerbResult Ok(TVerbContext&) { return {TNext::Ok, {}}; }
TVerbResult Cancel(TVerbContext&) { return {TNext::Cancel, {}}; }

// select WORD looks in the word list, then in the excluded list; select-excluded only there.
template <bool WordListToo> TVerbResult Select(TVerbContext& aContext) {
  TReviewDialog& dialog = aContext.Dialog;
  const std::u16string word = Ryvel::Platform::Utf8ToUtf16(aContext.Argument);
  // The word list is tried first, so a word present in both lists is selected there. The excluded
  // list is tried when that fails, and is the only list tried for select-excluded.
  if (WordListToo && dialog.Commands().SelectWord(word)) {
    FocusList(dialog, TActiveList::WordList);
    return Done();
  }
  if (dialog.Commands().SelectExcluded(word)) {
    FocusList(dialog, TActiveList::ExcludedList);
    return Done();
  }
  return Failed("no word \"" + aContext.Argument + "\" in " +
                (WordListToo ? "either list" : "the excluded list"));
}

template <TActiveList List> TVerbResult Focus(TVerbContext& aContext) {
  FocusList(aContext.Dialog, List);
  return Done();
}

TVerbResult ClearSelection(TVerbContext& aContext) {
  TReviewCore& core = aContext.Dialog.Core();
  // Both lists are cleared before the view is told, so it hears of the change once.
  core.WordRows().ClearSelection();
  core.Excluded().ClearSelection();
  core.View().SelectionChanged();
  return Done();
}

TVerbResult Sort(TVerbContext& aContext) {
  const std::string& column = aContext.Argument;
  if (column != "word" && column != "count")
    return Failed("sort needs word or count, not \"" + column + "\"");
  // Only the two column names are accepted; the matching column goes to the presenter's
  // ColumnClick.
  TWordListPresenter(aContext.Dialog.Core()).ColumnClick(column == "word" ? ColWord : ColInstances);
  return Done();
}

// options 0,1,2 | options none | options numbers,uppercase
TVerbResult Options(TVerbContext& aContext) {
  std::optional<TRySpellerOptions> options = ParseSpellerOptions(aContext.Argument);
  std::string error;
  // Names are tried only when the numeric form failed and the argument contains no digit, so a mix
  // such as "1,numbers" fails with the generic message. An error from the name parser is shown in
  // place of the generic one.
  if (!options && aContext.Argument.find_first_of("0123456789") == std::string::npos)
    options = SpellerOptionsFromNames(aContext.Argument, error);
  if (!options)
    return Failed(!error.empty() ? error
                                 : "options needs none, option names or numbers 0 to 5 separated "
                                   "by commas, not \"" +
                                       aContext.Argument + "\"");
  aContext.Dialog.ApplySpellerOptions(*options);
  return Done();
}

TVerbResult Instance(TVerbContext& aContext) {
  const std::optional<int> number = ParseInt(aContext.Argument);
  if (!number)
    return Failed("instance needs a number, not \"" + aContext.Argument + "\"");
  // Any int reaches SetSpinPosition, negative values included.
  aContext.Dialog.SetSpinPosition(*number);
  return Done();
}

// export word-list|excluded clipboard|xlsx|rtf [PATH]
TVerbResult Export(TVerbContext& aContext) {
  // The list and the target are the first two whitespace-separated words. The rest of the line,
  // trimmed, is the path and may contain spaces.
  std::istringstream words(aContext.Argument);
  std::string list, target;
  words >> list >> target;
  std::string path;
  std::getline(words, path);
  path = Trim(path);
  if (list != "word-list" && list != "excluded")
    return Failed("export needs word-list or excluded, not \"" + list + "\"");
  std::optional<TExportTarget> exportTarget;
  if (target == "clipboard")
    exportTarget = etClipboard;
  else if (target == "xlsx")
    exportTarget = etExcel;
  else if (target == "rtf")
    exportTarget = etWord;
  if (!exportTarget)
    return Failed("export needs clipboard, xlsx or rtf, not \"" + target + "\"");
  // File targets need a path; only the clipboard target may go without one.
  if (path.empty() && *exportTarget != etClipboard)
    return Failed("export " + list + " " + target + " needs a PATH");

  const std::vector<TExportRow> rows =
      ExportRows(aContext.Dialog.Core(),
                 list == "excluded" ? TExportList::ExcludedList : TExportList::WordList);
  // Without a path, the clipboard text is written to the script's output stream, not to a
  // clipboard, and the stream is flushed.
  if (path.empty()) {
    aContext.Output << Ryvel::Platform::Utf16ToUtf8(ExportText(rows, etClipboard)) << std::flush;
    return Done();
  }
  // With a path, every target, clipboard included, is written by WriteExportFile. Its exceptions
  // become a failed line instead of escaping the script.
  try {
    WriteExportFile(rows, *exportTarget, path);
  } catch (const std::exception& e) {
    return Failed(e.what());
  }
  return Done();
}

// The spelling selection answered by the script: every spelling except the listed ones.
class TScriptSpellingChooser : public IAddendumSpellingChooser {
public:
  explicit TScriptSpellingChooser(std::vector<std::u16string> aExcept)
      : FExcept(std::move(aExcept)) {}
  // Unchecks each offered spelling that exactly equals one of the exceptions, and always returns
  // true, so the addition goes ahead with the remaining spellings.
  bool ChooseSpellings(TAddendumSpellingList& aSpellings) override {
    for (int i = 0; i < aSpellings.Count(); ++i)
      for (const std::u16string& except : FExcept)
        if (aSpellings[i].Text == except)
          aSpellings.SetAdd(i, false);
    return true;
  }

private:
  std::vector<std::u16string> FExcept;
};

// The words of aText separated by spaces or tabs.
std::vector<std::string> SplitWords(std::string_view aText) {
  std::vector<std::string> words;
  size_t start = 0;
  // Runs of separators produce no empty words, because a word is kept only when end is past start.
  while (start < aText.size()) {
    const size_t end = std::min(aText.find_first_of(" \t", start), aText.size());
    if (end > start)
      words.emplace_back(aText.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The position of the active addendum with this name, or -1.
int ActiveAddendumIndex(const TVeAddendumFilesList& aList, std::u16string_view aName) {
  for (int i = 0; i < aList.AddendumCount(); ++i) {
    const TVeAddendumFile* addendum = aList.GetAddendum(i);
    // Only active addendums match, but the returned position counts inactive ones too, because it
    // indexes the whole list.
    if (addendum->IsActive() && TVeAddendumFilesList::SameName(addendum->Name(), aName))
      return i;
  }
  return -1;
}

// select-all: every row of the word list, which gets the focus.
TVerbResult SelectAll(TVerbContext& aContext) {
  TReviewCore& core = aContext.Dialog.Core();
  // Every row is marked; then the view is told once and the word list takes the focus.
  for (int r = 0; r < core.WordRows().RowCount(); ++r)
    core.WordRows().SetSelected(r, true);
  core.View().SelectionChanged();
  FocusList(aContext.Dialog, TActiveList::WordList);
  return Done();
}

// add-to-addendum NAME [except SPELLING...]: the focused list's "Add to addendum: NAME".
TVerbResult AddToAddendum(TVerbContext& aContext) {
  using Ryvel::Platform::Utf8ToUtf16;
  TReviewCore& core = aContext.Dialog.Core();
  TVeAddendumFilesList* list = core.Options().Addendums;
  if (list == nullptr)
    return Failed("add-to-addendum: this review has no addendums");
  const std::string& argument = aContext.Argument;
  // The name is the text before " except ", and the eight characters of that separator are skipped
  // to reach the spellings. Example: "Medical except Foo bar" adds to Medical without Foo and bar.
  const size_t except = argument.find(" except ");
  const std::string name = Trim(argument.substr(0, except));
  if (name.empty())
    return Failed("add-to-addendum needs the name of an addendum");
  const int index = ActiveAddendumIndex(*list, Utf8ToUtf16(name));
  if (index < 0)
    return Failed("no active addendum \"" + name + "\"");
  std::vector<std::u16string> excepted;
  if (except != std::string::npos)
    for (const std::string& word : SplitWords(argument.substr(except + 8)))
      excepted.push_back(Utf8ToUtf16(word));
  try {
    TScriptSpellingChooser chooser(std::move(excepted));
    TAddendumCommands commands(core, chooser);
    // The focused list decides which list's command runs; both commands receive the addendum's
    // position plus one.
    if (aContext.Dialog.FocusedList() == TActiveList::ExcludedList)
      commands.ExcludedAddToAddendum(index + 1);
    else
      commands.WordListAddToAddendum(index + 1);
  } catch (const std::exception& e) {
    return Failed(std::string("add-to-addendum: ") + e.what());
  }
  return Done();
}

// manage-addendums add|activate|deactivate|delete NAME: the Manage Addendums dialog, answered.
TVerbResult ManageAddendums(TVerbContext& aContext) {
  using Ryvel::Platform::Utf8ToUtf16;
  TVeAddendumFilesList* list = aContext.Dialog.Core().Options().Addendums;
  if (list == nullptr)
    return Failed("manage-addendums: this review has no addendums");
  const std::string& argument = aContext.Argument;
  // The first word is the operation, and the trimmed rest is the name, which may contain spaces.
  const size_t space = argument.find_first_of(" \t");
  const std::string verb = argument.substr(0, space);
  const std::string name =
      space == std::string::npos ? std::string() : Trim(argument.substr(space));
  if ((verb != "add" && verb != "activate" && verb != "deactivate" && verb != "delete") ||
      name.empty())
    return Failed("manage-addendums needs add, activate, deactivate or delete and a name");
  try {
    // The prompts are answered in advance: the name for the input that Add asks for, and yes for
    // the question Delete asks, each set before the call that asks it.
    Ryvel::Platform::THeadlessPrompts prompts;
    Ryvel::Platform::TXdgOpener opener;
    TManageAddendumsDialog dialog(*list, prompts, opener);
    if (dialog.NeedsFolder())
      return Failed("manage-addendums: no addendum folder is set (ryvel-qa --addendum-folder DIR "
                    "sets one for a run)");
    dialog.Fill();
    const std::u16string wanted = Utf8ToUtf16(name);
    int row = -1;
    // The loop does not stop at a match, so the last row whose caption matches the name is used.
    for (int r = 0; r < static_cast<int>(dialog.Rows().size()); ++r)
      if (TVeAddendumFilesList::SameName(dialog.Rows()[static_cast<size_t>(r)].Caption, wanted))
        row = r;
    // Add does not use the row, so it goes ahead whether or not the name is already listed.
    if (verb == "add") {
      prompts.InputAnswer = wanted;
      dialog.Add();
    } else if (row < 0) {
      return Failed("no addendum \"" + name + "\"");
    } else if (verb == "delete") {
      dialog.Select(row);
      prompts.YesNoAnswer = true;
      dialog.Delete();
    } else {
      dialog.SetChecked(row, verb == "activate");
    }
    // The dialog is closed with OK, and then the addendum list is refreshed.
    dialog.Close(mrOk);
    list->Refresh();
  } catch (const std::exception& e) {
    return Failed("manage-addendums: " + std::string(e.what()));
  }
  return Done();
}

// Every verb of the language. A name that is not here may still be an action name
// ("ActionDiscardAll"), which the dialog runs as its button would.
constexpr TVerb Verbs[] = {
    // What happens to the findings.
    {"report", TArgument::Required, DecideWord<TFate::Report>},
    {"dismiss", TArgument::Required, DecideWord<TFate::Dismiss>},
    {"false-alarm", TArgument::Required, DecideWord<TFate::Dismiss>},
    {"report-all", TArgument::None, DecideAll<TFate::Report>},
    {"dismiss-all", TArgument::None, DecideAll<TFate::Dismiss>},
    {"report-uppercase", TArgument::None, DecideUppercase<TFate::Report>},
    {"dismiss-uppercase", TArgument::None, DecideUppercase<TFate::Dismiss>},
    {"report-uppercase-in-source", TArgument::None, DecideUppercaseInSource<TFate::Report>},
    {"dismiss-uppercase-in-source", TArgument::None, DecideUppercaseInSource<TFate::Dismiss>},
    {"report-abbreviations", TArgument::None, DecideAbbreviations<TFate::Report>},
    {"dismiss-abbreviations", TArgument::None, DecideAbbreviations<TFate::Dismiss>},
    {"mode", TArgument::Optional, Mode},
    {"remember", TArgument::None, Remember},
    {"ok", TArgument::None, Ok},
    {"cancel", TArgument::None, Cancel},
    // What the window's user does.
    {"select", TArgument::Required, Select<true>},
    {"select-excluded", TArgument::Required, Select<false>},
    {"focus-words", TArgument::None, Focus<TActiveList::WordList>},
    {"focus-excluded", TArgument::None, Focus<TActiveList::ExcludedList>},
    {"clear-selection", TArgument::None, ClearSelection},
    {"sort", TArgument::Required, Sort},
    {"options", TArgument::Required, Options},
    {"instance", TArgument::Required, Instance},
    {"export", TArgument::Required, Export},
    {"select-all", TArgument::None, SelectAll},
    {"add-to-addendum", TArgument::Required, AddToAddendum},
    {"manage-addendums", TArgument::Required, ManageAddendums},
};

// A linear search in which the first table entry with the name wins.
const TVerb* FindVerb(std::string_view aName) {
  for (const TVerb& verb : Verbs)
    if (verb.Name == aName)
      return &verb;
  return nullptr;
}

} // namespace

TScriptFrontEnd::TScriptFrontEnd(std::string aScript, std::string aName, std::ostream& aErrors,
                                 TRemember aRemember)
    : FScript(std::move(aScript)), FName(std::move(aName)), FErrors(aErrors), FRemember(aRemember) {
  // When the script begins with these three bytes they are dropped, so the first line's command
  // can still compare equal to a verb name.
  if (FScript.compare(0, 3, "\xEF\xBB\xBF") == 0)
    FScript.erase(0, 3);
}

std::unique_ptr<IReviewFrontEnd>
TScriptFrontEnd::FromFile(const std::string& aPath, std::ostream& aErrors, TRemember aRemember) {
  // A file that cannot be read still gives a front end, with an empty script and FReadable false,
  // so the failure shows up when ShowModal runs rather than here.
  std::optional<std::string> text = Ryvel::Platform::ReadWholeFile(aPath);
  auto frontEnd =
      std::make_unique<TScriptFrontEnd>(text.value_or(std::string()), aPath, aErrors, aRemember);
  frontEnd->FReadable = text.has_value();
  return frontEnd;
}

const std::vector<std::string>& TScriptFrontEnd::ActionNames() {
  // Built once, on the first call, from the action table and kept for the rest of the program.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const TActionInfo& a : ActionTable())
      v.emplace_back(a.Name);
    return v;
  }();
  return names;
}

// In table order, built anew on each call.
std::vector<std::string> TScriptFrontEnd::VerbNames() {
  std::vector<std::string> names;
  for (const TVerb& verb : Verbs)
    names.emplace_back(verb.Name);
  return names;
}

TScriptFrontEnd::TStep TScriptFrontEnd::Fail(int aLineNumber, const std::string& aMessage) {
  FFailure = "review script " + FName;
  // A line number of 0 is left out of the message, as for an unreadable script or an empty one.
  if (aLineNumber > 0)
    FFailure += ":" + std::to_string(aLineNumber);
  FFailure += ": " + aMessage;
  // The message is also kept in FFailure, which ShowModal clears at the start of each run.
  FErrors << "ryvel: " << FFailure << "; the review is cancelled\n";
  return TStep::Error;
}

int TScriptFrontEnd::ShowModal(TReviewCore& aCore) {
  FFailure.clear();
  if (!FReadable) {
    Fail(0, "cannot be read");
    return 2;
  }
  TReviewDialog dialog(aCore);
  // The list returned by the dialog's Activate takes the focus first, as it would in the window.
  FocusList(dialog, dialog.Activate(false));
  std::istringstream in(FScript);
  std::string line;
  int number = 0;
  // Line numbers count every line, blank and comment lines included, so messages point at the
  // file's own lines.
  while (std::getline(in, line)) {
    ++number;
    switch (RunLine(dialog, line, number)) {
    case TStep::Continue:
      break;
    case TStep::Ok:
      return 1;
    case TStep::Cancel:
    case TStep::Error:
      return 2;
    }
  }
  // Running out of lines is a failure that cancels. number is the last line read, or 0 for an
  // empty script.
  Fail(number, "ends without ok or cancel");
  return 2;
}

TScriptFrontEnd::TStep TScriptFrontEnd::RunLine(TReviewDialog& aDialog, const std::string& aLine,
                                                int aLineNumber) {
  // A line counts as blank or a comment only after trimming, so indented # lines are comments too.
  const std::string line = Trim(aLine);
  if (line.empty() || line[0] == '#')
    return TStep::Continue;
  const size_t space = line.find_first_of(" \t");
  const std::string command = line.substr(0, space);
  const std::string argument =
      space == std::string::npos ? std::string() : Trim(line.substr(space));

  // What the window does whenever it is idle, between two user actions.
  TCommandUpdateInput idle;
  idle.WordListHasFocus = aDialog.FocusedList() == TActiveList::WordList;
  aDialog.CommandUpdate(idle);

  const TVerb* verb = FindVerb(command);
  // A name outside the table is taken as an action name. Actions take no argument, and the message
  // tells an action given an argument apart from an unknown name.
  if (verb == nullptr) {
    if (!argument.empty())
      return Fail(aLineNumber, ActionByName(command) ? command + " takes no argument"
                                                     : "unknown command \"" + command + "\"");
    return RunAction(aDialog, command, aLineNumber);
  }
  if (verb->Argument == TArgument::Required && argument.empty())
    return Fail(aLineNumber, command + " needs an argument");
  if (verb->Argument == TArgument::None && !argument.empty())
    return Fail(aLineNumber, command + " takes no argument");
  TVerbContext context{aDialog, argument, FRemember, *FOutput};
  const TVerbResult result = verb->Run(context);
  // An error fails the line whatever Next says.
  if (!result.Error.empty())
    return Fail(aLineNumber, result.Error);
  switch (result.Next) {
  case TNext::Ok:
    return TStep::Ok;
  case TNext::Cancel:
    return TStep::Cancel;
  case TNext::Continue:
    break;
  }
  return TStep::Continue;
}

TScriptFrontEnd::TStep TScriptFrontEnd::RunAction(TReviewDialog& aDialog, const std::string& aName,
                                                  int aLineNumber) {
  const std::optional<TActionId> action = ActionByName(aName);
  if (!action)
    return Fail(aLineNumber, "unknown command \"" + aName + "\"");
  // An action that needs the real window, or one that does not exist in the current working mode,
  // fails the line instead of running.
  if (ActionNeedsWindow(*action))
    return Fail(aLineNumber, aName + " needs the review window");
  if (!aDialog.Visible(*action))
    return Fail(aLineNumber, aName + " does not exist in the current working mode");
  aDialog.Execute(*action);
  return TStep::Continue;
}
