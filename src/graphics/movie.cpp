// The movie over the screen: read straight from its archive entry onto a graph, drawn
// inside the letterbox while it plays, forgotten when it ends or is stopped.

#include <algorithm>
#include <string>

#include "base/core_state.h"
#include "base/engine.h"
#include "base/variable_banks.h"
#include "graphics/graphics_state.h"
#include "graphics/scene.h"
#include "resources/archives.h"
#include "script/report.h"
#include "script/script_messages.h"

namespace hotaru {
namespace {

// The movie's graph goes and the frame is free again.
void ForgetMovie(Engine &e) {
  e.platform.movies.Close(e.graphics.movieGraph);
  e.platform.graphs.Delete(e.graphics.movieGraph);
  e.graphics.movieGraph = -1;
  e.core.EffectState = 0;
}

}  // namespace

bool PlayMovie(Engine &e, std::string_view name) {
  StopMovie(e);
  const std::optional<ArchivedFile> entry = FindMovieEntry(e, name);
  if (!entry) {
    ScriptReport(
        e, kReportRuntime,
        script_message::kMovieHead + std::string(name) + script_message::kMissingMovieTail);
    return false;
  }
  std::string error;
  const int graph = e.platform.movies.Open(entry->path, entry->offset, entry->size, &error);
  if (graph == -1) {
    ScriptReport(e, kReportRuntime, script_message::kMovieHead + std::string(name) + "\" " + error);
    return false;
  }
  e.graphics.movieGraph = graph;
  const int volume = e.vars.G[PS_MASTER_VOLUME] * e.vars.G[PS_LOOP_SE_VOLUME] / 6;
  e.platform.movies.SetVolume(graph, std::clamp(volume, 0, 10000));
  e.platform.movies.Play(graph, e.platform.NowMs());
  return true;
}

bool IsMoviePlaying(Engine &e) {
  return e.platform.movies.IsPlaying(e.graphics.movieGraph) == 1;
}

void DrawMovie(Engine &e) {
  const int graph = e.graphics.movieGraph;
  if (!IsMoviePlaying(e)) ForgetMovie(e);
  // The movie fills the game's screen; the border bars around it stay black.
  const CoreState &c = e.core;
  e.platform.renderer.DrawStretched(c.letterboxX, c.letterboxY, c.letterboxX + e.settings.GameWidth,
                                    c.letterboxY + e.settings.GameHeight, graph, false);
}

void StopMovie(Engine &e) {
  if (e.graphics.movieGraph != -1) ForgetMovie(e);
}

}  // namespace hotaru
