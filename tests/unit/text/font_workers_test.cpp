// Rendering a glyph table on helper threads: every record once, and the progress reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "text/glyph_workers.h"

namespace hotaru {
namespace {

TEST(GlyphWorkers, EveryRecordOnceAndProgressInOrder) {
  struct Case {
    int count, workers, step;
    bool everyStep;
  };
  const Case cases[] = {
      {1000, 1, 100, true}, {1000, 3, 100, true}, {1000, 3, 100, false},
      {999, 2, 1000, true}, {64, 0, 10, true},  // no helper: all on the calling thread
      {0, 2, 10, true},
  };
  for (const Case &c : cases) {
    std::vector<std::atomic<int>> rendered(static_cast<size_t>(c.count));
    std::atomic<bool> workerInRange{true};
    std::vector<int> reports;
    RenderRecords(
        c.count, c.workers,
        [&](int worker, int index) {
          if (worker < 0 || worker >= std::max(1, c.workers)) workerInRange = false;
          ++rendered[static_cast<size_t>(index)];
        },
        c.step, c.everyStep, [&](int done) { reports.push_back(done); });
    const std::string what = std::to_string(c.count) + "/" + std::to_string(c.workers);
    EXPECT_TRUE(workerInRange) << what;
    for (const std::atomic<int> &r : rendered) ASSERT_EQ(r.load(), 1) << what;

    ASSERT_FALSE(reports.empty()) << what;
    EXPECT_EQ(reports.back(), c.count) << what;
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
      EXPECT_EQ(reports[i] % c.step, 0) << what;
      EXPECT_LT(reports[i], reports[i + 1]) << what;
    }
    if (c.everyStep) {
      // The multiples below count, then count itself.
      const int multiples = c.count > 0 ? (c.count - 1) / c.step : 0;
      EXPECT_EQ(reports.size(), static_cast<size_t>(multiples + 1)) << what;
    }
  }
}

}  // namespace
}  // namespace hotaru
