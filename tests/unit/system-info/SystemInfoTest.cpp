// The about box's machine facts: the /proc parsers on fixed texts, and one real reading.
#include "platform/USystemInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Ryvel::Platform;

// Reads the machine running the test, so it expects a Linux host whose processor text contains
// "core" and whose available memory is at most its total.
TEST(SystemInfo, RealMachineHasEveryField) {
  const TSystemInfo info = GetSystemInfo();
  EXPECT_FALSE(info.Processor.empty());
  EXPECT_NE(info.Processor.find("core"), std::string::npos) << info.Processor;
  EXPECT_FALSE(info.OperatingSystem.empty());
  EXPECT_NE(info.OperatingSystem.find("Linux"), std::string::npos) << info.OperatingSystem;
  EXPECT_GT(info.TotalMemory, 0u);
  EXPECT_GT(info.AvailableMemory, 0u);
  EXPECT_LE(info.AvailableMemory, info.TotalMemory);
}

struct TCpuCase {
  const char* Name;
  const char* Cpuinfo;
  const char* Model;
};

// A model name line is preferred, taken from the first processor block even after an earlier
// Processor line; Hardware is used otherwise, an empty value is passed over, and input without a
// colon line gives an empty string.
TEST(SystemInfo, CpuModelFromCpuinfo) {
  const TCpuCase cases[] = {
      {"x86, first of several",
       "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n"
       "\nprocessor\t: 1\nmodel name\t: Other\n",
       "Intel(R) Xeon(R) CPU @ 2.20GHz"},
      {"ARM names the hardware", "processor\t: 0\nBogoMIPS\t: 48.00\nHardware\t: BCM2835\n",
       "BCM2835"},
      {"model name wins over an earlier Processor line",
       "Processor\t: ARMv7\nmodel name\t: ARMv7 Processor rev 4 (v7l)\n",
       "ARMv7 Processor rev 4 (v7l)"},
      {"an empty model name is skipped", "model name\t:\nHardware\t: X\n", "X"},
      {"no line with a colon", "garbage\nmore garbage", ""},
      {"empty file", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CpuModelFromCpuinfo(c.Cpuinfo), c.Model) << c.Name;
}

struct TMemCase {
  const char* Name;
  const char* Entry;
  uint64_t Bytes;
};

// Values in kB are multiplied by 1024, a value without a unit is returned as is, and the entry
// must match a whole name; a missing or non-numeric entry gives 0.
TEST(SystemInfo, MeminfoBytes) {
  const char* meminfo = "MemTotal:        8052356 kB\n"
                        "MemFree:          123456 kB\n"
                        "MemAvailable:    4026178 kB\n"
                        "HugePages_Total:       7\n"
                        "Broken:         lots kB\n";
  const TMemCase cases[] = {
      {"total", "MemTotal", 8052356ull * 1024},
      {"available, not MemFree", "MemAvailable", 4026178ull * 1024},
      {"a count without unit", "HugePages_Total", 7},
      {"missing", "SwapTotal", 0},
      {"prefix of a name does not match", "Mem", 0},
      {"not a number", "Broken", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MeminfoBytes(meminfo, c.Entry), c.Bytes) << c.Name;
}

// Double and single quotes are stripped, backslash escapes are undone, and text without
// PRETTY_NAME gives an empty string.
TEST(SystemInfo, PrettyNameFromOsRelease) {
  const std::pair<const char*, const char*> cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Single quoted'", "Single quoted"},
      {"PRETTY_NAME=Bare", "Bare"},
      {"PRETTY_NAME=\"Says \\\"hi\\\" \\$HOME\"", "Says \"hi\" $HOME"},
      {"NAME=Only a name\n", ""},
      {"", ""},
  };
  for (const auto& [text, name] : cases)
    EXPECT_EQ(PrettyNameFromOsRelease(text), name) << text;
}

// Below 2^30 bytes the result is rounded whole MB, so 2^30−1 bytes gives 1024 MB; from 2^30 upward
// it is GB with one decimal: 8245612544 bytes / 2^30 ≈ 7.68, shown as 7.7 GB.
TEST(SystemInfo, FormatMemory) {
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0 MB"},
      {512ull << 20, "512 MB"},
      {(1ull << 30) - 1, "1024 MB"},
      {1ull << 30, "1.0 GB"},
      {8052356ull * 1024, "7.7 GB"},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(FormatMemory(bytes), text) << bytes;
}

} // namespace
