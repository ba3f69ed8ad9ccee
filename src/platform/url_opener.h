#pragma once
// Web addresses opened in the desktop's browser: "xdg-open" started directly (no shell
// reads the address) and not waited for.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace hotaru {

// An http or https address (scheme in any letter case) with no blanks or control
// characters: the only kind of address the engine hands to the desktop.
bool IsWebAddress(std::string_view address);

class UrlOpener {
 public:
  UrlOpener() = default;
  UrlOpener(const UrlOpener &) = delete;
  UrlOpener &operator=(const UrlOpener &) = delete;
  ~UrlOpener() { Reap(); }

  // Starts the opener for a web address (UTF-8); false when it is not one or the opener
  // cannot be started.
  bool Open(const std::string &address);
  // Collects the openers that have ended, without waiting for the others.
  void Reap();

 private:
  std::vector<pid_t> running_;
};

}  // namespace hotaru
