// The three addendum dialogs without their windows: the folder dialog, the management dialog and
// the spelling selection.
#include "AddendumsTestSupport.h"

#include "platform/UDesktop.h"
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UMessages.h"
#include "platform/UText.h"
#include "speller/UAddendumWordsSelectDialog.h"
#include "speller/UAddendums.h"
#include "speller/UAddendumsDirDialog.h"
#include "speller/UManageAddendumsDialog.h"

#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;
using namespace Ryvel::Platform;

namespace {

// The per-user data folder is computed once per process, so every test of this program shares
// one, inside a folder of its own.
const fs::path& DataHome() {
  // The local static is initialised on the first call only, so the folder is made and
  // XDG_DATA_HOME is set once; later calls just return the same path.
  static const fs::path home = [] {
    std::string pattern = (fs::temp_directory_path() / "ryvel-data-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place in pattern's buffer, so afterwards pattern names the
    // folder it created.
    if (::mkdtemp(pattern.data()) == nullptr)
      std::abort();
    ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    return fs::path(pattern);
  }();
  return home;
}

// Replaces the process's message sink for its own lifetime and records the text of every message
// shown, dropping the caption; the destructor puts back the sink that SetMessageSink returned,
// which is why copies are forbidden.
class TRecordingSink : public IMessageSink {
public:
  std::vector<std::u16string> Texts;
  TRecordingSink() { FOld = SetMessageSink(this); }
  ~TRecordingSink() override { SetMessageSink(FOld); }
  TRecordingSink(const TRecordingSink&) = delete;
  TRecordingSink& operator=(const TRecordingSink&) = delete;
  void ShowMessage(const std::u16string&, const std::u16string& aText) override {
    Texts.push_back(aText);
  }

private:
  IMessageSink* FOld = nullptr;
};

// Stands in for the desktop: each path asked to open is recorded and reported as opened, and
// nothing is started.
class TRecordingOpener : public IDesktopOpener {
public:
  std::vector<fs::path> Opened;
  TOpenResult Open(const fs::path& aPath) override {
    Opened.push_back(aPath);
    return TOpenResult::Opened;
  }
};

// Answers every prompt from the fields of Answers, which each test sets beforehand, and checks
// that each dialog asks with the expected caption, prompt or question; BrowseStarts collects the
// folder each browse starts at.
class TRecordingPrompts : public IPrompts {
public:
  THeadlessPrompts Answers;
  std::vector<fs::path> BrowseStarts;
  std::optional<fs::path> BrowseFolder(const std::u16string& aTitle,
                                       const fs::path& aStart) override {
    EXPECT_EQ(aTitle, u"Select Directory for Addendums");
    BrowseStarts.push_back(aStart);
    return Answers.FolderAnswer;
  }
  std::optional<std::u16string> InputText(const std::u16string& aCaption,
                                          const std::u16string& aPrompt,
                                          const std::u16string& aInitial) override {
    EXPECT_EQ(aCaption, u"Ryvel Speller");
    EXPECT_EQ(aPrompt, u"Enter a Name for the new Addendum");
    EXPECT_EQ(aInitial, u"");
    return Answers.InputAnswer;
  }
  bool AskYesNo(const std::u16string&, const std::u16string& aQuestion) override {
    EXPECT_EQ(aQuestion, u"Do you really want to delete the selected Addendums?");
    return Answers.YesNoAnswer;
  }
};

class AddendumDialogsTest : public TScratchFolderTest {
protected:
  void SetUp() override {
    // DataHome runs first so XDG_DATA_HOME points into the test's temporary folder before anything
    // works out the per-user data folder.
    DataHome();
    TScratchFolderTest::SetUp();
  }

  // A collection in the scratch folder with the addendums of aListText.
  std::unique_ptr<TVeAddendumFilesList> Collection(const std::u16string& aListText) {
    // The folder is stored before the list is made, because a list reads its folder from the store
    // when it is constructed.
    StoreAddendumsDir(AddendumDir());
    auto list = std::make_unique<TVeAddendumFilesList>(TestBaseName);
    list->SetAsBuffer(aListText);
    return list;
  }

  static std::vector<std::u16string> Captions(const TManageAddendumsDialog& aDialog) {
    std::vector<std::u16string> v;
    for (const auto& row : aDialog.Rows())
      v.push_back(row.Caption);
    return v;
  }

  // Messages installs itself as the sink while the fixture lives, so each message shown during a
  // test lands in Messages.Texts.
  TRecordingPrompts Prompts;
  TRecordingOpener Opener;
  TRecordingSink Messages;
};

// The empty last element gives the path a trailing separator, matching what the folder dialog
// proposes.
fs::path DefaultAddendumFolder() { return UserDataDir() / "Addendums" / ""; }

} // namespace

// ---------------------------------------------------------------------------------------------
// Set Addendum Folder

TEST_F(AddendumDialogsTest, FolderDialogProposesTheDefaultFolderOnlyWhenNoneIsSet) {
  TAddendumsDirDialog dialog(Prompts);
  dialog.Prepare();
  // With AddendumsDir empty, Prepare proposes the default folder.
  EXPECT_EQ(dialog.EditText(), PathToUtf16(DefaultAddendumFolder()));
  // Going up past the empty element, Addendums and the data folder's own name leaves
  // DataHome()/Veskora, so the default lies under the XDG_DATA_HOME that DataHome set.
  EXPECT_EQ(DefaultAddendumFolder().parent_path().parent_path().parent_path(),
            DataHome() / "Veskora");

  // A folder already set is shown as it is, not replaced by the default.
  TAddendumsDirDialog preset(Prompts);
  preset.AddendumsDir = u"/somewhere/else";
  preset.Prepare();
  EXPECT_EQ(preset.EditText(), u"/somewhere/else");
}

TEST_F(AddendumDialogsTest, BrowseStartsAtTheTrimmedTextAndTrimsTheAnswer) {
  struct TCase {
    std::optional<fs::path> Answer;
    std::u16string Expected;
  };
  // Cancelling (nullopt) keeps the untrimmed edit text; a chosen folder replaces it with its
  // trailing space trimmed.
  const TCase cases[] = {
      {std::nullopt, u" \t/start/here \n"}, // cancel leaves the edit alone
      {fs::path("/chosen/folder "), u"/chosen/folder"},
  };
  for (const TCase& c : cases) {
    TAddendumsDirDialog dialog(Prompts);
    dialog.SetEditText(u" \t/start/here \n");
    Prompts.Answers.FolderAnswer = c.Answer;
    // Cleared for each case so that each case expects exactly one browse, started at the trimmed
    // text.
    Prompts.BrowseStarts.clear();
    dialog.Browse();
    EXPECT_EQ(Prompts.BrowseStarts, std::vector<fs::path>{"/start/here"});
    EXPECT_EQ(dialog.EditText(), c.Expected);
  }
}

TEST_F(AddendumDialogsTest, ClosingKeepsTheFolderOnlyAfterOkAndCreatesIt) {
  const std::u16string nested = PathToUtf16(FRoot / "new" / "nested");
  struct TCase {
    std::u16string Edit;
    TModalResult Result;
    TModalResult Ends;
    std::u16string Dir;
    size_t Messages;
  };
  // Fields are the edit text, the button, what Close returns, AddendumsDir afterwards and the
  // number of messages; AddendumsDir starts as /before and ends empty whenever the dialog does not
  // end with Ok.
  const TCase cases[] = {
      {nested, mrOk, mrOk, nested, 0},
      {nested + u"2", mrCancel, mrCancel, u"", 0},
      {u"", mrOk, mrCancel, u"", 1}, // nothing to create: reported, counts as cancelled
  };
  for (const TCase& c : cases) {
    Messages.Texts.clear();
    TAddendumsDirDialog dialog(Prompts);
    dialog.AddendumsDir = u"/before";
    dialog.SetEditText(c.Edit);
    EXPECT_EQ(dialog.Close(c.Result), c.Ends);
    EXPECT_EQ(dialog.AddendumsDir, c.Dir);
    EXPECT_EQ(Messages.Texts.size(), c.Messages);
  }
  // The Ok case created nested along with its missing parent new; the cancelled case created
  // nothing.
  EXPECT_TRUE(fs::is_directory(FRoot / "new" / "nested"));
  EXPECT_FALSE(fs::exists(FRoot / "new" / "nested2"));
}

// ---------------------------------------------------------------------------------------------
// Manage Addendums

TEST_F(AddendumDialogsTest, RowsShowTheAddendumsInCollectionOrder) {
  // Each line is a flag (1 active, 0 not) followed by a name; the rows keep the list's order B, C,
  // A instead of being sorted.
  auto list = Collection(u"1B\r\n0C\r\n1A\r\n");
  TManageAddendumsDialog dialog(*list, Prompts, Opener);
  dialog.Fill();
  EXPECT_EQ(Captions(dialog), (std::vector<std::u16string>{u"B", u"C", u"A"}));
  EXPECT_TRUE(dialog.Rows()[0].Checked);
  EXPECT_FALSE(dialog.Rows()[1].Checked);
  // Edit depends on a selected row, and none is selected after Fill.
  EXPECT_FALSE(dialog.EditEnabled());
  dialog.Select(1);
  EXPECT_TRUE(dialog.EditEnabled());
  EXPECT_TRUE(dialog.DeleteEnabled());
}

TEST_F(AddendumDialogsTest, ActivationWithoutAFolderAsksOnceAndMovesTheCollection) {
  TVeAddendumFilesList list(TestBaseName); // no folder stored
  list.AddAddendum(u"Old");
  TManageAddendumsDialog dialog(list, Prompts, Opener);
  dialog.Fill();
  int shown = 0;
  std::u16string proposed;
  // The callback plays the folder dialog that the activation opens; what it returns is that
  // dialog's result.
  dialog.Activate([&](TAddendumsDirDialog& aDirDialog) {
    ++shown;
    proposed = aDirDialog.EditText();
    // Closing the folder dialog activates the management window again.
    dialog.Activate([&](TAddendumsDirDialog& aAgain) {
      ++shown;
      return aAgain.Close(mrCancel);
    });
    aDirDialog.SetEditText(PathToUtf16(FRoot / "chosen"));
    return aDirDialog.Close(mrOk);
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(proposed, PathToUtf16(DefaultAddendumFolder()));
  // The missing folder is reported once, before the folder dialog opens.
  ASSERT_EQ(Messages.Texts.size(), 1u);
  EXPECT_EQ(Messages.Texts[0], u"No valid Root folder for Addendums is defined.\n"
                               u"Please define a folder in order to manage Addendum files.");
  EXPECT_TRUE(fs::is_directory(FRoot / "chosen"));
  // Ok both created the chosen folder and stored it.
  EXPECT_EQ(StoredAddendumsDir(), PathToUtf16(FRoot / "chosen"));
  EXPECT_EQ(list.AddendumCount(), 0);                               // reloaded from the new folder
  EXPECT_EQ(Captions(dialog), std::vector<std::u16string>{u"Old"}); // rows as they were

  // With a folder, activation asks nothing.
  dialog.Activate([&](TAddendumsDirDialog& aDirDialog) {
    ++shown;
    return aDirDialog.Close(mrCancel);
  });
  EXPECT_EQ(shown, 1);
}

TEST_F(AddendumDialogsTest, ActivationAsksNoMoreOnceTheFolderDialogWasCancelled) {
  TVeAddendumFilesList list(TestBaseName); // no folder stored
  TManageAddendumsDialog dialog(list, Prompts, Opener);
  dialog.Fill();
  int shown = 0;
  const auto cancel = [&](TAddendumsDirDialog& aDirDialog) {
    ++shown;
    return aDirDialog.Close(mrCancel);
  };
  // The first activation reports the missing folder and shows the dialog; the second, like the one
  // the dialog's closing causes, asks nothing.
  dialog.Activate(cancel);
  dialog.Activate(cancel); // the folder dialog's closing activates the window again
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Messages.Texts.size(), 1u);
  // Fill resets this, so the next activation asks again.
  dialog.Fill(); // shown anew
  dialog.Activate(cancel);
  EXPECT_EQ(shown, 2);
}

TEST_F(AddendumDialogsTest, AddRefusesEmptyAndTakenNamesSilently) {
  struct TCase {
    std::optional<std::u16string> Typed;
    std::vector<std::u16string> Rows;
  };
  // A cancelled prompt, an empty name, a name equal ignoring ASCII case and a name whose
  // colon-to-underscore form exists are all refused; a:c is added as a_c and a Cyrillic name as
  // typed.
  const TCase cases[] = {
      {std::nullopt, {u"brands", u"a_b"}},
      {u"", {u"brands", u"a_b"}},
      {u"Brands", {u"brands", u"a_b"}},
      {u"a:b", {u"brands", u"a_b"}}, // its file name form is taken
      {u"a:c", {u"brands", u"a_b", u"a_c"}},
      {u"Новый", {u"brands", u"a_b", u"Новый"}},
  };
  for (const TCase& c : cases) {
    auto list = Collection(u"1brands\r\n1a_b\r\n");
    TManageAddendumsDialog dialog(*list, Prompts, Opener);
    dialog.Fill();
    Prompts.Answers.InputAnswer = c.Typed;
    dialog.Add();
    EXPECT_EQ(Captions(dialog), c.Rows);
    EXPECT_EQ(list->AddendumCount(), static_cast<int>(c.Rows.size()));
    EXPECT_TRUE(Messages.Texts.empty());
  }
}

TEST_F(AddendumDialogsTest, AddWritesTheListFileAtOnceButNoWordFile) {
  auto list = Collection(u"");
  TManageAddendumsDialog dialog(*list, Prompts, Opener);
  dialog.Fill();
  Prompts.Answers.InputAnswer = u"Brands";
  dialog.Add();
  // The list file is UTF-16LE: the 9 characters of 1Brands plus CRLF at 2 bytes each give 18
  // bytes.
  EXPECT_EQ(ReadBytes(AddendumPath("RyvelQASpellerH_ru_RU.addendums.cfg")),
            std::string("1\0B\0r\0a\0n\0d\0s\0\r\0\n\0", 18));
  // No word file exists yet, because the new addendum has no words.
  EXPECT_FALSE(fs::exists(AddendumPath("RyvelQASpellerH_ru_RU.Brands.txt")));
  ASSERT_TRUE(dialog.Rows()[0].Checked);
}

TEST_F(AddendumDialogsTest, ARowNamedWithAColonAppliesItsTick) {
  auto list = Collection(u"");
  TManageAddendumsDialog dialog(*list, Prompts, Opener);
  dialog.Fill();
  Prompts.Answers.InputAnswer = u"a:b";
  dialog.Add();
  // The row shows the stored name a_b, so the tick has to be applied under that name, not under
  // the typed a:b.
  EXPECT_EQ(Captions(dialog), std::vector<std::u16string>{u"a_b"});
  dialog.SetChecked(0, false);
  dialog.Close(mrOk);
  EXPECT_FALSE(list->FindAddendum(u"a_b")->IsActive());
}

TEST_F(AddendumDialogsTest, CloseAppliesTheTicksOnlyWithTheCloseButton) {
  // Ok is the Close button and applies the ticks; Cancel leaves A active and B inactive, as the
  // list text had them.
  for (TModalResult result : {mrOk, mrCancel}) {
    auto list = Collection(u"1A\r\n0B\r\n");
    TManageAddendumsDialog dialog(*list, Prompts, Opener);
    dialog.Fill();
    dialog.SetChecked(0, false);
    dialog.SetChecked(1, true);
    dialog.Close(result);
    EXPECT_EQ(list->FindAddendum(u"A")->IsActive(), result != mrOk);
    EXPECT_EQ(list->FindAddendum(u"B")->IsActive(), result == mrOk);
  }
}

TEST_F(AddendumDialogsTest, AnUntickedAddendumIsInactiveInTheNextRun) {
  {
    auto list = Collection(u"1A\r\n1B\r\n");
    TManageAddendumsDialog dialog(*list, Prompts, Opener);
    dialog.Fill();
    dialog.SetChecked(1, false);
    dialog.Close(mrOk);
    // Close(mrOk) changes only the collection in memory; this save writes the list file that the
    // next list reads from the same stored folder.
    list->SaveToDisk();
  }
  TVeAddendumFilesList next(TestBaseName);
  next.LoadFromDisk();
  ASSERT_EQ(next.AddendumCount(), 2);
  EXPECT_TRUE(next.FindAddendum(u"A")->IsActive());
  EXPECT_FALSE(next.FindAddendum(u"B")->IsActive());
}

TEST_F(AddendumDialogsTest, EditOpensTheSelectedAddendumsFile) {
  auto list = Collection(u"1A\r\n1B\r\n");
  TManageAddendumsDialog dialog(*list, Prompts, Opener);
  dialog.Fill();
  dialog.Edit(); // nothing selected
  EXPECT_TRUE(Opener.Opened.empty());
  dialog.Select(1);
  dialog.Edit();
  // The opened path is the folder, the base name, the addendum's name and .txt.
  EXPECT_EQ(Opener.Opened, std::vector<fs::path>{AddendumPath("RyvelQASpellerH_ru_RU.B.txt")});
}

TEST_F(AddendumDialogsTest, DeleteNeedsAYes) {
  for (bool yes : {false, true}) {
    auto list = Collection(u"1A\r\n1B\r\n");
    // A word and a save make sure B's word file exists before the delete.
    list->FindAddendum(u"B")->Add(u"слово");
    list->SaveToDisk();
    TManageAddendumsDialog dialog(*list, Prompts, Opener);
    dialog.Fill();
    dialog.Select(1);
    Prompts.Answers.YesNoAnswer = yes;
    dialog.Delete();
    const std::vector<std::u16string> rows =
        yes ? std::vector<std::u16string>{u"A"} : std::vector<std::u16string>{u"A", u"B"};
    EXPECT_EQ(Captions(dialog), rows);
    EXPECT_EQ(list->FindAddendum(u"B") == nullptr, yes);
    // Yes removes the row, the addendum and its word file together; No keeps all three.
    EXPECT_EQ(fs::exists(AddendumPath("RyvelQASpellerH_ru_RU.B.txt")), !yes);
  }
}

// ---------------------------------------------------------------------------------------------
// Select Instances to add

TEST_F(AddendumDialogsTest, SpellingListIsSortedCaseSensitiveWithoutDuplicates) {
  TAddendumSpellingList list;
  // Add returns whether the spelling went in; texts that differ only in case are separate items.
  EXPECT_TRUE(list.Add(u"масква"));
  EXPECT_TRUE(list.Add(u"Масква"));
  // An exact repeat is refused.
  EXPECT_FALSE(list.Add(u"масква", false));
  EXPECT_TRUE(list.Add(u"МАСКВА"));
  ASSERT_EQ(list.Count(), 3);
  // Each item compares strictly below the next, so the list is sorted and holds no two equal
  // texts.
  for (int i = 0; i + 1 < list.Count(); ++i)
    EXPECT_LT(CompareText(list[i].Text, list[i + 1].Text), 0);
  EXPECT_TRUE(list[0].Add && list[1].Add && list[2].Add);
}

TEST_F(AddendumDialogsTest, UntickingOneOfThreeSpellingsKeepsAllThree) {
  TAddendumSpellingList list;
  for (const char16_t* s : {u"Масква", u"масква", u"МАСКВА"})
    list.Add(s);
  const std::vector<TAddendumSpelling> before = list.Items();
  TAddendumWordsSelectDialog dialog;
  dialog.WordList = &list;
  dialog.Activate();
  dialog.Activate(); // a second activation adds no rows
  ASSERT_EQ(dialog.Rows().size(), 3u);
  // Unticking row 1 and closing with Ok clears only that item's Add; all three texts stay, in
  // their order.
  dialog.SetChecked(1, false);
  EXPECT_EQ(dialog.Close(mrOk), mrOk);
  ASSERT_EQ(list.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list[i].Text, before[static_cast<size_t>(i)].Text);
    EXPECT_EQ(list[i].Add, i != 1);
  }
}
