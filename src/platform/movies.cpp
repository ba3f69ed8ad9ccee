#include "platform/movies.h"

#include <cmath>
#include <utility>
#include <vector>

namespace hotaru {
namespace {

// Sound decoded ahead of what is heard: enough to ride over a slow frame.
constexpr int kSoundAheadFrames = kMovieSoundRate / 4;
// Pictures decoded ahead of their time. Past this only a feed that ran dry decodes further
// (a file whose sound lags its pictures), so the clock never waits on pictures it cannot get.
constexpr size_t kPicturesAhead = 30;

int HundredthsOfDb(int volume) {
  if (volume <= 0) return -10000;
  if (volume >= 10000) return 0;
  return static_cast<int>(std::lround(2000.0 * std::log10(volume / 10000.0)));
}

}  // namespace

struct Movies::Movie {
  std::unique_ptr<MovieDecoder> decoder;
  int graph = -1;
  int feed = -1;
  int volume = 10000;
  bool playing = false;
  bool decoderEnded = false;
  int64_t startMs = 0;
  std::deque<MovieDecoder::Picture> pictures;  // decoded and not yet shown, in time order
  std::vector<int16_t> sound;                  // decoded and not yet handed to the feed
};

Movies::Movies(Graphs &graphs, AudioMixer &mixer) : graphs_(graphs), mixer_(mixer) {}

Movies::~Movies() {
  Forget();
}

int Movies::Open(const std::string &nativePath, uint64_t offset, uint64_t size,
                 std::string *error) {
  Forget();
  if (!opener_) {
    if (error) *error = "this program plays no movies";
    return -1;
  }
  auto movie = std::make_unique<Movie>();
  movie->decoder = opener_(nativePath, offset, size, error);
  if (!movie->decoder) return -1;
  movie->graph = graphs_.MakeEmpty(movie->decoder->Width(), movie->decoder->Height());
  if (movie->graph == -1) {
    if (error) *error = "has a picture size out of range";
    return -1;
  }
  movie_ = std::move(movie);
  // The graph shows the first picture before the movie starts.
  DecodeAhead(*movie_, 0);
  if (!movie_->pictures.empty()) {
    std::swap(graphs_.Modify(movie_->graph)->image, movie_->pictures.front().image);
    movie_->pictures.pop_front();
  }
  return movie_->graph;
}

int Movies::Play(int graph, int64_t nowMs) {
  Movie *movie = Find(graph);
  if (!movie) return -1;
  if (movie->playing) return 0;
  movie->playing = true;
  movie->startMs = nowMs;
  if (movie->decoder->HasSound() && soundOutput_) {
    movie->feed = mixer_.OpenPcmFeed(kMovieSoundRate, 2);
    mixer_.SetStreamVolume(movie->feed, HundredthsOfDb(movie->volume));
  }
  return 0;
}

int Movies::IsPlaying(int graph) const {
  const Movie *movie = Find(graph);
  if (!movie) return -1;
  return movie->playing ? 1 : 0;
}

int Movies::SetVolume(int graph, int volume) {
  Movie *movie = Find(graph);
  if (!movie) return -1;
  movie->volume = volume;
  if (movie->feed != -1) mixer_.SetStreamVolume(movie->feed, HundredthsOfDb(volume));
  return 0;
}

int Movies::Close(int graph) {
  if (!Find(graph)) return -1;
  Forget();
  return 0;
}

void Movies::Advance(int64_t nowMs) {
  if (!movie_ || !movie_->playing) return;
  Movie &movie = *movie_;
  if (!graphs_.Get(movie.graph)) {  // its owner deleted the graph (or the device was lost): the
                                    // movie is over
    Forget();
    return;
  }
  const double clock =
      movie.feed != -1
          ? movie.decoder->SoundStartSeconds() +
                static_cast<double>(mixer_.PcmFeedPlayedFrames(movie.feed)) / kMovieSoundRate
          : static_cast<double>(nowMs - movie.startMs) / 1000.0;
  DecodeAhead(movie, clock);

  // Once its sound has all been heard, what pictures remain follow the frame clock on from
  // where the sound left it.
  if (movie.feed != -1 && movie.decoderEnded && movie.sound.empty() &&
      mixer_.PcmFeedQueuedFrames(movie.feed) <= 0) {
    mixer_.ClosePcmFeed(movie.feed);
    movie.feed = -1;
    movie.startMs = nowMs - std::llround(clock * 1000);
  }

  // The latest picture whose time has come is shown; earlier ones were missed.
  size_t due = 0;
  while (due < movie.pictures.size() && movie.pictures[due].seconds <= clock) ++due;
  if (due > 0) {
    std::swap(graphs_.Modify(movie.graph)->image, movie.pictures[due - 1].image);
    movie.pictures.erase(movie.pictures.begin(), movie.pictures.begin() + static_cast<long>(due));
  }

  if (movie.decoderEnded && movie.pictures.empty() && movie.feed == -1) movie.playing = false;
}

Movies::Movie *Movies::Find(int graph) const {
  return movie_ && graph != -1 && movie_->graph == graph ? movie_.get() : nullptr;
}

void Movies::Forget() {
  if (movie_ && movie_->feed != -1) mixer_.ClosePcmFeed(movie_->feed);
  movie_.reset();
}

// Decodes until a picture later than `clock` waits and the feed holds enough sound.
void Movies::DecodeAhead(Movie &movie, double clock) {
  const auto soundQueued = [&] {
    const int inFeed = movie.feed != -1 ? mixer_.PcmFeedQueuedFrames(movie.feed) : 0;
    return inFeed + static_cast<int>(movie.sound.size() / 2);
  };
  while (!movie.decoderEnded) {
    const bool pictureWaits = !movie.pictures.empty() && movie.pictures.back().seconds > clock;
    const bool soundWanted = movie.feed != -1 && soundQueued() < kSoundAheadFrames;
    if (pictureWaits && !soundWanted) break;
    if (movie.pictures.size() >= kPicturesAhead && soundQueued() > 0) break;
    MovieDecoder::Picture picture;
    switch (movie.decoder->DecodeNext(&picture, &movie.sound)) {
      case MovieDecoder::Output::kPicture:
        movie.pictures.push_back(std::move(picture));
        break;
      case MovieDecoder::Output::kSound:
        break;
      case MovieDecoder::Output::kEnd:
        movie.decoderEnded = true;
        break;
    }
  }
  if (movie.feed != -1 && !movie.sound.empty()) {
    mixer_.FeedPcm(movie.feed, movie.sound.data(), static_cast<int>(movie.sound.size() / 2));
    movie.sound.clear();
  } else if (movie.feed == -1 && movie.playing) {
    movie.sound.clear();  // heard by nobody
  }
}

}  // namespace hotaru
