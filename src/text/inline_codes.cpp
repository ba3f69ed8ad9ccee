// The codes a message line carries in brackets: ruby, waits, voices and effects, pictures,
// the speed and the colour of the text.

#include <algorithm>
#include <string>

#include "base/engine.h"
#include "graphics/scene.h"
#include "resources/text_utils.h"
#include "sound/sound.h"
#include "text/face.h"
#include "text/message_layout.h"
#include "text/message_page.h"
#include "text/message_text.h"

namespace hotaru {
namespace {

constexpr int kClickWaitCharacters = 20;  // the auto-advance wait of a click without a page
constexpr int kInstantEffect = 4;

// U: waits for the voice, the effect or both; an argument it does not know stops the text.
bool WaitForSound(Engine &e, std::string_view which) {
  CoreState &c = e.core;
  if (c.SkipMode) return true;
  if (which.empty()) {
    if (!IsVoicePlaying(e) && !IsSePlaying(e)) return false;
    c.WaitState = WS_VOICE_SE;
  } else if (which == "CV") {
    if (!IsVoicePlaying(e)) return false;
    c.WaitState = WS_VOICE;
  } else if (which == "SE") {
    if (!IsSePlaying(e)) return false;
    c.WaitState = WS_SE;
  }
  return true;
}

// A channel from a hexadecimal digit, in sixteenths; anything else is full strength.
uint32_t Channel(std::string_view digits, size_t i) {
  if (i >= digits.size()) return 255;
  const char d = digits[i];
  if (d >= '0' && d <= '9') return static_cast<uint32_t>(d - '0') * 16;
  if (d >= 'A' && d <= 'F') return static_cast<uint32_t>(d - 'A' + 10) * 16;
  return 255;
}

}  // namespace

bool RunDrawingCode(Engine &e, std::string_view code) {
  if (code.starts_with('~')) {
    ShowRuby(e, code.substr(1));
    return true;
  }
  const std::string upper = UpperAscii(code);
  if (upper != "C" && !upper.starts_with("C ")) return false;
  const std::string_view digits = std::string_view(upper).substr(std::min<size_t>(2, upper.size()));
  e.message.colour =
      0xFF000000u | Channel(digits, 0) << 16 | Channel(digits, 1) << 8 | Channel(digits, 2);
  return true;
}

bool RunInlineCode(Engine &e, std::string_view code) {
  if (code.empty() || RunDrawingCode(e, code)) return false;
  if (code[0] == '=') {
    e.core.WaitState = WS_CLICK;
    setAutoCountdown(e, kClickWaitCharacters);
    return true;
  }
  const std::string upper = UpperAscii(code);
  const size_t blank = upper.find(' ');
  const std::string_view name = std::string_view(upper).substr(0, blank);
  const std::string_view argument =
      blank == std::string::npos ? std::string_view() : std::string_view(upper).substr(blank + 1);
  const bool skipping = e.core.SkipMode;
  MessagePage &m = e.message;
  if (name == "U") return WaitForSound(e, argument);
  if (name == "SEOFF") {
    StopSe(e);
  } else if (name == "CV") {
    if (!skipping) PlayVoice(e, argument);
  } else if (name == "SE") {
    if (!skipping) PlaySe(e, argument);
  } else if (name == "BG") {
    if (!skipping) ShowBackground(e, argument, kInstantEffect, true);
  } else if (name == "FACE") {
    ShowFace(e, argument, kInstantEffect);
  } else if (name == "ATONCE") {
    m.atOnce = true;
    return true;
  } else if (name == "W") {
    if (skipping) return false;
    e.core.WaitTimerMs = std::max(0, ParseInt(argument));
    return true;
  } else if (name == "S") {
    m.speedOverride = std::max(0, ParseInt(argument));
    m.speedCountdown = m.speedOverride;
    return true;
  }
  return false;
}

}  // namespace hotaru
