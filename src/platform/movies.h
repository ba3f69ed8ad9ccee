#pragma once
// Movies on graphs: a movie opens onto a graph of its own size, and while it plays the
// platform repaints that graph every frame with the picture due. Its sound goes into the
// mixer as a PCM feed, and the pictures follow the sound's clock (what the mixer has played),
// so they stay in step with what the player hears; a movie without sound, or one played
// without a sound output, follows the frame clock instead. Headless runs mix by the virtual
// clock, so the same run shows the same pictures.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/audio_mixer.h"
#include "platform/graphs.h"
#include "platform/movie_decoder.h"

namespace hotaru {

class Movies {
 public:
  Movies(Graphs &graphs, AudioMixer &mixer);
  ~Movies();
  Movies(const Movies &) = delete;
  Movies &operator=(const Movies &) = delete;

  // Without an opener (tools, most tests) no movie opens.
  void SetOpener(MovieOpener opener) { opener_ = std::move(opener); }
  // Whether the mixer is being played (by a device, or by the headless frame clock): only
  // then can a movie's sound be heard and time its pictures.
  void SetSoundOutput(bool playing) { soundOutput_ = playing; }

  // A graph showing the movie's first picture, or -1 with *error saying why.
  int Open(const std::string &nativePath, uint64_t offset, uint64_t size, std::string *error);
  // Starts a movie opened on `graph`. -1 when the graph shows no movie.
  int Play(int graph, int64_t nowMs);
  // 1 while the movie plays, 0 once it has ended, -1 when the graph shows no movie.
  int IsPlaying(int graph) const;
  // 0 (silent) to 10000 (as recorded).
  int SetVolume(int graph, int volume);
  // The movie stops and forgets its decoder; the graph stays for its owner to delete.
  int Close(int graph);

  // Repaints a playing movie's graph with its picture due now; called once a frame.
  void Advance(int64_t nowMs);

 private:
  struct Movie;
  Movie *Find(int graph) const;
  void Forget();
  void DecodeAhead(Movie &movie, double clock);

  Graphs &graphs_;
  AudioMixer &mixer_;
  MovieOpener opener_;
  bool soundOutput_ = false;
  // One movie at a time is all a game shows; a new one replaces the old.
  std::unique_ptr<Movie> movie_;
};

}  // namespace hotaru
