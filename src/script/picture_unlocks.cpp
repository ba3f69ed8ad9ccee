#include "script/picture_unlocks.h"

#include "base/engine.h"
#include "resources/archives.h"
#include "resources/text_utils.h"
#include "script/contexts.h"
#include "script/script_state.h"
#include "script/view_definition.h"

namespace hotaru {
namespace {

constexpr int kIndexContext = 1;

}  // namespace

int PictureBit(const Engine &e, std::string_view name) {
  auto it = e.script.pictureBits.find(UpperAscii(name));
  return it == e.script.pictureBits.end() ? -1 : it->second;
}

void IndexViewerPictures(Engine &e, const std::vector<std::string> &pool) {
  std::unordered_map<std::string, int> &bits = e.script.pictureBits;
  bits.clear();
  int next = 0;
  for (std::string &name : ViewerPictureNames(pool)) bits.emplace(std::move(name), next++);
}

void LoadViewerIndex(Engine &e) {
  e.script.pictureBits.clear();
  // Most games have no viewer: a missing "_view" is not worth a report.
  if (!FindScript(e, "_VIEW")) return;
  if (!LoadScript(e, "_view", kIndexContext)) return;
  IndexViewerPictures(e, e.script.contexts[kIndexContext].pool);
}

void UnlockPicture(Engine &e, std::string_view name) {
  const int bit = PictureBit(e, name);
  if (bit >= 0) e.script.seenFlags.Set(bit);
}

bool PictureUnlocked(const Engine &e, std::string_view name) {
  const int bit = PictureBit(e, name);
  return bit >= 0 && e.script.seenFlags.Test(bit);
}

}  // namespace hotaru
