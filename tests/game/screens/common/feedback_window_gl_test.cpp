// The launcher's feedback window opened over the game, drawn for real on the OpenGL device from the
// built content with the game's drawer current and the launcher's drawer alive beside it, as the main
// menu and the pause screen open it: its title reads in gold, its topic caption shows, and its
// message box keeps its text at the top and its caret one line high. With VYR_TEST_TMP set the
// frames are written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_alias.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/feedback_window.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/screens/common/built_windows_gl.h"

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class FeedbackWindowGl : public WindowShots::BuiltWindowsGl<W, H> {
  using Base = WindowShots::BuiltWindowsGl<W, H>;

 public:
  FeedbackWindowGl() : Base("feedback_window_gl") {}
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    // The launcher's strings and drawer outlive the launcher's screens while the game runs.
    ASSERT_GT(this->root->LoadStrings("launcher.utf8"), 0);
    launcherDrawer_ = new OrvGUIDrawer();
    Vyr::IGUIDrawer::Register(launcherDrawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(this->drawer_.Get());
  }
  void TearDown() override {
    Vyr::GUIWidget::SetFocus(nullptr);
    Vyr::IGUIDrawer::UnregisterAll();
    launcherDrawer_.Reset();
    Base::TearDown();
  }

  static float Scale() { return static_cast<float>(W) / 1920.0f; }
  // The bounds, in design units, of the pixels inside a design rectangle that `keep` accepts.
  template <class Keep>
  static Vyr::GUIRect Bounds(const Vyr::RgbaImage& image, Vyr::GUIRect r, Keep keep) {
    Vyr::GUIRect found{1e9f, 1e9f, -1e9f, -1e9f};
    const int x0 = std::max(0, static_cast<int>(r.left * Scale())), x1 = std::min<int>(W, r.right * Scale());
    const int y0 = std::max(0, static_cast<int>(r.top * Scale())), y1 = std::min<int>(H, r.bottom * Scale());
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (keep(x, y)) {
          found.left = std::min(found.left, x / Scale());
          found.top = std::min(found.top, y / Scale());
          found.right = std::max(found.right, (x + 1) / Scale());
          found.bottom = std::max(found.bottom, (y + 1) / Scale());
        }
    return found;
  }

  StrongRef<OrvGUIDrawer> launcherDrawer_;
};

using FeedbackWindowGl1080 = FeedbackWindowGl<1920, 1080>;
using FeedbackWindowGl720 = FeedbackWindowGl<1280, 720>;

float Luma(uint32_t argb) {
  const float r = ((argb >> 16) & 0xFF) / 255.0f, g = ((argb >> 8) & 0xFF) / 255.0f, b = (argb & 0xFF) / 255.0f;
  return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}
// Warm and bright: the gold of the launcher's titles and captions.
bool Gold(uint32_t argb) {
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r > 150 && r > b + 50 && g > b;
}

template <class Test>
void ShowFeedbackOverTheGame(Test& t) {
  StrongRef<OrvFeedbackWindow> window(new OrvFeedbackWindow("feedback"));
  window->SetState(Vyr::GUIFrame::OPEN);
  window->SetProgress(1);
  for (int i = 0; i < 40; ++i) window->UpdateWidget(1.0f / 30, {0, 0, 0});
  ASSERT_GE(window->GetSlide(), 1.0f);
  Vyr::GUIInputbox* box = window->GetDescriptionBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->GetMultiLine());
  box->SetLabel("The pad road sends this");
  ASSERT_TRUE(Vyr::GUIWidget::SetFocus(box));
  // The hint over the box goes once it holds text.
  window->UpdateWidget(1.0f / 30, {0, 0, 0});
  ASSERT_EQ(Vyr::IGUIDrawer::PeekCurrent(), t.drawer_.Get()) << "the game's drawer is the current one";

  box->SetBlinkTime(1.0f);
  const Vyr::RgbaImage shown = t.Shoot(window.Get(), "feedback_over_game");
  EXPECT_EQ(Vyr::IGUIDrawer::PeekCurrent(), t.drawer_.Get()) << "the game's drawer is current again after drawing";
  box->SetBlinkTime(0.0f);
  const Vyr::RgbaImage hidden = t.Shoot(window.Get(), "feedback_over_game_no_caret");

  const Vyr::Point3D<float> at = window->GetPosition();
  const Vyr::Point2D<float> size = window->GetSize();
  EXPECT_GE(at.y, 0);
  EXPECT_LE(at.y + size.y, 1080);

  // The title, centred on the window's top edge, in gold.
  {
    const float cx = at.x + size.x / 2;
    const Vyr::GUIRect band{cx - 120, at.y - 30, cx + 120, at.y + 30};
    const Vyr::GUIRect gold = t.Bounds(shown, band, [&](int x, int y) { return Gold(shown.Pixel(x, y)); });
    EXPECT_GT(gold.right - gold.left, 40) << "the title reads in gold on the window's top edge";
  }
  // The topic caption above the topic box shows.
  {
    auto* caption = OrvFindChild<Vyr::GUITextWidget>(OrvFindChild<Vyr::GUIWidget>(window.Get(), "grpTopic"),
                                                     "lblCaption");
    ASSERT_NE(caption, nullptr);
    const Vyr::Point3D<float> c = caption->GetAbsolutePosition();
    const Vyr::Point2D<float> s = caption->GetSize();
    const Vyr::GUIRect gold = t.Bounds(shown, {c.x, c.y, c.x + s.x, c.y + s.y},
                                       [&](int x, int y) { return Gold(shown.Pixel(x, y)); });
    EXPECT_GT(gold.right - gold.left, 20) << "the topic caption shows";
  }
  // The message box: its text on the first line, its caret one line high.
  {
    const Vyr::Point3D<float> b = box->GetAbsolutePosition();
    const Vyr::Point2D<float> s = box->GetSize();
    ASSERT_NE(box->GetFont(), nullptr);
    const float line = static_cast<float>(box->GetFont()->GetFontHeight()) * 1.2f;
    const Vyr::GUIRect inside{b.x + 3, b.y + 3, b.x + s.x - 3, b.y + s.y - 3};
    const Vyr::GUIRect text = t.Bounds(hidden, inside, [&](int x, int y) { return Luma(hidden.Pixel(x, y)) > 0.7f; });
    ASSERT_LT(text.top, text.bottom) << "the message shows";
    EXPECT_LE(text.bottom - b.y, 10 + line + 4) << "the message starts on the box's first line, box height " << s.y;
    const Vyr::GUIRect caret = t.Bounds(shown, inside, [&](int x, int y) {
      return RenderTest::ChannelDifference(shown.Pixel(x, y), hidden.Pixel(x, y)) > 40;
    });
    ASSERT_LT(caret.top, caret.bottom) << "the caret shows";
    EXPECT_LE(caret.bottom - caret.top, line + 4) << "the caret is one line high, not the box's " << s.y;
    EXPECT_GE(caret.left, text.right - 4) << "the caret stands after the text";
  }
  std::vector<std::string> problems;
  for (const std::string& line : t.Problems())
    // The game object is made here without the launcher, whose hooks it calls when it goes.
    if (line.find("Edge not bound: core: ") == std::string::npos) problems.push_back(line);
  EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(FeedbackWindowGl1080, OverTheGameItKeepsItsTitleCaptionAndOneLineCaret) { ShowFeedbackOverTheGame(*this); }
TEST_F(FeedbackWindowGl720, OverTheGameItKeepsItsTitleCaptionAndOneLineCaret) { ShowFeedbackOverTheGame(*this); }

}  // namespace
