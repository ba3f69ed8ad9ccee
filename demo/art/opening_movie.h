#pragma once
// The demo's opening movie: fireflies rising over a dusk river, with a swelling chord.

#include <string>

namespace demo_art {

// Writes it as an MPEG-1 program stream; false with *error saying why.
bool WriteOpeningMovie(const std::string &path, std::string *error);

}  // namespace demo_art
