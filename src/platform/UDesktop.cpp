/*
 * Starts xdg-open on the path through posix_spawnp with its output and errors sent to /dev/null,
 * waits for it to exit, and maps a failed start or a nonzero exit to NoProgram.
 */
#include "platform/UDesktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" char** environ;

namespace Ryvel::Platform {

TOpenResult TXdgOpener::Open(const std::filesystem::path& path) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0)
    return TOpenResult::NoProgram;
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string file = path.string();
  char program[] = "xdg-open";
  // posix_spawnp takes a non-const argv, which is why program is a writable array; the path's text
  // stays in file until the spawn returns.
  char* argv[] = {program, const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return TOpenResult::NoProgram;
  // xdg-open hands the file to the program and returns; its status says whether one was found.
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return TOpenResult::NoProgram;
  return TOpenResult::Opened;
}

} // namespace Ryvel::Platform
