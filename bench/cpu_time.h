#pragma once
// What the benchmarks measure with: the CPU time of the calling thread (the machines they
// run on are shared, so wall time would count other people's work) and the reference that
// frame-sized work is reported against, a memcpy of one 1280 x 720 frame's bytes measured
// in the same run, so that figures from different machines compare.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace hotaru::bench {

inline constexpr int kFrameWidth = 1280;
inline constexpr int kFrameHeight = 720;
inline constexpr size_t kFrameBytes = static_cast<size_t>(kFrameWidth) * kFrameHeight * 4;

inline double ThreadCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds per memcpy of one frame, the best of a few timed batches (the least
// disturbed).
inline double FrameMemcpySeconds() {
  std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
  double best = 1e9;
  for (int batch = 0; batch < 20; ++batch) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < 20; ++i) {
      std::memcpy(to.data(), from.data(), kFrameBytes);
      benchmark::ClobberMemory();
    }
    best = std::min(best, (ThreadCpuSeconds() - start) / 20);
  }
  return best;
}

// Runs work once per iteration and reports its CPU time, "cpu_us", and that time over the
// frame memcpy's, "vs_memcpy".
inline void MeasureAgainstMemcpy(benchmark::State &state, double memcpySeconds,
                                 const std::function<void()> &work) {
  const double start = ThreadCpuSeconds();
  for (auto _ : state) {
    work();
    benchmark::ClobberMemory();
  }
  const double perRun = (ThreadCpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["vs_memcpy"] = perRun / memcpySeconds;
  state.counters["cpu_us"] = perRun * 1e6;
}

// The reference itself, so that its figure shows beside the others.
inline void RegisterFrameMemcpy(double memcpySeconds) {
  benchmark::RegisterBenchmark("memcpy_frame", [=](benchmark::State &state) {
    std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
    MeasureAgainstMemcpy(state, memcpySeconds,
                         [&] { std::memcpy(to.data(), from.data(), kFrameBytes); });
  });
}

// The main of a benchmark program whose figures are against the frame memcpy: measures the
// reference, lets `registerAll` register the benchmarks with it, and runs them.
inline int RunAgainstFrameMemcpy(int argc, char **argv, void (*registerAll)(double)) {
  benchmark::Initialize(&argc, argv);
  registerAll(FrameMemcpySeconds());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace hotaru::bench
