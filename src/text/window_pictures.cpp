/*
 * Keeps a window picture's two halves in step: the soft image that is drawn into and the graph
 * made from it for the screen. Loading and making blank both free the old picture first, so a
 * failure leaves none. After drawing into a soft image, RemakeGraph must run before the change can
 * be seen. The default choice picture is a bare soft image that its caller owns.
 */
#include "text/window_pictures.h"

#include "base/engine.h"
#include "graphics/picture_loading.h"
#include "resources/archives.h"

namespace hotaru {
namespace {

constexpr int kChoiceWidth = 500;
constexpr int kChoiceHeight = 40;
constexpr int kMissingPartsSide = 48;
constexpr int kInsideBlock = 16;  // the block of the parts picture that fills the inside
constexpr int kInsideAt = 8;

}  // namespace

// The reset keeps the deleted handles from being used again.
void FreeScreenPicture(Engine &e, WindowPicture &picture) {
  e.platform.graphs.Delete(picture.graph);
  e.platform.softImages.Delete(picture.softImage);
  picture = WindowPicture{};
}

bool LoadWindowPicture(Engine &e, WindowPicture &picture, std::string_view name) {
  FreeScreenPicture(e, picture);
  picture.softImage = LoadPicture(e, name);
  if (picture.softImage == -1) return false;
  e.platform.softImages.Size(picture.softImage, &picture.width, &picture.height);
  RemakeGraph(e, picture);
  return true;
}

bool MakeBlankPicture(Engine &e, WindowPicture &picture, int width, int height) {
  FreeScreenPicture(e, picture);
  picture.softImage = e.platform.softImages.Make(width, height);
  if (picture.softImage == -1) return false;
  picture.width = width;
  picture.height = height;
  return true;
}

// The graph stays -1 when there is no soft image to make it from.
void RemakeGraph(Engine &e, WindowPicture &picture) {
  e.platform.graphs.Delete(picture.graph);
  picture.graph = -1;
  if (const Image *image = e.platform.softImages.Get(picture.softImage))
    picture.graph = e.platform.graphs.FromSoftImage(*image);
}

int BuildDefaultChoicePicture(Engine &e, int parts) {
  SoftImages &soft = e.platform.softImages;
  int grey = -1;
  if (parts == -1) {
    grey = soft.Make(kMissingPartsSide, kMissingPartsSide);
    soft.Fill(grey, 64, 64, 64, 128);
    parts = grey;
  }
  int pw = 0, ph = 0;
  soft.Size(parts, &pw, &ph);
  // Parts of 48 x 48 give cells of 16 x 16.
  const int cw = pw / 3, ch = ph / 3;
  const int picture = soft.Make(kChoiceWidth, kChoiceHeight);
  // A parts picture under 3 pixels either way gives a cell size of 0, and the loops below would
  // never advance.
  if (cw > 0 && ch > 0) {
    const int right = kChoiceWidth - cw, bottom = kChoiceHeight - ch;
    auto cell = [&](int column, int row, int x, int y) {
      soft.Blit(parts, column * cw, row * ch, cw, ch, picture, x, y);
    };
    // Inside first, then edges, then corners, because the tiles overrun: with 16-pixel cells the
    // last column starts at 480 and passes the right edge's 484.
    for (int x = cw; x < right; x += cw)
      for (int y = ch; y < bottom; y += ch)
        soft.Blit(parts, kInsideAt, kInsideAt, kInsideBlock, kInsideBlock, picture, x, y);
    for (int x = cw; x < right; x += cw) {
      cell(1, 0, x, 0);
      cell(1, 2, x, bottom);
    }
    for (int y = ch; y < bottom; y += ch) {
      cell(0, 1, 0, y);
      cell(2, 1, right, y);
    }
    cell(0, 0, 0, 0);
    cell(2, 0, right, 0);
    cell(0, 2, 0, bottom);
    cell(2, 2, right, bottom);
  }
  // Only the grey made here is deleted; parts passed in stay the caller's.
  soft.Delete(grey);
  return picture;
}

}  // namespace hotaru
