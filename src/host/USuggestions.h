// Suggestions for the reported words, from the dictionary that lies next to the plug-in (the
// one it checks with), each distinct word asked once.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class THunSpell;

namespace Ryvel::Host {

class TSuggester {
public:
  // The dictionary of the plug-in at aPlugin: <name>.dic/.aff in its folder, where <name> ends
  // the plug-in's file name ("ru_RU" for RyvelQASpellerH_ru_RU.so) or is the folder's only
  // dictionary, opened through the spelling library in the same folder. Null with aError
  // saying what is missing when it cannot be opened.
  static std::unique_ptr<TSuggester> ForPlugin(const std::filesystem::path& aPlugin,
                                               std::string& aError);
  ~TSuggester();
  TSuggester(const TSuggester&) = delete;
  TSuggester& operator=(const TSuggester&) = delete;

  // Up to aMax suggestions for aWord (UTF-8), in the dictionary's order; a word asked again is
  // answered from memory.
  const std::vector<std::string>& Suggest(const std::string& aWord, size_t aMax);

private:
  explicit TSuggester(std::unique_ptr<THunSpell> aDictionary);

  std::unique_ptr<THunSpell> FDictionary;
  std::map<std::string, std::vector<std::string>> FAsked;
};

} // namespace Ryvel::Host
