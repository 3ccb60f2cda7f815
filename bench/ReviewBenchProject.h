// A large generated project for the review benchmarks: segments of eight known words and two
// unknown ones drawn from a vocabulary, with a speller that reports every word starting with
// 'ж' or 'Ж' and knows no suggestions.
#pragma once

#include "model/URySpellerClasses.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace RyvelBench {

// Reports every word that starts with an uppercase 'Ж' or 'ж' (the generated unknown words).
class TSplitSpeller : public IRySpeller {
public:
  bool Enabled() override { return true; }
  int Check(const TSegmentData& aSegment, TRySpellerOptions, int& aTotalWords,
            const TWordProc& aProc) override {
    const std::u16string_view t = aSegment.Target();
    aTotalWords = 0;
    int reported = 0;
    size_t start = 0;
    while (start < t.size()) {
      size_t end = t.find(u' ', start);
      if (end == std::u16string_view::npos)
        end = t.size();
      if (end > start) {
        ++aTotalWords;
        if (t[start] == u'ж' || t[start] == u'Ж') {
          aProc(std::u16string_view(t).substr(start, end - start));
          ++reported;
        }
      }
      start = end + 1;
    }
    return reported;
  }
  int GetSuggestions(const std::u16string&, std::vector<std::u16string>&) override { return 0; }
  void ReloadSpecialWords() override {}
};

inline std::u16string UnknownWord(unsigned aNumber) {
  static const char16_t letters[] = u"абвгдеклмнопрст";
  std::u16string w = u"ж";
  for (unsigned n = aNumber + 1; n > 0; n /= 15)
    w += letters[n % 15];
  if (aNumber % 7 == 0)
    w[0] = u'Ж'; // a second spelling of the same key now and then
  return w;
}

// segments x (8 known words + 2 unknown words drawn from `vocabulary` distinct ones).
struct TProject {
  TSegmentList Segments;
  explicit TProject(int aSegments, unsigned aVocabulary) {
    unsigned seed = 12345;
    for (int i = 0; i < aSegments; ++i) {
      std::u16string target = u"Нажмите кнопку <b>ОК</b>, чтобы сохранить файл %1 сейчас";
      for (int k = 0; k < 2; ++k) {
        seed = seed * 1103515245u + 12345u;
        target += u' ';
        target += UnknownWord((seed >> 8) % aVocabulary);
      }
      Segments.push_back(std::make_unique<TSegmentData>(reinterpret_cast<void*>(uintptr_t(i + 1)),
                                                        u"Press OK to save the file %1 now",
                                                        std::move(target)));
    }
  }
};

} // namespace RyvelBench
