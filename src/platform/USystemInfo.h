// Facts about the machine for the about box: processor, operating system and memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ryvel::Platform {

struct TSystemInfo {
  std::string Processor;        // model name and number of logical cores
  std::string OperatingSystem;  // distribution name and kernel release
  uint64_t TotalMemory = 0;     // bytes
  uint64_t AvailableMemory = 0; // bytes
};

// Reads the facts from /proc and uname; a field that cannot be read stays as general as possible
// ("unknown processor") rather than empty.
TSystemInfo GetSystemInfo();

// Parsers of the /proc files, apart so that they are tested with fixed texts.
// The first "model name" (or "Hardware"/"Processor" on ARM) of /proc/cpuinfo; empty when none.
std::string CpuModelFromCpuinfo(std::string_view aCpuinfo);
// A "Name: value kB" entry of /proc/meminfo in bytes; 0 when it is missing.
uint64_t MeminfoBytes(std::string_view aMeminfo, std::string_view aName);
// PRETTY_NAME from an os-release file, unquoted; empty when missing.
std::string PrettyNameFromOsRelease(std::string_view aOsRelease);

// "1.5 GB", "512 MB": a byte count for people (binary units).
std::string FormatMemory(uint64_t aBytes);

} // namespace Ryvel::Platform
