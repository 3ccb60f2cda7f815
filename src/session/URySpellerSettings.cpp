// The settings file and the remembered-words file. Both are read at the start of a run and
// written after a review that ended with OK; no error here ever stops a run.
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UText.h"
#include "session/URySpeller.h"

#include <cstring>

namespace fs = std::filesystem;
using namespace Ryvel::Platform;

namespace {

constexpr size_t SettingsSize = 256;
constexpr uint16_t SettingsMagic = 0x5AA5;

void PutLE32(std::string& aBuf, size_t aOffset, uint32_t aValue) {
  for (int i = 0; i < 4; ++i)
    aBuf[aOffset + i] = static_cast<char>((aValue >> (8 * i)) & 0xFF);
}

uint32_t GetLE32(const std::string& aBuf, size_t aOffset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(aBuf[aOffset + i]);
  return v;
}

// Only 0 and 1 are working modes; any other byte (a damaged or foreign file) means the
// default mode, so a bad file can neither silence the run nor be written back.
TWorkingMode ValidWorkingMode(uint8_t aByte) { return aByte == wmDiscard ? wmDiscard : wmAccept; }

// Keeps a bulk insert open for its lifetime, so an exception still closes it (and sorts).
class TBulkInsert {
public:
  explicit TBulkInsert(TUnknownWordList& aList) : FList(aList) { FList.BeginBulkInsert(); }
  ~TBulkInsert() {
    try {
      FList.EndBulkInsert();
    } catch (...) {
    }
  }
  TBulkInsert(const TBulkInsert&) = delete;
  TBulkInsert& operator=(const TBulkInsert&) = delete;

private:
  TUnknownWordList& FList;
};

} // namespace

fs::path TDeclareSpeller::GetSettingsFolder() {
  const fs::path cache = CacheDir();
  if (cache.empty())
    return {};
  fs::path folder = cache / "Ryvel" / "";
  ForceDirectories(folder);
  return folder;
}

fs::path TDeclareSpeller::GetSettingsFileName() {
  const fs::path folder = GetSettingsFolder();
  return folder.empty() ? fs::path() : folder / "RyvelQASpellerF1.cfg";
}

fs::path TDeclareSpeller::GetItemsFileName() {
  const fs::path settings = GetSettingsFileName();
  // Without a folder there is no file of ours: never read or write in the current folder.
  return settings.empty() ? fs::path() : fs::path(settings.string() + ".items");
}

void TDeclareSpeller::LoadSettings(TSpellerConfirmOptions& aOptions) {
  try {
    const fs::path file = GetSettingsFileName();
    if (file.empty() || !FileExists(file))
      return;
    const auto data = ReadWholeFile(file, SettingsSize);
    if (!data || data->size() != SettingsSize)
      return;
    aOptions.WorkingMode = ValidWorkingMode(static_cast<uint8_t>((*data)[4]));
    // A record of an older version holds fewer options (six before the Latin-word and
    // single-letter options); the options it does not hold keep their defaults.
    const auto count = static_cast<int32_t>(GetLE32(*data, 8));
    if (count > 0)
      aOptions.Speller = SpellerOptionsFromRecord(static_cast<int32_t>(GetLE32(*data, 12)), count);
  } catch (...) {
  }
}

void TDeclareSpeller::SaveSettings(const TSpellerConfirmOptions& aOptions) {
  try {
    const fs::path file = GetSettingsFileName();
    if (file.empty())
      return;
    std::string buf(SettingsSize, '\0');
    buf[0] = static_cast<char>(SettingsMagic & 0xFF);
    buf[1] = static_cast<char>(SettingsMagic >> 8);
    PutLE32(buf, 4, ValidWorkingMode(aOptions.WorkingMode));
    PutLE32(buf, 8, RySpellerOptionCount);
    PutLE32(buf, 12, static_cast<uint32_t>(SpellerOptionsToInt(aOptions.Speller)));
    WriteFileAtomic(file, buf);
  } catch (...) {
  }
}

void TDeclareSpeller::LoadRememberedWords(TUnknownWordList& aList) {
  try {
    const fs::path file = GetItemsFileName();
    if (file.empty() || !FileExists(file))
      return;
    const auto data = ReadWholeFile(file);
    if (!data)
      return;
    // UTF-16LE without a mark; a trailing odd byte is ignored, every code unit kept.
    const std::u16string text = DecodeUtf16Bytes(*data, false, false);
    // Collected unsorted and sorted once at the end: a long unsorted file would otherwise
    // cost one sorted insert (a move of the whole list) per word.
    TBulkInsert bulk(aList);
    size_t i = 0;
    const size_t end = std::min(text.size(), text.find(u'\0'));
    while (i < end) {
      while (i < end && (text[i] == u'\r' || text[i] == u'\n'))
        ++i;
      const size_t start = i;
      while (i < end && text[i] != u'\r' && text[i] != u'\n')
        ++i;
      if (i > start)
        aList.Add(std::u16string_view(text).substr(start, i - start), nullptr);
      if (i < end)
        ++i;
    }
  } catch (...) {
  }
}

void TDeclareSpeller::SaveRememberedWords(const TUnknownWordList& aList) {
  try {
    const fs::path file = GetItemsFileName();
    if (file.empty())
      return;
    std::string buf;
    auto put = [&buf](char16_t c) {
      buf.push_back(static_cast<char>(c & 0xFF));
      buf.push_back(static_cast<char>(c >> 8));
    };
    for (int i = 0; i < aList.Count(); ++i) {
      for (char16_t c : aList.UnknownWord(i)->Text())
        put(c);
      put(u'\r');
      put(u'\n');
    }
    WriteFileAtomic(file, buf);
  } catch (...) {
  }
}

std::unique_ptr<TUnknownWordList> TDeclareSpeller::WordsToRemember(
    const TUnknownWordList& aConfirmed, const TUnknownWordList& aDiscarded, TWorkingMode aMode,
    const std::vector<std::u16string>& aRemembered, TWorkingMode aRememberedMode) {
  auto words = std::make_unique<TUnknownWordList>();
  TBulkInsert bulk(*words);
  const TUnknownWordList& modeList = aMode == wmDiscard ? aDiscarded : aConfirmed;
  for (int i = 0; i < modeList.Count(); ++i)
    words->Add(modeList.UnknownWord(i)->Text(), nullptr);
  if (aMode != aRememberedMode)
    return words;
  // The review saw a remembered word when its run found that exact spelling: only then was the
  // word in the excluded list for the user to keep or move back.
  const auto seen = [&](const std::u16string& aText) {
    const std::u16string key = TUnknownWord::KeyOf(aText);
    for (const TUnknownWordList* list : {&aConfirmed, &aDiscarded})
      if (const TUnknownWord* w = list->FindWord(key); w != nullptr && w->Text() == aText)
        return true;
    return false;
  };
  for (const std::u16string& text : aRemembered)
    if (!seen(text))
      words->Add(text, nullptr);
  return words;
}
