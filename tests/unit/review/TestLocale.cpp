// The review tests compare texts that depend on the locale (thousands separators, collation):
// they all run in US English, set before anything opens a collator.
#include "platform/UText.h"

#include <gtest/gtest.h>

namespace {

class TEnglishLocale : public ::testing::Environment {
public:
  TEnglishLocale() { Ryvel::Platform::SetDefaultLocale("en_US"); }
};

[[maybe_unused]] ::testing::Environment* const GLocale =
    ::testing::AddGlobalTestEnvironment(new TEnglishLocale);

} // namespace
