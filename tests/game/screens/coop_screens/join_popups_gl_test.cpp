// The join popups drawn for real on the OpenGL device (SDL's offscreen driver) from the built content, at
// both screen sizes and both text sizes: the quick-play popup with three open lobbies and its second
// button, and the small popup of a join by id; the co-op selection and its out-of-date prompt. With
// VYR_TEST_TMP set the frames are written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/coop_screens/character_select_custom_popup.h"
#include "game/screens/coop_screens/character_select_quickplay_popup.h"
#include "game/screens/coop_screens/lobby_quickplay_selector.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/screens/coop_screens/join_popups.h"
#include "game/screens/characters/character_select_list.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/services/out_of_date_widget.h"
#include "launcher/gui/widget_list.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/screens/common/built_windows_gl.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

// Fixture for one frame size, passing the base the name join_popup_gl. The test bodies below are
// free templates that take the fixture as Test&, so one body runs at both sizes, and the fixture
// members they call, such as Shoot, Drawn and Problems, have to be public.
template <uint32_t W, uint32_t H>
class JoinPopupGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  JoinPopupGl() : WindowShots::BuiltWindowsGl<W, H>("join_popup_gl") {}
};

using JoinPopupGl1080 = JoinPopupGl<1920, 1080>;
using JoinPopupGl720 = JoinPopupGl<1280, 720>;

// Sets the heroes and nothing else; the rest of the entry keeps its defaults. The list is taken by
// value and moved in.
DskLobbyAdvancedSearch::Entry Entry(std::vector<DskLobbyDescription::Character> heroes) {
  DskLobbyAdvancedSearch::Entry entry;
  entry.characters = std::move(heroes);
  return entry;
}

// The widget stays on the screen and draws inside its rectangle.
template <class Test>
void ExpectInside(Test& t, const Vyr::RgbaImage& image, Vyr::GUIWidget* widget, Vyr::GUIWidget* frame) {
  // Absolute positions put the widget and the frame in one coordinate space, however deep the
  // widget is nested.
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  const Vyr::Point3D<float> f = frame->GetAbsolutePosition();
  // This local hides the fs namespace alias for the rest of the function.
  const Vyr::Point2D<float> fs = frame->GetSize();
  EXPECT_GE(at.x, f.x) << widget->GetName();
  EXPECT_GE(at.y, f.y) << widget->GetName();
  EXPECT_LE(at.x + size.x, f.x + fs.x) << widget->GetName();
  EXPECT_LE(at.y + size.y, f.y + fs.y) << widget->GetName();
  // The bounds above would also pass for a widget that is well placed but paints nothing, so the
  // shot itself has to show something in the rectangle.
  EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 20) << widget->GetName() << " is drawn";
}

template <class Test>
void ShowPopups(Test& t) {
  // The elements are spelled as uint8_t so that size is deduced as that type and not as int. It is
  // turned into an int for the trace because a uint8_t streams as a character.
  for (uint8_t size : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(size));
    // Set before the popups are built, so their construction and layout both run under this text
    // size.
    t.SetTextSize(size);
    StrongRef<DskCharacterSelectQuickplayPopup> quick(new DskCharacterSelectQuickplayPopup);
    quick->CenterOnScreen();
    // State and progress are set directly, so the few updates below don't have to bring the popup
    // open first.
    quick->SetState(Vyr::GUIFrame::OPEN);
    quick->SetProgress(1);
    // With true as the last argument the label keeps the string id and looks it up in the string
    // table when shown.
    quick->SetStatus("quickplay_join_searching", std::nullopt, true);
    // Lobbies of three, one and two heroes, so rows of different lengths are in one shot.
    quick->SetLobbies({Entry({{"knight", 3, 2}, {"mage", 4, 2}, {"rogue", 3, 1}}), Entry({{"mage", 7, 5}}),
                       Entry({{"rogue", 2, 0}, {"knight", 2, 1}})});
    quick->ShowSecondButton();
    // Five steps of 1/30 s, about 0.17 s in all, run after the content is set and before the shot,
    // so the frame shows the popup as updated with its lobbies and both buttons.
    for (int i = 0; i < 5; ++i) quick->UpdateWidget(1.0f / 30, {0, 0, 0});
    // The text size ends the shot's name, giving quickplay_popup_text1 and quickplay_popup_text2,
    // so the second pass doesn't reuse the first one's name.
    const Vyr::RgbaImage image = t.Shoot(quick.Get(), "quickplay_popup_text" + std::to_string(size));
    const Vyr::Point3D<float> at = quick->GetPosition();
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    // The limits are 1920 by 1080 in the 1280 by 720 fixture too: widget positions are in GUI
    // units, not in pixels of the frame.
    EXPECT_LE(at.x + quick->GetSize().x, 1920);
    EXPECT_LE(at.y + quick->GetSize().y, 1080);
    ExpectInside(t, image, quick->GetCancelButton(), quick.Get());
    ExpectInside(t, image, quick->GetSecondButton(), quick.Get());
    // Counted first because the loop below would pass without a single check on an empty list. A
    // failure leaves the whole function, so the small popup and the remaining text size are
    // skipped.
    ASSERT_EQ(quick->GetSelectors().size(), 3u);
    for (DskLobbyQuickplaySelector* selector : quick->GetSelectors()) ExpectInside(t, image, selector, quick.Get());

    StrongRef<DskCharacterSelectCustomPopup> custom(new DskCharacterSelectCustomPopup);
    custom->CenterOnScreen();
    custom->SetState(Vyr::GUIFrame::OPEN);
    custom->SetProgress(1);
    custom->SetStatus("lobby_invite_metadata_desc", std::nullopt, true);
    for (int i = 0; i < 5; ++i) custom->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage small = t.Shoot(custom.Get(), "join_popup_text" + std::to_string(size));
    // The second button was not shown on this popup, so Cancel is the one button to check.
    ExpectInside(t, small, custom->GetCancelButton(), custom.Get());
  }
  // Compared with an empty list rather than tested for emptiness, so a failure prints the problems
  // themselves.
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The co-op selection without heroes, then with the quick-play popup of a join over it.
template <class Test>
void ShowSelectScreen(Test& t) {
  t.SetTextSize(1);
  StrongRef<DskCharacterSelectGUIMulti> screen(new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0));
  // Long enough for the save-slot frame to open.
  for (int i = 0; i < 40; ++i) screen->Update(1.0f / 30);
  const Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "coop_select");
  // The getters return different pointer types, and a braced list in a range-for needs one common
  // type, hence the casts.
  for (Vyr::GUIWidget* control : {static_cast<Vyr::GUIWidget*>(screen->GetQuickButton()),
                                  static_cast<Vyr::GUIWidget*>(screen->GetCustomButton()),
                                  static_cast<Vyr::GUIWidget*>(screen->GetBackButton()),
                                  static_cast<Vyr::GUIWidget*>(screen->GetMenuButton()),
                                  static_cast<Vyr::GUIWidget*>(screen->GetSelectFrame())}) {
    const Vyr::Point3D<float> at = control->GetAbsolutePosition();
    const Vyr::Point2D<float> size = control->GetSize();
    // There is no enclosing popup here, so the controls are held against the whole 1920 by 1080
    // screen instead of going through ExpectInside.
    EXPECT_GE(at.x, 0) << control->GetName();
    EXPECT_GE(at.y, 0) << control->GetName();
    EXPECT_LE(at.x + size.x, 1920) << control->GetName();
    EXPECT_LE(at.y + size.y, 1080) << control->GetName();
    EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 20) << control->GetName() << " is drawn";
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The prompt the co-op selection shows while the game is out of date, at both text sizes.
template <class Test>
void ShowOutOfDatePrompt(Test& t) {
  for (uint8_t size : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(size));
    t.SetTextSize(size);
    // The prompt is not centred first. The checks compare its buttons with the prompt's own
    // rectangle, so they hold wherever it stands.
    StrongRef<DskOutOfDateWidget> prompt(new DskOutOfDateWidget("Out of date prompt"));
    prompt->SetState(Vyr::GUIFrame::OPEN);
    prompt->SetProgress(1);
    for (int i = 0; i < 5; ++i) prompt->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage image = t.Shoot(prompt.Get(), "out_of_date_prompt_text" + std::to_string(size));
    ExpectInside(t, image, prompt->GetQuitButton(), prompt.Get());
    ExpectInside(t, image, prompt->GetBackButton(), prompt.Get());
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The co-op selection listing three heroes, the first selected and ticked.
template <class Test>
void ShowSelectScreenWithHeroes(Test& t) {
  t.SetTextSize(1);
  StrongRef<DskCharacterSelectGUIMulti> screen(new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0));
  // Holds a reference to the heroes until the function ends, since AddCharacter is handed bare
  // pointers and the screen is still updated and drawn after the loop.
  std::vector<StrongRef<DskCharacterInstanceMultiLocal>> heroes;
  for (int i = 0; i < 3; ++i) {
    heroes.emplace_back(new DskCharacterInstanceMultiLocal("hero " + std::to_string(i)));
    // Gives the heroes distinct, rising save times: 1700000000, 1700086400 and 1700172800.
    heroes.back()->lastSaveTime = 1700000000 + i * 86400;
    screen->GetSelectFrame()->AddCharacter(heroes.back().Get());
  }
  // Runs after the heroes are added, so the shot and the item positions read below come from a
  // list that has been updated with them.
  for (int i = 0; i < 40; ++i) screen->Update(1.0f / 30);
  const Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "coop_select_heroes");
  const std::vector<DskCharacterSelectListItemWidget*> items = screen->GetSelectFrame()->GetList()->Items();
  // Guards the loop below, which would check nothing if the list were empty.
  ASSERT_EQ(items.size(), 3u);
  for (DskCharacterSelectListItemWidget* item : items) {
    const Vyr::Point3D<float> at = item->GetAbsolutePosition();
    const Vyr::Point2D<float> size = item->GetSize();
    EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 20) << item->GetName() << " is drawn";
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The type of *this picks the template instance. A fatal assertion inside a helper returns from
// the helper alone, which is enough here because nothing follows the call.
TEST_F(JoinPopupGl1080, TheQuickPlayPopupWithThreeLobbiesAndTheSmallPopupAtBothTextSizes) { ShowPopups(*this); }
TEST_F(JoinPopupGl720, TheQuickPlayPopupWithThreeLobbiesAndTheSmallPopupAtBothTextSizes) { ShowPopups(*this); }
TEST_F(JoinPopupGl1080, TheCoopSelectionWithoutHeroes) { ShowSelectScreen(*this); }
TEST_F(JoinPopupGl720, TheCoopSelectionWithoutHeroes) { ShowSelectScreen(*this); }
TEST_F(JoinPopupGl1080, TheCoopSelectionWithThreeHeroes) { ShowSelectScreenWithHeroes(*this); }
TEST_F(JoinPopupGl720, TheCoopSelectionWithThreeHeroes) { ShowSelectScreenWithHeroes(*this); }
TEST_F(JoinPopupGl1080, TheOutOfDatePromptAtBothTextSizes) { ShowOutOfDatePrompt(*this); }
TEST_F(JoinPopupGl720, TheOutOfDatePromptAtBothTextSizes) { ShowOutOfDatePrompt(*this); }

}  // namespace
