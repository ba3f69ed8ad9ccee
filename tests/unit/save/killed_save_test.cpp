// A save killed at any moment: a child process saves and is killed with SIGKILL at the n-th
// step of the file layer (between writing, syncing, renaming and syncing the folder), for
// every n until a save runs to its end. Each time the slot holds a whole save, old or new.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "save/save_internal.h"
#include "unit/save/save_fixture.h"

namespace hotaru::test {
namespace {

class KilledSaveTest : public SaveTest {
 protected:
  // Whether the child was killed before the save ended.
  bool KilledAtStep(int n, const std::function<void()> &save) {
    const pid_t pid = fork();
    if (pid == 0) {
      int steps = 0;
      e().platform.files.writeStepHook = [&](WriteStep) {
        if (++steps == n) raise(SIGKILL);
      };
      save();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  int LoadedMark(int slot) {
    e().vars.V[5] = -1;
    EXPECT_TRUE(ReadSave(e(), slot)) << "slot " << slot;
    return e().vars.V[5];
  }
};

TEST_F(KilledSaveTest, ASlotHoldsTheOldSaveOrTheNew) {
  std::set<int> seen;
  int n = 1;
  for (; n < 50; ++n) {
    e().vars.V[5] = 1;
    ASSERT_TRUE(WriteSave(e(), 1));
    const bool killed = KilledAtStep(n, [&] {
      e().vars.V[5] = 2;
      WriteSave(e(), 1);
    });
    const int mark = LoadedMark(1);
    EXPECT_TRUE(mark == 1 || mark == 2) << "killed at step " << n << ": " << mark;
    seen.insert(mark);
    if (!killed) break;
  }
  EXPECT_GT(n, 4) << "the system file and the slot file each pass through their steps";
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(KilledSaveTest, AQuickSaveRotationLosesNoSaveButTheOldest) {
  const int first = FirstSlotOfPage(e(), QuickSavePage(e()));
  int n = 1;
  for (; n < 80; ++n) {
    for (int k = 0; k < kRotationSlots; ++k) {
      e().vars.V[5] = static_cast<int16_t>(k + 1);  // slot first + k holds the k + 1-th newest
      ASSERT_TRUE(WriteSave(e(), first + k));
    }
    const bool killed = KilledAtStep(n, [&] {
      e().vars.V[5] = 100;
      QuickSave(e());
    });
    std::set<int> marks;
    for (int k = 0; k < kRotationSlots; ++k)
      if (SlotExists(first + k)) marks.insert(LoadedMark(first + k));
    for (int mark = 1; mark < kRotationSlots; ++mark)
      EXPECT_TRUE(marks.count(mark)) << "killed at step " << n << ": save " << mark << " lost";
    if (!killed) {
      EXPECT_TRUE(marks.count(100));
      break;
    }
  }
  EXPECT_GT(n, 10) << "the new file's steps and the renames of the rotation";
}

}  // namespace
}  // namespace hotaru::test
