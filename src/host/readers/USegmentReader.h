// Readers of translation files: each turns one file into the segments a QA host hands to a
// plug-in. Texts are UTF-8; inline codes are already rendered as the tags the plug-in sees.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ryvel::Host {

// One translatable segment of a file.
struct TSourceSegment {
  std::string Id;      // an id the user can find again in the file (unit id, tuid, PO line)
  std::string Source;  // UTF-8
  std::string Target;  // UTF-8, never empty: segments without a translation are not produced
  std::string Context; // PO msgctxt; empty for the other formats
  // The line of the file where the segment's entry starts (PO msgid, TSV row, XLIFF unit, TMX
  // tu), 1-based; 0 when the reader does not know it.
  uint64_t Line = 0;
};

// PlainText: a .txt file that is not TSV (no id<TAB>source<TAB>target header line), such as
// a word list lying next to the translations; it holds no segments.
enum class TFileFormat { Unknown, Xliff, Tmx, Po, Tsv, PlainText };

const char* FileFormatName(TFileFormat aFormat);

// A malformed or unreadable file. Line and Column are 1-based; 0 when they do not apply.
class EReadError : public std::runtime_error {
public:
  EReadError(std::string aFile, uint64_t aLine, uint64_t aColumn, const std::string& aWhat);
  const std::string& File() const { return FFile; }
  uint64_t Line() const { return FLine; }
  uint64_t Column() const { return FColumn; }
  // The message without the location.
  const std::string& Reason() const { return FReason; }

private:
  std::string FFile;
  uint64_t FLine;
  uint64_t FColumn;
  std::string FReason;
};

// Told how far the reading of a file has got; used for a progress line on a terminal.
class IReadProgress {
public:
  virtual ~IReadProgress() = default;
  virtual void Started(const std::string& aFile, uint64_t aTotalBytes) = 0;
  virtual void Advanced(uint64_t aBytesDone) = 0;
  virtual void Finished() = 0;
};

// Told of what is odd in a file but does not stop the reading, such as a target language
// that is not Russian. The message starts with the file name (and line, when known).
using TWarningSink = std::function<void(const std::string& aMessage)>;

struct TReadOptions {
  // TMX: the language of the translation ("ru" also matches "ru-RU"); empty: the first
  // language of the file that starts with "ru".
  std::string TargetLang;
  // PO: leave out entries marked fuzzy.
  bool SkipFuzzy = false;
  // XLIFF: the segment states to check (see SegmentStateNames); empty: every segment.
  std::vector<std::string> States;
  IReadProgress* Progress = nullptr; // borrowed, may be null
  TWarningSink Warning;              // may be empty
};

// The names a state filter may hold: the XLIFF 1.2 and 2.x state values, "approved" (an
// XLIFF 1.2 unit with approved="yes", whatever its state) and "none" (an XLIFF 1.2 target
// without a state; an XLIFF 2.x segment without one is "initial"). Custom "x-..." states of
// XLIFF 1.2 are accepted as well.
const std::vector<std::string>& SegmentStateNames();
bool IsSegmentStateName(std::string_view aName);

// True for a language tag of Russian: "ru", "ru-RU", "ru_RU", "ru_RU.UTF-8" (any case).
bool IsRussianLanguage(std::string_view aTag);

using TSegmentSink = std::function<void(TSourceSegment&&)>;

class TInputFile;

// The format by the file's extension, or by its first bytes when the extension says nothing
// (a .txt file is TSV or PlainText). Unknown when neither tells.
TFileFormat DetectFileFormat(const TInputFile& aInput);
// The same for a file by name; an unreadable file gives Unknown.
TFileFormat DetectFileFormat(const std::filesystem::path& aPath);

// Reads the whole file and hands every segment with a non-empty target to aSink, in file order,
// as it is read: memory does not grow with the file. Throws EReadError for a malformed or
// unreadable file (segments before the fault have been handed over).
void ReadSegments(TInputFile& aInput, TFileFormat aFormat, const TReadOptions& aOptions,
                  const TSegmentSink& aSink);
// The same for a file by name.
void ReadSegments(const std::filesystem::path& aPath, TFileFormat aFormat,
                  const TReadOptions& aOptions, const TSegmentSink& aSink);

// The TSV reader on an open stream; aFileName names the input in error messages.
void ReadTsvStream(std::istream& aInput, const std::string& aFileName, const TReadOptions& aOptions,
                   const TSegmentSink& aSink);

// TSV field escaping shared by the reader and the writers: \t, \n, \r and \\, and \xHH for
// the other control characters.
std::string EscapeTsvField(std::string_view aText);

} // namespace Ryvel::Host
