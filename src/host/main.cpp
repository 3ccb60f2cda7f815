// ryvel-qa: a substitute QA host. Reads translation files, hands their segments to a QA
// plug-in through its exported entry points and prints the findings.
#include "host/UFindingWriter.h"
#include "host/UInputList.h"
#include "host/UPluginHost.h"
#include "host/USuggestions.h"
#include "host/UTerminalProgress.h"
#include "host/UWordFindings.h"
#include "host/readers/UInputFile.h"
#include "host/readers/USegmentReader.h"

#include "model/USpellerOptionNames.h"
#include "platform/UFolders.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace {

using namespace Ryvel::Host;

constexpr int ExitClean = 0;
constexpr int ExitFindings = 1;
constexpr int ExitError = 2;

struct TSettings {
  std::string Plugin;
  std::string Review;
  std::string Format = "text";
  std::string TargetLang;
  bool SkipFuzzy = false;
  bool Remember = false;
  std::vector<std::string> Files;
  // What is read: XLIFF states, the format of standard input, and whether a broken input ends
  // the run. Inputs are Files with every folder replaced by its files.
  std::vector<std::string> States;
  std::string InputFormat;
  bool KeepGoing = false;
  std::vector<TInput> Inputs;
  size_t Suggest = 0; // suggestions per word; 0: none
  std::optional<std::string> Options;
  std::string AddendumFolder;
  std::vector<std::string> Addendums;
};

// Suggestions per word when --suggest has no number.
constexpr size_t DefaultSuggestions = 5;

const char* const Footer = R"(Formats, by extension or else by content:
  XLIFF 1.2 and 2.x (.xlf .xliff .sdlxliff), TMX 1.4 (.tmx), gettext PO (.po .pot),
  TSV (.tsv, and .txt whose first line has three TAB-separated fields: a header line,
  then id<TAB>source<TAB>target with \t \n \r \\ \xHH escapes); other .txt files are skipped
  (a run of nothing but skipped files is an error).
A folder is read recursively: its .xlf .xliff .sdlxliff .mqxliff .tmx .po .tsv files, hidden
ones left out, sorted by path. "-" reads standard input (format: --input-format, or told
from the content). XLIFF units and inline text marked translate="no" are not checked.
A target language that is not Russian (XLIFF, the PO header, TMX --target-lang) is warned
about on standard error; its text is still checked.
All files are checked in one run; every finding names its file and segment id
(XLIFF unit id, "unit#segment" when a unit has several; TMX tuid or ordinal;
PO line of the msgid, "line[i]" for plural forms; TSV id).

Review modes (RYVEL_REVIEW): window, confirm-all, as-shown, cancel, script:PATH.
Only the review window saves your decisions (working mode, exclusion options, remembered
words) by itself; the other modes save them with --remember (RYVEL_REMEMBER=1).

Findings: one per (file, segment, word as written), in file order, then segment order,
with the number of occurrences in the segment and the first one's place in the target
(offset and length in UTF-16 code units; column in characters, from 1). --format text
prints file:line:column: word, where the line is the one where the segment's entry
starts (PO msgid, TSV row, XLIFF unit, TMX tu). A summary line goes to standard error.

Exclusion options (--options): numbers, mixed-case-in-source, same-as-source, uppercase,
uppercase-in-source, abbreviations, latin-in-source, single-letters.

Exit status:
  0  no findings
  1  findings were reported
  2  error: bad option, unreadable or malformed file (the message names the file and
     line), the plug-in could not be loaded or is missing one of its files (the
     spelling library, the dictionary, the special-words file), or the review could not
     be done as asked (a broken review script))";

int Fail(const std::string& aWhat) {
  std::cerr << "ryvel-qa: " << aWhat << '\n';
  return ExitError;
}

TFileFormat InputFormatByName(const std::string& aName) {
  const std::map<std::string, TFileFormat> formats = {{"xliff", TFileFormat::Xliff},
                                                      {"tmx", TFileFormat::Tmx},
                                                      {"po", TFileFormat::Po},
                                                      {"tsv", TFileFormat::Tsv}};
  const auto found = formats.find(aName);
  return found == formats.end() ? TFileFormat::Unknown : found->second;
}

// Replaces every folder among the files by its translation files. Returns an error message for
// options that do not fit the inputs; empty when they do.
std::string ExpandFileArguments(TSettings& aSettings) {
  aSettings.Inputs = ExpandInputs(aSettings.Files);
  aSettings.Files.clear();
  bool standardInput = false;
  for (const TInput& input : aSettings.Inputs) {
    aSettings.Files.push_back(input.Name);
    standardInput = standardInput || input.StandardInput;
  }
  if (!aSettings.InputFormat.empty() && !standardInput)
    return "--input-format names the format of standard input; give - among the files";
  return {};
}

// Returns false when the input was skipped (a .txt file that is not TSV).
bool ReadInput(const TSettings& aSettings, size_t aFile, const TReadOptions& aOptions,
               TSegmentTable& aTable) {
  const TInput& in = aSettings.Inputs[aFile];
  if (!in.Error.empty())
    throw EReadError(in.Name, 0, 0, in.Error);
  TInputFile input(in.StandardInput ? std::string("/dev/stdin") : in.Name, in.Name);
  const TFileFormat format = in.StandardInput && !aSettings.InputFormat.empty()
                                 ? InputFormatByName(aSettings.InputFormat)
                                 : DetectFileFormat(input);
  if (format == TFileFormat::PlainText) {
    std::cerr << "ryvel-qa: " << in.Name
              << ": skipped: not a TSV file (its first line is not id<TAB>source<TAB>target)\n";
    return false;
  }
  if (!aOptions.States.empty() && format != TFileFormat::Xliff && format != TFileFormat::Unknown)
    std::cerr << "ryvel-qa: " << in.Name << ": --states applies to XLIFF only; every segment of "
              << "this " << FileFormatName(format) << " file is checked\n";
  if (!aSettings.KeepGoing) {
    ReadSegments(input, format, aOptions, [&](TSourceSegment&& aSeg) { aTable.Add(aFile, aSeg); });
    return true;
  }
  // A broken file adds nothing: its segments are held until it has been read to the end.
  std::vector<TSourceSegment> segments;
  ReadSegments(input, format, aOptions,
               [&](TSourceSegment&& aSeg) { segments.push_back(std::move(aSeg)); });
  for (const TSourceSegment& segment : segments)
    aTable.Add(aFile, segment);
  return true;
}

// Reads every input into aTable and returns how many could not be read; aFilesRead counts
// the files that were read. Without --keep-going
// the first of them ends the run (EReadError); with it, each one is reported here.
size_t ReadAll(const TSettings& aSettings, TSegmentTable& aTable, size_t& aFilesRead) {
  TTerminalProgress terminal(stderr);
  TReadOptions options;
  options.TargetLang = aSettings.TargetLang;
  options.SkipFuzzy = aSettings.SkipFuzzy;
  options.States = aSettings.States;
  options.Progress = TTerminalProgress::Wanted(stderr) ? &terminal : nullptr;
  options.Warning = [](const std::string& aMessage) {
    std::cerr << "ryvel-qa: " << aMessage << '\n';
  };
  size_t broken = 0;
  for (size_t f = 0; f < aSettings.Inputs.size(); ++f) {
    try {
      if (ReadInput(aSettings, f, options, aTable))
        ++aFilesRead;
    } catch (const EReadError& e) {
      if (options.Progress)
        options.Progress->Finished(); // the message starts on a clean line
      if (!aSettings.KeepGoing)
        throw;
      std::cerr << "ryvel-qa: " << e.what() << '\n';
      ++broken;
    }
  }
  return broken;
}

std::string BrokenInputsMessage(size_t aBroken, size_t aInputs) {
  return std::to_string(aBroken) + " of " + std::to_string(aInputs) +
         " input(s) could not be read (see above); the others were checked";
}

// What the run found, for the summary line.
struct TRunTotals {
  size_t Findings = 0;
  std::set<std::string> Words;
  size_t Segments = 0;
  size_t Files = 0;
};

void WriteSummary(const TRunTotals& aTotals, std::chrono::steady_clock::duration aElapsed) {
  const double seconds = std::chrono::duration<double>(aElapsed).count();
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", seconds);
  std::cerr << "ryvel-qa: " << aTotals.Findings << " finding(s), " << aTotals.Words.size()
            << " distinct word(s), " << aTotals.Segments << " segment(s), " << aTotals.Files
            << " file(s), " << time << " s\n";
}

// "--suggest" may stand without its number: then it takes the default, and what follows it
// stays a file. The number is joined to the option so the parser never takes a file for it.
std::vector<std::string> WithSuggestCount(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--")
      break;
    if (args[k] != "--suggest")
      continue;
    const bool number = k + 1 < args.size() && !args[k + 1].empty() &&
                        args[k + 1].find_first_not_of("0123456789") == std::string::npos;
    args[k] = "--suggest=" + (number ? args[k + 1] : std::to_string(DefaultSuggestions));
    if (number)
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(k) + 1);
  }
  return args;
}

// The addendum folder and the active addendums of this run go to the plug-in through the
// environment; the folder stored for the user stays as it is.
void SetAddendumEnvironment(const TSettings& aSettings) {
  if (!aSettings.AddendumFolder.empty())
    setenv("RYVEL_ADDENDUM_FOLDER",
           std::filesystem::absolute(aSettings.AddendumFolder).string().c_str(), 1);
  if (!aSettings.Addendums.empty()) {
    std::string names; // "|" never occurs in an addendum name
    for (const std::string& name : aSettings.Addendums)
      names += (names.empty() ? "" : "|") + name;
    setenv("RYVEL_ADDENDUMS", names.c_str(), 1);
  }
}

int Run(const TSettings& aSettings) {
  const auto started = std::chrono::steady_clock::now();
  SetAddendumEnvironment(aSettings);
  if (!aSettings.Review.empty())
    setenv("RYVEL_REVIEW", aSettings.Review.c_str(), 1); // before the plug-in reads it
  if (aSettings.Remember)
    setenv("RYVEL_REMEMBER", "1", 1);
  // The plug-in sets it when its review could not be done as asked (a broken review script).
  unsetenv("RYVEL_REVIEW_ERROR");
  // The exclusion options for this run only, by name (checked when the options were parsed).
  if (aSettings.Options)
    setenv(CSpellerOptionsVariable, aSettings.Options->c_str(), 1);

  TSegmentTable table;
  TRunTotals totals;
  size_t broken = 0;
  try {
    broken = ReadAll(aSettings, table, totals.Files);
  } catch (const EReadError& e) {
    return Fail(e.what());
  }
  if (broken == aSettings.Inputs.size())
    return Fail(BrokenInputsMessage(broken, aSettings.Inputs.size()));
  // Only skipped text files: a run that checks nothing must not pass for a clean one.
  if (totals.Files == 0 && broken == 0)
    return Fail("nothing to check: none of the inputs is a translation file (see above)");
  totals.Segments = table.size();

  const std::filesystem::path pluginPath =
      aSettings.Plugin.empty() ? DefaultPluginPath() : std::filesystem::path(aSettings.Plugin);
  std::string error;
  std::unique_ptr<TPluginModule> module = TPluginModule::Load(pluginPath, error);
  if (!module)
    return Fail(error);
  std::unique_ptr<TSuggester> suggester;
  if (aSettings.Suggest > 0 && !(suggester = TSuggester::ForPlugin(pluginPath, error)))
    return Fail(error);

  std::unique_ptr<std::ofstream> dump;
  if (const char* dumpPath = std::getenv("RYVEL_QA_DUMP_SEGMENTS"); dumpPath && *dumpPath) {
    dump = std::make_unique<std::ofstream>(dumpPath, std::ios::binary | std::ios::trunc);
    if (!*dump)
      return Fail(std::string("cannot write ") + dumpPath);
  }

  TQaHost host(*module);
  const TDeclaration declaration = host.Discover(Ryvel::Platform::ConfigDir() / "ryvel-qa");
  if (declaration.Functions.empty())
    return Fail(pluginPath.string() + ": the plug-in declares no check function");

  const std::map<std::string, TOutputFormat> formats = {{"text", TOutputFormat::Text},
                                                        {"tsv", TOutputFormat::Tsv},
                                                        {"json", TOutputFormat::Json},
                                                        {"sarif", TOutputFormat::Sarif}};
  std::vector<TCheckInfo> checks;
  for (const TPluginFunction& function : declaration.Functions)
    checks.push_back(
        {declaration.Name + "/" + function.Name, function.Name, declaration.Description});
  const TReportContext context{table, aSettings.Files, checks, RYVEL_QA_VERSION,
                               suggester ? TReportContext::TSuggestions::Shown
                                         : TReportContext::TSuggestions::Off};
  const std::unique_ptr<TFindingWriter> writer =
      TFindingWriter::Create(std::cout, formats.at(aSettings.Format), context);
  size_t unknownIds = 0;
  std::string reviewError;
  for (size_t check = 0; check < declaration.Functions.size(); ++check) {
    // The findings are printed as soon as they are collected, before the plug-in ends the run
    // and saves: whatever happens while it saves, the user has the findings.
    host.Run(declaration.Functions[check], table, dump.get(), unknownIds,
             [&](const std::vector<TFinding>& aResults) {
               if (const char* error = std::getenv("RYVEL_REVIEW_ERROR"); error && *error) {
                 reviewError = error; // a run that was not done as asked reports nothing
                 return;
               }
               LocateFindings(aResults, table, check, [&](std::vector<TWordFinding>& aFindings) {
                 for (TWordFinding& f : aFindings) {
                   if (suggester)
                     f.Suggestions = &suggester->Suggest(f.Word, aSettings.Suggest);
                   totals.Words.insert(f.Word);
                 }
                 writer->Write(aFindings);
                 totals.Findings += aFindings.size();
               });
               std::cout.flush();
             });
    if (!reviewError.empty())
      break;
  }
  module.reset();
  if (!reviewError.empty())
    return Fail(reviewError);
  if (unknownIds)
    return Fail("the plug-in returned " + std::to_string(unknownIds) +
                " result(s) for segment ids it was never given");
  writer->Finish();
  std::cout.flush();
  WriteSummary(totals, std::chrono::steady_clock::now() - started);
  if (broken)
    return Fail(BrokenInputsMessage(broken, aSettings.Inputs.size()));
  return totals.Findings == 0 ? ExitClean : ExitFindings;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool CTearDownAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool CTearDownAtExit = true;
#else
constexpr bool CTearDownAtExit = false;
#endif
#else
constexpr bool CTearDownAtExit = false;
#endif

// Ends the process once everything is written. Findings that could not be written fail the run.
// The plug-in's teardown is left to the process's end, which gives its memory back at once
// (freeing the dictionary block by block is a tenth of a check run); sanitizer builds still
// tear down, so that their leak check sees everything.
[[noreturn]] void Exit(int aCode) {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "ryvel-qa: cannot write the findings to standard output\n";
    aCode = ExitError;
  }
  std::cerr.flush();
  std::fflush(nullptr);
  if (CTearDownAtExit)
    std::exit(aCode);
  std::_Exit(aCode);
}

int Main(int argc, char** argv) {
  TSettings settings;
  CLI::App app("Checks translation files with a QA plug-in and prints its findings "
               "(file, segment id, word).",
               "ryvel-qa");
  app.footer(Footer);
  app.set_version_flag("--version", "ryvel-qa " RYVEL_QA_VERSION);
  app.add_option("--plugin", settings.Plugin,
                 "The plug-in module to load (default: RyvelQASpellerH_ru_RU.so next to this "
                 "program, in ../plugin or ../lib/ryvel)")
      ->type_name("PATH");
  app.add_option("--review", settings.Review,
                 "Sets RYVEL_REVIEW=MODE for the plug-in: window, confirm-all, as-shown, cancel "
                 "or script:PATH")
      ->type_name("MODE");
  app.add_option("--format", settings.Format,
                 "Output: text (file:line:column: word), tsv (a header line, then file, id, "
                 "word, count, offset, length, line, column), json (one object a line with "
                 "those fields and source, target) or sarif (one SARIF 2.1.0 log)")
      ->check(CLI::IsMember({"text", "tsv", "json", "sarif"}))
      ->type_name("FORMAT")
      ->capture_default_str();
  app.add_option("--target-lang", settings.TargetLang,
                 "TMX: the language of the translation (default: the first language starting "
                 "with ru)")
      ->type_name("L");
  app.add_flag("--skip-fuzzy", settings.SkipFuzzy, "PO: leave out entries marked fuzzy");
  // Inputs: which files and segments are read, and what a broken file does to the run.
  app.add_option("--states", settings.States,
                 "XLIFF: check only segments in these states, comma-separated: the XLIFF 1.2 "
                 "and 2.x states (e.g. translated,needs-review-translation), approved (1.2 "
                 "approved=\"yes\") and none (1.2 target without a state; a 2.x segment "
                 "without one is initial)")
      ->delimiter(',')
      ->allow_extra_args(false) // one LIST per --states: the files follow it
      ->check(CLI::Validator(
          [](const std::string& aName) {
            if (IsSegmentStateName(aName))
              return std::string();
            std::string known;
            for (const std::string& name : SegmentStateNames())
              known += (known.empty() ? "" : ", ") + name;
            return "unknown state '" + aName + "' (known: " + known + ", or x-...)";
          },
          ""))
      ->type_name("LIST");
  app.add_option("--input-format", settings.InputFormat,
                 "The format of standard input (-): xliff, tmx, po or tsv (default: told from "
                 "the content)")
      ->check(CLI::IsMember({"xliff", "tmx", "po", "tsv"}))
      ->type_name("FORMAT");
  app.add_flag("--keep-going", settings.KeepGoing,
               "Report every file that cannot be read, check the others, and exit 2 at the end");
  app.add_option("FILE", settings.Files,
                 "Translation files or folders to check; - reads standard input")
      ->required();
  app.add_option("--suggest", settings.Suggest,
                 "Up to N suggestions for every reported word (N defaults to 5), from the "
                 "dictionary next to the plug-in")
      ->type_name("[N]");
  app.add_option("--options", settings.Options,
                 "The exclusion options for this run instead of the stored ones, by name, "
                 "comma-separated (an empty LIST: none). Sets RYVEL_OPTIONS for the plug-in")
      ->type_name("LIST")
      ->check([](const std::string& aList) {
        std::string error;
        return SpellerOptionsFromNames(aList, error) ? std::string() : error;
      });
  app.add_flag("--remember", settings.Remember,
               "Sets RYVEL_REMEMBER=1 for the plug-in: a review without the window (confirm-all, "
               "as-shown, a script) saves the decisions it ends with for the next run");
  app.add_option("--addendum-folder", settings.AddendumFolder,
                 "The addendum folder for this run (created when missing); the stored one stays "
                 "as it is")
      ->type_name("DIR");
  app.add_option("--addendum", settings.Addendums,
                 "Use this addendum in this run, all others not (repeatable)")
      ->type_name("NAME")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  try {
    std::vector<std::string> args = WithSuggestCount(argc, argv);
    std::reverse(args.begin(), args.end()); // the parser takes them last first
    app.parse(std::move(args));
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? ExitClean : ExitError;
  }
  try {
    if (const std::string error = ExpandFileArguments(settings); !error.empty())
      return Fail(error);
    return Run(settings);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

} // namespace

int main(int argc, char** argv) { Exit(Main(argc, argv)); }
