#pragma once
// The engine's state as JSON (UTF-8), for tests and for looking into a headless run.

#include <string>

namespace hotaru {

struct Engine;

std::string DumpState(Engine &e);

}  // namespace hotaru
