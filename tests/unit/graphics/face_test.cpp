// The face picture of the message window: its placement modes for a picture and for a GRA
// entry, its second layer, and a face that narrows the text.

#include "text/face.h"
#include "text/message_window.h"
#include "unit/graphics/scene_fixture.h"

namespace hotaru::test {
namespace {

class FaceTest : public SceneTest {
 protected:
  void SetUp() override {
    Install({Picture("FACE1", 24, 30, 0xFF808080, 0xFFFFFF00), Picture("MOUTH", 4, 2, 0xFFFF0000)});
    g().spriteGraList = {"#F1", "FACE1,4,-3", "MOUTH,2,20", "#F2", "FACE1"};
    S(S_WINDOW_X) = 300;  // the window's x does not matter
    S(S_WINDOW_Y) = 70;   // its y; the window picture is 0 high while no window is built
    Set(557, 10);
    Set(558, 6);
  }
  void Set(int offset, int value) {
    e().settings.config[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
  }
  const FacePicture &face() { return g().face; }
};

TEST_F(FaceTest, PlacementModes) {
  struct Case {
    const char *name;
    int horizontal, vertical;
    int x, y;
  };
  // A 24 x 30 face, base (10, 6), window at y 70; the entry's face has offsets (4, -3).
  const Case cases[] = {
      {"FACE1", 0, 0, 10, 70 + 6 - 30},
      {"FACE1", 1, 1, 10 - 12, 70 + 6},
      {"FACE1", 2, 2, 10 - 24, 70 - 6},
      {"#F1", 0, 0, 10 + 4, 70 + 6 - 3 - 30},
      {"#F1", 1, 1, 10 + 4 - 12, 70 + 6 - 3 - 15},
      {"#F1", 2, 2, 10 + 4 - 24, 70 - 6 - 3},
  };
  for (const Case &c : cases) {
    Set(555, c.horizontal);
    Set(556, c.vertical);
    ShowFace(e(), c.name, -1);
    EXPECT_EQ(face().x, c.x) << c.name << " " << c.horizontal;
    EXPECT_EQ(face().y, c.y) << c.name << " " << c.vertical;
    EXPECT_EQ(GraphPixel(face().graph, 0, 0), 0xFFFFFF00u) << c.name;
    EXPECT_EQ(TakeTransition(), -1);
  }
}

TEST_F(FaceTest, AnEntryGivesTheFaceASecondLayer) {
  ShowFace(e(), "#f1", 2);
  EXPECT_EQ(face().name, "#F1");
  EXPECT_EQ(face().shown, 2);
  EXPECT_EQ(face().secondX, 2) << "offsets from the face";
  EXPECT_EQ(face().secondY, 20);
  EXPECT_EQ(GraphPixel(face().secondGraph, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(face().alpha, 255);
  EXPECT_EQ(TakeTransition(), 2);

  const int second = face().secondGraph;
  ShowFace(e(), "#F2", -1);
  EXPECT_EQ(face().shown, 1);
  EXPECT_EQ(face().secondGraph, -1);
  EXPECT_EQ(e().platform.graphs.Get(second), nullptr);
}

// The second layer stands at its offsets from the face, on the screen as in the snapshot
// that save thumbnails are made from.
TEST_F(FaceTest, ScreenAndSnapshotPutTheSecondLayerOnTheFace) {
  ShowFace(e(), "#F1", -1);
  const int x = face().x + 2, y = face().y + 20;
  S(S_WINDOW_SETTING) = 1;
  e().vars.G[PS_WINDOW_OPACITY] = 255;
  e().platform.renderer.Clear();
  DrawMessageWindow(e());
  EXPECT_EQ(ScreenPixel(x, y), 0xFF0000u) << "the mouth";
  EXPECT_EQ(ScreenPixel(x - 1, y), 0x808080u) << "the face beside it";
  const int shot = e().platform.softImages.Make(kScreenWidth, kScreenHeight);
  e().platform.softImages.Fill(shot, 0, 0, 0, 255);
  SnapshotFace(e(), shot);
  // The snapshot's blend rounds down: the colours' high bits tell them apart.
  EXPECT_EQ(SoftPixel(shot, x, y) & 0xF0F0F0, 0xF00000u);
  EXPECT_EQ(SoftPixel(shot, x - 1, y) & 0xF0F0F0, 0x707070u);
}

TEST_F(FaceTest, HiddenMissingAndNarrowingFaces) {
  Set(559, 1);
  S(188) = 200;  // the text area's width
  S(192) = 20;   // and the font size
  ShowFace(e(), "FACE1", -1);
  EXPECT_EQ(face().width, 24) << "kept when the face narrows the text";
  EXPECT_EQ(S(190), (200 - 24) / 20 - 1) << "characters per line beside the face";

  const int graph = face().graph;
  const std::string report = Reported([&] { ShowFace(e(), "#NOFACE", 3); });
  EXPECT_NE(report.find("GRA:#NOFACE"), std::string::npos) << report;
  EXPECT_EQ(face().name, "FACE1") << "a missing entry changes nothing";
  EXPECT_EQ(face().graph, graph);

  ShowFace(e(), "MISSING", 3);
  EXPECT_EQ(face().shown, 0);
  EXPECT_EQ(face().name, "") << "a face that does not load is forgotten";
  EXPECT_EQ(face().width, 0);
  EXPECT_EQ(S(190), 200 / 20 - 1) << "the text has the whole width again";
  EXPECT_EQ(TakeTransition(), 3);

  ShowFace(e(), "FACE1", -1);
  ShowFace(e(), "", 3);
  EXPECT_EQ(face().shown, 0);
  EXPECT_EQ(face().graph, -1);
  EXPECT_EQ(TakeTransition(), -1) << "hiding the face starts nothing";
}

}  // namespace
}  // namespace hotaru::test
