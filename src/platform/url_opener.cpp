/*
 * Checks that an address is http or https with nothing unprintable in it, then starts xdg-open as
 * a child process and keeps its pid, so that a later Open, Reap or the destructor can collect it
 * once it has ended.
 */
#include "platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char **environ;

namespace hotaru {
namespace {

// Only the letters of text are folded, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  size_t scheme = StartsWithNoCase(address, "http://")    ? 7
                  : StartsWithNoCase(address, "https://") ? 8
                                                          : 0;
  if (scheme == 0 || address.size() == scheme) return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    unsigned char b = static_cast<unsigned char>(c);
    return b <= 0x20 || b == 0x7F;
  });
}

bool UrlOpener::Open(const std::string &address) {
  Reap();
  if (!IsWebAddress(address)) return false;
  std::string program = "xdg-open";
  std::string argument = address;
  char *argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  running_.push_back(pid);
  return true;
}

void UrlOpener::Reap() {
  // waitpid answers 0 only while the child still runs; the pid of an ended child and -1 for an
  // error both drop the entry.
  std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace hotaru
