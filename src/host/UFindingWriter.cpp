#include "host/UFindingWriter.h"

#include "platform/UText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

namespace Ryvel::Host {
namespace {

// Width on a terminal, counted in characters.
size_t DisplayWidth(std::string_view s) { return Ryvel::Platform::Utf8CodePointCount(s); }

// Text columns hold one line each: control characters are shown escaped.
void WritePadded(std::ostream& aOut, std::string_view aText, size_t aWidth) {
  const std::string shown = EscapeTsvField(aText);
  aOut << shown;
  for (size_t w = DisplayWidth(shown); w < aWidth; ++w)
    aOut << ' ';
}

class TReport {
public:
  TReport(const std::vector<TFinding>& aFindings, const TSegmentTable& aSegments,
          const std::vector<std::string>& aFileNames)
      : FFindings(aFindings), FSegments(aSegments), FFileNames(aFileNames) {}

  void WriteText(std::ostream& aOut) const {
    size_t fileWidth = 0, idWidth = 0;
    for (const TFinding& f : FFindings) {
      fileWidth = std::max(fileWidth, DisplayWidth(EscapeTsvField(File(f))));
      idWidth = std::max(idWidth, DisplayWidth(EscapeTsvField(Segment(f).Id)));
    }
    for (const TFinding& f : FFindings) {
      WritePadded(aOut, File(f), fileWidth + 2);
      WritePadded(aOut, Segment(f).Id, idWidth + 2);
      aOut << EscapeTsvField(f.Word) << '\n';
    }
  }

  void WriteTsv(std::ostream& aOut) const {
    for (const TFinding& f : FFindings)
      aOut << EscapeTsvField(File(f)) << '\t' << EscapeTsvField(Segment(f).Id) << '\t'
           << EscapeTsvField(f.Word) << '\n';
  }

  // Field by field, so no line holds a second copy of a long segment.
  void WriteJson(std::ostream& aOut) const {
    for (const TFinding& f : FFindings) {
      const TSegmentView s = Segment(f);
      aOut << "{\"file\":" << Json(File(f)) << ",\"id\":" << Json(s.Id)
           << ",\"word\":" << Json(f.Word) << ",\"source\":" << Json(s.Source)
           << ",\"target\":" << Json(s.Target);
      if (!s.Context.empty())
        aOut << ",\"context\":" << Json(s.Context);
      aOut << "}\n";
    }
  }

private:
  TSegmentView Segment(const TFinding& aFinding) const { return FSegments[aFinding.Segment]; }
  const std::string& File(const TFinding& aFinding) const {
    return FFileNames[FSegments[aFinding.Segment].File];
  }
  // File names need not be UTF-8; replace what is not rather than fail the report.
  static std::string Json(std::string_view aText) {
    return nlohmann::json(std::string(aText))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  const std::vector<TFinding>& FFindings;
  const TSegmentTable& FSegments;
  const std::vector<std::string>& FFileNames;
};

} // namespace

void WriteFindings(std::ostream& aOut, TOutputFormat aFormat,
                   const std::vector<TFinding>& aFindings, const TSegmentTable& aSegments,
                   const std::vector<std::string>& aFileNames) {
  const TReport report(aFindings, aSegments, aFileNames);
  switch (aFormat) {
  case TOutputFormat::Text:
    return report.WriteText(aOut);
  case TOutputFormat::Tsv:
    return report.WriteTsv(aOut);
  case TOutputFormat::Json:
    return report.WriteJson(aOut);
  }
}

} // namespace Ryvel::Host
