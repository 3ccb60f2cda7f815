/*
 * Keeps a plug-in's addendum word lists in memory and on disk. TVeAddendumFilesList takes its
 * folder from the AddendumsDir value of the key=value store or from a run's choice, turns the list
 * file into addendums through SetAsBuffer and then applies any run-only active names. Each
 * TVeAddendumFile reads its own file when built and on Refresh. Saving compares the list text with
 * FListOnDisk so an unchanged collection is not rewritten, refuses to replace files that could not
 * be read, and tries every dirty addendum before rethrowing the first error.
 */
#include "speller/UAddendums.h"

#include "platform/UFiles.h"
#include "platform/UKeyValueStore.h"
#include "platform/UText.h"

#include <algorithm>
#include <cstdlib>

namespace Platform = Ryvel::Platform;

EAddendumFileError::EAddendumFileError(const std::string& aMessage, std::u16string aFileName)
    : std::runtime_error(aMessage + ": " + Platform::Utf16ToUtf8(aFileName)),
      FFileName(std::move(aFileName)) {}

namespace {

constexpr char16_t PathSeparator = u'/';

// An empty folder becomes "/", which is why callers test for an empty BaseDir before using a file
// name built from it.
std::u16string WithTrailingSeparator(std::u16string aDir) {
  if (aDir.empty() || aDir.back() != PathSeparator)
    aDir.push_back(PathSeparator);
  return aDir;
}

// A relative folder in the configuration means one next to the configuration file, never
// one in whatever the current folder happens to be.
std::u16string ResolvedFolder(const std::u16string& aValue) {
  const auto path = Platform::PathFromUtf16(aValue);
  if (aValue.empty() || path.is_absolute())
    return aValue;
  // A relative value is joined to the store file's folder and normalized: "words" with a store
  // file in /etc/ryvel gives /etc/ryvel/words. A store without a folder gives empty, meaning no
  // folder.
  const auto configDir = Platform::TKeyValueStore::SpellerKey().File().parent_path();
  if (configDir.empty())
    return {};
  return Platform::PathToUtf16((configDir / path).lexically_normal());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TVeAddendumFile

TVeAddendumFile::TVeAddendumFile(TVeAddendumFilesList* aParent, std::u16string aName)
    : FName(ValidFileName(aName)), FParent(aParent) {
  try {
    Refresh();
  } catch (const EAddendumFileError&) {
    // An unreadable file must not stop the collection from loading; FReadFailed keeps that file
    // from being overwritten by these header lines.
    AddHeaderIfEmpty();
  }
}

TVeAddendumFile::~TVeAddendumFile() = default;

// Each reserved character is replaced in place, one for one, so the length is kept: "a:b?c"
// becomes "a_b_c". Spaces, dots and all other code units pass unchanged.
std::u16string TVeAddendumFile::ValidFileName(std::u16string_view aName) {
  std::u16string name(aName);
  for (char16_t& c : name) {
    switch (c) {
    case u'"':
    case u'*':
    case u'/':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'\\':
    case u'|':
      c = u'_';
      break;
    default:
      break;
    }
  }
  return name;
}

std::u16string TVeAddendumFile::FileName() const {
  std::u16string dir = FParent ? FParent->BaseDir() : std::u16string();
  std::u16string base = FParent ? FParent->BaseName() : std::u16string();
  // BaseName is a plain prefix of the name: folder "/w/", base "de" and name "Med" give
  // "/w/deMed.txt".
  return WithTrailingSeparator(std::move(dir)) + base + FName + u".txt";
}

std::vector<std::u16string> TVeAddendumFile::DecodeLines(std::string_view aBytes) {
  const std::u16string text = Platform::DecodeTextFile(aBytes);
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n')
      continue;
    lines.emplace_back(text, start, i - start);
    // A CR directly followed by LF is one end: "a\r\nb" gives two lines, while "a\r\rb" gives
    // three with an empty middle one.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
      ++i;
    start = i + 1;
  }
  if (start < text.size())
    lines.emplace_back(text, start);
  return lines;
}

std::string TVeAddendumFile::EncodeLines(const std::vector<std::u16string>& aLines) {
  // Even with no lines the mark is written, and every line, the last included, ends in CR LF.
  std::string bytes = "\xEF\xBB\xBF";
  for (const auto& line : aLines) {
    bytes += Platform::Utf16ToUtf8(line);
    bytes += "\r\n";
  }
  return bytes;
}

void TVeAddendumFile::AddHeaderIfEmpty() {
  if (FEntries.empty()) {
    FEntries.emplace_back(HeaderLine1);
    FEntries.emplace_back(HeaderLine2);
  }
}

// The search is exact and covers every line, so a word that equals a comment line such as "#" is
// refused.
bool TVeAddendumFile::Add(std::u16string_view aWord) {
  for (const auto& line : FEntries)
    if (line == aWord)
      return false;
  FEntries.emplace_back(aWord);
  FIsDirty = true;
  return true;
}

void TVeAddendumFile::Refresh() {
  // Without a folder the file name would start at "/", so nothing is read and the addendum holds
  // only the header lines.
  const bool hasFolder = FParent && !FParent->BaseDir().empty();
  const std::u16string fileName = FileName();
  const auto path = Platform::PathFromUtf16(fileName);
  if (hasFolder && Platform::FileExists(path)) {
    const auto bytes = Platform::ReadWholeFile(path);
    if (!bytes) {
      FReadFailed = true;
      // FReadFailed is set before the throw and cleared only by a later successful pass, which is
      // what keeps SaveToDisk from replacing this file.
      throw EAddendumFileError("Cannot read the addendum file", fileName);
    }
    FEntries = DecodeLines(*bytes);
  } else {
    FEntries.clear();
  }
  // A missing file also clears the refusal, so the addendum may then create the file.
  FReadFailed = false;
  AddHeaderIfEmpty();
}

void TVeAddendumFile::SaveToDisk() {
  if (!FIsDirty)
    return;
  const std::u16string fileName = FileName();
  if (!FParent || FParent->BaseDir().empty())
    throw EAddendumFileError("No addendum folder is set", fileName);
  if (FReadFailed)
    throw EAddendumFileError("The addendum file could not be read and is not overwritten",
                             fileName);
  if (!Platform::WriteFileAtomic(Platform::PathFromUtf16(fileName), EncodeLines(FEntries)))
    throw EAddendumFileError("Cannot write the addendum file", fileName);
  FIsDirty = false;
}

// ---------------------------------------------------------------------------------------------
// TVeAddendumFilesList

TVeAddendumFilesList::TVeAddendumFilesList(std::u16string aBaseName)
    : FBaseName(std::move(aBaseName)) {
  const auto value = Platform::TKeyValueStore::SpellerKey().Read(AddendumsDirValue);
  FBaseDir = ResolvedFolder(value.value_or(std::u16string()));
  // Only an existing folder is kept, and it gets a trailing "/" so that file names can be built by
  // plain concatenation.
  if (!FBaseDir.empty() && Platform::DirectoryExists(Platform::PathFromUtf16(FBaseDir)))
    FBaseDir = WithTrailingSeparator(std::move(FBaseDir));
  else
    FBaseDir.clear();
}

TVeAddendumFilesList::~TVeAddendumFilesList() = default;

bool TVeAddendumFilesList::SameName(std::u16string_view a, std::u16string_view b) {
  return Platform::SameIgnoringAsciiCase(a, b);
}

TVeAddendumFile* TVeAddendumFilesList::GetAddendum(int aIndex) const {
  if (aIndex < 0 || aIndex >= AddendumCount())
    return nullptr;
  return FList[static_cast<size_t>(aIndex)].get();
}

TVeAddendumFile* TVeAddendumFilesList::FindAddendum(std::u16string_view aName) const {
  for (const auto& addendum : FList)
    if (SameName(addendum->Name(), aName))
      return addendum.get();
  return nullptr;
}

TVeAddendumFile* TVeAddendumFilesList::AddAddendum(const std::u16string& aName) {
  // Looked up by the name the addendum gets: "a:b" next to "a_b" would otherwise be a second
  // addendum writing the same file, and one save would overwrite the other's words.
  if (TVeAddendumFile* found = FindAddendum(TVeAddendumFile::ValidFileName(aName)))
    return found;
  // The name is passed on as given; the constructor applies ValidFileName itself and reads the
  // file at once.
  FList.push_back(std::make_unique<TVeAddendumFile>(this, aName));
  return FList.back().get();
}

void TVeAddendumFilesList::DeleteAddendum(std::u16string_view aName) {
  for (auto it = FList.begin(); it != FList.end(); ++it) {
    if (!SameName((*it)->Name(), aName))
      continue;
    // Without a folder the file name would point at the file-system root: delete nothing there.
    if (!FBaseDir.empty())
      Platform::DeleteFileIfExists(Platform::PathFromUtf16((*it)->FileName()));
    FList.erase(it);
    return;
  }
}

void TVeAddendumFilesList::Clear() { FList.clear(); }

// Only the first EAddendumFileError is kept and the loop goes on, so one unreadable file does not
// leave later addendums stale.
void TVeAddendumFilesList::Refresh() {
  std::exception_ptr first;
  for (const auto& addendum : FList) {
    try {
      addendum->Refresh();
    } catch (const EAddendumFileError&) {
      if (!first)
        first = std::current_exception();
    }
  }
  if (first)
    std::rethrow_exception(first);
}

std::u16string TVeAddendumFilesList::ListFileName() const {
  return WithTrailingSeparator(FBaseDir) + FBaseName + u"addendums.cfg";
}

void TVeAddendumFilesList::SetBaseDir(const std::u16string& aValue) {
  if (aValue == FBaseDir)
    return;
  FBaseDir = ResolvedFolder(aValue);
  // A store that cannot be written leaves the remembered folder as it was; no message.
  Platform::TKeyValueStore::SpellerKey().Write(AddendumsDirValue, aValue);
  // Clear drops every addendum unsaved; LoadFromDisk then reads the new folder's list and applies
  // any run choice again.
  Clear();
  LoadFromDisk();
}

std::u16string TVeAddendumFilesList::AsBuffer() const {
  std::u16string text;
  for (const auto& addendum : FList) {
    text += addendum->IsActive() ? u'1' : u'0';
    text += addendum->Name();
    text += u"\r\n";
  }
  return text;
}

namespace {

// Calls aLine for every non-empty line; lines end at CR LF, CR or LF, the last one may not.
template <typename F> void ForEachListLine(std::u16string_view aText, F aLine) {
  size_t start = 0;
  // The loop runs one past the end, where i equal to the size acts as a line end, so a last line
  // without an end is still reported.
  for (size_t i = 0; i <= aText.size(); ++i) {
    if (i < aText.size() && aText[i] != u'\r' && aText[i] != u'\n')
      continue;
    // Only non-empty lines reach aLine, so callers may use front(); the empty line between CR CR
    // is skipped.
    if (i > start)
      aLine(aText.substr(start, i - start));
    if (i + 1 < aText.size() && aText[i] == u'\r' && aText[i + 1] == u'\n')
      ++i;
    start = i + 1;
  }
}

std::string Utf16LeBytes(std::u16string_view aText) {
  std::string bytes;
  bytes.reserve(aText.size() * 2);
  for (char16_t c : aText) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

} // namespace

void TVeAddendumFilesList::SetAsBuffer(std::u16string_view aValue) {
  Clear();
  ForEachListLine(aValue, [this](std::u16string_view aLine) {
    // Any flag other than "1" reads as inactive, and the first character is dropped as the flag
    // either way.
    const bool active = aLine.front() == u'1';
    // AddAddendum merges names that match after ValidFileName, ASCII case ignored, so a repeated
    // name keeps one addendum with the last line's flag.
    AddAddendum(std::u16string(aLine.substr(1)))->SetIsActive(active);
  });
}

std::optional<std::u16string> TVeAddendumFilesList::DecodeListFile(std::string_view aBytes) {
  // The order of tests decides: a UTF-8 mark is stripped and the rest checked as UTF-8; a UTF-16
  // mark or any zero byte picks UTF-16 without further checks. Only UTF-8 text can yield nothing.
  if (aBytes.starts_with("\xEF\xBB\xBF"))
    aBytes.remove_prefix(3);
  else if (aBytes.starts_with("\xFF\xFE"))
    return Platform::DecodeUtf16Bytes(aBytes.substr(2), false, false);
  else if (aBytes.starts_with("\xFE\xFF"))
    return Platform::DecodeUtf16Bytes(aBytes.substr(2), true, false);
  else if (aBytes.find('\0') != std::string_view::npos)
    return Platform::DecodeUtf16Bytes(aBytes, false, false);
  if (Platform::ValidUtf8Prefix(aBytes) != aBytes.size())
    return std::nullopt;
  return Platform::Utf8ToUtf16(aBytes);
}

bool TVeAddendumFilesList::IsListText(std::u16string_view aText) {
  bool ok = true;
  ForEachListLine(aText, [&ok](std::u16string_view aLine) {
    // Text without any non-empty line counts as list text, so an empty list file is understood.
    ok = ok && (aLine.front() == u'0' || aLine.front() == u'1');
  });
  return ok;
}

void TVeAddendumFilesList::LoadFromDisk() {
  std::u16string text;
  FListUnreadable = false;
  if (!FBaseDir.empty()) {
    const auto path = Platform::PathFromUtf16(ListFileName());
    if (Platform::FileExists(path)) {
      const auto bytes = Platform::ReadWholeFile(path);
      const auto decoded = bytes ? DecodeListFile(*bytes) : std::nullopt;
      if (decoded)
        text = *decoded;
      // Read what can be read, but never replace a file we do not understand.
      FListUnreadable = !decoded || !IsListText(text);
    }
  }
  // This also runs when nothing was read, which empties the collection; FListOnDisk records that
  // state so only later changes cause a write.
  SetAsBuffer(text);
  FListOnDisk = AsBuffer();
  ApplyRunActiveNames();
}

TVeAddendumFilesList::TRunChoice TVeAddendumFilesList::RunChoiceFromEnvironment() {
  TRunChoice choice;
  if (const char* folder = std::getenv("RYVEL_ADDENDUM_FOLDER"); folder != nullptr && *folder != 0)
    choice.Folder = Platform::Utf8ToUtf16(folder);
  if (const char* names = std::getenv("RYVEL_ADDENDUMS"); names != nullptr) {
    std::vector<std::u16string> list;
    const std::u16string text = Platform::Utf8ToUtf16(names);
    size_t start = 0;
    // The text is split on "|" and empty pieces are dropped: "A||B|" gives A and B. A set but
    // empty variable gives an empty list, which makes every addendum inactive for the run.
    while (start <= text.size()) {
      const size_t end = std::min(text.find(u'|', start), text.size());
      if (end > start)
        list.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    choice.ActiveNames = std::move(list);
  }
  return choice;
}

void TVeAddendumFilesList::SetRunChoice(TRunChoice aChoice) {
  if (aChoice.Folder) {
    const auto folder = Platform::PathFromUtf16(*aChoice.Folder);
    // A folder that cannot be created leaves BaseDir empty, so nothing is read or written during
    // the run.
    FBaseDir = Platform::ForceDirectories(folder) ? WithTrailingSeparator(*aChoice.Folder)
                                                  : std::u16string();
  }
  FRunActiveNames = std::move(aChoice.ActiveNames);
}

void TVeAddendumFilesList::ApplyRunActiveNames() {
  if (!FRunActiveNames)
    return;
  for (std::u16string& name : *FRunActiveNames)
    name = TVeAddendumFile::ValidFileName(name);
  for (const auto& addendum : FList) {
    bool named = false;
    for (const std::u16string& name : *FRunActiveNames)
      named = named || SameName(addendum->Name(), name);
    addendum->SetIsActive(named);
  }
  // Named addendums the list lacks are created here, which reads their files; existing ones are
  // returned by AddAddendum and only get their flag set.
  for (const std::u16string& name : *FRunActiveNames)
    AddAddendum(name)->SetIsActive(true);
  // The run's choice is no change of the collection: it is not written back.
  FListOnDisk = AsBuffer();
}

void TVeAddendumFilesList::SaveToDisk() {
  if (FBaseDir.empty())
    return;
  std::exception_ptr first;
  const std::u16string text = AsBuffer();
  // Only a changed collection reaches the list-file step, so an unreadable list file raises
  // nothing while the user leaves the collection alone.
  if (text != FListOnDisk) {
    if (FListUnreadable)
      first = std::make_exception_ptr(EAddendumFileError(
          "The addendum list file could not be read and is not overwritten", ListFileName()));
    // The list file's write errors are ignored: the addendums themselves still get written.
    else if (Platform::WriteFileAtomic(Platform::PathFromUtf16(ListFileName()), Utf16LeBytes(text)))
      FListOnDisk = text;
  }
  // Every dirty addendum is tried, so one failing file does not cost the others their words.
  for (const auto& addendum : FList) {
    if (!addendum->IsDirty())
      continue;
    try {
      addendum->SaveToDisk();
    } catch (const EAddendumFileError&) {
      if (!first)
        first = std::current_exception();
    }
  }
  // The list-file refusal is stored in first before the loop, so it is the error raised even when
  // addendums fail too.
  if (first)
    std::rethrow_exception(first);
}
