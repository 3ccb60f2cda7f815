// The special words of the speller: the special-words file beside the dictionary and the
// active addendums, read afresh by every ReloadSpecialWords.
#include "SpellerTestSupport.h"

#include "platform/UFiles.h"
#include "platform/UKeyValueStore.h"
#include "speller/UAddendums.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Every check in this fixture runs with no option set, so results differ only by the special words
// that were loaded.
constexpr TRySpellerOptions None{};

class SpellerSpecialWordsTest : public TSpellerFolderTest {
protected:
  // Creates an addendums folder under the test root and records it under the speller key
  // AddendumsDir before the addendum collection is created; if the write fails, ASSERT_TRUE stops
  // the test.
  void SetUp() override {
    TSpellerFolderTest::SetUp();
    std::filesystem::create_directories(FRoot / "addendums");
    ASSERT_TRUE(Ryvel::Platform::TKeyValueStore::SpellerKey().Write(
        "AddendumsDir", Ryvel::Platform::PathToUtf16(FRoot / "addendums")));
    FAddendums = std::make_unique<TVeAddendumFilesList>(u"RyvelQASpellerH_ru_RU.");
  }

  // A saved addendum holding aWords.
  TVeAddendumFile* SavedAddendum(const std::u16string& aName,
                                 std::initializer_list<std::u16string_view> aWords) {
    // Adds the addendum and then saves the whole collection, so the addendum has a file on disk;
    // AddendumWithoutFileIsSkipped relies on the difference between this and adding without
    // saving.
    TVeAddendumFile* addendum = FAddendums->AddAddendum(aName);
    for (auto w : aWords)
      addendum->Add(w);
    FAddendums->SaveToDisk();
    return addendum;
  }

  // Returns the words reported for aTarget with an empty first text and no options; an empty
  // vector means every word was accepted.
  std::vector<std::u16string> Reported(TSpellerSpanish& aSpeller, std::u16string_view aTarget) {
    return RunCheck(aSpeller, u"", aTarget, None).Words;
  }

  // Owned by the fixture and handed to spellers as a raw pointer; CollectionIsBorrowedNotOwned
  // checks that it outlives them.
  std::unique_ptr<TVeAddendumFilesList> FAddendums;
};

TEST_F(SpellerSpecialWordsTest, NoSpecialWordsBeforeTheFirstReload) {
  WriteSpecialWords("Zyxel\tOrganisation\n");
  auto speller = MakeSpeller();
  // Until the first ReloadSpecialWords the speller has no list at all, null rather than empty, so
  // even a word in the file is reported.
  EXPECT_EQ(speller->SpecialWords(), nullptr);
  EXPECT_THAT(Reported(*speller, u"Zyxel"), ElementsAre(u"Zyxel"));
  speller->ReloadSpecialWords();
  EXPECT_THAT(Reported(*speller, u"Zyxel"), IsEmpty());
}

TEST_F(SpellerSpecialWordsTest, SpecialWordsAreNeitherCountedNorReported) {
  // Each entry is TAB-separated text, type, and optionally gender and number; New York is a
  // two-word entry matched as a whole.
  WriteSpecialWords("GitHub\tOrganisation\nНью-Йорк\tCity\tM\tS\nNew York\tCity\n");
  auto speller = MakeSpeller();
  speller->ReloadSpecialWords();
  // Words matched by special entries are left out of TotalWords as well as out of Words.
  const TCheckResult r = RunCheck(*speller, u"", u"GitHub в Нью-Йорк, New York и Масква", None);
  EXPECT_THAT(r.Words, ElementsAre(u"Масква"));
  EXPECT_EQ(r.TotalWords, 3); // в, и, Масква
  // The file's entries are also known in capitals, but not in lower case.
  EXPECT_THAT(Reported(*speller, u"GITHUB github"), ElementsAre(u"github"));
}

TEST_F(SpellerSpecialWordsTest, MissingSpecialWordsFileGivesAnEmptyList) {
  auto speller = MakeSpeller();
  speller->ReloadSpecialWords();
  // Without a file, the reload still creates a list, just an empty one, and writes nothing to the
  // sink.
  ASSERT_NE(speller->SpecialWords(), nullptr);
  EXPECT_EQ(speller->SpecialWords()->Count(), 0);
  EXPECT_THAT(FSink.Texts, IsEmpty());
}

TEST_F(SpellerSpecialWordsTest, ActiveAddendumWordInItsOwnSpellingOnly) {
  SavedAddendum(u"Brands", {u"Фоо"});
  auto speller = MakeSpeller(FAddendums.get());
  speller->ReloadSpecialWords();
  // An addendum word matches only as written: Фоо passes, but lower-case фоо is reported.
  const TCheckResult r = RunCheck(*speller, u"", u"Фоо и фоо", None);
  EXPECT_THAT(r.Words, ElementsAre(u"фоо"));
  EXPECT_EQ(r.TotalWords, 2); // и, фоо
}

TEST_F(SpellerSpecialWordsTest, AddendumsAddToTheSpecialWordsFile) {
  WriteSpecialWords("GitHub\tOrganisation\n");
  SavedAddendum(u"Brands", {u"Фоо"});
  auto speller = MakeSpeller(FAddendums.get());
  speller->ReloadSpecialWords();
  EXPECT_THAT(Reported(*speller, u"GitHub Фоо Масква"), ElementsAre(u"Масква"));
}

TEST_F(SpellerSpecialWordsTest, InactiveAddendumIsSkipped) {
  TVeAddendumFile* addendum = SavedAddendum(u"Brands", {u"Фоо"});
  addendum->SetIsActive(false);
  auto speller = MakeSpeller(FAddendums.get());
  speller->ReloadSpecialWords();
  EXPECT_THAT(Reported(*speller, u"Фоо"), ElementsAre(u"Фоо"));
}

TEST_F(SpellerSpecialWordsTest, AddendumWithoutFileIsSkipped) {
  // Never saved, so the addendum has no file; the reload passes over it without writing a message
  // to the sink.
  FAddendums->AddAddendum(u"Unsaved")->Add(u"Фоо"); // in memory only
  auto speller = MakeSpeller(FAddendums.get());
  speller->ReloadSpecialWords();
  EXPECT_THAT(Reported(*speller, u"Фоо"), ElementsAre(u"Фоо"));
  EXPECT_THAT(FSink.Texts, IsEmpty());
}

TEST_F(SpellerSpecialWordsTest, ReloadSeesChangesOfTheAddendums) {
  TVeAddendumFile* addendum = SavedAddendum(u"Brands", {u"Фоо"});
  auto speller = MakeSpeller(FAddendums.get());
  speller->ReloadSpecialWords();
  EXPECT_THAT(Reported(*speller, u"Фоо Бар"), ElementsAre(u"Бар"));

  addendum->Add(u"Бар");
  FAddendums->SaveToDisk();
  speller->ReloadSpecialWords();
  EXPECT_THAT(Reported(*speller, u"Фоо Бар"), IsEmpty());

  // Deactivating needs no save: the next reload already leaves the addendum out, so both words are
  // reported again.
  addendum->SetIsActive(false);
  speller->ReloadSpecialWords();
  EXPECT_THAT(Reported(*speller, u"Фоо Бар"), ElementsAre(u"Фоо", u"Бар"));
}

TEST_F(SpellerSpecialWordsTest, CollectionIsBorrowedNotOwned) {
  SavedAddendum(u"Brands", {u"Фоо"});
  {
    // The speller is destroyed at the end of this block while FAddendums lives on.
    auto speller = MakeSpeller(FAddendums.get());
    speller->ReloadSpecialWords();
  }
  // The speller is gone; the collection and its addendum are intact.
  ASSERT_EQ(FAddendums->AddendumCount(), 1);
  EXPECT_EQ(FAddendums->GetAddendum(0)->Name(), u"Brands");
}

} // namespace
