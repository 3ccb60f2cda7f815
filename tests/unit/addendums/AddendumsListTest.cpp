// The collection: its folder from the key=value store, the list text and list file, loading,
// saving, deleting and the name lookups.
#include "AddendumsTestSupport.h"

#include "platform/UFiles.h"
#include "platform/UKeyValueStore.h"
#include "platform/UText.h"
#include "speller/UAddendums.h"

#include <gtest/gtest.h>

#include <vector>

namespace fs = std::filesystem;
using Ryvel::Platform::PathToUtf16;
using Ryvel::Platform::Utf16ToUtf8;

namespace {

// The UTF-8 byte order mark, written at the start of each addendum word file and accepted at the
// start of a list file.
const std::string Bom = "\xEF\xBB\xBF";

// Each UTF-16 code unit as its low byte followed by its high byte, with no byte order mark; u"A"
// gives 0x41 then 0x00.
std::string Utf16LeBytes(std::u16string_view aText) {
  std::string bytes;
  for (char16_t c : aText) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// One row of the collection; the defaulted == lets EXPECT_EQ compare whole vectors of rows.
struct TEntry {
  std::u16string Name;
  bool Active;
  bool operator==(const TEntry&) const = default;
};

// googletest uses this to print a TEntry when a check fails, in the list text's own form: the
// flag, then the name in UTF-8.
void PrintTo(const TEntry& e, std::ostream* os) {
  *os << (e.Active ? "1" : "0") << Utf16ToUtf8(e.Name);
}

// The name and active flag of each addendum, by index, in collection order.
std::vector<TEntry> EntriesOf(const TVeAddendumFilesList& aList) {
  std::vector<TEntry> entries;
  for (int i = 0; i < aList.AddendumCount(); ++i)
    entries.push_back({aList.GetAddendum(i)->Name(), aList.GetAddendum(i)->IsActive()});
  return entries;
}

class AddendumsListTest : public TScratchFolderTest {
protected:
  // The folder is stored before FList is made, because a list reads its folder when it is
  // constructed.
  void SetUp() override {
    TScratchFolderTest::SetUp();
    StoreAddendumsDir(AddendumDir());
    FList = std::make_unique<TVeAddendumFilesList>(TestBaseName);
  }
  fs::path ListPath() const { return AddendumPath("RyvelQASpellerH_ru_RU.addendums.cfg"); }

  std::unique_ptr<TVeAddendumFilesList> FList;
};

// ---------------------------------------------------------------------------------------------
// The list text.

struct TBufferCase {
  const char* Label;
  std::u16string Text;
  std::vector<TEntry> Entries;
};

class AddendumsBufferTest : public AddendumsListTest,
                            public ::testing::WithParamInterface<TBufferCase> {};

TEST_P(AddendumsBufferTest, BuildsCollectionFromListText) {
  FList->SetAsBuffer(GetParam().Text);
  EXPECT_EQ(EntriesOf(*FList), GetParam().Entries);
}

// A repeated name, compared ignoring ASCII case only, keeps the first spelling but takes the later
// flag. Any flag other than 1 means inactive, names keep their spaces, and CR, LF and CRLF each
// end a line.
INSTANTIATE_TEST_SUITE_P(
    ListText, AddendumsBufferTest,
    ::testing::Values(TBufferCase{"tail_without_break_kept",
                                  u"1Brands\r\n0Old\r\n1Tail",
                                  {{u"Brands", true}, {u"Old", false}, {u"Tail", true}}},
                      TBufferCase{"same_name_ignoring_ascii_case_once",
                                  u"1Brands\r\n0brands\r\n",
                                  {{u"Brands", false}}},
                      TBufferCase{"cyrillic_case_counts",
                                  u"1Прага\r\n0прага\r\n",
                                  {{u"Прага", true}, {u"прага", false}}},
                      TBufferCase{"empty_lines_skipped", u"\r\n\r\n1A\n\n", {{u"A", true}}},
                      TBufferCase{"other_flag_inactive", u"xName\r\n", {{u"Name", false}}},
                      TBufferCase{"name_kept_untrimmed", u"1 Spaced \r\n", {{u" Spaced ", true}}},
                      TBufferCase{"lone_lf_and_cr_are_breaks",
                                  u"1A\n0B\r1C",
                                  {{u"A", true}, {u"B", false}, {u"C", true}}},
                      TBufferCase{"colon_replaced", u"1a:b\r\n", {{u"a_b", true}}},
                      TBufferCase{"empty_text", u"", {}}),
    [](const auto& info) { return std::string(info.param.Label); });

// Every line, the last one included, ends in CRLF; a:b is stored as a_b, so writing back what was
// read gives the same text.
TEST_F(AddendumsListTest, AsBufferListsFlagNameAndBreak) {
  FList->AddAddendum(u"Brands");
  FList->AddAddendum(u"Old")->SetIsActive(false);
  FList->AddAddendum(u"a:b");
  EXPECT_EQ(FList->AsBuffer(), u"1Brands\r\n0Old\r\n1a_b\r\n");
  FList->SetAsBuffer(FList->AsBuffer());
  EXPECT_EQ(FList->AsBuffer(), u"1Brands\r\n0Old\r\n1a_b\r\n");
}

// ---------------------------------------------------------------------------------------------
// Lookups.

TEST_F(AddendumsListTest, LookupsCompareOnlyAsciiLettersWithoutCase) {
  TVeAddendumFile* brands = FList->AddAddendum(u"Brands");
  TVeAddendumFile* praha = FList->AddAddendum(u"Прага");
  // Adding a name that already exists ignoring ASCII case returns the existing addendum, so the
  // count stays 2.
  EXPECT_EQ(FList->AddAddendum(u"BRANDS"), brands);
  EXPECT_EQ(FList->FindAddendum(u"bRaNdS"), brands);
  EXPECT_EQ(FList->FindAddendum(u"Прага"), praha);
  // Cyrillic letters are compared with their case, so the lower-case form is not found; a prefix
  // is no match either.
  EXPECT_EQ(FList->FindAddendum(u"прага"), nullptr);
  EXPECT_EQ(FList->FindAddendum(u"Brand"), nullptr);
  EXPECT_EQ(FList->AddendumCount(), 2);
  // Indexes outside 0 to count-1 give null.
  EXPECT_EQ(FList->GetAddendum(-1), nullptr);
  EXPECT_EQ(FList->GetAddendum(2), nullptr);
  EXPECT_EQ(FList->GetAddendum(1), praha);
}

// Both names write RyvelQASpellerH_ru_RU.a_b.txt: one addendum, so no save overwrites the other's
// words.
TEST_F(AddendumsListTest, ColonNameNextToUnderscoreNameIsTheSameAddendum) {
  TVeAddendumFile* first = FList->AddAddendum(u"a_b");
  TVeAddendumFile* second = FList->AddAddendum(u"a:b");
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->Name(), u"a_b");
  EXPECT_EQ(FList->AddendumCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// The folder from the key=value store.

struct TFolderCase {
  const char* Label;
  // How the stored value is made: none, the folder with its trailing separator, the folder without
  // it, a missing folder, a plain file, an empty string, or a path relative to the configuration
  // folder.
  enum { Missing, Exact, WithoutSeparator, NoSuchFolder, RegularFile, Empty, Relative } Value;
  bool Usable;
};

class AddendumsFolderTest : public TScratchFolderTest,
                            public ::testing::WithParamInterface<TFolderCase> {};

TEST_P(AddendumsFolderTest, ReadsFolderOnceAndKeepsOnlyAnExistingOne) {
  const std::u16string dir = AddendumDir();
  // AddendumDir ends in a separator, so dropping its last character gives the folder's bare name.
  const std::u16string bare = dir.substr(0, dir.size() - 1);
  // A plain file for the RegularFile case.
  WriteBytes(FRoot / "file", "x");
  switch (GetParam().Value) {
  case TFolderCase::Missing:
    break;
  case TFolderCase::Exact:
    StoreAddendumsDir(dir);
    break;
  case TFolderCase::WithoutSeparator:
    StoreAddendumsDir(bare);
    break;
  case TFolderCase::NoSuchFolder:
    StoreAddendumsDir(bare + u"-gone");
    break;
  case TFolderCase::RegularFile:
    StoreAddendumsDir(PathToUtf16(FRoot / "file"));
    break;
  case TFolderCase::Empty:
    StoreAddendumsDir(u"");
    break;
  case TFolderCase::Relative: {
    // From the folder of Speller.conf, wherever the process runs.
    const fs::path config = Ryvel::Platform::TKeyValueStore::SpellerKey().File().parent_path();
    fs::create_directories(config);
    // The bare folder written relative to the configuration folder, so it resolves only against
    // that folder.
    StoreAddendumsDir(PathToUtf16(fs::path(bare).lexically_relative(config)));
    break;
  }
  }
  TVeAddendumFilesList list(TestBaseName);
  // A usable value, given with or without the separator or relatively, reads back as the folder
  // with its separator; any other value gives an empty folder.
  EXPECT_EQ(list.BaseDir(), GetParam().Usable ? dir : u"");
  EXPECT_EQ(list.AddendumCount(), 0); // nothing loaded before LoadFromDisk
}

INSTANTIATE_TEST_SUITE_P(
    Folder, AddendumsFolderTest,
    ::testing::Values(TFolderCase{"missing_value", TFolderCase::Missing, false},
                      TFolderCase{"with_separator", TFolderCase::Exact, true},
                      TFolderCase{"separator_added", TFolderCase::WithoutSeparator, true},
                      TFolderCase{"no_such_folder", TFolderCase::NoSuchFolder, false},
                      TFolderCase{"regular_file", TFolderCase::RegularFile, false},
                      TFolderCase{"empty_value", TFolderCase::Empty, false},
                      TFolderCase{"relative_to_configuration", TFolderCase::Relative, true}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(AddendumsListTest, FolderChangeStoresValueReloadsAndLeavesOldFilesAlone) {
  FList->SetAsBuffer(u"1Brands\r\n");
  FList->GetAddendum(0)->Add(u"Ryvel");
  FList->SaveToDisk();
  const std::string oldList = ReadBytes(ListPath());
  const std::string oldBrands = ReadBytes(AddendumPath("RyvelQASpellerH_ru_RU.Brands.txt"));

  fs::create_directories(FRoot / "other");
  const std::u16string other = PathToUtf16(FRoot / "other"); // stored as given: no separator
  FList->GetAddendum(0)->Add(u"unsaved");
  // Changing the folder stores the value as given, drops the collection along with its unsaved
  // words, writes nothing to the old folder and loads from the new one, which has no list file.
  FList->SetBaseDir(other);
  EXPECT_EQ(FList->BaseDir(), other);
  EXPECT_EQ(StoredAddendumsDir(), other);
  EXPECT_EQ(FList->AddendumCount(), 0);
  EXPECT_EQ(ReadBytes(ListPath()), oldList);
  EXPECT_EQ(ReadBytes(AddendumPath("RyvelQASpellerH_ru_RU.Brands.txt")), oldBrands);

  // Back to the first folder: the collection is what its list file says.
  FList->SetBaseDir(AddendumDir());
  // Only the saved word came back; unsaved was lost with the old collection.
  ASSERT_EQ(FList->AddendumCount(), 1);
  EXPECT_EQ(FList->GetAddendum(0)->Entries().back(), u"Ryvel");
}

TEST_F(AddendumsListTest, SameFolderAgainChangesNothing) {
  FList->AddAddendum(u"Brands")->Add(u"kept");
  // Setting the same folder again is no change: nothing reloads, and the unsaved word keeps the
  // addendum dirty.
  FList->SetBaseDir(FList->BaseDir());
  ASSERT_EQ(FList->AddendumCount(), 1);
  EXPECT_TRUE(FList->GetAddendum(0)->IsDirty());
}

// ---------------------------------------------------------------------------------------------
// Loading and saving.

TEST_F(AddendumsListTest, SaveWritesUtf16ListFileAndOnlyDirtyAddendums) {
  FList->AddAddendum(u"Brands")->Add(u"Ryvel");
  FList->AddAddendum(u"Пусто")->SetIsActive(false);
  FList->SaveToDisk();
  // The list file is UTF-16LE with CRLF and no byte order mark.
  EXPECT_EQ(ReadBytes(ListPath()), Utf16LeBytes(u"1Brands\r\n0Пусто\r\n"));
  // Only the dirty addendum gets a word file: a UTF-8 byte order mark, two header lines, then its
  // words, each line ending in CRLF.
  EXPECT_EQ(ReadBytes(AddendumPath("RyvelQASpellerH_ru_RU.Brands.txt")),
            Bom + "# Addendum file for Veskora Ryvel Spell Checker\r\n#\r\nRyvel\r\n");
  // The inactive addendum without words was never dirty, so it gets no file.
  EXPECT_FALSE(fs::exists(AddendumPath("RyvelQASpellerH_ru_RU.Пусто.txt")));
  EXPECT_FALSE(FList->GetAddendum(0)->IsDirty());
}

TEST_F(AddendumsListTest, UnchangedCollectionDoesNotWriteTheListFile) {
  FList->LoadFromDisk();
  FList->SaveToDisk();
  // No list file existed and nothing changed, so none is made.
  EXPECT_FALSE(fs::exists(ListPath()));
  // A list written by hand stays byte for byte while the collection is not changed.
  const std::string handWritten = "1Brands\n0Old\n";
  WriteBytes(ListPath(), handWritten);
  FList->LoadFromDisk();
  FList->GetAddendum(0)->Add(u"word"); // an addendum's words are not the collection
  FList->SaveToDisk();
  FList->SaveToDisk();
  // Two saves without a change to the collection leave the hand-written LF lines untouched.
  EXPECT_EQ(ReadBytes(ListPath()), handWritten);
  // Emptying the collection is a change.
  FList->DeleteAddendum(u"Brands");
  FList->DeleteAddendum(u"Old");
  FList->SaveToDisk();
  // The emptied collection is written as a list file of 0 bytes.
  EXPECT_EQ(fs::file_size(ListPath()), 0u);
}

struct TListFileCase {
  const char* Label;
  std::string Bytes;
};

class AddendumsListFileTest : public AddendumsListTest,
                              public ::testing::WithParamInterface<TListFileCase> {};

// Every encoding and line end a list file may come in reads the same collection; a change
// rewrites it in the list file's own format.
TEST_P(AddendumsListFileTest, ReadsEveryEncodingAndLineEnd) {
  WriteBytes(ListPath(), GetParam().Bytes);
  FList->LoadFromDisk();
  EXPECT_EQ(EntriesOf(*FList), (std::vector<TEntry>{{u"Прага", true}, {u"Old", false}}));
  FList->SaveToDisk();
  // A save without a change leaves every format as it was read.
  EXPECT_EQ(ReadBytes(ListPath()), GetParam().Bytes);
  FList->AddAddendum(u"New");
  FList->SaveToDisk();
  // After a change, every case is written as UTF-16LE with CRLF and no byte order mark.
  EXPECT_EQ(ReadBytes(ListPath()), Utf16LeBytes(u"1Прага\r\n0Old\r\n1New\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, AddendumsListFileTest,
    ::testing::Values(
        TListFileCase{"utf16le", Utf16LeBytes(u"1Прага\r\n0Old\r\n")},
        TListFileCase{"utf16le_lf_no_last_break", Utf16LeBytes(u"1Прага\n0Old")},
        TListFileCase{"utf16le_bom", "\xFF\xFE" + Utf16LeBytes(u"1Прага\r\n0Old\r\n")},
        TListFileCase{"utf16be_bom", std::string("\xFE\xFF\x00\x31\x04\x1F\x04\x40\x04\x30\x04\x33"
                                                 "\x04\x30\x00\x0A\x00\x30\x00\x4F\x00\x6C\x00\x64",
                                                 24)},
        TListFileCase{"utf8", Utf16ToUtf8(u"1Прага\n0Old\n")},
        TListFileCase{"utf8_bom_crlf", Bom + Utf16ToUtf8(u"1Прага\r\n0Old\r\n")},
        TListFileCase{"utf8_bom_cr_no_last_break", Bom + Utf16ToUtf8(u"1Прага\r0Old")}),
    [](const auto& info) { return std::string(info.param.Label); });

class AddendumsUnreadableListTest : public AddendumsListTest,
                                    public ::testing::WithParamInterface<TListFileCase> {};

// A list file that cannot be understood is never replaced; a change to the collection then
// raises, and the addendums' own words are still written.
TEST_P(AddendumsUnreadableListTest, IsNeverOverwritten) {
  WriteBytes(ListPath(), GetParam().Bytes);
  FList->LoadFromDisk();
  // Nothing has changed yet, so this save does not touch the file.
  FList->SaveToDisk();
  FList->AddAddendum(u"New")->Add(u"word");
  // The change to the collection makes the save raise, while New's word file is still written.
  EXPECT_THROW(FList->SaveToDisk(), EAddendumFileError);
  EXPECT_EQ(ReadBytes(ListPath()), GetParam().Bytes);
  EXPECT_TRUE(fs::exists(AddendumPath("RyvelQASpellerH_ru_RU.New.txt")));
}

// The cases are bytes that are not valid UTF-8, and a line Old that the list file reader refuses
// even though SetAsBuffer would take its first character as an inactive flag.
INSTANTIATE_TEST_SUITE_P(Unreadable, AddendumsUnreadableListTest,
                         ::testing::Values(TListFileCase{"bad_utf8", "1Br\xFF\xFEnds\n"},
                                           TListFileCase{"no_flag", "1Brands\nOld\n"}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(AddendumsListTest, WithoutFolderNothingIsLoadedOrWritten) {
  // An empty stored value leaves the list without a folder.
  StoreAddendumsDir(u"");
  TVeAddendumFilesList list(TestBaseName);
  WriteBytes(ListPath(), Utf16LeBytes(u"1Brands\r\n"));
  list.LoadFromDisk();
  EXPECT_EQ(list.AddendumCount(), 0);
  list.AddAddendum(u"Brands")->Add(u"word");
  list.SaveToDisk(); // no folder: not even the dirty addendum is tried
  EXPECT_TRUE(list.GetAddendum(0)->IsDirty());
  EXPECT_EQ(ReadBytes(ListPath()), Utf16LeBytes(u"1Brands\r\n"));
}

TEST_F(AddendumsListTest, LoadReadsListFileAndEveryAddendumFile) {
  // The extra single byte leaves an odd byte count; the load still reads the three whole lines,
  // and Tail keeps its name.
  WriteBytes(ListPath(), Utf16LeBytes(u"1Brands\r\n0Old\r\n1Tail") + "\x31");
  WriteBytes(AddendumPath("RyvelQASpellerH_ru_RU.Brands.txt"), Bom + "Ryvel\r\nVeskora\r\n");
  // Stale is not in the list file, so the load drops it.
  FList->AddAddendum(u"Stale");
  FList->LoadFromDisk();
  EXPECT_EQ(EntriesOf(*FList),
            (std::vector<TEntry>{{u"Brands", true}, {u"Old", false}, {u"Tail", true}}));
  // The byte order mark is not taken as part of the words.
  EXPECT_EQ(FList->GetAddendum(0)->Entries(), (std::vector<std::u16string>{u"Ryvel", u"Veskora"}));
  EXPECT_EQ(FList->GetAddendum(1)->Count(), 2); // header only: Old has no file

  // Without a list file, the load leaves the collection empty.
  fs::remove(ListPath());
  FList->LoadFromDisk();
  EXPECT_EQ(FList->AddendumCount(), 0);
}

TEST_F(AddendumsListTest, DeleteRemovesFileAtOnceAndLineAtNextSave) {
  FList->AddAddendum(u"Brands")->Add(u"Ryvel");
  FList->AddAddendum(u"Other");
  FList->SaveToDisk();
  const fs::path brands = AddendumPath("RyvelQASpellerH_ru_RU.Brands.txt");
  ASSERT_TRUE(fs::exists(brands));

  // Delete finds the name ignoring ASCII case and removes the word file at once; the list file
  // keeps the line until the next save.
  FList->DeleteAddendum(u"BRANDS");
  EXPECT_FALSE(fs::exists(brands));
  EXPECT_EQ(EntriesOf(*FList), (std::vector<TEntry>{{u"Other", true}}));
  EXPECT_EQ(ReadBytes(ListPath()), Utf16LeBytes(u"1Brands\r\n1Other\r\n"));

  // Reloading before a save brings the addendum back, without its words.
  FList->LoadFromDisk();
  ASSERT_NE(FList->FindAddendum(u"Brands"), nullptr);
  // Count is 2, as for an addendum without a file, because the word file is gone.
  EXPECT_EQ(FList->FindAddendum(u"Brands")->Count(), 2);

  FList->DeleteAddendum(u"Brands");
  // An unknown name changes nothing.
  FList->DeleteAddendum(u"Nothing such");
  FList->SaveToDisk();
  EXPECT_EQ(ReadBytes(ListPath()), Utf16LeBytes(u"1Other\r\n"));
}

TEST_F(AddendumsListTest, OneFailingAddendumDoesNotCostTheOthersTheirWords) {
  TVeAddendumFile* blocked = FList->AddAddendum(u"Blocked");
  TVeAddendumFile* fine = FList->AddAddendum(u"Fine");
  blocked->Add(u"one");
  fine->Add(u"two");
  // A folder where the file should go: it cannot be replaced by a file.
  fs::create_directories(AddendumPath("RyvelQASpellerH_ru_RU.Blocked.txt"));
  // The failure for Blocked does not stop the save: Fine is written and clean, Blocked stays
  // dirty, the list file is still written, and then the save raises.
  EXPECT_THROW(FList->SaveToDisk(), EAddendumFileError);
  EXPECT_TRUE(blocked->IsDirty());
  EXPECT_FALSE(fine->IsDirty());
  EXPECT_EQ(ReadBytes(AddendumPath("RyvelQASpellerH_ru_RU.Fine.txt")),
            Bom + "# Addendum file for Veskora Ryvel Spell Checker\r\n#\r\ntwo\r\n");
  EXPECT_EQ(ReadBytes(ListPath()), Utf16LeBytes(u"1Blocked\r\n1Fine\r\n"));
}

TEST_F(AddendumsListTest, RefreshRereadsEveryAddendum) {
  FList->AddAddendum(u"A");
  FList->AddAddendum(u"B");
  // Word files written behind the collection's back, without header lines.
  WriteBytes(AddendumPath("RyvelQASpellerH_ru_RU.A.txt"), Bom + "x\r\n");
  WriteBytes(AddendumPath("RyvelQASpellerH_ru_RU.B.txt"), Bom + "y\r\n");
  // Refresh reads them for every addendum; the byte order mark is dropped.
  FList->Refresh();
  EXPECT_EQ(FList->GetAddendum(0)->Entries(), std::vector<std::u16string>{u"x"});
  EXPECT_EQ(FList->GetAddendum(1)->Entries(), std::vector<std::u16string>{u"y"});
}

} // namespace
