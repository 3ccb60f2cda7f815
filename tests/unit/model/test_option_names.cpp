// The exclusion options by name, as --options and RYVEL_OPTIONS give them.
#include "model/USpellerOptionNames.h"

#include <gtest/gtest.h>

namespace {

// One list of names and what it must give; an empty Expected means the whole list is rejected and
// an error text is reported.
struct TNamesCase {
  const char* List;
  std::optional<TRySpellerOptions> Expected;
};

// Blank lists give no options, spaces around a name are dropped and a repeated name counts once,
// while an unknown name, an empty name after a trailing comma or a name in another letter case
// rejects the whole list.
const TNamesCase NamesCases[] = {
    {"", TRySpellerOptions{}},
    {"  ", TRySpellerOptions{}},
    {"numbers", TRySpellerOptions{CRysoExcludeWordsWithNumbers}},
    {"uppercase, abbreviations ,numbers",
     TRySpellerOptions{CRysoExcludeUppercaseWords, CRysoExcludeAbbreviations,
                       CRysoExcludeWordsWithNumbers}},
    {"mixed-case-in-source,same-as-source,uppercase-in-source,latin-in-source,single-letters",
     TRySpellerOptions{CRysoExcludeMixedCase, CRysoExcludeSegmentsWithSimilarSource,
                       CRysoExcludeUppercaseWordsInSource, CRysoExcludeLatinWordsInSource,
                       CRysoExcludeSingleLetters}},
    {"numbers,numbers", TRySpellerOptions{CRysoExcludeWordsWithNumbers}},
    {"numbers,bogus", std::nullopt},
    {"numbers,", std::nullopt}, // an empty name is a mistake, not "nothing"
    {"Numbers", std::nullopt},
};

TEST(SpellerOptionNames, ParsesListsAndRejectsUnknownNames) {
  for (const TNamesCase& c : NamesCases) {
    std::string error;
    const auto options = SpellerOptionsFromNames(c.List, error);
    EXPECT_EQ(options, c.Expected) << "'" << c.List << "'";
    // The error text must be empty exactly when parsing succeeds, so every rejection says why.
    EXPECT_EQ(error.empty(), options.has_value()) << "'" << c.List << "': " << error;
  }
}

TEST(SpellerOptionNames, EveryOptionHasANameThatReadsBack) {
  // Each option alone must come back from its own name, so no option lacks a name or shares one
  // with another.
  for (int k = 0; k < RySpellerOptionCount; ++k) {
    const TRySpellerOptions one{static_cast<TRySpellerOption>(k)};
    std::string error;
    EXPECT_EQ(SpellerOptionsFromNames(SpellerOptionNames(one), error), one) << k;
  }
  std::string error;
  // The mask cast to one byte sets every option at once, so the joined names of all options must
  // read back as well.
  const TRySpellerOptions all{static_cast<uint8_t>(RySpellerOptionMask)};
  EXPECT_EQ(SpellerOptionsFromNames(SpellerOptionNames(all), error), all);
}

} // namespace
