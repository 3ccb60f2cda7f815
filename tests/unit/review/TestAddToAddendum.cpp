// Adding words from the two review lists to an addendum.
#include "ReviewTestSupport.h"

#include "../addendums/AddendumsTestSupport.h"
#include "review/UReviewAddendums.h"
#include "review/UReviewScript.h"
#include "speller/UAddendums.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unticks the listed spellings, or cancels; records what it was offered.
class TFakeChooser : public IAddendumSpellingChooser {
public:
  // Spellings to set to not-added in each offer.
  std::vector<std::u16string> Untick;
  // Applied after the unticking, so a cancelled offer can still have been edited.
  bool Cancel = false;
  // Cancels only the offers that contain this spelling.
  std::u16string CancelWhenOffered;
  // A copy of each list as offered, taken before any change, so tests see what the chooser was
  // given.
  std::vector<std::vector<TAddendumSpelling>> Offers;

  // For each spelling, the cancel match is checked first and returns false at once. Otherwise the
  // spelling is unticked if it is listed. The result is false only when Cancel is set.
  bool ChooseSpellings(TAddendumSpellingList& aSpellings) override {
    Offers.push_back(aSpellings.Items());
    for (int i = 0; i < aSpellings.Count(); ++i) {
      if (aSpellings[i].Text == CancelWhenOffered)
        return false;
      for (const auto& u : Untick)
        if (aSpellings[i].Text == u)
          aSpellings.SetAdd(i, false);
    }
    return !Cancel;
  }
};

// Words of the addendum after its two header lines.
std::vector<std::u16string> Words(const TVeAddendumFile& aFile) {
  // Expects at least the two header entries.
  return {aFile.Entries().begin() + 2, aFile.Entries().end()};
}

class AddToAddendumTest : public TScratchFolderTest {
protected:
  void SetUp() override {
    TScratchFolderTest::SetUp();
    StoreAddendumsDir(AddendumDir());
    List = std::make_unique<TVeAddendumFilesList>(TestBaseName);
    // A leading 1 marks an addendum active and a 0 inactive, so A and B are active and C is not.
    List->SetAsBuffer(u"1A\r\n1B\r\n0C\r\n");
  }

  // Ids are 1-based positions, so the expected instances can be written as numbers.
  TSegmentData* Segment(std::u16string aTarget) {
    auto* id = reinterpret_cast<void*>(static_cast<uintptr_t>(Segments.size() + 1));
    Segments.push_back(std::make_unique<TSegmentData>(id, u"", std::move(aTarget)));
    return Segments.back().get();
  }

  std::unique_ptr<TVeAddendumFilesList> List;
  TSegmentList Segments;
  TFakeChooser Chooser;
};

} // namespace

// A tag is the 1-based position in the collection. With A inactive, B and C get tags 2 and 3. A
// null list gives no entries.
TEST_F(AddToAddendumTest, MenuEntriesAreTheActiveAddendumsInOrder) {
  const auto entries = AddendumMenuEntries(List.get());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Caption, u"Add to addendum: A");
  EXPECT_EQ(entries[0].Tag, 1);
  EXPECT_EQ(entries[1].Caption, u"Add to addendum: B");
  EXPECT_EQ(entries[1].Tag, 2);

  List->SetAsBuffer(u"0A\r\n1B\r\n1C\r\n");
  const auto later = AddendumMenuEntries(List.get());
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0].Tag, 2); // the position in the collection, not among the entries
  EXPECT_EQ(later[1].Tag, 3);
  EXPECT_TRUE(AddendumMenuEntries(nullptr).empty());
}

// The chooser is asked only when the instances show more than one spelling; "5кг" and "10кг" both
// give кг, so it is not asked. Instances whose spelling is left out stay with the word. For
// example, unticking масква leaves segment 2. A cancel adds nothing and keeps both.
TEST_F(AddToAddendumTest, SpellingsAddedAndInstancesLeft) {
  struct TCase {
    const char* Name;
    std::u16string Word;
    std::vector<std::u16string> Targets;
    std::vector<std::u16string> Untick;
    bool Cancel;
    size_t Offers;
    std::vector<std::u16string> Added;
    std::vector<uintptr_t> InstancesLeft; // 1-based positions of the targets
  };
  // clang-format off
  const TCase cases[] = {
      {"both spellings", u"масква", {u"Масква", u"у масква."}, {}, false, 1,
       {u"масква", u"Масква"}, {}},
      {"one unticked", u"масква", {u"Масква", u"у масква."}, {u"масква"}, false, 1,
       {u"Масква"}, {2}},
      {"cancelled", u"масква", {u"Масква", u"масква"}, {}, true, 1, {}, {1, 2}},
      {"digit before", u"кг", {u"5кг", u"10кг"}, {}, false, 0, {u"кг"}, {}},
      {"one spelling, twice", u"слоб", {u"слоб и слоб", u"Слобода слоб"}, {}, false, 0,
       {u"слоб"}, {}},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clearing the segments restarts the ids at 1 for each case.
    Segments.clear();
    List->SetAsBuffer(u"1A\r\n");
    TUnknownWord word(c.Word);
    for (const auto& t : c.Targets)
      word.Add(Segment(t));
    // Resets the offers and the cancel spelling from the previous case.
    Chooser = {};
    Chooser.Untick = c.Untick;
    Chooser.Cancel = c.Cancel;
    EXPECT_EQ(AddToAddendum(word, *List->GetAddendum(0), Chooser), !c.Cancel);
    ASSERT_EQ(Chooser.Offers.size(), c.Offers);
    // Every spelling is offered ticked.
    if (c.Offers > 0) {
      for (const auto& offered : Chooser.Offers[0])
        EXPECT_TRUE(offered.Add);
    }
    EXPECT_EQ(Words(*List->GetAddendum(0)), c.Added);
    std::vector<uintptr_t> left;
    for (const TSegmentData* s : word.Data())
      left.push_back(reinterpret_cast<uintptr_t>(s->Id()));
    EXPECT_EQ(left, c.InstancesLeft);
  }
}

// The review's lists: the fake speller reports the listed words.
class AddFromReviewTest : public ReviewFixture {
protected:
  // The fixture already derives from ReviewFixture, so it holds the scratch folder fixture as a
  // member and runs its SetUp and TearDown itself.
  void SetUp() override {
    Scratch = std::make_unique<TScratch>();
    Scratch->SetUp();
    Scratch->StoreAddendumsDir(Scratch->AddendumDir());
    List = std::make_unique<TVeAddendumFilesList>(TestBaseName);
    List->SetAsBuffer(u"1A\r\n");
    // The review's commands find the addendum through the options.
    Options.Addendums = List.get();
  }
  void TearDown() override {
    Scratch->TearDown();
    ReviewFixture::TearDown();
  }

  // Makes the scratch folder's fixture usable from here.
  class TScratch : public TScratchFolderTest {
  public:
    using TScratchFolderTest::AddendumDir;
    using TScratchFolderTest::AddendumPath;
    using TScratchFolderTest::ReadBytes;
    using TScratchFolderTest::SetUp;
    using TScratchFolderTest::StoreAddendumsDir;
    using TScratchFolderTest::TearDown;
    // TestBody is pure virtual in gtest, so the helper cannot be created without it.
    void TestBody() override {}
  };

  std::unique_ptr<TScratch> Scratch;
  std::unique_ptr<TVeAddendumFilesList> List;
  TReviewCore Core;
  TFakeChooser Chooser;
  // Declared after Core and Chooser, so both exist when Commands is built from them.
  TAddendumCommands Commands{Core, Chooser};
};

TEST_F(AddFromReviewTest, WordListRowsLeaveAndTheFileIsWritten) {
  AddSegment(u"бета альфа гамма дельта");
  AddSegment(u"Альфа");
  Unknown({u"альфа", u"Альфа", u"бета", u"гамма", u"дельта"});
  Assign(Core, wmDiscard);
  // After sorting, row 0 is альфа with two spellings and row 2 is гамма with one.
  ASSERT_TRUE(Core.RunCheck(false));
  Core.SetSort(LsWord, false);
  Core.SortWords();
  ASSERT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"альфа", u"бета", u"гамма", u"дельта"}));
  // Rows 0 and 2 selected; the selection of альфа's two spellings is cancelled.
  Core.WordRows().ClearSelection();
  Core.WordRows().SetSelected(0, true);
  Core.WordRows().SetSelected(2, true);
  Chooser.Cancel = true;
  // The cancel keeps альфа, while гамма, having one spelling, is written without being offered and
  // leaves the list. The pending count follows the remaining rows.
  Commands.WordListAddToAddendum(1);
  EXPECT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"альфа", u"бета", u"дельта"}));
  EXPECT_EQ(Core.Pending().Count(), 3);
  // The row of the last removed word is current and the only selected one.
  EXPECT_EQ(Core.WordRows().Focused(), 2);
  EXPECT_EQ(Core.WordRows().SelectedCount(), 1);
  EXPECT_TRUE(Core.WordRows().Selected(2));
  EXPECT_EQ(Scratch->ReadBytes(Scratch->AddendumPath("RyvelQASpellerH_ru_RU.A.txt")),
            "\xEF\xBB\xBF# Addendum file for Veskora Ryvel Spell Checker\r\n#\r\n"
            "\xD0\xB3\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0\r\n");

  // The last row removed: the row before it becomes current.
  Core.WordRows().ClearSelection();
  Core.WordRows().SetSelected(2, true);
  // дельта has one spelling, so the cancel flag still set does not matter.
  Commands.WordListAddToAddendum(1);
  EXPECT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"альфа", u"бета"}));
  EXPECT_EQ(Core.WordRows().Focused(), 1);

  // Nothing happens without a selection or for a tag that names no addendum.
  Core.WordRows().ClearSelection();
  Commands.WordListAddToAddendum(1);
  Core.WordRows().SetSelected(0, true);
  // Only A exists, with tag 1, so tags 0 and 5 name nothing.
  Commands.WordListAddToAddendum(0);
  Commands.WordListAddToAddendum(5);
  EXPECT_EQ(Core.UnknownWords().Count(), 2);
}

// Every word is discarded, so the excluded list holds all three. Removing игрек makes the entry
// after it current. Removing the last entries makes the one before them current.
TEST_F(AddFromReviewTest, ExcludedEntriesLeaveAndTheNextOneBecomesCurrent) {
  struct TCase {
    std::vector<int> Selected;
    std::vector<std::u16string> Left;
    int Current;
  };
  // The entries are зет, игрек, икс.
  const TCase cases[] = {
      {{1}, {u"зет", u"икс"}, 1},
      {{1, 2}, {u"зет"}, 0},
      {{0, 1}, {u"икс"}, 0},
  };
  for (const TCase& c : cases) {
    // Each case builds the review again from fresh segments.
    Segments.clear();
    AddSegment(u"икс игрек зет");
    Unknown({u"икс", u"игрек", u"зет"});
    Assign(Core, wmDiscard);
    ASSERT_TRUE(Core.RunCheck(false));
    while (Core.UnknownWords().Count() > 0)
      Core.DiscardIndex(0);
    ASSERT_EQ(ExcludedTexts(Core), (std::vector<std::u16string>{u"зет", u"игрек", u"икс"}));
    Core.Excluded().ClearSelection();
    for (int s : c.Selected)
      Core.Excluded().SetSelected(s, true);
    Commands.ExcludedAddToAddendum(1);
    EXPECT_EQ(ExcludedTexts(Core), c.Left);
    EXPECT_EQ(Core.Excluded().ItemIndex(), c.Current);
    EXPECT_TRUE(Core.Excluded().Selected(c.Current));
    EXPECT_EQ(Core.Pending().Count(), static_cast<int>(c.Left.size()));
  }
}

// The script adds B, deactivates A and adds every word to B except the spelling Альфа. The
// remaining instance of альфа is then discarded along with the rest.
TEST_F(AddFromReviewTest, ScriptCreatesSwitchesAndFillsAddendums) {
  AddSegment(u"бета альфа");
  AddSegment(u"Альфа");
  Unknown({u"альфа", u"Альфа", u"бета"});
  CreateProgress();
  std::ostringstream errors;
  TScriptFrontEnd script("manage-addendums add B\n"
                         "manage-addendums deactivate A\n"
                         "select-all\n"
                         "add-to-addendum B except Альфа\n"
                         "ActionDiscardAll\n"
                         "ok\n",
                         "test.script", errors);
  // The script's error stream is printed if the run does not return 1.
  ASSERT_EQ(Execute(script), 1) << errors.str();
  EXPECT_FALSE(List->FindAddendum(u"A")->IsActive());
  const TVeAddendumFile* b = List->FindAddendum(u"B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Words(*b), (std::vector<std::u16string>{u"альфа", u"бета"}));
  EXPECT_TRUE(std::filesystem::exists(Scratch->AddendumPath("RyvelQASpellerH_ru_RU.B.txt")));
  // What the left-out spelling covers is reported: альфа with its instance in segment 2.
  ASSERT_EQ(Keys(Confirmed), std::vector<std::u16string>{u"альфа"});
  EXPECT_EQ(Ids(*Confirmed.UnknownWord(0)), std::vector<uintptr_t>{2});
}

// Each faulty command stops the run with result 2 and a failure message that starts with the
// script name and line.
TEST_F(AddFromReviewTest, ScriptAddendumCommandsFailWithTheLine) {
  struct TCase {
    const char* Script;
    const char* Error;
  };
  const TCase cases[] = {
      {"add-to-addendum C\nok\n", "test.script:1: no active addendum \"C\""},
      {"manage-addendums rename A\nok\n", "test.script:1: manage-addendums needs"},
      {"manage-addendums delete Z\nok\n", "test.script:1: no addendum \"Z\""},
      {"select-all now\nok\n", "test.script:1: select-all takes no argument"},
  };
  AddSegment(u"альфа");
  Unknown({u"альфа"});
  for (const TCase& c : cases) {
    // Each run gets a progress window of its own.
    CreateProgress();
    std::ostringstream errors;
    TScriptFrontEnd script(c.Script, "test.script", errors);
    EXPECT_EQ(Execute(script), 2);
    EXPECT_NE(script.Failure().find(c.Error), std::string::npos) << script.Failure();
  }
}
