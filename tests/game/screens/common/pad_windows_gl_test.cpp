// The question box and the disclaimer drawn on the OpenGL device from the built content while the pad
// is in use: their buttons show the pad labels of the English tables, inside the buttons and the
// screen. With VYR_TEST_TMP set the frames are written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/gui/settings.h"
#include "tests/game/screens/common/built_windows_gl.h"

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class PadWindowsGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  PadWindowsGl() : WindowShots::BuiltWindowsGl<W, H>("pad_windows_gl") {}
};

using PadWindowsGl1080 = PadWindowsGl<1920, 1080>;
using PadWindowsGl720 = PadWindowsGl<1280, 720>;

template <class Test>
void ShowPadWindows(Test& t) {
  Vyr::Root::Get()->GetInputState().padMode = 1;
  StrongRef<DskMessageBox> box = DskMessageBox::CreateYesNo("Question", "solo_start_title", "solo_open_and_start_text");
  // The community button is shown only with a community link to open.
  std::map<std::string, std::string>& network = OrvSettings::Instance()->GetNetworkValues();
  network["social_discord"] = "https://chat.example.org/invite/duskvane";
  StrongRef<DskDisclaimerWindow> disclaimer(new DskDisclaimerWindow("Disclaimer"));
  network.erase("social_discord");
  struct Shown {
    Vyr::GUIFrame* window;
    const char* name;
    std::vector<std::pair<Vyr::GUIButton*, std::string>> labels;
  };
  const Shown shown[] = {
      {box.Get(),
       "message_box_pad",
       {{box->GetAcceptButton(), "comp_retire_confirm_yes_pad"},
        {box->GetCancelButton(), "comp_retire_confirm_no_pad"}}},
      {disclaimer.Get(),
       "disclaimer_pad",
       {{disclaimer->GetExitButton(), "disclaimer_continue_pad"},
        {disclaimer->GetCommunityButton(), "disclaimer_community_pad"}}},
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.name);
    s.window->CenterOnScreen();
    s.window->SetState(Vyr::GUIFrame::OPEN);
    for (int i = 0; i < 10; ++i) s.window->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage image = t.Shoot(s.window, s.name);
    const Vyr::Point3D<float> at = s.window->GetPosition();
    const Vyr::Point2D<float> size = s.window->GetSize();
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + size.x, 1920);
    EXPECT_LE(at.y + size.y, 1080);
    for (const auto& [button, label] : s.labels) {
      EXPECT_EQ(button->GetLabel(), label);
      EXPECT_TRUE(Vyr::Root::Get()->GetStringTable().HasString(label)) << label;
      const Vyr::Point3D<float> b = button->GetAbsolutePosition();
      const Vyr::Point2D<float> bs = button->GetSize();
      EXPECT_GT(t.Drawn(image, b.x, b.y, b.x + bs.x, b.y + bs.y), 50) << label;
    }
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
  Vyr::Root::Get()->GetInputState().padMode = 0;
}

TEST_F(PadWindowsGl1080, TheQuestionBoxAndTheDisclaimerShowTheirPadLabels) { ShowPadWindows(*this); }
TEST_F(PadWindowsGl720, TheQuestionBoxAndTheDisclaimerShowTheirPadLabels) { ShowPadWindows(*this); }

}  // namespace
