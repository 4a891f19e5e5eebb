/*
 * Runs the feedback agreement window inside a real windows layer and checks its two outcomes:
 * accepting leaves no trace, while declining writes an empty nofeedback.txt into the test folder.
 * Each test inserts the window through Open, sends it clicks, keys or cursor moves, and steps
 * frames until its closing animation has taken it out of the layer. Pages the window would open
 * are caught by a replaced overlay browser and collected in a list. The remaining tests cover
 * input blocking, a missing frame file and a repeated import.
 */
#include "launcher/services/window_feedback_agreement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/services/services_hooks.h"
#include "tests/launcher/services/service_windows_fixture.h"

namespace ServiceWindowsTest {
namespace {

constexpr int kEnter = 13, kEscape = 27;

class FeedbackAgreementTest : public ServiceWindowsFixture {
 protected:
  void SetUp() override {
    ServiceWindowsFixture::SetUp();
    // Returning true reports the page as opened. The callback captures the fixture, so TearDown
    // has to take it out again before the fixture is gone.
    OrvUtils::SetOverlayBrowser([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
  }
  void TearDown() override {
    OrvUtils::SetOverlayBrowser(nullptr);
    ServiceWindowsFixture::TearDown();
  }
  // Inserted as the start-up's agreement step inserts it.
  OrvWindowFeedbackAgreement* Open() {
    layer->InsertObject(new OrvWindowFeedbackAgreement("feedback_agreement"), Vyr::VYR_GROUP_DEFAULT);
    std::vector<OrvWindowFeedbackAgreement*> windows = LayerWindows<OrvWindowFeedbackAgreement>();
    // Anything but exactly one window gives null, which the tests assert on. A window left over
    // from an earlier step therefore fails here too.
    if (windows.size() != 1) return nullptr;
    Frame(1.0f);  // open
    return windows.front();
  }
  // The start-up goes on once no window of the class is left in the layer.
  bool InLayer() { return !LayerWindows<OrvWindowFeedbackAgreement>().empty(); }
  bool LeavesTheLayer() {
    // At most 100 frames of 0.05 s, so a window that never closes fails the test after 5 simulated
    // seconds instead of hanging it.
    for (int i = 0; i < 100 && InLayer(); ++i) Frame(0.05f);
    return !InLayer();
  }
  bool MarkerExists() const { return fs::exists(dir / "nofeedback.txt"); }
  // A file that does not exist reads as an empty string as well; MarkerExists tells the two apart.
  std::string Marker() const {
    std::ifstream in(dir / "nofeedback.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  Vyr::GUIButton* Button(OrvWindowFeedbackAgreement* window, const char* name) {
    return Vyr::Cast<Vyr::GUIButton>(window->FindObject(name, nullptr, Vyr::VYR_GROUP_MULTIPLE));
  }

  std::vector<std::string> opened;
};

TEST_F(FeedbackAgreementTest, OkClosesAndLeavesNoMarker) {
  OrvWindowFeedbackAgreement* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "feedback_agreement");
  EXPECT_FALSE(window->GetCloseOnEscape());
  EXPECT_EQ(Button(window, "btnOk")->GetEventId(), 1);
  EXPECT_EQ(Button(window, "btnCancel")->GetEventId(), 2);
  Click(Button(window, "btnOk"));
  EXPECT_TRUE(LeavesTheLayer());
  EXPECT_FALSE(MarkerExists());
}

TEST_F(FeedbackAgreementTest, CancelAndEscapeWriteTheMarkerEmptyAndOnceEnterIsOk) {
  struct Case {
    const char* way;
    bool marker;
  };
  // The cases share one layer and one folder, so each must see its window gone and its marker
  // removed before the next begins.
  for (const Case c : {Case{"cancel", true}, Case{"escape", true}, Case{"enter", false}}) {
    SCOPED_TRACE(c.way);
    // An older marker with text in it is emptied, never appended to.
    if (c.marker) std::ofstream(dir / "nofeedback.txt") << "old";
    OrvWindowFeedbackAgreement* window = Open();
    ASSERT_NE(window, nullptr);
    if (std::string(c.way) == "cancel")
      Click(Button(window, "btnCancel"));
    else
      PressKey(std::string(c.way) == "escape" ? kEscape : kEnter);
    // Only the cases that write a marker go on to try a second answer, with the text "later"
    // showing whether the file was touched again.
    if (c.marker) {
      EXPECT_EQ(Marker(), "");
      // While the window closes it answers nothing more: the marker is not written again.
      std::ofstream(dir / "nofeedback.txt") << "later";
      PressKey(kEscape);
      Click(Button(window, "btnCancel"));
      EXPECT_EQ(Marker(), "later");
    } else {
      EXPECT_FALSE(MarkerExists());
    }
    // It stays in the layer, taking all input, until its closing animation has ended.
    EXPECT_TRUE(InLayer());
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    EXPECT_TRUE(LeavesTheLayer());
    fs::remove(dir / "nofeedback.txt");
  }
}

TEST_F(FeedbackAgreementTest, ThePolicyLinkLightsUpAndOpensOnAReleaseOverIt) {
  GetOrvServicesSettings().privacyPolicyUrl = "https://policy.invalid/privacy";
  OrvWindowFeedbackAgreement* window = Open();
  ASSERT_NE(window, nullptr);
  Vyr::GUITextWidget* policy = window->GetPolicyLabel();
  ASSERT_NE(policy, nullptr);
  Frame();
  EXPECT_EQ(policy->GetColor().argb, 0xFF8070FFu);
  const Vyr::Point3D<float> at = policy->GetAbsolutePosition();
  const Vyr::Point2D<float> size = policy->GetSize();
  // The cursor goes to the middle of the label, worked out from its absolute position and size.
  MoveCursor(static_cast<int>(at.x + size.x / 2), static_cast<int>(at.y + size.y / 2));
  Frame();
  EXPECT_EQ(policy->GetColor().argb, 0xFFFFFFFFu);
  // Pressed over it, released elsewhere: nothing; released over it: the page.
  Press(1);
  // The press gets a frame of its own while the cursor is still over the label, so the window has
  // seen it before the cursor leaves.
  Frame();
  MoveCursor(5, 5);
  Release(1);
  Frame();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(policy->GetColor().argb, 0xFF8070FFu);
  MoveCursor(static_cast<int>(at.x + size.x / 2), static_cast<int>(at.y + size.y / 2));
  // No new press comes before this release, since the earlier one was already let go at 5, 5. The
  // release over the label is enough to open the page.
  Release(1);
  Frame();
  EXPECT_EQ(opened, std::vector<std::string>{"https://policy.invalid/privacy"});
  // Without a configured page nothing opens.
  GetOrvServicesSettings().privacyPolicyUrl = "";
  Release(1);
  Frame();
  // The count stays at the one page opened before, although the cursor still rests on the label.
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(FeedbackAgreementTest, NothingBeneathTheWindowGetsInput) {
  OrvWindowFeedbackAgreement* window = Open();
  ASSERT_NE(window, nullptr);
  // A button beneath the window: the application updates it after the windows layer.
  auto* beneath = new Vyr::GUIButton("beneath", {10, 10, 0}, 7);
  Vyr::StrongRef<Vyr::GUIFrame> under(new Vyr::GUIFrame("under", {0, 0, 0}, false, false));
  under->SetBlockInput(false);
  under->InsertObject(beneath, Vyr::GUIWidget::WIDGETS);
  under->SetState(Vyr::GUIFrame::OPEN);
  for (int key : {'A', ' '}) {
    Press(key);
    // The layer is updated directly instead of through Frame, so that the key state can be read
    // after the window has had its turn and before EndFrame closes the frame.
    layer->Update(0.01f);
    EXPECT_FALSE(Input().IsKeyPressed(key)) << key;
    EndFrame(0.01f);
    Release(key);
    EndFrame(0.01f);
  }
  MoveCursor(20, 20);
  Press(1);
  layer->Update(0.01f);
  // The lower frame is not part of the layer, so it has to be updated by hand, after the layer,
  // for the order to matter.
  under->UpdateWidget(0.01f, {});
  EndFrame(0.01f);
  Release(1);
  layer->Update(0.01f);
  under->UpdateWidget(0.01f, {});
  EndFrame(0.01f);
  EXPECT_FALSE(beneath->down);
}

TEST_F(FeedbackAgreementTest, WithoutItsFrameFileTheEmptyWindowStillClosesByKeys) {
  package->files.erase("frames\\feedback_agreement.proto_frm");
  // Open looks for the window by its class and not by its contents, so it succeeds even when no
  // widgets were loaded.
  OrvWindowFeedbackAgreement* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file frames\\feedback_agreement.proto_frm in any package"));
  EXPECT_EQ(window->GetPolicyLabel(), nullptr);
  // There is no button to click in this state, so the key has to be answered by the window itself.
  PressKey(kEscape);
  EXPECT_EQ(Marker(), "");
  EXPECT_TRUE(LeavesTheLayer());
}

TEST_F(FeedbackAgreementTest, AReimportReplacesTheContents) {
  Vyr::StrongRef<OrvWindowFeedbackAgreement> window(new OrvWindowFeedbackAgreement("feedback_agreement"));
  const size_t children = window->Widgets().Size();
  // The constructor has already imported the frame file. Without this check a window with no
  // widgets would pass the comparison below as 0 equal to 0.
  ASSERT_GT(children, 0u);
  Vyr::StrongRef<Vyr::File> file(root->OpenFile("frames\\feedback_agreement.proto_frm", false));
  ASSERT_TRUE(window->Import(0, file.Get()));
  // An import that added to the contents instead of replacing them would give a larger count.
  EXPECT_EQ(window->Widgets().Size(), children);
}

}  // namespace
}  // namespace ServiceWindowsTest
