// The tutorial's full frame (close, skip, the pad) and its contextual popup (edge walk, closing,
// modal input, loading only popup roots).
#include "game/screens/tutorial_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/serializator.h"
#include "tests/support/fresh_root.h"

namespace {

// Records the kind of each event it receives. A kind is compared by address, as with
// &DskEventSkipTutorials::kKind, so plain pointers are enough.
class Listener : public Vyr::Object {
 public:
  using Vyr::Object::Object;
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return 1;
  }
  std::vector<const void*> kinds;
};

class TutorialFramesTest : public VyrTest::FreshRootTest {
 protected:
  // The pad is a member of this fixture, so the root must forget its address before the fixture is
  // destroyed.
  void TearDown() override {
    root->GetInputState().activePad = nullptr;
    FreshRootTest::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // This also lifts the input block, so a test that wants blocked input has to set the block after
  // pressing.
  void Press(int key) {
    Input().blocked = 0;
    Input().keys[key] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  }
  // The active pad stays connected; only its buttons are released, so a test can go on with
  // another button.
  void ClearKeys() {
    for (uint8_t& key : Input().keys) key = 0;
    for (uint8_t& button : pad.buttons) button = 0;
    Input().blocked = 0;
  }
  Vyr::VyrController pad{"pad"};
};

// GetEdgePoint is static and takes left, top, right and bottom, so no root or fixture is needed.
// For u = 0.4 the distance is 240: 200 along the top, then 40 down the right side, giving (500,
// 240). For u = 0.75 it is 450, which ends 150 along the bottom from the right corner, at x = 350.
TEST(TutorialEdgePointTest, TheEdgeIsWalkedClockwiseFromTheTopLeftCorner) {
  struct Case {
    float u;
    Vyr::Point2D<float> point;
  };
  // A popup of 200 x 100 at (300, 200): the edge is 600 long.
  const Case cases[] = {
      {0.0f, {300, 200}},  {0.25f, {450, 200}}, {0.4f, {500, 240}},
      {0.75f, {350, 300}}, {0.9f, {300, 260}},  {0.05f, {330, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.u);
    const Vyr::Point2D<float> p = DskContextualTutorialFrame::GetEdgePoint(300, 200, 500, 300, c.u);
    EXPECT_FLOAT_EQ(p.x, c.point.x);
    EXPECT_FLOAT_EQ(p.y, c.point.y);
  }
}

// B belongs to skipping, so without a skip button it neither closes the frame nor tells the
// listener. Y closes the frame even with the placeholder button.
TEST_F(TutorialFramesTest, AFrameWithoutASkipButtonOnlyCloses) {
  Vyr::StrongRef<DskTutorialFrame> frame(new DskTutorialFrame("Tutorial"));
  frame->Setup("tutorials\\missing");
  ASSERT_NE(frame->GetCloseButton(), nullptr) << "a placeholder stands in for the missing button";
  EXPECT_EQ(frame->GetSkipButton(), nullptr);
  EXPECT_TRUE(log->Contains("btn_close"));
  Vyr::StrongRef<Listener> listener(new Listener("listener"));
  frame->AddObserver(listener.Get());

  Input().activePad = &pad;
  pad.buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_PRESSED;
  frame->UpdateWidget(0.016f, {});
  EXPECT_TRUE(listener->kinds.empty());
  EXPECT_NE(frame->GetState(), Vyr::GUIFrame::DISAPPEARING);

  // Releases B and lifts any block left by the first update, so that the second update sees Y
  // alone.
  ClearKeys();
  pad.buttons[Vyr::VyrController::BUTTON_Y] = Vyr::KEY_PRESSED;
  frame->UpdateWidget(0.016f, {});
  EXPECT_EQ(frame->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_TRUE(listener->kinds.empty()) << "closing is not skipping";
}

TEST_F(TutorialFramesTest, TheContentsButtonEventsCloseOrSkipAndGoOn) {
  struct Case {
    int32_t id;
    bool closes;
    bool skips;
  };
  // Id 801 closes, 802 closes and also sends the skip event, and 803 does neither. All three are
  // answered with 1, so handling an event does not imply closing.
  const Case cases[] = {{801, true, false}, {802, true, true}, {803, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case needs a new frame, because a frame that is already disappearing would hide whether
    // the next event closes it.
    Vyr::StrongRef<DskTutorialFrame> frame(new DskTutorialFrame("Tutorial"));
    Vyr::StrongRef<Listener> listener(new Listener("listener"));
    frame->AddObserver(listener.Get());
    Vyr::Event activated(&Vyr::GUIEventActivated, c.id, nullptr);
    EXPECT_EQ(frame->ProcessEvent(&activated), 1);
    EXPECT_EQ(frame->GetState() == Vyr::GUIFrame::DISAPPEARING, c.closes);
    // Stops here on a wrong count, since the next line reads the first element.
    ASSERT_EQ(listener->kinds.size(), c.skips ? 1u : 0u);
    if (c.skips) EXPECT_EQ(listener->kinds[0], &DskEventSkipTutorials::kKind);
  }
}

// Returns a copy of the bytes, as the file is released at the end. The check is an EXPECT because
// the fatal form cannot be used in a function that returns a value.
std::vector<uint8_t> TreeOf(Vyr::Object* object) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(object));
  return file->Bytes();
}

TEST_F(TutorialFramesTest, OnlyAPopupRootLoadsAsAPopup) {
  Vyr::StrongRef<DskContextualTutorialFrame> stored(new DskContextualTutorialFrame("popup"));
  stored->SetSize({200, 100});
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  file->Bytes() = TreeOf(stored.Get());
  Vyr::StrongRef<DskContextualTutorialFrame> loaded(DskContextualTutorialFrame::LoadFromFile(file.Get()));
  ASSERT_NE(loaded.Get(), nullptr);
  // Gives back the loader's reference; the StrongRef above holds its own.
  loaded->Release();
  EXPECT_EQ(loaded->GetSize().x, 200);

  Vyr::StrongRef<DskPaperWidget> paper(new DskPaperWidget("paper"));
  // A new file starts at its beginning, while the old one has been read through already.
  file = new Vyr::VectorFile();
  file->Bytes() = TreeOf(paper.Get());
  // The paper widget is a valid tree of another class, so the refusal comes from the type of the
  // root and not from damaged data.
  EXPECT_EQ(DskContextualTutorialFrame::LoadFromFile(file.Get()), nullptr);
  EXPECT_EQ(DskContextualTutorialFrame::LoadFromFile(nullptr), nullptr);
}

TEST_F(TutorialFramesTest, APopupClosesOnAClickInsideEscapeOrThePadsBAndSwallowsEveryOtherInput) {
  struct Case {
    const char* what;
    int key;            // a key pressed, or 0
    int32_t x, y;       // the cursor
    bool padB;          // the pad's B pressed
    bool blockedFirst;  // something before the popup took the input
    bool closes;
  };
  // The popup covers x 300 to 500 and y 200 to 300, so (350, 250) is inside and (100, 100) is
  // outside. A block set earlier stops the mouse and the escape key, but not the pad's B.
  const Case cases[] = {
      {"click inside", 1, 350, 250, false, false, true},
      {"click outside", 1, 100, 100, false, false, false},
      {"escape", 27, 0, 0, false, false, true},
      {"escape already taken", 27, 0, 0, false, true, false},
      {"click inside already taken", 1, 350, 250, false, true, false},
      {"pad B even when taken", 0, 0, 0, true, true, true},
      {"nothing", 0, 0, 0, false, false, false},
  };
  Input().activePad = &pad;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearKeys();
    Vyr::StrongRef<Vyr::GUIWidget> parent(new Vyr::GUIWidget("parent"));
    Vyr::StrongRef<DskContextualTutorialFrame> popup(new DskContextualTutorialFrame("popup"));
    popup->SetPosition({300, 200, 0});
    popup->SetSize({200, 100});
    // The parent is there so that removal can be seen in the parent count; the StrongRef keeps the
    // popup alive after it has been taken out.
    parent->InsertObject(popup.Get());
    if (c.key) Press(c.key);
    if (c.padB) pad.buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_PRESSED;
    Input().cursorX = c.x;
    Input().cursorY = c.y;
    // Has to come after Press, which would set the block back to 0.
    Input().blocked = c.blockedFirst ? 1 : 0;
    popup->UpdateWidget(0.016f, {});
    EXPECT_EQ(popup->IsClosing(), c.closes);
    EXPECT_TRUE(Input().blocked) << "nothing after the popup takes this frame's input";
    EXPECT_EQ(popup->GetParentCount(), 1u) << "it stays until the next update";

    ClearKeys();
    // With all input cleared, this update shows only the effect of the earlier one: a closing
    // popup leaves its parent and returns 0, an open one stays and returns 1.
    const int result = popup->UpdateWidget(0.016f, {});
    EXPECT_EQ(popup->GetParentCount(), c.closes ? 0u : 1u);
    EXPECT_EQ(result, c.closes ? 0 : 1);
  }
}

}  // namespace
