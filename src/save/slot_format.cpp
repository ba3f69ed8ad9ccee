/*
 * Turns a saved game into the bytes of one slot file and back. Encoding writes the header texts
 * through one forward cursor, then appends the thumbnail and a zeroed bank area; decoding checks
 * the total length before it takes the three parts apart. The header texts carry no names or
 * lengths, so the order of calls is the format itself and must change in encoder and decoder
 * together. The banks sit at fixed offsets instead.
 */
#include "save/slot_format.h"

#include <algorithm>

#include "base/bytes.h"

namespace hotaru {
namespace {

// Byte offsets from the start of the bank area, where bank V lies at 0; encoder and decoder share
// them.
inline constexpr size_t kBankBlockB = 20000;
inline constexpr size_t kBankBlockF = 50000;
inline constexpr size_t kBankBlockD = 51250;
inline constexpr size_t kBankBlockR = 55250;
inline constexpr size_t kBankBlockL = 59250;
inline constexpr size_t kBankBlockSCopy = 61250;
inline constexpr size_t kBankBlockS = 63250;
// At 4 bytes each, 500 entries exactly fill the 2000 bytes between 61250 and 63250; more would run
// into bank S.
inline constexpr int kSCopyEntries = 500;

// Texts into the header block, each followed by a zero byte; a text that does not fit is
// cut so that its zero byte is the block's last.
class HeaderWriter {
 public:
  HeaderWriter() : block_(kHeaderBlockBytes, 0) {}
  // With the cursor at 32760, room is 7: a 10-byte text keeps 7 bytes, the zero already at 32767
  // ends it, and the cursor lands on 32768, so the block is full. The text must hold no zero byte
  // itself, or the reader would split it and shift what follows.
  void Text(const std::string &s) {
    if (pos_ >= block_.size()) {
      // Even an empty text needs its zero byte, so one that finds no room counts as cut.
      cut_ = true;
      return;
    }
    const size_t room = block_.size() - pos_ - 1;
    const size_t n = std::min(s.size(), room);
    std::copy_n(s.begin(), n, block_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += n + 1;
    if (n < s.size()) cut_ = true;
  }
  template <size_t N>
  void Texts(const std::array<std::string, N> &texts) {
    for (const std::string &s : texts) Text(s);
  }
  bool full() const { return pos_ >= block_.size(); }
  bool cut() const { return cut_; }  // a text was not stored whole
  std::vector<uint8_t> &block() { return block_; }

 private:
  std::vector<uint8_t> block_;
  size_t pos_ = 2;
  bool cut_ = false;
};

// Only views the block, which must outlive it. Past the end, Text gives empty strings and leaves
// the cursor alone.
class HeaderReader {
 public:
  explicit HeaderReader(std::span<const uint8_t> block) : block_(block) {}
  std::string Text() {
    if (pos_ >= block_.size()) return {};
    size_t end = pos_;
    while (end < block_.size() && block_[end] != 0) ++end;
    std::string s(reinterpret_cast<const char *>(block_.data() + pos_), end - pos_);
    pos_ = end + 1;
    return s;
  }
  template <size_t N>
  void Texts(std::array<std::string, N> &texts) {
    for (std::string &s : texts) s = Text();
  }
  bool ended() const { return pos_ >= block_.size(); }

 private:
  std::span<const uint8_t> block_;
  size_t pos_ = 2;
};

void EncodeBanks(const VariableBanks &v, uint8_t *p) {
  for (size_t i = 0; i < v.V.size(); ++i) WriteLE16(p + 2 * i, static_cast<uint16_t>(v.V[i]));
  std::copy(v.B.begin(), v.B.end(), p + kBankBlockB);
  // Bits are only ORed in, so the target must start zeroed; flag 10 is bit 2 of byte 1.
  for (size_t b = 0; b < v.F.size(); ++b)
    if (v.F.test(b)) p[kBankBlockF + b / 8] |= static_cast<uint8_t>(1u << (b % 8));
  for (size_t i = 0; i < v.D.size(); ++i)
    WriteLE32(p + kBankBlockD + 4 * i, static_cast<uint32_t>(v.D[i]));
  for (size_t i = 0; i < v.R.size(); ++i)
    WriteLE32(p + kBankBlockR + 4 * i, static_cast<uint32_t>(v.R[i]));
  for (size_t i = 0; i < v.L.size(); ++i)
    WriteLE16(p + kBankBlockL + 2 * i, static_cast<uint16_t>(v.L[i]));
  // The block of bank L is followed by a copy of S0-S499 that loading reads past.
  for (size_t i = 0; i < kSCopyEntries; ++i)
    WriteLE32(p + kBankBlockSCopy + 4 * i, static_cast<uint32_t>(v.S[i]));
  for (size_t i = 0; i < v.S.size(); ++i)
    WriteLE32(p + kBankBlockS + 4 * i, static_cast<uint32_t>(v.S[i]));
}

// Mirrors EncodeBanks except for the copy of S0-S499, which it skips because bank S is read from
// its own block.
void DecodeBanks(const uint8_t *p, VariableBanks &v) {
  for (size_t i = 0; i < v.V.size(); ++i) v.V[i] = ReadLE16s(p + 2 * i);
  std::copy_n(p + kBankBlockB, v.B.size(), v.B.begin());
  for (size_t b = 0; b < v.F.size(); ++b) v.F.set(b, (p[kBankBlockF + b / 8] >> (b % 8)) & 1);
  for (size_t i = 0; i < v.D.size(); ++i) v.D[i] = ReadLE32s(p + kBankBlockD + 4 * i);
  for (size_t i = 0; i < v.R.size(); ++i) v.R[i] = ReadLE32s(p + kBankBlockR + 4 * i);
  for (size_t i = 0; i < v.L.size(); ++i) v.L[i] = ReadLE16s(p + kBankBlockL + 2 * i);
  for (size_t i = 0; i < v.S.size(); ++i) v.S[i] = ReadLE32s(p + kBankBlockS + 4 * i);
}

}  // namespace

// A width or height of zero or less means no thumbnail, which leaves 100018 bytes. For 160 x 120
// the sum is 32768 + 76800 + 67250 = 176818.
size_t SlotFileBytesFor(int thumbnailWidth, int thumbnailHeight) {
  const size_t thumbnail =
      thumbnailWidth > 0 && thumbnailHeight > 0
          ? static_cast<size_t>(thumbnailWidth) * static_cast<size_t>(thumbnailHeight) * 4
          : 0;
  return kHeaderBlockBytes + thumbnail + kSavedBankBytes;
}

std::vector<uint8_t> EncodeSlotHeader(const SlotHeader &h) {
  HeaderWriter w;
  w.Text(h.caption);
  w.Text(h.script);
  w.Texts(h.callScripts);
  w.Text(h.background);
  w.Text(h.overlay);
  w.Text(h.mask);
  w.Texts(h.sprites);
  w.Text(h.pendingText);
  w.Text(h.voice);
  w.Text(h.thumbnailSource);
  w.Text(h.messageText);
  w.Texts(h.names);
  w.Text(h.loopSe);
  w.Texts(h.objects);
  w.Text(h.face);
  w.Text(h.windowPicture);
  w.Text(h.speaker);
  w.Text(h.voiceCopy);
  int counted = 0;
  for (const BacklogEntry &entry : h.backlog) {
    // An entry that ends exactly on the block's last byte is whole and counted; the next round
    // stops here.
    if (w.full()) break;
    w.Text(entry.sprites);
    w.Text(entry.background);
    w.Text(entry.voice);
    w.Text(entry.text);
    if (w.cut()) break;  // written as far as it fits, but not counted
    ++counted;
  }
  // Each entry takes at least four zero bytes, so the count stays below 8192 and fits the two
  // bytes kept for it.
  WriteLE16(w.block().data(), static_cast<uint16_t>(counted));
  return std::move(w.block());
}

std::optional<SlotHeader> DecodeSlotHeader(std::span<const uint8_t> block) {
  if (block.size() < kHeaderBlockBytes) return std::nullopt;
  // A whole file may be passed in; without this cut an unterminated last text would run on into
  // the thumbnail.
  block = block.first(kHeaderBlockBytes);
  const int count = ReadLE16s(block.data());
  if (count < 0 || count > kBacklogCapacity) return std::nullopt;
  SlotHeader h;
  HeaderReader r(block);
  h.caption = r.Text();
  h.script = r.Text();
  r.Texts(h.callScripts);
  h.background = r.Text();
  h.overlay = r.Text();
  h.mask = r.Text();
  r.Texts(h.sprites);
  h.pendingText = r.Text();
  h.voice = r.Text();
  h.thumbnailSource = r.Text();
  h.messageText = r.Text();
  r.Texts(h.names);
  h.loopSe = r.Text();
  r.Texts(h.objects);
  h.face = r.Text();
  h.windowPicture = r.Text();
  h.speaker = r.Text();
  h.voiceCopy = r.Text();
  for (int i = 0; i < count && !r.ended(); ++i) {
    BacklogEntry entry;
    entry.sprites = r.Text();
    entry.background = r.Text();
    entry.voice = r.Text();
    entry.text = r.Text();
    h.backlog.push_back(std::move(entry));
  }
  return h;
}

std::vector<uint8_t> EncodeSlotFile(const SlotRecord &r) {
  std::vector<uint8_t> file = EncodeSlotHeader(r.header);
  // The thumbnail must already be width x height x 4 bytes, since DecodeSlotFile finds the banks
  // by that size.
  file.insert(file.end(), r.thumbnail.begin(), r.thumbnail.end());
  const size_t banks = file.size();
  file.resize(banks + kSavedBankBytes, 0);
  EncodeBanks(r.banks, file.data() + banks);
  return file;
}

// `why` must point to a string and is set only on failure. The length test comes first because the
// later offsets rest on it.
std::unique_ptr<SlotRecord> DecodeSlotFile(std::span<const uint8_t> file, int thumbnailWidth,
                                           int thumbnailHeight, std::string *why) {
  const size_t expected = SlotFileBytesFor(thumbnailWidth, thumbnailHeight);
  if (file.size() != expected) {
    *why =
        "it has " + std::to_string(file.size()) + " bytes instead of " + std::to_string(expected);
    return nullptr;
  }
  std::optional<SlotHeader> header = DecodeSlotHeader(file);
  if (!header) {
    *why = "its header block is damaged";
    return nullptr;
  }
  auto record = std::make_unique<SlotRecord>();
  record->header = std::move(*header);
  const size_t thumbnailEnd = expected - kSavedBankBytes;
  record->thumbnail.assign(file.begin() + static_cast<std::ptrdiff_t>(kHeaderBlockBytes),
                           file.begin() + static_cast<std::ptrdiff_t>(thumbnailEnd));
  DecodeBanks(file.data() + thumbnailEnd, record->banks);
  return record;
}

std::string CaptionOf(std::span<const uint8_t> start) {
  // Two bytes hold just the count, and with fewer the subtraction below would wrap around.
  if (start.size() <= 2) return {};
  return ReadFixedString(start.data() + 2, start.size() - 2);
}

}  // namespace hotaru
