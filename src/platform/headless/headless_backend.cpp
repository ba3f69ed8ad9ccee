#include "platform/headless/headless_backend.h"

namespace hotaru {

bool HeadlessBackend::Start(int, int, const WindowSettings &settings) {
  title_ = settings.titleUtf8;
  extendRate_ = settings.extendRate;
  return true;
}

// A fixed calendar start plus the virtual clock, so dates written into saves replay too.
LocalDateTime HeadlessBackend::LocalTime() {
  int64_t seconds = clockMs_ / 1000;
  LocalDateTime t;
  t.year = 2026;
  t.month = 1;
  t.day = 1 + static_cast<int>(seconds / 86400 % 28);
  t.hour = 12 + static_cast<int>(seconds / 3600 % 12);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  t.weekday = (4 + t.day - 1) % 7;  // 2026-01-01 is a Thursday
  return t;
}

std::vector<std::pair<int, int>> HeadlessBackend::DisplayModes() {
  return {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
}

bool HeadlessBackend::SetWindowKind(WindowKind kind, int, int) {
  kind_ = kind;
  return true;
}

}  // namespace hotaru
