// The token rules of Check over the tiny test dictionary (tests/data/speller): which words are
// examined, counted and reported under each exclusion option.
#include "SpellerTestSupport.h"

#include "platform/UFiles.h"
#include "platform/UFolders.h"

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Each constant turns on a single exclusion so that a case tests one rule in isolation; None turns
// on nothing.
constexpr TRySpellerOptions None{};
constexpr TRySpellerOptions Numbers{CRysoExcludeWordsWithNumbers};
constexpr TRySpellerOptions Mixed{CRysoExcludeMixedCase};
constexpr TRySpellerOptions Similar{CRysoExcludeSegmentsWithSimilarSource};
constexpr TRySpellerOptions Upper{CRysoExcludeUppercaseWords};
constexpr TRySpellerOptions UpperInSource{CRysoExcludeUppercaseWordsInSource};
constexpr TRySpellerOptions Abbreviations{CRysoExcludeAbbreviations};

// TotalWords is the number of words Check examined. For "Масква и Масква, wrld" it is 4 (both
// "Масква", "и" and "wrld") while only 3 are reported, because "и" is known; tags, numbers and
// segments skipped as similar add nothing.
struct TRuleCase {
  const char* Name;
  std::u16string_view Source;
  std::u16string_view Target;
  TRySpellerOptions Options;
  std::vector<std::u16string> Reported;
  int TotalWords;
};

// A skipped segment examines nothing, so SimilarSegmentSkipped expects 0. "kiwi+mango" counts as a
// single word once the compound is accepted, while "foo+bar" counts 2 and reports only "bar".
// Under Numbers, "abc1" is never examined, which gives 0.
const TRuleCase RuleCases[] = {
    // The dictionary knows only "москва": the lower-case lookup accepts both other spellings.
    {"CapitalisedFoundByLowerCase", u"", u"Москва", None, {}, 1},
    {"AllCapitalsFoundByLowerCase", u"", u"МОСКВА", None, {}, 1},
    {"UnknownReportedAsWritten", u"", u"Масква", None, {u"Масква"}, 1},
    {"EveryOccurrenceInTextOrder",
     u"",
     u"Масква и Масква, wrld",
     None,
     {u"Масква", u"Масква", u"wrld"},
     4},
    {"TagsAndNumbersNotExamined", u"", u"<b>hello</b> 12 world", None, {}, 2},
    {"EmptyTarget", u"source", u"", None, {}, 0},

    // Similar source and target.
    {"SimilarSegmentSkipped", u"Hello, wrld!", u"Hello; wrld.", Similar, {}, 0},
    {"SimilarSegmentCheckedWithoutOption", u"Hello, wrld!", u"Hello; wrld.", None, {u"wrld"}, 2},
    {"SpacesAroundDoNotMatter", u"  wrld", u"wrld  ", Similar, {}, 0},
    {"DifferentLetterIsNotSimilar", u"abc", u"abd", Similar, {u"abd"}, 1},

    // Abbreviations: the full form, then the form without its full stop, or the option.
    {"AbbreviationReportedWithItsStop", u"", u"напр. текст", None, {u"напр."}, 2},
    {"AbbreviationAcceptedByOption", u"", u"напр. текст", Abbreviations, {}, 2},
    {"AbbreviationFoundWithoutStop", u"", u"ул. текст", None, {}, 2},

    // Compounds of word and symbol tokens.
    {"CompoundAcceptedAndRestSkipped", u"", u"kiwi+mango", None, {}, 1},
    {"CompoundNotTriedWhereTheRunEnds", u"", u"foo+bar", None, {u"bar"}, 2},

    // Mixed case with a match in the source.
    {"MixedCaseInSource", u"the iPhone", u"iPhone est", Mixed, {}, 2},
    {"MixedCaseNeedsWholeWord", u"iPhones", u"iPhone est", Mixed, {u"iPhone"}, 2},
    {"MixedCaseNeedsOption", u"the iPhone", u"iPhone est", None, {u"iPhone"}, 2},
    {"MixedCaseWordOpeningBothTexts", u"iPhone is", u"iPhone est", Mixed, {}, 2},
    {"CapitalOpeningBothTextsReported", u"Paris is nice", u"Paris est belle", Mixed, {u"Paris"}, 3},
    {"CapitalInsideSourceAccepted", u"In Paris", u"Paris est belle", Mixed, {}, 3},
    {"CapitalInsideTargetAccepted", u"Paris is nice", u"est Paris", Mixed, {}, 2},
    {"DigitIsAWordBoundary", u"Paris2024", u"est Paris", Mixed, {}, 2},

    // Words in capitals.
    {"UpperCaseInSource", u"NASA", u"NASA", UpperInSource, {}, 1},
    {"UpperCaseNotWholeWordInSource", u"NASAs", u"NASA", UpperInSource, {u"NASA"}, 1},
    {"UpperCaseAccepted", u"", u"NASA", Upper, {}, 1},
    {"UpperCaseReportedWithoutOption", u"NASA", u"NASA", None, {u"NASA"}, 1},
    {"CapitalisedWordIsNotUpperCase", u"", u"Nasa", Upper, {u"Nasa"}, 1},

    // Words with digits.
    {"WordWithDigitsNotExamined", u"", u"abc1", Numbers, {}, 0},
    {"WordWithDigitsExamined", u"", u"abc1", None, {u"abc1"}, 1},
};

// Gets MakeSpeller, FSink, FRoot and Location from TSpellerFolderTest, which sets up the small
// test dictionary folder.
class SpellerRulesTest : public TSpellerFolderTest,
                         public ::testing::WithParamInterface<TRuleCase> {};

TEST_P(SpellerRulesTest, ReportsAndCounts) {
  const TRuleCase& c = GetParam();
  auto speller = MakeSpeller();
  const TCheckResult r = RunCheck(*speller, c.Source, c.Target, c.Options);
  EXPECT_THAT(r.Words, ElementsAreArray(c.Reported));
  // The returned count must equal the number of callback calls, so no word may be counted without
  // being reported or reported twice.
  EXPECT_EQ(r.Count, static_cast<int>(r.Words.size()));
  EXPECT_EQ(r.TotalWords, c.TotalWords);
  EXPECT_THAT(FSink.Texts, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rules, SpellerRulesTest, ::testing::ValuesIn(RuleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class SpellerTest : public TSpellerFolderTest {};

TEST_F(SpellerTest, SegmentOverloadChecksTheTargetAgainstTheSource) {
  auto speller = MakeSpeller();
  // Under Mixed, "Paris" is accepted because it occurs inside the source rather than opening it;
  // "est" and "belle" are known, so of the 4 words examined only "Масква" is reported.
  const TSegmentData segment(nullptr, u"In Paris", u"Paris est belle Масква");
  std::vector<std::u16string> words;
  int total = 0;
  const int n =
      speller->Check(segment, Mixed, total, [&](std::u16string_view w) { words.emplace_back(w); });
  EXPECT_EQ(n, 1);
  EXPECT_EQ(total, 4);
  EXPECT_THAT(words, ElementsAreArray({u"Масква"}));
}

TEST_F(SpellerTest, ApostropheLookedUpAsAsciiApostrophe) {
  auto speller = MakeSpeller();
  // The typographic apostrophe U+2019 is looked up as the ASCII one, so both spellings hit the
  // same entry. "won't" is absent, so it still fails.
  EXPECT_TRUE(speller->IsWordKnown(u"don\u2019t"));
  EXPECT_TRUE(speller->IsWordKnown(u"don't"));
  EXPECT_FALSE(speller->IsWordKnown(u"won\u2019t"));
}

TEST_F(SpellerTest, CountsWithoutACallback) {
  auto speller = MakeSpeller();
  int total = 0;
  // An empty TWordProc is allowed; the return value still counts the two unknown words.
  EXPECT_EQ(speller->Check(u"", u"Масква wrld", None, total, TWordProc{}), 2);
  EXPECT_EQ(total, 2);
}

TEST_F(SpellerTest, CallbackErrorReachesTheCallerAndTheSpellerStaysUsable) {
  auto speller = MakeSpeller();
  int total = 0;
  EXPECT_THROW(speller->Check(u"", u"Масква", None, total,
                              [](std::u16string_view) { throw std::runtime_error("stop"); }),
               std::runtime_error);
  // After the exception has passed through Check, a new check on the same speller must report
  // normally.
  EXPECT_EQ(RunCheck(*speller, u"", u"wrld", None).Words, std::vector<std::u16string>{u"wrld"});
}

TEST_F(SpellerTest, CallbackMayUseTheSpellerAgain) {
  // The review asks for suggestions of a word while it is being reported.
  auto speller = MakeSpeller();
  std::vector<std::u16string> words;
  int total = 0;
  speller->Check(u"", u"Масква wrld", None, total, [&](std::u16string_view aWord) {
    std::vector<std::u16string> suggestions;
    speller->GetSuggestions(std::u16string(aWord), suggestions);
    int innerTotal = 0;
    // The nested check uses its own total and no callback; the outer total staying at 2 shows it
    // leaves the outer check's state untouched.
    speller->Check(u"", u"qqqq zzzzz", None, innerTotal, TWordProc{});
    words.emplace_back(aWord);
  });
  EXPECT_THAT(words, ElementsAreArray({u"Масква", u"wrld"}));
  EXPECT_EQ(total, 2);
}

TEST_F(SpellerTest, SuggestionsComeFromTheDictionary) {
  auto speller = MakeSpeller();
  // Pre-filled with a stale entry: n must equal the final size, so the call cannot keep that entry
  // on top of the count it returns.
  std::vector<std::u16string> suggestions{u"stale"};
  const int n = speller->GetSuggestions(u"масква", suggestions);
  EXPECT_EQ(n, static_cast<int>(suggestions.size()));
  EXPECT_THAT(suggestions, ::testing::Contains(std::u16string(u"москва")));
}

TEST_F(SpellerTest, SpecialWordsFileBesideTheDictionary) {
  auto speller = MakeSpeller();
  // The special-words file sits in the dictionary's folder and takes the dictionary's name,
  // speller here and ru_RU for the default speller below.
  EXPECT_EQ(speller->SpecialWordsFile(), Location().Folder + u"/speller.rysw");
  EXPECT_TRUE(speller->Enabled());
  EXPECT_FALSE(speller->NoDictionary());
}

TEST_F(SpellerTest, DefaultSpellerLooksBesideTheModule) {
  // An empty location falls back to the module's folder and the ru_RU language.
  auto speller = TSpellerSpanish::Create(nullptr, {});
  const std::u16string folder = Ryvel::Platform::PathToUtf16(Ryvel::Platform::ModuleDir());
  EXPECT_EQ(speller->SpecialWordsFile(), folder + u"/ru_RU.rysw");
  EXPECT_EQ(speller->Dictionary().Lang(), u"ru_RU");
  // Creating it opens nothing.
  EXPECT_FALSE(speller->Dictionary().DictionaryOpen());
  EXPECT_THAT(FSink.Texts, IsEmpty());
}

// Without a dictionary every lookup fails: each examined word is reported unless an option
// accepts it without a lookup, and the failure is shown once.
struct TNoDictionaryCase {
  const char* Name;
  std::u16string_view Source;
  std::u16string_view Target;
  TRySpellerOptions Options;
  std::vector<std::u16string> Reported;
};

// Only options that accept a word without a lookup keep it out of the report: "NASA" under Upper
// and "ул." under Abbreviations are dropped, while "hello" and "текст" are always reported.
const TNoDictionaryCase NoDictionaryCases[] = {
    {"EveryWordReported", u"", u"hello Москва", None, {u"hello", u"Москва"}},
    {"UpperCaseOption", u"", u"NASA hello", Upper, {u"hello"}},
    {"UpperCaseInSource", u"NASA", u"NASA hello", UpperInSource, {u"hello"}},
    {"MixedCaseInSource", u"the iPhone", u"iPhone hello", Mixed, {u"hello"}},
    {"AbbreviationOption", u"", u"ул. текст", Abbreviations, {u"текст"}},
};

class SpellerNoDictionaryTest : public TSpellerFolderTest,
                                public ::testing::WithParamInterface<TNoDictionaryCase> {};

TEST_P(SpellerNoDictionaryTest, ReportsWhatNoOptionAccepts) {
  const TNoDictionaryCase& c = GetParam();
  // The dictionary file is removed before the speller is created, so every later lookup fails.
  std::filesystem::remove(FRoot / "speller.dic");
  auto speller = MakeSpeller();
  // A missing dictionary leaves the speller enabled; it still checks and reports.
  EXPECT_TRUE(speller->Enabled());
  EXPECT_THAT(RunCheck(*speller, c.Source, c.Target, c.Options).Words,
              ElementsAreArray(c.Reported));
  // A second check on the same speller, so the single message asserted next shows the failure is
  // reported once, not once per check.
  RunCheck(*speller, c.Source, c.Target, c.Options);
  ASSERT_EQ(FSink.Texts.size(), 1u);
  // rfind at position 0 is a starts-with test on the message text.
  EXPECT_EQ(FSink.Texts[0].rfind(u"File does not exist: ", 0), 0u);
  EXPECT_EQ(FSink.Captions[0], u"Veskora Ryvel SpellChecker");
  std::vector<std::u16string> suggestions{u"stale"};
  // With no dictionary the call returns 0 and must also clear the stale entry.
  EXPECT_EQ(speller->GetSuggestions(u"hello", suggestions), 0);
  EXPECT_THAT(suggestions, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rules, SpellerNoDictionaryTest, ::testing::ValuesIn(NoDictionaryCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// Arbitrary texts built from the code units that steer the rules (capitals, digits, full
// stops, symbols, apostrophes, tags, escapes, lone surrogates, NUL): every report is a
// non-empty piece of the target (an abbreviation with its full stop), the count matches the
// reports, and every reported word was examined.
TEST_F(SpellerTest, ArbitraryTextsKeepTheReportInvariants) {
  // 28 code units, each able to steer a rule; std::size keeps the modulo below in step with the
  // array if entries change.
  static constexpr char16_t Alphabet[] = {
      u'a', u'Z', u'м', u'Я',      u'1', u'.',  u'+',      u'-',      u' ',      u' ',
      u'<', u'>', u'/', u'\\',     u'n', u'\'', u'\u2019', u'\xD800', u'\xDC00', u'\t',
      u'(', u')', u'@', u'\u00B7', u'_', u'\0', u'\u00A0', u'ё'};
  auto speller = MakeSpeller();
  // A fixed seed makes every run produce the same 3000 texts, so a failure reported with its round
  // number can be reproduced.
  uint32_t seed = 12345;
  auto next = [&] {
    // Unsigned arithmetic makes this linear congruential step wrap modulo 2^32.
    seed = seed * 1664525u + 1013904223u;
    // The low 8 bits are dropped, because the low bits of such a generator repeat with short
    // periods.
    return seed >> 8;
  };
  for (int round = 0; round < 3000; ++round) {
    std::u16string target, source;
    // Lengths run from 0 to 39, so empty targets occur; the source gets half as many units, which
    // also covers empty sources.
    const size_t length = next() % 40;
    for (size_t k = 0; k < length; ++k)
      target.push_back(Alphabet[next() % std::size(Alphabet)]);
    for (size_t k = 0; k < length / 2; ++k)
      source.push_back(Alphabet[next() % std::size(Alphabet)]);
    // Any combination of option bits, masked to the defined ones.
    const TRySpellerOptions options(static_cast<uint8_t>(next() & RySpellerOptionMask));
    const TCheckResult r = RunCheck(*speller, source, target, options);
    ASSERT_EQ(r.Count, static_cast<int>(r.Words.size()));
    // Every reported word must have been examined, so the total can never fall below the count.
    ASSERT_GE(r.TotalWords, r.Count);
    for (const auto& w : r.Words) {
      ASSERT_FALSE(w.empty());
      // A report ending in '.' also passes when the text before its stop occurs in the target.
      const bool found =
          target.find(w) != std::u16string::npos ||
          (w.back() == u'.' && target.find(w.substr(0, w.size() - 1)) != std::u16string::npos);
      ASSERT_TRUE(found) << "round " << round;
    }
  }
}

} // namespace
