/*
 * Allows one holder per folder and name through an flock on an open file; a second taker fails at
 * once, and the file stays in place.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace hotaru {

InstanceLock::~InstanceLock() {
  Release();
}

bool InstanceLock::Acquire(const std::string &folder, const std::string &name) {
  // A lock already held is given up even if the new attempt fails.
  Release();
  std::string path = folder + "/" + name + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}

}  // namespace hotaru
