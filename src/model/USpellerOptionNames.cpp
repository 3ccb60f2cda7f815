/*
 * Converts exclusion option sets to and from comma-separated names, one name per option ordinal in
 * Names. SpellerOptionNames joins the names with "," in bit order, and SpellerOptionsFromNames
 * reads such a list back. Spaces and tabs around each name are trimmed, and reading fails on the
 * first unknown name with a message that lists every known one.
 */
#include "model/USpellerOptionNames.h"

#include <array>

namespace {

// Index k is option ordinal k; reordering the names would change what each one means.
constexpr std::array<std::string_view, RySpellerOptionCount> Names = {
    "numbers",              // CRysoExcludeWordsWithNumbers
    "mixed-case-in-source", // CRysoExcludeMixedCase
    "same-as-source",       // CRysoExcludeSegmentsWithSimilarSource
    "uppercase",            // CRysoExcludeUppercaseWords
    "uppercase-in-source",  // CRysoExcludeUppercaseWordsInSource
    "abbreviations",        // CRysoExcludeAbbreviations
    "latin-in-source",      // CRysoExcludeLatinWordsInSource
    "single-letters",       // CRysoExcludeSingleLetters
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

std::string AllNames() {
  std::string out;
  for (std::string_view n : Names)
    out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

} // namespace

// at() throws std::out_of_range for a value of 8 or more.
std::string_view SpellerOptionName(TRySpellerOption aOption) { return Names.at(aOption); }

std::optional<TRySpellerOptions> SpellerOptionsFromNames(std::string_view aList,
                                                         std::string& aError) {
  TRySpellerOptions options;
  // A blank list gives the empty set, not the defaults.
  if (Trim(aList).empty())
    return options;
  while (true) {
    const size_t comma = aList.find(',');
    // Example: "numbers, uppercase" gives bits 0 and 3; "numbers,,uppercase" and a trailing comma
    // both fail on an empty name.
    const std::string_view name = Trim(aList.substr(0, comma));
    bool known = false;
    for (size_t k = 0; k < Names.size(); ++k)
      if (Names[k] == name) {
        options.Include(static_cast<TRySpellerOption>(k));
        known = true;
      }
    if (!known) {
      aError = "unknown exclusion option '" + std::string(name) + "' (known: " + AllNames() + ")";
      return std::nullopt;
    }
    if (comma == std::string_view::npos)
      return options;
    aList.remove_prefix(comma + 1);
  }
}

std::string SpellerOptionNames(TRySpellerOptions aOptions) {
  std::string out;
  for (size_t k = 0; k < Names.size(); ++k)
    if (aOptions.Contains(static_cast<TRySpellerOption>(k)))
      out += (out.empty() ? "" : ",") + std::string(Names[k]);
  return out;
}
