/*
 * Starts programs with fork and execv and collects how they ended. RunProcess blocks until the
 * child is done and then reads its output back from temporary files, while BackgroundProcess
 * discards the output and keeps the process number for later signals and waits. A child can be
 * reaped only once, so done_ records that it was, and it guards the later waitpid and kill calls.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace hotaru::test {
namespace {

int Spawn(const std::vector<std::string> &args, const std::vector<std::string> &env, int outFd,
          int errFd) {
  int pid = fork();
  // The parent returns here, as does a failed fork with -1; the rest runs in the child alone.
  if (pid != 0) return pid;
  if (outFd >= 0) dup2(outFd, 1);
  if (errFd >= 0) dup2(errFd, 2);
  for (const std::string &kv : env) putenv(const_cast<char *>(kv.c_str()));
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached only when execv fails; _exit leaves out the atexit handlers and stdio buffers
  // inherited from the parent.
  _exit(127);
}

std::string Slurp(FILE *f) {
  // The child wrote through the same file offset, which now stands at the end of its output.
  std::rewind(f);
  std::ostringstream s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.write(buf, static_cast<std::streamsize>(n));
  return s.str();
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string> &args,
                         const std::vector<std::string> &env) {
  // Files take output of any length; a pipe that nobody reads during waitpid would fill up and
  // block the child.
  FILE *out = std::tmpfile();
  FILE *err = std::tmpfile();
  int pid = Spawn(args, env, fileno(out), fileno(err));
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  std::fclose(out);
  std::fclose(err);
  return r;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string> &args,
                                     const std::vector<std::string> &env) {
  int devnull = open("/dev/null", O_WRONLY);
  pid_ = Spawn(args, env, devnull, devnull);
  close(devnull);
}

BackgroundProcess::~BackgroundProcess() {
  if (!done_) Kill();
}

bool BackgroundProcess::Running() {
  if (done_) return false;
  // WNOHANG answers 0 while the child still runs; once it is reaped, status_ holds the result for
  // a later Wait().
  if (waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
  return !done_;
}

int BackgroundProcess::Wait() {
  if (!done_) {
    waitpid(pid_, &status_, 0);
    done_ = true;
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void BackgroundProcess::Terminate() {
  if (!done_) kill(pid_, SIGTERM);
}

void BackgroundProcess::Kill() {
  if (done_) return;
  kill(pid_, SIGKILL);
  Wait();
}

}  // namespace hotaru::test
