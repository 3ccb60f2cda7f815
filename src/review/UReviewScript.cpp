#include "review/UReviewScript.h"

#include "platform/UDesktop.h"
#include "platform/UFiles.h"
#include "platform/UText.h"
#include "review/UReviewAddendums.h"
#include "review/UReviewCore.h"
#include "review/UReviewDialog.h"
#include "review/UWordListPresentation.h"
#include "speller/UAddendums.h"
#include "speller/UManageAddendumsDialog.h"

#include <algorithm>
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

  if (const std::optional<TStep> step = RunAddendumLine(aDialog, command, argument, aLineNumber))
    return *step;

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

// ---------------------------------------------------------------------------------------------
// Addendums

namespace {

// The spelling selection answered by the script: every spelling except the listed ones.
class TScriptSpellingChooser : public IAddendumSpellingChooser {
public:
  explicit TScriptSpellingChooser(std::vector<std::u16string> aExcept)
      : FExcept(std::move(aExcept)) {}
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
    if (addendum->IsActive() && TVeAddendumFilesList::SameName(addendum->Name(), aName))
      return i;
  }
  return -1;
}

} // namespace

std::optional<TScriptFrontEnd::TStep> TScriptFrontEnd::RunAddendumLine(TReviewDialog& aDialog,
                                                                       const std::string& aCommand,
                                                                       const std::string& aArgument,
                                                                       int aLineNumber) {
  using Ryvel::Platform::Utf8ToUtf16;
  if (aCommand != "select-all" && aCommand != "add-to-addendum" && aCommand != "manage-addendums")
    return std::nullopt;
  TReviewCore& core = aDialog.Core();
  if (aCommand == "select-all") {
    if (!aArgument.empty())
      return Fail(aLineNumber, aCommand + " takes no argument");
    for (int r = 0; r < core.WordRows().RowCount(); ++r)
      core.WordRows().SetSelected(r, true);
    core.View().SelectionChanged();
    FocusList(aDialog, TActiveList::WordList);
    return TStep::Continue;
  }
  TVeAddendumFilesList* list = core.Options().Addendums;
  if (list == nullptr)
    return Fail(aLineNumber, aCommand + ": this review has no addendums");
  try {
    if (aCommand == "add-to-addendum") {
      const size_t except = aArgument.find(" except ");
      const std::string name = Trim(aArgument.substr(0, except));
      if (name.empty())
        return Fail(aLineNumber, "add-to-addendum needs the name of an addendum");
      const int index = ActiveAddendumIndex(*list, Utf8ToUtf16(name));
      if (index < 0)
        return Fail(aLineNumber, "no active addendum \"" + name + "\"");
      std::vector<std::u16string> excepted;
      if (except != std::string::npos)
        for (const std::string& word : SplitWords(aArgument.substr(except + 8)))
          excepted.push_back(Utf8ToUtf16(word));
      TScriptSpellingChooser chooser(std::move(excepted));
      TAddendumCommands commands(core, chooser);
      if (aDialog.FocusedList() == TActiveList::ExcludedList)
        commands.ExcludedAddToAddendum(index + 1);
      else
        commands.WordListAddToAddendum(index + 1);
      return TStep::Continue;
    }
    // manage-addendums VERB NAME
    const size_t space = aArgument.find_first_of(" \t");
    const std::string verb = aArgument.substr(0, space);
    const std::string name =
        space == std::string::npos ? std::string() : Trim(aArgument.substr(space));
    if ((verb != "add" && verb != "activate" && verb != "deactivate" && verb != "delete") ||
        name.empty())
      return Fail(aLineNumber,
                  "manage-addendums needs add, activate, deactivate or delete and a name");
    Ryvel::Platform::THeadlessPrompts prompts;
    Ryvel::Platform::TXdgOpener opener;
    TManageAddendumsDialog dialog(*list, prompts, opener);
    if (dialog.NeedsFolder())
      return Fail(aLineNumber, "manage-addendums: no addendum folder is set (ryvel-qa "
                               "--addendum-folder DIR sets one for a run)");
    dialog.Fill();
    const std::u16string wanted = Utf8ToUtf16(name);
    int row = -1;
    for (int r = 0; r < static_cast<int>(dialog.Rows().size()); ++r)
      if (TVeAddendumFilesList::SameName(dialog.Rows()[static_cast<size_t>(r)].Caption, wanted))
        row = r;
    if (verb == "add") {
      prompts.InputAnswer = wanted;
      dialog.Add();
    } else if (row < 0) {
      return Fail(aLineNumber, "no addendum \"" + name + "\"");
    } else if (verb == "delete") {
      dialog.Select(row);
      prompts.YesNoAnswer = true;
      dialog.Delete();
    } else {
      dialog.SetChecked(row, verb == "activate");
    }
    dialog.Close(mrOk);
    list->Refresh();
    return TStep::Continue;
  } catch (const std::exception& e) {
    return Fail(aLineNumber, aCommand + ": " + e.what());
  }
}
