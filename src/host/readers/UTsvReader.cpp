// TSV: a header line, then id<TAB>source<TAB>target per line with \t, \n, \r, \\ and \xHH
// escapes.
#include "host/readers/UReaderInternals.h"
#include "platform/UText.h"

#include <istream>
#include <vector>

namespace Ryvel::Host {
namespace {

// Turns a byte offset in one line into its 1-based character column. In "щ\tx" the 'x' is at byte
// 3 and gets column 3, because "щ" takes two bytes but counts as one character.
uint64_t ColumnOf(std::string_view aLine, size_t aOffset) {
  uint64_t line = 0, column = 0;
  Detail::LocateOffset(aLine, aOffset, line, column);
  return column;
}

// Splits at TABs; aStarts receives the byte offset of every field.
std::vector<std::string_view> SplitFields(std::string_view aLine, std::vector<size_t>& aStarts) {
  // Even an empty line yields one empty field. "a\t\tb" yields "a", "" and "b" with starts 0, 2
  // and 3, and a trailing TAB yields an empty last field.
  std::vector<std::string_view> fields;
  aStarts.clear();
  size_t start = 0;
  while (true) {
    const size_t tab = aLine.find('\t', start);
    aStarts.push_back(start);
    fields.push_back(aLine.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos)
      return fields;
    start = tab + 1;
  }
}

// Holds one line's file name, number and text so that faults carry their column. FText is a view
// and FFileName a reference, so a reader must not outlive the line and name it was built from.
class TTsvLineReader {
public:
  TTsvLineReader(const std::string& aFileName, uint64_t aLine, std::string_view aText)
      : FFileName(aFileName), FLine(aLine), FText(aText) {}

  [[noreturn]] void Fail(size_t aOffset, const std::string& aWhat) const {
    throw EReadError(FFileName, FLine, ColumnOf(FText, aOffset), aWhat);
  }

  // aFieldStart is the byte offset of the field in the line, so each fault points at its
  // backslash: in a field that starts at byte 5 and holds "a\q", the fault is at byte 6.
  std::string Unescape(std::string_view aField, size_t aFieldStart) const {
    std::string out;
    out.reserve(aField.size());
    bool bytes = false; // a \xHH escape was used
    for (size_t i = 0; i < aField.size(); ++i) {
      if (aField[i] != '\\') {
        out += aField[i];
        continue;
      }
      // A backslash in the last position has no escape letter after it.
      if (i + 1 == aField.size())
        Fail(aFieldStart + i, "a lone '\\' at the end of a field " + std::string(Expected));
      switch (aField[++i]) {
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      case 'x':
        // HexByte reads the two bytes after the 'x'. Skipping them here lets the loop's ++i land
        // after the digits: in "\x41z" i moves from 1 to 3, then to 4, which is the 'z'.
        out += HexByte(aField, i, aFieldStart);
        i += 2;
        bytes = true;
        break;
      default:
        // i has already moved past the backslash, so i - 1 points back at it.
        Fail(aFieldStart + i - 1, std::string("bad escape '\\") + aField[i] + "' " + Expected);
      }
    }
    // Bytes written as escapes must still make UTF-8 text.
    if (bytes && Ryvel::Platform::ValidUtf8Prefix(out) != out.size())
      Fail(aFieldStart, "the \\x escapes of this field make invalid UTF-8 (TSV files are UTF-8)");
    return out;
  }

private:
  static constexpr const char* Expected = "(expected \\t, \\n, \\r, \\\\ or \\xHH)";

  static int HexValue(char c) {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  }

  // The byte of the \xHH escape whose 'x' is at aField[aX].
  char HexByte(std::string_view aField, size_t aX, size_t aFieldStart) const {
    // A digit missing at the end of the field counts as bad, just like a byte that is not a hex
    // digit.
    const int high = aX + 1 < aField.size() ? HexValue(aField[aX + 1]) : -1;
    const int low = aX + 2 < aField.size() ? HexValue(aField[aX + 2]) : -1;
    if (high < 0 || low < 0)
      Fail(aFieldStart + aX - 1, "bad escape: \\x takes two hex digits (\\x07)");
    if (high == 0 && low == 0)
      Fail(aFieldStart + aX - 1, "an escaped NUL byte (\\x00), which would cut the text short");
    // For "\x4A", high is 4 and low is 10, giving 74, which is 'J'.
    return static_cast<char>(high * 16 + low);
  }

  const std::string& FFileName;
  uint64_t FLine;
  std::string_view FText;
};

} // namespace

// Does the reverse of Unescape. TAB, LF, CR and backslash get letter escapes, and other bytes
// below 0x20 and DEL become \xHH with upper-case digits (0x1B becomes "\x1B"). Bytes from 0x80 up
// pass through unchanged, so UTF-8 text stays as it is.
std::string EscapeTsvField(std::string_view aText) {
  std::string out;
  out.reserve(aText.size());
  for (const char c : aText) {
    switch (c) {
    case '\t':
      out += "\\t";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\\':
      out += "\\\\";
      break;
    default:
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        static constexpr char digits[] = "0123456789ABCDEF";
        out += "\\x";
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[c & 0xF];
      } else {
        out += c;
      }
    }
  }
  return out;
}

namespace {

// Reads TSV lines from aLines: the first line that is not empty is the header.
void ReadTsvLines(Detail::TLineReader& aLines, const std::string& aFileName,
                  const TReadOptions& aOptions, const TSegmentSink& aSink) {
  std::string line;
  std::vector<size_t> starts;
  // BytesRead at the last Advanced call; progress is reported once at least 1 MiB more has been
  // read since then.
  uint64_t reported = 0;
  bool header = true;
  while (aLines.Next(line)) {
    const uint64_t lineNo = aLines.LineNumber();
    if (aOptions.Progress && aLines.BytesRead() - reported >= (1u << 20)) {
      aOptions.Progress->Advanced(aLines.BytesRead());
      reported = aLines.BytesRead();
    }
    std::string_view text(line);
    if (lineNo == 1 && text.substr(0, 3) == "\xEF\xBB\xBF")
      text.remove_prefix(3);
    const TTsvLineReader reader(aFileName, lineNo, text);
    // The whole line is checked for UTF-8 and NUL before it is split, so the fields and columns
    // used later come from valid text.
    const size_t valid = Ryvel::Platform::ValidUtf8Prefix(text);
    if (valid != text.size())
      reader.Fail(valid, "invalid UTF-8 byte sequence (TSV files are read as UTF-8)");
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
      reader.Fail(nul, "a NUL byte, which a TSV file cannot hold (a UTF-16 file?)");
    // Empty lines are skipped anywhere, including before the header, but they still count in the
    // line numbers.
    if (text.empty())
      continue;
    const std::vector<std::string_view> fields = SplitFields(text, starts);
    if (fields.size() != 3) {
      // With too many fields, the fault points at the third TAB: for "a\tb\tc\td" the starts are
      // 0, 2, 4 and 6, so the fault is at byte 5. With too few fields, it points at the end of the
      // line.
      const size_t at = fields.size() > 3 ? starts[3] - 1 : text.size();
      reader.Fail(at, (header ? "expected the header line id<TAB>source<TAB>target, found "
                              : "expected 3 fields id<TAB>source<TAB>target, found ") +
                          std::to_string(fields.size()) +
                          (fields.size() == 1 ? " field" : " fields"));
    }
    // Any three-field first line is taken as the header; what its fields say is not checked.
    if (header) {
      header = false;
      continue; // the header names the columns
    }
    TSourceSegment seg;
    seg.Id = reader.Unescape(fields[0], starts[0]);
    seg.Source = reader.Unescape(fields[1], starts[1]);
    seg.Target = reader.Unescape(fields[2], starts[2]);
    if (seg.Id.empty())
      seg.Id = std::to_string(lineNo);
    seg.Line = lineNo;
    // Rows with an empty target are still fully checked but are not handed over; an empty source
    // is kept.
    if (!seg.Target.empty())
      aSink(std::move(seg));
  }
}

} // namespace

// istream::read sets failbit when it reaches the end with a short count, so only badbit is a read
// error, and gcount gives the bytes actually read. This entry point never calls Started or
// Finished, but ReadTsvLines still calls Advanced when a Progress is set.
void ReadTsvStream(std::istream& aInput, const std::string& aFileName, const TReadOptions& aOptions,
                   const TSegmentSink& aSink) {
  Detail::TLineReader lines(aFileName, [&](char* aBuffer, size_t aSize) {
    aInput.read(aBuffer, static_cast<std::streamsize>(aSize));
    if (aInput.bad())
      throw EReadError(aFileName, 0, 0, "read error");
    return static_cast<size_t>(aInput.gcount());
  });
  ReadTsvLines(lines, aFileName, aOptions, aSink);
}

namespace Detail {

// Started is given the file size before reading. Finished is called only when reading completes,
// so a line that throws leaves the progress unfinished.
void ReadTsv(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink) {
  if (aOptions.Progress)
    aOptions.Progress->Started(aInput.Name(), aInput.Size());
  TLineReader lines(aInput.Name(),
                    [&](char* aBuffer, size_t aSize) { return aInput.Read(aBuffer, aSize); });
  ReadTsvLines(lines, aInput.Name(), aOptions, aSink);
  if (aOptions.Progress)
    aOptions.Progress->Finished();
}

} // namespace Detail
} // namespace Ryvel::Host
