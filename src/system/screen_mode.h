#pragma once
// Window, full-screen and maximised modes and the display's refresh rate.

namespace hotaru {

struct Engine;

// 0 on success or when the mode is already set; 1 when it fell back to window mode.
int SetScreenMode(Engine &e, int mode);
void ReadRefreshRate(Engine &e);
// A length in pixels at 96 pixels per inch, as the display's density makes it.
int DpiScale(Engine &e, int n);

}  // namespace hotaru
