// ryvel-qa: a substitute QA host. Reads translation files, hands their segments to a QA
// plug-in through its exported entry points and prints the findings.
#include "host/UFindingWriter.h"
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
  std::string AddendumFolder;
  std::vector<std::string> Addendums;
};

const char* const Footer = R"(Formats, by extension or else by content:
  XLIFF 1.2 and 2.x (.xlf .xliff .sdlxliff), TMX 1.4 (.tmx), gettext PO (.po .pot),
  TSV (.tsv, and .txt whose first line has three TAB-separated fields: a header line,
  then id<TAB>source<TAB>target with \t \n \r \\ escapes); other .txt files are skipped.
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

void ReadAll(const TSettings& aSettings, TSegmentTable& aTable) {
  TTerminalProgress terminal(stderr);
  TReadOptions options;
  options.TargetLang = aSettings.TargetLang;
  options.SkipFuzzy = aSettings.SkipFuzzy;
  options.Progress = TTerminalProgress::Wanted(stderr) ? &terminal : nullptr;
  for (size_t f = 0; f < aSettings.Files.size(); ++f) {
    const std::string& name = aSettings.Files[f];
    TInputFile input(name);
    const TFileFormat format = DetectFileFormat(input);
    if (format == TFileFormat::PlainText) {
      std::cerr << "ryvel-qa: " << name
                << ": skipped: not a TSV file (its first line is not id<TAB>source<TAB>target)\n";
      continue;
    }
    ReadSegments(input, format, options, [&](TSourceSegment&& aSeg) { aTable.Add(f, aSeg); });
  }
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
  SetAddendumEnvironment(aSettings);
  if (!aSettings.Review.empty())
    setenv("RYVEL_REVIEW", aSettings.Review.c_str(), 1); // before the plug-in reads it
  // The plug-in sets it when its review could not be done as asked (a broken review script).
  unsetenv("RYVEL_REVIEW_ERROR");

  TSegmentTable table;
  try {
    ReadAll(aSettings, table);
  } catch (const EReadError& e) {
    return Fail(e.what());
  }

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
  app.add_option("--addendum-folder", settings.AddendumFolder,
                 "The addendum folder for this run (created when missing); the stored one stays "
                 "as it is")
      ->type_name("DIR");
  app.add_option("--addendum", settings.Addendums,
                 "Use this addendum in this run, all others not (repeatable)")
      ->type_name("NAME")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("FILE", settings.Files, "Translation files to check")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? ExitClean : ExitError;
  }
  try {
    return Run(settings);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
