// ryvel-qa: a substitute QA host. Reads translation files, hands their segments to a QA
// plug-in through its exported entry points and prints the findings.
#include "host/UFindingWriter.h"
#include "host/UInputList.h"
#include "host/UPluginHost.h"
#include "host/UTerminalProgress.h"
#include "host/readers/UInputFile.h"
#include "host/readers/USegmentReader.h"

#include "platform/UFolders.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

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
  std::vector<std::string> Files;
  // What is read: XLIFF states, the format of standard input, and whether a broken input ends
  // the run. Inputs are Files with every folder replaced by its files.
  std::vector<std::string> States;
  std::string InputFormat;
  bool KeepGoing = false;
  std::vector<TInput> Inputs;
};

const char* const Footer = R"(Formats, by extension or else by content:
  XLIFF 1.2 and 2.x (.xlf .xliff .sdlxliff), TMX 1.4 (.tmx), gettext PO (.po .pot),
  TSV (.tsv, and .txt whose first line has three TAB-separated fields: a header line,
  then id<TAB>source<TAB>target with \t \n \r \\ \xHH escapes); other .txt files are skipped.
A folder is read recursively: its .xlf .xliff .sdlxliff .mqxliff .tmx .po .tsv files, hidden
ones left out, sorted by path. "-" reads standard input (format: --input-format, or told
from the content). XLIFF units and inline text marked translate="no" are not checked.
A target language that is not Russian (XLIFF, the PO header, TMX --target-lang) is warned
about on standard error; its text is still checked.
All files are checked in one run; every finding names its file and segment id
(XLIFF unit id, "unit#segment" when a unit has several; TMX tuid or ordinal;
PO line of the msgid, "line[i]" for plural forms; TSV id).

Review modes (RYVEL_REVIEW): window, confirm-all, as-shown, cancel, script:PATH.

Exit status:
  0  no findings
  1  findings were reported
  2  error: bad option, unreadable or malformed file (the message names the file and
     line), or the plug-in could not be loaded)";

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

void ReadInput(const TSettings& aSettings, size_t aFile, const TReadOptions& aOptions,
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
    return;
  }
  if (!aOptions.States.empty() && format != TFileFormat::Xliff && format != TFileFormat::Unknown)
    std::cerr << "ryvel-qa: " << in.Name << ": --states applies to XLIFF only; every segment of "
              << "this " << FileFormatName(format) << " file is checked\n";
  if (!aSettings.KeepGoing) {
    ReadSegments(input, format, aOptions, [&](TSourceSegment&& aSeg) { aTable.Add(aFile, aSeg); });
    return;
  }
  // A broken file adds nothing: its segments are held until it has been read to the end.
  std::vector<TSourceSegment> segments;
  ReadSegments(input, format, aOptions,
               [&](TSourceSegment&& aSeg) { segments.push_back(std::move(aSeg)); });
  for (const TSourceSegment& segment : segments)
    aTable.Add(aFile, segment);
}

// Reads every input into aTable and returns how many could not be read. Without --keep-going
// the first of them ends the run (EReadError); with it, each one is reported here.
size_t ReadAll(const TSettings& aSettings, TSegmentTable& aTable) {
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
      ReadInput(aSettings, f, options, aTable);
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

int Run(const TSettings& aSettings) {
  if (!aSettings.Review.empty())
    setenv("RYVEL_REVIEW", aSettings.Review.c_str(), 1); // before the plug-in reads it
  // The plug-in sets it when its review could not be done as asked (a broken review script).
  unsetenv("RYVEL_REVIEW_ERROR");

  TSegmentTable table;
  size_t broken = 0;
  try {
    broken = ReadAll(aSettings, table);
  } catch (const EReadError& e) {
    return Fail(e.what());
  }
  if (broken == aSettings.Inputs.size())
    return Fail(BrokenInputsMessage(broken, aSettings.Inputs.size()));

  const std::filesystem::path pluginPath =
      aSettings.Plugin.empty() ? DefaultPluginPath() : std::filesystem::path(aSettings.Plugin);
  std::string error;
  std::unique_ptr<TPluginModule> module = TPluginModule::Load(pluginPath, error);
  if (!module)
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

  const std::map<std::string, TOutputFormat> formats = {
      {"text", TOutputFormat::Text}, {"tsv", TOutputFormat::Tsv}, {"json", TOutputFormat::Json}};
  const TOutputFormat format = formats.at(aSettings.Format);
  size_t unknownIds = 0;
  size_t reported = 0;
  std::string reviewError;
  for (const TPluginFunction& function : declaration.Functions) {
    // The findings are printed as soon as they are collected, before the plug-in ends the run
    // and saves: whatever happens while it saves, the user has the findings.
    host.Run(function, table, dump.get(), unknownIds, [&](const std::vector<TFinding>& aFindings) {
      if (const char* error = std::getenv("RYVEL_REVIEW_ERROR"); error && *error) {
        reviewError = error; // a review that was not done as asked reports nothing
        return;
      }
      WriteFindings(std::cout, format, aFindings, table, aSettings.Files);
      std::cout.flush();
      reported += aFindings.size();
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
  if (broken)
    return Fail(BrokenInputsMessage(broken, aSettings.Inputs.size()));
  return reported == 0 ? ExitClean : ExitFindings;
}

} // namespace

int main(int argc, char** argv) {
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
                 "Output: text (aligned columns), tsv (file<TAB>id<TAB>word) or json (one "
                 "object a line with file, id, word, source, target)")
      ->check(CLI::IsMember({"text", "tsv", "json"}))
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
  try {
    app.parse(argc, argv);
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
