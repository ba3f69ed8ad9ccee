/*
 * Splits the indices into chunks that worker threads claim from a shared counter, while the
 * calling thread turns finished chunks into progress reports. Chunks can finish out of order, so
 * each has a done flag under a mutex, and only the unbroken run of finished chunks from 0 counts
 * as progress.
 */
#include "text/glyph_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace hotaru {
namespace {

// Records handed to a worker at a time: small enough that progress moves smoothly, large
// enough that the hand-over costs nothing next to the rendering.
constexpr int kChunk = 32;

void RenderInline(int count, const std::function<void(int, int)> &render, int progressStep,
                  const std::function<void(int)> &progress) {
  for (int i = 0; i < count; ++i) {
    render(0, i);
    if ((i + 1) % progressStep == 0 && i + 1 < count) progress(i + 1);
  }
  progress(count);
}

}  // namespace

int DefaultRenderWorkers() {
  // The count may be 0 when the machine cannot tell; the clamp turns that into one worker.
  const unsigned processors = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(processors, 1u, 4u));
}

void RenderRecords(int count, int workers, const std::function<void(int worker, int index)> &render,
                   int progressStep, bool everyStep,
                   const std::function<void(int done)> &progress) {
  progressStep = std::max(1, progressStep);
  if (count <= 0) {
    progress(0);
    return;
  }
  const int chunks = (count + kChunk - 1) / kChunk;
  std::atomic<int> nextChunk{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<char> chunkDone(static_cast<size_t>(chunks), 0);

  auto work = [&](int worker) {
    for (int chunk = nextChunk++; chunk < chunks; chunk = nextChunk++) {
      const int end = std::min(count, (chunk + 1) * kChunk);
      for (int i = chunk * kChunk; i < end; ++i) render(worker, i);
      {
        // Taking the lock also makes the chunk's rendered records visible to the calling thread
        // before it reports them.
        std::lock_guard<std::mutex> lock(mutex);
        chunkDone[static_cast<size_t>(chunk)] = 1;
      }
      finished.notify_one();
    }
  };

  std::vector<std::thread> threads;
  try {
    for (int w = 0; w < workers; ++w) threads.emplace_back(work, w);
  } catch (const std::system_error &) {
    // Fewer helpers than asked for: those running share the work.
  }
  if (threads.empty()) {
    RenderInline(count, render, progressStep, progress);
    return;
  }

  int prefix = 0;  // chunks [0, prefix) are finished
  int nextReport = progressStep;
  while (nextReport < count) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      // prefix is below chunks here: once every chunk is finished, done equals count and
      // nextReport moves past it, which ends the loop.
      finished.wait(lock, [&] { return chunkDone[static_cast<size_t>(prefix)] != 0; });
      while (prefix < chunks && chunkDone[static_cast<size_t>(prefix)]) ++prefix;
    }
    const int done = std::min(count, prefix * kChunk);
    if (everyStep) {
      for (; nextReport < count && nextReport <= done; nextReport += progressStep)
        progress(nextReport);
    } else if (nextReport <= done) {
      // The limit of count - 1 leaves count to the final call: with count 90 and step 30, done 90
      // gives 60.
      const int reached = std::min(done, count - 1) / progressStep * progressStep;
      progress(reached);
      nextReport = reached + progressStep;
    }
  }
  // The workers use this function's locals by reference, so they must end before it returns.
  for (std::thread &t : threads) t.join();
  progress(count);
}

}  // namespace hotaru
