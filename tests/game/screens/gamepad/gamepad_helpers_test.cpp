/*
 * Checks the pad helpers on live widgets: the switch between a label and its "_pad" variant, the
 * four-pass outlines, presses from listed pad buttons, and the side a stick push leans to. The
 * label and press fixtures run on a fresh root, because the pad mode and the active pad come from
 * its input state, which the tests set before the call. Small recording subclasses replace a
 * widget or the drawer and keep what they are handed, so the order and number of calls can be
 * compared.
 */
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

class PadLabelTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    ContentTest::LoadStrings(root,
                             "battle_gui_toggle_player = \"Switch hero\"\n"
                             "battle_gui_toggle_player_pad = \"Switch hero (pad)\"\n"
                             "ok = \"OK\"\nok_pad = \"OK (pad)\"\n"
                             "battle_gui_unend_turn = \"Cancel\"\n");
    widget = new Vyr::GUIWidget("button", {0, 0, 0}, "", 0, true);
  }
  void TearDown() override {
    widget.Reset();
    FreshRootTest::TearDown();
  }
  void SetPad(bool on) { root->GetInputState().padMode = on ? 1 : 0; }
  StrongRef<Vyr::GUIWidget> widget;
};

TEST_F(PadLabelTest, ALabelFollowsTheActiveInputWhereTheTableHasAVariant) {
  struct Case {
    const char* label;
    bool pad;
    const char* after;
  };
  // With the mouse, "battle_gui_toggle_player_pad" loses its last four characters; "_pad" is
  // nothing but those four, so an empty label remains. "ok" is shorter than the suffix and has to
  // come through unchanged.
  const Case cases[] = {
      {"battle_gui_toggle_player", true, "battle_gui_toggle_player_pad"},
      {"battle_gui_toggle_player_pad", false, "battle_gui_toggle_player"},
      {"battle_gui_toggle_player_pad", true, "battle_gui_toggle_player_pad"},
      {"battle_gui_toggle_player", false, "battle_gui_toggle_player"},
      {"battle_gui_unend_turn", true, "battle_gui_unend_turn"},  // no "_pad" variant
      {"ok", true, "ok_pad"},                                    // short labels switch too
      {"ok", false, "ok"},                                       // ... and never count as ending in "_pad"
      {"_pad", false, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + (c.pad ? " with the pad" : " with the mouse"));
    widget->SetLabel(c.label);
    SetPad(c.pad);
    DskGamepadHelpers::UpdatePadLabel(widget.Get());
    EXPECT_EQ(widget->GetLabel(), c.after);
  }
}

TEST_F(PadLabelTest, TheCallersFlagWinsAndPlainTextsAreLeftAlone) {
  widget->SetLabel("ok");
  SetPad(false);
  // The flag contradicts the pad mode in both calls: true with the mode off gives "ok_pad", false
  // with it on gives "ok".
  DskGamepadHelpers::UpdatePadLabel(widget.Get(), true);
  EXPECT_EQ(widget->GetLabel(), "ok_pad");
  SetPad(true);
  DskGamepadHelpers::UpdatePadLabel(widget.Get(), false);
  EXPECT_EQ(widget->GetLabel(), "ok");

  widget->SetUseTable(false);
  // Pad mode is still on here, so an "ok" treated as a string id would turn into "ok_pad".
  DskGamepadHelpers::UpdatePadLabel(widget.Get());
  EXPECT_EQ(widget->GetLabel(), "ok") << "a label that is not a string id is text, not a key";
  DskGamepadHelpers::UpdatePadLabel(nullptr);
}

}  // namespace

namespace {

// Remembers where it was drawn.
class DrawnAt : public Vyr::GUIWidget {
 public:
  DrawnAt() : GUIWidget("button") {}
  // Nothing is drawn. Offsets and params are appended in call order, so comparing the vectors
  // checks the sequence of the passes too.
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float> offset, int param) override {
    offsets.push_back(offset);
    params.push_back(param);
    return 1;
  }
  std::vector<Vyr::Point3D<float>> offsets;
  std::vector<int> params;
};

// From (10, 20) the passes go to y + 2, x + 2, x - 2 and y - 2, while z stays 3 and the caller's
// param 7 reaches all four.
TEST(ButtonOutlineTest, TheButtonIsDrawnFourTimesTwoPixelsOffEachWay) {
  StrongRef<DrawnAt> button(new DrawnAt);
  DskGamepadHelpers::DrawButtonOutline(button.Get(), 0.0f, {10, 20, 3}, 7);
  EXPECT_EQ(button->offsets, (std::vector<Vyr::Point3D<float>>{{10, 22, 3}, {12, 20, 3}, {8, 20, 3}, {10, 18, 3}}));
  EXPECT_EQ(button->params, (std::vector<int>{7, 7, 7, 7}));
  DskGamepadHelpers::DrawButtonOutline(nullptr, 0.0f, {0, 0, 0}, 0);
}

}  // namespace

namespace {

// Remembers its size at each draw.
class SizedAt : public Vyr::GUIWidget {
 public:
  SizedAt() : GUIWidget("sprite") { SetSize({40, 20}); }
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float> offset, int) override {
    // Read during the draw, because the larger size lasts only as long as the helper's passes.
    sizes.push_back(GetSize());
    offsets.push_back(offset);
    return 1;
  }
  std::vector<Vyr::Point2D<float>> sizes;
  std::vector<Vyr::Point3D<float>> offsets;
};

TEST(SpriteOutlineTest, TheSpriteIsDrawnFourTimesFivePercentLargerAndGivenBackItsSizeAndColour) {
  StrongRef<SizedAt> sprite(new SizedAt);
  // The constant colour is global render state, so its value is kept to see that the helper leaves
  // it as it was.
  const uint32_t constant = DX8::GraphicsState.constantColor;
  DskGamepadHelpers::DrawSpriteOutline(sprite.Get(), 0.0f, {10, 20, 0}, 0);
  EXPECT_EQ(sprite->offsets, (std::vector<Vyr::Point3D<float>>{{10, 22, 0}, {12, 20, 0}, {8, 20, 0}, {10, 18, 0}}));
  // Sizes and offsets are appended together, so the four offsets above prove that this loop has
  // four sizes to check.
  for (const Vyr::Point2D<float>& size : sprite->sizes) {
    EXPECT_FLOAT_EQ(size.x, 42);
    EXPECT_FLOAT_EQ(size.y, 21);
  }
  EXPECT_EQ(sprite->GetSize(), (Vyr::Point2D<float>{40, 20}));
  EXPECT_EQ(DX8::GraphicsState.constantColor, constant);
}

// Counts what the drawer hears.
class NotifyCounter : public Vyr::GUIProtoDrawer {
 public:
  NotifyCounter() : GUIProtoDrawer(0.5f) {}
  void NotifyWidget(Vyr::GUIWidget* widget, int& code, Vyr::Point3D<float> offset, int param) override {
    codes.push_back(code);
  }
  std::vector<int> codes;
};

// The counter is registered and made the current drawer, so the button's press notification
// arrives in its codes. The pad is created here but becomes the active one only in the cases that
// ask for it.
class PressOnKeysTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    drawer = new NotifyCounter();
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    pad = new Vyr::VyrController("pad");
    button = new Vyr::GUIButton("close");
  }
  void TearDown() override {
    root->GetInputState().activePad = nullptr;
    button.Reset();
    pad.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    FreshRootTest::TearDown();
  }
  StrongRef<NotifyCounter> drawer;
  StrongRef<Vyr::VyrController> pad;
  StrongRef<Vyr::GUIButton> button;
};

TEST_F(PressOnKeysTest, AListedPadButtonPressesAnEnabledWidgetOnceEvenWhenTheInputWasTaken) {
  constexpr int kB = Vyr::VyrController::BUTTON_B, kA = Vyr::VyrController::BUTTON_A;
  struct Case {
    const char* name;
    bool withPad, enabled, blocked;
    std::vector<int> pressed;
    bool expected;
  };
  const Case cases[] = {
      {"no controller", false, true, false, {kB}, false},
      {"disabled", true, false, false, {kB}, false},
      {"other button", true, true, false, {kA}, false},
      {"pressed", true, true, false, {kB}, true},
      {"both listed pressed: once", true, true, false, {kA, kB}, true},
      {"input taken by a click", true, true, true, {kB}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawer->codes.clear();
    // Button, pad and drawer are shared by the cases: a highlight left from one press would make
    // ShowsPressed true in the next.
    button->pressHighlight = 0;
    for (uint8_t& bits : pad->buttons) bits = 0;
    for (int index : c.pressed) pad->buttons[index] = Vyr::KEY_PRESSED;
    root->GetInputState().activePad = c.withPad ? pad.Get() : nullptr;
    root->GetInputState().blocked = c.blocked ? 1 : 0;
    button->SetEnabled(c.enabled);
    // The keys are passed as a braced list, which cannot be chosen at run time, so there is one
    // call for each list. Both buttons down still has to give a single notification.
    const bool listedBoth = c.pressed.size() == 2;
    const bool result = listedBoth ? DskGamepadHelpers::PressWidgetOnKeys(button.Get(), {kB, kA})
                                   : DskGamepadHelpers::PressWidgetOnKeys(button.Get(), {kB});
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(button->ShowsPressed(), c.expected);
    EXPECT_EQ(drawer->codes, c.expected ? std::vector<int>{Vyr::NOTIFY_PRESSED} : std::vector<int>{});
    root->GetInputState().blocked = 0;
  }
  // B is still pressed on the active pad after the last case and the button is enabled, so the
  // empty list alone prevents a press.
  EXPECT_FALSE(DskGamepadHelpers::PressWidgetOnKeys(button.Get(), {}));
  // The pressed look runs down within a fifth of a second.
  DskGamepadHelpers::PressWidget(button.Get());
  // The look must last past 0.1 s and be gone after 0.1 + 0.11 = 0.21 s.
  button->UpdateWidget(0.1f, {0, 0, 0});
  EXPECT_TRUE(button->ShowsPressed());
  button->UpdateWidget(0.11f, {0, 0, 0});
  EXPECT_FALSE(button->ShowsPressed());
}

// The answers are 0 none, 1 left, 2 up, 3 right and 4 down. The stronger axis is set aside and the
// sign of the other decides: (0.9, 0.3) is a push to the right, and its y of 0.3 gives up, 2.
TEST(StickSecondaryDirectionTest, TheWeakerAxisNamesTheSideAPushLeansTo) {
  StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
  struct Case {
    float x, y;
    int expected;
  } cases[] = {
      {0.4f, -0.45f, 0},                     // inside the dead zone
      {0, 1, 3},    {0, -1, 3},              // straight up or down: zero counts as right
      {-0.2f, 0.9f, 1}, {0.2f, -0.9f, 3},    // mostly vertical, leaning left / right
      {1, 0, 4},    {-1, 0, 4},              // straight sideways: zero counts as down
      {0.9f, 0.3f, 2}, {-0.9f, -0.3f, 4},    // mostly horizontal, leaning up / down
      {0.7f, 0.7f, 3},                       // a tie goes to the horizontal side
  };
  for (const Case& c : cases) {
    pad->leftStickX = c.x, pad->leftStickY = c.y;
    EXPECT_EQ(GetStickSecondaryDirection(*pad), c.expected) << c.x << "," << c.y;
  }
}

}  // namespace
