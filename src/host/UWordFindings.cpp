#include "host/UWordFindings.h"

#include "model/URySpellerClasses.h"
#include "platform/UText.h"

#include <algorithm>
#include <utility>

namespace Ryvel::Host {
namespace {

bool IsWordChar(char16_t c) { return Platform::IsLetterOrDigitChar(c); }

// Whether the text at aAt..aAt+aKey.size() stands alone: no letter or digit glued to an edge of
// the key that is itself a letter or digit.
bool StandsAlone(std::u16string_view aText, size_t aAt, std::u16string_view aKey) {
  const size_t end = aAt + aKey.size();
  if (aAt > 0 && IsWordChar(aKey.front()) && IsWordChar(aText[aAt - 1]))
    return false;
  return !(end < aText.size() && IsWordChar(aKey.back()) && IsWordChar(aText[end]));
}

size_t CodePointsBefore(std::u16string_view aText, size_t aOffset) {
  size_t n = 0;
  for (size_t k = 0; k < aOffset; ++k)
    if (aText[k] < 0xDC00 || aText[k] > 0xDFFF) // a low surrogate ends a character begun before
      ++n;
  return n;
}

// The findings of one key in one segment.
class TKeyLocator {
public:
  TKeyLocator(std::u16string_view aTarget, std::u16string_view aLowered)
      : FTarget(aTarget), FLowered(aLowered) {}

  void Locate(size_t aSegment, size_t aCheck, const std::string& aKey, size_t aCount,
              std::vector<TWordFinding>& aOut) const {
    const std::u16string key = Platform::Utf8ToUtf16(aKey);
    const size_t first = aOut.size();
    size_t found = 0;
    // A key with a lower-case letter stands for every spelling whose lower-case form it is.
    const std::u16string_view space = TUnknownWord::HasLowercaseLetter(key) ? FLowered : FTarget;
    for (size_t at = key.empty() ? std::u16string_view::npos : space.find(key);
         at != std::u16string_view::npos && found < aCount; at = space.find(key, at + 1)) {
      const std::u16string_view written = FTarget.substr(at, key.size());
      if (!StandsAlone(FTarget, at, key) || TUnknownWord::KeyOf(written) != key)
        continue;
      ++found;
      const std::string word = Platform::Utf16ToUtf8(written);
      const auto same = std::find_if(aOut.begin() + static_cast<std::ptrdiff_t>(first), aOut.end(),
                                     [&](const TWordFinding& f) { return f.Word == word; });
      if (same != aOut.end()) {
        ++same->Count;
        continue;
      }
      aOut.push_back(TWordFinding{aSegment, aCheck, word, 1, true, at, key.size(),
                                  CodePointsBefore(FTarget, at) + 1});
    }
    if (aOut.size() == first)
      aOut.push_back(TWordFinding{aSegment, aCheck, aKey, 0, false, 0, key.size(), 0});
    aOut[first].Count += aCount - found;
  }

private:
  std::u16string_view FTarget;
  std::u16string_view FLowered;
};

} // namespace

void LocateFindings(const std::vector<TFinding>& aResults, const TSegmentTable& aSegments,
                    size_t aCheck, const TFindingSink& aSink) {
  // The results by segment, then key: equal keys of a segment side by side.
  std::vector<const TFinding*> sorted;
  sorted.reserve(aResults.size());
  for (const TFinding& r : aResults)
    sorted.push_back(&r);
  std::sort(sorted.begin(), sorted.end(), [](const TFinding* a, const TFinding* b) {
    return a->Segment != b->Segment ? a->Segment < b->Segment : a->Word < b->Word;
  });
  std::vector<TWordFinding> batch;
  for (size_t i = 0; i < sorted.size();) {
    const size_t segment = sorted[i]->Segment;
    const std::u16string target = Platform::Utf8ToUtf16(aSegments[segment].Target);
    const std::u16string lowered = Platform::LowerCase(target);
    const TKeyLocator locator(target, lowered);
    batch.clear();
    while (i < sorted.size() && sorted[i]->Segment == segment) {
      const std::string& key = sorted[i]->Word;
      size_t count = 0;
      for (; i < sorted.size() && sorted[i]->Segment == segment && sorted[i]->Word == key; ++i)
        ++count;
      locator.Locate(segment, aCheck, key, count, batch);
    }
    // Within a segment: by position, the words not found last.
    std::stable_sort(batch.begin(), batch.end(), [](const TWordFinding& a, const TWordFinding& b) {
      return std::make_pair(!a.Located, a.Offset) < std::make_pair(!b.Located, b.Offset);
    });
    aSink(batch);
  }
}

} // namespace Ryvel::Host
