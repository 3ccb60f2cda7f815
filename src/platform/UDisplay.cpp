/*
 * Decides whether a display server is reachable by opening a socket to it and closing it at once.
 * Wayland is tried first, through the socket WAYLAND_DISPLAY names; then X11, where DISPLAY is
 * parsed into a Unix socket path or a TCP host and port. No protocol is spoken, so a connect that
 * succeeds counts as reachable.
 */
#include "platform/UDisplay.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Ryvel::Platform {

namespace {

bool IsSet(const char* aValue) { return aValue != nullptr && *aValue != '\0'; }

bool ConnectUnix(const std::string& aPath, bool aAbstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An abstract socket's name begins with a NUL byte, so the name is written one byte in, and the
  // zeroed address already holds that byte. The length counts only the name, with no trailing NUL.
  const size_t offset = aAbstract ? 1 : 0;
  if (aPath.size() + offset >= sizeof(address.sun_path))
    return false;
  std::memcpy(address.sun_path + offset, aPath.data(), aPath.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return false;
  const socklen_t length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + aPath.size());
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(fd);
  return ok;
}

bool ConnectTcp(const std::string& aHost, int aPort) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(aHost.c_str(), std::to_string(aPort).c_str(), &hints, &found) != 0)
    return false;
  bool ok = false;
  for (addrinfo* a = found; a != nullptr && !ok; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0)
      continue;
    ok = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    close(fd);
  }
  freeaddrinfo(found);
  return ok;
}

// ":0", ":0.0", "unix:1", "localhost:10.0", "/tmp/launch-x/org.xquartz:0".
bool X11Reachable(const std::string& aDisplay) {
  const size_t colon = aDisplay.rfind(':');
  if (colon == std::string::npos)
    return false;
  const std::string host = aDisplay.substr(0, colon);
  const char* number = aDisplay.c_str() + colon + 1;
  char* end = nullptr;
  const long display = std::strtol(number, &end, 10);
  // The number must keep 6000 + N within a port. For "localhost:10.0", strtol stops at the dot,
  // giving 10 and port 6010.
  if (end == number || display < 0 || display > 65535 - 6000)
    return false;
  if (!host.empty() && host[0] == '/')
    return ConnectUnix(aDisplay, false);
  if (host.empty() || host == "unix") {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    // The file socket is tried first, then the same name in the abstract namespace.
    return ConnectUnix(socket, false) || ConnectUnix(socket, true);
  }
  return ConnectTcp(host, 6000 + static_cast<int>(display));
}

bool WaylandReachable(const std::string& aName, const char* aRuntimeDir) {
  if (aName[0] == '/')
    return ConnectUnix(aName, false);
  return IsSet(aRuntimeDir) && ConnectUnix(std::string(aRuntimeDir) + "/" + aName, false);
}

} // namespace

bool DisplayReachable(const char* aDisplay, const char* aWaylandDisplay, const char* aRuntimeDir) {
  return (IsSet(aWaylandDisplay) && WaylandReachable(aWaylandDisplay, aRuntimeDir)) ||
         (IsSet(aDisplay) && X11Reachable(aDisplay));
}

bool DisplayReachable() {
  return DisplayReachable(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                          std::getenv("XDG_RUNTIME_DIR"));
}

} // namespace Ryvel::Platform
