#include "core/script_watch.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

#include "base/config_table.h"
#include "base/diagnostics.h"
#include "base/engine.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "resources/archives.h"
#include "resources/text_utils.h"
#include "script/compiled_reader.h"
#include "script/compiler/compiled_file.h"
#include "script/compiler/script_compiler.h"
#include "script/compiler/source_encoding.h"
#include "script/contexts.h"
#include "script/record_decoder.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kLookEveryMs = 500;
// How long a headless run waits for a changed source before it gives up and goes on.
constexpr int kWaitForChangeMs = 60000;
constexpr int kWaitStepMs = 20;
// Beyond this many line pairs a changed part is not compared line by line (its memory).
constexpr size_t kMostLinesCompared = size_t{4} << 20;

struct Stamp {
  int64_t modifiedNs = -1;
  int64_t size = -1;
};

Stamp StampOf(const std::string &path) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) return {};
  return {static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec,
          static_cast<int64_t>(s.st_size)};
}

struct SourceText {
  std::optional<std::string> sjis;
  std::string problem;  // "FILE:LINE: message" when sjis is empty
};

// A source in Shift-JIS as the compiler reads it, in the encoding its bytes are in (a
// source in UTF-8 is converted first, as "hotaru-tool build" does).
SourceText ReadSourceText(Engine &e, const std::string &path) {
  std::optional<std::vector<uint8_t>> bytes = e.platform.files.ReadAll(path);
  if (!bytes) return {std::nullopt, path + ": cannot be read"};
  DecodedSource decoded = DecodeSource(
      std::string_view(reinterpret_cast<const char *>(bytes->data()), bytes->size()), std::nullopt);
  if (decoded.sjis) return {std::move(decoded.sjis), {}};
  return {std::nullopt, path + ":" + std::to_string(decoded.problemLine) + ": " + decoded.problem};
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t begin = 0; begin <= text.size();) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

// Where an offset lies among the records: the line of the record there (past the last
// record, the line after it), how many records of that line come before it, and the line of
// the record before it (-1 at the start).
struct RecordPlace {
  int line = 0;
  int ordinal = 0;
  int previousLine = -1;
};

RecordPlace PlaceOf(std::span<const uint8_t> code, uint32_t offset) {
  RecordPlace place;
  uint32_t pos = 0;
  for (std::optional<RecordFrame> record; (record = RecordAt(code, pos)); pos = record->end) {
    if (pos >= offset) {
      place.line = record->line;
      return place;
    }
    place.ordinal = place.previousLine == record->line ? place.ordinal + 1 : 0;
    place.previousLine = record->line;
  }
  place.line = place.previousLine + 1;
  return place;
}

// The record with that ordinal among those of the line, else the first after the line;
// the end of the code when there is none.
uint32_t OffsetOf(std::span<const uint8_t> code, int line, int ordinal) {
  uint32_t pos = 0;
  for (std::optional<RecordFrame> record; (record = RecordAt(code, pos)); pos = record->end) {
    if (record->line == line && ordinal-- == 0) return pos;
    if (record->line > line) return pos;
  }
  return static_cast<uint32_t>(code.size());
}

// The compiled bytes the game runs for a script now: a reloaded one, else the archives'.
std::optional<std::vector<uint8_t>> RunningBytes(Engine &e, const std::string &upperName) {
  auto replaced = e.script.replacedScripts.find(upperName);
  if (replaced != e.script.replacedScripts.end()) return replaced->second;
  std::optional<ScriptLocation> where = FindScript(e, upperName);
  if (!where) return std::nullopt;
  return ReadArchiveEntry(where->path, where->offset, where->size);
}

// Moves every offset into the changed script that the interpreter keeps (the next record,
// returns of open calls, the open choice blocks) to the same source line of the new code.
void PutInPlace(Engine &e, const std::string &upperName, std::vector<uint8_t> bytes,
                const std::string &oldText, const std::string &newText) {
  const std::vector<uint8_t> oldBytes = RunningBytes(e, upperName).value_or(std::vector<uint8_t>{});
  CompiledRead oldRead = ReadCompiledParts(oldBytes);
  CompiledRead newRead = ReadCompiledParts(bytes);
  if (!newRead.parts) return;
  const std::span<const uint8_t> oldCode =
      oldRead.parts ? oldRead.parts->code : std::span<const uint8_t>{};
  const std::vector<uint8_t> newCode(newRead.parts->code.begin(), newRead.parts->code.end());
  auto line = [&](int oldLine) { return MapChangedLine(oldText, newText, oldLine); };
  // A place to go on from: inside a line, the same record of the line; after a line, the
  // first record after that line, so that lines added just after it run.
  auto resume = [&](uint32_t offset) {
    RecordPlace p = PlaceOf(oldCode, offset);
    if (p.previousLine < 0) return OffsetOf(newCode, line(p.line), 0);
    if (p.previousLine == p.line) return OffsetOf(newCode, line(p.line), p.ordinal + 1);
    return OffsetOf(newCode, line(p.previousLine) + 1, 0);
  };
  // A place jumped to (an option's first line, the end of a choice block): the same line.
  auto target = [&](uint32_t offset) {
    return OffsetOf(newCode, line(PlaceOf(oldCode, offset).line), 0);
  };

  ScriptState &s = e.script;
  for (int i = 0; i < s.callDepth; ++i)
    if (s.CallStack[static_cast<size_t>(i)].script == upperName)
      s.CallStack[static_cast<size_t>(i)].returnOffset =
          resume(s.CallStack[static_cast<size_t>(i)].returnOffset);
  s.replacedScripts[upperName] = std::move(bytes);

  for (int c = 1; c < kScriptContexts; ++c)
    if (s.contexts[static_cast<size_t>(c)].name == upperName) ReadCompiledScript(e, upperName, c);

  ScriptContext &zero = s.contexts[0];
  if (zero.name != upperName) return;
  const uint32_t next = zero.offset;
  const int executing = zero.line;
  if (!LoadCompiledScript(e, s.replacedScripts[upperName], 0, s.ReadMarkBase, upperName)) return;
  zero.offset = resume(next);
  zero.line = line(executing);
  for (ChoiceTable &table : s.choices) {
    if (table.endOffset == 0) continue;
    table.endOffset = target(table.endOffset);
    for (int i = 0; i < table.count; ++i)
      table.resumeOffsets[static_cast<size_t>(i)] =
          target(table.resumeOffsets[static_cast<size_t>(i)]);
  }
  if (s.CancelTarget != 0) s.CancelTarget = target(s.CancelTarget);
}

void SayErrors(Engine &e, const std::string &upperName) {
  for (const std::string &line : e.watch.errors[upperName]) {
    // The game maker asked to watch, so the errors are said even without --trace.
    if (!e.diagnostics.trace) std::fprintf(stderr, "%s\n", line.c_str());
    Trace(e, line);
  }
}

// Whether a changed source was handled (reloaded, or refused with its errors).
bool LookAtSource(Engine &e, const std::string &upperName, WatchedSource &source) {
  const Stamp stamp = StampOf(source.path);
  if (stamp.modifiedNs == source.modifiedNs && stamp.size == source.size) return false;
  source.modifiedNs = stamp.modifiedNs;
  source.size = stamp.size;
  SourceText read = ReadSourceText(e, source.path);
  if (!read.sjis) {
    e.watch.errors[upperName] = {read.problem};
    SayErrors(e, upperName);
    return true;
  }
  if (*read.sjis == source.text && !e.watch.errors.contains(upperName)) return false;
  ReloadScript(e, upperName, *read.sjis);
  return true;
}

// Every changed source handled; whether there was one.
bool LookAtEverySource(Engine &e) {
  bool changed = false;
  for (auto &[name, source] : e.watch.sources) changed |= LookAtSource(e, name, source);
  return changed;
}

}  // namespace

int MapChangedLine(const std::string &oldText, const std::string &newText, int line) {
  const std::vector<std::string_view> before = SplitLines(oldText), after = SplitLines(newText);
  const size_t at = static_cast<size_t>(std::max(line, 0));
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  if (at < head) return line;
  if (at >= before.size() - tail) return static_cast<int>(at - before.size() + after.size());

  // Inside the changed part, the lines both versions keep in the same order (their longest
  // common run) find each other; a line that is gone goes to where its replacement starts.
  const size_t n = before.size() - tail - head, m = after.size() - tail - head;
  if (n * m > kMostLinesCompared) return static_cast<int>(head);
  std::vector<uint16_t> common((n + 1) * (m + 1), 0);  // common[i * (m + 1) + j]: of i.., j..
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      common[i * (m + 1) + j] =
          before[head + i] == after[head + j]
              ? static_cast<uint16_t>(common[(i + 1) * (m + 1) + j + 1] + 1)
              : std::max(common[(i + 1) * (m + 1) + j], common[i * (m + 1) + j + 1]);
  size_t i = 0, j = 0, afterLastMatch = 0;
  const size_t wanted = at - head;
  while (i < n && j < m) {
    if (before[head + i] == after[head + j]) {
      if (i == wanted) return static_cast<int>(head + j);
      ++i, ++j;
      afterLastMatch = j;
    } else if (common[(i + 1) * (m + 1) + j] >= common[i * (m + 1) + j + 1]) {
      if (i == wanted) break;
      ++i;
    } else {
      ++j;
    }
  }
  return static_cast<int>(head + afterLastMatch);
}

bool StartScriptWatch(Engine &e, const std::string &folder, std::string *error) {
  std::error_code ec;
  fs::path dir = fs::absolute(folder, ec);
  if (fs::is_directory(dir / "scripts", ec)) dir /= "scripts";
  WatchState &w = e.watch;
  w = WatchState{};
  for (const fs::directory_entry &entry : fs::directory_iterator(dir, ec)) {
    const std::string upper = UpperAscii(entry.path().filename().string());
    if (!entry.is_regular_file(ec) || upper.size() < 3 || !upper.ends_with(".S")) continue;
    WatchedSource source;
    source.path = entry.path().string();
    const Stamp stamp = StampOf(source.path);
    source.modifiedNs = stamp.modifiedNs;
    source.size = stamp.size;
    source.text = ReadSourceText(e, source.path).sjis.value_or("");
    w.sources.emplace(upper.substr(0, upper.size() - 2), std::move(source));
  }
  if (ec) {
    *error = "cannot read the folder " + folder + ": " + ec.message();
    return false;
  }
  if (w.sources.empty()) {
    *error = "no script sources (NAME.S) in " + dir.string();
    return false;
  }
  w.folder = dir.string();
  return true;
}

bool ReloadScript(Engine &e, const std::string &upperName, const std::string &sjisText) {
  WatchState &w = e.watch;
  auto source = w.sources.find(upperName);
  if (source == w.sources.end()) return false;
  CompileModes modes;
  modes.lineWaitMode = e.settings.B(ConfigOffset("text", "line_wait_mode"));
  modes.nameBracketMode = e.settings.B(ConfigOffset("text", "name_bracket_mode"));
  ScriptCompiler compiler(
      [&](std::string_view name) -> std::optional<std::string> {
        if (name == upperName) return sjisText;
        auto other = w.sources.find(std::string(name));
        if (other == w.sources.end()) return std::nullopt;
        return other->second.text;
      },
      modes);
  std::vector<std::string> errors;
  if (compiler.CompileScript(upperName) != 0) {
    errors.push_back(source->second.path + ": cannot compile without its text or a _DEF.S");
  } else {
    for (const CompileDiagnostic &d : compiler.output().diagnostics)
      errors.push_back(source->second.path + ":" + std::to_string(d.line + 1) + ": " +
                       d.Describe());
  }
  if (!errors.empty()) {
    w.errors[upperName] = std::move(errors);
    SayErrors(e, upperName);
    return false;
  }
  w.errors.erase(upperName);
  PutInPlace(e, upperName, WriteCompiledFile(compiler.output().script), source->second.text,
             sjisText);
  source->second.text = sjisText;
  Trace(e, "reloaded " + source->second.path);
  return true;
}

void LookAtWatchedSources(Engine &e) {
  WatchState &w = e.watch;
  InputState &input = e.platform.input;
  const int request = input.watchRequest;
  input.watchRequest = kWatchNone;
  if (w.folder.empty()) return;
  if (!e.platform.headless()) {
    const int64_t now = e.platform.NowMs();
    if (now < w.nextLookMs) return;
    w.nextLookMs = now + kLookEveryMs;
    LookAtEverySource(e);
    return;
  }
  if (request == kWatchLookNow) LookAtEverySource(e);
  if (request != kWatchWaitForChange) return;
  for (int waited = 0; !LookAtEverySource(e); waited += kWaitStepMs) {
    if (waited >= kWaitForChangeMs) {
      std::fprintf(stderr, "hotaru: no script source in %s changed within %d seconds\n",
                   w.folder.c_str(), kWaitForChangeMs / 1000);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMs));
  }
}

std::vector<std::string> WatchErrorLines(const Engine &e) {
  std::vector<std::string> lines;
  for (const auto &[name, errors] : e.watch.errors)
    lines.insert(lines.end(), errors.begin(), errors.end());
  return lines;
}

}  // namespace hotaru
