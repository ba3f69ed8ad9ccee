#pragma once
// Live reload for game makers: while the game runs, a script whose source changed is
// compiled again and put in place of the one the archives hold, and the game goes on in the
// new version from the source line it had reached, with its variables and scene. A source
// that does not compile leaves the old script running and its errors on stderr and on the
// screen until it compiles again.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hotaru {

struct Engine;

struct WatchedSource {
  std::string path;  // the NAME.S file
  std::string text;  // Shift-JIS: what the running script was compiled from
  int64_t modifiedNs = -1;
  int64_t size = -1;
};

struct WatchState {
  std::string folder;                            // empty: nothing is watched
  std::map<std::string, WatchedSource> sources;  // by upper-cased script name
  int64_t nextLookMs = 0;
  // Why a changed source does not compile, "FILE:LINE: message" in UTF-8, by script; shown
  // on the screen while any is left.
  std::map<std::string, std::vector<std::string>> errors;
};

// Watches the NAME.S files of a folder, or of its "scripts" folder when it has one; their
// texts now are taken as what the game was built from. false, with the reason, when the
// folder holds no script source.
bool StartScriptWatch(Engine &e, const std::string &folder, std::string *error);

// Between two frames: a window looks at the sources twice a second; a headless run looks
// only when its replayed input asks, so that its frames are the same on every run. Every
// changed source is compiled and put in place.
void LookAtWatchedSources(Engine &e);

// Compiles a script's new source text (Shift-JIS) and puts the result in place of the
// running script. false when it does not compile: the old script keeps running and the
// errors are kept for the screen and printed.
bool ReloadScript(Engine &e, const std::string &upperName, const std::string &sjisText);

// The line of the new text that a line of the old text became: the lines before and after
// the changed part keep their place; a line inside the changed part goes to its first line.
int MapChangedLine(const std::string &oldText, const std::string &newText, int line);

// Every error line of the sources that do not compile, for the screen.
std::vector<std::string> WatchErrorLines(const Engine &e);

}  // namespace hotaru
