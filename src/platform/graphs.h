#pragma once
// Graphs: images the renderer draws. Made from soft images (a copy of their pixels),
// as rule graphs from 8-bit soft images, or empty (to receive a copy of the screen).

#include <cstdint>
#include <functional>

#include "platform/handle_table.h"
#include "platform/image.h"

namespace hotaru {

struct Graph {
  Image image;  // 32-bit BGRA; for a rule graph an 8-bit image of rule values 0-255
  bool rule = false;
  // Unique to these pixels among all graphs ever made: a new graph, or new pixels in one,
  // get a new version, so that a draw of it is known to differ from the last frame's.
  uint64_t version = 0;
};

class Graphs {
 public:
  static constexpr int kHandleBase = 0x40000000;
  static constexpr int kCapacity = 32768;
  static_assert(kHandleBase % (1 << HandleTable<Graph>::kHandleBits) == 0,
                "the base lies above a handle's generation and index bits");

  Graphs() : table_(kHandleBase, kCapacity) {}

  // A 32-bit copy of the pixels: a paletted image is expanded through its palette, and a
  // plain 32-bit image becomes opaque. -1 for an empty or malformed image.
  int FromSoftImage(const Image &source);
  // Rule values are the grey level of each pixel's palette colour (blue channel), or the
  // blue byte of a 32-bit image.
  int RuleFromSoftImage(const Image &source);
  int MakeEmpty(int width, int height);  // opaque black
  int Delete(int handle);
  void DeleteAll();
  int Size(int handle, int *width, int *height) const;

  const Graph *Get(int handle) const { return table_.Get(handle); }
  // The graph, to change its pixels: it gets a new version. nullptr for a missing handle.
  Graph *Modify(int handle);
  int LiveCount() const { return table_.LiveCount(); }

  // Called before a graph's pixels change or a graph goes: the renderer makes the draws it
  // is keeping from the pixels as they still are.
  void SetBeforeChange(std::function<void()> listener) { beforeChange_ = std::move(listener); }

 private:
  int Add(Graph graph);
  void BeforeChange() {
    if (beforeChange_) beforeChange_();
  }

  HandleTable<Graph> table_;
  uint64_t nextVersion_ = 1;
  std::function<void()> beforeChange_;
};

}  // namespace hotaru
