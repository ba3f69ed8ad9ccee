// The player of the big game: skip to the paused story's choice, page through the full
// backlog and the window backlog, choose, skip to the end, save into every slot through the
// save screen, page through the load screen, load the last slot and close the window.

#include <string>

#include "big_game/big_game.h"
#include "script/script_limits.h"

namespace hotaru {
namespace {

// Frames per page with Control held (two, measured), with room to spare.
constexpr int kSkipFramesPerPage = 3;
constexpr int kMargin = 60;      // after each phase, before the next begins
constexpr int kClickFrames = 2;  // a click is down one frame and up the next
constexpr int kFewSteps = 5;     // backlog steps when the backlogs are not paged through

// A choice's options stand one above the other, 72 pixels apart (the template's item
// picture), two of them with their middles at 204 and 276, more centred on those two.
constexpr int kOptionX = 640;
int OptionY(int option, int options) {
  return 204 + (option - 1) * 72 - (options - 2) * 36;
}

// The plain confirmation panel of a game without panel pictures: its yes button's middle.
constexpr int kYesX = 560;
constexpr int kYesY = 392;

struct Script {
  std::string text;
  int frame = 1;

  void Add(const std::string &event) { text += std::to_string(frame) + " " + event + "\n"; }
  void Click(int x, int y) {
    Add("click " + std::to_string(x) + " " + std::to_string(y));
    frame += kClickFrames;
  }
};

// Where the middle of a save screen card and a page button stand (the configuration of
// big_game.cpp: cards 540 x 96 from (80, 110), 580 and 104 apart; page buttons 40 x 36 from
// (80, 40), 54 apart).
int CardX(int card) {
  return 80 + card % kSaveColumns * 580 + 270;
}
int CardY(int card) {
  return 110 + card / kSaveColumns * 104 + 48;
}
int PageButtonX(int page) {
  return 80 + page * 54 + 20;
}
constexpr int kPageButtonY = 58;

}  // namespace

Walkthrough MakeWalkthrough(const BigGameSizes &sizes, bool wholeBacklogs) {
  Walkthrough w;
  Script s;
  s.text = "# The big game's walkthrough, written by make_big_game.\n";
  s.frame = 10;
  s.Add("keydown Ctrl");
  // The code and label scripts run within a frame; the story's pages are skipped.
  s.frame += sizes.pauseAtPage * kSkipFramesPerPage + kMargin;
  w.choiceFrame = s.frame;
  s.Add("keyup Ctrl");
  s.frame += 2;

  // The full backlog, scrolled a line a wheel step from its newest line to its oldest: three
  // lines a page (a gap and the text in two lines) and some to spare.
  s.Add("key Backspace");
  s.frame += 10;
  const int pagesBack = wholeBacklogs ? sizes.pauseAtPage : kFewSteps;
  for (int i = 0; i < 3 * pagesBack + 10; ++i, ++s.frame) s.Add("wheel 1");
  s.frame += 10;
  s.Add("click 640 360 right");
  s.frame += 10;
  // The window backlog, a page a Page Up, back to the oldest page; a right click closes it.
  for (int i = 0; i < pagesBack + 5; ++i, s.frame += 2) s.Add("key PageUp");
  s.frame += 10;
  s.Add("click 640 360 right");
  s.frame += 10;

  // An option of the choice, then the rest of the story.
  s.Click(kOptionX, OptionY(kFirstChosenOption, static_cast<int>(kMaxOptions)));
  s.frame += 10;
  s.Add("keydown Ctrl");
  s.frame += (sizes.storyPages - sizes.pauseAtPage) * kSkipFramesPerPage + kMargin;
  w.storyEndFrame = s.frame;
  s.Add("keyup Ctrl");
  s.frame += 10;

  // Every slot: a card at a time, a page at a time.
  s.Add("menu セーブ");
  s.frame += 10;
  const int cards = kSaveColumns * kSaveRows;
  for (int page = 0; page < kSavePages; ++page) {
    s.Click(PageButtonX(page), kPageButtonY);
    for (int card = 0; card < cards; ++card) s.Click(CardX(card), CardY(card));
  }
  s.frame += 10;
  s.Add("click 640 360 right");
  s.frame += kMargin;
  w.savedFrame = s.frame;

  // The end's choice answered, so that the load has something to undo; then the load screen
  // paged through, and the last slot loaded.
  s.Click(kOptionX, OptionY(kLastChosenOption, kEndOptions));
  s.frame += 10;
  s.Add("menu ロード");
  s.frame += 10;
  for (int page = 0; page < kSavePages; ++page) s.Click(PageButtonX(page), kPageButtonY);
  s.Click(CardX(cards - 1), CardY(cards - 1));
  s.frame += 10;
  s.Click(kYesX, kYesY);
  s.frame += kMargin;
  w.loadedFrame = s.frame;
  s.frame += 10;
  s.Add("quit");
  w.lastFrame = s.frame + kMargin;
  w.input = s.text;
  return w;
}

}  // namespace hotaru
