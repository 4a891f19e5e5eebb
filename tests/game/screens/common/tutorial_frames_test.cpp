// The tutorial's full frame (close, skip, the pad) and its contextual popup (edge walk, closing,
// modal input, loading only popup roots).
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/common/tutorial_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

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
  void TearDown() override {
    root->GetInputState().activePad = nullptr;
    FreshRootTest::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  void Press(int key) {
    Input().blocked = 0;
    Input().keys[key] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  }
  void ClearKeys() {
    for (uint8_t& key : Input().keys) key = 0;
    for (uint8_t& button : pad.buttons) button = 0;
    Input().blocked = 0;
    Input().autoUnblock = 1;
  }
  Vyr::VyrController pad{"pad"};
};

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
  const Case cases[] = {{801, true, false}, {802, true, true}, {803, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Vyr::StrongRef<DskTutorialFrame> frame(new DskTutorialFrame("Tutorial"));
    Vyr::StrongRef<Listener> listener(new Listener("listener"));
    frame->AddObserver(listener.Get());
    Vyr::Event activated(&Vyr::GUIEventActivated, c.id, nullptr);
    EXPECT_EQ(frame->ProcessEvent(&activated), 1);
    EXPECT_EQ(frame->GetState() == Vyr::GUIFrame::DISAPPEARING, c.closes);
    ASSERT_EQ(listener->kinds.size(), c.skips ? 1u : 0u);
    if (c.skips) { EXPECT_EQ(listener->kinds[0], &DskEventSkipTutorials::kKind); }
  }
}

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
  loaded->Release();
  EXPECT_EQ(loaded->GetSize().x, 200);

  Vyr::StrongRef<DskPaperWidget> paper(new DskPaperWidget("paper"));
  file = new Vyr::VectorFile();
  file->Bytes() = TreeOf(paper.Get());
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
    parent->InsertObject(popup.Get());
    if (c.key) Press(c.key);
    if (c.padB) pad.buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_PRESSED;
    Input().cursorX = c.x;
    Input().cursorY = c.y;
    Input().blocked = c.blockedFirst ? 1 : 0;
    Input().autoUnblock = 0;
    popup->UpdateWidget(0.016f, {});
    EXPECT_EQ(popup->IsClosing(), c.closes);
    EXPECT_TRUE(Input().blocked) << "nothing after the popup takes this frame's input";
    EXPECT_TRUE(Input().autoUnblock) << "only for this frame";
    EXPECT_EQ(popup->GetParentCount(), 1u) << "it stays until the next update";

    ClearKeys();
    const int result = popup->UpdateWidget(0.016f, {});
    EXPECT_EQ(popup->GetParentCount(), c.closes ? 0u : 1u);
    EXPECT_EQ(result, c.closes ? 0 : 1);
  }
}

// A tutorial frame file with a text and the common controls: a close button and, when asked, a
// skip button.
std::vector<uint8_t> TutorialFrameFile(bool withSkip) {
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("content", {0, 0, 0}, false, true, true));
  frame->SetSize({400, 300});
  frame->InsertObject(new Vyr::GUITextWidget("text", "words", false, nullptr, {10, 10, 0}, Vyr::Color(0xFFFFFFFFu),
                                             0, 300, 100),
                      Vyr::GUIWidget::WIDGETS);
  auto* controls = new Vyr::GUIWidget("common_controls", {0, 240, 0});
  controls->InsertObject(new Vyr::GUIButton("btn_close", {200, 0, 0}, DskTutorialFrame::kCloseEventId));
  if (withSkip) controls->InsertObject(new Vyr::GUIButton("btn_skip", {10, 0, 0}, DskTutorialFrame::kSkipEventId));
  frame->InsertObject(controls, Vyr::GUIWidget::WIDGETS);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  EXPECT_TRUE(frame->Export(0, file.Get()));
  return file->Bytes();
}

class TutorialContentTest : public TutorialFramesTest {
 protected:
  void SetUp() override {
    TutorialFramesTest::SetUp();
    package = new VyrTest::MemoryPackage();
    root->InsertObject(package, Vyr::Root::PACKAGES);
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  }
  void TearDown() override {
    game.Reset();
    TutorialFramesTest::TearDown();
  }
  void SetTextSize(uint8_t size) { game->GetDuskvaneData().settings.CurrentProfile().textUiSize = size; }
  VyrTest::MemoryPackage* package = nullptr;
  Vyr::StrongRef<DuskvaneGame> game;
};

TEST_F(TutorialContentTest, ThePadsBSkipsVisiblyEvenWhenTheInputIsTakenAndItsYCloses) {
  package->Put("tutorials\\skippable.proto_frm", TutorialFrameFile(true));
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "B" : "Y");
    Vyr::StrongRef<DskTutorialFrame> frame(new DskTutorialFrame("Tutorial"));
    frame->Setup("tutorials\\skippable");
    ASSERT_NE(frame->GetSkipButton(), nullptr);
    EXPECT_EQ(frame->GetTextWidgetCount(), 1u);
    Vyr::StrongRef<Listener> listener(new Listener("listener"));
    frame->AddObserver(listener.Get());
    ClearKeys();
    Input().activePad = &pad;
    pad.buttons[skip ? Vyr::VyrController::BUTTON_B : Vyr::VyrController::BUTTON_Y] = Vyr::KEY_PRESSED;
    Input().blocked = 1;
    frame->UpdateWidget(0.016f, {});
    EXPECT_EQ(frame->GetState(), Vyr::GUIFrame::DISAPPEARING);
    Vyr::GUIButton* pressed = skip ? frame->GetSkipButton() : frame->GetCloseButton();
    EXPECT_GT(pressed->pressHighlight, 0.0f) << "the button shows the press";
    ASSERT_EQ(listener->kinds.size(), skip ? 1u : 0u);
    if (skip) { EXPECT_EQ(listener->kinds[0], &DskEventSkipTutorials::kKind); }
  }
}

TEST_F(TutorialContentTest, TheLargeInterfaceFallsBackToTheRegularContentWithALogLine) {
  package->Put("tutorials\\frame.proto_frm", TutorialFrameFile(false));
  Vyr::StrongRef<DskContextualTutorialFrame> stored(new DskContextualTutorialFrame("popup"));
  stored->SetSize({200, 100});
  package->Put("tutorials\\popup.vyr", TreeOf(stored.Get()));
  stored->SetSize({250, 125});
  package->Put("tutorials\\sized_big.vyr", TreeOf(stored.Get()));
  stored->SetSize({200, 100});
  package->Put("tutorials\\sized.vyr", TreeOf(stored.Get()));
  SetTextSize(2);

  Vyr::StrongRef<DskContextualTutorialFrame> popup(DskContextualTutorialFrame::Create("tutorials\\popup.vyr"));
  ASSERT_NE(popup.Get(), nullptr);
  popup->Release();
  EXPECT_EQ(popup->GetSize().x, 200);
  EXPECT_TRUE(log->Contains("Could not open file tutorials\\popup_big.vyr in any package"));
  EXPECT_TRUE(log->Contains(
      "DskGUIHelpers::LoadVyrFile -> .big file missing for tutorials\\popup.vyr -> Fallback to regular file"));

  log->Clear();
  Vyr::StrongRef<DskContextualTutorialFrame> large(DskContextualTutorialFrame::Create("tutorials\\sized.vyr"));
  ASSERT_NE(large.Get(), nullptr);
  large->Release();
  EXPECT_EQ(large->GetSize().x, 250) << "the large variant first";
  EXPECT_FALSE(log->Contains("Fallback"));

  log->Clear();
  Vyr::StrongRef<DskTutorialFrame> frame(new DskTutorialFrame("Tutorial"));
  frame->Setup("tutorials\\frame");
  EXPECT_TRUE(log->Contains(".big file missing for tutorials\\frame.proto_frm -> Fallback to regular file"));
  EXPECT_EQ(frame->GetTextWidgetCount(), 1u) << "the regular content was imported";
  EXPECT_FALSE(log->Contains("btn_close"));

  log->Clear();
  EXPECT_EQ(DskContextualTutorialFrame::Create("tutorials\\none.vyr"), nullptr);
  EXPECT_TRUE(log->Contains("DskContextualTutorialFrame::Create('tutorials\\none.vyr') -> failed"));
}

TEST_F(TutorialContentTest, AStoredTreeOfAnotherClassNeverBecomesAPopup) {
  // A paper widget under the popup's name: nothing is made and the miss is reported.
  Vyr::StrongRef<DskPaperWidget> paper(new DskPaperWidget("paper"));
  package->Put("tutorials\\paper.vyr", TreeOf(paper.Get()));
  package->Put("tutorials\\garbage.vyr", std::string_view("not a tree"));
  for (const char* path : {"tutorials\\paper.vyr", "tutorials\\garbage.vyr"}) {
    SCOPED_TRACE(path);
    log->Clear();
    EXPECT_EQ(DskContextualTutorialFrame::Create(path), nullptr);
    EXPECT_TRUE(log->Contains("-> failed"));
  }
}

}  // namespace
