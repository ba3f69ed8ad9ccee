/*
 * Encodes PCM samples held in memory into a complete Ogg Vorbis stream with libvorbis. The three
 * header packets go out first; the samples then follow in small pieces, and after each piece Drain
 * moves the finished packets through the Ogg stream into pages. A write of zero samples marks the
 * end, after which a last drain and flush bring out what is still held back.
 */
#include "authoring/ogg_vorbis_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace hotaru {
namespace {

constexpr int kBlockFrames = 1024;

// The encoder's structures, cleared in the reverse order of their making.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Set once dsp, block and stream are initialised. When the encoder refuses the settings it is
  // still false, and the destructor clears only info and comment.
  bool dspReady = false;
  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (dspReady) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // A copy would clear the same library memory a second time.
  Encoder(const Encoder &) = delete;
  Encoder &operator=(const Encoder &) = delete;
};

// A page only points into the stream's own memory, so its bytes are copied before the next call on
// the stream.
void Append(std::vector<uint8_t> &out, const ogg_page &page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Hands the analysed blocks to the stream and writes the pages that are complete.
void Drain(Encoder &enc, std::vector<uint8_t> &out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
    // No packet is taken here: the block goes to the bitrate management, which hands out the
    // packets in the loop below.
    vorbis_analysis(&enc.block, nullptr);
    vorbis_bitrate_addblock(&enc.block);
    while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
      ogg_stream_packetin(&enc.stream, &packet);
      while (ogg_stream_pageout(&enc.stream, &page)) Append(out, page);
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(std::span<const int16_t> samples, int channels, int rate,
                                     float quality) {
  if (channels < 1 || channels > 2 || rate < 1) return {};
  Encoder enc;
  if (vorbis_encode_init_vbr(&enc.info, channels, rate, quality) != 0) return {};
  vorbis_analysis_init(&enc.dsp, &enc.info);
  vorbis_block_init(&enc.dsp, &enc.block);
  // The file holds a single stream, so a fixed serial number is enough.
  ogg_stream_init(&enc.stream, 1);
  enc.dspReady = true;

  std::vector<uint8_t> out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &comments);
  ogg_stream_packetin(&enc.stream, &codebooks);
  // Flushing, rather than waiting for full pages, ends the page behind the headers; Vorbis
  // requires the audio to begin on a fresh one.
  ogg_page page;
  while (ogg_stream_flush(&enc.stream, &page)) Append(out, page);

  // Samples that do not fill a last frame are dropped: 5 samples of stereo make 2 frames.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  for (size_t done = 0; done < frames;) {
    const int n = static_cast<int>(std::min<size_t>(kBlockFrames, frames - done));
    float **buffer = vorbis_analysis_buffer(&enc.dsp, n);
    // The library wants one array of floats per channel, so the samples are taken apart and
    // scaled: -32768 becomes -1.0.
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = samples[(done + static_cast<size_t>(i)) * static_cast<size_t>(channels) +
                               static_cast<size_t>(c)] /
                       32768.0f;
    vorbis_analysis_wrote(&enc.dsp, n);
    Drain(enc, out);
    done += static_cast<size_t>(n);
  }
  vorbis_analysis_wrote(&enc.dsp, 0);  // the end of the stream
  // The end mark releases the last blocks, and the flush after it writes the page that is not yet
  // full.
  Drain(enc, out);
  while (ogg_stream_flush(&enc.stream, &page)) Append(out, page);
  return out;
}

}  // namespace hotaru
