#pragma once
// The archive sets of a game: scripts, pictures, JPEG pictures, music, Ogg music, movies
// and the append archives that override them.

namespace hotaru {

struct Engine;

// 0 on success, 1 when a required archive cannot be opened.
int OpenArchives(Engine &e);
// Which append archives "kd_apnd1.ktd" to "kd_apnd9.ktd" opened (index 0 never does).
bool AppendArchivePresent(const Engine &e, int index);

}  // namespace hotaru
