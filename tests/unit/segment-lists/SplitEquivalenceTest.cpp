// Pins the token lists of texts with long punctuation runs, so that the splitting passes can be
// made faster without changing a single token. The recorded lists are kept as one hash per
// segment and option set in tests/data/segment/punctuation-runs.txt; set RYVEL_WRITE_GOLDEN=1
// to write that file again from the current tokenizer.
#include "TokenizeTool.h"

#include "platform/UText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Veskora::Lang::TVeLWordListOptions;

const std::string GoldenFile = RYVEL_TEST_DATA_DIR "/segment/punctuation-runs.txt";

std::uint64_t Fnv1a(const std::string& aText) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : aText) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::u16string Repeat(std::u16string_view aCycle, int aLength) {
  std::u16string run;
  for (int i = 0; i < aLength; ++i)
    run += aCycle[static_cast<std::size_t>(i) % aCycle.size()];
  return run;
}

// Every run kind at many lengths, alone and inside words, numbers, addresses and brackets.
std::vector<std::u16string> Texts() {
  constexpr std::u16string_view kinds[] = {
      u"-",       u",",  u".",      u"(",  u")",
      u"[]",      u"()", u"{",      u"<",  u">",
      u"+-*/=<>", u"'",  u"\u00B7", u"@",  u"\u2019",
      u"/",       u"=",  u"*",      u".,", u"-,.()+*/=<>'\u00B7@",
      u"a-",      u"1.",
  };
  constexpr std::u16string_view contexts[][2] = {
      {u"", u""},
      {u"abc", u""},
      {u"", u"abc"},
      {u"abc", u"def"},
      {u"12", u"34"},
      {u"x@y.com", u""},
      {u"", u"http://example.com/a?b=c"},
      {u"see www.example.org", u"."},
      {u"a", u"b@c.de"},
      {u"1.5", u""},
      {u"\"", u"\""},
      {u"(", u")"},
      {u"don", u"t"},
      {u"word ", u" word"},
  };
  std::vector<int> lengths;
  for (int n = 1; n <= 8; ++n)
    lengths.push_back(n);
  for (const int n : {13, 31, 64, 100, 300})
    lengths.push_back(n);
  std::vector<std::u16string> texts;
  for (const auto& kind : kinds)
    for (const auto& context : contexts)
      for (const int n : lengths)
        texts.push_back(std::u16string(context[0]) + Repeat(kind, n) + std::u16string(context[1]));
  // Past the depth where the split stops and leaves the rest of a chunk as one token.
  for (const auto& kind : {u"-", u"+-*/=<>"})
    for (const int n : {1001})
      texts.push_back(u"ab" + Repeat(kind, n) + u"cd");
  return texts;
}

constexpr const char* OptionSets[] = {"", "clean-all,apostrophes"};

std::string Key(std::size_t aText, const char* aOptions) {
  return std::to_string(aText) + " [" + aOptions + "]";
}

std::map<std::string, std::string> Hashes(const std::vector<std::u16string>& aTexts) {
  std::map<std::string, std::string> out;
  for (const char* optionList : OptionSets) {
    TVeLWordListOptions options;
    std::string bad;
    EXPECT_TRUE(RyvelTokenize::ParseOptions(optionList, options, bad));
    for (std::size_t i = 0; i < aTexts.size(); ++i) {
      std::ostringstream hex;
      hex << std::hex << Fnv1a(RyvelTokenize::TokenizeSegment(aTexts[i], options, nullptr));
      out[Key(i, optionList)] = hex.str();
    }
  }
  return out;
}

TEST(SplitEquivalenceTest, PunctuationRunsGiveTheRecordedTokens) {
  const auto texts = Texts();
  const auto actual = Hashes(texts);
  if (std::getenv("RYVEL_WRITE_GOLDEN") != nullptr) {
    std::ofstream out(GoldenFile, std::ios::binary);
    for (const auto& [key, hash] : actual)
      out << key << '\t' << hash << '\n';
    ASSERT_TRUE(out.good());
    return;
  }
  std::ifstream in(GoldenFile, std::ios::binary);
  ASSERT_TRUE(in.good()) << GoldenFile;
  std::map<std::string, std::string> expected;
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    expected[line.substr(0, tab)] = line.substr(tab + 1);
  }
  ASSERT_EQ(expected.size(), actual.size());
  int shown = 0;
  for (const auto& [key, hash] : actual) {
    const auto it = expected.find(key);
    ASSERT_NE(it, expected.end()) << key;
    if (it->second != hash && shown++ < 20) {
      const std::size_t index = std::stoul(key);
      ADD_FAILURE() << key << ": "
                    << Ryvel::Platform::Utf16ToUtf8(RyvelTokenize::EncodeEscapes(texts[index]));
    }
  }
  EXPECT_EQ(shown, 0);
}

} // namespace
