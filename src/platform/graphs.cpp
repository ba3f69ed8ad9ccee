/*
 * Keeps the images that the renderer draws in a handle table and stamps them with version numbers.
 * The functions that make a graph fill in a new one and pass it to Add, while Modify stamps an
 * existing one again. Changing or removing graphs calls the listener first, while the old pixels
 * are still there; adding one does not, as it alters no existing pixels.
 */
#include "platform/graphs.h"

#include <cstring>

namespace hotaru {

int Graphs::FromSoftImage(const Image &source) {
  if (!source.WellFormed()) return -1;
  Graph graph;
  graph.image = Image::Make32(source.width, source.height, true);
  uint8_t *out = graph.image.pixels.data();
  const uint8_t *in = source.pixels.data();
  const size_t count = static_cast<size_t>(source.width) * source.height;
  if (source.bytesPerPixel == 1) {
    for (size_t i = 0; i < count; ++i) std::memcpy(out + 4 * i, &source.palette[in[i]], 4);
  } else if (source.hasAlpha) {
    std::memcpy(out, in, count * 4);
  } else {
    // A plain image's alpha byte means nothing; as a graph it is an opaque picture.
    for (size_t i = 0; i < count; ++i) {
      std::memcpy(out + 4 * i, in + 4 * i, 3);
      out[4 * i + 3] = 255;
    }
  }
  return Add(std::move(graph));
}

int Graphs::RuleFromSoftImage(const Image &source) {
  if (!source.WellFormed()) return -1;
  Graph graph;
  graph.rule = true;
  graph.image = Image::Make8(source.width, source.height);
  // A grey palette makes Pixel() of a rule graph show its values as grey levels.
  for (uint32_t v = 0; v < 256; ++v) graph.image.palette[v] = 0xFF000000u | v * 0x010101u;
  uint8_t *out = graph.image.pixels.data();
  const uint8_t *in = source.pixels.data();
  const size_t count = static_cast<size_t>(source.width) * source.height;
  if (source.bytesPerPixel == 1) {
    // The cast keeps the low byte of the palette colour, its blue: 0xFF402010 becomes 0x10.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(source.palette[in[i]]);
  } else {
    for (size_t i = 0; i < count; ++i) out[i] = in[4 * i];
  }
  return Add(std::move(graph));
}

int Graphs::MakeEmpty(int width, int height) {
  if (!ValidImageSize(width, height)) return -1;
  Graph graph;
  graph.image = Image::Make32(width, height, true);
  graph.image.Fill(0xFF000000u);
  return Add(std::move(graph));
}

int Graphs::Add(Graph graph) {
  // Add and Modify draw on the same rising counter, so the number of a deleted graph does not come
  // back with a later one.
  graph.version = nextVersion_++;
  return table_.Add(std::move(graph));
}

int Graphs::Delete(int handle) {
  // A missing handle is turned away before the listener is called.
  if (!table_.Get(handle)) return -1;
  BeforeChange();
  table_.Remove(handle);
  return 0;
}

void Graphs::DeleteAll() {
  BeforeChange();
  table_.Clear();
}

Graph *Graphs::Modify(int handle) {
  Graph *graph = table_.Get(handle);
  if (!graph) return nullptr;
  // The listener has to run before the caller gets the pointer and writes through it. A pointer
  // kept for later writes would bypass both this call and the new version, so Modify is needed
  // again for each round of changes.
  BeforeChange();
  graph->version = nextVersion_++;
  return graph;
}

int Graphs::Size(int handle, int *width, int *height) const {
  const Graph *graph = table_.Get(handle);
  if (!graph) return -1;
  // Either pointer may be null when the caller wants just the other measure.
  if (width) *width = graph->image.width;
  if (height) *height = graph->image.height;
  return 0;
}

}  // namespace hotaru
