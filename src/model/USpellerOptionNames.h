// The exclusion options by name, as a command line or the environment gives them
// ("numbers,uppercase"), and the environment variable through which a host sets them for one
// run.
#pragma once

#include "model/URySpellerClasses.h"

#include <optional>
#include <string>
#include <string_view>

// The variable a host sets to choose the exclusion options of its runs.
inline constexpr const char* CSpellerOptionsVariable = "RYVEL_OPTIONS";

// The name of one option ("numbers" for CRysoExcludeWordsWithNumbers).
std::string_view SpellerOptionName(TRySpellerOption aOption);

// The set named by a comma-separated list: every option named is on, every other off. Blanks
// around names are ignored; an empty list names no option. Nothing, with aError naming the
// first unknown name and listing the known ones, when a name is not an option's.
std::optional<TRySpellerOptions> SpellerOptionsFromNames(std::string_view aList,
                                                         std::string& aError);

// The comma-separated names of the options in the set, in option order.
std::string SpellerOptionNames(TRySpellerOptions aOptions);
