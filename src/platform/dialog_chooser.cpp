// The folder chooser of a dialog program, for desktops without the portal: zenity (GNOME
// and others) or kdialog (KDE), whichever is installed, started without a shell. The
// program prints the folder chosen on its output and ends with 0, or ends with 1 when the
// player closes it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/folder_chooser.h"

extern char **environ;

namespace hotaru {

namespace {

constexpr int kPollMs = 100;  // how soon a cancel is seen while the player chooses
constexpr size_t kMaxAnswerBytes = 65536;

// Starts the program with its output into a pipe; -1 when it is not installed.
pid_t Start(std::vector<std::string> args, int *output) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return -1;
  }
  *output = pipeEnds[0];
  return pid;
}

// Reads the program's answer until it ends; the program is ended when *cancel comes.
ChooserAnswer Await(pid_t pid, int output, const std::atomic<bool> &cancel) {
  std::string text;
  bool open = true;
  while (open && !cancel) {
    pollfd wait{output, POLLIN, 0};
    if (poll(&wait, 1, kPollMs) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(output, buffer, sizeof buffer);
    if (n > 0 && text.size() < kMaxAnswerBytes) text.append(buffer, static_cast<size_t>(n));
    open = n > 0 || (n < 0 && errno == EINTR);
  }
  close(output);
  if (cancel) kill(pid, SIGTERM);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (cancel || !WIFEXITED(status)) return {ChooserState::kCancelled, {}};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (WEXITSTATUS(status) != 0 || text.empty() || text[0] != '/')
    return {ChooserState::kCancelled, {}};
  return {ChooserState::kChosen, text};
}

}  // namespace

ChooserAnswer AskDialogProgramForFolder(const std::string &title, const std::atomic<bool> &cancel) {
  const char *home = std::getenv("HOME");
  const std::string start = home && *home ? std::string(home) + "/" : "/";
  const std::vector<std::vector<std::string>> programs = {
      {"zenity", "--file-selection", "--directory", "--title=" + title, "--filename=" + start},
      {"kdialog", "--getexistingdirectory", start, "--title", title},
  };
  for (const std::vector<std::string> &program : programs) {
    int output = -1;
    const pid_t pid = Start(program, &output);
    if (pid >= 0) return Await(pid, output, cancel);
  }
  return {};
}

}  // namespace hotaru
