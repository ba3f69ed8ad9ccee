#include "media/mpeg_writer.h"

#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace hotaru {
namespace {

constexpr int kSoundRate = 44100;

struct CodecContextFree {
  void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct ScalerFree {
  void operator()(SwsContext *s) const { sws_freeContext(s); }
};

class Writer {
 public:
  ~Writer() {
    if (format_) {
      if (format_->pb) avio_closep(&format_->pb);
      avformat_free_context(format_);
    }
  }

  bool Write(const std::string &path, const MpegMovieSpec &spec) {
    spec_ = &spec;
    if (spec.width <= 0 || spec.height <= 0 || spec.width % 2 || spec.height % 2) {
      return Fail("the size must be even and positive");
    }
    if (avformat_alloc_output_context2(&format_, nullptr, "mpeg", path.c_str()) < 0 || !format_) {
      return Fail("the MPEG muxer is missing");
    }
    if (!OpenVideo() || (spec.makeSound && !OpenSound())) return false;
    if (avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
      return Fail("the file cannot be written");
    }
    if (avformat_write_header(format_, nullptr) < 0) return Fail("the header cannot be written");
    packet_.reset(av_packet_alloc());

    const double movieSeconds = static_cast<double>(spec.frames) / spec.framesPerSecond;
    const int64_t soundFrames = static_cast<int64_t>(movieSeconds * kSoundRate);
    int picture = 0;
    int64_t sample = 0;
    // Pictures and sound go in in time order so the muxer interleaves them evenly.
    while (picture < spec.frames || (sound_ && sample < soundFrames)) {
      const double pictureTime = static_cast<double>(picture) / spec.framesPerSecond;
      const double soundTime = static_cast<double>(sample) / kSoundRate;
      if (picture < spec.frames && (!sound_ || sample >= soundFrames || pictureTime <= soundTime)) {
        if (!EncodePicture(picture++)) return false;
      } else {
        if (!EncodeSound(sample)) return false;
        sample += sound_->frame_size;
      }
    }
    if (!Drain(video_.get(), videoStream_, nullptr)) return false;
    if (sound_ && !Drain(sound_.get(), soundStream_, nullptr)) return false;
    if (av_write_trailer(format_) < 0) return Fail("the end of the file cannot be written");
    return true;
  }

  const std::string &error() const { return error_; }

 private:
  bool Fail(const char *why) {
    error_ = why;
    return false;
  }

  bool OpenVideo() {
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    if (!codec) return Fail("the MPEG-1 video encoder is missing");
    video_.reset(avcodec_alloc_context3(codec));
    video_->width = spec_->width;
    video_->height = spec_->height;
    video_->time_base = AVRational{1, spec_->framesPerSecond};
    video_->framerate = AVRational{spec_->framesPerSecond, 1};
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    video_->bit_rate = 1500000;
    video_->gop_size = 12;
    video_->max_b_frames = 0;
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(video_.get(), codec, nullptr) < 0) {
      return Fail("the video encoder refuses the size or rate");
    }
    AVStream *stream = avformat_new_stream(format_, nullptr);
    videoStream_ = stream->index;
    avcodec_parameters_from_context(stream->codecpar, video_.get());
    stream->time_base = video_->time_base;
    yuv_.reset(av_frame_alloc());
    yuv_->format = AV_PIX_FMT_YUV420P;
    yuv_->width = spec_->width;
    yuv_->height = spec_->height;
    if (av_frame_get_buffer(yuv_.get(), 0) < 0) return Fail("out of memory");
    scaler_.reset(sws_getContext(spec_->width, spec_->height, AV_PIX_FMT_BGRA, spec_->width,
                                 spec_->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                 nullptr));
    return scaler_ != nullptr || Fail("the colour converter is missing");
  }

  bool OpenSound() {
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (!codec) return Fail("the MP2 encoder is missing");
    sound_.reset(avcodec_alloc_context3(codec));
    sound_->sample_fmt = AV_SAMPLE_FMT_S16;
    sound_->sample_rate = kSoundRate;
    sound_->bit_rate = 192000;
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&sound_->ch_layout, &stereo);
    sound_->time_base = AVRational{1, kSoundRate};
    if (avcodec_open2(sound_.get(), codec, nullptr) < 0) return Fail("the MP2 encoder refuses");
    AVStream *stream = avformat_new_stream(format_, nullptr);
    soundStream_ = stream->index;
    avcodec_parameters_from_context(stream->codecpar, sound_.get());
    stream->time_base = sound_->time_base;
    samples_.reset(av_frame_alloc());
    samples_->format = AV_SAMPLE_FMT_S16;
    samples_->sample_rate = kSoundRate;
    samples_->nb_samples = sound_->frame_size;
    av_channel_layout_copy(&samples_->ch_layout, &stereo);
    return av_frame_get_buffer(samples_.get(), 0) >= 0 || Fail("out of memory");
  }

  bool EncodePicture(int index) {
    Image picture = Image::Make32(spec_->width, spec_->height, false);
    picture.Fill(0xFF000000u);
    spec_->drawPicture(index, &picture);
    if (av_frame_make_writable(yuv_.get()) < 0) return Fail("out of memory");
    const uint8_t *planes[1] = {picture.pixels.data()};
    const int pitches[1] = {picture.Pitch()};
    sws_scale(scaler_.get(), planes, pitches, 0, spec_->height, yuv_->data, yuv_->linesize);
    yuv_->pts = index;
    return Drain(video_.get(), videoStream_, yuv_.get());
  }

  bool EncodeSound(int64_t first) {
    if (av_frame_make_writable(samples_.get()) < 0) return Fail("out of memory");
    spec_->makeSound(first, reinterpret_cast<int16_t *>(samples_->data[0]), sound_->frame_size);
    samples_->pts = first;
    return Drain(sound_.get(), soundStream_, samples_.get());
  }

  // Sends one frame (or the end, for nullptr) and writes every packet that comes out.
  bool Drain(AVCodecContext *codec, int stream, AVFrame *frame) {
    if (avcodec_send_frame(codec, frame) < 0) return Fail("the encoder failed");
    for (;;) {
      const int received = avcodec_receive_packet(codec, packet_.get());
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
      if (received < 0) return Fail("the encoder failed");
      av_packet_rescale_ts(packet_.get(), codec->time_base, format_->streams[stream]->time_base);
      packet_->stream_index = stream;
      if (av_interleaved_write_frame(format_, packet_.get()) < 0) {
        return Fail("the file cannot be written");
      }
    }
  }

  const MpegMovieSpec *spec_ = nullptr;
  AVFormatContext *format_ = nullptr;
  std::unique_ptr<AVCodecContext, CodecContextFree> video_;
  std::unique_ptr<AVCodecContext, CodecContextFree> sound_;
  std::unique_ptr<AVFrame, FrameFree> yuv_;
  std::unique_ptr<AVFrame, FrameFree> samples_;
  std::unique_ptr<AVPacket, PacketFree> packet_;
  std::unique_ptr<SwsContext, ScalerFree> scaler_;
  int videoStream_ = -1;
  int soundStream_ = -1;
  std::string error_;
};

}  // namespace

bool WriteMpegMovie(const std::string &path, const MpegMovieSpec &spec, std::string *error) {
  // Failures are reported through *error, not by the codec library on stderr.
  av_log_set_level(AV_LOG_ERROR);
  Writer writer;
  if (writer.Write(path, spec)) return true;
  if (error) *error = writer.error();
  return false;
}

}  // namespace hotaru
