#pragma once
// The pictures and music of a build encoded on every core, each into a cache file that is
// used again while its source is unchanged. A source counts as unchanged when its size and
// modification time are those noted beside the cached file, or else when its bytes hash as
// they did: a file copied or checked out again is not encoded again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hotaru {

struct EncodeJob {
  std::string source;   // the file the game maker made (a PNG, a WAV file)
  std::string encoded;  // its cached encoding
};

// The encoding of a source's bytes; nothing, with `failure` saying why ("PATH: what"), when
// it has none. An encoder may run on several threads at once.
using Encoder = std::function<std::optional<std::vector<uint8_t>>(
    const std::string &path, std::span<const uint8_t> bytes, std::string &failure)>;

struct EncodeBatchResult {
  size_t encoded = 0;  // files encoded now
  size_t reused = 0;   // files whose cached encoding was still good
  // Sources that could not be read or encoded, "PATH: why" (UTF-8), in the jobs' order.
  std::vector<std::string> failures;
};

// Jobs done so far, of all of them. Called under a lock, one call at a time, from whichever
// thread finished a job.
using EncodeProgress = std::function<void(size_t done, size_t total)>;

// Encodes every job whose cached file is missing or stale, on `workers` threads (at least
// one).
EncodeBatchResult EncodeBatch(std::span<const EncodeJob> jobs, int workers, const Encoder &encode,
                              const EncodeProgress &progress);

// A PNG file's picture in the engine's format.
std::optional<std::vector<uint8_t>> EncodePngPicture(const std::string &path,
                                                     std::span<const uint8_t> bytes,
                                                     std::string &failure);

// The threads a build uses by default: HOTARU_JOBS when it is set to a number, else one
// per core.
int DefaultWorkerCount();

}  // namespace hotaru
