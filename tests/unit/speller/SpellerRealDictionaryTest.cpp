// The speller as it ships: the ru_RU dictionary, the spelling library and the special-words
// file in the plug-in folder, on realistic segments of a software localisation.
#include "SpellerTestSupport.h"

#include "lang/segment/USpecialWords.h"
#include "lang/segment/UWord.h"
#include "platform/UFiles.h"
#include "platform/UText.h"

#include <gmock/gmock.h>

#include <set>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// One segment pair checked against the shipped dictionary. Reported lists the callback's words in
// order, because ElementsAreArray compares both order and count, so an empty list means the target
// must pass with no report at all.
struct TRealCase {
  const char* Name;
  // The views point at string literals, which live for the whole program, so the static table
  // below can hold them without owning storage.
  std::u16string_view Source;
  std::u16string_view Target;
  std::vector<std::u16string> Reported;
};

// Each entry becomes one test instance named after Name, so names must stay unique and made of
// letters, digits and underscores for the test framework to accept them.
const TRealCase RealCases[] = {
    {"PlainSentence", u"Click Save to continue.", u"Нажмите «Сохранить», чтобы продолжить.", {}},
    {"TagsPlaceholdersAndNumbers",
     u"<b>%1</b> files were deleted in 2.5 seconds",
     u"<b>%1</b> файлов удалено за 2,5 секунды",
     {}},
    {"ProductsAndAcronyms",
     u"Connect to Wi-Fi and open GitHub in Windows",
     u"Подключитесь к Wi-Fi и откройте GitHub в Windows",
     {}},
    {"UrlAndFileMask",
     u"See https://example.com/help and the *.json files",
     u"См. https://example.com/help и файлы *.json",
     {}},
    {"KeysAndUnits",
     u"Click OK or press Ctrl+S. Free space: {0} MB",
     u"Нажмите OK или Ctrl+S. Свободно: {0} МБ",
     {}},
    // A file name and format placeholders are program text, not words.
    {"FileNameStem", u"Open config.json", u"Откройте файл config.json", {}},
    {"Placeholders",
     u"Deleted %d of %2$s files in {folderName}",
     u"Удалено %d из %2$s файлов в {folderName}",
     {}},
    {"CountryAndCity",
     u"Shipping to Kazakhstan from Moscow",
     u"Доставка в Казахстан из Москвы",
     {}},
    {"Misspellings",
     u"The file could not be saved",
     u"Не удалось сахранить фаил",
     {u"сахранить", u"фаил"}},
    {"EnglishLeftInTarget", u"Open Settings", u"Откройте Setings", {u"Setings"}},
    {"UntranslatedSegmentSkipped", u"Settings", u"Settings", {}},
    // Program text is never looked up; the misspelling beside it still is.
    {"GluedConversion", u"%sAuthor: %sAuthor", u"%sАвторр: %sАвтор", {u"Авторр"}},
    {"CommandSyntax",
     u"Usage: [-lpvsPSVX] --no-verify -cTAG \\pset in command line",
     u"Использование: [-lpvsPSVX] --no-verify -cТЕГ \\pset в коммандной строке",
     {u"коммандной"}},
    {"PathsAndAddresses",
     u"File /usr/share/doc/amanda-client/README.Debian not found",
     u"Файл /usr/share/doc/amanda-client/README.Debian и ~/.config/app.conf не найдин "
     u"<http://www.homeplug.org/>",
     {u"найдин"}},
    {"Identifiers", u"AtkHypertext object", u"Обьект AtkHypertext для microMIPS", {u"Обьект"}},
    // "не" with an adjective or participle the dictionary knows; not a verb, a short word or a
    // misspelled participle.
    {"NegatedAdjectives",
     u"Unrecognised, unsupported",
     u"Нераспознанный неподдерживаемый нешифрованный незапускаемого неизвлекаемыми",
     {}},
    {"NegatedNonAdjectives",
     u"Failed",
     u"неудалось небой нераспознаный",
     {u"неудалось", u"небой", u"нераспознаный"}},
    {"InflectionEndings", u"For 4 GIDs", u"Для 4-х GID-ов и 10-ти расжать", {u"расжать"}},
};

class SpellerRealDictionaryTest : public ::testing::TestWithParam<TRealCase> {
protected:
  // Folder, language and adapter library of the installed plug-in; the option and suggestion tests
  // further down build the same triple inline.
  static TSpellerSpanish::TLocation ShippedLocation() {
    return {Ryvel::Platform::PathToUtf16(fs::path(RYVEL_PLUGIN_DIR)), u"ru_RU", AdapterLibPath()};
  }
  // Segment expects Texts empty after the check, so any message recorded during a run, such as a
  // load failure, fails the case even when the reported words match.
  TRecordingSink FSink;
};

TEST_P(SpellerRealDictionaryTest, Segment) {
  const TRealCase& c = GetParam();
  // Special words are loaded before the check so that entries of the .rysw file in the plug-in
  // folder can accept words such as names of places and keys.
  auto speller = TSpellerSpanish::Create(nullptr, ShippedLocation());
  speller->ReloadSpecialWords();
  // Every real case runs under DefaultSpellerOptions; only the OptionCases table varies the
  // options.
  const TCheckResult r = RunCheck(*speller, c.Source, c.Target, DefaultSpellerOptions);
  EXPECT_THAT(r.Words, ElementsAreArray(c.Reported));
  EXPECT_THAT(FSink.Texts, IsEmpty());
}

// The lambda names each instance after its case, so a failure reads, for example,
// RuRu/SpellerRealDictionaryTest.Segment/Misspellings.
INSTANTIATE_TEST_SUITE_P(RuRu, SpellerRealDictionaryTest, ::testing::ValuesIn(RealCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Latin words with a match in the source and single letters, with the homoglyph guard.
struct TOptionCase {
  const char* Name;
  std::u16string_view Source;
  std::u16string_view Target;
  // Unlike TRealCase, each case carries its own options, so one rule can be shown both on and off.
  TRySpellerOptions Options;
  std::vector<std::u16string> Reported;
};

// Each constant turns on just one of the two exclusions, so a case under it shows the other rule
// switched off: LatinOptionOff runs under SingleOnly and reports "git", and SingleLettersOptionOff
// runs under LatinOnly and reports "P" and "m".
constexpr TRySpellerOptions LatinOnly{CRysoExcludeLatinWordsInSource};
constexpr TRySpellerOptions SingleOnly{CRysoExcludeSingleLetters};

// LatinWordsInSource and SingleLetters expect nothing under DefaultSpellerOptions, so these cases
// pass only while the defaults include both exclusions. In LatinWordsNotInSource the source holds
// "helper" and "gitt", which do not match "help" and "git" as whole words, so both are reported.
const TOptionCase OptionCases[] = {
    {"LatinWordsInSource",
     u"Run git help stat; WAL and OID; see DLLs and UID's",
     u"Запустите git Help stat; WAL и OID; см. DLL и UID",
     DefaultSpellerOptions,
     {}},
    {"CurlyPossessiveInSource", u"the UID’s value", u"значение UID", LatinOnly, {}},
    {"LatinWordsNotInSource",
     u"Run the helper on gitt",
     u"Запустите help и dpkg на git",
     DefaultSpellerOptions,
     {u"help", u"dpkg", u"git"}},
    {"LatinOptionOff", u"Run git", u"Запустите git", SingleOnly, {u"git"}},
    {"SingleLetters",
     u"Press P to print",
     u"Нажмите P для печати, m и N; Н — переменная",
     DefaultSpellerOptions,
     {}},
    {"SingleLettersOptionOff", u"Press the key", u"Нажмите P или m", LatinOnly, {u"P", u"m"}},
    // A Latin twin of a Russian word between Russian words is reported under both options.
    {"HomoglyphBetweenRussianWords",
     u"users c attribute; NUL, a not symbol",
     u"пользователей c атрибутом; NUL, a не символом",
     DefaultSpellerOptions,
     {u"c", u"a"}},
    {"HomoglyphNotBetweenRussianWords",
     u"section c",
     u"раздел c; клавиша a, затем",
     DefaultSpellerOptions,
     {}},
    {"MixedScriptAlwaysReported",
     u"compressed Pixbuf Urdu c",
     u"cжатый Урдcкая Рixbuf",
     DefaultSpellerOptions,
     {u"cжатый", u"Урдcкая", u"Рixbuf"}},
    // Under the case and abbreviation options too.
    {"MixedScriptUnderEveryOption",
     u"CPU and CPU rev. x",
     u"Процессор СPU, не CPU; cм. ниже",
     TRySpellerOptions(static_cast<uint8_t>(RySpellerOptionMask)),
     {u"СPU", u"cм."}},
    {"ClassicOptions",
     u"Run git and P",
     u"Запустите git и P",
     ClassicSpellerOptions,
     {u"git", u"P"}},
};

// No fixture members here, so unlike SpellerRealDictionaryTest these cases do not check for
// recorded messages.
class SpellerOptionCaseTest : public ::testing::TestWithParam<TOptionCase> {};

TEST_P(SpellerOptionCaseTest, Segment) {
  const TOptionCase& c = GetParam();
  auto speller =
      TSpellerSpanish::Create(nullptr, {Ryvel::Platform::PathToUtf16(fs::path(RYVEL_PLUGIN_DIR)),
                                        u"ru_RU", AdapterLibPath()});
  speller->ReloadSpecialWords();
  // Only the reported words are compared; the counts are covered by the rules test over the small
  // dictionary.
  EXPECT_THAT(RunCheck(*speller, c.Source, c.Target, c.Options).Words,
              ElementsAreArray(c.Reported));
}

INSTANTIATE_TEST_SUITE_P(RuRu, SpellerOptionCaseTest, ::testing::ValuesIn(OptionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// No ReloadSpecialWords here: suggestions need only the dictionary, and the call must load it on
// demand for the count to be positive.
TEST(SpellerRealDictionary, SuggestsCorrections) {
  TRecordingSink sink;
  auto speller =
      TSpellerSpanish::Create(nullptr, {Ryvel::Platform::PathToUtf16(fs::path(RYVEL_PLUGIN_DIR)),
                                        u"ru_RU", AdapterLibPath()});
  std::vector<std::u16string> suggestions;
  EXPECT_GT(speller->GetSuggestions(u"сахранить", suggestions), 0);
  EXPECT_THAT(suggestions, ::testing::Contains(std::u16string(u"сохранить")));
}

// The shipped special-words file: the format the loader reads, every entry typed, each text
// once, and the words the product promises present (in capitals too).
TEST(ShippedSpecialWords, FileIsWellFormed) {
  // Reads the copy in the source tree, while the list at the end loads the copy in the plug-in
  // folder, so both files are exercised.
  const auto bytes = Ryvel::Platform::ReadWholeFile(fs::path(RYVEL_SOURCE_DIR) / "data/ru_RU.rysw");
  ASSERT_TRUE(bytes.has_value());
  // rfind with start position 0 can only match at 0, which makes it a starts-with test.
  ASSERT_EQ(bytes->rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 byte-order mark";
  // The three byte-order-mark bytes are dropped before conversion so the first entry does not
  // begin with U+FEFF.
  const std::u16string text = Ryvel::Platform::Utf8ToUtf16(bytes->substr(3));
  // Relies on the conversion turning invalid UTF-8 into U+FFFD, the replacement character, so any
  // U+FFFD in the result marks a bad sequence.
  EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos) << "valid UTF-8";

  std::set<std::u16string> texts;
  size_t lineStart = 0;
  int entries = 0;
  // Lines split on '\n' only; a '\r' left at the end of an untyped line fails the trimming check
  // below, because it sorts below a space.
  while (lineStart < text.size()) {
    size_t end = text.find(u'\n', lineStart);
    if (end == std::u16string::npos)
      end = text.size();
    const std::u16string line = text.substr(lineStart, end - lineStart);
    // When the last line has no newline, end equals the size and end + 1 passes it, which ends the
    // loop.
    lineStart = end + 1;
    // Blank and '#' lines are neither checked nor counted toward the entry total.
    if (line.empty() || line[0] == u'#')
      continue;
    // An entry is typed ("word TAB type ...") or, for keyboard keys, the word alone.
    const size_t tab = line.find(u'\t');
    // With no tab, tab is npos and substr takes the whole line as the word.
    const std::u16string word = line.substr(0, tab);
    if (tab != std::u16string::npos) {
      const size_t typeEnd = line.find(u'\t', tab + 1);
      // The type lies between the first tab and the next one; with no second tab, npos - tab - 1
      // wraps to a huge count that substr clamps to the end of the line.
      const std::u16string type = line.substr(tab + 1, typeEnd - tab - 1);
      // A zero from TypeFromName is taken as an unknown type name, and the whole line is printed
      // on failure.
      EXPECT_NE(Veskora::Lang::TVeLSpecialWordList::TypeFromName(type), 0)
          << Ryvel::Platform::Utf16ToUtf8(line);
    }
    EXPECT_FALSE(word.empty());
    // Anything at or below U+0020 at either end, including tab and CR, counts as untrimmed.
    EXPECT_EQ(word.front() > u' ' && word.back() > u' ', true) << "untrimmed entry";
    // insert returns false in .second for a text already in the set; comparison is by exact code
    // units, so "OK" and "Ok" would both be allowed.
    EXPECT_TRUE(texts.insert(word).second) << "duplicate " << Ryvel::Platform::Utf16ToUtf8(word);
    ++entries;
  }
  // A lower bound on the file's size, so a truncated or mostly commented-out file fails.
  EXPECT_GT(entries, 1000);

  Veskora::Lang::TVeLSpecialWordList list(fs::path(RYVEL_PLUGIN_DIR) / "ru_RU.rysw");
  for (std::u16string_view w : {u"Россия", u"РОССИЯ", u"Russia", u"Москва", u"Moscow", u"GitHub",
                                u"Wi-Fi", u"macOS", u"JSON", u"USB", u"Microsoft", u"Windows",
                                u"HTTP", u"Нью-Йорк", u"New York", u"OK", u"МБ"}) {
    const auto* entry = list.FindExact(w);
    ASSERT_NE(entry, nullptr) << Ryvel::Platform::Utf16ToUtf8(w);
    // Compares enum order: any kind at or after Country passes.
    EXPECT_GE(entry->FType, Veskora::Lang::OtherKind::Country);
  }
  // An entry written as a bare word, with no tab, is expected to load with the Untyped kind.
  const auto* shortcut = list.FindExact(u"Ctrl+S");
  ASSERT_NE(shortcut, nullptr);
  EXPECT_EQ(shortcut->FType, Veskora::Lang::OtherKind::Untyped);
}

} // namespace
