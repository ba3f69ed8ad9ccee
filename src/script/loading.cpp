// Loading compiled scripts into the script contexts.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/engine.h"
#include "resources/archives.h"
#include "resources/text_utils.h"
#include "script/compiled_reader.h"
#include "script/contexts.h"
#include "script/report.h"
#include "script/script_messages.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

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
  CompiledRead read = ReadCompiledParts(bytes);
  if (!read.parts) return false;
  CompiledParts &s = *read.parts;
  if (s.code.size() > kCodeBufferBytes || s.labelOffsets.size() > kMaxLabels) return false;
  ScriptContext &c = e.script.contexts[static_cast<size_t>(context)];
  std::copy(s.code.begin(), s.code.end(), c.code.begin());
  c.codeSize = static_cast<uint32_t>(s.code.size());
  std::copy(s.labelOffsets.begin(), s.labelOffsets.end(), c.labelOffsets.begin());
  c.labelNames = std::move(s.labelNames);
  c.pool = std::move(s.pool);
  c.offset = 0;
  c.line = 0;
  c.name = std::string(upperName);
  if (context == 0) e.script.ReadMarkBase = readMarkBase;
  return true;
}

bool ReadCompiledScript(Engine &e, std::string_view upperName, int context) {
  if (context < 0 || context >= kScriptContexts) return false;
  std::optional<ScriptLocation> where = FindScript(e, upperName);
  auto replaced = e.script.replacedScripts.find(std::string(upperName));
  if (replaced != e.script.replacedScripts.end())
    return LoadCompiledScript(e, replaced->second, context, where ? where->readMarkBase : -1,
                              upperName);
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
