// The player names: SETNAME asks through the confirmation panel's name entry, a text field
// that takes committed text from the input method, shows what is being composed, and
// takes only names of full-width characters.

#include "panel/name_entry.h"

#include <algorithm>
#include <string>

#include "base/config_table.h"
#include "base/engine.h"
#include "panel/panel.h"
#include "platform/encoding.h"
#include "resources/text_utils.h"
#include "script/report.h"
#include "text/fonts.h"

namespace hotaru {
namespace {

constexpr int kPlayerNames = 4;
constexpr int kFieldCharacters = 7;  // six characters and the cursor
// "〓" stands in the field for a composed character that no name can hold.
constexpr const char *kUnmappable = "\x81\xAC";
constexpr const char *kCursor = "_";

bool Pressed(const Engine &e, int key) {
  const CoreState &c = e.core;
  const auto &now = c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer)];
  const auto &before = c.keyBuffers[static_cast<size_t>(c.currentKeyBuffer ^ 1)];
  return now[static_cast<size_t>(key)] != 0 && before[static_cast<size_t>(key)] == 0;
}

size_t Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // a stray continuation byte is taken alone and refused
}

// Each committed character that Shift-JIS can hold and that still fits joins the name; the
// others are refused, never turned into something else.
void TakeCommittedText(Engine &e, NameField &field) {
  std::string &committed = e.platform.input.committedText;
  for (size_t i = 0; i < committed.size();) {
    const size_t n = std::min(Utf8Length(static_cast<uint8_t>(committed[i])), committed.size() - i);
    const std::optional<std::string> sjis = Utf8ToSjis(std::string_view(committed).substr(i, n));
    i += n;
    if (!sjis || sjis->empty() || static_cast<uint8_t>((*sjis)[0]) < 0x20) continue;
    if (field.text.size() + sjis->size() > kMaxNameBytes) continue;
    field.text += *sjis;
  }
  committed.clear();
}

void EraseLastCharacter(std::string &sjis) {
  size_t last = 0;
  for (size_t i = 0; i < sjis.size(); i += SjisCharLength(sjis, i)) last = i;
  sjis.erase(last);
}

// The composition as the field shows it, character by character.
std::string ShownComposition(std::string_view utf8) {
  std::string shown;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::min(Utf8Length(static_cast<uint8_t>(utf8[i])), utf8.size() - i);
    const std::optional<std::string> sjis = Utf8ToSjis(utf8.substr(i, n));
    shown += sjis ? *sjis : kUnmappable;
    i += n;
  }
  return shown;
}

int FieldFontSize(const Engine &e) {
  return std::max(8, e.settings.W(ConfigOffset("message_window", "pitch_x")));
}

void DrawField(Engine &e) {
  ConfirmPanel &panel = e.panel;
  NameField &field = panel.field;
  const std::string shown = field.text + ShownComposition(field.composition) + kCursor;
  if (shown == field.shown && panel.parts[kPanelField].graph >= 0) return;
  field.shown = shown;
  ScreenPicture &p = panel.parts[kPanelField];
  e.platform.graphs.Delete(p.graph);
  e.platform.softImages.Delete(p.softImage);
  const int size = FieldFontSize(e);
  p.softImage = e.platform.softImages.Make(kFieldCharacters * size + 8, size + 8);
  const uint32_t colour = e.settings.textColours[0] | 0xFF000000u;
  drawSizedText(e, field.text, 0, 0, colour, p.softImage, size, size);
  const int composedX = static_cast<int>(field.text.size()) * size / 2;
  const std::string composed = ShownComposition(field.composition);
  // Composed text is told apart from the name by its colour, as input methods do.
  drawSizedText(e, composed, composedX, 0, 0xFF8080FF, p.softImage, size, size);
  drawSizedText(e, kCursor, composedX + static_cast<int>(composed.size()) * size / 2, 0, colour,
                p.softImage, size, size);
  p.graph = -1;
  if (const Image *image = e.platform.softImages.Get(p.softImage)) {
    p.width = image->width;
    p.height = image->height;
    p.graph = e.platform.graphs.FromSoftImage(*image);
  }
}

void ResetField(Engine &e) {
  NameField &field = e.panel.field;
  field.state = 0;
  field.text.clear();
  field.composition.clear();
  field.shown.clear();
  e.platform.input.committedText.clear();
  e.platform.input.composition.clear();
}

}  // namespace

bool NameAcceptable(std::string_view sjis) {
  if (sjis.size() > kMaxNameBytes) return false;
  size_t i = 0;
  while (i + 1 < sjis.size() && IsSjisLead(static_cast<uint8_t>(sjis[i])) &&
         IsSjisTrail(static_cast<uint8_t>(sjis[i + 1])))
    i += 2;
  return i == sjis.size();
}

void OpenNameEntry(Engine &e, std::string_view prompt, int nameIndex) {
  if (nameIndex < 0 || nameIndex >= kPlayerNames) {
    ScriptReport(e, kReportRuntime,
                 "SETNAME: name " + std::to_string(nameIndex) + " cannot be changed (0-3)");
    return;
  }
  e.panel.nameIndex = nameIndex;
  OpenConfirmPanel(e, kConfirmName, prompt.empty() ? ConfirmMessage(e, kConfirmName) : prompt);
}

void StartNameField(Engine &e) {
  ConfirmPanel &panel = e.panel;
  ResetField(e);
  const int height = panel.parts[kPanelFrame].height;
  panel.field.x = panel.x + 80;
  panel.field.y = panel.y + 3 * height / 4 - 20;
  InputState &input = e.platform.input;
  const int size = FieldFontSize(e);
  input.textInputWanted = true;
  input.textFieldX = panel.field.x + e.core.letterboxX;
  input.textFieldY = panel.field.y + e.core.letterboxY;
  input.textFieldWidth = kFieldCharacters * size;
  input.textFieldHeight = size + 8;
}

void StopNameField(Engine &e) {
  NameField &field = e.panel.field;
  field = NameField{};
  e.platform.input.textInputWanted = false;
  e.platform.input.committedText.clear();
  e.platform.input.composition.clear();
}

void RunNameInput(Engine &e) {
  ConfirmPanel &panel = e.panel;
  NameField &field = panel.field;
  if (field.state < 0) StartNameField(e);
  TakeCommittedText(e, field);
  field.composition = e.platform.input.composition;
  // While the input method composes, Enter, Esc and Backspace are its own.
  if (field.composition.empty()) {
    if (Pressed(e, kKeyEscape)) {
      field.state = 2;
    } else if (Pressed(e, kKeyEnter) || Pressed(e, kKeyPadEnter)) {
      field.state = 1;
    } else if (Pressed(e, kKeyBackspace)) {
      EraseLastCharacter(field.text);
    }
  }
  if (field.state == 1) {
    AcceptName(e);
    return;
  }
  if (field.state == 2) {
    const size_t index = static_cast<size_t>(panel.nameIndex);
    e.settings.playerNames[index] = e.settings.defaultPlayerNames[index];
    SaveNames(e, panel.nameIndex);
    CloseConfirmPanel(e);
    return;
  }
  DrawField(e);
}

void AcceptName(Engine &e) {
  ConfirmPanel &panel = e.panel;
  NameField &field = panel.field;
  if (!NameAcceptable(field.text)) {
    field.state = -1;  // the player types again in an empty field
    field.text.clear();
    return;
  }
  const size_t index = static_cast<size_t>(panel.nameIndex);
  e.settings.playerNames[index] =
      field.text.empty() ? e.settings.defaultPlayerNames[index] : field.text;
  SaveNames(e, panel.nameIndex);
  CloseConfirmPanel(e);
}

void SaveNames(Engine &e, int index) {
  EngineSettings &s = e.settings;
  bool changed = false;
  for (size_t i = 0; i < kPlayerNames; ++i) changed |= s.playerNames[i] != s.defaultPlayerNames[i];
  s.namesChanged = changed;
  GameState(e, S_NAMES_CHANGED) = changed ? 1 : 0;
  if (index < 0 || index >= kPlayerNames) return;
  for (int i = index; i < kPlayerNames; ++i)
    e.platform.registry.WriteText(s.GameRegistryKey(), s.registrySectionName,
                                  "NAME" + std::to_string(i + 1),
                                  s.playerNames[static_cast<size_t>(i)]);
}

}  // namespace hotaru
