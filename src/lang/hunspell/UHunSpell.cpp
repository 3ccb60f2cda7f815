/*
 * Wraps one Hunspell dictionary behind a load-on-demand state machine, and converts words between
 * the caller's UTF-16, UTF-8 or ANSI text and the dictionary's own encoding. EnsureOpen runs
 * RunLoadingStep, which loads the library, checks that both dictionary files exist and calls
 * OpenDictionary. OpenDictionary maps the reported encoding name to a code page, then has
 * SelectConverter and BuildByteTable prepare the conversion state. Each Check or GetSuggestions
 * variant calls EnsureOpen first and converts the word into FScratch. SpellDict then consults
 * FCache before asking the library, while SuggestDict converts the library's answers back to
 * UTF-16. CloseDictionary releases the handle, the library pin and the cache together.
 */
#include "lang/hunspell/UHunSpell.h"

#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UMessages.h"
#include "platform/UText.h"

#include <array>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;
using namespace Ryvel::Platform;

namespace {

// Pairs an encoding name as a dictionary may report it with the Windows code page returned for it.
struct TEncodingName {
  std::string_view Name;
  uint32_t CodePage;
};

// Dictionary encoding names: the hyphenated spellings first, then the others.
constexpr std::array<TEncodingName, 28> CEncodings{{
    {"ISO-8859-1", 28591}, {"ISO-8859-2", 28592},  {"ISO-8859-3", 28593},  {"ISO-8859-4", 28594},
    {"ISO-8859-5", 28595}, {"ISO-8859-6", 28596},  {"ISO-8859-7", 28597},  {"ISO-8859-8", 28598},
    {"ISO-8859-9", 28599}, {"ISO-8859-13", 28603}, {"ISO-8859-15", 28605}, {"UTF-7", 65000},
    {"UTF-8", 65001},      {"KOI8-R", 20866},      {"KOI8-U", 21866},      {"ISO8859-1", 28591},
    {"ISO8859-2", 28592},  {"ISO8859-3", 28593},   {"ISO8859-4", 28594},   {"ISO8859-5", 28595},
    {"ISO8859-6", 28596},  {"ISO8859-7", 28597},   {"ISO8859-8", 28598},   {"ISO8859-9", 28599},
    {"ISO8859-13", 28603}, {"ISO8859-15", 28605},  {"UTF7", 65000},        {"UTF8", 65001},
}};

// Folds only a–z, so bytes of 0x80 and above pass unchanged and names compare by their ASCII
// letters alone.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  // Different lengths never match, e.g. "UTF8" against "UTF-8", which is why both spellings need
  // their own table entries.
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
      return false;
  return true;
}

// Covers both spellings a converter name may take, including the forced "UTF-8" fallback of
// SelectConverter.
bool IsUtf8Name(std::string_view aName) {
  return EqualsIgnoreAsciiCase(aName, "UTF-8") || EqualsIgnoreAsciiCase(aName, "UTF8");
}

// Strict UTF-8 validation: well-formed input can go to a UTF-8 dictionary byte for byte,
// which is what the round trip through UTF-16 would give it anyway.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    // lo and hi bound only the second byte, narrowing it for lead bytes whose sequences would
    // otherwise be overlong (E0, F0), a surrogate (ED) or above U+10FFFF (F4).
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are excluded because they can only start overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0)
        lo = 0xA0;
      else if (c == 0xED)
        hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0)
        lo = 0x90;
      else if (c == 0xF4)
        hi = 0x8F;
    } else {
      // Lone continuation bytes (80–BF) and F5 and above can never start a sequence.
      return false;
    }
    // A sequence cut off by the end fails, e.g. E4 B8 at the end needs three bytes but has two.
    if (n - i < len)
      return false;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (c1 < lo || c1 > hi)
      return false;
    for (std::size_t k = 2; k < len; ++k) {
      const auto ck = static_cast<unsigned char>(s[i + k]);
      if (ck < 0x80 || ck > 0xBF)
        return false;
    }
    i += len;
  }
  return true;
}

void ShowError(const std::u16string& aText) { ShowMessage(CHunSpellCaption, aText); }

// A word with an embedded zero byte would reach the library cut short; it is never correct.
bool HasZeroByte(std::string_view aBytes) { return aBytes.find('\0') != std::string::npos; }

} // namespace

// Linear scan where the first match wins; both spellings map to the same page, e.g. "iso8859-5"
// gives 28595.
uint32_t HunSpellEncodingCodePage(std::string_view aName) {
  for (const TEncodingName& e : CEncodings)
    if (EqualsIgnoreAsciiCase(aName, e.Name))
      return e.CodePage;
  return 0;
}

THunSpell::THunSpell(std::u16string aLang, std::u16string aDictPath, std::u16string aLibPath)
    : FLibPath(std::move(aLibPath)), FDictPath(std::move(aDictPath)), FLang(std::move(aLang)) {
  // Only the exact value "." is replaced; an empty path stays empty and goes to LoadHunSpellLib as
  // it is.
  if (FLibPath == u".")
    FLibPath = PathToUtf16(ModuleDir() / PathFromUtf16(CHunSpellLibName));
}

THunSpell::~THunSpell() { CloseDictionary(); }

bool THunSpell::Load() { return EnsureOpen(); }

void THunSpell::Unload(bool aUnloadDLL) {
  // Status changes only when a dictionary was open, so Unload(false) leaves stError in place; only
  // aUnloadDLL resets it.
  if (FSpell != nullptr) {
    CloseDictionary();
    FStatus = stLoaded;
  }
  if (aUnloadDLL) {
    UnloadHunSpellLib();
    FStatus = stUnloaded;
  }
}

void THunSpell::SetLibPath(const std::u16string& aValue) {
  // An equal value returns early so the open dictionary and its cache are kept.
  if (aValue == FLibPath)
    return;
  FLibPath = aValue;
  Unload(true);
}

void THunSpell::SetDictPath(const std::u16string& aValue) {
  if (aValue == FDictPath)
    return;
  FDictPath = aValue;
  Unload(false);
}

void THunSpell::SetLang(const std::u16string& aValue) {
  if (aValue == FLang)
    return;
  FLang = aValue;
  Unload(false);
}

std::u16string THunSpell::ActualDictPath() const {
  // A relative folder is resolved against the current directory; if that fails the unresolved
  // folder is used as is.
  const fs::path folder = FDictPath.empty() ? ModuleDir() : PathFromUtf16(FDictPath);
  std::error_code ec;
  fs::path full = fs::absolute(folder, ec);
  if (ec)
    full = folder;
  std::u16string s = PathToUtf16(full.lexically_normal());
  // Ensures a trailing slash so the file names can be appended directly, e.g. "/dicts" leads to
  // "/dicts/ru_RU.dic".
  if (s.empty() || s.back() != u'/')
    s += u'/';
  return s;
}

std::u16string THunSpell::ActualDicFileName() const {
  return FLang.empty() ? std::u16string() : ActualDictPath() + FLang + u".dic";
}

std::u16string THunSpell::ActualAffFileName() const {
  return FLang.empty() ? std::u16string() : ActualDictPath() + FLang + u".aff";
}

bool THunSpell::EnsureOpen() {
  if (FSpell == nullptr)
    RunLoadingStep();
  return FSpell != nullptr;
}

void THunSpell::RunLoadingStep() {
  // stError returns at once, so a failure shows its message box only once.
  if (FStatus == stError)
    return;
  // Another dictionary may have unloaded or replaced the library since this one loaded it.
  if (FStatus == stLoaded && (!HunSpellLibLoaded() || HunSpellLibPath() != FLibPath))
    FStatus = stUnloaded;
  if (FStatus == stUnloaded) {
    // Encoding state is cleared before loading so nothing from an earlier dictionary survives a
    // failed load.
    FEncoding.clear();
    FCodePage = 0;
    if (!LoadHunSpellLib(FLibPath)) {
      FStatus = stError;
      ShowError(u"Cannot load library: " + FLibPath);
      return;
    }
  }
  // An empty language fails without a message box.
  if (FLang.empty()) {
    FStatus = stError;
    return;
  }
  // stLoaded is set before the file checks because the library itself is usable; a missing file or
  // failed open overrides it with stError.
  FStatus = stLoaded;
  for (const std::u16string& file : {ActualDicFileName(), ActualAffFileName()}) {
    if (!FileExists(PathFromUtf16(file))) {
      ShowError(u"File does not exist: " + file);
      FStatus = stError;
      return;
    }
  }
  if (!OpenDictionary()) {
    ShowError(u"Cannot Initialize libhunspell.dll");
    FStatus = stError;
  }
}

bool THunSpell::OpenDictionary() {
  // The pin moves into FLib only after Initialize succeeds; on failure the local pin is dropped
  // and FLib is left as it was.
  THunSpellLibPin lib = THunSpellLibPin::Current();
  const THunSpellEntryPoints& e = lib.Entries();
  if (!lib.Pinned() || e.Initialize == nullptr)
    return false;
  // Paths go to the library as the file system spells them, the same bytes that the
  // existence test above used.
  const std::string aff = PathFromUtf16(ActualAffFileName()).native();
  const std::string dic = PathFromUtf16(ActualDicFileName()).native();
  void* handle = e.Initialize(aff.c_str(), dic.c_str());
  if (handle == nullptr)
    return false;
  // FSpell and FLib are set together so CloseDictionary uses the entry points of the library that
  // created the handle.
  FSpell = handle;
  FLib = std::move(lib);
  // A missing GetDicEncoding entry or a null result gives an empty name, which maps to code page
  // 0.
  const char* encoding =
      FLib.Entries().GetDicEncoding != nullptr ? FLib.Entries().GetDicEncoding(FSpell) : nullptr;
  FEncoding = encoding != nullptr ? encoding : "";
  // Each dictionary's own name decides; an unknown one means the system code set, never
  // the encoding of a dictionary opened before.
  FCodePage = HunSpellEncodingCodePage(FEncoding);
  SelectConverter();
  return true;
}

void THunSpell::CloseDictionary() {
  if (FSpell != nullptr && FLib.Entries().Uninitialize != nullptr)
    FLib.Entries().Uninitialize(FSpell);
  FSpell = nullptr;
  FLib.Release();
  FCache.Clear();
}

void THunSpell::SelectConverter() {
  if (FCodePage == 0) {
    // Code page 0 means the system ANSI code set.
    FConverter = AnsiCodeSetName();
  } else {
    FConverter = CodePageConverterName(FCodePage);
    if (FConverter.empty() && FCodePage == 65000)
      FConverter = "UTF-7";
  }
  std::string probe;
  // Converting an empty string probes whether the name is usable; an empty or rejected name ends
  // as UTF-8.
  if (FConverter.empty() || !ConvertToCodePage(u"", FConverter.c_str(), probe))
    FConverter = "UTF-8"; // a code set ICU does not know: what the platform falls back to
  FDictUtf8 = IsUtf8Name(FConverter);
  // Runs after FDictUtf8 is set, since BuildByteTable returns early for UTF-8.
  BuildByteTable();
}

void THunSpell::BuildByteTable() {
  FByteOf.clear();
  if (FDictUtf8)
    return;
  // Decode every byte but zero, then keep the characters that encode back to exactly that
  // byte: for them the table and the converter agree, so they can skip the converter.
  std::string bytes;
  // Bytes 1–255 are decoded in one call; a single-byte code set yields exactly 255 UTF-16 units,
  // one per byte.
  for (int b = 1; b < 256; ++b)
    bytes.push_back(static_cast<char>(b));
  std::u16string chars;
  if (!ConvertFromCodePage(bytes, FConverter.c_str(), chars) || chars.size() != bytes.size())
    return; // not a single-byte code set
  // Indexed by UTF-16 unit; 0 marks a character with no direct byte, which is why byte 0 is never
  // decoded.
  std::vector<unsigned char> table(0x10000, 0);
  std::u16string probeChars;
  std::string probeBytes;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char16_t u = chars[i];
    // Skips replacements, surrogates and characters already claimed, so when two bytes decode to
    // one character the lower byte wins.
    if (u == 0 || u == u'\uFFFD' || (u >= 0xD800 && u <= 0xDFFF) || table[u] != 0)
      continue;
    table[u] = static_cast<unsigned char>(bytes[i]);
    probeChars.push_back(u);
    probeBytes.push_back(bytes[i]);
  }
  std::string check;
  // The claimed characters are re-encoded in one batch; any difference leaves FByteOf empty and
  // every word uses the converter.
  if (!ConvertToCodePage(probeChars, FConverter.c_str(), check) || check != probeBytes)
    return;
  FByteOf = std::move(table);
}

// Any character it cannot map returns false, and Utf8ToDict then converts the whole word with the
// converter, discarding partial output. Four-byte sequences always fail because the table covers
// only U+0000–U+FFFF.
bool THunSpell::EncodeWithTable(std::string_view aWord, std::string& aOut) const {
  aOut.clear();
  std::size_t i = 0;
  const std::size_t n = aWord.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(aWord[i]);
    char32_t cp;
    std::size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else {
      return false; // outside the table's plane, or malformed: the converter decides
    }
    if (n - i < len)
      return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto ck = static_cast<unsigned char>(aWord[i + k]);
      if ((ck & 0xC0) != 0x80)
        return false;
      // e.g. D0 81 gives cp = 0x10, then (0x10 << 6) | 0x01 = 0x401.
      cp = (cp << 6) | (ck & 0x3F);
    }
    // Overlong forms and surrogates are left to the converter's replacement rules.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    // At most three bytes are decoded, so cp stays below 0x10000 and indexes inside the table.
    const unsigned char b = FByteOf[cp];
    if (b == 0)
      return false;
    aOut.push_back(static_cast<char>(b));
    i += len;
  }
  return true;
}

bool THunSpell::Utf8ToDict(std::string_view aWord, std::string& aOut) const {
  // Well-formed input is taken unchanged; malformed input is passed through UTF-16 and back.
  if (FDictUtf8) {
    if (IsValidUtf8(aWord))
      aOut.assign(aWord);
    else
      aOut = Utf16ToUtf8(Utf8ToUtf16(aWord));
    return true;
  }
  if (!FByteOf.empty() && EncodeWithTable(aWord, aOut))
    return true;
  return ConvertToCodePage(Utf8ToUtf16(aWord), FConverter.c_str(), aOut);
}

bool THunSpell::AnsiToDict(std::string_view aWord, std::string& aOut) const {
  // Code page 0 means the dictionary uses the system ANSI set itself, so the bytes pass unchanged.
  if (FCodePage == 0) {
    aOut.assign(aWord);
    return true;
  }
  if (FDictUtf8) {
    aOut = Utf16ToUtf8(AnsiToUtf16(aWord));
    return true;
  }
  return ConvertToCodePage(AnsiToUtf16(aWord), FConverter.c_str(), aOut);
}

std::u16string THunSpell::DictToUtf16(std::string_view aBytes) const {
  if (FDictUtf8)
    return Utf8ToUtf16(aBytes);
  std::u16string out;
  // When the converter rejects the bytes they are read as UTF-8 instead.
  if (!ConvertFromCodePage(aBytes, FConverter.c_str(), out))
    return Utf8ToUtf16(aBytes);
  return out;
}

bool THunSpell::Check(std::u16string_view aWord) {
  std::u16string word(aWord);
  // e.g. "don’t" is checked as "don't"; the suggestion methods do not map the apostrophe.
  for (char16_t& c : word)
    if (c == u'\u2019')
      c = u'\'';
  return CheckUtf8(Utf16ToUtf8(word));
}

bool THunSpell::CheckUtf8(std::string_view aWord) {
  if (!EnsureOpen())
    return false;
  // Well-formed UTF-8 is already a UTF-8 dictionary's form: no copy.
  if (FDictUtf8 && IsValidUtf8(aWord))
    return SpellDict(aWord);
  // A conversion failure answers false without asking the library or touching the cache.
  if (!Utf8ToDict(aWord, FScratch))
    return false;
  return SpellDict(FScratch);
}

bool THunSpell::CheckAnsi(std::string_view aWord) {
  if (!EnsureOpen() || !AnsiToDict(aWord, FScratch))
    return false;
  return SpellDict(FScratch);
}

bool THunSpell::SpellDict(std::string_view aBytes) {
  if (HasZeroByte(aBytes))
    return false;
  // The key is the converted bytes, so all three Check forms share entries for the same dictionary
  // word.
  if (const std::optional<bool> known = FCache.Find(aBytes))
    return *known;
  const auto spell = FLib.Entries().Spell;
  // A copy is made because the string_view need not be zero-terminated.
  const bool correct = spell != nullptr && spell(FSpell, std::string(aBytes).c_str()) != 0;
  // Once full the cache keeps what it has: later words are simply asked again.
  FCache.Insert(aBytes, correct, FCacheLimit);
  return correct;
}

void THunSpell::SetLookupCacheLimit(std::size_t aBytes) {
  FCacheLimit = aBytes;
  // Lowering the limit below current use empties the cache rather than trimming it.
  if (FCache.Bytes() > FCacheLimit)
    FCache.Clear();
}

int THunSpell::GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions) {
  return GetSuggestionsUtf8(Utf16ToUtf8(aWord), aSuggestions);
}

int THunSpell::GetSuggestionsUtf8(std::string_view aWord, TStringArray& aSuggestions) {
  aSuggestions.clear();
  // A failed open or conversion leaves aSuggestions empty and returns 0.
  if (!EnsureOpen() || !Utf8ToDict(aWord, FScratch))
    return 0;
  return SuggestDict(FScratch, aSuggestions);
}

int THunSpell::GetSuggestionsAnsi(std::string_view aWord, TStringArray& aSuggestions) {
  aSuggestions.clear();
  if (!EnsureOpen() || !AnsiToDict(aWord, FScratch))
    return 0;
  return SuggestDict(FScratch, aSuggestions);
}

// FSpell is open here because both callers run EnsureOpen first.
int THunSpell::SuggestDict(const std::string& aBytes, TStringArray& aSuggestions) {
  const THunSpellEntryPoints& e = FLib.Entries();
  if (HasZeroByte(aBytes) || e.Suggest == nullptr)
    return 0;
  char** list = nullptr;
  const int count = e.Suggest(FSpell, aBytes.c_str(), &list);
  // The array goes back to the library with the count it gave, whatever happens below.
  struct TGiveBack {
    const THunSpellEntryPoints& E;
    void* Handle;
    char** List;
    int Count;
    ~TGiveBack() {
      if (E.SuggestFree != nullptr)
        E.SuggestFree(Handle, List, Count);
    }
  } giveBack{e, FSpell, list, count};
  // A zero or negative count or a null list returns 0 with aSuggestions empty, while TGiveBack
  // still hands the list back.
  if (count <= 0 || list == nullptr)
    return 0;
  // Entries the library left null stay empty strings but still count, so the result equals count.
  aSuggestions.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    if (list[i] != nullptr)
      aSuggestions[static_cast<std::size_t>(i)] = DictToUtf16(list[i]);
  return static_cast<int>(aSuggestions.size());
}
