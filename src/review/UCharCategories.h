// Character tests of the review's presentation over the platform's general categories. The
// numbers are the Unicode general categories as the platform layer reports them.
#pragma once

#include "platform/UText.h"

#include <cstdint>

namespace ReviewChars {

constexpr int8_t UppercaseLetter = 1;
constexpr int8_t LowercaseLetter = 2;
constexpr int8_t TitlecaseLetter = 3;
constexpr int8_t ModifierLetter = 4;
constexpr int8_t OtherLetter = 5;
constexpr int8_t DecimalDigit = 9;

inline bool IsLetter(char16_t c) {
  const int8_t t = Ryvel::Platform::CharType(c);
  return t >= UppercaseLetter && t <= OtherLetter;
}

inline bool IsLetterOrDigit(char16_t c) {
  return IsLetter(c) || Ryvel::Platform::CharType(c) == DecimalDigit;
}

inline bool IsUpper(char16_t c) { return Ryvel::Platform::CharType(c) == UppercaseLetter; }

} // namespace ReviewChars
