#include "authoring/encode_batch.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "authoring/picture_encoder.h"
#include "platform/png_file.h"

namespace hotaru {

namespace {

// What a cached picture was made from, kept in a small text file beside it.
struct SourceStamp {
  int64_t size = -1;
  int64_t modifiedNs = -1;
  uint64_t hash = 0;
  bool operator==(const SourceStamp &) const = default;
};

std::string StampPath(const EncodeJob &job) {
  return job.encoded + ".source";
}

std::optional<SourceStamp> StatStamp(const std::string &path) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) return std::nullopt;
  return SourceStamp{static_cast<int64_t>(s.st_size),
                     static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec, 0};
}

std::optional<SourceStamp> ReadStamp(const std::string &path) {
  std::ifstream in(path);
  SourceStamp stamp;
  if (!(in >> stamp.size >> stamp.modifiedNs >> std::hex >> stamp.hash)) return std::nullopt;
  return stamp;
}

bool WriteStamp(const std::string &path, const SourceStamp &stamp) {
  std::ofstream out(path, std::ios::trunc);
  out << stamp.size << ' ' << stamp.modifiedNs << ' ' << std::hex << stamp.hash << '\n';
  return static_cast<bool>(out);
}

// FNV-1a: enough to tell a changed picture from an unchanged one of the same size.
uint64_t HashBytes(std::span<const uint8_t> bytes) {
  uint64_t h = 14695981039346656037ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  const std::string text = std::move(s).str();
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool Exists(const std::string &path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0;
}

// A file written whole or not at all: an interrupted build leaves no half picture that a
// later one would take for finished.
bool WriteWhole(const std::string &path, std::span<const uint8_t> bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

enum class Outcome { kReused, kEncoded, kFailed };

Outcome RunJob(const EncodeJob &job, const Encoder &encode, std::string &failure) {
  std::optional<SourceStamp> now = StatStamp(job.source);
  if (!now) {
    failure = job.source + ": cannot be read";
    return Outcome::kFailed;
  }
  const std::optional<SourceStamp> noted = ReadStamp(StampPath(job));
  const bool cached = noted && Exists(job.encoded);
  if (cached && noted->size == now->size && noted->modifiedNs == now->modifiedNs)
    return Outcome::kReused;
  std::optional<std::vector<uint8_t>> bytes = ReadBytes(job.source);
  if (!bytes) {
    failure = job.source + ": cannot be read";
    return Outcome::kFailed;
  }
  now->hash = HashBytes(*bytes);
  if (cached && noted->size == now->size && noted->hash == now->hash) {
    WriteStamp(StampPath(job), *now);
    return Outcome::kReused;
  }
  std::optional<std::vector<uint8_t>> entry = encode(job.source, *bytes, failure);
  if (!entry) return Outcome::kFailed;
  // The stamp goes last, so an encoding whose stamp is there is whole.
  std::remove(StampPath(job).c_str());
  if (!WriteWhole(job.encoded, *entry) || !WriteStamp(StampPath(job), *now)) {
    failure = job.encoded + ": cannot be written";
    return Outcome::kFailed;
  }
  return Outcome::kEncoded;
}

}  // namespace

EncodeBatchResult EncodeBatch(std::span<const EncodeJob> jobs, int workers, const Encoder &encode,
                              const EncodeProgress &progress) {
  EncodeBatchResult result;
  std::vector<std::string> failures(jobs.size());
  std::atomic<size_t> next{0};
  std::mutex lock;
  size_t done = 0;
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      const Outcome outcome = RunJob(jobs[i], encode, failures[i]);
      std::lock_guard<std::mutex> hold(lock);
      if (outcome == Outcome::kEncoded) ++result.encoded;
      if (outcome == Outcome::kReused) ++result.reused;
      if (outcome == Outcome::kFailed && failures[i].empty())
        failures[i] = jobs[i].source + ": cannot be encoded";
      if (progress) progress(++done, jobs.size());
    }
  };
  const size_t threads = std::min<size_t>(static_cast<size_t>(std::max(1, workers)), jobs.size());
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread &t : pool) t.join();
  for (std::string &f : failures)
    if (!f.empty()) result.failures.push_back(std::move(f));
  return result;
}

std::optional<std::vector<uint8_t>> EncodePngPicture(const std::string &path,
                                                     std::span<const uint8_t> bytes,
                                                     std::string &failure) {
  std::optional<Image> image = DecodePng(bytes);
  if (!image) {
    failure = path + ": not a readable PNG file";
    return std::nullopt;
  }
  std::vector<uint8_t> entry = EncodePicture(*image);
  if (entry.empty()) {
    failure = path + ": a picture of " + std::to_string(image->width) + "x" +
              std::to_string(image->height) + " pixels cannot be encoded";
    return std::nullopt;
  }
  return entry;
}

int DefaultWorkerCount() {
  if (const char *jobs = std::getenv("HOTARU_JOBS"); jobs && *jobs) {
    char *end = nullptr;
    const long n = std::strtol(jobs, &end, 10);
    if (*end == '\0' && n >= 1 && n <= 1024) return static_cast<int>(n);
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace hotaru
