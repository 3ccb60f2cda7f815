// What the tests that run ryvel-qa as a user would need: a whole file's bytes, a shell word,
// and the output of a shell command.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace RyvelTest {

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// aText as one word of a POSIX shell command line.
inline std::string Quote(const std::string& aText) {
  std::string out = "'";
  for (const char c : aText)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Standard output and standard error of a shell command, together.
inline std::string Output(const std::string& aCommand) {
  std::string out;
  if (std::FILE* pipe = popen((aCommand + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// A file with this content under the temporary folder, its name ending in aSuffix (the readers
// tell some formats by extension); removed with the object.
class TTempFile {
public:
  TTempFile(const std::string& aSuffix, const std::string& aContent) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ryvel-test-XXXXXX").string() + aSuffix;
    const int fd = mkstemps(pattern.data(), static_cast<int>(aSuffix.size()));
    EXPECT_GE(fd, 0);
    if (fd >= 0)
      close(fd);
    FPath = pattern;
    std::ofstream(FPath, std::ios::binary) << aContent;
  }
  ~TTempFile() { std::filesystem::remove(FPath); }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  const std::filesystem::path& Path() const { return FPath; }

private:
  std::filesystem::path FPath;
};

} // namespace RyvelTest
