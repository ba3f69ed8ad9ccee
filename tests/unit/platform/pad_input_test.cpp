// The gamepad below the engine: its buttons as clicks and keys, the replayed "pad" events,
// the hops' repeat while held, the hop from hot spot to hot spot, and the mapping read
// from registry.ini.

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/hot_spot_hop.h"
#include "platform/input_replay.h"
#include "platform/pad_input.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

namespace hotaru {
namespace {

using test::TempDir;

// Each button gets a fresh InputState and one press and release. The held levels are checked while
// the button is down, the latched reads after it is up, and the hop last.
TEST(PadInput, DefaultRolesAreTheClicksAndKeysTheyStandFor) {
  struct Case {
    PadButton button;
    int mouse;  // the mouse button bit it holds, 0 none
    int key;    // the scan code it holds, -1 none
    int hop;    // the direction it hops, 0 none
    bool menu;  // it asks for the system's menu
  };
  const Case cases[] = {
      {PadButton::kA, kMouseLeft, -1, 0, false},
      {PadButton::kB, kMouseRight, -1, 0, false},
      {PadButton::kX, 0, kKeyLeftCtrl, 0, false},
      {PadButton::kY, 0, kKeyBackspace, 0, false},
      {PadButton::kLeftShoulder, 0, kKeyA, 0, false},
      {PadButton::kRightShoulder, 0, kKeySpace, 0, false},
      {PadButton::kStart, 0, -1, 0, true},
      {PadButton::kUp, 0, -1, kPadUp, false},
      {PadButton::kDown, 0, -1, kPadDown, false},
      {PadButton::kLeft, 0, -1, kPadLeft, false},
      {PadButton::kRight, 0, -1, kPadRight, false},
  };
  for (const Case &c : cases) {
    const std::string name = PadButtonName(c.button);
    InputState in;
    ApplyPadButton(in, c.button, true);
    EXPECT_EQ(in.buttons, c.mouse) << name << " held";
    // All 256 scan codes are compared, so a second key set by mistake shows too: X must set
    // kKeyLeftCtrl and leave the other 255 at 0.
    for (int code = 0; code < 256; ++code)
      EXPECT_EQ(in.keys[static_cast<size_t>(code)], code == c.key ? 1 : 0) << name << " " << code;
    EXPECT_EQ(in.pad.menuPressed, c.menu) << name;
    ApplyPadButton(in, c.button, false);
    EXPECT_EQ(in.buttons, 0) << name << " let go";
    // A key of -1 cast to size_t would index far past the array, so buttons without a key skip
    // this check.
    if (c.key >= 0) {
      EXPECT_EQ(in.keys[static_cast<size_t>(c.key)], 0) << name << " let go";
    }
    // A press and release within one frame still reaches the engine.
    EXPECT_EQ(in.ReadButtons(), c.mouse) << name;
    // Buttons without a key look at code 0 instead, which must read 0.
    EXPECT_EQ(in.ReadKeys()[static_cast<size_t>(c.key >= 0 ? c.key : 0)], c.key >= 0 ? 1 : 0)
        << name;
    // The direction is already released here, so this expects the hop to stay pending until it is
    // taken, as the clicks and keys do.
    EXPECT_EQ(TakePadHop(in), c.hop) << name;
  }
}

// One call of TakePadHop stands for one frame, so the call count is the clock for the repeat.
TEST(PadInput, AHeldDirectionHopsAgainAfterAPauseThenSteadily) {
  InputState in;
  ApplyPadButton(in, PadButton::kDown, true);
  std::vector<int> hopFrames;
  for (int frame = 1; frame <= 50; ++frame)
    if (TakePadHop(in) == kPadDown) hopFrames.push_back(frame);
  // The first hop comes at once, the next after 24 frames (1 to 25), then one every 8 frames: 33,
  // 41, 49. The one after that would fall on 57, past the loop's end.
  EXPECT_EQ(hopFrames, (std::vector<int>{1, 25, 33, 41, 49}));
  ApplyPadButton(in, PadButton::kDown, false);
  EXPECT_EQ(TakePadHop(in), 0);

  // The stick past its dead zone hops the same way; back in the middle it stops.
  SetPadStick(in, kPadRight);
  EXPECT_EQ(TakePadHop(in), kPadRight);
  // The second call falls inside the 24-frame pause, so a stick that stays pushed gives no hop
  // yet.
  EXPECT_EQ(TakePadHop(in), 0);
  SetPadStick(in, 0);
  // Forty calls outlast the 24-frame pause, so a direction still counted as held would hop within
  // this loop.
  for (int frame = 0; frame < 40; ++frame) EXPECT_EQ(TakePadHop(in), 0);
}

TEST(InputReplay, PadEventsPressAndHoldByRole) {
  std::string error;
  auto replay = InputReplay::Parse(
      "5 pad a\n"
      "6 pad down x\n"
      "9 pad up x\n"
      "10 pad start\n"
      "11 pad down\n"
      "12 pad up\n",
      "in", &error);
  ASSERT_TRUE(replay) << error;
  InputState in;
  WindowMenu menu;
  // The frames are applied in ascending order to one InputState, because state carries over: X
  // goes down at 6 and stays down until 9. Frames 7 and 8 have no events in the script.
  replay->Apply(5, in, menu);
  EXPECT_EQ(in.buttons, 0) << "pressed and released within frame 5";
  EXPECT_EQ(in.ReadButtons(), kMouseLeft) << "the press still counts";
  replay->Apply(6, in, menu);
  EXPECT_EQ(in.keys[kKeyLeftCtrl], 1) << "X held from frame 6";
  replay->Apply(9, in, menu);
  EXPECT_EQ(in.keys[kKeyLeftCtrl], 0);
  replay->Apply(10, in, menu);
  EXPECT_TRUE(in.pad.menuPressed);
  replay->Apply(11, in, menu);
  EXPECT_EQ(TakePadHop(in), kPadDown) << "\"pad down\" alone is the d-pad's down";
  // The bare "pad down" is a press and release in one frame, so the hop is taken but no direction
  // remains held to repeat into frame 12.
  EXPECT_EQ(in.pad.heldDirections, 0);
  replay->Apply(12, in, menu);
  EXPECT_EQ(TakePadHop(in), kPadUp);

  // The four lines have no button, an unknown button, an unknown button after "down", and a word
  // that is neither a button nor down or up. They share one message, which starts with the source
  // name and line, "in:1".
  const char *bad[] = {"3 pad", "3 pad z", "3 pad down z", "3 pad hold a"};
  for (const char *text : bad) {
    EXPECT_FALSE(InputReplay::Parse(text, "in", &error)) << text;
    EXPECT_EQ(error, "in:1: pad needs a button: a b x y lb rb start up down left right") << text;
  }
}

// The layouts are rows of spots (x, y, width, height); each case hops from a pointer.
TEST(HotSpotHop, NearestThatWayAndNoWrapping) {
  // The layouts are given as position and size, but HotSpot is filled with two corners: spot(100,
  // 160, 200, 40) becomes {100, 160, 300, 200}.
  auto spot = [](int x, int y, int w, int h) { return HotSpot{x, y, x + w, y + h}; };
  const std::vector<HotSpot> column = {spot(100, 100, 200, 40), spot(100, 160, 200, 40),
                                       spot(100, 220, 200, 40)};
  // A column of choices with a quick button to the right of the last one and below it.
  std::vector<HotSpot> withButtons = column;
  // The buttons are appended, so the column keeps indices 0 to 2 and these become 3 and 4, the
  // numbers the cases expect.
  withButtons.push_back(spot(500, 220, 40, 20));
  withButtons.push_back(spot(500, 400, 40, 20));
  const std::vector<HotSpot> yesNo = {spot(200, 300, 80, 30), spot(360, 300, 80, 30)};
  struct Case {
    const char *what;
    const std::vector<HotSpot> *spots;
    // The pointer position is x, y; expected is an index into spots, or -1 when there is nowhere
    // to go.
    int x, y, direction, expected;
  };
  const std::vector<HotSpot> none;
  // The pointer first picks the spot it is on. (299, 199) is just inside item 1, which ends at 300
  // and 200, so down gives 2. (200, 470) lies below the last item's bottom at 260 and on no spot,
  // so the answer is index 0. With an empty list that fallback has nothing to give and the answer
  // is -1.
  const Case cases[] = {
      {"down the column in order", &column, 200, 120, kPadDown, 1},
      {"down from the middle", &column, 200, 180, kPadDown, 2},
      {"down at the last item stays", &column, 200, 240, kPadDown, -1},
      {"up at the first item stays", &column, 200, 120, kPadUp, -1},
      {"up from the last", &column, 200, 240, kPadUp, 1},
      {"sideways in a column finds nothing", &column, 200, 120, kPadRight, -1},
      {"off every spot: the first, whatever the direction", &column, 200, 470, kPadDown, 0},
      {"off every spot, going up", &withButtons, 600, 470, kPadUp, 0},
      {"from an item's corner the item counts, not the pointer", &column, 299, 199, kPadDown, 2},
      {"right from the last item to the button beside it", &withButtons, 200, 240, kPadRight, 3},
      {"down from the first button", &withButtons, 520, 230, kPadDown, 4},
      {"left from the lower button to the nearest item", &withButtons, 520, 410, kPadLeft, 2},
      {"the no button right of yes", &yesNo, 240, 315, kPadRight, 1},
      {"back to yes", &yesNo, 400, 315, kPadLeft, 0},
      {"nothing above the panel's buttons", &yesNo, 240, 315, kPadUp, -1},
      {"no spots at all", &none, 10, 10, kPadDown, -1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(NextHotSpot(*c.spots, c.x, c.y, c.direction), c.expected) << c.what;
}

TEST(PadMapping, RegistryEntriesReplaceRolesAndBadOnesKeepTheDefault) {
  TempDir dir;
  // The section mixes valid entries with an unknown role (b), an unknown button (z) and no entry
  // for right. CFG_SCR in the next section must draw no note, so the pad entries end at the new
  // header.
  dir.Write("registry.ini",
            "[gamepad]\n"
            "a=right_click\n"
            "b=jump\n"
            "z=left_click\n"
            "start=none\n"
            "x=skip\n"
            "y=backlog\n"
            "lb=auto\n"
            "rb=hide_window\n"
            "up=down\n"
            "down=up\n"
            "left=left\n"
            "\n[HOTARU\\settings]\nCFG_SCR=0\n");
  PlatformOptions options;
  // The folder has to be set before the options are moved into the Platform; the mapping is
  // checked right after construction, with no further call.
  options.configDir = dir.str();
  Platform platform(std::make_unique<HeadlessBackend>(), std::move(options));
  const PadMapping &m = platform.input.pad.mapping;
  EXPECT_EQ(m[static_cast<size_t>(PadButton::kA)], PadRole::kRightClick);
  EXPECT_EQ(m[static_cast<size_t>(PadButton::kB)], PadRole::kRightClick) << "kept its default";
  EXPECT_EQ(m[static_cast<size_t>(PadButton::kStart)], PadRole::kNone);
  EXPECT_EQ(m[static_cast<size_t>(PadButton::kUp)], PadRole::kDown);
  EXPECT_EQ(m[static_cast<size_t>(PadButton::kRight)], PadRole::kRight) << "not given";
  // The whole list is compared, so valid entries such as up=down must leave no note. The notes on
  // entries come in the file's order, and the button without an entry comes last.
  EXPECT_EQ(platform.PadMappingNotes(),
            (std::vector<std::string>{
                "b=jump is no role (none left_click right_click skip backlog auto hide_window "
                "menu up down left right); b stays right_click",
                "\"z\" is no pad button (a b x y lb rb start up down left right); the entry is "
                "ignored",
                "right is not given; it stays right"}));

  // The mapping is in place before replayed input: A now opens what a right click opens.
  ApplyPadButton(platform.input, PadButton::kA, true);
  EXPECT_EQ(platform.input.buttons, kMouseRight);
  ApplyPadButton(platform.input, PadButton::kStart, true);
  // A role of none takes away Start's default, which would have set menuPressed.
  EXPECT_FALSE(platform.input.pad.menuPressed);

  // Without a [gamepad] section the defaults apply silently, whereas a section that omits a button
  // gets a note for it, as right did above.
  TempDir without;
  PlatformOptions plain;
  plain.configDir = without.str();
  Platform untouched(std::make_unique<HeadlessBackend>(), std::move(plain));
  EXPECT_EQ(untouched.input.pad.mapping, DefaultPadMapping());
  EXPECT_TRUE(untouched.PadMappingNotes().empty()) << "no section: nothing to say";
}

}  // namespace
}  // namespace hotaru
