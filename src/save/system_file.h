#pragma once
// The system file "save00.sav": what belongs to the player rather than to one game (read
// marks, picture unlock flags, bank E, the player settings and the global part of bank B),
// 78629 bytes with a checksum over its first 68625.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hotaru {

struct Engine;

inline constexpr size_t kSystemFileBytes = 78629;

namespace system_file {
inline constexpr size_t kReadMarks = 4;
inline constexpr size_t kSeenFlags = 65540;
inline constexpr size_t kReservedFlags = 67588;
inline constexpr size_t kReservedFlagBytes = 512;
inline constexpr size_t kBankEFlags = 68100;
inline constexpr size_t kBankEBytes = 125;
inline constexpr size_t kPlayerSettings = 68225;
inline constexpr size_t kChecksum = 68625;
inline constexpr size_t kGlobalB = 68629;
}  // namespace system_file

// Whether the bytes are a whole system file whose checksum holds.
bool SystemFileValid(std::span<const uint8_t> file);
// The file's image with the engine's global data merged in: the flags ORed into those of
// `file` (a valid old file, or zeros), the settings and the global part of bank B copied,
// the checksum stored. `file` must hold kSystemFileBytes.
void MergeSystemData(const Engine &e, std::vector<uint8_t> &file);
// Takes a valid file's data into the engine: the flags ORed into memory, the settings and
// the global part of bank B copied.
void TakeSystemData(Engine &e, std::span<const uint8_t> file);

}  // namespace hotaru
