// The engine assembled: its records, the hooks through which lower layers reach the frame
// loop, the graph restoration and the scene snapshot, and the table of screens and modes.

#include "core/engine_records.h"
#include "core/frame_composition.h"
#include "core/frame_loop.h"
#include "core/screen_table.h"

namespace hotaru {

Engine::Engine(Platform &p)
    : platform(p),
      hooks{&RunModalFrameNow, &RunEffectFrames, &RestoreEveryGraph, &ComposeSceneSnapshot},
      screens(kScreenTable),
      records_(std::make_unique<EngineRecords>()),
      archives(records_->archives),
      script(records_->script),
      graphics(records_->graphics),
      system(records_->system),
      panel(records_->panel),
      fonts(records_->fonts),
      message(records_->message),
      window(records_->window),
      backlog(records_->backlog),
      sound(records_->sound),
      choices(records_->choices),
      saves(records_->saves),
      title(records_->title),
      viewer(records_->viewer),
      roll(records_->roll),
      watch(records_->watch),
      tools(records_->tools),
      translation(records_->translation),
      library(records_->library) {}

Engine::~Engine() = default;

}  // namespace hotaru
