// Inline codes of XLIFF and TMX as a QA host hands them to a check: the plug-in's tokenizer
// recognises tags, so every code becomes markup and only real text stays text.
#include "host/readers/UReaderInternals.h"
#include "platform/UText.h"

#include <cstdlib>

namespace Ryvel::Host::Detail {
namespace {

enum class TCodeKind { Paired, Placeholder, CodePoint };

TCodeKind KindOf(std::string_view aLocalName) {
  // Codes whose native content (the original markup) must not reach the check.
  static constexpr std::string_view placeholders[] = {"x",  "bx", "ex", "ph", "bpt", "ept",
                                                      "it", "sc", "ec", "sm", "em",  "ut"};
  for (const std::string_view p : placeholders)
    if (aLocalName == p)
      return TCodeKind::Placeholder;
  if (aLocalName == "cp")
    return TCodeKind::CodePoint;
  // g, pc, mrk, hi, and anything unknown: keep the text, mark its bounds.
  return TCodeKind::Paired;
}

void AppendEscaped(std::string& aOut, const char* aValue) {
  for (const char* p = aValue; *p; ++p) {
    switch (*p) {
    case '&':
      aOut += "&amp;";
      break;
    case '<':
      aOut += "&lt;";
      break;
    case '>':
      aOut += "&gt;";
      break;
    case '"':
      aOut += "&quot;";
      break;
    default:
      aOut += *p;
    }
  }
}

void AppendStartTag(std::string& aOut, std::string_view aName, TXmlAttributes aAttributes,
                    std::string_view aClose) {
  aOut += '<';
  aOut += aName;
  for (TXmlAttributes a = aAttributes; a && *a; a += 2) {
    aOut += ' ';
    aOut += a[0];
    aOut += "=\"";
    AppendEscaped(aOut, a[1]);
    aOut += '"';
  }
  aOut += aClose;
}

// The character a <cp hex="..."/> stands for. A value that is no character, or is NUL (which
// would end the text where the plug-in reads it), becomes U+FFFD so the rest is still checked.
void AppendCodePoint(std::string& aOut, const char* aHex) {
  char* end = nullptr;
  unsigned long cp = aHex ? std::strtoul(aHex, &end, 16) : 0;
  // A surrogate or a value beyond Unicode is written as U+FFFD by AppendUtf8.
  if (!aHex || end == aHex || *end != '\0' || cp == 0 || cp > 0x10FFFF)
    cp = 0xFFFD;
  Ryvel::Platform::AppendUtf8(static_cast<char32_t>(cp), aOut);
}

} // namespace

void TInlineRenderer::Start(std::string_view aName, TXmlAttributes aAttributes) {
  if (FSuppressed > 0) {
    ++FSuppressed;
    return;
  }
  switch (KindOf(LocalName(aName))) {
  case TCodeKind::Placeholder:
    AppendStartTag(FOut, aName, aAttributes, "/>");
    FSuppressed = 1;
    break;
  case TCodeKind::CodePoint:
    AppendCodePoint(FOut, Attribute(aAttributes, "hex"));
    FSuppressed = 1;
    break;
  case TCodeKind::Paired:
    AppendStartTag(FOut, aName, aAttributes, ">");
    ++FDepth;
    break;
  }
}

void TInlineRenderer::End(std::string_view aName) {
  if (FSuppressed > 0) {
    --FSuppressed;
    return;
  }
  if (FDepth == 0)
    return; // the end of the rendered element itself
  --FDepth;
  FOut += "</";
  FOut += aName;
  FOut += '>';
}

void TInlineRenderer::Text(std::string_view aText) {
  if (FSuppressed == 0)
    FOut += aText;
}

std::string TInlineRenderer::Take() {
  std::string out = std::move(FOut);
  FOut.clear();
  FDepth = 0;
  FSuppressed = 0;
  return out;
}

} // namespace Ryvel::Host::Detail
