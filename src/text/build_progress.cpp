/*
 * Draws a centred progress bar straight onto the back buffer, sized from its dimensions, and
 * presents it at once. The caller's blend alpha is put back before the present.
 */
#include "text/build_progress.h"

#include <algorithm>

#include "base/engine.h"

namespace hotaru {

void ShowBuildProgress(Engine &e, int done, int total) {
  Renderer &r = e.platform.renderer;
  const Image &back = r.BackBuffer();
  const int width = std::max(8, back.width / 2);
  const int height = std::max(4, back.height / 60);
  const int left = (back.width - width) / 2;
  const int top = (back.height - height) / 2;
  // Rounds down, and a total of 0 gives an empty bar: 512 of 9075 at width 640 fills 36 pixels.
  const int filled = total > 0 ? static_cast<int>(static_cast<int64_t>(width) * done / total) : 0;
  const int blendAlpha = r.BlendAlpha();
  r.SetBlendAlpha(255);
  r.DrawBox(left - 3, top - 3, left + width + 3, top + height + 3, 0xFF000000, true);
  r.DrawBox(left - 2, top - 2, left + width + 2, top + height + 2, 0xFF808080, false);
  r.DrawBox(left, top, left + filled, top + height, 0xFFFFFFFF, true);
  r.SetBlendAlpha(blendAlpha);
  e.platform.Present();
}

}  // namespace hotaru
