/*
 * Works out what the text of a picture name stands for: colour names become ARGB values and
 * screen-sized images, while "#" names are looked up in the definition lists and their lines split
 * into a picture name and offsets.
 */
#include "graphics/picture_names.h"

#include <algorithm>
#include <cstdint>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "resources/text_utils.h"
#include "script/report.h"
#include "script/script_messages.h"

namespace hotaru {
namespace {

// The highest digit gives 240, not 255. Lower-case letters fall through to 255, so names have to
// be upper-cased first.
int Channel(char digit) {
  if (digit >= '0' && digit <= '9') return (digit - '0') * 16;
  if (digit >= 'A' && digit <= 'F') return (digit - 'A' + 10) * 16;
  return 255;
}

}  // namespace

uint32_t SolidColour(std::string_view name, bool alphaDigit) {
  // A position past the end is read as 0, which Channel turns into 255. With alphaDigit set,
  // "S08F" is therefore the opaque 0xFF0080F0, and "S08F8" is 0x800080F0.
  auto digit = [&](size_t i) {
    return static_cast<uint32_t>(Channel(i < name.size() ? name[i] : 0));
  };
  const uint32_t alpha = alphaDigit ? digit(4) : 255;
  return alpha << 24 | digit(1) << 16 | digit(2) << 8 | digit(3);
}

int MakeColourImage(Engine &e, uint32_t argb) {
  SoftImages &images = e.platform.softImages;
  int handle = images.Make(e.settings.GameWidth, e.settings.GameHeight);
  if (handle >= 0)
    images.Fill(handle, argb >> 16 & 255, argb >> 8 & 255, argb & 255, argb >> 24 & 255);
  return handle;
}

PictureLine ParsePictureLine(std::string_view line) {
  // Offsets are screen distances: anything larger is a damaged line, and kept from
  // overflowing the positions it is added to.
  auto offset = [&](int field) {
    return std::clamp<int32_t>(IntField(line, field), INT16_MIN, INT16_MAX);
  };
  return {TextField(line, 0), offset(1), offset(2)};
}

// The name must equal the whole line, and the first of equal entries counts. An entry directly
// followed by another "#" line gives an empty vector, not nullopt.
std::optional<std::vector<std::string>> FindGraEntry(const std::vector<std::string> &list,
                                                     std::string_view name, size_t maxLines) {
  auto entry = std::find(list.begin(), list.end(), name);
  if (entry == list.end()) return std::nullopt;
  std::vector<std::string> lines;
  for (auto it = entry + 1; it != list.end() && lines.size() < maxLines; ++it) {
    if (it->starts_with('#')) break;
    lines.push_back(*it);
  }
  return lines;
}

bool GraEntryExists(const Engine &e, std::string_view name) {
  const GraphicsState &g = e.graphics;
  return std::find(g.spriteGraList.begin(), g.spriteGraList.end(), name) != g.spriteGraList.end() ||
         std::find(g.bgGraList.begin(), g.bgGraList.end(), name) != g.bgGraList.end();
}

void ReportMissingGra(Engine &e, std::string_view name) {
  ScriptReport(
      e, kReportRuntime,
      script_message::kMissingEntryHead + std::string(name) + script_message::kMissingSuffix);
}

}  // namespace hotaru
