// The frames over a co-op battle drawn for real on the OpenGL device (SDL's offscreen driver) from the built
// content, at both screen sizes and both text sizes: the disconnect widget with three players while the local
// player decides, and the question whether to let a newcomer in. With VYR_TEST_TMP set the frames are written out
// as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/screens/coop_screens/disconnect_widget.h"
#include "game/screens/coop_screens/dungeon_join_frame.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/coop_screens/disconnect_widget.h"
#include "game/screens/coop_screens/lobby_dungeon_join_frame.h"
#include "tests/game/screens/common/built_windows_gl.h"
#include "tools/content_builder/dsk_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;
using Status = DskDisconnectPlayer::Status;

// The screen size is part of the type, so each size is a fixture of its own and the test body can
// be shared.
template <uint32_t W, uint32_t H>
class BattleDisconnectGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  BattleDisconnectGl() : WindowShots::BuiltWindowsGl<W, H>("battle_disconnect_gl") {}
};

using BattleDisconnectGl1080 = BattleDisconnectGl<1920, 1080>;
using BattleDisconnectGl720 = BattleDisconnectGl<1280, 720>;

// Checks that a widget lies within its frame and that something shows in its area. Positions are
// absolute, so the two boxes compare directly: in a frame at 100 and 400 wide, a widget at 450 and
// 60 wide ends at 510, past 500, and fails.
template <class Test>
void ExpectDrawnInside(Test& t, const Vyr::RgbaImage& image, Vyr::GUIWidget* widget, Vyr::GUIWidget* frame) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  const Vyr::Point3D<float> f = frame->GetAbsolutePosition();
  const Vyr::Point2D<float> fs = frame->GetSize();
  EXPECT_GE(at.x, f.x) << widget->GetName();
  EXPECT_GE(at.y, f.y) << widget->GetName();
  EXPECT_LE(at.x + size.x, f.x + fs.x) << widget->GetName();
  EXPECT_LE(at.y + size.y, f.y + fs.y) << widget->GetName();
  EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 20) << widget->GetName() << " is drawn";
}

// The frame stands whole on the design screen, in the middle of it (to the pixel the integer centring rounds
// to), and the band along its top edge is drawn.
template <class Test>
void ExpectCentredOnScreen(Test& t, const Vyr::RgbaImage& image, Vyr::GUIWidget* frame) {
  // The bounds are the design size from the settings, not the fixture's width and height, because
  // widget positions are in design units.
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  const auto width = static_cast<float>(settings.DesignWidth()), height = static_cast<float>(settings.DesignHeight());
  const Vyr::Point3D<float> at = frame->GetAbsolutePosition();
  const Vyr::Point2D<float> size = frame->GetSize();
  // A failed assertion leaves this helper only; the checks that follow it in the caller still run.
  ASSERT_GT(size.x, 0.0f);
  ASSERT_LT(size.x, width);
  ASSERT_LT(size.y, height);
  EXPECT_GE(at.x, 0.0f);
  EXPECT_GE(at.y, 0.0f);
  EXPECT_LE(at.x + size.x, width);
  EXPECT_LE(at.y + size.y, height);
  // Whole-pixel centring can be half a unit off: a frame 401 wide on a screen of 1920 starts at
  // 759 instead of 759.5, which puts its middle at 959.5 against 960.
  EXPECT_NEAR(at.x + size.x / 2, width / 2, 1.0f);
  EXPECT_NEAR(at.y + size.y / 2, height / 2, 1.0f);
  EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + 8), 20) << "the top edge is drawn";
}

// Builds both frames at each text size, brings them to their open state, draws them and checks the
// picture. The test object supplies the text size, the drawing and the list of problems.
template <class Test>
void ShowFrames(Test& t) {
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  local->SetUsername("Annabel");
  // The two remote players get different ids, 5 and 7, so they stay two players.
  StrongRef<DskCharacterInstanceMultiRemote> second(DskCharacterInstanceMultiRemote::CreateForPlayer(
      Vyr::VariantId(uint64_t{5})));
  second->SetUsername("Bartholomew");
  StrongRef<DskCharacterInstanceMultiRemote> third(DskCharacterInstanceMultiRemote::CreateForPlayer(
      Vyr::VariantId(uint64_t{7})));
  third->SetUsername("Cordelia");
  StrongRef<DskCharacterClass> cls(new DskCharacterClass(Vyr::Content::kSampleHeroClass));
  cls->utfPrefix = Vyr::Content::kSampleHeroClass;
  // This player is also the newcomer in the question further down, so a class and a floor are set
  // besides the name.
  third->SetCharacterClass(cls.Get());
  third->SetCharParam(CP_FLOOR, 4);
  for (uint8_t size : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(size));
    // Set before either frame is made, and both are made anew in each pass, so none carries over
    // the other size.
    t.SetTextSize(size);
    StrongRef<DskDisconnectWidget> widget(new DskDisconnectWidget("Disconnect Widget"));
    DskDisconnectView view;
    // The view refers to the players weakly, so they are held outside the loop and outlast both
    // passes. Each row shows a different status.
    view.players = {{Vyr::WeakRef(local.Get()), Status::DECIDING, 2},
                    {Vyr::WeakRef(second.Get()), Status::READY, 2},
                    {Vyr::WeakRef(third.Get()), Status::DISCONNECTED, 0}};
    view.retreatEnabled = view.battleEnabled = true;
    widget->SetView(view);
    // State and progress are set straight to fully open, so the picture does not depend on how
    // long opening takes.
    widget->SetState(Vyr::GUIFrame::OPEN);
    widget->SetProgress(1);
    // Five steps of a thirtieth of a second, about 0.17 seconds in all, let the widget take up the
    // view before it is drawn.
    for (int i = 0; i < 5; ++i) widget->UpdateWidget(1.0f / 30, {0, 0, 0});
    // The text size is part of the name, so the second pass does not reuse the first one's.
    const Vyr::RgbaImage image = t.Shoot(widget.Get(), "disconnect_widget_text" + std::to_string(size));
    ExpectCentredOnScreen(t, image, widget.Get());
    ExpectDrawnInside(t, image, widget->GetRetreatButton(), widget.Get());
    ExpectDrawnInside(t, image, widget->GetBattleButton(), widget.Get());
    // Every row must show a name and a status, so the player list above has to match the number of
    // rows.
    for (int row = 0; row < DskDisconnectWidget::kRows; ++row) {
      ExpectDrawnInside(t, image, widget->GetPlayerText(row), widget.Get());
      ExpectDrawnInside(t, image, widget->GetStatusText(row), widget.Get());
    }

    StrongRef<DskLobbyDungeonJoinFrame> join(new DskLobbyDungeonJoinFrame("Dungeon Join"));
    // The disconnected player from above asks to join here.
    join->SetJoiner(third.Get());
    join->SetState(Vyr::GUIFrame::OPEN);
    join->SetProgress(1);
    for (int i = 0; i < 5; ++i) join->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage joined = t.Shoot(join.Get(), "dungeon_join_text" + std::to_string(size));
    ExpectCentredOnScreen(t, joined, join.Get());
    ExpectDrawnInside(t, joined, join->GetAcceptButton(), join.Get());
    ExpectDrawnInside(t, joined, join->GetDismissButton(), join.Get());
    // The question is checked along with both answers, as the longer lines of large text must
    // still fit in the frame.
    ExpectDrawnInside(t, joined, join->GetText(), join.Get());
  }
  // Looked at once, after both sizes, so a problem from either pass fails the test.
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

TEST_F(BattleDisconnectGl1080, TheDisconnectWidgetAndTheNewcomerQuestionAtBothTextSizes) { ShowFrames(*this); }
// The same checks on the smaller screen, where only the fixture's size differs.
TEST_F(BattleDisconnectGl720, TheDisconnectWidgetAndTheNewcomerQuestionAtBothTextSizes) { ShowFrames(*this); }

}  // namespace
