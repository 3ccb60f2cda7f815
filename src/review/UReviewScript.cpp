#include "review/UReviewScript.h"

#include "platform/UFiles.h"
#include "platform/UText.h"
#include "review/UReviewCore.h"
#include "review/UReviewDialog.h"
#include "review/UReviewExport.h"
#include "review/UWordListPresentation.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace {

std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos)
    return {};
  const size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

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
  while (start <= aText.size()) {
    size_t comma = aText.find(',', start);
    if (comma == std::string_view::npos)
      comma = aText.size();
    const std::optional<int> ordinal = ParseInt(Trim(aText.substr(start, comma - start)));
    if (!ordinal || *ordinal < CRysoExcludeWordsWithNumbers || *ordinal > CRysoExcludeAbbreviations)
      return std::nullopt;
    bits = static_cast<uint8_t>(bits | (1u << *ordinal));
    start = comma + 1;
  }
  return TRySpellerOptions(bits);
}

// The keyboard focus moves to aList, as a click into it would move it.
void FocusList(TReviewDialog& aDialog, TActiveList aList) {
  if (aDialog.FocusedList() != aList)
    aDialog.ListFocusLeft(aDialog.FocusedList());
  aDialog.ListFocusEntered(aList);
}

} // namespace

TScriptFrontEnd::TScriptFrontEnd(std::string aScript, std::string aName, std::ostream& aErrors)
    : FScript(std::move(aScript)), FName(std::move(aName)), FErrors(aErrors) {
  if (FScript.compare(0, 3, "\xEF\xBB\xBF") == 0)
    FScript.erase(0, 3);
}

std::unique_ptr<IReviewFrontEnd> TScriptFrontEnd::FromFile(const std::string& aPath,
                                                           std::ostream& aErrors) {
  std::optional<std::string> text = Ryvel::Platform::ReadWholeFile(aPath);
  auto frontEnd = std::make_unique<TScriptFrontEnd>(text.value_or(std::string()), aPath, aErrors);
  frontEnd->FReadable = text.has_value();
  return frontEnd;
}

const std::vector<std::string>& TScriptFrontEnd::ActionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const TActionInfo& a : ActionTable())
      v.emplace_back(a.Name);
    return v;
  }();
  return names;
}

TScriptFrontEnd::TStep TScriptFrontEnd::Fail(int aLineNumber, const std::string& aMessage) {
  FFailure = "review script " + FName;
  if (aLineNumber > 0)
    FFailure += ":" + std::to_string(aLineNumber);
  FFailure += ": " + aMessage;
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
  FocusList(dialog, dialog.Activate(false));
  std::istringstream in(FScript);
  std::string line;
  int number = 0;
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
  Fail(number, "ends without ok or cancel");
  return 2;
}

TScriptFrontEnd::TStep TScriptFrontEnd::RunLine(TReviewDialog& aDialog, const std::string& aLine,
                                                int aLineNumber) {
  const std::string line = Trim(aLine);
  if (line.empty() || line[0] == '#')
    return TStep::Continue;
  const size_t space = line.find_first_of(" \t");
  const std::string command = line.substr(0, space);
  const std::string argument =
      space == std::string::npos ? std::string() : Trim(line.substr(space));
  TReviewCore& core = aDialog.Core();

  // What the window does whenever it is idle, between two user actions.
  TCommandUpdateInput idle;
  idle.WordListHasFocus = aDialog.FocusedList() == TActiveList::WordList;
  aDialog.CommandUpdate(idle);

  if (command == "export")
    return RunExport(core, argument, aLineNumber);

  const bool takesArgument = command == "select" || command == "select-excluded" ||
                             command == "sort" || command == "options" || command == "instance";
  if (takesArgument && argument.empty())
    return Fail(aLineNumber, command + " needs an argument");
  if (!takesArgument && !argument.empty())
    return Fail(aLineNumber, command + " takes no argument");

  if (command == "ok")
    return TStep::Ok;
  if (command == "cancel")
    return TStep::Cancel;
  if (command == "select" || command == "select-excluded") {
    const std::u16string word = Ryvel::Platform::Utf8ToUtf16(argument);
    if (command == "select" && aDialog.Commands().SelectWord(word)) {
      FocusList(aDialog, TActiveList::WordList);
      return TStep::Continue;
    }
    if (aDialog.Commands().SelectExcluded(word)) {
      FocusList(aDialog, TActiveList::ExcludedList);
      return TStep::Continue;
    }
    return Fail(aLineNumber, "no word \"" + argument + "\" in " +
                                 (command == "select" ? "either list" : "the excluded list"));
  }
  if (command == "focus-words" || command == "focus-excluded") {
    FocusList(aDialog,
              command == "focus-excluded" ? TActiveList::ExcludedList : TActiveList::WordList);
    return TStep::Continue;
  }
  if (command == "clear-selection") {
    core.WordRows().ClearSelection();
    core.Excluded().ClearSelection();
    core.View().SelectionChanged();
    return TStep::Continue;
  }
  if (command == "mode")
    return RunAction(aDialog, "ActionLayoutSwapWorkingMode", aLineNumber);
  if (command == "sort") {
    if (argument != "word" && argument != "count")
      return Fail(aLineNumber, "sort needs word or count, not \"" + argument + "\"");
    TWordListPresenter(core).ColumnClick(argument == "word" ? ColWord : ColInstances);
    return TStep::Continue;
  }
  if (command == "options") {
    const std::optional<TRySpellerOptions> options = ParseSpellerOptions(argument);
    if (!options)
      return Fail(aLineNumber, "options needs none or numbers 0 to 5 separated by commas, not \"" +
                                   argument + "\"");
    aDialog.ApplySpellerOptions(*options);
    return TStep::Continue;
  }
  if (command == "instance") {
    const std::optional<int> number = ParseInt(argument);
    if (!number)
      return Fail(aLineNumber, "instance needs a number, not \"" + argument + "\"");
    aDialog.SetSpinPosition(*number);
    return TStep::Continue;
  }
  return RunAction(aDialog, command, aLineNumber);
}

TScriptFrontEnd::TStep TScriptFrontEnd::RunAction(TReviewDialog& aDialog, const std::string& aName,
                                                  int aLineNumber) {
  const std::optional<TActionId> action = ActionByName(aName);
  if (!action)
    return Fail(aLineNumber, "unknown command \"" + aName + "\"");
  if (ActionNeedsWindow(*action))
    return Fail(aLineNumber, aName + " needs the review window");
  if (!aDialog.Visible(*action))
    return Fail(aLineNumber, aName + " does not exist in the current working mode");
  aDialog.Execute(*action);
  return TStep::Continue;
}

// export word-list|excluded clipboard|xlsx|rtf [PATH]
TScriptFrontEnd::TStep TScriptFrontEnd::RunExport(const TReviewCore& aCore,
                                                  const std::string& aArguments, int aLineNumber) {
  std::istringstream words(aArguments);
  std::string list, target;
  words >> list >> target;
  std::string path;
  std::getline(words, path);
  path = Trim(path);
  if (list != "word-list" && list != "excluded")
    return Fail(aLineNumber, "export needs word-list or excluded, not \"" + list + "\"");
  std::optional<TExportTarget> exportTarget;
  if (target == "clipboard")
    exportTarget = etClipboard;
  else if (target == "xlsx")
    exportTarget = etExcel;
  else if (target == "rtf")
    exportTarget = etWord;
  if (!exportTarget)
    return Fail(aLineNumber, "export needs clipboard, xlsx or rtf, not \"" + target + "\"");
  if (path.empty() && *exportTarget != etClipboard)
    return Fail(aLineNumber, "export " + list + " " + target + " needs a PATH");

  const std::vector<TExportRow> rows =
      ExportRows(aCore, list == "excluded" ? TExportList::ExcludedList : TExportList::WordList);
  if (path.empty()) {
    *FOutput << Ryvel::Platform::Utf16ToUtf8(ExportText(rows, etClipboard)) << std::flush;
    return TStep::Continue;
  }
  try {
    WriteExportFile(rows, *exportTarget, path);
  } catch (const std::exception& e) {
    return Fail(aLineNumber, e.what());
  }
  return TStep::Continue;
}
