// Format detection and dispatch to the per-format readers.
#include "host/readers/UReaderInternals.h"

#include <algorithm>

namespace Ryvel::Host {
namespace {

// Builds "file", "file:line" or "file:line:column". A column is shown only together with a line,
// so Location("a.po", 0, 5) gives just "a.po"; both EReadError messages and warnings start with
// this text.
std::string Location(const std::string& aFile, uint64_t aLine, uint64_t aColumn) {
  std::string out = aFile;
  if (aLine) {
    out += ":" + std::to_string(aLine);
    if (aColumn)
      out += ":" + std::to_string(aColumn);
  }
  return out;
}

// Lower-cases the extension byte by byte, so "Doc.XLF" compares as ".xlf". The cast to unsigned
// char keeps bytes above 0x7F from reaching tolower as negative values.
std::string LowerExtension(const std::filesystem::path& aPath) {
  std::string ext = aPath.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// Guesses the format from the first bytes of the file, trying XLIFF, TMX, PO and then TSV. The
// first match wins, so a head that holds both "<xliff" and "msgid " is XLIFF.
TFileFormat SniffFormat(std::string_view aHead) {
  std::string head(aHead);
  // UTF-16 text: drop the zero bytes so the markup can be recognised.
  if (head.size() >= 2 && (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF"))
    head.erase(std::remove(head.begin(), head.end(), '\0'), head.end());
  if (head.find("<xliff") != std::string::npos)
    return TFileFormat::Xliff;
  if (head.find("<tmx") != std::string::npos)
    return TFileFormat::Tmx;
  // "msgid " counts only where it opens a line (at the start, or after LF or CR), so the same word
  // inside other text does not make the file PO.
  if (head.rfind("msgid ", 0) == 0 || head.find("\nmsgid ") != std::string::npos ||
      head.find("\rmsgid ") != std::string::npos)
    return TFileFormat::Po;
  // The first line that is not empty is a TSV header.
  const size_t start = head.find_first_not_of("\r\n");
  if (start == std::string::npos)
    return TFileFormat::Unknown;
  // When the head has no line end after start, find_first_of gives npos and substr clamps the
  // length, so the rest of the head is taken as the line.
  const std::string first = head.substr(start, head.find_first_of("\r\n", start) - start);
  // Exactly two TABs means three fields: "id\tsource\ttarget" passes, while a first line with one
  // or three TABs gives Unknown.
  if (std::count(first.begin(), first.end(), '\t') == 2)
    return TFileFormat::Tsv;
  return TFileFormat::Unknown;
}

} // namespace

// Unknown falls out of the switch to "unknown", and so does any value that is not an enumerator.
const char* FileFormatName(TFileFormat aFormat) {
  switch (aFormat) {
  case TFileFormat::Xliff:
    return "XLIFF";
  case TFileFormat::Tmx:
    return "TMX";
  case TFileFormat::Po:
    return "PO";
  case TFileFormat::Tsv:
    return "TSV";
  case TFileFormat::PlainText:
    return "plain text";
  case TFileFormat::Unknown:
    break;
  }
  return "unknown";
}

// what() carries the location prefix, while Reason keeps the bare message for callers that place
// the location themselves.
EReadError::EReadError(std::string aFile, uint64_t aLine, uint64_t aColumn,
                       const std::string& aWhat)
    : std::runtime_error(Location(aFile, aLine, aColumn) + ": " + aWhat), FFile(std::move(aFile)),
      FLine(aLine), FColumn(aColumn), FReason(aWhat) {}

// Built once, on the first call. Its order is the 1.2 values, then the values only 2.x adds, then
// the two pseudo-states.
const std::vector<std::string>& SegmentStateNames() {
  static const std::vector<std::string> names = {
      // XLIFF 1.2
      "new", "needs-translation", "needs-adaptation", "needs-l10n", "needs-review-translation",
      "needs-review-adaptation", "needs-review-l10n", "translated", "signed-off", "final",
      // XLIFF 2.x (translated and final are shared)
      "initial", "reviewed",
      // not states of their own: the approved flag and the absence of a state
      "approved", "none"};
  return names;
}

// Any name that starts with "x-" and has something after it is accepted without a list, but "x-"
// alone is not. All other names must match an entry exactly, case included.
bool IsSegmentStateName(std::string_view aName) {
  if (aName.size() > 2 && aName.substr(0, 2) == "x-")
    return true;
  const std::vector<std::string>& names = SegmentStateNames();
  return std::find(names.begin(), names.end(), aName) != names.end();
}

// The first two letters are compared case-insensitively, and the third byte, if any, must be a
// separator. So "RU", "ru_RU" and "ru@latin" are Russian, but "rus" is not.
bool IsRussianLanguage(std::string_view aTag) {
  if (aTag.size() < 2 || std::tolower(static_cast<unsigned char>(aTag[0])) != 'r' ||
      std::tolower(static_cast<unsigned char>(aTag[1])) != 'u')
    return false;
  return aTag.size() == 2 || aTag[2] == '-' || aTag[2] == '_' || aTag[2] == '.' || aTag[2] == '@';
}

namespace Detail {

void WarnIfNotRussian(const TReadOptions& aOptions, const std::string& aFile, uint64_t aLine,
                      std::string_view aLanguage) {
  // Nothing to tell when there is no sink, no language is named, or the language is Russian.
  if (!aOptions.Warning || aLanguage.empty() || IsRussianLanguage(aLanguage))
    return;
  aOptions.Warning(Location(aFile, aLine, 0) + ": warning: the target language is '" +
                   std::string(aLanguage) +
                   "', not Russian; its text is checked with the Russian dictionary");
}

} // namespace Detail

// The extension decides first, so the head is sniffed only for other extensions. A .txt file is
// TSV when its head has a three-field first line and PlainText otherwise, never Unknown; any other
// extension takes the sniffed result.
TFileFormat DetectFileFormat(const TInputFile& aInput) {
  const std::string ext = LowerExtension(aInput.Path());
  if (ext == ".xlf" || ext == ".xliff" || ext == ".sdlxliff" || ext == ".mqxliff")
    return TFileFormat::Xliff;
  if (ext == ".tmx")
    return TFileFormat::Tmx;
  if (ext == ".po" || ext == ".pot")
    return TFileFormat::Po;
  if (ext == ".tsv")
    return TFileFormat::Tsv;
  const TFileFormat sniffed = SniffFormat(aInput.Head());
  if (ext == ".txt")
    return sniffed == TFileFormat::Tsv ? TFileFormat::Tsv : TFileFormat::PlainText;
  return sniffed;
}

// An EReadError from opening the file becomes Unknown; any other exception passes on to the
// caller.
TFileFormat DetectFileFormat(const std::filesystem::path& aPath) {
  try {
    const TInputFile input(aPath);
    return DetectFileFormat(input);
  } catch (const EReadError&) {
    return TFileFormat::Unknown;
  }
}

void ReadSegments(TInputFile& aInput, TFileFormat aFormat, const TReadOptions& aOptions,
                  const TSegmentSink& aSink) {
  // Rewinds so the chosen reader starts at the first byte even if aInput was read from before.
  aInput.Rewind();
  switch (aFormat) {
  case TFileFormat::Xliff:
    return Detail::ReadXliff(aInput, aOptions, aSink);
  case TFileFormat::Tmx:
    return Detail::ReadTmx(aInput, aOptions, aSink);
  case TFileFormat::Po:
    return Detail::ReadPo(aInput, aOptions, aSink);
  case TFileFormat::Tsv:
    return Detail::ReadTsv(aInput, aOptions, aSink);
  // Nothing is handed to aSink: a plain text file holds no segments.
  case TFileFormat::PlainText:
    return;
  case TFileFormat::Unknown:
    break;
  }
  // Only Unknown gets here; it is reported without a line or column.
  throw EReadError(aInput.Name(), 0, 0,
                   "unknown file format (expected XLIFF .xlf/.xliff/.sdlxliff, TMX .tmx, "
                   "PO .po/.pot or TSV .tsv/.txt)");
}

void ReadSegments(const std::filesystem::path& aPath, TFileFormat aFormat,
                  const TReadOptions& aOptions, const TSegmentSink& aSink) {
  TInputFile input(aPath);
  ReadSegments(input, aFormat, aOptions, aSink);
}

} // namespace Ryvel::Host
