/*
 * Wraps ICU behind the platform's own types: character categories through a table built once for
 * the whole BMP, simple case mapping, collation with two process-wide collators, hand-written
 * UTF-8 and UTF-16 conversion, and code-page conversion through ICU converters. The collators are
 * created on first use from the ICU default locale, falling back to the root locale, and are kept
 * for the process. Comparisons fall back to code-unit order when no collator exists or a
 * comparison fails. The UTF codecs never fail, since malformed input becomes U+FFFD. The ANSI
 * conversions read their code set from the locale environment on every call and use UTF-8 when it
 * names nothing ICU can open.
 */
#include "platform/UText.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace Ryvel::Platform {

// The names stand for ICU's numbers, so the table below stores what u_charType returns.
static_assert(static_cast<int>(TCharCategory::Unassigned) == U_UNASSIGNED);
static_assert(static_cast<int>(TCharCategory::UppercaseLetter) == U_UPPERCASE_LETTER);
static_assert(static_cast<int>(TCharCategory::OtherLetter) == U_OTHER_LETTER);
static_assert(static_cast<int>(TCharCategory::DecimalDigitNumber) == U_DECIMAL_DIGIT_NUMBER);
static_assert(static_cast<int>(TCharCategory::SpaceSeparator) == U_SPACE_SEPARATOR);
static_assert(static_cast<int>(TCharCategory::ParagraphSeparator) == U_PARAGRAPH_SEPARATOR);
static_assert(static_cast<int>(TCharCategory::Surrogate) == U_SURROGATE);
static_assert(static_cast<int>(TCharCategory::DashPunctuation) == U_DASH_PUNCTUATION);
static_assert(static_cast<int>(TCharCategory::OtherSymbol) == U_OTHER_SYMBOL);
static_assert(static_cast<int>(TCharCategory::FinalPunctuation) == U_FINAL_PUNCTUATION);
// FinalPunctuation is the last category ICU has, so every value u_charType stores in the table is
// one of the enum's members.
static_assert(static_cast<int>(TCharCategory::FinalPunctuation) + 1 == U_CHAR_CATEGORY_COUNT);

namespace {

// The tokenizer asks for the category of every code unit of every segment: one table for the
// whole Basic Multilingual Plane answers without a call into ICU.
struct TCategoryTable {
  // 64 KiB of one-byte categories indexed by code unit; surrogate units are included and hold
  // U_SURROGATE.
  int8_t Category[0x10000];
  TCategoryTable() {
    for (UChar32 c = 0; c < 0x10000; ++c)
      Category[c] = u_charType(c);
  }
};

} // namespace

TCharCategory CharTypeFromTable(char16_t c) {
  // Built on the first call; C++ makes this initialization happen once even when several threads
  // call.
  static const TCategoryTable table;
  return static_cast<TCharCategory>(table.Category[c]);
}

char16_t ToLower(char16_t c) {
  if (c < 0x80)
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  // A lone surrogate is no character, so it is returned unchanged; for other units a mapping above
  // U+FFFF cannot fit in one unit and leaves c unchanged.
  if (c >= 0xD800 && c <= 0xDFFF)
    return c;
  const UChar32 m = u_tolower(c);
  return m <= 0xFFFF ? static_cast<char16_t>(m) : c;
}

char16_t ToUpper(char16_t c) {
  if (c < 0x80)
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF)
    return c;
  const UChar32 m = u_toupper(c);
  return m <= 0xFFFF ? static_cast<char16_t>(m) : c;
}

std::u16string LowerCase(std::u16string_view s) {
  std::u16string r(s);
  for (auto& c : r)
    c = ToLower(c);
  return r;
}

std::u16string UpperCase(std::u16string_view s) {
  std::u16string r(s);
  for (auto& c : r)
    c = ToUpper(c);
  return r;
}

namespace {

// One collator per strength for the process; ICU collators are not thread-safe for
// writes but comparisons on a const collator are, and the plug-in is single-threaded.
icu::Collator* MakeCollator(icu::Collator::ECollationStrength strength) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Collator* c = icu::Collator::createInstance(icu::Locale::getDefault(), status);
  // Without collation data for the default locale the root locale's order is used; when that fails
  // too, null is returned and every comparison falls back to code-unit order.
  if (U_FAILURE(status) || c == nullptr) {
    status = U_ZERO_ERROR;
    c = icu::Collator::createInstance(icu::Locale::getRoot(), status);
  }
  if (c != nullptr)
    c->setStrength(strength);
  return c;
}

icu::Collator* CaseCollator() {
  // Made on the first comparison and kept for the process: TERTIARY tells case apart, while the
  // SECONDARY collator below ignores case but keeps accents.
  static std::unique_ptr<icu::Collator> c(MakeCollator(icu::Collator::TERTIARY));
  return c.get();
}

icu::Collator* NoCaseCollator() {
  static std::unique_ptr<icu::Collator> c(MakeCollator(icu::Collator::SECONDARY));
  return c.get();
}

int Ordinal(std::u16string_view a, std::u16string_view b) {
  // char16_t order compares code units, so a supplementary character (surrogates from U+D800)
  // sorts before U+E000..U+FFFF; the sign is reduced to -1, 0 or 1.
  const int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int Collate(icu::Collator* c, std::u16string_view a, std::u16string_view b) {
  if (c == nullptr)
    return Ordinal(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r =
      c->compare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                 reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()), status);
  // A failed comparison is answered by code-unit order rather than reported.
  if (U_FAILURE(status))
    return Ordinal(a, b);
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

} // namespace

int CompareText(std::u16string_view a, std::u16string_view b) {
  return Collate(CaseCollator(), a, b);
}

int CompareTextIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return Collate(NoCaseCollator(), a, b);
}

int CompareKeys(std::u16string_view a, std::u16string_view b) {
  const int r = CompareText(a, b);
  return r != 0 ? r : Ordinal(a, b);
}

namespace {

// The collator's key of s without its final NUL; empty without a collator.
std::string CollationKey(icu::Collator* c, std::u16string_view s) {
  std::string key;
  if (c == nullptr)
    return key;
  const icu::UnicodeString us(false, reinterpret_cast<const UChar*>(s.data()),
                              static_cast<int32_t>(s.size()));
  uint8_t buf[256];
  // getSortKey returns the full length including its terminating zero byte even when the buffer is
  // too small, so a longer key is fetched a second time at exactly that size; a 10-byte key comes
  // back as 11, and 10 bytes are kept.
  int32_t n = c->getSortKey(us, buf, sizeof buf);
  if (n <= static_cast<int32_t>(sizeof buf)) {
    key.assign(reinterpret_cast<const char*>(buf), n > 0 ? n - 1 : 0);
    return key;
  }
  std::string big(static_cast<size_t>(n), '\0');
  n = c->getSortKey(us, reinterpret_cast<uint8_t*>(big.data()), n);
  big.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
  return big;
}

} // namespace

std::string SortKey(std::u16string_view s) { return CollationKey(CaseCollator(), s); }

std::string SortKeyIgnoreCase(std::u16string_view s) { return CollationKey(NoCaseCollator(), s); }

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < n) {
    const unsigned char b = byte(i);
    char32_t cp = 0xFFFD;
    // An invalid or cut-off sequence costs one U+FFFD and one byte, so the bytes after a bad lead
    // are decoded again on their own.
    size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (byte(i + 1) & 0xC0) == 0x80) {
      cp = ((b & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF && i + 2 < n && (byte(i + 1) & 0xC0) == 0x80 &&
               (byte(i + 2) & 0xC0) == 0x80) {
      cp = ((b & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
      len = 3;
      // Overlong three-byte forms and encoded surrogates are rejected; E2 82 AC gives 0x20AC.
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
        len = 1;
      }
    } else if (b >= 0xF0 && b <= 0xF4 && i + 3 < n && (byte(i + 1) & 0xC0) == 0x80 &&
               (byte(i + 2) & 0xC0) == 0x80 && (byte(i + 3) & 0xC0) == 0x80) {
      cp = ((b & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) | ((byte(i + 2) & 0x3Fu) << 6) |
           (byte(i + 3) & 0x3Fu);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) {
        cp = 0xFFFD;
        len = 1;
      }
    }
    // U+1F600 becomes 0xF600 after the subtraction, then D800 + 0x3D = D83D and DC00 + 0x200 =
    // DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

namespace {

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Writes one code point (not a surrogate, at most U+10FFFF) at aOut[n..], returns the new n.
size_t PutUtf8(char32_t cp, char* aOut, size_t n) {
  // The lead byte's high bits give the length: 0x44F gives C0|0x11 = D1, then 80|0x0F = 8F.
  if (cp < 0x80) {
    aOut[n++] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    aOut[n++] = static_cast<char>(0xC0 | (cp >> 6));
    aOut[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    aOut[n++] = static_cast<char>(0xE0 | (cp >> 12));
    aOut[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    aOut[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    aOut[n++] = static_cast<char>(0xF0 | (cp >> 18));
    aOut[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    aOut[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    aOut[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return n;
}

} // namespace

size_t Detail::PutWideUtf8(std::u16string_view s, size_t& aIndex, char* aOut, size_t aPos) {
  char32_t cp = s[aIndex];
  // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and consumes both units;
  // a high surrogate at the end or before a non-low unit is written as U+FFFD and consumes only
  // itself.
  if (IsHighSurrogate(cp) && aIndex + 1 < s.size() && IsLowSurrogate(s[aIndex + 1])) {
    cp = 0x10000 + ((cp - 0xD800) << 10) + (s[aIndex + 1] - 0xDC00);
    ++aIndex;
  } else if (IsSurrogate(cp)) {
    cp = 0xFFFD;
  }
  return PutUtf8(cp, aOut, aPos);
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  Utf16ToUtf8(s, out);
  return out;
}

void AppendUtf8(char32_t aCodePoint, std::string& aOut) {
  // Out-of-range values are replaced before PutUtf8, which handles only valid code points.
  if (aCodePoint > 0x10FFFF || IsSurrogate(aCodePoint))
    aCodePoint = 0xFFFD;
  char bytes[4];
  aOut.append(bytes, PutUtf8(aCodePoint, bytes, 0));
}

size_t ValidUtf8Prefix(std::string_view aText) {
  const auto* s = reinterpret_cast<const unsigned char*>(aText.data());
  const size_t n = aText.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return i;
    }
    // A sequence cut off by the end of aText ends the prefix at its lead byte, as does a bad lead
    // or continuation byte.
    if (i + len > n)
      return i;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        return i;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if ((len == 3 && (cp < 0x800 || IsSurrogate(cp))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return i;
    i += len;
  }
  return n;
}

size_t Utf8CodePointCount(std::string_view aText) {
  size_t count = 0;
  // Nothing is validated, so on malformed text this counts the lead and ASCII bytes; D1 8F 31
  // ("я1") counts 2.
  for (const char c : aText)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++count;
  return count;
}

std::u16string DecodeUtf16Bytes(std::string_view aBytes, bool aBigEndian,
                                bool aReplaceLoneSurrogates) {
  std::u16string units;
  units.reserve(aBytes.size() / 2);
  // The loop bound drops a final odd byte; little-endian 3F 04 gives U+043F.
  for (size_t i = 0; i + 1 < aBytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(aBytes[i]);
    const auto b1 = static_cast<unsigned char>(aBytes[i + 1]);
    units.push_back(static_cast<char16_t>(aBigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0));
  }
  if (!aReplaceLoneSurrogates)
    return units;
  auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  for (size_t i = 0; i < units.size(); ++i) {
    // A valid pair is stepped over as a whole; any other surrogate unit is replaced.
    if (high(units[i]) && i + 1 < units.size() && low(units[i + 1]))
      ++i;
    else if (high(units[i]) || low(units[i]))
      units[i] = 0xFFFD;
  }
  return units;
}

std::u16string DecodeTextFile(std::string_view aBytes) {
  if (aBytes.starts_with("\xEF\xBB\xBF"))
    return Utf8ToUtf16(aBytes.substr(3));
  if (aBytes.starts_with("\xFF\xFE"))
    return DecodeUtf16Bytes(aBytes.substr(2), false, true);
  if (aBytes.starts_with("\xFE\xFF"))
    return DecodeUtf16Bytes(aBytes.substr(2), true, true);
  return AnsiToUtf16(aBytes);
}

bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size())
    return false;
  // Only A..Z are folded, so "Abc" and "aBC" match but Cyrillic letters of different case do not.
  auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i]))
      return false;
  return true;
}

std::string AnsiCodeSetName() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(var);
    if (v == nullptr || *v == '\0')
      continue;
    // The first variable that is set decides, as it does for setlocale.
    std::string value(v);
    // "ru_RU.KOI8-R" gives "KOI8-R" and "de_DE.ISO-8859-15@euro" gives "ISO-8859-15"; a value
    // without a dot such as "C" gives "UTF-8", and LANG is then not consulted.
    const auto dot = value.find('.');
    if (dot == std::string::npos)
      return "UTF-8";
    std::string set = value.substr(dot + 1);
    const auto at = set.find('@');
    if (at != std::string::npos)
      set.resize(at);
    return set.empty() ? "UTF-8" : set;
  }
  return "UTF-8";
}

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenConverter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr c(ucnv_open(name, &status));
  // ucnv_open reports an unknown name through status, and the pointer is then discarded.
  if (U_FAILURE(status))
    return nullptr;
  return c;
}

} // namespace

bool ConvertFromCodePage(std::string_view bytes, const char* converterName, std::u16string& out) {
  out.clear();
  ConverterPtr c = OpenConverter(converterName);
  if (!c)
    return false;
  // The converter is opened before the empty check, so an unknown name still returns false for
  // empty input.
  if (bytes.empty())
    return true;
  // Two units per byte plus two is a first guess; on overflow ICU returns the length it needs, and
  // the call is repeated with one more unit for its terminating NUL, which the final resize drops.
  out.resize(bytes.size() * 2 + 2);
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()),
                            static_cast<int32_t>(out.size()), bytes.data(),
                            static_cast<int32_t>(bytes.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    out.resize(static_cast<size_t>(n) + 1);
    n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()),
                      static_cast<int32_t>(out.size()), bytes.data(),
                      static_cast<int32_t>(bytes.size()), &status);
  }
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(n));
  return true;
}

bool ConvertToCodePage(std::u16string_view text, const char* converterName, std::string& out) {
  out.clear();
  ConverterPtr c = OpenConverter(converterName);
  if (!c)
    return false;
  if (text.empty())
    return true;
  // Four bytes per unit leave room for multibyte targets; the overflow retry below works as in
  // ConvertFromCodePage.
  out.resize(text.size() * 4 + 4);
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(text.data()),
                              static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    out.resize(static_cast<size_t>(n) + 1);
    n = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()),
                        reinterpret_cast<const UChar*>(text.data()),
                        static_cast<int32_t>(text.size()), &status);
  }
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(n));
  return true;
}

namespace {

bool IsUtf8Name(const std::string& name) {
  std::string n;
  // "UTF-8", "utf8" and "UTF_8" all reduce to "utf8".
  for (char ch : name)
    if (ch != '-' && ch != '_')
      n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  return n == "utf8";
}

} // namespace

std::u16string AnsiToUtf16(std::string_view s) {
  const std::string set = AnsiCodeSetName();
  if (IsUtf8Name(set))
    return Utf8ToUtf16(s);
  std::u16string out;
  // A code set ICU cannot open falls back to reading the bytes as UTF-8, so these conversions
  // never fail.
  if (!ConvertFromCodePage(s, set.c_str(), out))
    return Utf8ToUtf16(s);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view s) {
  const std::string set = AnsiCodeSetName();
  if (IsUtf8Name(set))
    return Utf16ToUtf8(s);
  std::string out;
  if (!ConvertToCodePage(s, set.c_str(), out))
    return Utf16ToUtf8(s);
  return out;
}

std::string CodePageConverterName(unsigned codePage) {
  switch (codePage) {
  case 65001:
    return "UTF-8";
  case 20866:
    return "KOI8-R";
  case 21866:
    return "KOI8-U";
  case 20127:
    return "US-ASCII";
  case 1200:
    return "UTF-16LE";
  case 1201:
    return "UTF-16BE";
  default:
    break;
  }
  // 28591..28606 map to ISO-8859-1..16: 28595 - 28590 = 5.
  if (codePage >= 28591 && codePage <= 28606)
    return "ISO-8859-" + std::to_string(codePage - 28590);
  if (codePage >= 1250 && codePage <= 1258)
    return "windows-" + std::to_string(codePage);
  if (codePage == 866 || codePage == 437 || codePage == 850 || codePage == 855)
    return "ibm-" + std::to_string(codePage);
  // Let ICU decide whether it knows the number under its "cp" alias.
  const std::string name = "cp" + std::to_string(codePage);
  // The test converter is closed again as soon as the condition is evaluated.
  return OpenConverter(name.c_str()) ? name : std::string();
}

std::string DefaultLocaleName() { return icu::Locale::getDefault().getName(); }

void SetDefaultLocale(const char* aName) {
  UErrorCode status = U_ZERO_ERROR;
  // The status is not checked. FormatThousands makes its formatter on each call and follows a new
  // default at once; the collators keep the locale they were made with.
  icu::Locale::setDefault(icu::Locale(aName), status);
}

std::vector<TCountryName> CountryDisplayNames(const char* aLanguage) {
  std::vector<TCountryName> names;
  const icu::Locale language(aLanguage);
  // The ICU list ends with a null pointer.
  for (const char* const* code = icu::Locale::getISOCountries(); *code != nullptr; ++code) {
    icu::UnicodeString name;
    icu::Locale("", *code).getDisplayCountry(language, name);
    names.push_back({*code, std::u16string(reinterpret_cast<const char16_t*>(name.getBuffer()),
                                           static_cast<size_t>(name.length()))});
  }
  return names;
}

std::u16string FormatThousands(long long value) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> f(
      icu::NumberFormat::createInstance(icu::Locale::getDefault(), status));
  // Without a formatter, the digits of std::to_string are widened one char to one code unit, which
  // holds because they are ASCII.
  if (U_FAILURE(status) || !f) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
  }
  f->setGroupingUsed(true);
  f->setMaximumFractionDigits(0);
  icu::UnicodeString out;
  f->format(static_cast<int64_t>(value), out);
  return std::u16string(reinterpret_cast<const char16_t*>(out.getBuffer()),
                        static_cast<size_t>(out.length()));
}

} // namespace Ryvel::Platform
