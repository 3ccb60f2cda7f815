// TVeLWordList: the ordered token list of one segment text.
//
// The tokens cover the text without gaps: every code unit belongs to exactly one token. They are
// in text order, with one exception: a punctuation mark split off the last word is appended at
// the end of the list, after any trailing whitespace tokens.
#pragma once

#include "lang/segment/UWord.h"

#include <string_view>
#include <vector>

namespace Veskora::Lang {

class TVeLSpecialWordList;
class TChunkSplitter;

using TVeLWordArray = std::vector<TVeLWord>;

class TVeLWordList {
public:
  using TOption = TVeLWordListOption;
  using TOptions = TVeLWordListOptions;

  // An empty list with aOptions; the apostrophe rules of every later build follow them.
  explicit TVeLWordList(TOptions aOptions = {});
  // The same, then FromSegment(aSegment, aOptions, aSpecialWordList) when aSegment is not empty.
  // aSpecialWordList is borrowed for the build only and may be null.
  TVeLWordList(std::u16string_view aSegment, TOptions aOptions,
               const TVeLSpecialWordList* aSpecialWordList);
  virtual ~TVeLWordList() = default;

  // Tokens refer back to their list, so a list stays where it was made.
  TVeLWordList(const TVeLWordList&) = delete;
  TVeLWordList& operator=(const TVeLWordList&) = delete;

  // Rebuilds the tokens of aSegment. aOptions chooses only the escape cleaning; the apostrophe
  // rules follow the options the list was created with.
  void FromSegment(std::u16string_view aSegment, TOptions aOptions,
                   const TVeLSpecialWordList* aSpecialWordList);

  const TVeLWordArray& Words() const { return FWords; }
  TOptions Options() const { return FOptions; }

  // The scanning text: every escape pair (a backslash and "n", "r" or "t" not preceded by a
  // backslash) replaced by two spaces; with aOnlyDetected only when at least one pair is
  // followed by a backslash or a capital. The length never changes.
  static std::u16string CleanRTFEscapedChars(std::u16string_view aText, bool aOnlyDetected);

  // The end of the inline tag that starts with the "<" at aPos of aText (a start, empty-element
  // or end tag with quoted attribute values), or aPos when there is none.
  static int ParseTag(std::u16string_view aText, int aPos);

protected:
  // Refines the scanned tokens: trailing punctuation, pure punctuation and symbol words,
  // abbreviations, sentence ends, apostrophe joins and whole special words. Runs once at the
  // end of every build that produced tokens.
  virtual void PostProcess(std::u16string_view aSegment,
                           const TVeLSpecialWordList* aSpecialWordList);

private:
  struct TScanner;
  friend struct TScanner;

  // Classifies a copy of aWord, appends it and, when it mixes word characters with punctuation
  // or symbols, splits it into its parts with aSplitter.
  void InsertWord(std::u16string_view aSegment, const TVeLWord& aWord, TChunkSplitter& aSplitter);
  // The refinement steps, in the order PostProcess runs them.
  void SplitTrailingPunctuation(std::u16string_view aSegment);
  void ReclassifyWords(std::u16string_view aSegment);
  void MarkAbbreviations(std::u16string_view aSegment);
  void MarkParagraphEnds(std::u16string_view aSegment);
  void JoinApostrophes(std::u16string_view aSegment);
  void MarkSpecialWords(std::u16string_view aSegment, const TVeLSpecialWordList& aSpecialWordList);
  void MarkPlaceholders(std::u16string_view aSegment);
  void MarkFileNames(std::u16string_view aSegment);

  TVeLWord MakeWord(int aPos, int aLen, TWordClass aClass) const;

  TOptions FOptions;
  TVeLWordArray FWords;
};

} // namespace Veskora::Lang
