#include "host/UFindingWriter.h"

#include "platform/UText.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace Ryvel::Host {
namespace {

using nlohmann::json;

// File names need not be UTF-8; what is not is replaced rather than fail the report.
std::string JsonText(std::string_view aText) {
  return json(std::string(aText)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Joined(const std::vector<std::string>& aItems, const char* aSeparator) {
  std::string out;
  for (const std::string& s : aItems)
    out += (out.empty() ? "" : aSeparator) + s;
  return out;
}

const std::vector<std::string>& SuggestionsOf(const TWordFinding& aFinding) {
  static const std::vector<std::string> none;
  return aFinding.Suggestions ? *aFinding.Suggestions : none;
}

class TWriterBase : public TFindingWriter {
public:
  TWriterBase(std::ostream& aOut, const TReportContext& aContext)
      : FOut(aOut), FContext(aContext) {}

protected:
  TSegmentView Segment(const TWordFinding& aFinding) const {
    return FContext.Segments[aFinding.Segment];
  }
  const std::string& File(const TWordFinding& aFinding) const {
    return FContext.FileNames[Segment(aFinding).File];
  }
  bool Suggesting() const { return FContext.Suggestions == TReportContext::TSuggestions::Shown; }

  std::ostream& FOut;
  const TReportContext& FContext;
};

// file:line:column: word (segment ID, N times; suggestions: a, b) -- the form compilers use,
// which editors and CI problem matchers pick up. The line is where the segment's entry starts
// in the file; the column counts the characters of the target before the word, from 1.
class TTextWriter final : public TWriterBase {
public:
  using TWriterBase::TWriterBase;
  void Write(const std::vector<TWordFinding>& aFindings) override {
    for (const TWordFinding& f : aFindings) {
      const TSegmentView s = Segment(f);
      FOut << EscapeTsvField(File(f));
      if (s.Line > 0) {
        FOut << ':' << s.Line;
        if (f.Located)
          FOut << ':' << f.Column;
      }
      FOut << ": " << EscapeTsvField(f.Word) << " (segment " << EscapeTsvField(s.Id);
      if (f.Count > 1)
        FOut << ", " << f.Count << " times";
      if (Suggesting())
        FOut << "; suggestions: " << EscapeTsvField(Joined(SuggestionsOf(f), ", "));
      FOut << ")\n";
    }
  }
  void Finish() override {}
};

// A header line, then file, id, word first (as before), then the new columns; a value that is
// not known is empty.
class TTsvWriter final : public TWriterBase {
public:
  using TWriterBase::TWriterBase;
  void Write(const std::vector<TWordFinding>& aFindings) override {
    Header();
    for (const TWordFinding& f : aFindings) {
      const TSegmentView s = Segment(f);
      FOut << EscapeTsvField(File(f)) << '\t' << EscapeTsvField(s.Id) << '\t'
           << EscapeTsvField(f.Word) << '\t' << f.Count << '\t';
      if (f.Located)
        FOut << f.Offset;
      FOut << '\t' << f.Length << '\t';
      if (s.Line > 0)
        FOut << s.Line;
      FOut << '\t';
      if (f.Located)
        FOut << f.Column;
      if (Suggesting())
        FOut << '\t' << EscapeTsvField(Joined(SuggestionsOf(f), ", "));
      FOut << '\n';
    }
  }
  void Finish() override { Header(); }

private:
  void Header() {
    if (FHeaderDone)
      return;
    FHeaderDone = true;
    FOut << "file\tid\tword\tcount\toffset\tlength\tline\tcolumn"
         << (Suggesting() ? "\tsuggestions" : "") << '\n';
  }
  bool FHeaderDone = false;
};

// One object a line, written field by field so that no line holds a second copy of a long
// segment. Positions not known are null.
class TJsonWriter final : public TWriterBase {
public:
  using TWriterBase::TWriterBase;
  void Write(const std::vector<TWordFinding>& aFindings) override {
    for (const TWordFinding& f : aFindings) {
      const TSegmentView s = Segment(f);
      FOut << "{\"file\":" << JsonText(File(f)) << ",\"id\":" << JsonText(s.Id)
           << ",\"word\":" << JsonText(f.Word) << ",\"count\":" << f.Count
           << ",\"offset\":" << Number(f.Located, f.Offset) << ",\"length\":" << f.Length
           << ",\"line\":" << Number(s.Line > 0, s.Line)
           << ",\"column\":" << Number(f.Located, f.Column);
      if (Suggesting())
        FOut << ",\"suggestions\":" << json(SuggestionsOf(f)).dump();
      FOut << ",\"source\":" << JsonText(s.Source) << ",\"target\":" << JsonText(s.Target);
      if (!s.Context.empty())
        FOut << ",\"context\":" << JsonText(s.Context);
      FOut << "}\n";
    }
  }
  void Finish() override {}

private:
  static std::string Number(bool aKnown, uint64_t aValue) {
    return aKnown ? std::to_string(aValue) : "null";
  }
};

// One SARIF 2.1.0 log: one run of ryvel-qa, one rule per check, one result per finding. The
// region gives the line where the segment's entry starts and the word as its snippet; where
// the word stands in the target (code-unit offset and length, column) is in the result's
// properties, since the target's text is not the file's (escapes, markup).
class TSarifWriter final : public TWriterBase {
public:
  using TWriterBase::TWriterBase;
  void Write(const std::vector<TWordFinding>& aFindings) override {
    for (const TWordFinding& f : aFindings)
      FResults.push_back(Result(f));
  }
  void Finish() override {
    json rules = json::array();
    for (const TCheckInfo& c : FContext.Checks)
      rules.push_back(
          {{"id", c.Id},
           {"name", c.Name},
           {"shortDescription", {{"text", c.Description.empty() ? c.Name : c.Description}}},
           {"defaultConfiguration", {{"level", "warning"}}}});
    json driver = {{"name", "ryvel-qa"}, {"rules", std::move(rules)}};
    if (!FContext.ToolVersion.empty())
      driver["version"] = FContext.ToolVersion;
    const json log = {{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                      {"version", "2.1.0"},
                      {"runs", json::array({{{"tool", {{"driver", std::move(driver)}}},
                                             {"columnKind", "unicodeCodePoints"},
                                             {"results", std::move(FResults)}}})}};
    FOut << log.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
  }

private:
  json Result(const TWordFinding& f) const {
    const TSegmentView s = Segment(f);
    std::string message = "'" + f.Word + "' in segment " + std::string(s.Id);
    if (f.Count > 1)
      message += " (" + std::to_string(f.Count) + " times)";
    if (Suggesting() && !SuggestionsOf(f).empty())
      message += "; suggestions: " + Joined(SuggestionsOf(f), ", ");
    json physical = {{"artifactLocation", {{"uri", FileUri(File(f))}}}};
    if (s.Line > 0)
      physical["region"] = {{"startLine", s.Line}, {"snippet", {{"text", f.Word}}}};
    json properties = {{"segment", std::string(s.Id)}, {"count", f.Count}};
    if (f.Located) {
      properties["offset"] = f.Offset;
      properties["length"] = f.Length;
      properties["column"] = f.Column;
    }
    if (Suggesting())
      properties["suggestions"] = SuggestionsOf(f);
    json result = {{"ruleId", FContext.Checks.at(f.Check).Id},
                   {"ruleIndex", f.Check},
                   {"level", "warning"},
                   {"message", {{"text", message}}},
                   {"locations", json::array({{{"physicalLocation", std::move(physical)}}})},
                   {"properties", std::move(properties)}};
    return result;
  }

  json FResults = json::array();
};

} // namespace

std::unique_ptr<TFindingWriter> TFindingWriter::Create(std::ostream& aOut, TOutputFormat aFormat,
                                                       const TReportContext& aContext) {
  switch (aFormat) {
  case TOutputFormat::Text:
    return std::make_unique<TTextWriter>(aOut, aContext);
  case TOutputFormat::Tsv:
    return std::make_unique<TTsvWriter>(aOut, aContext);
  case TOutputFormat::Json:
    return std::make_unique<TJsonWriter>(aOut, aContext);
  case TOutputFormat::Sarif:
    return std::make_unique<TSarifWriter>(aOut, aContext);
  }
  return nullptr;
}

std::string FileUri(const std::string& aFileName) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string out = !aFileName.empty() && aFileName[0] == '/' ? "file://" : "";
  for (const unsigned char c : aFileName) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  return out;
}

} // namespace Ryvel::Host
