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

namespace {

// count NUL-terminated texts from p; false when they run past end.
bool ReadTexts(const uint8_t *&p, const uint8_t *end, size_t count, std::vector<std::string> &out) {
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t *q = p;
    while (q < end && *q != 0) ++q;
    if (q == end) return false;
    out.emplace_back(reinterpret_cast<const char *>(p), static_cast<size_t>(q - p));
    p = q + 1;
  }
  return true;
}

}  // namespace

DecodedFile DecodeCompiledFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < kCompiledHeaderSize) return {std::nullopt, "shorter than its header"};
  const uint8_t *h = bytes.data();
  uint32_t payload = ReadLE32(h);
  uint32_t codeSize = ReadLE32(h + 4);
  uint16_t texts = ReadLE16(h + 8);
  uint16_t labels = ReadLE16(h + 10);
  if (payload != bytes.size() - kCompiledHeaderSize)
    return {std::nullopt, "the payload size in the header does not match the file size"};
  if (codeSize > payload || 2u * labels > payload - codeSize)
    return {std::nullopt, "the code and label offsets do not fit the payload"};

  CompiledScript script;
  script.sourceLines = ReadLE16(h + 12);
  const uint8_t *p = h + kCompiledHeaderSize;
  const uint8_t *end = bytes.data() + bytes.size();
  script.code.assign(p, p + codeSize);
  p += codeSize;
  for (uint16_t i = 0; i < labels; ++i, p += 2) script.labelOffsets.push_back(ReadLE16(p));
  if (!ReadTexts(p, end, texts, script.pool))
    return {std::nullopt, "the pool texts run past the end of the file"};
  if (!ReadTexts(p, end, labels, script.labelNames))
    return {std::nullopt, "the label names run past the end of the file"};
  if (p != end) return {std::nullopt, "bytes left after the label names"};
  return {std::move(script), {}};
}

}  // namespace hotaru
