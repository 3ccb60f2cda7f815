// Printing the findings of a QA run: text lines for editors and CI, TSV, JSON (one object a
// line) or one SARIF 2.1.0 document.
#pragma once

#include "host/UWordFindings.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Ryvel::Host {

enum class TOutputFormat { Text, Tsv, Json, Sarif };

// A check of the run (one plug-in function): a SARIF rule.
struct TCheckInfo {
  std::string Id;   // stable: "<declaration>/<function>"
  std::string Name; // the function's name
  std::string Description;
};

// What every finding refers to.
struct TReportContext {
  const TSegmentTable& Segments;
  const std::vector<std::string>& FileNames; // by TSegmentView::File
  const std::vector<TCheckInfo>& Checks;     // by TWordFinding::Check
  std::string ToolVersion;
  // Whether suggestions were asked for: their field is then written for every finding.
  enum class TSuggestions { Off, Shown } Suggestions = TSuggestions::Off;
};

// Writes findings as they come, check by check. Text, TSV and JSON lines are written at once;
// SARIF is one document, written whole by Finish. Nothing at all is written when Finish is
// never called and nothing was passed to Write (a run that failed).
class TFindingWriter {
public:
  static std::unique_ptr<TFindingWriter> Create(std::ostream& aOut, TOutputFormat aFormat,
                                                const TReportContext& aContext);
  virtual ~TFindingWriter() = default;
  virtual void Write(const std::vector<TWordFinding>& aFindings) = 0;
  // The end of a successful run: a TSV header if no row came, the SARIF document.
  virtual void Finish() = 0;
};

// A URI reference for a file name as given: percent-encoded, "file://" before an absolute path.
std::string FileUri(const std::string& aFileName);

} // namespace Ryvel::Host
