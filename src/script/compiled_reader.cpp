#include "script/compiled_reader.h"

#include <algorithm>

#include "base/bytes.h"

namespace hotaru {
namespace {

// `count` zero-ended texts from pos; false when one runs past end.
bool ReadTexts(std::span<const uint8_t> bytes, size_t &pos, size_t end, size_t count,
               std::vector<std::string> &out) {
  out.reserve(std::min(count, end - pos));
  for (size_t i = 0; i < count; ++i) {
    auto first = bytes.begin() + static_cast<ptrdiff_t>(pos);
    auto last = bytes.begin() + static_cast<ptrdiff_t>(end);
    auto zero = std::find(first, last, uint8_t{0});
    if (zero == last) return false;
    out.emplace_back(first, zero);
    pos = static_cast<size_t>(zero - bytes.begin()) + 1;
  }
  return true;
}

}  // namespace

CompiledRead ReadCompiledParts(std::span<const uint8_t> bytes) {
  if (bytes.size() < kCompiledHeaderSize) return {std::nullopt, "shorter than its header"};
  CompiledParts p;
  p.payloadSize = ReadLE32(bytes.data());
  const uint32_t codeSize = ReadLE32(bytes.data() + 4);
  const size_t textCount = ReadLE16(bytes.data() + 8);
  const size_t labelCount = ReadLE16(bytes.data() + 10);
  p.sourceLines = ReadLE16(bytes.data() + 12);
  if (p.payloadSize > bytes.size() - kCompiledHeaderSize)
    return {std::nullopt, "the payload size in the header is larger than the file"};
  const size_t end = kCompiledHeaderSize + p.payloadSize;
  size_t pos = kCompiledHeaderSize;
  if (codeSize > end - pos || 2 * labelCount > end - pos - codeSize)
    return {std::nullopt, "the code and label offsets do not fit the payload"};
  p.code = bytes.subspan(pos, codeSize);
  pos += codeSize;
  p.labelOffsets.reserve(labelCount);
  for (size_t i = 0; i < labelCount; ++i) p.labelOffsets.push_back(ReadLE16(&bytes[pos + 2 * i]));
  pos += 2 * labelCount;
  if (!ReadTexts(bytes, pos, end, textCount, p.pool))
    return {std::nullopt, "the pool texts run past the end of the payload"};
  if (!ReadTexts(bytes, pos, end, labelCount, p.labelNames))
    return {std::nullopt, "the label names run past the end of the payload"};
  p.end = pos;
  return {std::move(p), {}};
}

}  // namespace hotaru
