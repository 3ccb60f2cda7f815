// A translation file opened once for reading. A regular file is read as it is needed; a pipe,
// a terminal or a device (standard input, a process substitution) is read into memory once,
// up to a limit, so that looking at its first bytes to tell its format loses nothing and an
// endless device ends in an error instead of a hang.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Ryvel::Host {

class TInputFile {
public:
  // Input that is not a regular file is held in memory up to this many bytes.
  static constexpr uint64_t MaxBufferedBytes = uint64_t{256} << 20;
  // How many first bytes Head() offers for telling the format.
  static constexpr size_t HeadBytes = 4096;

  // Opens the file; throws EReadError when it cannot be opened, is a folder, or is input that
  // is not a regular file and is larger than MaxBufferedBytes.
  explicit TInputFile(const std::filesystem::path& aPath);
  // The same, named aName in messages (standard input, opened as /dev/stdin, is "-").
  TInputFile(const std::filesystem::path& aPath, std::string aName);
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The name in messages.
  const std::string& Name() const { return FName; }
  bool IsRegular() const { return FRegular; }
  // The size in bytes (for a regular file as it was when opened).
  uint64_t Size() const { return FSize; }
  // The first bytes of the file (fewer when the file is shorter); reading is not affected.
  std::string_view Head() const { return FHead; }
  // The whole content when it is held in memory (input that is not a regular file).
  std::string_view Buffered() const { return FMemory; }

  // Reads the next bytes into aBuffer from where the last call stopped; 0 at the end of the
  // file. Throws EReadError on a read error.
  size_t Read(char* aBuffer, size_t aSize);
  // Starts reading again from the first byte.
  void Rewind();

private:
  void LoadIntoMemory();

  std::filesystem::path FPath;
  std::string FName;
  int FFd = -1;
  bool FRegular = false;
  uint64_t FSize = 0;
  uint64_t FPosition = 0; // read position in FMemory, or in the regular file
  std::string FHead;
  std::string FMemory;
};

} // namespace Ryvel::Host
