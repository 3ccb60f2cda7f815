// A tiny QA plug-in for testing ryvel-qa: it logs every call it receives (to the file named
// by RYVEL_FAKE_LOG) and reports the words of RYVEL_FAKE_WORDS (comma-separated) wherever
// they occur in a target, unless RYVEL_REVIEW is "cancel". RYVEL_FAKE_BOGUS_ID makes it
// misbehave as a faulty plug-in would, RYVEL_FAKE_DIE_AT_END makes it die at ProcessEnd.
#include "plugin/UPluginCommon.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One word found in a target, with the id of the segment it was found in; NextResult hands these
// out in order.
struct TFakeResult {
  std::u16string Word;
  void* SegId;
};

struct TFakeState {
  TQAPluginDeclareInfo Info{};
  // Each segment's id and wide target as handed to ProcessSegment, in arrival order; a null wide
  // target is kept as an empty string.
  std::vector<std::pair<void*, std::u16string>> Segments;
  // Filled by GetFirstResult and cleared only by ProcessBegin and ProcessEnd; NextResult points
  // the host into these strings, so they must stay in place while a result is in use.
  std::vector<TFakeResult> Results;
  // Index of the entry of Results that NextResult returns next.
  size_t Next = 0;
  // Position of the function enumeration: GetFirstFunction sets it and GetNextFunction advances
  // it.
  int32_t Cursor = 0;
  // The one result object that every NextResult call refills and returns, so each returned pointer
  // is good only until the next call.
  TQAPluginResult Result{};
  TQAPluginResultOptions Options{0, QATrue, QATrue};
};

// A function-local static, so every export shares one state for as long as the module stays
// loaded.
TFakeState& State() {
  static TFakeState state;
  return state;
}

// Converts UTF-16 to UTF-8 so targets can be logged and compared with the narrow words from the
// environment; U+043E, for example, becomes the bytes 0xD0 0xBE.
std::string ToUtf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    // A high surrogate with another unit after it is joined with that unit into one code point:
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate at the very end
    // is encoded on its own.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Without RYVEL_FAKE_LOG nothing is written. The file is opened for appending and closed again for
// every line, so each call is on disk before the next one, even if the process is then killed.
void Log(const std::string& aLine) {
  const char* path = std::getenv("RYVEL_FAKE_LOG");
  if (!path)
    return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", aLine.c_str());
    std::fclose(f);
  }
}

// Splits RYVEL_FAKE_WORDS at commas: "a,,b" gives a, an empty word and b; a trailing comma adds
// nothing, and an unset or empty variable gives no words.
std::vector<std::string> FakeWords() {
  std::vector<std::string> words;
  const char* env = std::getenv("RYVEL_FAKE_WORDS");
  std::string all = env ? env : "";
  size_t start = 0;
  while (start < all.size()) {
    const size_t comma = all.find(',', start);
    // When no comma is left, npos is passed as the length, which takes the rest of the string.
    words.push_back(all.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return words;
}

// Hands out Results one at a time and returns null once all of them are given, which is how the
// host's GetNextResult calls come to an end.
const TQAPluginResult* NextResult() {
  TFakeState& s = State();
  if (s.Next >= s.Results.size())
    return nullptr;
  s.Result.Text = s.Results[s.Next].Word.c_str();
  // RYVEL_FAKE_BOGUS_ID makes the plug-in answer with an id the host never handed over.
  s.Result.SegId = std::getenv("RYVEL_FAKE_BOGUS_ID") ? reinterpret_cast<void*>(uintptr_t{999999})
                                                      : s.Results[s.Next].SegId;
  s.Result.Options = &s.Options;
  ++s.Next;
  return &s.Result;
}

} // namespace

RYVEL_EXPORT const char16_t* RYVEL_STDCALL GetDeclareName() {
  Log("GetDeclareName");
  return u"FakeCheck";
}

RYVEL_EXPORT const TQAPluginDeclareInfo* RYVEL_STDCALL GetDeclareInfo() {
  Log("GetDeclareInfo");
  TQAPluginDeclareInfo& info = State().Info;
  // sizeof of the literal counts its terminator, so 11 char16_t are copied and the last one is
  // zero.
  std::memcpy(info.Description, u"Fake check", sizeof(u"Fake check"));
  info.AllowsUnicode = QAFalse;
  info.AllowsAnsi = QATrue;
  return &info;
}

// Only function 1 exists: GetFirstFunction leaves the cursor at 2, so the first call here already
// returns 0, as does any call made before GetFirstFunction.
RYVEL_EXPORT int32_t RYVEL_STDCALL GetNextFunction() {
  Log("GetNextFunction");
  const int32_t c = State().Cursor;
  if (c <= 0 || c > 1)
    return 0;
  State().Cursor = c + 1;
  return c;
}

// Starts the enumeration at function 1 and leaves the cursor at 2.
RYVEL_EXPORT int32_t RYVEL_STDCALL GetFirstFunction() {
  Log("GetFirstFunction");
  State().Cursor = 1;
  const int32_t c = State().Cursor;
  State().Cursor = c + 1;
  return c;
}

RYVEL_EXPORT const char* RYVEL_STDCALL GetFunctionName(int32_t aIndex) {
  Log("GetFunctionName " + std::to_string(aIndex));
  return aIndex == 1 ? "Fake" : "";
}

RYVEL_EXPORT void RYVEL_STDCALL SetConfigFile(const char* aFileName) {
  const std::string name = aFileName ? aFileName : "(null)";
  // Only the part after the last slash is logged, so the log does not depend on the temporary
  // folder; with no slash rfind gives npos, npos + 1 is 0, and the whole name is kept.
  Log("SetConfigFile " + name.substr(name.rfind('/') + 1));
}

// Resets all collected data so each run starts empty; the review mode is read from the environment
// and only logged here.
RYVEL_EXPORT void RYVEL_STDCALL ProcessBegin(int32_t aIndex, void*) {
  const char* review = std::getenv("RYVEL_REVIEW");
  Log("ProcessBegin " + std::to_string(aIndex) + " review=" + (review ? review : ""));
  State().Segments.clear();
  State().Results.clear();
  State().Next = 0;
}

// Logs the host's segment id as a number, adding narrow-differs when the narrow source or target
// is not, byte for byte, the UTF-8 of its wide counterpart. The return value is always null.
RYVEL_EXPORT void* RYVEL_STDCALL ProcessSegment(int32_t aIndex, TQASegmentInfo aSegInfo) {
  const std::string wide = aSegInfo.WTarget ? ToUtf8(aSegInfo.WTarget) : "(null)";
  const std::string narrow = aSegInfo.Target ? aSegInfo.Target : "(null)";
  const std::string wideSource = aSegInfo.WSource ? ToUtf8(aSegInfo.WSource) : "(null)";
  const std::string narrowSource = aSegInfo.Source ? aSegInfo.Source : "(null)";
  Log("ProcessSegment " + std::to_string(aIndex) + " " +
      std::to_string(reinterpret_cast<uintptr_t>(aSegInfo.SegId)) +
      (wide == narrow && wideSource == narrowSource ? "" : " narrow-differs"));
  State().Segments.emplace_back(aSegInfo.SegId, aSegInfo.WTarget ? aSegInfo.WTarget : u"");
  return nullptr;
}

// With RYVEL_REVIEW set to cancel nothing is collected. Otherwise each stored target is split at
// single spaces, and every piece equal to a listed word becomes a result, ordered by segment and
// then by position in the text.
RYVEL_EXPORT const TQAPluginResult* RYVEL_STDCALL GetFirstResult(int32_t aIndex) {
  Log("GetFirstResult " + std::to_string(aIndex));
  TFakeState& s = State();
  const char* review = std::getenv("RYVEL_REVIEW");
  if (review && std::strcmp(review, "cancel") == 0)
    return nullptr;
  const std::vector<std::string> words = FakeWords();
  for (const auto& [segId, target] : s.Segments) {
    size_t start = 0;
    // The <= also takes the piece after the last space, so "один ошибкаа" gives "один" and
    // "ошибкаа"; punctuation stays attached, so "ошибкаа," matches nothing.
    while (start <= target.size()) {
      size_t end = target.find(u' ', start);
      if (end == std::u16string::npos)
        end = target.size();
      const std::u16string word = target.substr(start, end - start);
      for (const std::string& w : words)
        if (ToUtf8(word) == w)
          s.Results.push_back(TFakeResult{word, segId});
      start = end + 1;
    }
  }
  s.Next = 0;
  return NextResult();
}

RYVEL_EXPORT const TQAPluginResult* RYVEL_STDCALL GetNextResult(int32_t aIndex) {
  Log("GetNextResult " + std::to_string(aIndex));
  return NextResult();
}

// Logged before the optional kill, so the log shows that ProcessEnd was reached.
RYVEL_EXPORT void RYVEL_STDCALL ProcessEnd(int32_t aIndex) {
  Log("ProcessEnd " + std::to_string(aIndex));
  // RYVEL_FAKE_DIE_AT_END: the process is stopped while the plug-in saves, as a file-size
  // limit would stop it.
  if (std::getenv("RYVEL_FAKE_DIE_AT_END"))
    std::raise(SIGKILL);
  State().Segments.clear();
  State().Results.clear();
}
