#pragma once
// A game at the limits of the engine's formats, for measuring what a big game costs: a
// script whose code fills a script context's buffer, one with as many labels as a script
// may have, a picture archive of many entries, a story long enough that the backlog evicts,
// and a save screen over every save slot. The sources are written here; "hotaru-tool build
// --utf8" makes the game, and the walkthrough is the player's input for a headless run.

#include <filesystem>
#include <string>

namespace hotaru {

struct BigGameSizes {
  int pictures = 20000;   // entries of the picture archive
  int storyPages = 320;   // pages of the story, the two choices not counted
  int pauseAtPage = 300;  // the page after which a choice stops skipping, for the backlog
};

// What the scripts leave in bank V as each part of the game reaches its end, so that a run
// can be checked from its state dump.
inline constexpr int kCodeScriptDoneVar = 10;  // V10 = 1 at the code-size script's end
inline constexpr int kLabelsVisitedVar = 11;   // V11 counts the labels the label script visits
inline constexpr int kStoryPagesVar = 12;      // V12 counts the story's pages

// The options the walkthrough takes at the paused story's choice (of 20) and at the end's
// (of kEndOptions); V13 says which was taken last.
inline constexpr int kEndOptions = 2;
inline constexpr int kFirstChosenOption = 12;
inline constexpr int kLastChosenOption = 2;
inline constexpr int kChosenOptionVar = 13;

// Where the save screen's parts stand in the configuration written here.
inline constexpr int kSaveColumns = 2;
inline constexpr int kSaveRows = 5;
inline constexpr int kSavePages = 20;  // 2 x 5 x 20 = every one of the 200 slots

// Writes config.ini, scripts/ and pictures/ into dir (made when missing); false with the
// reason in *error otherwise.
bool WriteBigGameSources(const std::filesystem::path &dir, const BigGameSizes &sizes,
                         std::string *error);

// The compiled code size of the code-size script as written (its records and the final zero
// byte); 0 when it did not compile.
size_t BigCodeScriptBytes(const std::filesystem::path &dir);

// The frames of the walkthrough, as measured on the game these sizes make (the clock is
// virtual, so they hold from run to run); each phase waits with a margin.
struct Walkthrough {
  std::string input;    // the input file
  int choiceFrame = 0;  // the frame by which the paused story shows its choice
  int storyEndFrame = 0;
  int savedFrame = 0;   // every slot saved, the save screen closed
  int loadedFrame = 0;  // slot 200 loaded
  int lastFrame = 0;    // the window is closed here
};
// wholeBacklogs: the full backlog is scrolled from its newest line to its oldest and the
// window backlog paged back to its oldest page; otherwise each is opened, moved a few steps
// and closed.
Walkthrough MakeWalkthrough(const BigGameSizes &sizes, bool wholeBacklogs = true);

}  // namespace hotaru
