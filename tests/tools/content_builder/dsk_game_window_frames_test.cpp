// The question box, the hero-change popup and the solo-start popup over the built game packages:
// each binds the parts of its layout in both interface sizes without a warning, every text shown
// and every "_pad" label its buttons switch to is in the string file, and the buttons lie inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/common/acknowledge_popup_widget.h"
#include "game/screens/common/background_gui.h"
#include "game/screens/common/main_menu_logo_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/solo_start_popup.h"
#include "tests/tools/content_builder/built_package_fixture.h"

namespace {

using Vyr::StrongRef;

// Creates each window on top of a running game object and checks its buttons, labels and log
// output. The message box and the popups are built once per text size, with the size written to
// the profile settings before construction. The statistics screen and the logo follow after the
// loop, under the last size set. All checks of the log go through LayoutProblems, which reads what
// has gathered since the last clear.
class DskGameWindowFramesTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskGameWindowFramesTest() : BuiltPackageFixture("dsk_game_window_frames") {}
  void SetUp() override {
    BuiltPackageFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // game would be created on a fixture that is not ready.
    if (HasFatalFailure()) return;
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
  }
  void TearDown() override {
    // Drops the game reference while the fixture is still up; left to the member's destructor, it
    // would be released only after the base TearDown.
    game.Reset();
    BuiltPackageFixture::TearDown();
  }
  std::vector<std::string> LayoutProblems() const {
    std::vector<std::string> out;
    // Keeps lines in log order and drops those containing any of four fragments. The match is on
    // substrings, so a layout warning that happens to mention "GUIDrawer was requested" would be
    // hidden as well.
    for (const std::string& line : Problems())
      if (line.find("debugfont.vyr") == std::string::npos && line.find("fonts\\") == std::string::npos &&
          line.find("GUIDrawer was requested") == std::string::npos &&
          line.find("Loading registry") == std::string::npos)
        out.push_back(line);
    return out;
  }
  void ExpectText(const std::string& id, bool withPad = false) {
    Vyr::StringTable& strings = root->GetStringTable();
    EXPECT_TRUE(strings.HasString(id)) << id;
    // With id "ok" this looks up "ok_pad" too.
    if (withPad) { EXPECT_TRUE(strings.HasString(id + "_pad")) << id; }
  }
  void ExpectInside(Vyr::GUIFrame* frame, Vyr::GUIWidget* widget) {
    // Subtracting the frame's position makes the result independent of where the window sits. A
    // button at x 120 in a frame at x 100 gives 20; if it is 50 wide, the frame must be at least
    // 70 wide. Touching an edge passes.
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition() - frame->GetAbsolutePosition();
    EXPECT_GE(at.x, 0.0f) << widget->GetName();
    EXPECT_GE(at.y, 0.0f) << widget->GetName();
    EXPECT_LE(at.x + widget->GetSize().x, frame->GetSize().x) << widget->GetName();
    EXPECT_LE(at.y + widget->GetSize().y, frame->GetSize().y) << widget->GetName();
  }

  StrongRef<DuskvaneGame> game;
};

TEST_F(DskGameWindowFramesTest, EachWindowBindsItsLayoutAndFindsItsTextsInBothSizes) {
  for (uint8_t textSize : {uint8_t(1), uint8_t(2)}) {
    // The cast matters because a uint8_t would be streamed as a character, not as a number.
    SCOPED_TRACE(int(textSize));
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = textSize;
    // Without this, lines from game start-up or the previous size would count against this pass.
    log->Clear();

    StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
    EXPECT_EQ(box->GetAcceptButton()->GetParentCount(), 1u) << "the layout's button, not a stand-in";
    ExpectText(box->GetAcceptButton()->GetLabel(), true);
    ExpectText(box->GetCancelButton()->GetLabel(), true);
    ExpectInside(box.Get(), box->GetAcceptButton());
    ExpectInside(box.Get(), box->GetCancelButton());

    StrongRef<DskAcknowledgePopupWidget> popup(new DskAcknowledgePopupWidget("Popup"));
    popup->Setup();
    ExpectText(popup->GetText()->GetLabel());
    ExpectText(popup->GetButton()->GetLabel());
    EXPECT_NE(popup->GetSpinner()->GetTexture(), nullptr);
    ExpectInside(popup.Get(), popup->GetButton());
    popup->Acknowledge("character_change_ok");
    // After Acknowledge the label holds the displayed text, not a string id, so it is compared
    // directly and not through ExpectText.
    EXPECT_EQ(popup->GetText()->GetLabel(), "OK");

    for (bool openAndStart : {false, true}) {
      StrongRef<DskSoloStartPopup> solo(new DskSoloStartPopup("Solo popup"));
      solo->Setup(openAndStart);
      ExpectText(solo->GetLabel());
      ExpectText(solo->GetOkButton()->GetLabel(), true);
      ExpectText(solo->GetCancelButton()->GetLabel(), true);
      ExpectInside(solo.Get(), solo->GetOkButton());
      ExpectInside(solo.Get(), solo->GetCancelButton());
    }
    // Has to stay inside the loop, since the next pass clears the log.
    EXPECT_EQ(LayoutProblems(), std::vector<std::string>{});
  }
  StrongRef<DskBackgroundGUI> statistics(new DskBackgroundGUI("Statistics"));
  EXPECT_EQ(statistics->GetPauseMenuButton()->GetParentCount(), 1u) << "the file's button, not a stand-in";
  ExpectText(statistics->GetPauseMenuButton()->GetLabel());
  // The glow sits on the middle of the logo's mark, doubled.
  StrongRef<DskMainMenuLogoWidget> logo(new DskMainMenuLogoWidget("Logo"));
  ASSERT_NE(logo->GetGlow(), nullptr);
  EXPECT_FLOAT_EQ(logo->GetGlow()->position.x, 320);
  EXPECT_FLOAT_EQ(logo->GetGlow()->position.y, 80);
  EXPECT_FLOAT_EQ(logo->GetGlow()->scale.x, DskMainMenuLogoWidget::kGlowScale);
  EXPECT_FALSE(logo->GetGlow()->IsStopped());
  // Runs one half-second step so that warnings raised while updating, not just while building,
  // reach the check below.
  logo->UpdateWidget(0.5f, {});
  // The log was last cleared at the start of the second pass, so a warning from that pass is
  // reported here again.
  EXPECT_EQ(LayoutProblems(), std::vector<std::string>{});
}

}  // namespace
