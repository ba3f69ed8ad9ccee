#include "save/system_file.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/engine.h"
#include "resources/text_utils.h"
#include "save/save.h"
#include "save/save_files.h"
#include "save/save_state.h"
#include "script/script_state.h"

namespace hotaru {
namespace {

void OrInto(uint8_t *to, const uint8_t *from, size_t n) {
  for (size_t i = 0; i < n; ++i) to[i] |= from[i];
}

std::array<uint8_t, system_file::kBankEBytes> BankEBytes(const Engine &e) {
  std::array<uint8_t, system_file::kBankEBytes> bytes{};
  for (size_t b = 0; b < e.vars.E.size(); ++b)
    if (e.vars.E.test(b)) bytes[b / 8] |= static_cast<uint8_t>(1u << (b % 8));
  return bytes;
}

uint32_t Checksum(std::span<const uint8_t> file) {
  return Crc32Update(file.data(), system_file::kChecksum, 0);
}

}  // namespace

bool SystemFileValid(std::span<const uint8_t> file) {
  // A file of nothing but zeros, what a crash while writing can leave behind on some file
  // systems, has a checksum that holds; taken in, it would silence every volume setting.
  return file.size() == kSystemFileBytes &&
         ReadLE32(file.data() + system_file::kChecksum) == Checksum(file) &&
         std::any_of(file.begin(), file.end(), [](uint8_t b) { return b != 0; });
}

void MergeSystemData(const Engine &e, std::vector<uint8_t> &file) {
  using namespace system_file;
  uint8_t *p = file.data();
  OrInto(p + kReadMarks, e.script.ReadMarks.bytes().data(), kReadMarkBytes);
  OrInto(p + kSeenFlags, e.script.seenFlags.bytes().data(), kSeenFlagBytes);
  const auto bankE = BankEBytes(e);
  OrInto(p + kBankEFlags, bankE.data(), bankE.size());
  for (size_t i = 0; i < e.vars.G.size(); ++i)
    WriteLE32(p + kPlayerSettings + 4 * i, static_cast<uint32_t>(e.vars.G[i]));
  WriteLE32(p + kChecksum, Checksum(file));
  std::copy(e.vars.B.begin() + kBankBSaved, e.vars.B.end(), p + kGlobalB);
}

void TakeSystemData(Engine &e, std::span<const uint8_t> file) {
  using namespace system_file;
  const uint8_t *p = file.data();
  OrInto(e.script.ReadMarks.bytes().data(), p + kReadMarks, kReadMarkBytes);
  OrInto(e.script.seenFlags.bytes().data(), p + kSeenFlags, kSeenFlagBytes);
  for (size_t b = 0; b < e.vars.E.size(); ++b)
    if ((p[kBankEFlags + b / 8] >> (b % 8)) & 1) e.vars.E.set(b);
  for (size_t i = 0; i < e.vars.G.size(); ++i) e.vars.G[i] = ReadLE32s(p + kPlayerSettings + 4 * i);
  std::copy_n(p + kGlobalB, kBankB - kBankBSaved, e.vars.B.begin() + kBankBSaved);
}

void LoadSystemData(Engine &e) {
  std::optional<std::vector<uint8_t>> file =
      e.platform.files.ReadAll(SystemFilePath(e), kSystemFileBytes + 1);
  // A missing or damaged file leaves the defaults the configuration gave the settings.
  if (!file) return;
  if (!SystemFileValid(*file)) {
    Trace(e, "the system save file is damaged; read marks and settings start afresh");
    return;
  }
  TakeSystemData(e, *file);
}

bool SaveSystemData(Engine &e) {
  if (e.saves.folder.empty()) return false;  // before start-up chose the folder
  const std::string path = SystemFilePath(e);
  std::optional<std::vector<uint8_t>> old = e.platform.files.ReadAll(path, kSystemFileBytes + 1);
  // Flags are never cleared by saving; a damaged old file adds nothing to what memory has.
  std::vector<uint8_t> file =
      old && SystemFileValid(*old) ? std::move(*old) : std::vector<uint8_t>(kSystemFileBytes, 0);
  MergeSystemData(e, file);
  if (e.platform.files.WriteAtomically(path, file)) return true;
  Trace(e, "the system save file could not be written in " + e.core.SaveDir);
  return false;
}

}  // namespace hotaru
