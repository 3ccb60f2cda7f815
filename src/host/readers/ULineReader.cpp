/*
 * Splits a byte source into lines that end at LF, CR LF or a lone CR, pulling 64 KiB chunks from
 * FSource as they are needed. It counts lines and bytes consumed for error positions and progress.
 * A CR at the end of one chunk whose LF starts the next chunk is handled by FSkipLf, which
 * persists across calls to Next and across chunks.
 */
#include "host/readers/UReaderInternals.h"

#include <cstring>

namespace Ryvel::Host::Detail {
namespace {

constexpr size_t ChunkBytes = size_t{1} << 16;

} // namespace

TLineReader::TLineReader(std::string aFileName, TSource aSource)
    : FFileName(std::move(aFileName)), FSource(std::move(aSource)) {}

bool TLineReader::Fill() {
  // Once the source has returned 0, FEnd keeps it from being called again.
  if (FEnd)
    return false;
  FChunk.resize(ChunkBytes);
  const size_t got = FSource(FChunk.data(), FChunk.size());
  FChunk.resize(got);
  FPos = 0;
  if (got == 0)
    FEnd = true;
  return got > 0;
}

bool TLineReader::Next(std::string& aLine) {
  aLine.clear();
  bool any = false;
  while (true) {
    if (FPos == FChunk.size() && !Fill())
      break;
    // The LF after a CR is swallowed here, so "a\r\nb" gives "a" and "b" and no empty line between
    // them.
    if (FSkipLf) {
      FSkipLf = false;
      if (FChunk[FPos] == '\n') {
        ++FPos;
        ++FBytesRead;
        continue;
      }
    }
    any = true;
    const char* start = FChunk.data() + FPos;
    const size_t rest = FChunk.size() - FPos;
    const void* lf = std::memchr(start, '\n', rest);
    // CR is searched only before the first LF, so whichever comes first ends the line.
    const void* cr = std::memchr(
        start, '\r', lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : rest);
    const char* end = static_cast<const char*>(cr ? cr : lf);
    const size_t take = end ? static_cast<size_t>(end - start) : rest;
    // The limit covers the whole line, which may span many chunks, and is checked before
    // appending.
    if (aLine.size() + take > MaxLineBytes)
      throw EReadError(FFileName, FLineNumber + 1, 0,
                       "a line longer than " + std::to_string(MaxLineBytes >> 20) +
                           " MiB (is this a translation file?)");
    aLine.append(start, take);
    FPos += take;
    FBytesRead += take;
    if (end) {
      ++FPos;
      ++FBytesRead;
      FSkipLf = *end == '\r';
      ++FLineNumber;
      return true;
    }
  }
  // When input ends right after a line end, no extra empty line is returned.
  if (!any)
    return false;
  ++FLineNumber; // a last line without a line end
  return true;
}

// Gives the column, through LocateOffset, of the first NUL in aLine, or 0 when there is none.
uint64_t NulColumn(std::string_view aLine) {
  const size_t nul = aLine.find('\0');
  if (nul == std::string_view::npos)
    return 0;
  uint64_t line = 0, column = 0;
  LocateOffset(aLine, nul, line, column);
  return column;
}

} // namespace Ryvel::Host::Detail
