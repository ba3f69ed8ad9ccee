// The character viewer: a character, one of its bodies, one of its faces and a background,
// each chosen with a pair of arrows, shown as the composed character picture of the
// character definitions over the background.

#include <algorithm>
#include <array>

#include "base/engine.h"
#include "graphics/composition.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "resources/text_utils.h"
#include "text/fonts.h"
#include "viewer/viewer_internal.h"

namespace hotaru {
namespace {

enum Row : int { kCharacterRow = 0, kBodyRow = 1, kFaceRow = 2, kBackgroundRow = 3 };
enum CharPicture : int { kLeft = 0, kItem = 1, kRight = 2, kHideButton = 3, kBackButton = 4 };
constexpr int kHoverLook = 5;
constexpr std::array<std::string_view, 10> kPictureNames = {
    "charview_left",    "charview_item",    "charview_right",   "charview_hide",
    "charview_back",    "charview_left_on", "charview_item_on", "charview_right_on",
    "charview_hide_on", "charview_back_on"};
constexpr uint32_t kLabelColour = 0xFFFFFFFF;

// (label, key) pairs of a line's fields, at most `limit`.
std::vector<LabelledKey> Pairs(const std::string *line, size_t limit) {
  std::vector<LabelledKey> pairs;
  if (!line) return pairs;
  for (int i = 1; pairs.size() < limit; i += 2) {
    const std::string label = TextField(*line, i);
    const std::string key = TextField(*line, i + 1);
    if (label.empty() && key.empty()) break;
    pairs.push_back({label, key});
  }
  return pairs;
}

const CharacterEntry *Current(const CharViewer &c) {
  if (c.character < 0 || c.character >= static_cast<int>(c.characters.size())) return nullptr;
  return &c.characters[static_cast<size_t>(c.character)];
}

const LabelledKey *At(const std::vector<LabelledKey> &list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

void WriteLabel(Engine &e, int row, std::string_view text) {
  CharViewer &c = e.viewer.chara;
  ScreenPicture &label = c.labels[static_cast<size_t>(row)];
  int height = 0;
  e.platform.softImages.Size(label.softImage, nullptr, &height);
  e.platform.softImages.Fill(label.softImage, 0, 0, 0, 0);
  drawTextCentred(e, text, kLabelColour, e.fonts.size, label.softImage,
                  std::max(0, (height - e.fonts.size) / 2));
}

void RefreshLabels(Engine &e) {
  for (ScreenPicture &label : e.viewer.chara.labels) MakeScreenGraph(e, label);
}

void ShowBackdrop(Engine &e) {
  CharViewer &c = e.viewer.chara;
  const LabelledKey *bg = At(c.backgrounds, c.background);
  if (!bg) return;
  WriteLabel(e, kBackgroundRow, bg->label);
  ShowBackground(e, bg->key, -1, true);
}

int Wrap(int i, int count) {
  return (i % count + count) % count;
}

// Steps an index of a list in the direction while the combination does not compose, at most
// once around; then body and face go back to the first.
void StepUntilComposed(Engine &e, int &index, int count, int direction) {
  CharViewer &c = e.viewer.chara;
  for (int tries = 0; tries < count; ++tries) {
    index = Wrap(index + direction, count);
    if (ComposeCharacter(e)) return;
  }
  c.body = 0;
  c.face = 0;
  ComposeCharacter(e);
}

}  // namespace

bool ComposeCharacter(Engine &e) {
  CharViewer &c = e.viewer.chara;
  const CharacterEntry *chara = Current(c);
  if (!chara) return false;
  const LabelledKey *body = At(chara->bodies, c.body);
  const LabelledKey *face = At(chara->faces, c.face);
  const std::string name = UpperAscii(chara->chara.key + (body ? body->key : std::string()) +
                                      (face ? face->key : std::string()));
  const std::vector<std::string> &names = e.graphics.spriteEntryNames;
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  // One layout sprite composes the character's parts.
  const std::string sprite[] = {name};
  ShowSprites(e, -1, sprite);
  WriteLabel(e, kCharacterRow, chara->chara.label);
  WriteLabel(e, kBodyRow, body ? body->label : "");
  WriteLabel(e, kFaceRow, face ? face->label : "");
  return true;
}

void OpenCharViewer(Engine &e, const ViewSection &section) {
  CharViewer &c = e.viewer.chara;
  c = CharViewer{};
  for (const LabelledKey &pair : Pairs(FindViewLine(section.header, "CHARA"), kMaxCharacters))
    c.characters.push_back({pair, {}, {}});
  c.backgrounds = Pairs(FindViewLine(section.header, "GRA"), kMaxCharacterBackgrounds);
  if (const std::string *x = FindViewLine(section.header, "SEL_X")) {
    c.leftX = IntField(*x, 1);
    c.labelX = IntField(*x, 2);
    c.rightX = IntField(*x, 3);
    c.arrowWidth = IntField(*x, 4);
  }
  if (const std::string *y = FindViewLine(section.header, "SEL_Y")) {
    c.firstRowY = IntField(*y, 1);
    c.rowHeight = IntField(*y, 2);
  }
  for (size_t k = 0; k < c.characters.size() && k < section.sets.size(); ++k) {
    c.characters[k].bodies = Pairs(FindViewLine(section.sets[k], "BODY"), kMaxBodiesOrFaces);
    c.characters[k].faces = Pairs(FindViewLine(section.sets[k], "FACE"), kMaxBodiesOrFaces);
  }
  for (size_t i = 0; i < kPictureNames.size(); ++i) {
    c.pictures[i] = LoadScreenPicture(e, kPictureNames[i]);
    MakeScreenGraph(e, c.pictures[i]);
  }
  int width = 0, height = 0;
  e.platform.softImages.Size(c.pictures[kItem].softImage, &width, &height);
  for (ScreenPicture &label : c.labels)
    label.softImage = e.platform.softImages.Make(std::max(width, 1), std::max(height, 1));
  ComposeCharacter(e);
  ShowBackdrop(e);
  RefreshLabels(e);
}

void CloseCharViewer(Engine &e) {
  CharViewer &c = e.viewer.chara;
  for (ScreenPicture &p : c.pictures) FreeScreenPicture(e, p);
  for (ScreenPicture &p : c.labels) FreeScreenPicture(e, p);
  ClearSprites(e, -1);
}

bool CharRowHasArrows(const Engine &e, int row) {
  const CharViewer &c = e.viewer.chara;
  const CharacterEntry *chara = Current(c);
  switch (row) {
    case kBodyRow:
      return chara && chara->bodies.size() >= 2;
    case kFaceRow:
      return chara && chara->faces.size() >= 2;
    default:
      return true;  // the character and background rows always show theirs
  }
}

ViewerRect CharSelectorRect(const Engine &e, int hotspot) {
  const CharViewer &c = e.viewer.chara;
  const int row = (hotspot - kHotSelector) / 2;
  if (row < 0 || row >= kCharacterRows || c.hidden || !CharRowHasArrows(e, row)) return {};
  const int x = (hotspot - kHotSelector) % 2 == 0 ? c.leftX : c.rightX;
  const int y = c.firstRowY + row * c.rowHeight;
  return {x, y, x + c.arrowWidth, y + c.rowHeight};
}

void CharViewerStep(Engine &e, int hotspot) {
  CharViewer &c = e.viewer.chara;
  const int row = (hotspot - kHotSelector) / 2;
  const int direction = (hotspot - kHotSelector) % 2 == 0 ? -1 : 1;
  if (!CharRowHasArrows(e, row)) return;
  const CharacterEntry *chara = Current(c);
  switch (row) {
    case kCharacterRow:
      if (c.characters.empty()) return;
      c.character = Wrap(c.character + direction, static_cast<int>(c.characters.size()));
      if (!ComposeCharacter(e)) {
        c.body = 0;
        c.face = 0;
        ComposeCharacter(e);
      }
      break;
    case kBodyRow:
      StepUntilComposed(e, c.body, static_cast<int>(chara->bodies.size()), direction);
      break;
    case kFaceRow:
      StepUntilComposed(e, c.face, static_cast<int>(chara->faces.size()), direction);
      break;
    default:
      if (c.backgrounds.empty()) return;
      c.background = Wrap(c.background + direction, static_cast<int>(c.backgrounds.size()));
      ShowBackdrop(e);
      break;
  }
  RefreshLabels(e);
}

void DrawCharViewer(Engine &e) {
  const ViewerState &v = e.viewer;
  const CharViewer &c = v.chara;
  DrawBackgroundLayers(e);
  DrawSprites(e);
  e.platform.renderer.SetBlendAlpha(255);
  if (c.hidden) return;
  const auto look = [&](int picture, int hotspot) -> const ScreenPicture & {
    return c.pictures[static_cast<size_t>(picture + (v.hovered == hotspot ? kHoverLook : 0))];
  };
  for (int row = 0; row < kCharacterRows; ++row) {
    const int y = c.firstRowY + row * c.rowHeight;
    DrawScreenPicture(e, c.pictures[kItem], c.labelX, y);
    DrawScreenPicture(e, c.labels[static_cast<size_t>(row)], c.labelX, y);
    if (!CharRowHasArrows(e, row)) continue;
    DrawScreenPicture(e, look(kLeft, kHotSelector + 2 * row), c.leftX, y);
    DrawScreenPicture(e, look(kRight, kHotSelector + 2 * row + 1), c.rightX, y);
  }
  const ViewerRect hide = v.buttons[static_cast<size_t>(kHotHide - kHotNext)];
  const ViewerRect exit = v.buttons[static_cast<size_t>(kHotExit - kHotNext)];
  if (hide.Given()) DrawScreenPicture(e, look(kHideButton, kHotHide), hide.left, hide.top);
  if (exit.Given()) DrawScreenPicture(e, look(kBackButton, kHotExit), exit.left, exit.top);
}

void RestoreCharViewerGraphs(Engine &e) {
  CharViewer &c = e.viewer.chara;
  for (ScreenPicture &p : c.pictures) MakeScreenGraph(e, p);
  RefreshLabels(e);
}

}  // namespace hotaru
