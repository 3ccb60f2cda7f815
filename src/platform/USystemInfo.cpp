/*
 * Gathers the about box's facts on Linux from /proc/cpuinfo, /proc/meminfo, os-release, uname and
 * sysconf. The three parsers take file text as a view and share ForEachEntry, which splits it into
 * trimmed key and value pairs at a separator and lets the visitor end the walk. A missing file
 * reads as empty text, which each parser turns into its empty or zero result, so each step falls
 * back to a default instead of failing.
 */
#include "platform/USystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Ryvel::Platform {

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Calls aVisit(key, value) for each "key<sep>value" line, both trimmed; stops when it returns
// true.
template <class TVisit> void ForEachEntry(std::string_view aText, char aSeparator, TVisit aVisit) {
  // A final line without a newline is still visited, and a line with no separator, such as a blank
  // one, is skipped. Only the first separator splits, so a value may contain it.
  while (!aText.empty()) {
    const auto end = aText.find('\n');
    const std::string_view line = aText.substr(0, end);
    aText = end == std::string_view::npos ? std::string_view{} : aText.substr(end + 1);
    const auto sep = line.find(aSeparator);
    if (sep == std::string_view::npos)
      continue;
    if (aVisit(Trim(line.substr(0, sep)), Trim(line.substr(sep + 1))))
      return;
  }
}

// Files under /proc report a size of 0, so they are read to their end rather than by size.
std::string ReadTextFile(const char* aPath) {
  std::ifstream in(aPath, std::ios::binary);
  if (!in)
    return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ProcessorText() {
  std::string model = CpuModelFromCpuinfo(ReadTextFile("/proc/cpuinfo"));
  if (model.empty())
    model = "unknown processor";
  // sysconf returns -1 when the count is unknown, and then no count is added; with 8 online
  // processors the text ends in ", 8 cores".
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  if (cores > 0)
    model += ", " + std::to_string(cores) + (cores == 1 ? " core" : " cores");
  return model;
}

std::string OperatingSystemText() {
  std::string name = PrettyNameFromOsRelease(ReadTextFile("/etc/os-release"));
  if (name.empty())
    name = PrettyNameFromOsRelease(ReadTextFile("/usr/lib/os-release"));
  utsname uts{};
  // When uname fails, only the distribution name is left, or "Linux" without one; otherwise the
  // kernel's sysname and release follow the name after a comma.
  if (uname(&uts) != 0)
    return name.empty() ? std::string("Linux") : name;
  const std::string kernel = std::string(uts.sysname) + " " + uts.release;
  return name.empty() ? kernel : name + ", " + kernel;
}

uint64_t PagesInBytes(int aPagesName) {
  const long pages = sysconf(aPagesName);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0)
    return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

} // namespace

std::string CpuModelFromCpuinfo(std::string_view aCpuinfo) {
  // x86 names the model per processor; ARM kernels give "Hardware" or "Processor" instead.
  std::string model, fallback;
  ForEachEntry(aCpuinfo, ':', [&](std::string_view key, std::string_view value) {
    if (value.empty())
      return false;
    // The key test is case-sensitive, so the lowercase "processor" index lines of x86 never fill
    // the fallback; the first model name ends the walk.
    if (key == "model name") {
      model = value;
      return true;
    }
    if (fallback.empty() && (key == "Hardware" || key == "Processor" || key == "cpu model"))
      fallback = value;
    return false;
  });
  return model.empty() ? fallback : model;
}

uint64_t MeminfoBytes(std::string_view aMeminfo, std::string_view aName) {
  uint64_t bytes = 0;
  ForEachEntry(aMeminfo, ':', [&](std::string_view key, std::string_view value) {
    if (key != aName)
      return false;
    uint64_t amount = 0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
    // A value that does not start with digits ends the search with 0. "MemTotal:  16384256 kB"
    // gives 16384256 × 1024 bytes; any other unit counts as bytes.
    if (error != std::errc{})
      return true;
    const std::string_view unit = Trim(std::string_view(rest, value.data() + value.size() - rest));
    const uint64_t scale = unit == "kB" ? 1024 : 1;
    bytes = amount * scale;
    return true;
  });
  return bytes;
}

std::string PrettyNameFromOsRelease(std::string_view aOsRelease) {
  std::string name;
  ForEachEntry(aOsRelease, '=', [&](std::string_view key, std::string_view value) {
    if (key != "PRETTY_NAME")
      return false;
    // Only a matching pair of double or single quotes is removed. A backslash keeps the character
    // after it, so \" becomes a quote, and a lone backslash at the end is kept.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // Shell escapes of the quoted form: \" \\ \$ \`
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size())
        ++i;
      name += value[i];
    }
    return true;
  });
  return name;
}

std::string FormatMemory(uint64_t aBytes) {
  constexpr uint64_t MB = uint64_t{1} << 20;
  constexpr uint64_t GB = uint64_t{1} << 30;
  char text[32];
  // At 1 GiB or more the value has one decimal in GB; below that it is whole MB rounded to
  // nearest, so 1572864 bytes give (1572864 + 524288) / 1048576 = 2 MB.
  if (aBytes >= GB)
    std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(aBytes) / GB);
  else
    std::snprintf(text, sizeof text, "%llu MB",
                  static_cast<unsigned long long>((aBytes + MB / 2) / MB));
  return text;
}

TSystemInfo GetSystemInfo() {
  TSystemInfo info;
  info.Processor = ProcessorText();
  info.OperatingSystem = OperatingSystemText();
  const std::string meminfo = ReadTextFile("/proc/meminfo");
  info.TotalMemory = MeminfoBytes(meminfo, "MemTotal");
  info.AvailableMemory = MeminfoBytes(meminfo, "MemAvailable");
  // Without /proc (or on kernels before 3.14 for MemAvailable) the C library still knows.
  if (info.TotalMemory == 0)
    info.TotalMemory = PagesInBytes(_SC_PHYS_PAGES);
  if (info.AvailableMemory == 0)
    info.AvailableMemory = PagesInBytes(_SC_AVPHYS_PAGES);
  return info;
}

} // namespace Ryvel::Platform
