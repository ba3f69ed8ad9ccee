/*
 * Decodes a movie stored in a byte range of a file into BGRA pictures and 16-bit stereo sound.
 * FFmpeg's demuxer pulls bytes through ReadRange and SeekRange, which confine it to that range.
 * Open must succeed before DecodeNext is called; DecodeNext then moves packets from the demuxer to
 * the two decoders and returns one converted picture or piece of sound at a time. Both kinds of
 * output share one frame, and picture times count from the start of the container.
 */
#include "platform/ffmpeg/ffmpeg_movie_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace hotaru {
namespace {

constexpr int kIoBufferBytes = 32 * 1024;

// The byte range the movie lives in, read through the platform's file layer.
struct ByteRange {
  FileReader file;
  uint64_t offset;
  uint64_t size;
  // Relative to offset and never above size, so the subtraction in ReadRange cannot wrap.
  uint64_t position = 0;

  ByteRange(const std::string &path, uint64_t start, uint64_t length)
      : file(path), offset(start), size(length) {}
};

// Called by FFmpeg to fill its buffer. A request past the end is shortened: with a size of 100000
// and a position of 98304, asking for 32768 bytes yields 1696, and the next call reports the end.
int ReadRange(void *opaque, uint8_t *out, int wanted) {
  auto *range = static_cast<ByteRange *>(opaque);
  const uint64_t left = range->size - range->position;
  if (left == 0) return AVERROR_EOF;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(left, static_cast<uint64_t>(wanted)));
  if (!range->file.ReadAt(range->offset + range->position, out, n)) return AVERROR(EIO);
  range->position += n;
  return static_cast<int>(n);
}

// Moves only the position; the file itself is positioned by ReadAt. The demuxer sees the range as
// a whole file that starts at 0.
int64_t SeekRange(void *opaque, int64_t where, int whence) {
  auto *range = static_cast<ByteRange *>(opaque);
  // FFmpeg may add this flag to whence, and the comparisons below need the plain value.
  whence &= ~AVSEEK_FORCE;
  // A question about the size, not a seek: the position must stay as it is.
  if (whence == AVSEEK_SIZE) return static_cast<int64_t>(range->size);
  int64_t target = where;
  if (whence == SEEK_CUR) target += static_cast<int64_t>(range->position);
  if (whence == SEEK_END) target += static_cast<int64_t>(range->size);
  // The end itself is a valid target; the next read there reports the end of the file.
  if (target < 0 || static_cast<uint64_t>(target) > range->size) return AVERROR(EINVAL);
  range->position = static_cast<uint64_t>(target);
  return target;
}

struct CodecContextFree {
  void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;

class FfmpegMovieDecoder final : public MovieDecoder {
 public:
  // Also runs after an Open that failed halfway, so every pointer here may still be null, which
  // these calls accept. The format context goes before the I/O context it reads through, and
  // range_, which the callbacks use, is destroyed only after this body.
  ~FfmpegMovieDecoder() override {
    sws_freeContext(scaler_);
    swr_free(&resampler_);
    av_channel_layout_uninit(&resamplerLayout_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avformat_close_input(&format_);
    // FFmpeg may have replaced the buffer given to avio_alloc_context, so the current one is
    // freed. Freeing the context does not free it.
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
  }

  // Sets up the chain in order: byte range, I/O context, demuxer, decoders, then the frame and
  // packet. A failure returns at once with a reason and leaves the cleanup to the destructor.
  bool Open(const std::string &path, uint64_t offset, uint64_t size, std::string *error) {
    range_ = std::make_unique<ByteRange>(path, offset, size);
    if (!range_->file.ok()) return Fail(error, "cannot be read");
    auto *buffer = static_cast<uint8_t *>(av_malloc(kIoBufferBytes));
    if (!buffer) return Fail(error, "out of memory");
    io_ =
        avio_alloc_context(buffer, kIoBufferBytes, 0, range_.get(), ReadRange, nullptr, SeekRange);
    if (!io_) {
      // Without a context nothing owns the buffer yet, so the destructor could not find it.
      av_free(buffer);
      return Fail(error, "out of memory");
    }
    format_ = avformat_alloc_context();
    if (!format_) return Fail(error, "out of memory");
    format_->pb = io_;
    // Tells FFmpeg that pb belongs to the caller, so closing the input leaves io_ for the
    // destructor.
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure this call frees the context and sets format_ to null, so the destructor does not
    // free it again.
    if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) {
      return Fail(error, "is not a movie this engine can read");
    }
    if (avformat_find_stream_info(format_, nullptr) < 0) {
      return Fail(error, "has no streams that can be read");
    }
    // Containers need not start at time 0; StreamSeconds subtracts this so that the movie does.
    origin_ = format_->start_time == AV_NOPTS_VALUE
                  ? 0.0
                  : static_cast<double>(format_->start_time) / AV_TIME_BASE;

    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0) return Fail(error, "has no pictures");
    video_ = OpenCodec(videoStream_);
    if (!video_) return Fail(error, "has pictures in a format this engine cannot decode");
    // The first size is kept for the whole movie; ConvertPicture scales to it.
    width_ = video_->width;
    height_ = video_->height;
    if (!ValidImageSize(width_, height_)) return Fail(error, "has a picture size out of range");

    // Passing the video stream makes FFmpeg prefer sound from the same program.
    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (audioStream_ >= 0) audio_ = OpenCodec(audioStream_);
    // Sound is optional: a missing stream or one without a usable decoder leaves a silent movie,
    // not an error. Resetting the index also lets the loop below discard that stream.
    if (!audio_) audioStream_ = -1;
    hasSound_ = audio_ != nullptr;
    // Sound that would begin before the movie's start counts as beginning at 0.
    if (hasSound_) soundStart_ = std::max(0.0, StreamSeconds(audioStream_, StartOf(audioStream_)));

    // The demuxer drops packets of the unused streams, so DecodeNext need not read through them.
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
      if (static_cast<int>(i) != videoStream_ && static_cast<int>(i) != audioStream_) {
        format_->streams[i]->discard = AVDISCARD_ALL;
      }
    }
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) return Fail(error, "out of memory");
    return true;
  }

  // Asks the decoders for finished frames first and reads another packet only when neither has
  // one, since a decoder may refuse input while output waits. One packet may give no frame or
  // several, hence the loop. Frames that cannot be converted are passed over.
  Output DecodeNext(Picture *picture, std::vector<int16_t> *sound) override {
    for (;;) {
      if (video_ && avcodec_receive_frame(video_.get(), frame_) == 0) {
        const bool converted = ConvertPicture(picture);
        av_frame_unref(frame_);
        if (converted) return Output::kPicture;
        continue;
      }
      if (audio_ && avcodec_receive_frame(audio_.get(), frame_) == 0) {
        const bool converted = ConvertSound(sound);
        av_frame_unref(frame_);
        if (converted) return Output::kSound;
        continue;
      }
      // Tested only after both decoders were asked, so the frames they held back still come out
      // before the end is reported.
      if (flushed_) return Output::kEnd;
      if (av_read_frame(format_, packet_) < 0) {
        // The end of the file: what the decoders still hold comes out, then the end.
        if (video_) avcodec_send_packet(video_.get(), nullptr);
        if (audio_) avcodec_send_packet(audio_.get(), nullptr);
        // Set once: a decoder that is being drained takes no more packets.
        flushed_ = true;
        continue;
      }
      AVCodecContext *codec = packet_->stream_index == videoStream_   ? video_.get()
                              : packet_->stream_index == audioStream_ ? audio_.get()
                                                                      : nullptr;
      // A damaged packet is skipped; the decoder resynchronises on the next one.
      if (codec) avcodec_send_packet(codec, packet_);
      // av_read_frame hands over a reference to the data, which must be released even when no
      // decoder took the packet.
      av_packet_unref(packet_);
    }
  }

 private:
  static bool Fail(std::string *error, const char *why) {
    if (error) *error = why;
    return false;
  }

  // Returns null when there is no decoder for the stream or it does not open; the owning pointer
  // frees a context that was only partly set up.
  CodecContext OpenCodec(int stream) {
    const AVCodecParameters *parameters = format_->streams[stream]->codecpar;
    const AVCodec *codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    CodecContext context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), parameters) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0) {
      return nullptr;
    }
    return context;
  }

  int64_t StartOf(int stream) const { return format_->streams[stream]->start_time; }

  // Converts a timestamp in the stream's own units to seconds from the movie's start. With a time
  // base of 1/90000 and an origin of 0.5, timestamp 135000 gives 1.5 - 0.5 = 1.0. A missing
  // timestamp gives 0.
  double StreamSeconds(int stream, int64_t timestamp) const {
    if (timestamp == AV_NOPTS_VALUE) return 0;
    return static_cast<double>(timestamp) * av_q2d(format_->streams[stream]->time_base) - origin_;
  }

  // Every picture is scaled to the size of the first, so the graph it lands on keeps its size.
  bool ConvertPicture(Picture *picture) {
    if (!ValidImageSize(frame_->width, frame_->height)) return false;
    // Returns the same scaler while size and format stay the same, and otherwise frees it and
    // makes a new one.
    scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                   static_cast<AVPixelFormat>(frame_->format), width_, height_,
                                   AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    // The caller's image is used again when it already has the right size, which saves an
    // allocation per picture.
    if (picture->image.width != width_ || picture->image.height != height_) {
      picture->image = Image::Make32(width_, height_, false);
    }
    uint8_t *planes[1] = {picture->image.pixels.data()};
    const int pitches[1] = {picture->image.Pitch()};
    if (sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, pitches) !=
        height_) {
      return false;
    }
    // A picture without a timestamp is placed one frame after the last: at 25 frames a second,
    // 0.04 s later. Rates below 1, such as an unknown rate of 0, count as 1.
    const int64_t timestamp = frame_->best_effort_timestamp;
    const double frameSeconds = 1.0 / std::max(1.0, av_q2d(video_->framerate));
    picture->seconds = timestamp == AV_NOPTS_VALUE ? lastPictureSeconds_ + frameSeconds
                                                   : StreamSeconds(videoStream_, timestamp);
    lastPictureSeconds_ = picture->seconds;
    return true;
  }

  // Appends to sound and keeps what it already holds. The resampler is rebuilt whenever the rate,
  // sample format or channel layout of the frames changes, as it is set up for one input form.
  bool ConvertSound(std::vector<int16_t> *sound) {
    if (frame_->nb_samples <= 0 || frame_->sample_rate <= 0) return false;
    if (!resampler_ || frame_->sample_rate != resamplerRate_ ||
        frame_->format != resamplerFormat_ ||
        av_channel_layout_compare(&frame_->ch_layout, &resamplerLayout_) != 0) {
      swr_free(&resampler_);
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      if (swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16, kMovieSoundRate,
                              &frame_->ch_layout, static_cast<AVSampleFormat>(frame_->format),
                              frame_->sample_rate, 0, nullptr) < 0 ||
          swr_init(resampler_) < 0) {
        swr_free(&resampler_);
        return false;
      }
      resamplerRate_ = frame_->sample_rate;
      resamplerFormat_ = frame_->format;
      av_channel_layout_uninit(&resamplerLayout_);
      // A deep copy, because the frame's own layout goes away when the frame is released.
      av_channel_layout_copy(&resamplerLayout_, &frame_->ch_layout);
    }
    // An upper bound that includes samples the resampler still holds from earlier frames.
    const int room = swr_get_out_samples(resampler_, frame_->nb_samples);
    if (room <= 0) return false;
    const size_t start = sound->size();
    sound->resize(start + static_cast<size_t>(room) * 2);
    uint8_t *out[1] = {reinterpret_cast<uint8_t *>(sound->data() + start)};
    const int made =
        swr_convert(resampler_, out, room, const_cast<const uint8_t **>(frame_->extended_data),
                    frame_->nb_samples);
    // Cuts the vector to what was made, two values per stereo sample: with 100 values before, room
    // for 1200 and 1152 made, it grows to 2500 and ends at 2404. An error counts as 0.
    sound->resize(start + static_cast<size_t>(std::max(made, 0)) * 2);
    return made > 0;
  }

  // On the heap because the I/O context keeps its address.
  std::unique_ptr<ByteRange> range_;
  AVIOContext *io_ = nullptr;
  AVFormatContext *format_ = nullptr;
  CodecContext video_;
  CodecContext audio_;
  int videoStream_ = -1;
  int audioStream_ = -1;
  double origin_ = 0;
  AVFrame *frame_ = nullptr;
  AVPacket *packet_ = nullptr;
  // Set when the file has ended and the decoders were told to give out what remains.
  bool flushed_ = false;
  SwsContext *scaler_ = nullptr;
  SwrContext *resampler_ = nullptr;
  // The input form resampler_ was built for; ConvertSound compares each frame with these three.
  int resamplerRate_ = 0;
  int resamplerFormat_ = -1;
  AVChannelLayout resamplerLayout_{};
  // Gives pictures without a timestamp a time to count on from.
  double lastPictureSeconds_ = 0;
};

}  // namespace

std::unique_ptr<MovieDecoder> OpenFfmpegMovie(const std::string &nativePath, uint64_t offset,
                                              uint64_t size, std::string *error) {
  // Damaged movies are reported once by the caller, not by the codec library on stderr.
  av_log_set_level(AV_LOG_QUIET);
  auto decoder = std::make_unique<FfmpegMovieDecoder>();
  // A failed Open destroys the decoder here, which frees whatever it had set up.
  if (!decoder->Open(nativePath, offset, size, error)) return nullptr;
  return decoder;
}

}  // namespace hotaru
