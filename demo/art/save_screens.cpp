// The save and load screens, the confirmation panel and the click map of the town.

#include <string>

#include "pictures.h"

namespace demo_art {
namespace {

constexpr int kW = 1280, kH = 720;
const Colour kInk{16, 22, 48, 215};
const Colour kEdge{200, 190, 140, 230};
const Colour kLit{255, 236, 170, 255};

struct Box {
  int x, y, w, h;
};

// Where the screens' buttons are; config.ini gives the engine the same places.
constexpr Box kPageButtons[6] = {{80, 40, 60, 44},  {150, 40, 60, 44}, {220, 40, 60, 44},
                                 {290, 40, 60, 44}, {360, 40, 60, 44}, {430, 40, 60, 44}};
constexpr Box kButtons[] = {
    {680, 660, 120, 44},   // move
    {820, 660, 120, 44},   // copy
    {960, 660, 120, 44},   // delete
    {1100, 660, 120, 44},  // close
    {520, 40, 60, 44},     // previous page
    {590, 40, 60, 44},     // next page
    {900, 36, 140, 52},    // save tab
    {1060, 36, 140, 52},   // load tab
};

// 0 plain, 1 every button lit, 2 the hovered look.
Image SaveScreen(bool save, int look) {
  Canvas c(kW, kH, {0, 0, 0, 0});
  c.Rect(0, 0, kW, kH, {8, 10, 28, save ? 205 : 195});
  c.VerticalGradient(0, 110, {30, 40, 90, 200}, {8, 10, 28, 0});
  c.Rect(60, 120, 1160, 2, kEdge);
  const Colour button = look == 0   ? Colour{40, 50, 100, 230}
                        : look == 1 ? Colour{200, 170, 80, 240}
                                    : Colour{110, 130, 220, 240};
  for (const Box &b : kPageButtons) {
    c.RoundRect(b.x, b.y, b.w, b.h, 8, kEdge);
    c.RoundRect(b.x + 2, b.y + 2, b.w - 4, b.h - 4, 6, button);
    c.Ellipse(b.x + b.w / 2.0, b.y + b.h / 2.0, 6, 6, look == 0 ? kEdge : kLit);
  }
  for (const Box &b : kButtons) {
    c.RoundRect(b.x, b.y, b.w, b.h, 10, kEdge);
    c.RoundRect(b.x + 2, b.y + 2, b.w - 4, b.h - 4, 8, button);
  }
  // Marks on the buttons: arrows, a cross, a copy of two sheets, the tabs' lines.
  c.Polygon({{530, 62}, {570, 48}, {570, 76}}, kEdge);
  c.Polygon({{640, 62}, {600, 48}, {600, 76}}, kEdge);
  c.Rect(1140, 680, 40, 4, kEdge);
  c.Rect(1000, 670, 40, 24, kEdge);
  c.Rect(850, 668, 30, 22, kEdge);
  c.Rect(866, 676, 30, 22, kLit);
  c.Polygon({{700, 682}, {760, 670}, {760, 694}}, kEdge);
  c.Rect(930, 56, save ? 80 : 40, 12, save ? kLit : kEdge);
  c.Rect(1090, 56, save ? 40 : 80, 12, save ? kEdge : kLit);
  return c.image();
}

Image Card(bool hovered) {
  Canvas c(540, 120);
  c.RoundRect(0, 0, 540, 120, 12, hovered ? kLit : kEdge);
  c.RoundRect(3, 3, 534, 114, 10, hovered ? Colour{50, 60, 130, 235} : kInk);
  c.Rect(8, 6, 144, 108, {0, 0, 0, 160});
  return c.image();
}

Image LatestMark() {
  Canvas c(28, 28);
  c.Polygon({{14, 0},
             {18, 10},
             {28, 11},
             {20, 18},
             {23, 28},
             {14, 22},
             {5, 28},
             {8, 18},
             {0, 11},
             {10, 10}},
            kLit);
  return c.image();
}

Image PanelButton(Colour mark, bool hovered, int kind) {
  Canvas c(120, 36);
  c.RoundRect(0, 0, 120, 36, 10, hovered ? kLit : kEdge);
  c.RoundRect(2, 2, 116, 32, 8, hovered ? Colour{90, 110, 200, 245} : Colour{40, 50, 100, 240});
  if (kind == 0) c.Ellipse(60, 18, 9, 9, mark);  // yes: a circle
  if (kind == 1) {                               // no: a cross
    c.Polygon({{50, 8}, {54, 8}, {72, 28}, {68, 28}}, mark);
    c.Polygon({{68, 8}, {72, 8}, {54, 28}, {50, 28}}, mark);
  }
  if (kind == 2) c.Rect(44, 16, 32, 4, mark);  // OK: a bar
  return c.image();
}

// The town at night from above: houses, the shrine and the bridge over the river. The lit
// picture is the same town with its windows and lanterns alight.
Image Town(bool lit) {
  Canvas c(kW, kH);
  c.VerticalGradient(0, kH, {18, 24, 52, 255}, {30, 36, 60, 255});
  c.Rect(0, 430, kW, 120, {20, 40, 90, 255});  // the river
  c.Rect(860, 400, 260, 40, lit ? Colour{220, 180, 110, 255} : Colour{110, 90, 70, 255});  // bridge
  c.Rect(860, 440, 260, 110, {20, 40, 90, 255});
  const Colour wall = lit ? Colour{120, 100, 80, 255} : Colour{60, 55, 70, 255};
  const Colour window = lit ? Colour{255, 220, 120, 255} : Colour{30, 30, 40, 255};
  c.Polygon({{120, 260}, {250, 160}, {380, 260}}, {90, 40, 40, 255});  // the house
  c.Rect(140, 260, 220, 140, wall);
  c.Rect(180, 300, 50, 40, window);
  c.Rect(270, 300, 50, 40, window);
  c.Rect(520, 180, 20, 220, {150, 30, 30, 255});  // the shrine's gate
  c.Rect(680, 180, 20, 220, {150, 30, 30, 255});
  c.Rect(490, 170, 240, 24, {170, 40, 40, 255});
  c.Rect(500, 210, 220, 14, {150, 30, 30, 255});
  if (lit) {
    c.Glow(250, 320, 160, {255, 210, 120, 120});
    c.Glow(610, 290, 140, {255, 160, 120, 100});
    c.Glow(990, 420, 150, {255, 220, 150, 110});
  }
  return c.image();
}

}  // namespace

std::vector<Picture> SaveScreenParts() {
  std::vector<Picture> p;
  p.push_back({"sys_sv1", SaveScreen(true, 0)});
  p.push_back({"sys_sv2", SaveScreen(true, 1)});
  p.push_back({"sys_sv_on", SaveScreen(true, 2)});
  p.push_back({"sys_ld1", SaveScreen(false, 0)});
  p.push_back({"sys_ld2", SaveScreen(false, 1)});
  p.push_back({"sys_ld_on", SaveScreen(false, 2)});
  p.push_back({"sys_sv3", Card(false)});
  p.push_back({"sys_sv4", Card(true)});
  p.push_back({"sys_sv_latest", LatestMark()});
  Canvas panel(480, 160);
  panel.RoundRect(0, 0, 480, 160, 16, kEdge);
  panel.RoundRect(3, 3, 474, 154, 14, {16, 22, 48, 235});
  p.push_back({"sys_panel", panel.image()});
  p.push_back({"sys_panel_y1", PanelButton(kEdge, false, 0)});
  p.push_back({"sys_panel_y2", PanelButton(kLit, true, 0)});
  p.push_back({"sys_panel_n1", PanelButton(kEdge, false, 1)});
  p.push_back({"sys_panel_n2", PanelButton(kLit, true, 1)});
  p.push_back({"sys_panel_o1", PanelButton(kEdge, false, 2)});
  p.push_back({"sys_panel_o2", PanelButton(kLit, true, 2)});
  p.push_back({"MAP_TOWN", Town(false)});
  p.push_back({"MAP_TOWN_LIT", Town(true)});
  return p;
}

}  // namespace demo_art
