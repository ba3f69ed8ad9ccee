/*
 * Turns a text script of timed input into a list of events and writes one frame's events into the
 * input state. Load reads the file and passes its text to Parse, which stops at the first bad line
 * and returns a message instead of a partial replay. Names, numbers and ranges are checked there,
 * so Apply can use the stored values directly. Apply finds its frame by binary search and keeps no
 * position between calls, which is why Parse must leave the list sorted.
 */
#include "platform/input_replay.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/encoding.h"

namespace hotaru {
namespace {

struct KeyName {
  const char *name;
  int code;
};

// Names match exactly, case included; Ctrl and Shift stand for the left-hand keys.
constexpr KeyName kKeyNames[] = {
    {"Escape", kKeyEscape},
    {"Enter", kKeyEnter},
    {"Ctrl", kKeyLeftCtrl},
    {"Space", kKeySpace},
    {"Up", kKeyUp},
    {"Down", kKeyDown},
    {"PageUp", kKeyPageUp},
    {"PageDown", kKeyPageDown},
    {"Backspace", kKeyBackspace},
    {"A", kKeyA},
    {"S", kKeyS},
    {"L", kKeyL},
    {"R", kKeyR},
    {"W", kKeyW},
    {"Shift", kKeyLeftShift},
    {"C", kKeyC},
    {"F3", kKeyF3},
    {"F12", kKeyF12},
};

// Accepts a string only if all of it is one int: "12x" stops after two of three characters and is
// refused. Text that is no number, or one too large for int, makes stoi throw and ends up as
// nullopt as well.
std::optional<int> ParseNumber(const std::string &s) {
  if (s.empty()) return std::nullopt;
  size_t used = 0;
  try {
    int v = std::stoi(s, &used);
    if (used != s.size()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// Returns 0 for an unknown name, which no button bit uses.
int ButtonOfName(const std::string &name) {
  if (name == "left") return kMouseLeft;
  if (name == "right") return kMouseRight;
  if (name == "middle") return kMouseMiddle;
  return 0;
}

// The rest of the line after the first `skip` words, with its inner spaces kept.
std::string RestOfLine(const std::string &line, int skip) {
  // For "5 text Hello  you" and a skip of 2, the loop steps over "5" and "text", and the result is
  // "Hello  you" with both inner spaces. A line that ends within the skipped words gives an empty
  // string.
  size_t pos = 0;
  for (int i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos) return {};
  size_t end = line.find_last_not_of(" \t\r");
  return line.substr(pos, end - pos + 1);
}

}  // namespace

int ScanCodeOfName(const std::string &name) {
  for (const KeyName &k : kKeyNames)
    if (name == k.name) return k.code;
  std::optional<int> code = ParseNumber(name);
  // The range check keeps codes within the 256 entries of the key arrays that Apply indexes.
  return code && *code >= 0 && *code < 256 ? *code : -1;
}

std::optional<InputReplay> InputReplay::Load(const std::string &path, std::string *error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot read the input file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

std::optional<InputReplay> InputReplay::Parse(const std::string &text, const std::string &name,
                                              std::string *error) {
  InputReplay replay;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  // Holds lineNumber by reference, so a message names the line being read at the time of the call.
  auto fail = [&](const std::string &what) {
    *error = name + ":" + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++lineNumber;
    // The cut comes before any parsing, so a # also ends the text of text, drop, compose and menu
    // events.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::string frameText, event;
    // Blank and comment-only lines are skipped but still counted, which keeps the line numbers in
    // messages right.
    if (!(words >> frameText)) continue;
    std::optional<int> frame = ParseNumber(frameText);
    if (!frame || *frame < 1) return fail("the frame number must be a whole number from 1");
    if (!(words >> event)) return fail("an event is missing after the frame number");
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto push = [&](int f, ReplayEvent::Kind kind, int a = 0, int b = 0, std::string t = {}) {
      replay.events_.push_back({f, kind, a, b, std::move(t)});
    };
    using K = ReplayEvent::Kind;
    if (event == "move" || event == "click") {
      std::optional<int> x = args.size() >= 2 ? ParseNumber(args[0]) : std::nullopt;
      std::optional<int> y = args.size() >= 2 ? ParseNumber(args[1]) : std::nullopt;
      if (!x || !y) return fail(event + " needs the pointer position: " + event + " X Y");
      // A click moves the pointer first, so its press lands at the given place. "5 click 100 200"
      // becomes a move and a left press on frame 5 and a release on frame 6.
      push(*frame, K::kMove, *x, *y);
      if (event == "click") {
        int button = args.size() >= 3 ? ButtonOfName(args[2]) : kMouseLeft;
        // The button can be 0 only when a third argument was given, so args[2] exists here.
        if (button == 0) return fail("unknown button \"" + args[2] + "\" (left, right, middle)");
        push(*frame, K::kDown, button);
        push(*frame + 1, K::kUp, button);
      }
    } else if (event == "down" || event == "up") {
      int button = args.empty() ? 0 : ButtonOfName(args[0]);
      if (button == 0) return fail(event + " needs a button: left, right or middle");
      push(*frame, event == "down" ? K::kDown : K::kUp, button);
    } else if (event == "wheel") {
      std::optional<int> steps = args.empty() ? std::nullopt : ParseNumber(args[0]);
      if (!steps) return fail("wheel needs a number of steps (positive = forward)");
      push(*frame, K::kWheel, *steps);
    } else if (event == "keydown" || event == "keyup" || event == "key") {
      int code = args.empty() ? -1 : ScanCodeOfName(args[0]);
      if (code < 0) return fail(event + " needs a scan code 0-255 or a key name");
      if (event == "keyup") {
        push(*frame, K::kKeyUp, code);
      } else {
        push(*frame, K::kKeyDown, code);
        if (event == "key") push(*frame + 1, K::kKeyUp, code);
      }
    } else if (event == "text" || event == "drop") {
      // Taken from the line itself, because the split words in args have lost the spacing between
      // them.
      std::string rest = RestOfLine(line, 2);
      if (rest.empty()) return fail(event + " needs its text");
      push(*frame, event == "text" ? K::kText : K::kDrop, 0, 0, rest);
    } else if (event == "compose") {
      // What the input method shows while composing; with no text the composition ends.
      push(*frame, K::kCompose, 0, 0, RestOfLine(line, 2));
    } else if (event == "menu") {
      std::string rest = RestOfLine(line, 2);
      // Converted at load, so a name that has no Shift-JIS form is reported with its line instead
      // of failing during the run.
      std::optional<std::string> item = Utf8ToSjis(rest);
      if (rest.empty() || !item) return fail("menu needs the name of a menu item");
      push(*frame, K::kMenu, 0, 0, *item);
    } else if (event == "focus") {
      if (args.empty() || (args[0] != "in" && args[0] != "out"))
        return fail("focus needs in or out: the window gained or lost the focus");
      push(*frame, K::kFocus, args[0] == "in" ? 1 : 0);
    } else if (event == "pad") {
      // "pad BUTTON" presses and releases within the frame; "pad down|up BUTTON" holds. Alone,
      // "pad down" and "pad up" are the d-pad's.
      const bool hold = args.size() >= 2 && (args[0] == "down" || args[0] == "up");
      const size_t at = hold ? 1 : 0;
      std::optional<PadButton> button = args.size() > at ? PadButtonOfName(args[at]) : std::nullopt;
      if (!button) return fail("pad needs a button: a b x y lb rb start up down left right");
      const int index = static_cast<int>(*button);
      // Without hold both events are pushed, press before release, on the same frame.
      if (!hold || args[0] == "down") push(*frame, K::kPad, index, 1);
      if (!hold || args[0] == "up") push(*frame, K::kPad, index, 0);
    } else if (event == "quit") {
      push(*frame, K::kQuit);
    } else if (event == "reload" || event == "wait-reload") {
      push(*frame, K::kWatch, event == "reload" ? kWatchLookNow : kWatchWaitForChange);
    } else {
      return fail("unknown event \"" + event + "\"");
    }
  }
  // Releases pushed for the next frame can precede later lines: "5 key A" and "5 key S" give
  // frames 5, 6, 5, 6. The sort must be stable, or a click's press could come before its move.
  std::stable_sort(replay.events_.begin(), replay.events_.end(),
                   [](const ReplayEvent &a, const ReplayEvent &b) { return a.frame < b.frame; });
  return replay;
}

void InputReplay::Apply(int frame, InputState &input, WindowMenu &menu) const {
  // Finds the first event not earlier than the frame; if that event belongs to a later frame, the
  // loop ends at once and nothing changes.
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const ReplayEvent &e, int f) { return e.frame < f; });
  using K = ReplayEvent::Kind;
  for (; it != events_.end() && it->frame == frame; ++it) {
    ++input.events;
    switch (it->kind) {
      case K::kMove:
        input.pointerX = it->a;
        input.pointerY = it->b;
        break;
      case K::kDown:
        input.buttons |= it->a;
        // Set beside the held state, so a release later in the same frame, which clears only
        // buttons, does not lose the press.
        input.pressedButtons |= it->a;
        break;
      case K::kUp:
        input.buttons &= ~it->a;
        break;
      case K::kWheel:
        // Added rather than assigned, so several wheel events in one frame sum up.
        input.wheel += it->a;
        break;
      case K::kKeyDown:
        input.keys[static_cast<size_t>(it->a)] = 1;
        input.pressedKeys[static_cast<size_t>(it->a)] = 1;
        break;
      case K::kKeyUp:
        input.keys[static_cast<size_t>(it->a)] = 0;
        break;
      case K::kText:
        input.committedText += it->text;
        // Committing text ends the composition, so the same characters do not remain shown as
        // pending.
        input.composition.clear();
        break;
      case K::kCompose:
        input.composition = it->text;
        break;
      case K::kDrop:
        input.droppedFiles.push_back(it->text);
        break;
      case K::kMenu:
        menu.Choose(it->text);
        break;
      case K::kFocus:
        input.active = it->a == 1;
        break;
      case K::kQuit:
        input.closeRequested = true;
        break;
      case K::kWatch:
        input.watchRequest = it->a;
        break;
      case K::kPad:
        // Both values come from Parse: the button's index, and 1 for a press or 0 for a release.
        ApplyPadButton(input, static_cast<PadButton>(it->a), it->b == 1);
        break;
    }
  }
}

}  // namespace hotaru
