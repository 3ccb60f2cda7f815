// The manual pages as installed (compressed, reproducibly, from pages groff reads without a
// warning) and the bash completion of ryvel-qa.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

using namespace RyvelTest;

namespace {

const fs::path DataDir = fs::path(RYVEL_SOURCE_DIR) / "data";

// command -v is a shell builtin, so the exit status of std::system's shell is 0 exactly when the
// program is found on PATH.
bool Have(const char* aProgram) {
  return std::system(("command -v " + std::string(aProgram) + " >/dev/null").c_str()) == 0;
}

class ManPageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ManPageTest, GroffReadsItWithoutWarnings) {
  if (!Have("groff"))
    GTEST_SKIP() << "groff is not installed";
  const fs::path page = DataDir / GetParam();
  // -ww turns on all warnings and -z discards the formatted output, so any text that comes back is
  // a diagnostic; -k preprocesses the page's encoding for groff.
  EXPECT_EQ(Output("groff -k -man -ww -z -Tutf8 " + Quote(page)), "");
}

TEST_P(ManPageTest, IsCompressedWithoutNameOrTimeStamp) {
  const std::string gz = ReadFile(fs::path(RYVEL_MAN_DIR) / (std::string(GetParam()) + ".gz"));
  // A gzip header is at least 10 bytes, which keeps the reads of bytes 3 to 7 below in range.
  ASSERT_GE(gz.size(), 10u);
  EXPECT_EQ(gz.substr(0, 2), "\x1F\x8B");
  // Bit 0x08 of the gzip flag byte is FNAME; it must be clear.
  EXPECT_EQ(gz[3] & 0x08, 0) << "the original file name is stored";
  // Bytes 4 to 7 hold the gzip modification time; all zero means none is stored, so the same page
  // always compresses to the same bytes.
  EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0')) << "a time stamp is stored";
  // Decompressing must give back the source page byte for byte.
  EXPECT_EQ(
      Output("gzip -dc " + Quote(fs::path(RYVEL_MAN_DIR) / (std::string(GetParam()) + ".gz"))),
      ReadFile(DataDir / GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Pages, ManPageTest, ::testing::Values("ryvel-qa.1", "ryvel-tokenize.1"),
                         [](const auto& i) {
                           // Test names may hold only letters, digits and underscores, so
                           // "ryvel-qa.1" becomes "ryvel_qa_1".
                           std::string name = i.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

// ---- bash completion ----------------------------------------------------------------------

struct TCompletionCase {
  const char* Name;
  const char* Words; // after the program, as bash splits them; the last one is completed
  const char* Expected;
};

// Words are pasted unquoted into a bash array, so "''" makes the completed word empty and
// "--format = j" gives three words. Each expected reply ends with | because printf writes one
// after every COMPREPLY entry.
const TCompletionCase CompletionCases[] = {
    {"option_names_from_help", "--keep", "--keep-going|"},
    {"format_values_from_help", "--format t", "text|tsv|"},
    {"format_after_equals", "--format = j", "json|"},
    {"input_format", "--input-format p", "po|"},
    {"review_modes", "--review c", "confirm-all|cancel|"},
    {"states_after_a_comma", "--states translated,needs-review-t",
     "translated,needs-review-translation|"},
    {"inputs_are_folders_and_translation_files", "''", "-|folder|a.po|"},
    {"hidden_files_only_when_asked", "folder/", "folder/b.xlf|"},
};

class CompletionTest : public ::testing::TestWithParam<TCompletionCase> {};

TEST_P(CompletionTest, Completes) {
  if (!Have("bash"))
    GTEST_SKIP() << "bash is not installed";
  char pattern[] = "/tmp/ryvel-completion-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "folder");
  // A fresh folder holds exactly these files. The expected replies leave out notes.md, .hidden.tsv
  // and folder/.c.xlf.
  for (const char* file : {"a.po", "notes.md", ".hidden.tsv", "folder/b.xlf", "folder/.c.xlf"})
    std::ofstream(dir / file) << "x";
  // COMP_CWORD indexes the last word, so _ryvel_qa completes that one; the replies are printed
  // joined by |.
  const std::string script = "cd " + Quote(dir) + " && source " +
                             Quote(DataDir / "ryvel-qa.bash-completion") + " && COMP_WORDS=(" +
                             Quote(RYVEL_QA_EXE) + " " + GetParam().Words +
                             ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _ryvel_qa; "
                             "printf '%s|' \"${COMPREPLY[@]}\"";
  const std::string got = Output("bash -c " + Quote(script));
  // Removed before the comparison, so a failing case does not leave the folder behind.
  fs::remove_all(dir);
  // compgen lists files in the order of the folder: compare as sets.
  const auto items = [](const std::string& aText) {
    // A multiset keeps duplicates, so a reply listed twice still fails the comparison.
    std::multiset<std::string> out;
    std::stringstream ss(aText);
    for (std::string item; std::getline(ss, item, '|');)
      out.insert(item);
    return out;
  };
  EXPECT_EQ(items(got), items(GetParam().Expected)) << got;
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletionTest, ::testing::ValuesIn(CompletionCases),
                         [](const auto& i) { return std::string(i.param.Name); });

} // namespace
