#pragma once
// The single-instance guard: an advisory lock on a file named after the guard, held for
// the life of the process (the kernel releases it even when the process dies).

#include <string>

namespace hotaru {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock &) = delete;
  InstanceLock &operator=(const InstanceLock &) = delete;

  // false when another process holds the lock (or the lock file cannot be made).
  bool Acquire(const std::string &folder, const std::string &name);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace hotaru
