#pragma once
// The cache of sprite part pictures (faces, mouths, arms drawn over a sprite's base).

#include <string_view>

namespace hotaru {

struct Engine;

// Age given to a part when it is requested; a part not requested again for that many
// requests is freed.
inline constexpr int kPartAgeWhenUsed = 39;

// The slot of the part picture, or -1 when it cannot be loaded or no slot is free (which is
// reported). An empty name frees every slot in use and answers -1.
int LookupPart(Engine &e, std::string_view name);

}  // namespace hotaru
