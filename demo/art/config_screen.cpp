// The configuration screen: its normal, selected and hovered looks, the slider knob. Every
// kind of control is on it: radio rows, channel and voice switches, sliders with arrows,
// test-sound buttons, the window colour, an option group, the text sample and the buttons.

#include "pictures.h"

namespace demo_art {
namespace {

constexpr int kW = 1280, kH = 720;
const Colour kEdge{200, 190, 140, 230};
const Colour kLit{255, 236, 170, 255};
const Colour kLitFill{200, 170, 80, 245};
const Colour kHoverFill{110, 130, 220, 245};
const Colour kPlainFill{40, 50, 100, 235};

struct Box {
  int x, y, w, h;
};

// Where the controls are; config.ini gives the engine the same places (grep "ORDER CONFIG").
// ORDER CONFIG
constexpr Box kButtons[] = {
    {260, 100, 80, 40},   {360, 100, 80, 40},  {460, 100, 80, 40},   // screen mode 0-2
    {260, 170, 80, 40},   {360, 170, 80, 40},  {460, 170, 80, 40},   // skip mode 11-13
    {260, 240, 60, 40},   {330, 240, 60, 40},  {400, 240, 60, 40},   // right click 14-18
    {470, 240, 60, 40},   {540, 240, 60, 40},                        //
    {260, 310, 80, 40},   {360, 310, 80, 40},                        // read text colour 73-74
    {260, 380, 60, 40},   {330, 380, 60, 40},  {400, 380, 60, 40},   // option group 48-51
    {470, 380, 60, 40},                                              //
    {260, 450, 80, 40},                                              // solid window 83
    {700, 150, 44, 40},   {700, 200, 44, 40},  {700, 250, 44, 40},   // channels 19-22
    {700, 300, 44, 40},                                              //
    {1100, 200, 60, 40},  {1100, 250, 60, 40}, {1100, 300, 60, 40},  // tests 28, 87, 88
    {80, 640, 160, 44},                                              // font page 30
    {700, 640, 120, 44},  {840, 640, 120, 44}, {980, 640, 120, 44},  // OK, cancel, defaults
    {1120, 640, 120, 44},                                            // OK, then the title
};
// Sliders 23-27, 29, 81, 71, then the window colour 84-86 (no arrows).
constexpr Box kSliders[] = {
    {780, 108, 256, 24}, {780, 158, 256, 24}, {780, 208, 256, 24}, {780, 258, 256, 24},
    {780, 308, 256, 24}, {780, 358, 256, 24}, {780, 408, 256, 24}, {780, 458, 256, 24},
    {260, 508, 256, 24}, {260, 548, 256, 24}, {260, 588, 256, 24},
};
constexpr int kArrowSliders = 8;
constexpr Box kSample{700, 500, 520, 110};
// The rows' marks at the left: one to five dots tell the rows apart.
constexpr int kRowMarks[] = {100, 170, 240, 310, 380, 450};

void Mark(Canvas &c, int y, int dots, Colour colour) {
  for (int i = 0; i < dots; ++i) c.Ellipse(100 + 22 * i, y + 20, 7, 7, colour);
}

Image Screen(int look) {
  Canvas c(kW, kH);
  c.VerticalGradient(0, kH, {10, 14, 36, 250}, {18, 24, 56, 250});
  c.Rect(60, 70, 560, 2, kEdge);
  c.Rect(680, 70, 560, 2, kEdge);
  const Colour fill = look == 0 ? kPlainFill : look == 1 ? kLitFill : kHoverFill;
  for (int i = 0; i < 6; ++i) Mark(c, kRowMarks[i], i + 1, kEdge);
  for (const Box &b : kButtons) {
    c.RoundRect(b.x, b.y, b.w, b.h, 8, look == 0 ? kEdge : kLit);
    c.RoundRect(b.x + 2, b.y + 2, b.w - 4, b.h - 4, 6, fill);
  }
  for (int i = 0; i < static_cast<int>(sizeof kSliders / sizeof kSliders[0]); ++i) {
    const Box &b = kSliders[i];
    c.Rect(b.x, b.y, b.w, b.h, look == 0 ? Colour{0, 0, 0, 0} : Colour{fill.r, fill.g, fill.b, 90});
    c.Rect(b.x, b.y + b.h / 2 - 2, b.w, 4, look == 0 ? kEdge : kLit);
    if (i >= kArrowSliders) continue;
    const int ly = b.y, rx = b.x + 262;
    const Colour arrow = look == 0 ? kEdge : kLit;
    c.Polygon({{b.x - 26.0, ly + 12.0}, {b.x - 6.0, ly + 0.0}, {b.x - 6.0, ly + 24.0}}, arrow);
    c.Polygon({{rx + 20.0, ly + 12.0}, {rx + 0.0, ly + 0.0}, {rx + 0.0, ly + 24.0}}, arrow);
  }
  // The colour sliders wear their colours.
  c.Rect(240, 512, 12, 12, {230, 60, 60, 255});
  c.Rect(240, 552, 12, 12, {60, 200, 80, 255});
  c.Rect(240, 592, 12, 12, {70, 110, 240, 255});
  c.RoundRect(kSample.x - 4, kSample.y - 4, kSample.w + 8, kSample.h + 8, 8, kEdge);
  c.Rect(kSample.x, kSample.y, kSample.w, kSample.h, {0, 0, 0, 255});
  return c.image();
}

Image Knob() {
  Canvas c(16, 24);
  c.RoundRect(0, 0, 16, 24, 5, kLit);
  c.RoundRect(3, 3, 10, 18, 3, {240, 200, 110, 255});
  return c.image();
}

}  // namespace

std::vector<Picture> ConfigScreenParts() {
  std::vector<Picture> p;
  p.push_back({"sys_cfg1", Screen(0)});
  p.push_back({"sys_cfg2", Screen(1)});
  p.push_back({"sys_cfg3", Knob()});
  p.push_back({"sys_cfg4", Screen(2)});
  return p;
}

}  // namespace demo_art
