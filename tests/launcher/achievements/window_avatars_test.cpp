// The avatar gallery, opened as the achievements window opens it (swapped in over it): choosing an
// avatar saves the profile and fills the panel, the wheel and the stick move through the list, the
// store button writes the picture into the save folder and shows its tick, sharing only where it is
// configured, and the ways it closes.
#include "launcher/achievements/window_avatars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/avatar_list.h"
#include "launcher/achievements/avatar_utils.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/achievements/window_achievements.h"
#include "engine/app/pad_emulator.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/services/share_dialog.h"
#include "launcher/services/share_windows.h"
#include "tests/launcher/achievements/windows_fixture.h"

namespace AchievWindowsTest {
namespace {

using Vyr::StrongRef;

// The Windows virtual-key code of Escape; Press() and Release() take such codes, with 1 being the
// left mouse button.
constexpr int kEscape = 27;

class WindowAvatarsTest : public WindowsFixture {
 protected:
  // Both frames are needed, because Open() reaches the gallery through the achievements window.
  void SetUp() override {
    WindowsFixture::SetUp();
    AddAchievementsFrame();
    AddAvatarsFrame();
    MakeManagers();
  }
  // The achievements window from the side menu, then its avatar button's event.
  OrvWindowAvatars* Open() {
    StrongRef<OrvWindowAchievements> achievementsWindow(OrvWindowAchievements::Create());
    layer->InsertObject(achievementsWindow.Get());
    // Two seconds let the achievements window finish appearing before it gets the event, and the
    // same wait below lets the swap finish, so that the gallery is on top of the layer when it is
    // looked up.
    Frames(20);
    Activate(achievementsWindow.Get(), OrvWindowAchievements::ID_AVATAR, achievementsWindow->GetAvatarButton());
    Frames(20);
    auto* gallery = Vyr::Cast<OrvWindowAvatars>(Top());
    EXPECT_NE(gallery, nullptr);
    // With smoothing off the bar jumps to its new position, so tests can check exact values after
    // a single frame. A missing gallery is reported but does not stop here: the null is returned
    // and the tests assert on it.
    if (gallery) gallery->GetScrollbar()->SetSmooth(false);
    return gallery;
  }
  // Looks up by avatar id, not by place in the list, and gives null for an id that is not listed.
  AvatarWidget* Item(OrvWindowAvatars* gallery, int32_t id) {
    for (AvatarWidget* item : gallery->GetList()->Items())
      if (item->avatarId == id) return item;
    return nullptr;
  }
  void Click(AvatarWidget* item) {
    // The position already includes the list's scrolling, so the item has to be in view when this
    // is called. The point lies 20 units inside its upper left corner, and the frame between press
    // and release lets the press be seen.
    const Vyr::Point3D<float> at = item->GetAbsolutePosition();
    MoveCursor(static_cast<int>(at.x + 20), static_cast<int>(at.y + 20));
    Press(1);
    Frames(1);
    Release(1);
  }
  AvatarWidget* Panel(OrvWindowAvatars* gallery) { return Child<AvatarWidget>(gallery, "avWidget"); }

};

TEST_F(WindowAvatarsTest, ItOpensOnTheNextAvatarToUnlockAndShowsTheCurrentOne) {
  OrvWindowAvatars* gallery = Open();
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(OrvWindowAvatars::Instance(), gallery);
  EXPECT_EQ(gallery->GetList()->Items().size(), 4u);
  // Focus and choice are separate: the focus sits on avatar 3, while the panel below shows avatar
  // 1, the current one.
  EXPECT_EQ(gallery->GetList()->GetFocused(), Item(gallery, 3)) << "the next avatar to unlock has the focus";
  // Four items of 158 and 50 more make 682; with 500 displayed, 182 remain hidden, little more
  // than one item.
  EXPECT_EQ(gallery->GetScrollbar()->GetResolution(), 158u * 4 + 50);
  EXPECT_EQ(gallery->GetScrollbar()->GetDisplayed(), 500u);
  AvatarWidget* panel = Panel(gallery);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->avatarId, 1);
  EXPECT_TRUE(panel->selected);
  EXPECT_TRUE(panel->shineOnHover);
  EXPECT_EQ(Child<Vyr::GUITextWidget>(gallery, "Avatar Name2")->GetLabel(), "avatar_1");
  auto* save = Child<Vyr::GUIButton>(gallery, "btn_save");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetEventId(), OrvWindowAvatars::ID_STORE);
  EXPECT_EQ(save->GetLabel(), "btn_store_avatar_img");
  EXPECT_EQ(save->GetDisplayTooltip(), "Saved into " + (dir / "saves").string());
  EXPECT_EQ(Child<Vyr::GUIWidget>(gallery, "Send to website"), nullptr);
  EXPECT_EQ(Child<Vyr::GUIWidget>(gallery, "btn_share"), nullptr) << "no sharing without its addresses";
}

TEST_F(WindowAvatarsTest, ChoosingAnUnlockedAvatarMakesItCurrentSavesAndFillsThePanel) {
  OrvWindowAvatars* gallery = Open();
  ASSERT_NE(gallery, nullptr);
  // The gallery opens with the focus on avatar 3, so the list is first put at its top. The frame
  // lets the items take their new places before Click() reads a position.
  gallery->GetScrollbar()->SetScrollPos(0);
  Frames(1);
  const uint64_t before = saves->GetProfileSaveCounter();
  Click(Item(gallery, 2));
  EXPECT_EQ(avatars->currentAvatarId, 2);
  EXPECT_EQ(profile->GetAvatarId(), 2);
  // Saving runs on its own thread, so the counter is read after waiting for it; otherwise the
  // check would race with the save.
  saves->WaitForSaveThread();
  EXPECT_GT(saves->GetProfileSaveCounter(), before) << "the profile is saved at once";
  EXPECT_EQ(Panel(gallery)->avatarId, 2);
  EXPECT_EQ(Child<Vyr::GUITextWidget>(gallery, "Avatar Name2")->GetLabel(), "avatar_2");
  EXPECT_TRUE(Item(gallery, 2)->selected);
  EXPECT_FALSE(Item(gallery, 1)->selected) << "the list marks the new choice only";
  // A locked avatar does not react.
  Click(Item(gallery, 4));
  EXPECT_EQ(avatars->currentAvatarId, 2);
}

TEST_F(WindowAvatarsTest, AWheelNotchScrollsOneItemWithinTheRange) {
  OrvWindowAvatars* gallery = Open();
  ASSERT_NE(gallery, nullptr);
  Vyr::GUIScrollbar* bar = gallery->GetScrollbar();
  bar->SetScrollPos(0);
  // A negative wheel scrolls down. The bar counts upwards while the list's offset is its negative,
  // as the items move up.
  Input().wheel = -1;
  Frames(1);
  EXPECT_EQ(bar->GetScrollPos(), 158u);
  EXPECT_EQ(gallery->GetList()->GetScrollOffset(), -158);
  // Five notches would be 790 further, more than the whole content, so the bar stops at its range.
  // The nine upwards end at 0; the position is unsigned, and without that limit it would wrap to a
  // huge number.
  Input().wheel = -5;
  Frames(1);
  EXPECT_EQ(bar->GetScrollPos(), bar->GetRange());
  Input().wheel = 9;
  Frames(1);
  EXPECT_EQ(bar->GetScrollPos(), 0u);
}

TEST_F(WindowAvatarsTest, HoldingTheStickMovesTheFocusEveryFifthOfASecond) {
  OrvWindowAvatars* gallery = Open();
  ASSERT_NE(gallery, nullptr);
  Input().activePad = &pad;
  Input().padMode = 1;
  gallery->GetList()->SetFocused(gallery->GetList()->Items()[0]);
  // A quarter of a second is longer than the repeat time of a fifth, so it is the weak deflection
  // that keeps the focus still and not the timer.
  pad.leftStickY = -0.4f;
  Frames(5, 0.05f);
  EXPECT_EQ(gallery->GetList()->GetFocused(), gallery->GetList()->Items()[0]) << "under 0.5 nothing moves";
  pad.leftStickY = -0.8f;
  std::vector<size_t> focus;
  // The first step comes at once, the next after 0.2 s, which is four frames of 0.05 s: item 1 for
  // frames one to four, item 2 from the fifth on.
  for (int i = 0; i < 8; ++i) {
    Frames(1, 0.05f);
    const auto& items = gallery->GetList()->Items();
    focus.push_back(static_cast<size_t>(std::find(items.begin(), items.end(), gallery->GetList()->GetFocused()) -
                                        items.begin()));
  }
  EXPECT_EQ(focus, (std::vector<size_t>{1, 1, 1, 1, 2, 2, 2, 2}));
  pad.leftStickY = 0.8f;
  // The long frame uses up whatever is left of the repeat time. Over both frames the focus goes
  // back exactly one item, from 2 to 1.
  Frames(1, 0.25f);
  Frames(1, 0.05f);
  EXPECT_EQ(gallery->GetList()->GetFocused(), gallery->GetList()->Items()[1]) << "up moves back";
}

TEST_F(WindowAvatarsTest, StoringWritesThePictureIntoTheSaveFolderAndShowsTheTickForTwoSeconds) {
  OrvWindowAvatars* gallery = Open();
  ASSERT_NE(gallery, nullptr);
  Vyr::GUISpriteWidget* tick = gallery->GetTick();
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->GetColor().argb >> 24, 0u) << "hidden until something is stored";
  Activate(gallery, OrvWindowAvatars::ID_STORE, gallery);
  EXPECT_TRUE(fs::exists(dir / "saves" / "avatar_1.tga"));
  EXPECT_EQ(tick->GetColor().argb >> 24, 255u);
  // The tick starts with 2 s, so 17 tenths leave 0.3 s. It stays opaque down to 0.2 s and then
  // fades in proportion: with 0.1 s left the alpha is 0.1 / 0.2 * 255, or 127.5.
  Frames(17);
  EXPECT_NEAR(gallery->GetTickTime(), 0.3f, 1e-4f);
  EXPECT_EQ(tick->GetColor().argb >> 24, 255u);
  Frames(2, 0.05f);
  // Right at the limit of 0.2 s rounding may already start the fade, hence a tolerance here and an
  // exact check one step earlier.
  EXPECT_NEAR(static_cast<float>(tick->GetColor().argb >> 24), 255.0f, 1.0f);
  Frames(1, 0.1f);
  EXPECT_NEAR(static_cast<float>(tick->GetColor().argb >> 24), 127.5f, 1.0f) << "fading in the last fifth";
  Frames(1, 0.1f);
  EXPECT_EQ(tick->GetColor().argb >> 24, 0u);
  EXPECT_NEAR(gallery->GetTickTime(), 0.0f, 1e-5f);

  // The pad's store button works while the window holds the input.
  fs::remove(dir / "saves" / "avatar_1.tga");
  // The file was removed just before, so finding it again proves a second write.
  Input().activePad = &pad;
  pad.buttons[0] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  Frames(1);
  pad.buttons[0] = 0;
  EXPECT_TRUE(fs::exists(dir / "saves" / "avatar_1.tga"));
  // Still the full 2 s: the frame that reads the button does not take its own time off the new
  // countdown.
  EXPECT_NEAR(gallery->GetTickTime(), 2.0f, 1e-4f);
}

TEST_F(WindowAvatarsTest, ThePictureStaysInsideTheSaveFolder) {
  // An ordinary, a negative and the largest 32-bit id. The comparison works on the path text
  // alone, so nothing needs to be stored for it.
  for (int32_t id : {1, -7, 2147483647}) {
    const fs::path path = OrvWindowAvatars::StoredImagePath(id);
    EXPECT_EQ(path.parent_path(), (dir / "saves").lexically_normal()) << id;
    EXPECT_EQ(path.filename(), "avatar_" + std::to_string(id) + ".tga");
  }
}

TEST_F(WindowAvatarsTest, SharingIsOfferedOnlyWhereItsAddressesAreConfigured) {
  OrvWindowAvatars* gallery = Open();
  ASSERT_NE(gallery, nullptr);
  // The event is sent although there is no button for it: the handler checks the settings itself
  // and opens no dialog.
  Activate(gallery, OrvWindowAvatars::ID_SHARE, gallery);
  EXPECT_EQ(app->FindObject(OrvShareDialog::kName, OrvShareDialog::StaticClass()), nullptr);

  GetOrvAvatarShareSettings() = {"https://avatars.example/", "https://share.example/fb?u=", ""};
  layer = new OrvGUILayer();
  gallery = Open();
  ASSERT_NE(gallery, nullptr);
  ASSERT_NE(Child<Vyr::GUIWidget>(gallery, "btn_share"), nullptr);
  Activate(gallery, OrvWindowAvatars::ID_SHARE, gallery);
  auto* dialog = Vyr::Cast<OrvShareDialog>(app->FindObject(OrvShareDialog::kName, OrvShareDialog::StaticClass()));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetLabel(), "wnd_share_avatar");
  std::vector<std::string> opened;
  OrvUtils::SetOverlayBrowser([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  // This choice takes the whole way from the dialog through the gallery to the browser, while the
  // Twitter one below is given to the gallery directly. The address ends in 1, the current avatar,
  // not the focused one.
  Activate(dialog, OrvShareDialog::CHOICE_FACEBOOK, dialog);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://share.example/fb?u=https%3A%2F%2Favatars.example%2F1");
  Vyr::Event twitter(&OrvShareDialogEvent, OrvShareDialog::CHOICE_TWITTER, dialog);
  EXPECT_EQ(gallery->ProcessEvent(&twitter), 0);
  EXPECT_EQ(opened.size(), 1u) << "no Twitter address configured";
}

TEST_F(WindowAvatarsTest, EscapeAClickOutsideAndThePadsBCloseIt) {
  enum Way { ESCAPE, CLICK_OUTSIDE, PAD_B };
  // Each round opens both windows afresh, so one way of closing cannot lean on the state another
  // left behind.
  for (Way way : {ESCAPE, CLICK_OUTSIDE, PAD_B}) {
    SCOPED_TRACE(way);
    OrvWindowAvatars* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    if (way == PAD_B) {
      // The pad's targets hold the close and store buttons.
      Vyr::PadNavigationList* targets = gallery->GetNavigation();
      ASSERT_NE(targets, nullptr);
      for (const char* name : {"btn_close", "btn_save"}) {
        Vyr::GUIWidget* button = Child<Vyr::GUIWidget>(gallery, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(std::any_of(targets->targets.begin(), targets->targets.end(),
                                [&](const Vyr::PadNavigationTarget& t) { return t.frame == button; }))
            << name;
      }
      Input().activePad = &pad;
      pad.buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
      Frames(1);
      pad.buttons[Vyr::VyrController::BUTTON_B] = 0;
      // The pad is taken away again, so the closing frames and the check run without it.
      Input().activePad = nullptr;
    } else if (way == ESCAPE) {
      Press(kEscape);
      Frames(1);
      Release(kEscape);
    } else {
      // The corner of the screen, outside the window's area; the press there is what closes it.
      MoveCursor(1, 1);
      Press(1);
      Frames(1);
      Release(1);
    }
    Frames(20);
    // Closing must bring the achievements window back on top. That window would stay open, so the
    // layer is replaced afterwards and the next Open() starts with an empty one.
    EXPECT_NE(Vyr::Cast<OrvWindowAchievements>(Top()), nullptr) << "back to the achievements window";
    layer = new OrvGUILayer();
  }
}

}  // namespace
}  // namespace AchievWindowsTest
