// The demo game damaged the ways files really break — cut short by a download, an index that
// points past the end, a picture that lies about its size, a script cut mid-record, a script
// that is gone, a system file of zeros, a save from another thumbnail size, a music track
// whose loop lies past its end — played headless through its title into the story with a
// quick save. The engine never crashes or hangs: it plays on (or ends with its notice), says
// with --trace what is wrong, and an earlier save is still there afterwards.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/config_table.h"
#include "resources/archive_format.h"
#include "support/demo_game.h"
#include "support/process.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using namespace test;
namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &path, const std::vector<uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void PutU32(std::vector<uint8_t> &bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t> &bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
  return v;
}

// Where a named entry's record lies in an archive, and its entry's offset and size.
struct EntryPlace {
  size_t record = 0;  // the record's first byte
  size_t recordSize = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
};

EntryPlace FindEntry(const fs::path &archive, ArchiveKind kind, const std::string &name) {
  std::optional<ArchiveTable> table = ReadArchiveTable(archive.string(), kind);
  EXPECT_TRUE(table) << archive;
  if (!table) return {};
  for (size_t i = 0; i < table->records.size(); ++i)
    if (table->records[i].name == name)
      return {kArchiveHeaderSize + i * table->recordSize, table->recordSize,
              table->records[i].offset, table->records[i].size};
  ADD_FAILURE() << name << " is not in " << archive;
  return {};
}

// Changes the script archive where the story's record and entry lie.
void DamageStoryRecord(
    const fs::path &game,
    const std::function<void(std::vector<uint8_t> &, const EntryPlace &)> &damage) {
  std::vector<uint8_t> bytes = ReadBytes(game / "kd_scr.ktd");
  damage(bytes, FindEntry(game / "kd_scr.ktd", ArchiveKind::kScript, "STORY"));
  WriteBytes(game / "kd_scr.ktd", bytes);
}

struct Damage {
  const char *what;
  std::function<void(const fs::path &game)> apply;
  const char *traced;     // a piece of what --trace says about it
  bool diskFull = false;  // no file may grow past a few kilobytes while it plays
};

void CutFile(const fs::path &path, double part) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * part));
  WriteBytes(path, bytes);
}

const Damage kDamages[] = {
    {"a picture archive cut short by a download",
     [](const fs::path &g) { CutFile(g / "kd_gra.ktd", 0.4); }, "entries lie outside the file"},
    {"a script archive cut short", [](const fs::path &g) { CutFile(g / "kd_scr.ktd", 0.5); },
     "entries lie outside the file"},
    {"a music archive cut short", [](const fs::path &g) { CutFile(g / "kd_bgm.ktd", 0.3); },
     "entries lie outside the file"},
    {"an index that points past the end of its archive",
     [](const fs::path &g) {
       DamageStoryRecord(g, [](std::vector<uint8_t> &bytes, const EntryPlace &story) {
         PutU32(bytes, story.record + story.recordSize - 4,
                static_cast<uint32_t>(bytes.size() + 4096));
       });
     },
     "STORY"},
    {"a picture whose size fields lie",
     [](const fs::path &g) {
       std::vector<uint8_t> bytes = ReadBytes(g / "kd_gra.ktd");
       std::optional<ArchiveTable> table =
           ReadArchiveTable((g / "kd_gra.ktd").string(), ArchiveKind::kPicture);
       ASSERT_TRUE(table);
       for (const ArchiveRecord &r : table->records) {
         if (r.size < 16 || bytes[r.offset + 3] != 4) continue;
         bytes[r.offset + 12] = 0xFF;  // width 65535 and more
         bytes[r.offset + 13] = 0xFF;
         PutU32(bytes, r.offset + 4, 0xFFFFFFF0u);  // an LZ stream longer than the entry
       }
       WriteBytes(g / "kd_gra.ktd", bytes);
     },
     "not found"},
    {"a compiled script cut mid-record",
     [](const fs::path &g) {
       DamageStoryRecord(g, [](std::vector<uint8_t> &bytes, const EntryPlace &story) {
         PutU32(bytes, story.record + story.recordSize - 8, story.size / 2);
       });
     },
     "STORY"},
    {"a script that a jump names is gone",
     [](const fs::path &g) {
       DamageStoryRecord(g, [](std::vector<uint8_t> &bytes, const EntryPlace &story) {
         std::memcpy(&bytes[story.record], "GONE\0", 6);
       });
     },
     "STORY"},
    {"a music track whose loop point lies past its end",
     [](const fs::path &g) {
       std::vector<uint8_t> bytes = ReadBytes(g / "kd_bgm.ktd");
       std::optional<ArchiveTable> table =
           ReadArchiveTable((g / "kd_bgm.ktd").string(), ArchiveKind::kMusic);
       ASSERT_TRUE(table && !table->records.empty());
       for (const ArchiveRecord &r : table->records)
         PutU32(bytes, r.offset + 24, GetU32(bytes, r.offset + 12) + 1000000);
       WriteBytes(g / "kd_bgm.ktd", bytes);
     },
     "lies past its end"},
    {"a system file of zeros",
     [](const fs::path &g) {
       WriteBytes(g / "save" / "save00.sav", std::vector<uint8_t>(78629, 0));
     },
     "the system save file is damaged"},
    {"saves made with another thumbnail size",
     [](const fs::path &g) {
       std::vector<uint8_t> config = ReadBytes(g / "_CONFIG.KTD");
       const size_t width = static_cast<size_t>(ConfigOffset("save_screen", "thumbnail_width"));
       config[width] = static_cast<uint8_t>(config[width] + 8);
       WriteBytes(g / "_CONFIG.KTD", config);
     },
     "slot 41 was not loaded"},
    {"a disk that fills up while the game saves", [](const fs::path &) {},
     "a save could not be written", true},
};

struct Played {
  int exitCode = -1;
  std::string err;
};

// The title, the story's first pages with the player's name, a quick load of an earlier
// session's quick save, a quick save and more pages.
Played Play(const fs::path &game, const TempDir &work, bool diskFull = false) {
  std::string input = "60 click 640 300\n80 click 300 200\n164 text なつ\n166 key Enter\n";
  for (int frame = 210; frame <= 570; frame += 40)
    input += std::to_string(frame) + " click 640 258\n";
  input += "250 key L\n300 key S\n";
  work.Write("input.txt", input);
  std::vector<std::string> command = {EngineBin(),
                                      "--headless",
                                      "--trace",
                                      "--frames",
                                      "600",
                                      "--input",
                                      (work / "input.txt").string(),
                                      "--config-dir",
                                      work.str(),
                                      game.string()};
  if (diskFull) {
    // Writes past 64 blocks fail as on a full disk (the signal that would end the program
    // for it is ignored, so the write call fails instead).
    std::string line = "trap '' XFSZ; ulimit -f 64; exec";
    for (const std::string &word : command) line += " '" + word + "'";
    command = {"/bin/sh", "-c", line};
  }
  ProcessResult r = RunProcess(command, ProgramEnv());
  return {r.exitCode, r.err};
}

class DamagedGame : public ::testing::TestWithParam<Damage> {
 protected:
  // A save from an earlier session of the undamaged game: the quick save of the same play.
  static void SetUpTestSuite() {
    TempDir game, work;
    CopyDemoGame(game.path());
    Played run = Play(game.path(), work);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    earlier_ = ReadBytes(game / "save" / kQuickSave);
    ASSERT_FALSE(earlier_.empty());
  }
  static constexpr const char *kQuickSave = "save41.sav";
  static std::vector<uint8_t> earlier_;
};
std::vector<uint8_t> DamagedGame::earlier_;

TEST_P(DamagedGame, PlaysOnSaysWhatIsWrongAndKeepsTheSaves) {
  const Damage &d = GetParam();
  TempDir game, work;
  CopyDemoGame(game.path());
  fs::create_directories(game / "save");
  WriteBytes(game / "save" / "save01.sav", earlier_);
  WriteBytes(game / "save" / kQuickSave, earlier_);
  d.apply(game.path());

  Played run = Play(game.path(), work, d.diskFull);
  EXPECT_EQ(run.exitCode, 0) << d.what << "\n" << run.err;
  EXPECT_NE(run.err.find(d.traced), std::string::npos) << d.what << "\n" << run.err;
  EXPECT_EQ(ReadBytes(game / "save" / "save01.sav"), earlier_) << d.what;
}

INSTANTIATE_TEST_SUITE_P(Demo, DamagedGame, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage> &param) {
                           std::string name;
                           for (const char *c = param.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace hotaru
