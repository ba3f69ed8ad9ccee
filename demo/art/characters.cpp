// Hotaru in two poses, her faces and mouths (composed by the "_sprset" block), Kei, and a
// firefly for the picture objects.

#include "pictures.h"

namespace demo_art {
namespace {

// Both poses use this canvas size and draw the head at the same spot, so one set of face and mouth
// layers fits either.
constexpr int kBodyW = 420, kBodyH = 660;
const Colour kSkin{252, 226, 208};
const Colour kHair{40, 30, 48};
const Colour kYukata{58, 86, 160};
const Colour kObi{232, 196, 96};
const Colour kOutline{30, 24, 40, 200};

// Has to be painted before the body and head. It reaches 124 pixels to each side against the
// face's 96, so a rim of hair stays visible, and its lower end, below y 330, disappears under the
// robe.
void HairBehind(Canvas &c) {
  c.Ellipse(210, 210, 124, 170, kHair);
}

// Both poses paint this last. The neck ends at y 330, where the robe and collar begin, and the
// fringe goes over the forehead. Eyes and mouth are left out because Face and Mouth supply them as
// layers.
void Head(Canvas &c) {
  c.Rect(185, 270, 50, 60, kSkin);  // neck
  c.Ellipse(210, 185, 96, 108, kSkin);
  c.Polygon({{112, 170},
             {130, 100},
             {210, 70},
             {290, 100},
             {308, 170},
             {280, 130},
             {240, 150},
             {210, 118},
             {175, 150},
             {140, 130}},
            kHair);                              // fringe
  c.Ellipse(300, 120, 16, 16, {255, 210, 120});  // a hair ornament like a small lantern
}

void Body(Canvas &c) {
  c.Polygon({{110, 330}, {310, 330}, {360, 660}, {60, 660}}, kYukata);
  c.Polygon({{210, 330}, {250, 330}, {210, 420}}, {240, 240, 250});  // collar
  c.Polygon({{170, 330}, {210, 330}, {210, 420}}, {220, 220, 235});
  // The robe widens downwards and spans about x 95 to 325 at y 430, so the sash starts flush with
  // its edges.
  c.Rect(95, 430, 230, 50, kObi);
  // The remainders scatter the lights without a random source, so each run gives the same picture:
  // i = 5 lands at (90 + 25, 500 + 35), that is (115, 535).
  for (int i = 0; i < 14; ++i)  // fireflies woven into the cloth
    c.Glow(90 + (i * 53) % 240, 500 + (i * 37) % 150, 7, {255, 240, 140, 220});
}

Image BodyArmsDown() {
  Canvas c(kBodyW, kBodyH);
  HairBehind(c);
  Body(c);
  c.RoundRect(70, 340, 50, 230, 24, kYukata);
  c.RoundRect(300, 340, 50, 230, 24, kYukata);
  // The sleeves end at y 570 and the hands start at 560, so the hands overlap the cuffs and leave
  // no gap.
  c.Ellipse(95, 580, 22, 20, kSkin);
  c.Ellipse(325, 580, 22, 20, kSkin);
  Head(c);
  return c.image();
}

Image BodyLanternRaised() {
  Canvas c(kBodyW, kBodyH);
  HairBehind(c);
  Body(c);
  c.RoundRect(70, 340, 50, 230, 24, kYukata);
  c.Ellipse(95, 580, 22, 20, kSkin);
  c.Polygon({{300, 350}, {345, 340}, {395, 230}, {360, 215}}, kYukata);  // raised arm
  c.Ellipse(380, 215, 20, 20, kSkin);
  // The glow goes under the lantern, whose solid body then keeps a crisp edge in the middle of the
  // light.
  c.Glow(380, 260, 70, {255, 200, 110, 200});
  c.RoundRect(362, 240, 36, 48, 10, {255, 214, 140});
  Head(c);
  return c.image();
}

// Faces are 180 x 80 layers placed at (120, 140) on the body; eyes at x 45 and 135.
Image Face(int kind) {
  Canvas c(180, 80);
  for (double x : {45.0, 135.0}) {
    if (kind == 0) {  // smiling: closed, curved eyes
      // The skin ellipse sits 4 pixels lower and hides all but the outline's upper rim, about y 31
      // to 36 in the middle, which reads as a closed eye. Swapping the two lines would leave a
      // full dark oval.
      c.Ellipse(x, 40, 20, 9, kOutline);
      c.Ellipse(x, 44, 20, 8, kSkin);
    } else if (kind == 1) {  // calm
      c.Ellipse(x, 40, 15, 19, {70, 50, 90});
      c.Ellipse(x, 44, 10, 13, {150, 110, 60});
      c.Ellipse(x - 5, 34, 5, 5, {255, 255, 255});
    } else {  // surprised
      c.Ellipse(x, 38, 19, 24, {255, 255, 255});
      c.Ellipse(x, 40, 10, 12, {70, 50, 90});
      c.Ellipse(x - 4, 34, 4, 4, {255, 255, 255});
    }
    // The surprised eye reaches up to y 14, so its brow moves from 12 to 6 to stay clear of it.
    c.Rect(x - 18, kind == 2 ? 6 : 12, 36, 4, kHair);  // brows
  }
  c.Ellipse(30, 66, 14, 6, {255, 170, 170, 120});  // blush
  c.Ellipse(150, 66, 14, 6, {255, 170, 170, 120});
  return c.image();
}

// Mouths are 40 x 24 layers placed at (190, 232).
Image Mouth(bool open) {
  Canvas c(40, 24);
  if (open) {
    c.Ellipse(20, 12, 11, 9, {170, 60, 70});
    c.Ellipse(20, 16, 6, 4, {240, 120, 130});
  } else {
    c.Rect(10, 11, 20, 3, {170, 80, 90});
  }
  return c.image();
}

// Unlike Hotaru, he is a single finished picture with his eyes and mouth painted in, so he has no
// separate expressions.
Image Kei() {
  Canvas c(380, 640);
  c.Ellipse(190, 160, 86, 96, {70, 60, 56});
  c.Rect(165, 240, 50, 60, {240, 214, 196});
  c.Ellipse(190, 150, 80, 90, {240, 214, 196});
  c.Polygon({{110, 140}, {130, 70}, {190, 58}, {260, 80}, {272, 140}, {230, 110}, {150, 110}},
            {70, 60, 56});
  c.Polygon({{90, 300}, {290, 300}, {320, 640}, {60, 640}}, {90, 110, 90});
  c.Ellipse(160, 160, 9, 11, {50, 40, 40});
  c.Ellipse(220, 160, 9, 11, {50, 40, 40});
  c.Rect(175, 200, 30, 3, {150, 90, 90});
  return c.image();
}

// Hotaru's portrait for the message window's face.
Image Portrait() {
  Canvas c(200, 200);
  // The hair runs down to y 220, past the 200-pixel canvas, so the portrait is cut off at the
  // bottom edge.
  c.Ellipse(100, 120, 90, 100, kHair);
  c.Ellipse(100, 110, 70, 78, kSkin);
  c.Polygon({{30, 100},
             {45, 45},
             {100, 25},
             {155, 45},
             {170, 100},
             {145, 70},
             {118, 85},
             {100, 60},
             {82, 85},
             {55, 70}},
            kHair);
  c.Ellipse(70, 112, 10, 13, {70, 50, 90});
  c.Ellipse(130, 112, 10, 13, {70, 50, 90});
  c.Ellipse(67, 107, 3, 3, {255, 255, 255});
  c.Ellipse(127, 107, 3, 3, {255, 255, 255});
  c.Ellipse(100, 150, 9, 5, {200, 90, 100});
  c.Ellipse(158, 55, 10, 10, {255, 210, 120});
  return c.image();
}

Image Firefly() {
  Canvas c(48, 48);
  c.Glow(24, 24, 24, {200, 255, 140, 255});
  c.Ellipse(24, 24, 4, 4, {250, 255, 210});
  return c.image();
}

// Paper lanterns along the river, an overlay of the river background's GRA entry.
Image Lanterns() {
  Canvas c(520, 160);
  for (int i = 0; i < 5; ++i) {
    double x = 50 + i * 105, y = 60 + (i % 2) * 30;
    c.Glow(x, y, 48, {255, 180, 90, 140});
    c.RoundRect(x - 16, y - 22, 32, 44, 12, {255, 200, 120});
    // The cord is 18 pixels long from y - 40, so it ends exactly at the lantern's top, y - 22.
    c.Rect(x - 1, y - 40, 2, 18, {60, 40, 30});
  }
  return c.image();
}

}  // namespace

// The names become file names in main, so they must differ from those of the other picture makers,
// or two pictures would share one path.
std::vector<Picture> Characters() {
  std::vector<Picture> p;
  p.push_back({"CH_BODY_A", BodyArmsDown()});
  p.push_back({"CH_BODY_B", BodyLanternRaised()});
  p.push_back({"CH_FACE_SMILE", Face(0)});
  p.push_back({"CH_FACE_CALM", Face(1)});
  p.push_back({"CH_FACE_SURPRISE", Face(2)});
  p.push_back({"CH_MOUTH_OPEN", Mouth(true)});
  p.push_back({"CH_MOUTH_CLOSED", Mouth(false)});
  p.push_back({"KEI", Kei()});
  p.push_back({"FACE_HOTARU", Portrait()});
  p.push_back({"FIREFLY", Firefly()});
  p.push_back({"LANTERNS", Lanterns()});
  return p;
}

}  // namespace demo_art
