/*
 * Opens a translation file once and serves its bytes through Read, from a position that Rewind
 * sets back to zero. The constructor picks one of two paths. A regular file keeps its descriptor
 * and is read with pread at FPosition, so reading Head never moves the read position. Any other
 * input is drained into FMemory by LoadIntoMemory, and Read then copies out of that buffer. Each
 * failure during opening closes the descriptor before throwing EReadError, because a constructor
 * that throws never runs the destructor.
 */
#include "host/readers/UInputFile.h"

#include "host/readers/USegmentReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace Ryvel::Host {
namespace {

// Appends the text std::strerror gives for aErrno in parentheses after aWhat.
std::string SystemError(const std::string& aWhat, int aErrno) {
  return aWhat + " (" + std::strerror(aErrno) + ")";
}

} // namespace

TInputFile::TInputFile(const std::filesystem::path& aPath) : TInputFile(aPath, aPath.string()) {}

TInputFile::TInputFile(const std::filesystem::path& aPath, std::string aName)
    : FPath(aPath), FName(std::move(aName)) {
  // O_CLOEXEC keeps the descriptor from being inherited by child processes.
  FFd = ::open(aPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (FFd < 0) {
    // errno is copied at once, because the calls that build the message may overwrite it.
    const int err = errno;
    throw EReadError(FName, 0, 0,
                     err == ENOENT ? std::string("no such file")
                                   : SystemError("cannot open the file for reading", err));
  }
  struct stat st {};
  if (::fstat(FFd, &st) != 0) {
    const int err = errno;
    ::close(FFd);
    FFd = -1;
    throw EReadError(FName, 0, 0, SystemError("cannot read the file's status", err));
  }
  // A folder can be opened read-only, so it shows up only in its mode.
  if (S_ISDIR(st.st_mode)) {
    ::close(FFd);
    FFd = -1;
    throw EReadError(FName, 0, 0, "is a folder, not a translation file");
  }
  FRegular = S_ISREG(st.st_mode);
  if (!FRegular) {
    try {
      LoadIntoMemory();
    } catch (...) {
      ::close(FFd);
      FFd = -1;
      throw;
    }
    // The head is cut from the buffered bytes, so telling the format consumes nothing from a pipe.
    FHead = FMemory.substr(0, HeadBytes);
    return;
  }
  FSize = static_cast<uint64_t>(st.st_size);
  FHead.resize(HeadBytes);
  ssize_t got = 0;
  // pread at offset 0 leaves FPosition untouched and is retried when a signal interrupts it.
  do
    got = ::pread(FFd, FHead.data(), FHead.size(), 0);
  while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int err = errno;
    ::close(FFd);
    FFd = -1;
    throw EReadError(FName, 0, 0, SystemError("cannot read the file", err));
  }
  // The head is shrunk to the bytes actually read, so a 100-byte file has a 100-byte head.
  FHead.resize(static_cast<size_t>(got));
}

TInputFile::~TInputFile() {
  if (FFd >= 0)
    ::close(FFd);
}

// Read in chunks and joined once at the end, so the peak is the input's size and not the
// doubled capacity of a growing string.
void TInputFile::LoadIntoMemory() {
  constexpr size_t Chunk = size_t{1} << 20;
  std::vector<std::string> chunks;
  uint64_t total = 0;
  while (true) {
    std::string chunk(Chunk, '\0');
    size_t filled = 0;
    // read on a pipe may return fewer bytes than asked, so this loop fills one 1 MiB chunk until
    // it is full or read returns 0.
    while (filled < Chunk) {
      const ssize_t got = ::read(FFd, chunk.data() + filled, Chunk - filled);
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0)
        throw EReadError(FName, 0, 0, SystemError("cannot read the input", errno));
      if (got == 0)
        break;
      filled += static_cast<size_t>(got);
    }
    chunk.resize(filled);
    total += filled;
    // The limit is checked after each chunk, so an endless device stops after at most
    // MaxBufferedBytes plus one chunk.
    if (total > MaxBufferedBytes)
      throw EReadError(FName, 0, 0,
                       "input that is not a regular file (a pipe or a device) is read into "
                       "memory, and this one is larger than " +
                           std::to_string(MaxBufferedBytes >> 20) +
                           " MiB; save it to a file and check that");
    if (filled == 0)
      break;
    // A chunk that is not full means read returned 0, which is the end of the input.
    const bool last = filled < Chunk;
    chunks.push_back(std::move(chunk));
    if (last)
      break;
  }
  FMemory.reserve(static_cast<size_t>(total));
  for (std::string& chunk : chunks) {
    FMemory += chunk;
    // Swapping with an empty string frees each chunk as soon as it has been copied.
    std::string().swap(chunk);
  }
  FSize = total;
}

size_t TInputFile::Read(char* aBuffer, size_t aSize) {
  if (!FRegular) {
    // The count is whatever is left in memory if that is less than aSize, and 0 once FPosition
    // reaches the end.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(aSize, FMemory.size() - FPosition));
    std::memcpy(aBuffer, FMemory.data() + FPosition, n);
    FPosition += n;
    return n;
  }
  ssize_t got = 0;
  do
    got = ::pread(FFd, aBuffer, aSize, static_cast<off_t>(FPosition));
  while (got < 0 && errno == EINTR);
  if (got < 0)
    throw EReadError(FName, 0, 0, SystemError("cannot read the file", errno));
  FPosition += static_cast<uint64_t>(got);
  return static_cast<size_t>(got);
}

void TInputFile::Rewind() { FPosition = 0; }

} // namespace Ryvel::Host
