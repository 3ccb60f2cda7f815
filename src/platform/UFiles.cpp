#include "platform/UFiles.h"

#include "platform/UText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Ryvel::Platform {

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::string data;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size > 0 && static_cast<std::uintmax_t>(size) > maxBytes)
    return std::nullopt;
  if (size > 0) {
    data.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(data.data(), size);
    if (in.gcount() != size)
      return std::nullopt;
  }
  return data;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::string RandomSuffix() {
  static std::mt19937_64 gen{std::random_device{}()};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s;
  for (int i = 0; i < 8; ++i)
    s.push_back(digits[gen() % 36]);
  return s;
}

} // namespace

namespace {

constexpr int SymlinkHops = 40; // as many as the system itself follows

// The file a write to `path` must replace: symbolic links followed to their final target
// (which need not exist yet), so the link itself stays a link.
fs::path WriteTarget(const fs::path& path) {
  fs::path target = path;
  std::error_code ec;
  for (int hop = 0; hop < SymlinkHops && fs::is_symlink(target, ec); ++hop) {
    const fs::path link = fs::read_symlink(target, ec);
    if (ec)
      break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

std::string TempPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// Our temporary names: "." + file name + "." + eight of [0-9a-z] + ".tmp".
bool IsOurTempName(const std::string& aName, const std::string& aPrefix) {
  constexpr size_t SuffixLength = 8;
  constexpr std::string_view Ext = ".tmp";
  if (aName.size() != aPrefix.size() + SuffixLength + Ext.size() || !aName.starts_with(aPrefix) ||
      !aName.ends_with(Ext))
    return false;
  for (size_t i = aPrefix.size(); i < aPrefix.size() + SuffixLength; ++i) {
    const char c = aName[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
      return false;
  }
  return true;
}

bool SameFile(int fd, const fs::path& path) {
  struct stat a {
  }, b{};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Removes the temporary files that an interrupted save of `target` left behind. A save in
// progress holds a lock on its temporary file for its whole life, so only abandoned ones go.
void RemoveLeftoverTempFiles(const fs::path& dir, const fs::path& target) {
  const std::string prefix = TempPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path entry = it->path();
    if (!IsOurTempName(entry.filename().string(), prefix))
      continue;
    const int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
      continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        SameFile(fd, entry))
      ::unlink(entry.c_str());
    ::close(fd);
  }
}

// Creates and locks a new temporary file next to the target; -1 on failure.
int CreateTempFile(const fs::path& dir, const fs::path& target, fs::path& aTemp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    aTemp = dir / (TempPrefix(target) + RandomSuffix() + ".tmp");
    const int fd = ::open(aTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno != EEXIST)
        return -1;
      continue;
    }
    // Locked for the life of the save; a cleaner that got in between open and lock has
    // removed the file, so start again with a new one.
    if (::flock(fd, LOCK_EX) == 0 && SameFile(fd, aTemp))
      return fd;
    ::close(fd);
  }
  return -1;
}

} // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  const fs::path target = WriteTarget(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The temporary file lives in the target's folder so the rename never crosses a file system.
  RemoveLeftoverTempFiles(dir, target);
  fs::path tmp;
  const int fd = CreateTempFile(dir, target, tmp);
  if (fd < 0)
    return false;
  // Keep the old file's permissions where there is one.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0)
    ::fchmod(fd, st.st_mode & 07777);
  const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
    ::unlink(tmp.c_str());
    ::close(fd);
    return false;
  }
  // Closing releases the lock only after the rename, so no cleaner ever sees the file unlocked.
  ::close(fd);
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ForceDirectories(const fs::path& path) {
  if (path.empty())
    return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool DeleteFileIfExists(const fs::path& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

std::optional<fs::path> CreateNumberedFile(const fs::path& folder, std::string_view stem,
                                           std::string_view extension) {
  // Bounded, so a folder that reports every name as taken cannot keep the caller forever.
  constexpr int MaxNumber = 1000000;
  for (int n = 1; n <= MaxNumber; ++n) {
    const fs::path candidate =
        folder / (std::string(stem) + " " + std::to_string(n) + std::string(extension));
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    if (errno != EEXIST)
      return std::nullopt;
  }
  return std::nullopt;
}

fs::path PathFromUtf16(std::u16string_view s) { return fs::path(Utf16ToUtf8(s)); }

std::u16string PathToUtf16(const fs::path& p) { return Utf8ToUtf16(p.string()); }

} // namespace Ryvel::Platform
