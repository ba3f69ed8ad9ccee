#include "script/compiler/compiled_file.h"

#include "base/bytes.h"

namespace hotaru {

std::vector<uint8_t> WriteCompiledFile(const CompiledScript &script) {
  size_t payload = script.code.size() + 2 * script.labelNames.size();
  for (const std::string &t : script.pool) payload += t.size() + 1;
  for (const std::string &t : script.labelNames) payload += t.size() + 1;

  std::vector<uint8_t> out;
  out.reserve(kCompiledHeaderSize + payload);
  AppendLE32(out, static_cast<uint32_t>(payload));
  AppendLE32(out, static_cast<uint32_t>(script.code.size()));
  AppendLE16(out, static_cast<uint32_t>(script.pool.size()));
  AppendLE16(out, static_cast<uint32_t>(script.labelNames.size()));
  AppendLE16(out, script.sourceLines);
  AppendLE16(out, 0);
  out.insert(out.end(), script.code.begin(), script.code.end());
  for (size_t i = 0; i < script.labelNames.size(); ++i)
    AppendLE16(out, i < script.labelOffsets.size() ? script.labelOffsets[i] : 0);
  auto appendText = [&out](const std::string &t) {
    out.insert(out.end(), t.begin(), t.end());
    out.push_back(0);
  };
  for (const std::string &t : script.pool) appendText(t);
  for (const std::string &t : script.labelNames) appendText(t);
  return out;
}

DecodedFile DecodeCompiledFile(std::span<const uint8_t> bytes) {
  if (bytes.size() >= kCompiledHeaderSize &&
      ReadLE32(bytes.data()) != bytes.size() - kCompiledHeaderSize)
    return {std::nullopt, "the payload size in the header does not match the file size"};
  CompiledRead read = ReadCompiledParts(bytes);
  if (!read.parts) return {std::nullopt, std::move(read.problem)};
  CompiledParts &parts = *read.parts;
  if (parts.end != bytes.size()) return {std::nullopt, "bytes left after the label names"};
  CompiledScript script;
  script.code.assign(parts.code.begin(), parts.code.end());
  script.pool = std::move(parts.pool);
  script.labelNames = std::move(parts.labelNames);
  script.labelOffsets.assign(parts.labelOffsets.begin(), parts.labelOffsets.end());
  script.sourceLines = parts.sourceLines;
  return {std::move(script), {}};
}

}  // namespace hotaru
