// Shared by the fuzz targets whose readers take a fixed path under the user's folders: one
// private folder per process (in memory under /dev/shm when it exists) with the XDG cache,
// config and data folders inside it, removed when the process exits.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Ryvel::Fuzz {

inline const std::filesystem::path& FuzzHome() {
  // Never destroyed, so the exit handler that removes the folder can still read its name.
  static const std::filesystem::path& home = *[] {
    struct stat st {};
    std::string pattern = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)
                              ? "/dev/shm"
                              : std::filesystem::temp_directory_path().string();
    pattern += "/ryvel-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      __builtin_trap();
    auto* dir = new std::filesystem::path(pattern);
    setenv("XDG_CACHE_HOME", (*dir / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (*dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (*dir / "data").c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzHome(), ignored);
    });
    return dir;
  }();
  return home;
}

// Replaces the file (and creates its folder) with exactly these bytes.
inline void PutFile(const std::filesystem::path& aPath, const uint8_t* aData, size_t aSize) {
  std::filesystem::create_directories(aPath.parent_path());
  std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(aData), static_cast<std::streamsize>(aSize));
  if (!out)
    __builtin_trap();
}

inline std::optional<std::string> FileBytes(const std::filesystem::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stops the run with a message: a finding of the fuzzer.
[[noreturn]] inline void Fault(const char* aWhat) {
  std::fprintf(stderr, "%s\n", aWhat);
  __builtin_trap();
}

} // namespace Ryvel::Fuzz
