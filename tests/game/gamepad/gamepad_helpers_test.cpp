/*
 * Checks two helpers for gamepad play: one switches a widget's string id between its plain and its
 * "_pad" form, the other draws a button's outline. The label tests load a small string table and
 * set the root's pad mode, since the helper goes by both. The outline test uses a widget that
 * records its draw calls, so nothing needs to reach a screen.
 */
#include "game/gamepad/gamepad_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/gui/widget.h"
#include "tests/game/content/hero_test_support.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

class PadLabelTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // "battle_gui_unend_turn" has no "_pad" partner on purpose: its label must then stay as it is.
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
  // Sets the mode that UpdatePadLabel goes by when the caller passes no flag.
  void SetPad(bool on) { root->GetInputState().padMode = on ? 1 : 0; }
  StrongRef<Vyr::GUIWidget> widget;
};

TEST_F(PadLabelTest, ALabelFollowsTheActiveInputWhereTheTableHasAVariant) {
  struct Case {
    const char* label;
    bool pad;
    const char* after;
  };
  // Removing the suffix needs a label of at least four characters: "ok" is too short and stays,
  // while "_pad" alone becomes empty.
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
  // In both calls the flag contradicts the pad mode, so the result shows which of them decides.
  DskGamepadHelpers::UpdatePadLabel(widget.Get(), true);
  EXPECT_EQ(widget->GetLabel(), "ok_pad");
  SetPad(true);
  DskGamepadHelpers::UpdatePadLabel(widget.Get(), false);
  EXPECT_EQ(widget->GetLabel(), "ok");

  // Pad mode is still on and "ok_pad" exists, so only the switched-off table use keeps the label
  // at "ok".
  widget->SetUseTable(false);
  DskGamepadHelpers::UpdatePadLabel(widget.Get());
  EXPECT_EQ(widget->GetLabel(), "ok") << "a label that is not a string id is text, not a key";
  // A null widget is accepted; the check is that the call returns.
  DskGamepadHelpers::UpdatePadLabel(nullptr);
}

}  // namespace

namespace {

// Remembers where it was drawn.
class DrawnAt : public Vyr::GUIWidget {
 public:
  DrawnAt() : GUIWidget("button") {}
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float> offset, int param) override {
    offsets.push_back(offset);
    params.push_back(param);
    return 1;
  }
  std::vector<Vyr::Point3D<float>> offsets;
  std::vector<int> params;
};

TEST(ButtonOutlineTest, TheButtonIsDrawnFourTimesTwoPixelsOffEachWay) {
  StrongRef<DrawnAt> button(new DrawnAt);
  // The copies come in the order y + 2, x + 2, x - 2, y - 2. Depth 3 and the parameter 7 must
  // reach each draw unchanged.
  DskGamepadHelpers::DrawButtonOutline(button.Get(), 0.0f, {10, 20, 3}, 7);
  EXPECT_EQ(button->offsets, (std::vector<Vyr::Point3D<float>>{{10, 22, 3}, {12, 20, 3}, {8, 20, 3}, {10, 18, 3}}));
  EXPECT_EQ(button->params, (std::vector<int>{7, 7, 7, 7}));
  DskGamepadHelpers::DrawButtonOutline(nullptr, 0.0f, {0, 0, 0}, 0);
}

}  // namespace
