// Loading compiled scripts into the script contexts.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/engine.h"
#include "resources/archives.h"
#include "base/bytes.h"
#include "resources/text_utils.h"
#include "script/contexts.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

constexpr size_t kHeaderBytes = 16;

struct ParsedScript {
  std::span<const uint8_t> code;
  std::vector<uint16_t> labelOffsets;
  std::vector<std::string> pool;
  std::vector<std::string> labelNames;
};

// `count` NUL-terminated texts from pos; nothing when one runs past end.
std::optional<std::vector<std::string>> ReadTexts(std::span<const uint8_t> bytes, size_t &pos,
                                                  size_t end, size_t count) {
  std::vector<std::string> texts;
  texts.reserve(std::min(count, end - pos));
  for (size_t i = 0; i < count; ++i) {
    auto first = bytes.begin() + static_cast<ptrdiff_t>(pos);
    auto last = bytes.begin() + static_cast<ptrdiff_t>(end);
    auto nul = std::find(first, last, uint8_t{0});
    if (nul == last) return std::nullopt;
    texts.emplace_back(first, nul);
    pos = static_cast<size_t>(nul - bytes.begin()) + 1;
  }
  return texts;
}

// Header (u32 payload size, u32 code size, u16 text count, u16 label count, u16 source
// lines, 2 bytes unused), then the code, the u16 label offsets, the texts and the label
// names. Everything must lie inside the payload and fit the context's buffers.
std::optional<ParsedScript> ParseCompiledScript(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  const uint32_t payload = ReadLE32(bytes.data());
  const uint32_t codeSize = ReadLE32(bytes.data() + 4);
  const size_t textCount = ReadLE16(bytes.data() + 8);
  const size_t labelCount = ReadLE16(bytes.data() + 10);
  if (payload > bytes.size() - kHeaderBytes) return std::nullopt;
  if (codeSize > kCodeBufferBytes || labelCount > kMaxLabels)
    return std::nullopt;
  const size_t end = kHeaderBytes + payload;
  size_t pos = kHeaderBytes;
  if (codeSize > end - pos) return std::nullopt;
  ParsedScript s;
  s.code = bytes.subspan(pos, codeSize);
  pos += codeSize;
  if (2 * labelCount > end - pos) return std::nullopt;
  for (size_t i = 0; i < labelCount; ++i) s.labelOffsets.push_back(ReadLE16(&bytes[pos + 2 * i]));
  pos += 2 * labelCount;
  auto pool = ReadTexts(bytes, pos, end, textCount);
  if (!pool) return std::nullopt;
  auto labelNames = ReadTexts(bytes, pos, end, labelCount);
  if (!labelNames) return std::nullopt;
  s.pool = std::move(*pool);
  s.labelNames = std::move(*labelNames);
  return s;
}

void ClearContext(ScriptContext &c) {
  c.codeSize = 0;
  c.labelNames.clear();
  c.pool.clear();
  c.offset = 0;
  c.line = 0;
  c.name.clear();
}

}  // namespace

void CreateScriptContexts(Engine &e) {
  for (ScriptContext &c : e.script.contexts) ClearContext(c);
}

bool LoadCompiledScript(Engine &e, std::span<const uint8_t> bytes, int context,
                        int32_t readMarkBase, std::string_view upperName) {
  if (context < 0 || context >= kScriptContexts) return false;
  std::optional<ParsedScript> s = ParseCompiledScript(bytes);
  if (!s) return false;
  ScriptContext &c = e.script.contexts[static_cast<size_t>(context)];
  std::copy(s->code.begin(), s->code.end(), c.code.begin());
  c.codeSize = static_cast<uint32_t>(s->code.size());
  std::copy(s->labelOffsets.begin(), s->labelOffsets.end(), c.labelOffsets.begin());
  c.labelNames = std::move(s->labelNames);
  c.pool = std::move(s->pool);
  c.offset = 0;
  c.line = 0;
  c.name = std::string(upperName);
  if (context == 0) e.script.ReadMarkBase = readMarkBase;
  return true;
}

bool ReadCompiledScript(Engine &e, std::string_view upperName, int context) {
  if (context < 0 || context >= kScriptContexts) return false;
  std::optional<ScriptLocation> where = FindScript(e, upperName);
  if (!where) return false;
  std::optional<std::vector<uint8_t>> bytes =
      ReadArchiveEntry(where->path, where->offset, where->size);
  if (!bytes) return false;
  return LoadCompiledScript(e, *bytes, context, where->readMarkBase, upperName);
}

bool LoadScript(Engine &e, std::string_view name, int context) {
  std::string upper = UpperAscii(name);
  if (ReadCompiledScript(e, upper, context)) return true;
  ScriptReport(e, kReportRuntime,
               script_message::kNoScriptHead + upper + script_message::kNoScriptTail);
  return false;
}

}  // namespace hotaru
