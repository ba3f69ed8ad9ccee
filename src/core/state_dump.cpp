#include "core/state_dump.h"

#include <cstdio>
#include <sstream>

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "panel/panel_state.h"
#include "platform/encoding.h"
#include "script/script_state.h"
#include "sound/sound_state.h"
#include "text/backlog_state.h"
#include "text/message_page.h"
#include "text/page_text.h"
#include "text/translation.h"
#include "text/window_state.h"

namespace hotaru {
namespace {

std::string Quote(const std::string &utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string QuoteSjis(const std::string &sjis) {
  return Quote(SjisToUtf8(sjis));
}

// {"index": value, ...} of the nonzero entries.
template <typename Get>
void Bank(std::ostringstream &out, const char *letter, size_t count, Get get, bool &first) {
  out << (first ? "" : ", ") << '"' << letter << "\": {";
  first = false;
  bool firstEntry = true;
  for (size_t i = 0; i < count; ++i) {
    long long v = get(i);
    if (v == 0) continue;
    out << (firstEntry ? "" : ", ") << '"' << i << "\": " << v;
    firstEntry = false;
  }
  out << '}';
}

void Vars(std::ostringstream &out, const VariableBanks &v) {
  bool first = true;
  out << "{";
  Bank(
      out, "V", v.V.size(), [&](size_t i) { return v.V[i]; }, first);
  Bank(
      out, "B", v.B.size(), [&](size_t i) { return v.B[i]; }, first);
  Bank(
      out, "F", v.F.size(), [&](size_t i) { return v.F.test(i) ? 1 : 0; }, first);
  Bank(
      out, "E", v.E.size(), [&](size_t i) { return v.E.test(i) ? 1 : 0; }, first);
  Bank(
      out, "D", v.D.size(), [&](size_t i) { return v.D[i]; }, first);
  Bank(
      out, "R", v.R.size(), [&](size_t i) { return v.R[i]; }, first);
  Bank(
      out, "S", v.S.size(), [&](size_t i) { return v.S[i]; }, first);
  Bank(
      out, "L", v.L.size(), [&](size_t i) { return v.L[i]; }, first);
  Bank(
      out, "G", v.G.size(), [&](size_t i) { return v.G[i]; }, first);
  out << "}";
}

// The scene by its names: the background, the overlay picture, the sprite slots in use and
// the objects with a picture, keyed by slot and object number, and the face.
void Scene(std::ostringstream &out, const GraphicsState &g) {
  out << "  \"background\": " << QuoteSjis(g.background.name) << ",\n";
  out << "  \"overlay\": " << QuoteSjis(g.overlay.name) << ",\n";
  out << "  \"sprites\": {";
  bool first = true;
  for (size_t i = 0; i < g.sprites.size(); ++i) {
    if (g.sprites[i].layers == 0) continue;
    out << (first ? "" : ", ") << '"' << i << "\": " << QuoteSjis(g.sprites[i].name);
    first = false;
  }
  out << "},\n";
  out << "  \"spriteCount\": " << g.spriteCount << ",\n";
  out << "  \"objects\": {";
  first = true;
  for (size_t i = 0; i < g.objects.size(); ++i) {
    if (g.objects[i].name.empty()) continue;
    out << (first ? "" : ", ") << '"' << i << "\": " << QuoteSjis(g.objects[i].name);
    first = false;
  }
  out << "},\n";
  out << "  \"face\": " << QuoteSjis(g.face.name) << ",\n";
}

// The number of pages kept and the newest one.
// Only while a translation is shown, so dumps of the game's own text stay as they were: the
// language, and the page and the newest backlog page as a reader gets them.
void Translation(std::ostringstream &out, Engine &e) {
  if (CurrentLanguage(e).empty()) return;
  std::string newest;
  if (!e.backlog.entries.empty())
    newest = ShownReaderText({}, ShownBacklogLines(e, e.backlog.entries.back().text));
  out << "  \"translation\": {\"language\": " << Quote(CurrentLanguage(e))
      << ", \"page\": " << Quote(PageReaderText(e)) << ", \"backlogNewest\": " << Quote(newest)
      << "},\n";
}

void Backlog(std::ostringstream &out, const BacklogState &b) {
  out << "  \"backlog\": {\"count\": " << b.entries.size() << ", \"newest\": ";
  if (b.entries.empty()) {
    out << "null";
  } else {
    const BacklogEntry &n = b.entries.back();
    out << "{\"text\": " << QuoteSjis(n.text) << ", \"background\": " << QuoteSjis(n.background)
        << ", \"voice\": " << QuoteSjis(n.voice) << ", \"sprites\": " << QuoteSjis(n.sprites)
        << "}";
  }
  out << "},\n";
}

// The music that should be playing, whether the voice and the effect sound, and the looped
// effects by channel with their levels (0-65536).
void Sound(std::ostringstream &out, const Engine &e) {
  const SoundState &s = e.sound;
  AudioMixer &audio = e.platform.audio;
  out << "  \"sound\": {\"bgm\": " << s.CurrentBgm
      << ", \"voicePlaying\": " << (audio.SoundPlaying(s.voice) == 1 ? 1 : 0)
      << ", \"sePlaying\": " << (audio.SoundPlaying(s.se) == 1 ? 1 : 0) << ", \"loops\": [";
  for (size_t c = 0; c < s.loops.size(); ++c)
    out << (c ? ", " : "") << (s.loops[c] >= 0 ? s.loopLevel[c] : -1);
  out << "], \"lastLoop\": " << QuoteSjis(s.LastLoopSeName) << "},\n";
}

}  // namespace

std::string DumpState(Engine &e) {
  const CoreState &c = e.core;
  std::ostringstream out;
  out << "{\n";
  out << "  \"frame\": " << e.platform.PresentedFrames() << ",\n";
  out << "  \"GameMode\": " << c.GameMode << ",\n";
  out << "  \"SystemScreen\": " << c.SystemScreen << ",\n";
  out << "  \"WaitState\": " << c.WaitState << ",\n";
  out << "  \"EffectState\": " << c.EffectState << ",\n";
  out << "  \"SkipMode\": " << (c.SkipMode ? 1 : 0) << ",\n";
  out << "  \"AutoMode\": " << (c.AutoMode ? 1 : 0) << ",\n";
  out << "  \"WaitTimerMs\": " << c.WaitTimerMs << ",\n";
  out << "  \"QuitRequested\": " << c.QuitRequested << ",\n";
  out << "  \"ScreenMode\": " << e.settings.ScreenMode << ",\n";
  out << "  \"mouse\": {\"x\": " << c.MouseX << ", \"y\": " << c.MouseY
      << ", \"buttons\": " << c.MouseButtons << "},\n";
  const ScriptState &st = e.script;
  const ScriptContext &running = st.contexts[0];
  out << "  \"script\": {\"name\": " << QuoteSjis(running.name)
      << ", \"offset\": " << running.offset << ", \"line\": " << running.line
      << ", \"callDepth\": " << st.callDepth << ", \"blockDepth\": " << st.BlockDepth << "},\n";
  // The page on screen and the name on its plate.
  out << "  \"message\": {\"lines\": [";
  for (size_t i = 0; i < e.message.pageLines.size(); ++i)
    out << (i ? ", " : "") << QuoteSjis(e.message.pageLines[i]);
  out << "], \"speaker\": " << QuoteSjis(e.window.speakerName) << "},\n";
  // Only once the player copied a page (C), so dumps of runs that never did stay as they were.
  if (!e.platform.ClipboardText().empty())
    out << "  \"clipboard\": " << Quote(e.platform.ClipboardText()) << ",\n";
  Backlog(out, e.backlog);
  Translation(out, e);
  out << "  \"vars\": ";
  Vars(out, e.vars);
  out << ",\n";
  out << "  \"confirmPanel\": " << e.panel.kind << ",\n";
  out << "  \"names\": [";
  for (size_t i = 0; i < e.settings.playerNames.size(); ++i)
    out << (i ? ", " : "") << QuoteSjis(e.settings.playerNames[i]);
  out << "],\n";
  Scene(out, e.graphics);
  Sound(out, e);
  out << "  \"pending\": {";
  bool first = true;
  for (const auto &[name, count] : e.diagnostics.pendingCalls) {
    out << (first ? "" : ", ") << Quote(name) << ": " << count;
    first = false;
  }
  out << "}\n}\n";
  return out.str();
}

}  // namespace hotaru
