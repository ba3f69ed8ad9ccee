// The rule files a game reads as the lines of compiled scripts: the input's lines become the
// texts of one compiled script that the script archive holds as "_MAP", "_view", "mon_dic",
// "_sys_mes", "_sprset" and "_bgset", and each screen reads it as it would its own: the
// character and background definitions expanded and shown, the confirmation messages, the
// viewer's index and its first pages with every hotspot clicked, the dictionary, and the click
// maps the lines name. A few small pictures are in the picture archive.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/archive_writer.h"
#include "authoring/picture_encoder.h"
#include "authoring/sample_pictures.h"
#include "choices/choices.h"
#include "core/engine_records.h"
#include "graphics/scene.h"
#include "platform/headless/headless_backend.h"
#include "resources/archives.h"
#include "scratch_folder.h"
#include "script/compiler/compiled_file.h"
#include "script/picture_unlocks.h"
#include "system/system.h"
#include "title/title.h"
#include "viewer/viewer.h"
#include "viewer/viewer_internal.h"

using namespace hotaru;

namespace {

constexpr const char *kRuleScripts[] = {"_MAP",     "_view",   "mon_dic",
                                        "_sys_mes", "_sprset", "_bgset"};
// The pictures the seeds name.
constexpr const char *kPictureNames[] = {"A", "B", "C", "BASE", "OVER", "LIT", "THUMB", "DIGITS"};
constexpr int kViewerPages = 4;
constexpr int kShownEntries = 3;
constexpr int kClickMaps = 2;

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A text of a compiled script ends at its zero byte.
    line.erase(std::find(line.begin(), line.end(), '\0'), line.end());
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

const std::string &PictureArchive() {
  static const std::string path = [] {
    std::vector<ArchiveInput> pictures;
    uint32_t seed = 1;
    for (const char *name : kPictureNames)
      pictures.push_back({name, EncodePicture(MakeCharacterPicture(40, 30, seed++)), 0, 0});
    return fuzz::WriteScratchFile("kd_gra.ktd", *BuildArchive(ArchiveKind::kPicture, pictures));
  }();
  return path;
}

void InstallArchives(Engine &e, const std::vector<std::string> &lines) {
  CompiledScript script;
  script.code = {0};
  script.pool = lines;
  const std::vector<uint8_t> compiled = WriteCompiledFile(script);
  std::vector<ArchiveInput> scripts;
  for (const char *name : kRuleScripts) scripts.push_back({name, compiled, 0, 0});
  const std::optional<std::vector<uint8_t>> archive = BuildArchive(ArchiveKind::kScript, scripts);
  if (!archive) std::abort();
  const std::string scr = fuzz::WriteScratchFile("kd_scr.ktd", *archive);
  const std::string &gra = PictureArchive();
  e.archives.script[0] = OpenedArchive{scr, *ReadArchiveTable(scr, ArchiveKind::kScript)};
  e.archives.picture[0] = OpenedArchive{gra, *ReadArchiveTable(gra, ArchiveKind::kPicture)};
}

void Definitions(Engine &e) {
  expandDefinitions(e);
  const GraphicsState &g = e.graphics;
  for (size_t i = 0; i < std::min<size_t>(g.bgEntryNames.size(), kShownEntries); ++i)
    ShowBackground(e, g.bgEntryNames[i].substr(1), -1, false);
  std::vector<std::string> sprites;
  for (size_t i = 0; i < std::min<size_t>(g.spriteEntryNames.size(), kShownEntries); ++i)
    sprites.push_back(g.spriteEntryNames[i].substr(1));
  ShowSprites(e, -1, sprites);
}

void Messages(Engine &e) {
  LoadSystemMessages(e);
  for (int kind = 0; kind <= kConfirmMessages + 1; ++kind) ConfirmMessage(e, kind);
}

// Every page, every hotspot pointed at and clicked while the page stays open.
void Viewer(Engine &e) {
  LoadViewerIndex(e);
  for (const auto &[name, bit] : e.script.pictureBits)
    if (bit % 3 != 2) e.script.seenFlags.Set(bit);
  for (int page = 0; page <= kViewerPages; ++page) {
    OpenViewer(e, page);
    for (int id = 1; id < kHotspots && e.viewer.open; ++id) {
      const ViewerRect r = HotspotRect(e, id);
      if (!r.Given()) continue;
      e.core.MouseX = (r.left + r.right) / 2;
      e.core.MouseY = (r.top + r.bottom) / 2;
      ViewerHover(e);
      ViewerClick(e, 1);
    }
    if (e.viewer.open) DrawViewer(e);
    LeaveViewer(e);
  }
}

void DictionaryPages(Engine &e) {
  for (int n = 1; n <= 3; ++n) DictCommand(e, n);
  OpenDictionary(e);
  for (int y = 0; y < e.settings.GameHeight; y += 60) {
    for (int x = 0; x < e.settings.GameWidth; x += 80) {
      e.core.MouseX = x;
      e.core.MouseY = y;
      DictHover(e);
      DictClick(e, 1);
      DictRelease(e, 1);
      DictFrame(e);
    }
    DictWheel(e, y % 120 == 0 ? 1 : -1);
  }
  DrawDictionary(e);
  CloseDictionary(e);
}

// The maps the lines name, with every option of the block shown.
void ClickMaps(Engine &e, const std::vector<std::string> &lines) {
  ChoiceTable &table = e.script.choices[0];
  e.script.BlockDepth = 0;
  table.count = static_cast<int>(kMaxOptions);
  for (size_t i = 0; i < kMaxOptions; ++i) table.resumeOffsets[i] = 0;
  e.script.optionVisible.fill(1);
  int maps = 0;
  for (const std::string &line : lines) {
    if (!line.starts_with(':') || maps++ == kClickMaps) continue;
    openClickMap(e, std::string_view(line).substr(1));
    e.choices.hovered = 1;
    drawClickMap(e);
    CloseClickMap(e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::vector<std::string> lines =
      Lines(std::string_view(reinterpret_cast<const char *>(data), size));
  if (lines.size() > 0xFFFF) return 0;  // more texts than a compiled script holds
  Platform platform(std::make_unique<HeadlessBackend>(), PlatformOptions{});
  auto engine = std::make_unique<Engine>(platform);
  Engine &e = *engine;
  // A small screen: the screens capture and draw it whole many times per input.
  e.settings.GameWidth = 320;
  e.settings.GameHeight = 240;
  platform.Start(e.settings.GameWidth, e.settings.GameHeight, WindowSettings{});
  InstallArchives(e, lines);
  e.core.GameMode = GM_SCRIPT;

  Definitions(e);
  Messages(e);
  Viewer(e);
  DictionaryPages(e);
  ClickMaps(e, lines);
  return 0;
}
