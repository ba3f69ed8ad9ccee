#pragma once
// Replays recorded input: one event per line, "FRAME EVENT ARGS", applied just before the
// logic of that frame. Compound events (click, key) are split at load time into their
// down and up halves on consecutive frames.

#include <optional>
#include <string>
#include <vector>

#include "platform/input_state.h"
#include "platform/window_menu.h"

namespace hotaru {

struct ReplayEvent {
  enum class Kind {
    kMove,
    kDown,
    kUp,
    kWheel,
    kKeyDown,
    kKeyUp,
    kText,
    kCompose,
    kDrop,
    kMenu,
    kFocus,
    kQuit,
    kWatch,
    kPad
  };
  int frame = 0;
  Kind kind = Kind::kMove;
  // x, button bit, wheel steps, scan code, 1 for focus gained, the watch request or the pad
  // button
  int a = 0;
  int b = 0;         // y, or 1 for a pad button down
  std::string text;  // UTF-8 text or file path; the menu item name in Shift-JIS
};

class InputReplay {
 public:
  // Parses a whole file; on an error, the message names the file and the line.
  static std::optional<InputReplay> Load(const std::string &path, std::string *error);
  static std::optional<InputReplay> Parse(const std::string &text, const std::string &name,
                                          std::string *error);

  // Applies every event scheduled for `frame`.
  void Apply(int frame, InputState &input, WindowMenu &menu) const;
  // The last frame that has an event (0 when there are none).
  int LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  std::vector<ReplayEvent> events_;  // sorted by frame, file order within a frame
};

// A key name of the input format (Escape, Enter, Ctrl, ...) or a decimal scan code; -1 if neither.
int ScanCodeOfName(const std::string &name);

}  // namespace hotaru
