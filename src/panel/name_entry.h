#pragma once
// The name entry of the confirmation panel: a text field for one of the four player names.

#include <string_view>

namespace hotaru {

struct Engine;

inline constexpr int kMaxNameBytes = 12;  // Shift-JIS bytes: six full-width characters

// Whether a typed name (Shift-JIS) can be taken: full-width characters only, at most
// kMaxNameBytes. An empty name is taken too; it stands for the default name.
bool NameAcceptable(std::string_view sjis);
// The field starts empty and takes text input; stopping it ends text input.
void StartNameField(Engine &e);
void StopNameField(Engine &e);
// Once a frame while the name entry is open: typed text, Enter, Esc and Backspace.
void RunNameInput(Engine &e);
// The typed name becomes the player name, or the field empties for another try.
void AcceptName(Engine &e);
// The names-changed flags, then the player names from `index` on into the registry.
void SaveNames(Engine &e, int index);

}  // namespace hotaru
