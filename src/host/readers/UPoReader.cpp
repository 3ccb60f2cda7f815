// gettext PO, read as a stream: a line at a time, one entry held at a time, so memory does not
// grow with the file. Lines end at LF, CR LF or a lone CR. Every entry is named by the line of
// its msgid keyword.
#include "host/readers/UReaderInternals.h"

#include "platform/UText.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ryvel::Host::Detail {
namespace {

std::string LowerName(std::string aName) {
  // Lowercases byte by byte, so charset names compare regardless of case.
  std::transform(aName.begin(), aName.end(), aName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return aName;
}

// These names need no conversion: no charset at all, the spellings of UTF-8, ASCII, and the
// template placeholder.
bool IsUtf8Name(const std::string& aName) {
  const std::string lower = LowerName(aName);
  // "CHARSET" is the placeholder of an unfilled template.
  return lower.empty() || lower == "utf-8" || lower == "utf8" || lower == "charset" ||
         lower == "ascii" || lower == "us-ascii";
}

// A charset whose text is not 8-bit: a PO file is never in it.
bool IsWideName(const std::string& aName) {
  const std::string lower = LowerName(aName);
  // rfind(x, 0) == 0 is a prefix test, so "UTF-16LE" and "UCS-2BE" match as well.
  return lower.rfind("utf-16", 0) == 0 || lower.rfind("utf-32", 0) == 0 ||
         lower.rfind("ucs-2", 0) == 0 || lower.rfind("ucs-4", 0) == 0 || lower == "utf16" ||
         lower == "utf32";
}

bool HasNonAscii(std::string_view aText) {
  return std::any_of(aText.begin(), aText.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The charset named by a Content-Type header line in aText ("...charset=KOI8-R\n...").
std::string CharsetOf(std::string_view aText) {
  size_t pos = aText.find("Content-Type:");
  if (pos == std::string_view::npos)
    return {};
  // In the raw head the header's lines are separated by the two characters backslash and n, so a
  // backslash ends the line as a CR or LF does.
  const size_t lineEnd = aText.find_first_of("\r\n\\", pos);
  const std::string_view line =
      aText.substr(pos, lineEnd == std::string_view::npos ? lineEnd : lineEnd - pos);
  pos = line.find("charset=");
  if (pos == std::string_view::npos)
    return {};
  // 8 is the length of "charset="; from "text/plain; charset=KOI8-R" this gives "KOI8-R".
  const std::string_view value = line.substr(pos + 8);
  return std::string(value.substr(0, value.find_first_of(" ;\t\"")));
}

// The value of the header's "Language:" field in aText; empty when there is none.
std::string LanguageOf(std::string_view aText) {
  size_t pos = 0;
  while ((pos = aText.find("Language:", pos)) != std::string_view::npos) {
    // A field name starts a line: not "X-Language:" or "Language-Team:".
    if (pos == 0 || aText[pos - 1] == '\n') {
      const std::string_view rest = aText.substr(pos + 9);
      const size_t start = rest.find_first_not_of(" \t");
      if (start == std::string_view::npos)
        return {};
      const std::string_view value = rest.substr(start);
      // For example, "Language: ru\n" gives "ru".
      return std::string(value.substr(0, value.find_first_of(" \t\r\n")));
    }
    // 9 is the length of "Language:"; the search goes on past a match that does not start a line.
    pos += 9;
  }
  return {};
}

// Turns the bytes of the file's strings into UTF-8 by the header's charset.
class TPoTextDecoder {
public:
  TPoTextDecoder(const std::string& aFileName, std::string aCharset, uint64_t aHeaderLine)
      : FFileName(aFileName), FCharset(std::move(aCharset)), FUtf8(IsUtf8Name(FCharset)) {
    std::u16string probe;
    if (IsWideName(FCharset))
      throw EReadError(FFileName, aHeaderLine, 0,
                       "the header declares charset=" + FCharset +
                           ", but a PO file is 8-bit text (correct the header's Content-Type, "
                           "usually to charset=UTF-8)");
    // Converting an empty text only probes the charset, so an unknown name is reported at the
    // header line rather than at the first entry.
    if (!FUtf8 && !Platform::ConvertFromCodePage("", FCharset.c_str(), probe))
      throw EReadError(FFileName, aHeaderLine, 0,
                       "unknown charset '" + FCharset + "' in the header's Content-Type");
  }

  std::string Decode(const std::string& aText, uint64_t aLine) const {
    if (FUtf8) {
      // Lines have been checked as they were read; escapes such as \xFF are not.
      if (Platform::ValidUtf8Prefix(aText) != aText.size())
        throw EReadError(FFileName, aLine, 0,
                         "invalid UTF-8 in this entry (the header declares charset=" +
                             (FCharset.empty() ? std::string("UTF-8") : FCharset) + ")");
      // Text that is already UTF-8 is returned unchanged.
      return aText;
    }
    // Text in a legacy code page is almost never valid UTF-8 as well: when it is, the file
    // was saved as UTF-8 and the header names the wrong charset.
    if (HasNonAscii(aText) && Platform::ValidUtf8Prefix(aText) == aText.size())
      throw EReadError(FFileName, aLine, 0,
                       "this entry is UTF-8 text, but the header declares charset=" + FCharset +
                           " (correct the header's Content-Type to charset=UTF-8)");
    std::u16string wide;
    Platform::ConvertFromCodePage(aText, FCharset.c_str(), wide);
    // A charset such as UTF-7 can spell a NUL without a zero byte: it would cut the text short
    // like an escaped one.
    if (wide.find(u'\0') != std::u16string::npos)
      throw EReadError(FFileName, aLine, 0,
                       "a NUL character in this entry (decoded from charset=" + FCharset +
                           "), which would cut the text short");
    return Platform::Utf16ToUtf8(wide);
  }

private:
  // This refers to the name held by the input, which must outlive the decoder.
  const std::string& FFileName;
  std::string FCharset;
  bool FUtf8;
};

// One entry as it is read.
struct TPoEntry {
  // Set by the first msgctxt or msgid of an entry, which also fixes Obsolete and Fuzzy.
  bool Started = false;
  bool Obsolete = false;
  bool Fuzzy = false;
  bool HasContext = false;
  bool HasId = false;
  bool HasPlural = false;
  bool HasString = false;
  uint64_t IdLine = 0;
  std::string Context, Id, Plural, String;
  // The map keeps the forms sorted by index, so Emit hands them over in ascending order whatever
  // their order in the file.
  std::map<unsigned, std::string> Forms; // msgstr[N]

  // Once it is complete, the next keyword, flag line or comment flushes the entry.
  bool Complete() const { return HasString || !Forms.empty(); }
};

enum class TField { None, Context, Id, Plural, String, Form };

class TPoReader {
public:
  TPoReader(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink)
      : FInput(aInput), FOptions(aOptions), FSink(aSink),
        FUtf8Lines(IsUtf8Name(CharsetOf(aInput.Head()))) {}

  void Read() {
    IReadProgress* progress = FOptions.Progress;
    if (progress)
      progress->Started(FInput.Name(), FInput.Size());
    TLineReader lines(FInput.Name(),
                      [&](char* aBuffer, size_t aSize) { return FInput.Read(aBuffer, aSize); });
    std::string line;
    uint64_t reported = 0;
    while (lines.Next(line)) {
      FLine = lines.LineNumber();
      // Progress is reported at most once per MiB read.
      if (progress && lines.BytesRead() - reported >= (1u << 20)) {
        progress->Advanced(lines.BytesRead());
        reported = lines.BytesRead();
      }
      std::string_view text(line);
      // A byte order mark is removed only from the first line.
      if (FLine == 1 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
      ReadLine(text);
    }
    Flush();
    if (progress)
      progress->Finished();
  }

private:
  // aLine is one line, so the line number comes from FLine and LocateOffset supplies only the
  // column.
  [[noreturn]] void Fail(std::string_view aLine, size_t aOffset, const std::string& aWhat) const {
    uint64_t line = 0, column = 0;
    LocateOffset(aLine, aOffset, line, column);
    throw EReadError(FInput.Name(), FLine, column, aWhat);
  }

  void ReadLine(std::string_view aLine) {
    // A NUL is rejected before any other check, so a UTF-16 file fails here on its first line.
    if (const size_t nul = aLine.find('\0'); nul != std::string_view::npos)
      Fail(aLine, nul, "a NUL byte, which a PO file cannot hold (a UTF-16 file?)");
    if (FUtf8Lines) {
      const size_t valid = Platform::ValidUtf8Prefix(aLine);
      if (valid != aLine.size())
        Fail(aLine, valid,
             "invalid multibyte sequence (the file is read as UTF-8, as its header "
             "declares)");
    }
    size_t pos = SkipBlanks(aLine, 0);
    if (pos == aLine.size())
      return;
    if (aLine[pos] == '#') {
      // "#~" marks an obsolete statement, which is parsed like any other; "#~|" lines, which hold
      // previous strings, are ignored.
      if (aLine.substr(pos, 2) == "#~") {
        pos = SkipBlanks(aLine, pos + 2);
        if (pos < aLine.size() && aLine[pos] != '|')
          ReadStatement(aLine, pos, true);
      } else if (aLine.substr(pos, 2) == "#,") {
        ReadFlags(aLine.substr(pos + 2));
      } else if (FEntry.Complete()) {
        Flush(); // a comment starts the next entry
      }
      return;
    }
    ReadStatement(aLine, pos, false);
  }

  static size_t SkipBlanks(std::string_view aLine, size_t aPos) {
    while (aPos < aLine.size() && (aLine[aPos] == ' ' || aLine[aPos] == '\t'))
      ++aPos;
    return aPos;
  }

  void ReadFlags(std::string_view aFlags) {
    // A flag line after a complete entry belongs to the next one, so the entry is flushed first
    // and fuzzy waits in FPendingFuzzy until StartEntry.
    if (FEntry.Complete())
      Flush();
    size_t start = 0;
    // The loop visits each comma-separated field, trimmed of blanks; " fuzzy, c-format" gives
    // "fuzzy" and "c-format".
    while (start <= aFlags.size()) {
      size_t end = aFlags.find(',', start);
      if (end == std::string_view::npos)
        end = aFlags.size();
      std::string_view flag = aFlags.substr(start, end - start);
      while (!flag.empty() && (flag.front() == ' ' || flag.front() == '\t'))
        flag.remove_prefix(1);
      while (!flag.empty() && (flag.back() == ' ' || flag.back() == '\t'))
        flag.remove_suffix(1);
      if (flag == "fuzzy")
        FPendingFuzzy = true;
      start = end + 1;
    }
  }

  // A keyword with its string, or a string that continues the last keyword's.
  void ReadStatement(std::string_view aLine, size_t aPos, bool aObsolete) {
    if (aLine[aPos] == '"') {
      // A bare string continues the field that the last keyword selected, through FTarget.
      if (FField == TField::None)
        Fail(aLine, aPos, "a string without a keyword before it (expected msgid, msgstr, ...)");
      ReadString(aLine, aPos, *FTarget);
      return;
    }
    size_t end = aPos;
    while (end < aLine.size() &&
           (std::isalpha(static_cast<unsigned char>(aLine[end])) || aLine[end] == '_'))
      ++end;
    const std::string_view keyword = aLine.substr(aPos, end - aPos);
    size_t next = end;
    if (keyword == "domain") {
      // A domain line ends the current entry and leaves no field open.
      Flush();
      FField = TField::None;
      return;
    }
    if (keyword == "msgctxt" || keyword == "msgid") {
      if (FEntry.Complete())
        Flush();
      // StartEntry keeps the state from msgctxt, so a msgid may follow it; a msgid or msgctxt
      // after a msgid without msgstr fails here.
      if (FEntry.HasId)
        Fail(aLine, aPos,
             "missing 'msgstr' section: a new entry starts before the last one has "
             "its translation");
      StartEntry(aObsolete);
      if (keyword == "msgctxt") {
        if (FEntry.HasContext)
          Fail(aLine, aPos, "a second msgctxt in one entry");
        FEntry.HasContext = true;
        Select(TField::Context, FEntry.Context);
      } else {
        FEntry.HasId = true;
        FEntry.IdLine = FLine;
        Select(TField::Id, FEntry.Id);
      }
    } else if (keyword == "msgid_plural") {
      // msgid_plural must come once, after the msgid and before any msgstr.
      if (!FEntry.HasId || FEntry.Complete() || FEntry.HasPlural)
        Fail(aLine, aPos, "msgid_plural belongs right after a msgid");
      FEntry.HasPlural = true;
      Select(TField::Plural, FEntry.Plural);
    } else if (keyword == "msgstr") {
      if (!FEntry.HasId)
        Fail(aLine, aPos, "missing 'msgid' section before this msgstr");
      if (next < aLine.size() && aLine[next] == '[') {
        if (!FEntry.HasPlural)
          Fail(aLine, aPos, "msgstr[N] without a msgid_plural before it");
        const size_t close = aLine.find(']', next);
        const std::string_view digits = close == std::string_view::npos
                                            ? std::string_view()
                                            : aLine.substr(next + 1, close - next - 1);
        // A limit of four digits keeps stoul from overflowing; "msgstr[12]" selects form 12. A
        // missing ']' yields empty digits and fails, so close is never npos below.
        if (digits.empty() || digits.size() > 4 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
          Fail(aLine, next, "malformed plural form index (expected msgstr[N])");
        const auto index = static_cast<unsigned>(std::stoul(std::string(digits)));
        if (FEntry.Forms.count(index))
          Fail(aLine, aPos, "a second msgstr[" + std::string(digits) + "] in one entry");
        Select(TField::Form, FEntry.Forms[index]);
        next = close + 1;
      } else {
        if (FEntry.HasPlural)
          Fail(aLine, aPos, "after msgid_plural the translations are msgstr[0], msgstr[1], ...");
        // A second plain msgstr in the same entry is rejected here.
        if (FEntry.HasString)
          Fail(aLine, aPos, "missing 'msgid' section before this msgstr");
        FEntry.HasString = true;
        Select(TField::String, FEntry.String);
      }
    } else {
      Fail(aLine, aPos,
           keyword.empty() ? std::string("syntax error")
                           : "keyword \"" + std::string(keyword) + "\" unknown");
    }
    // The string may follow the keyword on the same line; otherwise it comes on the following
    // lines as continuation strings.
    next = SkipBlanks(aLine, next);
    if (next < aLine.size())
      ReadString(aLine, next, *FTarget);
  }

  void StartEntry(bool aObsolete) {
    // Only the first keyword of an entry records obsolete and fuzzy, and it consumes the pending
    // fuzzy flag.
    if (FEntry.Started)
      return;
    FEntry.Started = true;
    FEntry.Obsolete = aObsolete;
    FEntry.Fuzzy = FPendingFuzzy;
    FPendingFuzzy = false;
  }

  void Select(TField aField, std::string& aTarget) {
    FField = aField;
    FTarget = &aTarget;
  }

  // A quoted string with C escapes at aLine[aPos], appended to aOut; nothing but blanks may
  // follow it on the line.
  void ReadString(std::string_view aLine, size_t aPos, std::string& aOut) const {
    if (aLine[aPos] != '"')
      Fail(aLine, aPos, "syntax error: expected a string in double quotes");
    size_t i = aPos + 1;
    while (true) {
      if (i >= aLine.size())
        Fail(aLine, aPos, "end-of-line within string");
      const char c = aLine[i];
      if (c == '"')
        break;
      if (c != '\\') {
        aOut += c;
        ++i;
        continue;
      }
      // A backslash at the end of the line leaves the string unclosed.
      if (++i >= aLine.size())
        Fail(aLine, aPos, "end-of-line within string");
      const char e = aLine[i++];
      switch (e) {
      case 'n':
        aOut += '\n';
        break;
      case 't':
        aOut += '\t';
        break;
      case 'r':
        aOut += '\r';
        break;
      case 'a':
        aOut += '\a';
        break;
      case 'b':
        aOut += '\b';
        break;
      case 'f':
        aOut += '\f';
        break;
      case 'v':
        aOut += '\v';
        break;
      case '\\':
      case '"':
      case '\'':
      case '?':
        aOut += e;
        break;
      case 'x': {
        unsigned value = 0;
        size_t digits = 0;
        // \x takes at most two hex digits, so "\x41B" gives 'A' followed by 'B'.
        while (i < aLine.size() && std::isxdigit(static_cast<unsigned char>(aLine[i])) &&
               digits < 2) {
          value =
              value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(aLine[i]))
                                                     ? aLine[i] - '0'
                                                     : std::tolower(aLine[i]) - 'a' + 10);
          ++i;
          ++digits;
        }
        if (digits == 0)
          Fail(aLine, i - 2, "invalid control sequence");
        AppendByte(aLine, i, value, aOut);
        break;
      }
      default:
        // An octal escape takes up to three digits and is cut to a byte: "\777" is 0x1FF, which
        // becomes 0xFF.
        if (e >= '0' && e <= '7') {
          unsigned value = static_cast<unsigned>(e - '0');
          for (int k = 0; k < 2 && i < aLine.size() && aLine[i] >= '0' && aLine[i] <= '7'; ++k)
            value = value * 8 + static_cast<unsigned>(aLine[i++] - '0');
          AppendByte(aLine, i, value & 0xFF, aOut);
          break;
        }
        Fail(aLine, i - 2, "invalid control sequence");
      }
    }
    // The closing quote is at i; only blanks may follow it.
    const size_t after = SkipBlanks(aLine, i + 1);
    if (after < aLine.size())
      Fail(aLine, after, "syntax error: text after the closing quote");
  }

  // A byte written as an escape: a NUL would end the text where the plug-in reads it.
  void AppendByte(std::string_view aLine, size_t aPos, unsigned aValue, std::string& aOut) const {
    if (aValue == 0)
      Fail(aLine, aPos, "an escaped NUL byte, which would cut the text short");
    aOut += static_cast<char>(aValue);
  }

  // The entry read so far is complete: hand its translations over.
  void Flush() {
    // The entry is moved out and the state reset first, so the reader is clean even when a check
    // below throws.
    TPoEntry entry = std::move(FEntry);
    FEntry = TPoEntry{};
    FField = TField::None;
    FTarget = nullptr;
    if (!entry.HasId)
      return;
    if (!entry.Complete())
      throw EReadError(FInput.Name(), entry.IdLine, 0,
                       "missing 'msgstr' section: this entry has no translation line");
    if (entry.HasPlural && entry.Forms.empty())
      throw EReadError(FInput.Name(), entry.IdLine, 0, "msgid_plural without msgstr[N]");
    // The header is the entry with an empty msgid and no msgctxt.
    const bool header = entry.Id.empty() && !entry.HasContext;
    // Only a header that is the first entry sets the charset; a later header-like entry changes
    // nothing.
    if (header && !entry.Obsolete && !FDecoder && !FSeenEntry) {
      FDecoder.emplace(FInput.Name(), CharsetOf(entry.String), entry.IdLine);
      WarnIfNotRussian(FOptions, FInput.Name(), entry.IdLine, LanguageOf(entry.String));
    }
    FSeenEntry = true;
    if (header || entry.Obsolete || (FOptions.SkipFuzzy && entry.Fuzzy))
      return;
    // With no header before the first real entry, the decoder gets an empty charset, which
    // IsUtf8Name treats as UTF-8.
    if (!FDecoder)
      FDecoder.emplace(FInput.Name(), std::string(), 0); // no header: UTF-8
    Emit(entry);
  }

  void Emit(const TPoEntry& aEntry) const {
    const uint64_t line = aEntry.IdLine;
    const std::string lineId = std::to_string(line);
    const std::string context = FDecoder->Decode(aEntry.Context, line);
    const std::string msgid = FDecoder->Decode(aEntry.Id, line);
    if (aEntry.HasPlural) {
      const std::string msgidPlural = FDecoder->Decode(aEntry.Plural, line);
      for (const auto& [index, form] : aEntry.Forms) {
        std::string target = FDecoder->Decode(form, line);
        if (!target.empty())
          FSink(TSourceSegment{lineId + "[" + std::to_string(index) + "]",
                               index == 0 ? msgid : msgidPlural, std::move(target), context, line});
      }
      return;
    }
    std::string target = FDecoder->Decode(aEntry.String, line);
    if (!target.empty())
      FSink(TSourceSegment{lineId, msgid, std::move(target), context, line});
  }

  TInputFile& FInput;
  const TReadOptions& FOptions;
  const TSegmentSink& FSink;
  // Lines are checked as UTF-8 when the header near the top of the file names no other
  // charset (or there is none).
  bool FUtf8Lines;
  uint64_t FLine = 0;
  TPoEntry FEntry;
  TField FField = TField::None;
  std::string* FTarget = nullptr; // the string the last keyword opened
  bool FPendingFuzzy = false;
  bool FSeenEntry = false;
  // Created on the first flush that needs it: at the header, or at the first entry when there is
  // no header.
  std::optional<TPoTextDecoder> FDecoder;
};

} // namespace

void ReadPo(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink) {
  TPoReader reader(aInput, aOptions, aSink);
  reader.Read();
}

} // namespace Ryvel::Host::Detail
