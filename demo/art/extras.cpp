// The pictures of the title menu, the dictionary, the gallery, the music room, the character
// viewer and the staff roll.

#include <string>

#include "pictures.h"
#include "platform/encoding.h"

namespace demo_art {
namespace {

constexpr int kW = 1280, kH = 720;
const Colour kNight{10, 14, 34};
const Colour kDusk{40, 36, 80};
// Slightly translucent, so whatever is painted beneath it tints it a little.
const Colour kInk{16, 22, 48, 215};
const Colour kEdge{200, 190, 140, 230};
const Colour kLit{255, 236, 170, 255};
const Colour kText{240, 240, 230};

// Labels are written in UTF-8 here and drawn from Shift-JIS, as the game's texts are.
void Text(Canvas &c, const char *utf8, int size, Colour colour, int y = -1) {
  // Text that cannot be converted becomes an empty label, and the rest of the picture is still
  // drawn. A negative y, the default, centres the text vertically.
  Label(c, hotaru::Utf8ToSjis(utf8).value_or(""), size, colour, y);
}

// A smaller canvas painted over this one at (x, y).
void Paste(Canvas &onto, Canvas &part, int x, int y) {
  for (int py = 0; py < part.height(); ++py)
    for (int px = 0; px < part.width(); ++px) {
      // Pixels are packed as alpha, red, green, blue from the top byte down: 0xFF465AAA gives red
      // 70, green 90, blue 170, alpha 255. The pixel's own alpha travels in the colour, so
      // coverage stays at 1.0 and the part's soft edges survive the copy.
      const uint32_t p = part.image().Pixel(px, py);
      onto.Blend(x + px, y + py,
                 {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255), int(p >> 24)}, 1.0);
    }
}

// A backdrop for the staff roll. The seed fixes the grain, so the same arguments give the same
// picture.
Image Sky(Colour top, Colour bottom, uint32_t seed) {
  Canvas c(kW, kH);
  c.VerticalGradient(0, kH, top, bottom);
  c.Grain(18, seed);
  // Fixed steps with remainders spread the fireflies over the sky. The multiplication comes before
  // the remainder, so i = 13 gives x = 90 + 1131 % 1100 = 121.
  for (int i = 0; i < 14; ++i)
    c.Glow(90 + i * 87 % 1100, 120 + (i * 131) % 520, 22, {200, 255, 140, 120});
  return c.image();
}

// Draws a menu button in one of three looks: 0 is normal, 1 is lit, and any other value gives the
// grey one. All looks share the same geometry, so one can replace another in place.
Image Button(int w, int h, const char *label, int size, int look) {
  Canvas c(w, h);
  const Colour fill = look == 0   ? kInk
                      : look == 1 ? Colour{70, 90, 170, 235}
                                  : Colour{60, 60, 70, 200};
  // The edge is a full shape with the fill laid over it 3 pixels further in, which leaves the
  // border. The edge must come first, and since the fills are translucent, some of its colour
  // shows through them.
  c.RoundRect(0, 0, w, h, 18, look == 1 ? kLit : kEdge);
  c.RoundRect(3, 3, w - 6, h - 6, 16, fill);
  Text(c, label, size, look == 2 ? Colour{140, 140, 150} : look == 1 ? kLit : kText);
  return c.image();
}

// The halo takes only red, green and blue from the colour and has its own alpha of 160. It fills
// the 24-pixel canvas, so the solid core needs a radius of at most 12 to fit.
Image Mark(Colour colour, double radius) {
  Canvas c(24, 24);
  c.Glow(12, 12, 12, {colour.r, colour.g, colour.b, 160});
  c.Ellipse(12, 12, radius, radius, colour);
  return c.image();
}

Image TitleBase() {
  Canvas c(kW, kH);
  c.VerticalGradient(0, kH, kNight, kDusk);
  c.Grain(14, 41);
  Text(c, "蛍 — hotaru", 44, kLit, 24);
  return c.image();
}

// A bordered plate whose corners round by a quarter of the shorter side; the inner radius is 2
// less, matching the 2-pixel inset. A 240 x 135 plate gets 33.75 and 31.75. The shorter side must
// be at least 8, or the inner radius turns negative.
Image Plain(int w, int h, Colour fill, Colour edge) {
  Canvas c(w, h);
  c.RoundRect(0, 0, w, h, std::min(w, h) / 4.0, edge);
  c.RoundRect(2, 2, w - 4, h - 4, std::min(w, h) / 4.0 - 2, fill);
  return c.image();
}

Image ArrowButton(int w, int h, int direction, bool lit) {
  Canvas c(w, h);
  c.RoundRect(0, 0, w, h, 6, lit ? kLit : kEdge);
  c.RoundRect(2, 2, w - 4, h - 4, 5, lit ? Colour{70, 90, 170, 235} : kInk);
  // Taking a third of the shorter side keeps the triangle inside the button whichever way it
  // points: at 39 x 64, r is 13 and a left arrow spans x 6.5 to 32.5.
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 3.0;
  switch (direction) {
    case 0:  // left
      c.Polygon({{cx - r, cy}, {cx + r, cy - r}, {cx + r, cy + r}}, kText);
      break;
    case 1:  // right
      c.Polygon({{cx + r, cy}, {cx - r, cy - r}, {cx - r, cy + r}}, kText);
      break;
    case 2:  // up
      c.Polygon({{cx, cy - r}, {cx + r, cy + r}, {cx - r, cy + r}}, kText);
      break;
    default:  // down
      c.Polygon({{cx, cy + r}, {cx + r, cy - r}, {cx - r, cy - r}}, kText);
      break;
  }
  return c.image();
}

// The left panel's inner area is 484 x 624, which leaves 12 pixels on each side of a centred 460 x
// 600 entry picture. The heading at y 672 sits below both panels, which end at 656 and 666.
Image DictionaryBase() {
  Canvas c(kW, kH);
  c.VerticalGradient(0, kH, {24, 28, 52}, {12, 16, 30});
  c.RoundRect(160, 24, 492, 632, 16, kEdge);
  c.RoundRect(164, 28, 484, 624, 14, {8, 10, 20, 255});
  c.RoundRect(664, 60, 448, 606, 16, {90, 90, 120, 200});
  c.RoundRect(666, 62, 444, 602, 15, {18, 22, 44, 240});
  Text(c, "ことばの手帳", 24, kLit, 672);
  return c.image();
}

// An entry's picture: a night scene with something of its own.
Image EntryPicture(int which) {
  Canvas c(460, 600);
  c.VerticalGradient(0, 600, kNight, which == 2 ? Colour{80, 40, 40} : kDusk);
  // Adding the entry number to the seed gives each entry its own speckles.
  c.Grain(12, 70 + static_cast<uint32_t>(which));
  if (which == 1) {
    for (int i = 0; i < 9; ++i) c.Glow(60 + i * 43, 160 + (i * 97) % 300, 28, {200, 255, 140, 200});
  } else if (which == 2) {
    c.Rect(200, 200, 60, 320, {180, 60, 40});
    // The lit ellipse is painted over the top of the post, so the post seems to rise into it.
    c.Ellipse(230, 200, 70, 90, {255, 150, 80});
  } else {
    c.Ellipse(330, 120, 60, 60, {250, 245, 210});
    c.Rect(0, 430, 460, 170, {20, 40, 70});
  }
  return c.image();
}

// A small copy of a scene for the gallery: the colours of its background, its shape.
Image Thumbnail(Colour top, Colour bottom, const char *label) {
  // The same 16:9 shape as the 1280 x 720 screen. The frames on the gallery page are 260 x 155,
  // which leaves 10 pixels of border on each side of a centred thumbnail.
  Canvas c(240, 135);
  c.VerticalGradient(0, 135, top, bottom);
  Text(c, label, 20, kText);
  return c.image();
}

// The normal and lit pages share one layout and differ only in colours, so an area cut from the
// lit page fits exactly over the same area of the normal one. Keep the coordinates independent of
// lit.
Image GalleryPage(bool lit, const char *heading) {
  Canvas c(kW, kH);
  c.VerticalGradient(0, kH, lit ? Colour{40, 50, 100} : Colour{20, 24, 50}, {8, 10, 24});
  Text(c, heading, 30, lit ? kLit : kText, 80);
  const char *tabs[4] = {"絵", "回想", "音楽", "人物"};
  for (int i = 0; i < 4; ++i) {
    // Label centres text across a whole canvas and takes no x, so each tab is drawn on a canvas of
    // its own and then pasted into place.
    Canvas tab(150, 44);
    tab.RoundRect(0, 0, 150, 44, 10, lit ? kLit : kEdge);
    tab.RoundRect(2, 2, 146, 40, 9, lit ? Colour{70, 90, 170, 235} : kInk);
    Text(tab, tabs[i], 22, lit ? kLit : kText);
    Paste(c, tab, 40 + i * 170, 16);
  }
  // Item frames, lit round their thumbnails, and the exit.
  for (int i = 0; i < 3; ++i) c.RoundRect(140 + i * 360, 246, 260, 155, 10, lit ? kLit : kEdge);
  c.RoundRect(1100, 640, 140, 50, 12, lit ? kLit : kEdge);
  c.RoundRect(1103, 643, 134, 44, 11, lit ? Colour{70, 90, 170, 235} : kInk);
  // This canvas has the size of the button's inner area and is otherwise transparent, so pasting
  // it at that area's corner centres the word in the button.
  Canvas exit(134, 44);
  Text(exit, "もどる", 22, lit ? kLit : kText);
  Paste(c, exit, 1103, 643);
  return c.image();
}

// Stacks the digits 0 to 9 in cells of 20 x 30, so digit d starts at y = 30 * d; 7 starts at 210.
// These characters are plain ASCII, so they go to Label without conversion.
Image Digits() {
  Canvas c(20, 300);
  for (int d = 0; d < 10; ++d) {
    Canvas digit(20, 30);
    Label(digit, std::string(1, static_cast<char>('0' + d)), 24, kLit);
    Paste(c, digit, 0, d * 30);
  }
  return c.image();
}

// The lantern close by: smaller than the screen, so the gallery fits it to the width.
Image Lantern() {
  Canvas c(640, 360);
  c.VerticalGradient(0, 360, kNight, {50, 30, 40});
  c.Rect(300, 60, 40, 20, {60, 40, 30});
  c.Ellipse(320, 180, 90, 110, {255, 170, 90});
  // Painted after the lantern, so the light also washes over its surface.
  c.Glow(320, 180, 160, {255, 200, 120, 150});
  return c.image();
}

}  // namespace

std::vector<Picture> ExtrasParts() {
  std::vector<Picture> p;
  // Title menu.
  p.push_back({"sys_cs_base", TitleBase()});
  // Here and below, the paired names hold the normal and the lit look at one size.
  p.push_back({"sys_cs_a1", Button(424, 232, "はじめから", 40, 0)});
  p.push_back({"sys_cs_a2", Button(424, 232, "はじめから", 40, 1)});
  p.push_back({"sys_cs_b1", Button(424, 232, "おまけ", 40, 0)});
  p.push_back({"sys_cs_b2", Button(424, 232, "おまけ", 40, 1)});
  p.push_back({"sys_cs_c1", Button(424, 232, "ことば", 40, 0)});
  p.push_back({"sys_cs_c2", Button(424, 232, "ことば", 40, 1)});
  // The grey third look carries a question mark in place of the word.
  p.push_back({"sys_cs_c3", Button(424, 232, "？", 40, 2)});
  p.push_back({"sys_cs_e1", Mark({200, 255, 140}, 5)});
  p.push_back({"sys_cs_e2", Mark({255, 255, 230}, 8)});
  p.push_back({"sys_cs_d1", Mark({255, 200, 90}, 7)});
  p.push_back({"sys_cs_d2", Mark({255, 240, 200}, 10)});
  // Dictionary.
  p.push_back({"sys_mp_base", DictionaryBase()});
  p.push_back({"SYS_MP_BAR", Plain(12, 510, {40, 44, 80, 255}, {90, 90, 120, 255})});
  p.push_back({"SYS_MP_CUR", Plain(26, 16, {200, 190, 140, 255}, kLit)});
  p.push_back({"SYS_MP_BACK1", ArrowButton(39, 64, 0, false)});
  p.push_back({"SYS_MP_BACK2", ArrowButton(39, 64, 0, true)});
  p.push_back({"SYS_MP_NEXT1", ArrowButton(39, 64, 1, false)});
  p.push_back({"SYS_MP_NEXT2", ArrowButton(39, 64, 1, true)});
  p.push_back({"SYS_MP_EXIT1", Button(77, 60, "閉", 24, 0)});
  p.push_back({"SYS_MP_EXIT2", Button(77, 60, "閉", 24, 1)});
  p.push_back({"SYS_MP_UP1", ArrowButton(26, 26, 2, false)});
  p.push_back({"SYS_MP_UP2", ArrowButton(26, 26, 2, true)});
  p.push_back({"SYS_MP_DOWN1", ArrowButton(26, 26, 3, false)});
  p.push_back({"SYS_MP_DOWN2", ArrowButton(26, 26, 3, true)});
  // Gives mondic001 to mondic003. The zeros are fixed text, so a tenth entry would come out as
  // mondic0010, not mondic010.
  for (int i = 1; i <= 3; ++i) p.push_back({"mondic00" + std::to_string(i), EntryPicture(i)});
  // Gallery, scenes, music room, characters.
  p.push_back({"VIEW_BASE", GalleryPage(false, "絵のアルバム")});
  p.push_back({"VIEW_OVER", GalleryPage(true, "絵のアルバム")});
  p.push_back({"SCENE_BASE", GalleryPage(false, "思い出の場面")});
  p.push_back({"SCENE_OVER", GalleryPage(true, "思い出の場面")});
  p.push_back({"MUSIC_BASE", GalleryPage(false, "音楽室")});
  p.push_back({"MUSIC_OVER", GalleryPage(true, "音楽室")});
  p.push_back({"VIEW_PLATE", Plain(240, 135, {30, 30, 40, 255}, {90, 90, 100, 255})});
  p.push_back({"VIEW_DIGITS", Digits()});
  p.push_back({"TH_RIVER", Thumbnail({20, 30, 70}, {30, 60, 60}, "川辺")});
  p.push_back({"TH_ROOM", Thumbnail({120, 80, 60}, {60, 40, 40}, "部屋")});
  p.push_back({"TH_MEMORY", Thumbnail({20, 30, 70}, {70, 60, 40}, "約束")});
  p.push_back({"TH_TRACK", Thumbnail({30, 40, 90}, {20, 20, 40}, "♪")});
  p.push_back({"EV_LANTERN", Lantern()});
  p.push_back({"charview_left", ArrowButton(40, 40, 0, false)});
  p.push_back({"charview_left_on", ArrowButton(40, 40, 0, true)});
  p.push_back({"charview_right", ArrowButton(40, 40, 1, false)});
  p.push_back({"charview_right_on", ArrowButton(40, 40, 1, true)});
  p.push_back({"charview_item", Plain(240, 40, kInk, kEdge)});
  p.push_back({"charview_item_on", Plain(240, 40, {70, 90, 170, 235}, kLit)});
  p.push_back({"charview_hide", Button(100, 44, "隠す", 20, 0)});
  p.push_back({"charview_hide_on", Button(100, 44, "隠す", 20, 1)});
  p.push_back({"charview_back", Button(100, 44, "戻る", 20, 0)});
  p.push_back({"charview_back_on", Button(100, 44, "戻る", 20, 1)});
  // Staff roll.
  p.push_back({"ROLL_DUSK", Sky({60, 40, 90}, {200, 120, 80}, 51)});
  // Its own seed gives this sky a different grain from the dusk one; the fireflies stay in the
  // same places.
  p.push_back({"ROLL_NIGHT", Sky(kNight, {20, 40, 60}, 52)});
  return p;
}

}  // namespace demo_art
