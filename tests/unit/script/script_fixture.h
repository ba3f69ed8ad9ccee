#pragma once
// A fresh engine in the script mode with a script in context 0, compiled from its text by
// the engine's compiler (or assembled record by record when it must be damaged), and the
// ways the interpreter's tests run it and look at what it handed on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/archive_writer.h"
#include "core/engine_records.h"
#include "interpreter/interpreter.h"
#include "resources/archives.h"
#include "script/compiler/script_compiler.h"
#include "script/contexts.h"
#include "script/record_decoder.h"
#include "support/headless_engine.h"
#include "support/script_assembler.h"
#include "support/temp_dir.h"

namespace hotaru::test {

// Parameter bytes of a record: Params({U8(1), S16(-2), U16(a.Text("BG01"))}).
inline std::vector<uint8_t> U8(int v) {
  return {static_cast<uint8_t>(v)};
}
inline std::vector<uint8_t> S16(int v) {
  return ScriptAssembler::Word(static_cast<uint16_t>(v));
}
inline std::vector<uint8_t> U16(int v) {
  return S16(v);
}
inline std::vector<uint8_t> Params(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A script's text compiled by the engine's compiler, without "_DEF" definitions, in the
// default modes; the source must compile without a diagnostic.
inline CompiledScript CompiledSource(std::string_view source) {
  CompileOutput out = CompileSource(source, {}, CompileModes{});
  EXPECT_TRUE(out.diagnostics.empty()) << source;
  return std::move(out.script);
}
inline std::vector<uint8_t> CompiledFile(std::string_view source) {
  return WriteCompiledFile(CompiledSource(source));
}

// The offset of the first record of a source line (0-based), or of the code's end.
inline uint32_t RecordOfLine(const std::vector<uint8_t> &code, int line) {
  uint32_t pos = 0;
  while (std::optional<RecordFrame> record = RecordAt(code, pos)) {
    if (record->line == line) return pos;
    pos = record->end;
  }
  return static_cast<uint32_t>(code.size());
}

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e().core.GameMode = GM_SCRIPT;
    e().vars.S[S_GAME_RUNNING] = 1;
  }

  Engine &e() { return game.e(); }
  ScriptState &script() { return e().script; }
  ScriptContext &running() { return e().script.contexts[0]; }
  int V(int i) { return e().vars.V[static_cast<size_t>(i)]; }
  int S(int i) { return e().vars.S[static_cast<size_t>(i)]; }

  // Compiles the source and loads it into context 0; answers the compiled script.
  CompiledScript LoadSource(std::string_view source, std::string_view name = "TEST",
                            int32_t readMarkBase = 0) {
    CompiledScript script = CompiledSource(source);
    EXPECT_TRUE(LoadCompiledScript(e(), WriteCompiledFile(script), 0, readMarkBase, name));
    return script;
  }
  void Load(const ScriptAssembler &a, std::string_view name = "TEST", int32_t readMarkBase = 0) {
    std::vector<uint8_t> bytes = a.Build();
    ASSERT_TRUE(LoadCompiledScript(e(), bytes, 0, readMarkBase, name));
  }

  // Scripts reachable by name: the game folder's script archive (and the picture archive
  // every game has), opened as the game opens them.
  void InstallScripts(const std::vector<ArchiveInput> &scripts) {
    game.platform().files.SetCurrentDir(dir.str());
    std::optional<std::vector<uint8_t>> archive = BuildArchive(ArchiveKind::kScript, scripts);
    std::optional<std::vector<uint8_t>> pictures = BuildArchive(ArchiveKind::kPicture, {});
    ASSERT_TRUE(archive && pictures);
    dir.Write("kd_scr.ktd", *archive);
    dir.Write("kd_gra.ktd", *pictures);
    ASSERT_EQ(OpenArchives(e()), 0);
  }

  // Steps until a step yields, the game mode stops, or the limit; answers the steps taken.
  int RunToYield(int limit = 10000) {
    for (int steps = 1; steps <= limit; ++steps)
      if (ScriptStep(e(), 0) == 1) return steps;
    return limit;
  }
  // Yields until the game mode stops (every wait ended at once), at most `limit` steps.
  void RunToStop(int limit = 10000) {
    for (int steps = 0; steps < limit && e().core.GameMode == GM_SCRIPT; ++steps) {
      e().core.WaitState = WS_RUN;
      e().core.WaitTimerMs = 0;
      ScriptStep(e(), 0);
    }
  }

  int Pending(const std::string &operation) {
    auto it = e().diagnostics.pendingCalls.find(operation);
    return it == e().diagnostics.pendingCalls.end() ? 0 : it->second;
  }

  // What the engine traced while `run` ran: the hand-offs with their values, the reports.
  std::string Traced(const std::function<void()> &run) { return game.Traced(run); }

  TempDir dir;
  HeadlessEngine game;
};

}  // namespace hotaru::test
