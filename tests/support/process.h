#pragma once
// Runs the built programs from tests: arguments as a list (no shell), output captured.

#include <string>
#include <vector>

namespace hotaru::test {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::vector<std::string> &args,
                         const std::vector<std::string> &env = {});

// A program left running in the background until Kill or Wait.
class BackgroundProcess {
 public:
  explicit BackgroundProcess(const std::vector<std::string> &args,
                             const std::vector<std::string> &env = {});
  ~BackgroundProcess();
  bool Running();
  int Wait();  // exit code, -1 when killed
  void Kill();
  // Asks the program to end (SIGTERM), as closing its window does; does not wait.
  void Terminate();
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  int status_ = 0;
  bool done_ = false;
};

}  // namespace hotaru::test
