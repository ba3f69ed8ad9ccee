#pragma once
// The settings of a game read at start-up.

namespace hotaru {

struct Engine;

// Reads the configuration file of the current folder and the registry into the engine's
// settings, and their defaults into the player settings. false: no configuration file
// (nothing else is set).
bool LoadSettings(Engine &e);

}  // namespace hotaru
