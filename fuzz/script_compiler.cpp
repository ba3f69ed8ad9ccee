// The compiler on arbitrary sources: the input is a "_DEF" source, a zero byte and the script
// source. Whatever the text, the compiled script holds whole records up to its final zero
// byte (unless a record too long was reported), its labels point into its code, and the file
// written from it is one the engine loads.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "core/engine_records.h"
#include "platform/headless/headless_backend.h"
#include "script/compiler/script_compiler.h"
#include "script/contexts.h"
#include "script/record_decoder.h"

using namespace hotaru;

namespace {

Engine &LoadingEngine() {
  static Platform platform(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  static Engine engine(platform);
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view input(reinterpret_cast<const char *>(data), size);
  const size_t split = input.find('\0');
  const std::string_view def = split == std::string_view::npos ? "" : input.substr(0, split);
  const std::string_view source = split == std::string_view::npos ? input : input.substr(split + 1);

  const std::vector<Definition> globals = ReadGlobalDefinitions(def);
  // Both modes that change how lines compile, chosen by the input's length.
  const CompileModes modes{static_cast<int>(size % 3), static_cast<int>(size / 3 % 3)};
  const CompileOutput out = CompileSource(source, globals, modes);
  for (const CompileDiagnostic &d : out.diagnostics)
    if (d.Message().empty() || d.Describe().empty()) std::abort();

  const CompiledScript &script = out.script;
  if (script.code.empty() || script.code.back() != 0 || script.code.size() > kCodeBufferBytes)
    std::abort();
  // A record over 255 bytes keeps the low bits of its length, as the format has it, and is
  // reported: the records after it are framed wrongly.
  const bool recordTooLong = std::any_of(
      out.diagnostics.begin(), out.diagnostics.end(),
      [](const CompileDiagnostic &d) { return d.error == CompileError::kRecordTooLong; });
  uint32_t at = 0;
  while (!recordTooLong && at + 1 < script.code.size()) {
    std::optional<RecordFrame> record = RecordAt(script.code, at);
    if (!record) std::abort();
    at = record->end;
  }
  if (!recordTooLong && at + 1 != script.code.size()) std::abort();
  if (script.labelNames.size() != script.labelOffsets.size() ||
      script.labelNames.size() > kMaxLabels)
    std::abort();
  for (uint32_t offset : script.labelOffsets)
    if (offset >= script.code.size()) std::abort();

  const std::vector<uint8_t> file = WriteCompiledFile(script);
  const DecodedFile decoded = DecodeCompiledFile(file);
  if (!decoded.script || decoded.script->code != script.code ||
      decoded.script->pool != script.pool || decoded.script->labelNames != script.labelNames)
    std::abort();
  if (!LoadCompiledScript(LoadingEngine(), file, 0, 0, "FUZZ")) std::abort();
  return 0;
}
