// Inline codes of XLIFF and TMX as a QA host hands them to a check: the plug-in's tokenizer
// recognises tags, so every code becomes markup and only real text stays text.
#include "host/readers/UReaderInternals.h"
#include "platform/UText.h"

#include <algorithm>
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

bool IsNo(const char* aValue) { return aValue && std::string_view(aValue) == "no"; }

// A marker whose content must not be translated, so is not checked.
bool IsProtectingMarker(std::string_view aLocalName, TXmlAttributes aAttributes) {
  if (aLocalName != "mrk")
    return false;
  const char* mtype = Attribute(aAttributes, "mtype");
  return IsNo(Attribute(aAttributes, "translate")) ||
         (mtype && std::string_view(mtype) == "protected");
}

// One space per UTF-16 code unit of aText (valid UTF-8, as the XML parser hands it over).
void AppendBlanks(std::string_view aText, std::string& aOut) {
  for (const char c : aText) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80)
      aOut += ' ';
    if (byte >= 0xF0)
      aOut += ' '; // outside the Basic Multilingual Plane: a surrogate pair
  }
}

} // namespace

void TInlineRenderer::AppendText(std::string_view aText) {
  if (Protected())
    AppendBlanks(aText, FOut);
  else
    FOut += aText;
}

void TInlineRenderer::Start(std::string_view aName, TXmlAttributes aAttributes) {
  if (FSuppressed > 0) {
    ++FSuppressed;
    return;
  }
  const std::string_view local = LocalName(aName);
  switch (KindOf(local)) {
  case TCodeKind::Placeholder:
    AppendStartTag(FOut, aName, aAttributes, "/>");
    FSuppressed = 1;
    if (local == "sm" && IsNo(Attribute(aAttributes, "translate"))) {
      const char* id = Attribute(aAttributes, "id");
      FProtectedMarkers.emplace_back(id ? id : "");
    } else if (local == "em" && !FProtectedMarkers.empty()) {
      const char* ref = Attribute(aAttributes, "startRef");
      // The latest first: markers are usually closed in reverse order.
      const auto open = std::find(FProtectedMarkers.rbegin(), FProtectedMarkers.rend(),
                                  std::string_view(ref ? ref : ""));
      if (open != FProtectedMarkers.rend())
        FProtectedMarkers.erase(std::next(open).base());
    }
    break;
  case TCodeKind::CodePoint: {
    std::string character;
    AppendCodePoint(character, Attribute(aAttributes, "hex"));
    AppendText(character);
    FSuppressed = 1;
    break;
  }
  case TCodeKind::Paired:
    AppendStartTag(FOut, aName, aAttributes, ">");
    ++FDepth;
    if (FProtectedDepth == 0 && IsProtectingMarker(local, aAttributes))
      FProtectedDepth = FDepth;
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
  if (FDepth == FProtectedDepth)
    FProtectedDepth = 0;
  --FDepth;
  FOut += "</";
  FOut += aName;
  FOut += '>';
}

void TInlineRenderer::Text(std::string_view aText) {
  if (FSuppressed == 0)
    AppendText(aText);
}

std::string TInlineRenderer::Take() {
  std::string out = std::move(FOut);
  FOut.clear();
  FDepth = 0;
  FSuppressed = 0;
  FProtectedDepth = 0;
  FProtectedMarkers.clear();
  return out;
}

} // namespace Ryvel::Host::Detail
