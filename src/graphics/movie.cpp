// The movie over the screen: drawn while it plays, forgotten when it ends or is stopped.

#include "base/engine.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "resources/archives.h"

namespace hotaru {
namespace {

// The movie's graph and extracted file go; the frame is free again.
void ForgetMovie(Engine &e) {
  e.platform.graphs.Delete(e.graphics.movieGraph);
  e.graphics.movieGraph = -1;
  e.core.EffectState = 0;
  DeleteExtractedMedia(e);
}

}  // namespace

void DrawMovie(Engine &e) {
  const int graph = e.graphics.movieGraph;
  if (!IsMoviePlaying(e)) ForgetMovie(e);
  e.platform.renderer.DrawStretched(0, 0, e.settings.GameWidth, e.settings.GameHeight, graph,
                                    false);
}

void StopMovie(Engine &e) {
  if (e.graphics.movieGraph != -1) ForgetMovie(e);
}

}  // namespace hotaru
