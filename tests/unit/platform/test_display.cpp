#include "platform/UDisplay.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A listening Unix socket in a fresh folder, standing for a display server.
class TListeningSocket {
public:
  explicit TListeningSocket(const std::string& aName) {
    char pattern[] = "/tmp/ryvel-display-XXXXXX";
    Dir = mkdtemp(pattern);
    Path = Dir + "/" + aName;
    Fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, Path.c_str(), sizeof(address.sun_path) - 1);
    bind(Fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    listen(Fd, 4);
  }
  ~TListeningSocket() {
    close(Fd);
    std::filesystem::remove_all(Dir);
  }
  std::string Dir, Path;
  int Fd = -1;
};

TEST(DisplayReachable, OnlyAServerThatAcceptsCountsAsADisplay) {
  TListeningSocket server("wayland-7");
  const std::string missing = server.Dir + "/wayland-8";
  struct {
    const char* Display;
    const char* Wayland;
    const char* RuntimeDir;
    bool Reachable;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {"", "", "", false},
      {nullptr, "wayland-7", server.Dir.c_str(), true},
      {nullptr, server.Path.c_str(), nullptr, true}, // an absolute socket path
      {nullptr, "wayland-7", nullptr, false},        // a name without its folder
      {nullptr, missing.c_str(), nullptr, false},    // nothing listens there
      {":64999", nullptr, nullptr, false},           // no such X server
      {"no-colon", nullptr, nullptr, false},         // not a display name
      {":x", nullptr, nullptr, false},
      {":64999", "wayland-7", server.Dir.c_str(), true}, // either is enough
  };
  for (const auto& c : cases)
    EXPECT_EQ(Ryvel::Platform::DisplayReachable(c.Display, c.Wayland, c.RuntimeDir), c.Reachable)
        << (c.Display ? c.Display : "(null)") << " / " << (c.Wayland ? c.Wayland : "(null)");
}

} // namespace
