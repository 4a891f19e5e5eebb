// The solo-start popup: the result each layout's buttons give, the pad's buttons answering as the
// clicks do, and a press outside closing it without a result.
#include "game/screens/common/solo_start_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

constexpr int kLeftMouse = 1;

class Results : public Vyr::Object {
 public:
  Results() : Vyr::Object("results") {}
  // Compares the event's kind first and casts afterwards, since the parameter belongs to
  // Vyr::Event and not to the base. Other events are answered too but leave no trace.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskSoloStartResultEvent) heard.push_back(static_cast<Vyr::Event*>(event)->param);
    return answer;
  }
  std::vector<int32_t> heard;
  // What the observer returns to the sender. The click test expects this 0 to come back out of the
  // popup's own ProcessEvent.
  int answer = 0;
};

struct Pad : Vyr::VyrController {
  Pad() : Vyr::VyrController("pad") {}
};

class SoloStartPopupTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::GraphicsSettings settings;
    // The width matters to the test of the position: a layout 400 wide is centred at (1280 - 400)
    // / 2 = 440.
    settings.width = 1280;
    settings.height = 720;
    root->VyrInit(settings);
    package = new VyrTest::MemoryPackage;
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    // Both files must exist before the first popup is made, because the constructor already loads
    // the start layout.
    WriteLayout(DskSoloStartPopup::kStartLayout);
    WriteLayout(DskSoloStartPopup::kOpenAndStartLayout);
    results = new Results;
  }
  void TearDown() override {
    root->GetInputState().Reset();
    // The input state points at this fixture's pad, so the pointer is cleared before the pad is
    // destroyed.
    root->GetInputState().activePad = nullptr;
    results.Reset();
    FreshRootTest::TearDown();
  }
  // Returns void because ASSERT_TRUE can be used just in such functions. The button names must be
  // those the popup looks up; the first test checks that none had to be created.
  void WriteLayout(const std::string& name) {
    StrongRef<Vyr::GUIFrame> layout(new Vyr::GUIFrame("solo"));
    layout->SetSize({400, 200});
    auto* ok = new Vyr::GUIButton("wnd_btn_ok");
    ok->SetPosition({20, 140, 0});
    ok->SetSize({160, 40});
    layout->InsertObject(ok);
    auto* cancel = new Vyr::GUIButton("wnd_btn_cancel");
    cancel->SetPosition({220, 140, 0});
    cancel->SetSize({160, 40});
    layout->InsertObject(cancel);
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    ASSERT_TRUE(layout->Export(0, file.Get()));
    package->files[name] = file->Bytes();
  }
  // Hands back a bare pointer, which the callers put into a StrongRef at once. The observer is
  // added before the popup opens, so it hears whatever the popup sends from then on.
  DskSoloStartPopup* NewPopup(bool openAndStart) {
    auto* popup = new DskSoloStartPopup("Solo popup");
    popup->Setup(openAndStart);
    popup->AddObserver(results.Get());
    popup->SetState(Vyr::GUIFrame::OPEN);
    return popup;
  }
  void PressPad(int button) {
    // Clears the other buttons first, so exactly one is down, in the state of a press's first
    // frame.
    for (uint8_t& state : pad.buttons) state = 0;
    pad.buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    root->GetInputState().activePad = &pad;
  }

  StrongRef<VyrTest::MemoryPackage> package;
  StrongRef<Results> results;
  Pad pad;
};

TEST_F(SoloStartPopupTest, TheLayoutDecidesTheOkResultAndCancelIsAlways103) {
  // No Setup call yet: the constructor alone gives the plain start layout with both buttons wired.
  StrongRef<DskSoloStartPopup> plain(new DskSoloStartPopup("Solo popup"));
  EXPECT_EQ(plain->GetOkButton()->GetEventId(), DskSoloStartPopup::kStart);
  EXPECT_EQ(plain->GetCancelButton()->GetEventId(), DskSoloStartPopup::kCancel);
  EXPECT_FLOAT_EQ(plain->GetPosition().x, (1280 - 400) / 2.0f) << "centred on the screen";

  plain->Setup(true);
  EXPECT_EQ(plain->GetOkButton()->GetEventId(), DskSoloStartPopup::kOpenAndStart);
  EXPECT_EQ(plain->GetCancelButton()->GetEventId(), DskSoloStartPopup::kCancel);
  std::vector<Vyr::Object*> children;
  plain->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  // Two children, not four: the buttons of the first layout are gone after Setup.
  EXPECT_EQ(children.size(), 2u) << "the second layout replaces the first";
  EXPECT_FALSE(log->Contains("not found, creating"));
}

TEST_F(SoloStartPopupTest, ClicksAndPadButtonsGiveOneResultAndClose) {
  struct Case {
    const char* label;
    bool openAndStart;
    int padButton;  // -1: the OK button is clicked instead
    std::vector<int32_t> heard;
  };
  const Case cases[] = {
      {"click OK, start", false, -1, {DskSoloStartPopup::kStart}},
      {"click OK, open and start", true, -1, {DskSoloStartPopup::kOpenAndStart}},
      {"pad confirm", true, 1, {DskSoloStartPopup::kOpenAndStart}},
      {"pad back", false, 3, {DskSoloStartPopup::kCancel}},
      {"another pad button", false, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    results->heard.clear();
    StrongRef<DskSoloStartPopup> popup(NewPopup(c.openAndStart));
    root->GetInputState().Reset();
    if (c.padButton < 0) {
      Vyr::Event click(&Vyr::GUIEventActivated, popup->GetOkButton()->GetEventId(), popup->GetOkButton());
      EXPECT_EQ(popup->ProcessEvent(&click), 0) << "the observer's answer";
      // The second click reaches a popup that is already closing and must add no result. The two
      // updates in the pad branch do the same with a button still pressed.
      popup->ProcessEvent(&click);
    } else {
      PressPad(c.padButton);
      popup->UpdateWidget(0.016f, {});
      popup->UpdateWidget(0.016f, {});
    }
    EXPECT_EQ(results->heard, c.heard);
    // The popup closes exactly when it has given a result; pad button 2 gives none and leaves it
    // open.
    EXPECT_EQ(popup->GetState() == Vyr::GUIFrame::DISAPPEARING, !c.heard.empty());
    root->GetInputState().activePad = nullptr;
  }
  // An activation that is not from its buttons is not a result.
  results->heard.clear();
  StrongRef<DskSoloStartPopup> popup(NewPopup(false));
  // It carries the cancel button's id but no sender, so matching the id alone is not enough.
  Vyr::Event stray(&Vyr::GUIEventActivated, DskSoloStartPopup::kCancel, nullptr);
  EXPECT_NE(popup->ProcessEvent(&stray), 0);
  EXPECT_TRUE(results->heard.empty());
}

TEST_F(SoloStartPopupTest, APressOutsideClosesWithoutAResult) {
  StrongRef<DskSoloStartPopup> popup(NewPopup(true));
  Vyr::InputState& input = root->GetInputState();
  input.Reset();
  // The popup's left edge is at 440, so a press at x 5 falls outside it.
  input.cursorX = 5;
  input.cursorY = 5;
  input.keys[kLeftMouse] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  popup->UpdateWidget(0.016f, {});
  EXPECT_EQ(popup->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // A pad press while it closes gives nothing either.
  input.Reset();
  // Button 1 gave a result in the test above while the popup was open. The empty list below covers
  // both the outside press and this one.
  PressPad(1);
  popup->UpdateWidget(0.016f, {});
  EXPECT_TRUE(results->heard.empty());
}

}  // namespace
