#include "platform/UKeyValueStore.h"

#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UText.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace Ryvel::Platform {

namespace {

// Values are stored as UTF-8 with backslash escapes, so any text survives one line.
std::string Escape(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
    case '\\': r += "\\\\"; break;
    case '\n': r += "\\n"; break;
    case '\r': r += "\\r"; break;
    default: r.push_back(c);
    }
  }
  return r;
}

std::string Unescape(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char n = s[++i];
      r.push_back(n == 'n' ? '\n' : n == 'r' ? '\r' : n);
    } else {
      r.push_back(s[i]);
    }
  }
  return r;
}

std::vector<std::pair<std::string, std::string>> Parse(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty() || line[0] == '#')
      continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos)
      continue;
    entries.emplace_back(line.substr(0, eq), Unescape(line.substr(eq + 1)));
  }
  return entries;
}

} // namespace

TKeyValueStore::TKeyValueStore(std::filesystem::path file) : FFile(std::move(file)) {}

TKeyValueStore TKeyValueStore::SpellerKey() {
  const auto dir = ConfigDir();
  if (dir.empty())
    return TKeyValueStore({});
  return TKeyValueStore(dir / "Veskora" / "Ryvel" / "Speller.conf");
}

std::optional<std::u16string> TKeyValueStore::Read(const std::string& name) const {
  if (FFile.empty())
    return std::nullopt;
  const auto text = ReadWholeFile(FFile);
  if (!text)
    return std::nullopt;
  for (const auto& [k, v] : Parse(*text))
    if (k == name)
      return Utf8ToUtf16(v);
  return std::nullopt;
}

bool TKeyValueStore::Write(const std::string& name, const std::u16string& value) const {
  if (FFile.empty() || !ForceDirectories(FFile.parent_path()))
    return false;
  // Line by line, so that comments and lines written by hand stay as they were: only the
  // value's own line changes (later lines of the same name would hide nothing and go).
  const std::string text = ReadWholeFile(FFile).value_or(std::string());
  const std::string entry = name + "=" + Escape(Utf16ToUtf8(value)) + "\n";
  std::string out;
  bool written = false;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.compare(0, name.size() + 1, name + "=") != 0)
      out.append(text, start, end + 1 - start); // its own line end, or none at the very end
    else if (!written)
      out += entry;
    written = written || line.compare(0, name.size() + 1, name + "=") == 0;
    start = end + 1;
  }
  if (!out.empty() && out.back() != '\n')
    out += '\n';
  if (!written)
    out += entry;
  return WriteFileAtomic(FFile, out);
}

} // namespace Ryvel::Platform
