#include "support/x_server.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace hotaru::test {

using namespace std::chrono_literals;

std::string Which(const std::string &program) {
  for (const char *dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (access((dir + program).c_str(), X_OK) == 0) return dir + program;
  return {};
}

namespace {

// The process that holds a display's lock file (its process number, as Xvfb writes it).
int LockOwner(int display) {
  std::ifstream lock("/tmp/.X" + std::to_string(display) + "-lock");
  int pid = -1;
  lock >> pid;
  return pid;
}

}  // namespace

XServer::XServer() {
  std::string xvfb = Which("Xvfb");
  if (xvfb.empty()) return;
  for (int n = 90 + getpid() % 50; n < 200; ++n) {
    if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
    display_ = ":" + std::to_string(n);
    server_ = std::make_unique<BackgroundProcess>(std::vector<std::string>{
        xvfb, display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket) && server_->Running(); ++i)
      std::this_thread::sleep_for(50ms);
    // Tests started together may pick the same number: the display is ours only when the
    // lock names our server (the other one's socket would otherwise pass for ours).
    if (std::filesystem::exists(socket) && LockOwner(n) == server_->pid()) return;
    server_.reset();
  }
  display_.clear();
}

ProcessResult XServer::Run(std::vector<std::string> args) const {
  return RunProcess(args, {"DISPLAY=" + display_});
}

}  // namespace hotaru::test
