#pragma once
// SDL's key positions mapped to the engine's keyboard scan codes.

#include <SDL.h>

namespace hotaru {

// 0 for keys the engine has no code for.
int ScanCodeOfSdl(SDL_Scancode key);

}  // namespace hotaru
