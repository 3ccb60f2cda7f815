// What the tests that run ryvel-qa as a user would need: a whole file's bytes, a shell word,
// and the output of a shell command.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

} // namespace RyvelTest
