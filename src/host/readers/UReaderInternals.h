// Pieces the format readers share: the per-format entry points, locating a fault, the streamed
// XML parsing and inline-code rendering of XLIFF and TMX, and the line reader of PO and TSV.
#pragma once

#include "host/readers/UInputFile.h"
#include "host/readers/USegmentReader.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Ryvel::Host::Detail {

void ReadXliff(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink);
void ReadTmx(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink);
void ReadPo(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink);
void ReadTsv(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink);

// Tells aOptions.Warning when aLanguage is named and is not Russian; aLine 0: no line.
void WarnIfNotRussian(const TReadOptions& aOptions, const std::string& aFile, uint64_t aLine,
                      std::string_view aLanguage);

// 1-based line and column (in characters) of a byte offset.
void LocateOffset(std::string_view aText, size_t aOffset, uint64_t& aLine, uint64_t& aColumn);

// A place in an XML file: 1-based line and column (in characters).
struct TXmlLocation {
  uint64_t Line = 0;
  uint64_t Column = 0;
};

// The attributes of a start tag: name, value pairs as written, ending with a null name.
using TXmlAttributes = const char* const*;

// Receives the events of an XML document in document order, as it is parsed. An exception
// thrown here ends the parse and reaches the caller of TXmlStream::Parse.
class IXmlHandler {
public:
  virtual ~IXmlHandler() = default;
  virtual void StartElement(std::string_view aName, TXmlAttributes aAttributes) = 0;
  virtual void EndElement(std::string_view aName) = 0;
  // Character data, entity references resolved; one run of text may come in several pieces.
  virtual void Text(std::string_view aText) = 0;
};

// An XML file parsed as a stream (expat): a chunk of the file at a time, without recursion
// per nesting level. Every fault, and everything a lax parser would let through (an unknown
// entity, a second root, a byte that is not in the file's encoding, a NUL), is an EReadError
// with the line and column.
class TXmlStream {
public:
  TXmlStream(TInputFile& aInput, IReadProgress* aProgress);
  ~TXmlStream();
  TXmlStream(const TXmlStream&) = delete;
  TXmlStream& operator=(const TXmlStream&) = delete;

  // Parses the whole file, handing every event to aHandler.
  void Parse(IXmlHandler& aHandler);
  // Where the event being handled starts (a start tag: its '<').
  TXmlLocation Location() const;
  const std::string& FileName() const;
  [[noreturn]] void Fail(const TXmlLocation& aWhere, const std::string& aWhat) const;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// The local part of an element or attribute name ("xml:lang" -> "lang").
std::string_view LocalName(std::string_view aName);
// The value of the attribute named exactly aName; null when absent.
const char* Attribute(TXmlAttributes aAttributes, std::string_view aName);
// The value of the first attribute whose local name is aLocalName (any prefix); null when absent.
const char* AttributeValue(TXmlAttributes aAttributes, std::string_view aLocalName);

// Renders the content of an XLIFF or TMX text element as a QA host hands it over, from the
// events inside that element: text unescaped once, paired codes as their start and end tags,
// placeholder codes as one empty tag without their native content, <cp> as its character.
// Text marked as not to be translated (<mrk translate="no">, <mrk mtype="protected">, and
// between <sm translate="no"/> and its <em/>) is handed over as spaces, one per UTF-16 code
// unit, so it is not checked and every offset after it stays as in the file's text.
// Keeps a count, not a stack, so any nesting depth costs nothing.
class TInlineRenderer {
public:
  void Start(std::string_view aName, TXmlAttributes aAttributes);
  void End(std::string_view aName);
  void Text(std::string_view aText);

  // True while inside the native content of a placeholder code, which is not rendered.
  bool Suppressed() const { return FSuppressed > 0; }
  // True while inside text that is not to be translated.
  bool Protected() const { return FProtectedDepth > 0 || !FProtectedMarkers.empty(); }
  // Elements open inside the rendered element (those whose tags are rendered).
  size_t Depth() const { return FDepth; }
  const std::string& Out() const { return FOut; }
  std::string Take();

private:
  void AppendText(std::string_view aText);

  std::string FOut;
  size_t FDepth = 0;
  size_t FSuppressed = 0;
  size_t FProtectedDepth = 0;                 // depth of the outermost protecting mrk; 0: none
  std::vector<std::string> FProtectedMarkers; // ids of open <sm translate="no"/> markers
};

// Splits input into lines at LF, CR LF or a lone CR, reading a chunk at a time, so a file of
// any size and any line ends is read with memory for one line. A line longer than the limit
// is an EReadError.
class TLineReader {
public:
  using TSource = std::function<size_t(char*, size_t)>;
  static constexpr size_t MaxLineBytes = size_t{64} << 20;

  TLineReader(std::string aFileName, TSource aSource);

  // The next line without its end; false at the end of the input.
  bool Next(std::string& aLine);
  // 1-based number of the line Next returned last.
  uint64_t LineNumber() const { return FLineNumber; }
  // Bytes consumed so far, line ends included.
  uint64_t BytesRead() const { return FBytesRead; }

private:
  bool Fill();

  std::string FFileName;
  TSource FSource;
  std::string FChunk;
  size_t FPos = 0;
  bool FEnd = false;
  bool FSkipLf = false; // the last line ended with CR: an LF right after it belongs to it
  uint64_t FLineNumber = 0;
  uint64_t FBytesRead = 0;
};

// Column (1-based, in characters) of the first NUL byte of aLine; 0 when there is none.
uint64_t NulColumn(std::string_view aLine);

} // namespace Ryvel::Host::Detail
