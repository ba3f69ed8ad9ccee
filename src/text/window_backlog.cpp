// The backlog paged inside the message window: each page comes back with its background,
// its characters, its name plate and its first voice, and closing puts the scene of the
// current page back.

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "base/engine.h"
#include "base/window_menu.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "resources/text_utils.h"
#include "sound/sound.h"
#include "text/backlog.h"
#include "text/backlog_state.h"
#include "text/face.h"
#include "text/message_page.h"
#include "text/message_text.h"
#include "text/message_window.h"
#include "text/text_config.h"
#include "text/window_pictures.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

constexpr int kBacklogColour = 5;  // the text colour of stored pages
constexpr int kNoEffect = -1;
constexpr int kMenuGreyed = 3;
constexpr int kMenuNormal = 0;

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, from)) {
    parts.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.emplace_back(text.substr(from));
  return parts;
}

bool StartsWithDigit(const std::string &text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// The background with its zoom: a zoom stored with the page is asked for again, and one
// that is on now ends when the page had none.
void ShowStoredBackground(Engine &e, const std::string &entry) {
  const std::vector<std::string> fields = Split(entry, ',');
  const int zoom = fields.size() > 1 ? ParseInt(fields[1]) : 0;
  if (zoom != 0) {
    const int x = fields.size() > 2 ? ParseInt(fields[2]) : 0;
    const int y = fields.size() > 3 ? ParseInt(fields[3]) : 0;
    for (int i = 0; i < kBgZoomValues; ++i) GameState(e, S_ZOOM_STATE + i) = 0;
    GameState(e, S_ZOOM_STATE) = 1;  // takes effect as the background is shown
    GameState(e, S_ZOOM) = zoom;
    GameState(e, S_ZOOM_CENTRE_X) = GameState(e, S_ZOOM_TARGET_X) = x;
    GameState(e, S_ZOOM_CENTRE_Y) = GameState(e, S_ZOOM_TARGET_Y) = y;
  } else if (GameState(e, S_ZOOM_STATE) != 0) {
    GameState(e, S_ZOOM_STATE) = 3;  // ends as the background is shown
  }
  ShowBackground(e, fields[0], kNoEffect, true);
}

void ShowStoredSprites(Engine &e, const std::string &entry) {
  std::vector<std::string> names;
  if (!entry.empty()) {
    for (std::string &field : Split(entry, ',')) {
      if (StartsWithDigit(field)) {
        e.backlog.spriteLine = ParseInt(field);
      } else if (names.size() < kLayoutSprites) {
        names.push_back(std::move(field));
      }
    }
  }
  ShowSprites(e, kNoEffect, names);
}

void ShowBacklogPage(Engine &e) {
  const BacklogState &b = e.backlog;
  const int index = static_cast<int>(b.entries.size()) - b.BacklogPage;
  if (index < 0 || b.BacklogPage < 1) return;
  const BacklogEntry &entry = b.entries[static_cast<size_t>(index)];
  const uint32_t colour = TextColour(e, kBacklogColour);
  relayoutShown(e, colour, ShownBacklogLines(e, entry.text));
  ShowStoredBackground(e, entry.background);
  ShowStoredSprites(e, entry.sprites);
  const std::vector<std::string> voice = Split(entry.voice, ',');
  if (voice.size() > 1 && !voice[1].empty()) PlayVoice(e, voice[1]);
  setSpeakerName(e, voice[0], colour);
}

void RestoreSprites(Engine &e, const SavedScene &s) {
  if (s.spriteCount >= 0) {
    const int count = std::min(s.spriteCount, kLayoutSprites);
    ShowSprites(e, kNoEffect,
                std::span<const std::string>(s.spriteNames.data(), static_cast<size_t>(count)));
    return;
  }
  // Characters stand where their command last put them.
  for (int slot = 0; slot < kLayoutSprites; ++slot) {
    const std::string &name = s.spriteNames[static_cast<size_t>(slot)];
    if (!name.empty())
      ShowCharacter(e, slot, name, GameState(e, S_SPRITE_LAYOUT_X + slot),
                    GameState(e, S_SPRITE_LAYOUT_Y + slot));
  }
}

}  // namespace

void OpenWindowBacklog(Engine &e) {
  CoreState &c = e.core;
  if (c.GameMode < GM_SCRIPT || c.GameMode > GM_CLICKMAP) return;
  BacklogState &b = e.backlog;
  SavedScene &s = b.saved;
  s.colour = e.message.colour;
  s.spriteLine = b.spriteLine;
  UpdateWindowMenu(e, kMenuGreyed);
  FinishText(e);
  c.SystemScreen = SS_BACKLOG_WINDOW;
  const GraphicsState &g = e.graphics;
  s.spriteCount = g.spriteCount;
  s.background = g.background.name;
  s.speaker = e.window.speakerName;
  s.speakerColour = e.window.speakerColour;
  s.column = e.message.column;
  s.row = e.message.row;
  s.penX = e.message.penX;
  s.face = g.face.name;
  for (int i = 0; i < kLayoutSprites; ++i)
    s.spriteNames[static_cast<size_t>(i)] = g.sprites[static_cast<size_t>(i)].name;
  ShowFace(e, "", kNoEffect);
  e.message.textLayerChanged = true;
  b.BacklogPage = 1;
  for (int i = 0; i < kBgZoomValues; ++i)
    s.zoom[static_cast<size_t>(i)] = GameState(e, S_ZOOM_STATE + i);
  ShowBacklogPage(e);
}

void WindowBacklogWheel(Engine &e, int delta) {
  BacklogState &b = e.backlog;
  if (delta > 0) {
    if (static_cast<int>(b.entries.size()) - b.BacklogPage > 0) {
      ++b.BacklogPage;
      ShowBacklogPage(e);
    }
  } else if (delta < 0) {
    if (b.BacklogPage < 2) {
      CloseWindowBacklog(e);
      return;
    }
    --b.BacklogPage;
    ShowBacklogPage(e);
  }
}

void WindowBacklogClick(Engine &e, int buttons) {
  if (buttons & 1) {
    WindowBacklogWheel(e, -1);
  } else if (buttons & 2) {
    CloseWindowBacklog(e);
  }
}

void CloseWindowBacklog(Engine &e) {
  const SavedScene &s = e.backlog.saved;
  RestoreSprites(e, s);
  for (int i = 0; i < kBgZoomValues; ++i)
    GameState(e, S_ZOOM_STATE + i) = s.zoom[static_cast<size_t>(i)];
  ShowBackground(e, s.background, kNoEffect, true);
  ShowFace(e, s.face, kNoEffect);
  // The page is only drawn again: its codes have run, and a voice or a wait must not come
  // back with it.
  RedrawPage(e, s.colour);
  MessagePage &m = e.message;
  m.colour = s.colour;
  m.column = s.column;
  m.row = s.row;
  m.penX = s.penX;
  setSpeakerName(e, s.speaker, s.speakerColour);
  e.core.SystemScreen = SS_NONE;
  e.core.SkipMode = false;
  UpdateWindowMenu(e, kMenuNormal);
  e.backlog.spriteLine = s.spriteLine;
}

void RefreshWindowBacklogGraph(Engine &e) {
  if (e.core.SystemScreen != SS_BACKLOG_WINDOW || !e.message.textLayerChanged) return;
  RemakeGraph(e, e.window.textLayer);
  e.message.textLayerChanged = false;
}

}  // namespace hotaru
