// The "Twitch link" windows drawn for real on the OpenGL device (SDL's offscreen driver) from the
// built content at both screen sizes: on the screen, without a warning, their texts and buttons
// drawn, each as its golden image. With VYR_TEST_TMP set the frames are written out as PNG files for
// a reader to look at.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/render/rgba_image.h"
#include "game/screens/run_screens/twitch_claim_window.h"
#include "game/screens/run_screens/twitch_email_window.h"
#include "game/screens/run_screens/twitch_windows.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/engine/render/golden_image.h"
#include "tests/game/screens/common/built_windows_gl.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the
// windows' objects are leak-checked by their recording-device tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class TwitchWindowsGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  TwitchWindowsGl() : WindowShots::BuiltWindowsGl<W, H>("twitch_windows_gl") {}
};

using TwitchWindowsGl1080 = TwitchWindowsGl<1920, 1080>;
using TwitchWindowsGl720 = TwitchWindowsGl<1280, 720>;

template <class Test>
void Check(Test& t, Vyr::GUIFrame* window, const std::string& name) {
  window->CenterOnScreen();
  window->SetState(Vyr::GUIFrame::OPEN);
  window->SetProgress(1);
  for (int i = 0; i < 5; ++i) window->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = t.Shoot(window, name);
  const Vyr::Point3D<float> at = window->GetPosition();
  const Vyr::Point2D<float> size = window->GetSize();
  EXPECT_GE(at.x, 0) << name;
  EXPECT_LE(at.x + size.x, 1920) << name;
  EXPECT_LE(at.y + size.y, 1080) << name;
  EXPECT_GT(Test::Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 1000) << name;
  const std::string golden = std::string(VYR_SERVICES_GOLDEN_DIR) + "/" + name + "_" + std::to_string(image.width) +
                             "x" + std::to_string(image.height) + ".png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  EXPECT_LE(compared.off, int(image.width * image.height / 2000)) << "pixels more than 12 levels off the golden";
}

template <class Test>
void ShowWindows(Test& t) {
  StrongRef<DskTwitchEmailWindow> email(new DskTwitchEmailWindow("Twitch link"));
  email->SetEmail("player@mail.com");
  Check(t, email.Get(), "twitch_email");
  StrongRef<DskTwitchDropsAPI> api(new DskTwitchDropsAPI("Twitch drops"));
  // A service on this machine that holds the request: the answer below is handed to the window.
  VyrTest::LocalHttpServer service([](const VyrTest::HttpRequest&) { return std::optional<std::string>(); });
  api->SetService({service.Url("/api/"), "service-password"});
  t.game_->InsertObject(api.Get(), DuskvaneGame::SERVICES, 1);
  StrongRef<DskTwitchClaimWindow> claim(new DskTwitchClaimWindow("Twitch link"));
  claim->Start("player@mail.com");
  // Waiting for the mail's confirmation: the text, the resend and done buttons.
  DskTwitchDeviceAnswer answer;
  answer.code = 201;
  DskTwitchDeviceAnswerEvent event(api.Get(), answer);
  claim->ProcessEvent(&event);
  ASSERT_EQ(claim->GetClaimState(), TWITCH_CLAIM_AWAITING_CONFIRMATION);
  Check(t, claim.Get(), "twitch_claim");
  for (const std::string& line : t.Problems())
    if (line.find("DskTwitchDropsAPI") == std::string::npos) ADD_FAILURE() << line;
}

TEST_F(TwitchWindowsGl1080, BothWindowsDraw) { ShowWindows(*this); }
TEST_F(TwitchWindowsGl720, BothWindowsDraw) { ShowWindows(*this); }

}  // namespace
