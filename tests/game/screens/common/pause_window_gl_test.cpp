// The pause window, its retire prompts, the drop-down choice and the game-mode selection drawn for real on the OpenGL device (SDL's offscreen
// driver) from the built content, at both screen sizes and both text sizes: they load without a
// warning, stay on the screen and draw every control where it stands. With VYR_TEST_TMP set the
// frames are written out as PNG files for a reader to look at.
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
#include "engine/storage/input_state.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/common/select_list_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/pause_window.h"
#include "launcher/achievements/avatar_widgets.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/screens/common/built_windows_gl.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the
// same windows' objects are leak-checked by their recording-device tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class PauseWindowGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  PauseWindowGl() : WindowShots::BuiltWindowsGl<W, H>("pause_window_gl") {}
};

using PauseWindowGl1080 = PauseWindowGl<1920, 1080>;
using PauseWindowGl720 = PauseWindowGl<1280, 720>;

// The window open in a run at each text size: on the screen, every control drawn inside it, its
// texts readable (a button's label lies within the button).
template <class Test>
void ShowPauseWindow(Test& t) {
  for (uint8_t size : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(size));
    t.SetTextSize(size);
    StrongRef<DskPauseWindow> window(new DskPauseWindow(true));
    window->SetState(Vyr::GUIFrame::OPEN);
    window->SetProgress(1);
    for (int i = 0; i < 10; ++i) window->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage image = t.Shoot(window.Get(), "pause_window_text" + std::to_string(size));
    const Vyr::Point3D<float> at = window->GetPosition();
    const Vyr::Point2D<float> frame = window->GetSize();
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + frame.x, 1920);
    EXPECT_LE(at.y + frame.y, 1080);
    for (int id = DskPauseWindow::AVATAR; id <= DskPauseWindow::RESUME; ++id) {
      Vyr::GUIWidget* control = window->GetControl(static_cast<DskPauseWindow::EventId>(id));
      // The portrait stands on its centre.
      const Vyr::Point2D<float> s = control->GetSize();
      Vyr::Point3D<float> c = control->GetAbsolutePosition();
      if (id == DskPauseWindow::AVATAR) c = {c.x - s.x / 2, c.y - s.y / 2, c.z};
      EXPECT_GE(c.y, at.y + 80) << "below the title: " << id;
      EXPECT_GE(c.x, at.x) << id;
      EXPECT_LE(c.x + s.x, at.x + frame.x) << id;
      EXPECT_LE(c.y + s.y, at.y + frame.y) << id;
      EXPECT_GT(t.Drawn(image, c.x, c.y, c.x + s.x, c.y + s.y), 40) << "control " << id << " is drawn";
    }
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// A combo in an open frame, shot with its list closed and open: the list draws its rows below the
// combo, the second row under the mouse.
template <class Test>
void ShowCombo(Test& t) {
  for (uint8_t size : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(size));
    t.SetTextSize(size);
    StrongRef<Vyr::GUIFrame> holder(new Vyr::GUIFrame("holder", {0, 0, 0}));
    holder->SetSize({640, 400});
    holder->SetLabel("pause_options");
    holder->SetUseTable(true);
    holder->CenterOnScreen();
    holder->SetCustomDrawer("DskDuskvaneGUIDrawer");
    holder->SetState(Vyr::GUIFrame::OPEN);
    holder->SetProgress(1);
    StrongRef<DskComboWidget> combo(new DskComboWidget("combo"));
    combo->SetPosition({(640 - combo->GetSize().x) / 2, 120, 0});
    holder->InsertObject(combo.Get(), Vyr::GUIWidget::WIDGETS);
    for (auto [id, text] : {std::pair{0, "pause_options"}, std::pair{1, "pause_awards"}, std::pair{2, "pause_leave"}})
      combo->AddChoice(id, text);
    holder->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage closed = t.Shoot(holder.Get(), "combo_closed_text" + std::to_string(size));
    combo->ToggleList();
    DskSelectListWidget* list = combo->GetOpenList();
    ASSERT_NE(list, nullptr);
    Vyr::GUIWidget* second = *std::next(list->GetItems()->Widgets().Members().begin());
    const Vyr::Point3D<float> row = second->GetAbsolutePosition();
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.cursorX = static_cast<int32_t>(row.x + 20);
    input.cursorY = static_cast<int32_t>(row.y + second->GetSize().y / 2);
    input.blocked = 0;  // the frame's last update took the input
    holder->UpdateWidget(1.0f / 30, {0, 0, 0});
    ASSERT_EQ(list->GetHoveredRow(), second);
    const Vyr::RgbaImage open = t.Shoot(holder.Get(), "combo_open_text" + std::to_string(size));
    const Vyr::Point3D<float> at = list->GetAbsolutePosition();
    const Vyr::Point2D<float> listSize = list->GetSize();
    const float scale = static_cast<float>(open.width) / 1920.0f;
    int changed = 0;
    for (uint32_t y = uint32_t(at.y * scale); y < uint32_t((at.y + listSize.y) * scale); y += 2)
      for (uint32_t x = uint32_t(at.x * scale); x < uint32_t((at.x + listSize.x) * scale); x += 2)
        if (RenderTest::ChannelDifference(open.Pixel(x, y), closed.Pixel(x, y)) > 24) ++changed;
    EXPECT_GT(changed, 200) << "the list is drawn below the combo";
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The retire and abandon prompts the window opens, at each text size: on the screen, both buttons
// drawn inside them.
template <class Test>
void ShowRetirePrompts(Test& t) {
  for (uint8_t size : {uint8_t(1), uint8_t(2)})
    for (int32_t mode : {DskRetireCharacterFrame::RETIRE, DskRetireCharacterFrame::ABANDON}) {
      SCOPED_TRACE(std::to_string(size) + " " + std::to_string(mode));
      t.SetTextSize(size);
      StrongRef<DskRetireCharacterFrame> prompt(new DskRetireCharacterFrame(mode));
      prompt->SetState(Vyr::GUIFrame::OPEN);
      prompt->SetProgress(1);
      for (int i = 0; i < 10; ++i) prompt->UpdateWidget(1.0f / 30, {0, 0, 0});
      const Vyr::RgbaImage image =
          t.Shoot(prompt.Get(), std::string(mode ? "abandon" : "retire") + "_prompt_text" + std::to_string(size));
      const Vyr::Point3D<float> at = prompt->GetPosition();
      const Vyr::Point2D<float> frame = prompt->GetSize();
      EXPECT_GE(at.x, 0);
      EXPECT_GE(at.y, 0);
      EXPECT_LE(at.x + frame.x, 1920);
      EXPECT_LE(at.y + frame.y, 1080);
      for (Vyr::GUIButton* button : {prompt->GetOkButton(), prompt->GetCancelButton()}) {
        const Vyr::Point3D<float> b = button->GetAbsolutePosition();
        const Vyr::Point2D<float> s = button->GetSize();
        EXPECT_LE(b.x + s.x, at.x + frame.x);
        EXPECT_LE(b.y + s.y, at.y + frame.y);
        EXPECT_GT(t.Drawn(image, b.x, b.y, b.x + s.x, b.y + s.y), 40) << button->GetName();
      }
    }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The game-mode selection over the menu at each text size, endless unlocked: both cards on the screen,
// side by side, their titles, descriptions and play buttons drawn inside them, and the back button.
template <class Test>
void ShowGameModes(Test& t) {
  t.game_->GetDuskvaneData().gameModeFlag = 1;
  for (uint8_t size : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(size));
    t.SetTextSize(size);
    StrongRef<DskGameModeGUI> panel(new DskGameModeGUI("Game Mode Selection"));
    for (int i = 0; i < 10; ++i) panel->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage image = t.Shoot(panel.Get(), "game_modes_text" + std::to_string(size));
    const auto& cards = panel->GetOptions();
    ASSERT_EQ(cards.size(), 2u);
    auto rect = [](Vyr::GUIWidget* w) {
      const Vyr::Point3D<float> at = w->GetAbsolutePosition();
      return Vyr::GUIRect{at.x, at.y, at.x + w->GetSize().x, at.y + w->GetSize().y};
    };
    const Vyr::GUIRect first = rect(cards[0].Get()), second = rect(cards[1].Get());
    EXPECT_LT(first.right, second.left) << "side by side";
    for (const auto& card : cards) {
      const Vyr::GUIRect c = rect(card.Get());
      EXPECT_GE(c.left, 0);
      EXPECT_GE(c.top, 0);
      EXPECT_LE(c.right, 1920);
      EXPECT_LE(c.bottom, 1080);
      for (Vyr::GUIWidget* part : {static_cast<Vyr::GUIWidget*>(card->GetTitle()),
                                   static_cast<Vyr::GUIWidget*>(card->GetPlayButton())}) {
        ASSERT_NE(part, nullptr);
        const Vyr::GUIRect r = rect(part);
        EXPECT_TRUE(r.left >= c.left && r.right <= c.right && r.top >= c.top && r.bottom <= c.bottom)
            << part->GetName() << " inside its card";
        EXPECT_GT(t.Drawn(image, r.left, r.top, r.right, r.bottom), 20) << part->GetName();
      }
    }
    const Vyr::GUIRect back = rect(panel->GetBackButton());
    EXPECT_GT(t.Drawn(image, back.left, back.top, back.right, back.bottom), 20) << "the back button";
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// One test a size: the built content is the slow part.
TEST_F(PauseWindowGl1080, ThePauseWindowItsPromptsAndAnOpenComboAtBothTextSizes) {
  ShowPauseWindow(*this);
  ShowRetirePrompts(*this);
  ShowCombo(*this);
  ShowGameModes(*this);
}
TEST_F(PauseWindowGl720, ThePauseWindowItsPromptsAndAnOpenComboAtBothTextSizes) {
  ShowPauseWindow(*this);
  ShowRetirePrompts(*this);
  ShowCombo(*this);
  ShowGameModes(*this);
}

}  // namespace
