// The interpreter's speed on an arithmetic loop, reported as records per CPU second and
// as "vs_cpp": the CPU time of one pass of the script's loop over the CPU time of a plain
// C++ loop doing the same 32-bit arithmetic, measured in the same run. The script:
//
//   LOOP D1<N
//   {
//   !D1=D1+1
//   !D2=D2+D1*3
//   }
//
// Five records a pass: the LOOP, the two braces and the two assignment lines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/bytes.h"
#include "core/engine_records.h"
#include "cpu_time.h"
#include "interpreter/interpreter.h"
#include "platform/headless/headless_backend.h"
#include "script/contexts.h"
#include "script/expression_tokens.h"
#include "script/opcodes.h"

namespace hotaru {
namespace {

constexpr int32_t kPasses = 20000;
constexpr int kRecordsPerPass = 5;

// The variable tokens of D1 and D2 (codes 51001 and 51002, high byte first).
constexpr uint8_t kD1[] = {0xC7, 0x39};
constexpr uint8_t kD2[] = {0xC7, 0x3A};

std::vector<uint8_t> CompiledLoop() {
  std::vector<uint8_t> code;
  auto record = [&](std::vector<uint8_t> body) {
    const size_t at = code.size();
    AppendLE16(code, 0);
    code.push_back(static_cast<uint8_t>(body.size()));
    code.insert(code.end(), body.begin(), body.end());
    return at;
  };
  std::vector<uint8_t> loop{OP_LOOP, kD1[0], kD1[1], kTokenLess, kTokenLong};
  AppendLE32(loop, kPasses);
  loop.push_back(kTokenEnd);
  const size_t loopAt = record(loop);
  const size_t openAt = record({OP_BLOCK_OPEN, 2, 0, 0});
  record(
      {OP_CALC, kD1[0], kD1[1], kTokenEqual, kD1[0], kD1[1], kTokenAdd, kTokenByte, 1, kTokenEnd});
  record({OP_CALC, kD2[0], kD2[1], kTokenEqual, kD2[0], kD2[1], kTokenAdd, kD1[0], kD1[1],
          kTokenMul, kTokenByte, 3, kTokenEnd});
  record({OP_BLOCK_CLOSE, 2, static_cast<uint8_t>(loopAt), static_cast<uint8_t>(loopAt >> 8)});
  WriteLE16(&code[openAt + 5], static_cast<uint32_t>(code.size()));
  record({OP_END});
  code.push_back(0);

  std::vector<uint8_t> file;
  AppendLE32(file, static_cast<uint32_t>(code.size()));
  AppendLE32(file, static_cast<uint32_t>(code.size()));
  AppendLE32(file, 0);  // no texts, no labels
  AppendLE32(file, 1);  // one source line
  file.insert(file.end(), code.begin(), code.end());
  return file;
}

// The same passes in C++: the script's arithmetic is 32-bit and wraps, and runs left to
// right, so D2 = (D2 + D1) * 3.
uint32_t PlainLoop(int32_t passes) {
  uint32_t d1 = 0, d2 = 0;
  while (static_cast<int32_t>(d1) < passes) {
    benchmark::DoNotOptimize(d1 += 1);
    benchmark::DoNotOptimize(d2 = (d2 + d1) * 3);
  }
  return d2;
}

// CPU seconds of one pass of the plain loop, the best of a few timed batches.
double PlainPassSeconds() {
  double best = 1e9;
  for (int batch = 0; batch < 20; ++batch) {
    const double start = bench::ThreadCpuSeconds();
    benchmark::DoNotOptimize(PlainLoop(kPasses));
    best = std::min(best, (bench::ThreadCpuSeconds() - start) / kPasses);
  }
  return best;
}

void Interpret(benchmark::State &state, double plainPassSeconds) {
  Platform platform(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  auto engine = std::make_unique<Engine>(platform);
  Engine &e = *engine;
  const std::vector<uint8_t> file = CompiledLoop();
  int64_t records = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (!LoadCompiledScript(e, file, 0, -1, "LOOP")) {
      state.SkipWithError("the loop does not load");
      return;
    }
    e.vars.D.fill(0);
    e.core.GameMode = GM_SCRIPT;
    const double start = bench::ThreadCpuSeconds();
    while (e.core.GameMode == GM_SCRIPT) {
      ScriptStep(e, 0);
      ++records;
    }
    seconds += bench::ThreadCpuSeconds() - start;
    if (e.vars.D[2] != static_cast<int32_t>(PlainLoop(kPasses))) {
      state.SkipWithError("the script computed something else");
      return;
    }
  }
  state.counters["records_per_s"] = static_cast<double>(records) / seconds;
  const double passes = static_cast<double>(records) / kRecordsPerPass;
  state.counters["vs_cpp"] = seconds / passes / plainPassSeconds;
}

}  // namespace
}  // namespace hotaru

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  const double plain = hotaru::PlainPassSeconds();
  benchmark::RegisterBenchmark("interpreter_arithmetic_loop", [=](benchmark::State &state) {
    hotaru::Interpret(state, plain);
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
