/*
 * Checks how the review's word list and excluded list become text and files. ExportText gives the
 * text for each target, each line ended by CR LF. Lines hold one word for the clipboard and
 * etWord, and word and count separated by a tab for etExcel. TListExporter puts that text on a
 * clipboard and, for a file target, writes a numbered file into the folder its source gives and
 * passes it to a desktop opener. It reports failures through the message sink. The script front
 * end's export command writes to the path it names instead, or to its output when none is named.
 */
#include "ReviewTestSupport.h"

#include "platform/UDesktop.h"
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UMessages.h"
#include "platform/UOfficeFiles.h"
#include "review/UReviewCommands.h"
#include "review/UReviewExport.h"
#include "review/UReviewScript.h"
#include "review/UWordListPresentation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Ryvel::Platform::TOpenResult;

namespace {

// Reads the file back in binary mode, so CR LF pairs are compared exactly as written.
std::string FileBytes(const fs::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// 'а' three times, 'б' once, 'в' twice; the word list sorted by Instances, most first.
class Export : public ReviewFixture {
protected:
  // Segment 1 is "а б а" and segment 2 is "в а в": "а" occurs 3 times, "в" 2 and "б" 1. wmDiscard
  // sorts the most frequent first, giving а, в, б.
  void SetUp() override {
    AddSegment(u"а б а");
    AddSegment(u"в а в");
    Unknown({u"а", u"б", u"в"});
    Assign(Core, wmDiscard);
    Core.RunCheck(false);
  }
  // The core checked in SetUp, shared by every test of this fixture and its subclasses.
  TReviewCore Core;
};

TEST_F(Export, EachListInItsOwnOrderWithCrLfAfterEveryLine) {
  // An empty list exports as an empty string, with no line end.
  EXPECT_EQ(ExportText(Core, TExportList::WordList, etClipboard), u"а\r\nв\r\nб\r\n");
  EXPECT_EQ(ExportText(Core, TExportList::WordList, etWord), u"а\r\nв\r\nб\r\n");
  EXPECT_EQ(ExportText(Core, TExportList::WordList, etExcel), u"а\t3\r\nв\t2\r\nб\t1\r\n");
  EXPECT_EQ(ExportText(Core, TExportList::ExcludedList, etClipboard), u"");

  // The excluded list keeps its own order (by text), whatever the word list's sort.
  TReviewCommands(Core).DiscardAll();
  EXPECT_EQ(ExportText(Core, TExportList::WordList, etExcel), u"");
  EXPECT_EQ(ExportText(Core, TExportList::ExcludedList, etClipboard), u"а\r\nб\r\nв\r\n");
  EXPECT_EQ(ExportText(Core, TExportList::ExcludedList, etExcel), u"а\t3\r\nб\t1\r\nв\t2\r\n");
}

// The word list exports in the order its column headers sorted it.
TEST_F(Export, WordListFollowsTheDisplayedSortOrder) {
  const struct {
    const char* Name;
    std::vector<int> Clicks;
    std::u16string Text;
    std::u16string Spreadsheet;
  } cases[] = {
      {"instances, most first", {}, u"а\r\nв\r\nб\r\n", u"а\t3\r\nв\t2\r\nб\t1\r\n"},
      {"instances, fewest first", {ColInstances}, u"б\r\nв\r\nа\r\n", u"б\t1\r\nв\t2\r\nа\t3\r\n"},
      {"words ascending", {ColWord}, u"а\r\nб\r\nв\r\n", u"а\t3\r\nб\t1\r\nв\t2\r\n"},
      {"words descending", {ColWord, ColWord}, u"в\r\nб\r\nа\r\n", u"в\t2\r\nб\t1\r\nа\t3\r\n"},
  };
  // Each case starts from a new core, because column clicks change the sort and would otherwise
  // stack up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TReviewCore core;
    Assign(core, wmDiscard);
    core.RunCheck(false);
    // The list starts sorted by instances, most first, so one ColInstances click reverses it. One
    // ColWord click sorts the words ascending, and a second click reverses them.
    for (const int column : c.Clicks)
      TWordListPresenter(core).ColumnClick(column);
    EXPECT_EQ(ExportText(core, TExportList::WordList, etClipboard), c.Text);
    EXPECT_EQ(ExportText(core, TExportList::WordList, etExcel), c.Spreadsheet);
  }
}

// Records the messages instead of showing them.
class TMessageLog : public Ryvel::Platform::IMessageSink {
public:
  std::vector<std::pair<std::u16string, std::u16string>> Messages;
  void ShowMessage(const std::u16string& aCaption, const std::u16string& aText) override {
    Messages.emplace_back(aCaption, aText);
  }
};

// Records every path it is asked to open and answers with Answer, so a test can act as a system
// with no program for the file.
class TFakeOpener : public Ryvel::Platform::IDesktopOpener {
public:
  TOpenResult Answer = TOpenResult::Opened;
  std::vector<fs::path> Opened;
  TOpenResult Open(const fs::path& aPath) override {
    Opened.push_back(aPath);
    return Answer;
  }
};

// The caption every exporter message carries; the tests compare it with the message's first part.
constexpr char16_t Caption[] = u"Veskora Ryvel Spell Checker (Russian)";

// The export command with an in-memory clipboard, a fake opener and a folder of the test's own.
class ExportCommand : public Export {
protected:
  void SetUp() override {
    Export::SetUp();
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array; the folder it
    // creates belongs to this test alone.
    char pattern[] = "/tmp/ryvel-export-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Folder = pattern;
    // The previous sink is kept so TearDown can restore it; meanwhile the messages go to Log.
    PreviousSink = Ryvel::Platform::SetMessageSink(&Log);
    // A known clipboard text lets a test see whether an export left the clipboard alone.
    Clipboard.SetText(u"before");
  }
  void TearDown() override {
    Ryvel::Platform::SetMessageSink(PreviousSink);
    fs::remove_all(Folder);
    Export::TearDown();
  }
  // Each call builds a fresh TListExporter. Without a folder source it writes into the test's own
  // folder.
  TExportOutcome Run(TExportList aList, TExportTarget aTarget,
                     TListExporter::TFolderSource aSource = {}) {
    if (!aSource)
      aSource = [this] { return Folder; };
    return TListExporter(Clipboard, Opener, Caption, aSource).ExportWords(Core, aList, aTarget);
  }
  // Counts the folder's entries, so a test can check that no stray file was left.
  size_t FilesInFolder() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(Folder), fs::directory_iterator()));
  }

  fs::path Folder;
  TMessageLog Log;
  Ryvel::Platform::IMessageSink* PreviousSink = nullptr;
  Ryvel::Platform::TMemoryClipboard Clipboard;
  TFakeOpener Opener;
};

// After "а" is discarded, the word list holds "в" (2) and "б" (1), and the excluded list holds
// "а". Every export also copies its text to the clipboard. Files are numbered per list and
// extension. The second etExcel export finds "Word list 1.xlsx" already there and writes "Word
// list 2.xlsx", while the first .rtf and the excluded list's file start at 1.
TEST_F(ExportCommand, TextGoesToTheClipboardAndTheFileToItsProgram) {
  TReviewCommands commands(Core);
  ASSERT_TRUE(commands.SelectWord(u"а"));
  commands.DiscardSelection(); // 'а' moves to the excluded list
  const struct {
    TExportList List;
    TExportTarget Target;
    TExportStatus Status;
    const char* File; // empty: none written
    std::u16string Clipboard;
  } cases[] = {
      {TExportList::WordList, etClipboard, TExportStatus::Copied, "", u"в\r\nб\r\n"},
      {TExportList::WordList, etExcel, TExportStatus::Opened, "Word list 1.xlsx",
       u"в\t2\r\nб\t1\r\n"},
      {TExportList::WordList, etExcel, TExportStatus::Opened, "Word list 2.xlsx",
       u"в\t2\r\nб\t1\r\n"},
      {TExportList::WordList, etWord, TExportStatus::Opened, "Word list 1.rtf", u"в\r\nб\r\n"},
      {TExportList::ExcludedList, etWord, TExportStatus::Opened, "Excluded list 1.rtf", u"а\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    Opener.Opened.clear();
    const TExportOutcome outcome = Run(c.List, c.Target);
    EXPECT_EQ(outcome.Status, c.Status);
    EXPECT_EQ(Clipboard.Text(), c.Clipboard);
    // For the clipboard target no file is written and the opener is not called.
    if (*c.File == '\0') {
      EXPECT_EQ(outcome.File, fs::path());
      EXPECT_TRUE(Opener.Opened.empty());
      continue;
    }
    EXPECT_EQ(outcome.File, Folder / c.File);
    EXPECT_EQ(Opener.Opened, std::vector<fs::path>{Folder / c.File});
    const std::string bytes = FileBytes(Folder / c.File);
    // A workbook is checked only by its first four bytes. An .rtf must equal the document
    // RtfDocument builds from the same words.
    if (c.Target == etExcel)
      EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    else
      EXPECT_EQ(bytes, Ryvel::Platform::RtfDocument(c.List == TExportList::WordList
                                                        ? std::vector<std::u16string>{u"в", u"б"}
                                                        : std::vector<std::u16string>{u"а"}));
  }
  // Successful exports show no message.
  EXPECT_TRUE(Log.Messages.empty());
}

// With no program for the file, the workbook stays written and the clipboard still gets the text.
// One message with the caption names the workbook and its path.
TEST_F(ExportCommand, NoProgramSaysWhereTheFileIsAndKeepsTheClipboard) {
  Opener.Answer = TOpenResult::NoProgram;
  const TExportOutcome outcome = Run(TExportList::WordList, etExcel);
  EXPECT_EQ(outcome.Status, TExportStatus::NotOpened);
  EXPECT_TRUE(fs::exists(outcome.File));
  EXPECT_EQ(Clipboard.Text(), u"а\t3\r\nв\t2\r\nб\t1\r\n");
  ASSERT_EQ(Log.Messages.size(), 1u);
  EXPECT_EQ(Log.Messages[0].first, Caption);
  EXPECT_NE(Log.Messages[0].second.find(u"workbook"), std::u16string::npos);
  EXPECT_NE(Log.Messages[0].second.find(Ryvel::Platform::PathToUtf16(outcome.File)),
            std::u16string::npos);
}

// "plain" is a regular file, so using it as the folder makes the write fail; the second source
// throws EVeskora instead of giving a folder. Either way each of the two targets reports
// WriteFailed and leaves its text on the clipboard. That makes two messages per case, the first
// naming the cause.
TEST_F(ExportCommand, FailuresBecomeAMessageAndTheClipboardKeepsTheText) {
  std::ofstream(Folder / "plain").put('x');
  const struct {
    const char* Name;
    TListExporter::TFolderSource Source;
    const char16_t* Says;
  } cases[] = {
      {"folder is a file", [this] { return Folder / "plain"; }, u"plain"},
      {"no data folder",
       []() -> fs::path { throw Ryvel::Platform::EVeskora("UserData Directory not found"); },
       u"UserData Directory not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.Messages.clear();
    Clipboard.SetText(u"before");
    for (const TExportTarget target : {etExcel, etWord}) {
      const TExportOutcome outcome = Run(TExportList::WordList, target, c.Source);
      EXPECT_EQ(outcome.Status, TExportStatus::WriteFailed);
      // The clipboard is checked after each target, so it must hold that target's text.
      EXPECT_EQ(Clipboard.Text(), ExportText(Core, TExportList::WordList, target));
    }
    ASSERT_EQ(Log.Messages.size(), 2u);
    EXPECT_EQ(Log.Messages[0].first, Caption);
    EXPECT_NE(Log.Messages[0].second.find(c.Says), std::u16string::npos);
  }
  EXPECT_TRUE(Opener.Opened.empty());
  // Nothing was created beside the file the test wrote itself.
  EXPECT_EQ(FilesInFolder(), 1u); // only "plain"
}

// The excluded list is empty after SetUp, so every target reports Empty. None of them touches the
// clipboard, the opener, the messages or the folder.
TEST_F(ExportCommand, EmptyListExportsNothing) {
  for (const TExportTarget target : {etClipboard, etWord, etExcel})
    EXPECT_EQ(Run(TExportList::ExcludedList, target).Status, TExportStatus::Empty);
  EXPECT_EQ(Clipboard.Text(), u"before");
  EXPECT_TRUE(Opener.Opened.empty());
  EXPECT_TRUE(Log.Messages.empty());
  EXPECT_EQ(FilesInFolder(), 0u);
}

// The script's export writes to the PATH it names and opens nothing.
class ExportScript : public ExportCommand {
protected:
  // Runs the script over a fresh review of the fixture's segments; returns the modal result.
  int RunScript(const std::string& aScript) {
    // Both streams are emptied, so each run's errors and output are read on their own.
    Errors.str("");
    Output.str("");
    TScriptFrontEnd script(aScript, "test.script", Errors);
    script.SetOutput(Output);
    Options.WorkingMode = wmDiscard;
    return Execute(script);
  }
  std::ostringstream Errors;
  std::ostringstream Output;
};

// "sort word" puts the list in а, б, в order. A clipboard export without a path goes to Output;
// with a path, the same text goes to the file instead, so Output holds the list once. The rest of
// the line is the path, spaces included, as "list file.rtf" shows. The excluded list is empty, so
// its clipboard export adds nothing to Output.
TEST_F(ExportScript, WritesThePathOrTheOutput) {
  const std::string folder = Folder.string();
  EXPECT_EQ(RunScript("sort word\n"
                      "export word-list clipboard\n"
                      "export word-list clipboard " +
                      folder +
                      "/list.txt\n"
                      "export word-list xlsx " +
                      folder +
                      "/list.xlsx\n"
                      "export word-list rtf " +
                      folder +
                      "/list file.rtf\n"
                      "export excluded clipboard\n"
                      "export excluded rtf " +
                      folder +
                      "/excluded.rtf\n"
                      "ok\n"),
            1)
      << Errors.str();
  EXPECT_EQ(Output.str(), "а\r\nб\r\nв\r\n");
  EXPECT_EQ(FileBytes(Folder / "list.txt"), "а\r\nб\r\nв\r\n");
  EXPECT_EQ(FileBytes(Folder / "list.xlsx").substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(FileBytes(Folder / "list file.rtf"), Ryvel::Platform::RtfDocument({u"а", u"б", u"в"}));
  // An empty list writes an empty export, so an older file never passes for this run's.
  EXPECT_EQ(FileBytes(Folder / "excluded.rtf"), Ryvel::Platform::RtfDocument({}));
  EXPECT_TRUE(Opener.Opened.empty());
}

TEST_F(ExportScript, BadExportLinesFailTheScript) {
  const std::string folder = Folder.string();
  std::ofstream(Folder / "plain").put('x');
  const struct {
    std::string Line;
    const char* Error;
  } cases[] = {
      {"export", "export needs an argument"},
      {"export words clipboard", "export needs word-list or excluded, not \"words\""},
      {"export word-list pdf x.pdf", "export needs clipboard, xlsx or rtf, not \"pdf\""},
      {"export word-list xlsx", "export word-list xlsx needs a PATH"},
      {"export excluded rtf", "export excluded rtf needs a PATH"},
      {"export word-list xlsx " + folder + "/plain/list.xlsx", "could not be written"},
      {"export word-list clipboard " + folder + "/plain/list.txt", "could not be written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(RunScript(c.Line + "\nok\n"), 2);
    EXPECT_NE(Errors.str().find("test.script:1: "), std::string::npos) << Errors.str();
    EXPECT_NE(Errors.str().find(c.Error), std::string::npos) << Errors.str();
  }
}

} // namespace
