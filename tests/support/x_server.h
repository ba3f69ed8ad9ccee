#pragma once
// An X server (Xvfb) of the test's own, for running the engine in a real window driven by
// real X input events (xdotool).

#include <memory>
#include <string>
#include <vector>

#include "support/process.h"

namespace hotaru::test {

// The full path of an installed program, empty when it is not installed.
std::string Which(const std::string &program);

class XServer {
 public:
  XServer();  // starts Xvfb on a free display; Up() says whether it came up
  bool Up() const { return server_ != nullptr; }
  const std::string &display() const { return display_; }
  ProcessResult Run(std::vector<std::string> args) const;  // a program on this display

 private:
  std::string display_;
  std::unique_ptr<BackgroundProcess> server_;
};

}  // namespace hotaru::test
