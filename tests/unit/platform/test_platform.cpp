/*
 * Tests the platform layer: case mapping and conversions between UTF-16, UTF-8 and code pages, key
 * comparison, atomic file writes with their temporary files and symbolic links, XDG folders,
 * environment expansion, the key-value store, the injectable tick source and the replaceable
 * message sink. Several tests change environment variables of the whole process, and the tick
 * source and message sink are global settings that their tests put back when done. TempDir gives
 * each file test a folder of its own.
 */
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UKeyValueStore.h"
#include "platform/UMessages.h"
#include "platform/UText.h"
#include "platform/UTicks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Ryvel::Platform;

namespace {
// A fresh folder under /tmp for one test, removed with its content when the test ends.
struct TempDir {
  TempDir() {
    char tmpl[] = "/tmp/ryvel-platform-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};
} // namespace

// \U0001D400 is a surrogate pair and ǅ a titlecase letter; lengths must match, and ß must stay as
// it is because its uppercase form would be two letters.
TEST(Text, CaseMappingKeepsLength) {
  const std::u16string mixed = u"ÉCOLE \U0001D400 ǅ";
  EXPECT_EQ(LowerCase(mixed).size(), mixed.size());
  EXPECT_EQ(UpperCase(u"ß"), u"ß"); // no one-to-many mapping
  EXPECT_EQ(LowerCase(u"ABC Ёж"), u"abc ёж");
  EXPECT_EQ(UpperCase(u"abc ёж"), u"ABC ЁЖ");
}

// Malformed bytes become U+FFFD: a cut-short sequence gives one, while an encoded surrogate and a
// lead byte beyond U+10FFFF give one per byte; a lone surrogate is written as the bytes of U+FFFD.
TEST(Text, Utf8RoundTripAndInvalidInput) {
  const std::u16string s = u"Москва \U0001F600 a";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(s)), s);
  struct Case {
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC3", u"\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

// LC_ALL and LC_CTYPE take precedence over LANG, and the C locale and no locale at all both mean
// UTF-8; with LANG at KOI8-R, "Мир" converts to and from its three KOI8-R bytes.
TEST(Text, AnsiCodePageFollowsTheLocaleVariables) {
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  setenv("LANG", "ru_RU.KOI8-R", 1);
  EXPECT_EQ(AnsiCodeSetName(), "KOI8-R");
  EXPECT_EQ(AnsiToUtf16("\xED\xC9\xD2"), u"Мир");
  EXPECT_EQ(Utf16ToAnsi(u"Мир"), "\xED\xC9\xD2");
  setenv("LC_CTYPE", "C", 1);
  EXPECT_EQ(AnsiCodeSetName(), "UTF-8");
  unsetenv("LC_CTYPE");
  unsetenv("LANG");
  EXPECT_EQ(AnsiCodeSetName(), "UTF-8");
  EXPECT_EQ(AnsiToUtf16("Мир"), u"Мир");
}

// Numeric code pages map to converter names, and each name must carry "Мир" there and back; an
// unknown number gives an empty name and an unknown converter reports failure.
TEST(Text, CodePageNames) {
  struct Case {
    unsigned cp;
    const char* name;
  } cases[] = {{28595, "ISO-8859-5"}, {20866, "KOI8-R"}, {65001, "UTF-8"}, {1251, "windows-1251"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CodePageConverterName(c.cp), c.name);
    std::string bytes;
    EXPECT_TRUE(ConvertToCodePage(u"Мир", c.name, bytes));
    std::u16string back;
    EXPECT_TRUE(ConvertFromCodePage(bytes, c.name, back));
    EXPECT_EQ(back, u"Мир");
  }
  EXPECT_EQ(CodePageConverterName(99999), "");
  std::u16string out;
  EXPECT_FALSE(ConvertFromCodePage("x", "no-such-converter", out));
}

// Two spellings of é that are canonically equal still compare unequal because ties are broken by
// code units; SortKey must order the same way as CompareKeys.
TEST(Text, KeyOrderBreaksTiesByCodeUnits) {
  EXPECT_LT(CompareKeys(u"а", u"б"), 0);
  EXPECT_NE(CompareKeys(u"e\u0301", u"\u00E9"), 0); // canonically equal, different units
  EXPECT_EQ(CompareKeys(u"слово", u"слово"), 0);
  EXPECT_EQ(CompareTextIgnoreCase(u"Москва", u"москва"), 0);
  EXPECT_LT(SortKey(u"а").compare(SortKey(u"б")), 0);
}

// The second write replaces the first, embedded NUL included; a file used as a folder makes the
// write fail, and the unchanged content and a folder holding that one file alone show no temporary
// file was left.
TEST(Files, AtomicWriteReplacesWholeFilesOnly) {
  TempDir dir;
  const fs::path file = dir.path / "f.bin";
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  ASSERT_TRUE(WriteFileAtomic(file, std::string("new\0data", 8)));
  EXPECT_EQ(*ReadWholeFile(file), std::string("new\0data", 8));
  // A folder that cannot exist (its parent is a file): the write fails, nothing is left.
  EXPECT_FALSE(WriteFileAtomic(file / "child", "x"));
  EXPECT_EQ(*ReadWholeFile(file), std::string("new\0data", 8));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
  EXPECT_FALSE(ReadWholeFile(dir.path / "missing"));
  EXPECT_TRUE(ForceDirectories(dir.path / "a" / "b"));
  EXPECT_TRUE(DirectoryExists(dir.path / "a" / "b"));
}

// The limit is inclusive: 256 bytes pass with a limit of 256 but not with 255; the sparse file is
// refused by its size, so nothing is read into memory.
TEST(Files, ReadWithALimitRefusesLargerFilesBeforeReading) {
  TempDir dir;
  const fs::path file = dir.path / "f.bin";
  ASSERT_TRUE(WriteFileAtomic(file, std::string(256, 'x')));
  EXPECT_EQ(ReadWholeFile(file, 256)->size(), 256u);
  EXPECT_FALSE(ReadWholeFile(file, 255));
  // A sparse 3 GB file costs no disk; read whole it would need 3 GB of memory.
  fs::resize_file(file, 3ull << 30);
  EXPECT_FALSE(ReadWholeFile(file, 256));
}

// The cases show which names count as an abandoned temporary file of f.cfg: a leading dot, the
// full file name, eight lowercase characters as in the two removed names, then .tmp with nothing
// after; a file held under flock counts as a save in progress.
TEST(Files, AtomicWriteRemovesOnlyAbandonedTempFilesOfThatFile) {
  TempDir dir;
  const fs::path file = dir.path / "f.cfg";
  // Left by an interrupted save: our pattern, nobody holds it.
  const fs::path leftover = dir.path / ".f.cfg.a1b2c3d4.tmp";
  // Not ours, or of another file, or a save in progress (locked): all kept.
  const fs::path kept[] = {dir.path / ".f.cfg.A1B2C3D4.tmp", dir.path / ".f.cfg.a1b2c3d.tmp",
                           dir.path / ".g.cfg.a1b2c3d4.tmp", dir.path / "f.cfg.a1b2c3d4.tmp",
                           dir.path / ".f.cfg.a1b2c3d4.tmp.bak"};
  const fs::path inProgress = dir.path / ".f.cfg.zzzzzzzz.tmp";
  for (const auto& p : kept)
    ASSERT_TRUE(WriteFileAtomic(p, "x"));
  ASSERT_TRUE(WriteFileAtomic(leftover, "x"));
  const int fd = ::open(inProgress.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // This write must remove the leftover while keeping the locked file and every near-miss name.
  ASSERT_TRUE(WriteFileAtomic(file, "new"));
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(inProgress));
  for (const auto& p : kept)
    EXPECT_TRUE(fs::exists(p)) << p;
  ::close(fd);
  // Closing the descriptor releases the lock, so the next write removes that file too.
  ASSERT_TRUE(WriteFileAtomic(file, "newer"));
  EXPECT_FALSE(fs::exists(inProgress));
  EXPECT_EQ(*ReadWholeFile(file), "newer");
}

// Writing through link, which points to hop, which points to real/f.cfg, must change the final
// file and keep both links; writing through the dangling link creates real/later.cfg.
TEST(Files, AtomicWriteGoesThroughSymbolicLinks) {
  TempDir dir;
  fs::create_directories(dir.path / "real");
  const fs::path target = dir.path / "real" / "f.cfg";
  ASSERT_TRUE(WriteFileAtomic(target, "old"));
  // A relative link to a link to the file, and a link whose target does not exist yet.
  fs::create_symlink("real/f.cfg", dir.path / "hop");
  fs::create_symlink("hop", dir.path / "link");
  fs::create_symlink("real/later.cfg", dir.path / "dangling");
  ASSERT_TRUE(WriteFileAtomic(dir.path / "link", "new"));
  ASSERT_TRUE(WriteFileAtomic(dir.path / "dangling", "made"));
  EXPECT_TRUE(fs::is_symlink(dir.path / "link"));
  EXPECT_TRUE(fs::is_symlink(dir.path / "hop"));
  EXPECT_TRUE(fs::is_symlink(dir.path / "dangling"));
  EXPECT_EQ(*ReadWholeFile(target), "new");
  EXPECT_EQ(*ReadWholeFile(dir.path / "real" / "later.cfg"), "made");
  // No temporary file is left in either folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "real"), fs::directory_iterator()), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 4);
}

// A relative XDG_DATA_HOME is ignored in favour of HOME; with neither HOME nor XDG_CONFIG_HOME,
// ConfigDir is empty.
TEST(Folders, XdgVariablesAndHome) {
  setenv("HOME", "/home/u", 1);
  unsetenv("XDG_CACHE_HOME");
  unsetenv("XDG_CONFIG_HOME");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(CacheDir(), fs::path("/home/u/.cache"));
  EXPECT_EQ(ConfigDir(), fs::path("/home/u/.config"));
  EXPECT_EQ(DataDir(), fs::path("/home/u/.local/share"));
  setenv("XDG_CACHE_HOME", "/x/cache", 1);
  EXPECT_EQ(CacheDir(), fs::path("/x/cache"));
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(ConfigDir().empty());
  EXPECT_FALSE(ModulePath().empty());
}

// Names match in any letter case, USERNAME falls back to USER when unset, unknown names stay as
// written, and a percent sign without a closing one or an empty pair stays literal.
TEST(Folders, EnvironmentExpansion) {
  setenv("RYVEL_T", "v", 1);
  unsetenv("USERNAME");
  setenv("USER", "me", 1);
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"%ryvel_t%", u"v"},     {u"a%RYVEL_T%b", u"avb"},
      {u"%username%", u"me"},   {u"%NO_SUCH_VAR%", u"%NO_SUCH_VAR%"},
      {u"50% off", u"50% off"}, {u"%%", u"%%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpandEnvironment(c.in), c.out);
}

// Write creates the missing folder k, and writing a key again replaces its value while the other
// key keeps its own; SpellerKey places its file under XDG_CONFIG_HOME.
TEST(KeyValueStore, ReadWriteKeepsOtherValues) {
  TempDir dir;
  TKeyValueStore store(dir.path / "k" / "Speller.conf");
  EXPECT_FALSE(store.Read("AddendumsDir"));
  EXPECT_TRUE(store.Write("AddendumsDir", u"/a/Словари\nx"));
  EXPECT_TRUE(store.Write("Other", u"1"));
  EXPECT_TRUE(store.Write("AddendumsDir", u"/b"));
  EXPECT_EQ(*store.Read("AddendumsDir"), u"/b");
  EXPECT_EQ(*store.Read("Other"), u"1");
  setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
  EXPECT_EQ(TKeyValueStore::SpellerKey().File(), dir.path / "Veskora" / "Ryvel" / "Speller.conf");
}

// A file edited by hand keeps its comments, odd lines and line ends; only the value's line changes.
TEST(KeyValueStore, WriteLeavesHandWrittenLinesAlone) {
  // Cases: the replaced line gets a plain LF, a missing key is appended, repeated lines of the key
  // collapse into one, a key that merely starts with the name is left alone, and a missing final
  // line end is added.
  TempDir dir;
  const auto file = dir.path / "Speller.conf";
  const struct {
    const char* Before;
    const char* After;
  } cases[] = {
      {"# my folder\r\nAddendumsDir=/old\r\nnot a value\n\nOther=1",
       "# my folder\r\nAddendumsDir=/new\nnot a value\n\nOther=1\n"},
      {"# nothing yet\n", "# nothing yet\nAddendumsDir=/new\n"},
      {"AddendumsDir=/a\nAddendumsDir=/b\n", "AddendumsDir=/new\n"},
      {"AddendumsDirX=/a", "AddendumsDirX=/a\nAddendumsDir=/new\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Before);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.Before;
    EXPECT_TRUE(TKeyValueStore(file).Write("AddendumsDir", u"/new"));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.After);
  }
}

// 0xFFFFFFF0 + 0x20 wraps to 0x10, and the count must wrap the same way; passing nullptr returns
// to the real clock, where the unsigned difference stays right across a wrap.
TEST(Ticks, InjectableAndWrapping) {
  uint32_t now = 0xFFFFFFF0u;
  SetTickSource([&] { return now; });
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  now += 0x20;
  EXPECT_EQ(GetTickCount(), 0x10u);
  SetTickSource(nullptr);
  const uint32_t a = GetTickCount();
  SleepMs(2);
  EXPECT_GE(static_cast<uint32_t>(GetTickCount() - a), 1u);
}

// SetMessageSink returns the sink it replaces, so putting the old one back must return ours.
TEST(Messages, SinkCanBeReplacedAndRestored) {
  struct Sink : IMessageSink {
    std::u16string last;
    void ShowMessage(const std::u16string& c, const std::u16string& t) override {
      last = c + u"|" + t;
    }
  } sink;
  IMessageSink* old = SetMessageSink(&sink);
  ShowMessage(u"Caption", u"Text");
  EXPECT_EQ(sink.last, u"Caption|Text");
  EXPECT_EQ(SetMessageSink(old), &sink);
}
