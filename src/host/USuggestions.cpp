/*
 * Finds the dictionary beside the plug-in and answers spelling suggestions from it, caching each
 * word's answer. ForPlugin picks the dictionary name and loads it through THunSpell. During the
 * load, a temporary message sink catches the spelling library's own complaint so it can be folded
 * into aError. Suggest converts the library's UTF-16 suggestions to UTF-8, trims them to aMax and
 * keeps them in FAsked. The references Suggest returns stay valid while the suggester lives,
 * because std::map nodes never move.
 */
#include "host/USuggestions.h"

#include "lang/hunspell/UHunSpell.h"
#include "platform/UFiles.h"
#include "platform/UMessages.h"
#include "platform/UText.h"

namespace Ryvel::Host {
namespace {

namespace fs = std::filesystem;

// The dictionary name for the plug-in: the longest tail of its file name after a '_' that
// names a .dic in the folder, else the folder's only .dic; empty when there is none.
std::string DictionaryName(const fs::path& aPlugin) {
  const fs::path folder = aPlugin.parent_path();
  const std::string stem = aPlugin.stem().string();
  std::error_code ec;
  // Tails are tried longest first. For the stem RyvelQASpellerH_ru_RU the names tried are ru_RU,
  // then RU, and the first whose .dic exists wins.
  for (size_t at = stem.find('_'); at != std::string::npos; at = stem.find('_', at + 1)) {
    const std::string name = stem.substr(at + 1);
    if (fs::is_regular_file(folder / (name + ".dic"), ec))
      return name;
  }
  std::string only;
  // If the folder cannot be opened, ec is set and nothing is found. A second .dic makes the choice
  // ambiguous, so the result is empty.
  for (const auto& e : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
    if (e.path().extension() != ".dic")
      continue;
    if (!only.empty())
      return {};
    only = e.path().stem().string();
  }
  return only;
}

// The spelling library reports what it cannot open as a message; the host says it once, in
// its own words.
class TQuietMessages final : public Platform::IMessageSink {
public:
  // Installs itself as the process-wide sink for its own lifetime and puts the previous sink back
  // when destroyed.
  TQuietMessages() : FPrevious(Platform::SetMessageSink(this)) {}
  ~TQuietMessages() override { Platform::SetMessageSink(FPrevious); }
  TQuietMessages(const TQuietMessages&) = delete;
  TQuietMessages& operator=(const TQuietMessages&) = delete;
  // Only the latest message is kept; each one overwrites the last.
  void ShowMessage(const std::u16string&, const std::u16string& aText) override {
    Text = Platform::Utf16ToUtf8(aText);
  }
  std::string Text;

private:
  Platform::IMessageSink* FPrevious;
};

} // namespace

std::unique_ptr<TSuggester> TSuggester::ForPlugin(const fs::path& aPlugin, std::string& aError) {
  const fs::path folder = aPlugin.parent_path().empty() ? fs::path(".") : aPlugin.parent_path();
  const std::string name = DictionaryName(aPlugin);
  if (name.empty()) {
    aError = "--suggest: no dictionary (.dic and .aff) next to the plug-in in " + folder.string();
    return nullptr;
  }
  auto dictionary = std::make_unique<THunSpell>(
      Platform::Utf8ToUtf16(name), Platform::PathToUtf16(folder),
      Platform::PathToUtf16(folder / Platform::PathFromUtf16(CHunSpellLibName)));
  // Constructed before Load, so a message raised while loading lands in messages.Text instead of
  // reaching the previous sink.
  TQuietMessages messages;
  if (!dictionary->Load()) {
    aError = "--suggest: the dictionary " + (folder / (name + ".dic")).string() +
             " cannot be opened" + (messages.Text.empty() ? "" : " (" + messages.Text + ")");
    return nullptr;
  }
  return std::unique_ptr<TSuggester>(new TSuggester(std::move(dictionary)));
}

TSuggester::TSuggester(std::unique_ptr<THunSpell> aDictionary)
    : FDictionary(std::move(aDictionary)) {}

TSuggester::~TSuggester() = default;

const std::vector<std::string>& TSuggester::Suggest(const std::string& aWord, size_t aMax) {
  const auto known = FAsked.find(aWord);
  if (known != FAsked.end())
    return known->second;
  THunSpell::TStringArray found;
  FDictionary->GetSuggestionsUtf8(aWord, found);
  std::vector<std::string> out;
  // The cap is applied before caching. A later call for the same word with a larger aMax gets the
  // shorter cached list.
  for (size_t k = 0; k < found.size() && out.size() < aMax; ++k)
    out.push_back(Platform::Utf16ToUtf8(found[k]));
  return FAsked.emplace(aWord, std::move(out)).first->second;
}

} // namespace Ryvel::Host
