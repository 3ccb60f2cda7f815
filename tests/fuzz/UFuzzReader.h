// Shared by the reader fuzz targets: the input is put in an in-memory file that the readers
// open by name like any regular file, and every segment they hand over is checked.
#pragma once

#include "host/readers/UInputFile.h"
#include "host/readers/USegmentReader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Ryvel::Fuzz {

// Valid UTF-8 without surrogates or overlong forms.
inline bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80                 ? 1
                 : c >= 0xC2 && c <= 0xDF ? 2
                 : c >= 0xE0 && c <= 0xEF ? 3
                 : c >= 0xF0 && c <= 0xF4 ? 4
                                          : 0;
    if (len == 0 || i + len > s.size())
      return false;
    uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += len;
  }
  return true;
}

// What a plug-in is handed must be whole: UTF-8, no NUL that would end it early, a target.
inline void CheckSegment(const Host::TSourceSegment& aSegment) {
  for (const std::string* text : {&aSegment.Id, &aSegment.Source, &aSegment.Target}) {
    if (!IsUtf8(*text) || text->find('\0') != std::string::npos) {
      std::fprintf(stderr, "segment text is not whole UTF-8\n");
      __builtin_trap();
    }
  }
  if (aSegment.Target.empty()) {
    std::fprintf(stderr, "segment without a target\n");
    __builtin_trap();
  }
}

// Reads aData as a file of aFormat; read errors are the expected outcome of most inputs.
inline void ReadAsFile(const uint8_t* aData, size_t aSize, Host::TFileFormat aFormat,
                       const Host::TReadOptions& aOptions = {}) {
  static const int fd = memfd_create("ryvel-fuzz", MFD_CLOEXEC);
  if (fd < 0)
    __builtin_trap();
  if (ftruncate(fd, 0) != 0 ||
      (aSize && pwrite(fd, aData, aSize, 0) != static_cast<ssize_t>(aSize)))
    __builtin_trap();
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  try {
    Host::TInputFile input(path);
    Host::ReadSegments(input, aFormat, aOptions, CheckSegment);
  } catch (const Host::EReadError&) {
  }
}

} // namespace Ryvel::Fuzz
