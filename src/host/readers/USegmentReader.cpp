// Format detection and dispatch to the per-format readers.
#include "host/readers/UReaderInternals.h"

#include <algorithm>

namespace Ryvel::Host {
namespace {

std::string Location(const std::string& aFile, uint64_t aLine, uint64_t aColumn) {
  std::string out = aFile;
  if (aLine) {
    out += ":" + std::to_string(aLine);
    if (aColumn)
      out += ":" + std::to_string(aColumn);
  }
  return out;
}

std::string LowerExtension(const std::filesystem::path& aPath) {
  std::string ext = aPath.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

TFileFormat SniffFormat(std::string_view aHead) {
  std::string head(aHead);
  // UTF-16 text: drop the zero bytes so the markup can be recognised.
  if (head.size() >= 2 && (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF"))
    head.erase(std::remove(head.begin(), head.end(), '\0'), head.end());
  if (head.find("<xliff") != std::string::npos)
    return TFileFormat::Xliff;
  if (head.find("<tmx") != std::string::npos)
    return TFileFormat::Tmx;
  if (head.rfind("msgid ", 0) == 0 || head.find("\nmsgid ") != std::string::npos ||
      head.find("\rmsgid ") != std::string::npos)
    return TFileFormat::Po;
  // The first line that is not empty is a TSV header.
  const size_t start = head.find_first_not_of("\r\n");
  if (start == std::string::npos)
    return TFileFormat::Unknown;
  const std::string first = head.substr(start, head.find_first_of("\r\n", start) - start);
  if (std::count(first.begin(), first.end(), '\t') == 2)
    return TFileFormat::Tsv;
  return TFileFormat::Unknown;
}

} // namespace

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

EReadError::EReadError(std::string aFile, uint64_t aLine, uint64_t aColumn,
                       const std::string& aWhat)
    : std::runtime_error(Location(aFile, aLine, aColumn) + ": " + aWhat), FFile(std::move(aFile)),
      FLine(aLine), FColumn(aColumn), FReason(aWhat) {}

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
  case TFileFormat::PlainText:
    return;
  case TFileFormat::Unknown:
    break;
  }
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
