// The beta-build windows: offering a beta profile, switching profiles, the no-beta notice and the
// warning that only closes.
#include "launcher/app/window_beta.h"
#include "launcher/app/window_beta_warning.h"
#include "launcher/app/window_no_beta.h"

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "launcher/app/profile_windows.h"
#include "launcher/app/window_manage_profiles.h"
#include "launcher/app/window_profile.h"
#include "tests/launcher/app/windows_fixture.h"

namespace {

using WindowsTest::WindowsFixture;

// Runs every window test on the standard frames that SetUp adds. A test brings up a window by its
// registered class name, clicks or types through the fixture, lets things settle, then compares
// Windows() with the windows that should remain.
class BetaWindowsTest : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    AddStandardFrames();
  }
  // A window made by class name, initialized through its "Initialize" property when it has one,
  // inserted into the layer and shown.
  template <class T>
  T* Show(const char* className) {
    // An unregistered name fails the check and returns null, so the tests assert the pointer
    // before using it.
    Vyr::Class* cls = Vyr::Class::FindClass(className);
    EXPECT_NE(cls, nullptr);
    if (!cls) return nullptr;
    Vyr::StrongRef<Vyr::Object> object(cls->CreateObjInstance("beta test"));
    // Initialize is found by name among the class's function properties, so a class without one is
    // simply shown. Where it exists it has to run, because that is when OrvWindowBeta binds its
    // buttons.
    for (Vyr::FunctionPropertyBase* property : cls->FunctionProperties())
      if (property->GetName() == "Initialize") property->Invoke(object.Get());
    layer->InsertObject(object.Get(), Vyr::VYR_GROUP_DEFAULT);
    Settle();
    // The strong reference ends with this function, so the raw pointer relies on the layer still
    // holding the window. Do not use it after a click that closes the window.
    return Vyr::Cast<T>(object.Get());
  }
  Vyr::GUIButton* Button(Vyr::GUIFrame* frame, const char* name) {
    return Vyr::Cast<Vyr::GUIButton>(frame->FindObject(name, Vyr::GUIButton::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  }
};

// A pedestal as far as the profile window sees it: an object that hears the beta profile made.
class Listener : public Vyr::Object {
 public:
  Listener() : Vyr::Object("pedestal") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The kind is compared by address. Counting deliveries instead of setting a flag lets the test
    // tell one notification from a repeated one.
    if (event->kind == &OrvEventBetaProfileCreated) ++told;
    return 1;
  }
  int told = 0;
};

TEST_F(BetaWindowsTest, CreatingABetaProfileTellsTheListenerAndEnablesChanging) {
  AddProfile("Anna", false, true);
  Vyr::StrongRef<Listener> pedestal(new Listener);

  auto* beta = Show<OrvWindowBeta>("OrvWindowBeta");
  ASSERT_NE(beta, nullptr);
  // Anna is not a beta profile, so there is nothing to change to yet.
  EXPECT_FALSE(beta->GetChangeButton()->IsEnabled());
  beta->SetListener(pedestal.Get());
  Click(Button(beta, "btnCreate"));
  Settle();
  auto* window = Top<OrvWindowProfile>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "Profile");
  EXPECT_EQ(window->GetMode(), OrvWindowProfile::MODE_NEW_BETA);
  EXPECT_EQ(window->GetLabel(), "wnd_prof_title_new_beta");
  EXPECT_EQ(window->GetMessage()->GetLabel(), "wnd_prof_msg_new_beta");
  // The beta window has closed itself: the profile window alone is left.
  EXPECT_EQ(Windows().size(), 1u);
  // Opening the profile window is not enough; the listener hears nothing until the name is
  // confirmed.
  EXPECT_EQ(pedestal->told, 0);

  TypeText("Tester");
  // 13 is the Enter key. The new current profile, its saved name and the notification are checked
  // before the next Settle, the closing only after it.
  PressKey(13);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->GetName(), "Tester");
  EXPECT_TRUE(Current()->GetBeta());
  EXPECT_EQ(SavedCurrentName(), "Tester");
  EXPECT_EQ(pedestal->told, 1);
  Settle();
  EXPECT_TRUE(Windows().empty());

  // A second window shows that the button follows the profiles that now exist: with Tester made,
  // changing is possible.
  auto* again = Show<OrvWindowBeta>("OrvWindowBeta");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->GetChangeButton()->IsEnabled());
}

TEST_F(BetaWindowsTest, ChangingOpensOneManagementWindowOnly) {
  AddProfile("Anna", false, true);
  AddProfile("Tester", true);
  auto* beta = Show<OrvWindowBeta>("OrvWindowBeta");
  ASSERT_NE(beta, nullptr);
  ASSERT_TRUE(beta->GetChangeButton()->IsEnabled());
  Click(beta->GetChangeButton());
  Settle();
  OrvWindowManageProfiles* manage = OrvWindowManageProfiles::Instance();
  ASSERT_NE(manage, nullptr);
  // Comparing the whole list proves two things at once: the management window opened and the beta
  // window went away.
  EXPECT_EQ(Windows(), std::vector<Vyr::GUIFrame*>{manage});
  EXPECT_EQ(manage->GetList()->Rows().size(), 2u);

  // With a management window on screen the beta window only closes.
  auto* second = Show<OrvWindowBeta>("OrvWindowBeta");
  ASSERT_NE(second, nullptr);
  Click(second->GetChangeButton());
  Settle();
  // The same pointer as before means that the second click neither replaced the open window nor
  // added another.
  EXPECT_EQ(OrvWindowManageProfiles::Instance(), manage);
  EXPECT_EQ(Windows(), std::vector<Vyr::GUIFrame*>{manage});
}

TEST_F(BetaWindowsTest, CancelOnlyCloses) {
  AddProfile("Anna", false, true);
  auto* beta = Show<OrvWindowBeta>("OrvWindowBeta");
  ASSERT_NE(beta, nullptr);
  Click(Button(beta, "btnCancel"));
  Settle();
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Anna"});
}

TEST_F(BetaWindowsTest, TheNoBetaNoticeNamesTheProductAndCloses) {
  // The marker \1 in the message is filled from product_dsk, which gives "Duskvane has no beta."
  // below.
  AddStrings({{"wnd_nobeta_msg", "\\1 has no beta."}, {"product_dsk", "Duskvane"}});
  auto* notice = Show<OrvWindowNoBeta>("OrvWindowNoBeta");
  ASSERT_NE(notice, nullptr);
  auto* text = Vyr::Cast<Vyr::GUITextWidget>(notice->FindObject("lblMsg", nullptr, Vyr::VYR_GROUP_MULTIPLE));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetLabel(), "Duskvane has no beta.");
  Click(Button(notice, OrvWindowNoBeta::kCloseButton));
  Settle();
  EXPECT_TRUE(Windows().empty());
}

TEST_F(BetaWindowsTest, TheWarningLogsNotReadyOnceForEachWayOfClosing) {
  enum Way { ACCEPT, REJECT, ESCAPE };
  for (Way way : {ACCEPT, REJECT, ESCAPE}) {
    SCOPED_TRACE(way);
    auto* warning = Show<OrvWindowBetaWarning>("OrvWindowBetaWarning");
    ASSERT_NE(warning, nullptr);
    // Cleared after the window is shown, so the count covers the closing alone. Each pass starts
    // with a new window.
    log->Clear();
    if (way == ESCAPE)
      PressKey(27);
    else
      Click(Button(warning, way == ACCEPT ? "btnAccept" : "btnReject"));
    Settle();
    EXPECT_EQ(log->Count("not ready!"), 1u);
    EXPECT_TRUE(Windows().empty());
  }
}

TEST_F(BetaWindowsTest, HoveringTheWarningButtonsDoesNotCloseIt) {
  auto* warning = Show<OrvWindowBetaWarning>("OrvWindowBetaWarning");
  ASSERT_NE(warning, nullptr);
  Vyr::GUIButton* accept = Button(warning, "btnAccept");
  accept->SetTooltipText("soon");
  Vyr::Point3D<float> p = accept->GetAbsolutePosition();
  MoveCursor(static_cast<int>(p.x + 5), static_cast<int>(p.y + 5));
  // Thirty frames of 0.1 add up to 3.0 with the cursor resting five units inside the button's
  // corner, which gives the hover and its tooltip time to act.
  for (int i = 0; i < 30; ++i) Frame(0.1f);
  EXPECT_EQ(log->Count("not ready!"), 0u);
  EXPECT_EQ(Windows(), std::vector<Vyr::GUIFrame*>{warning});
}

TEST_F(BetaWindowsTest, AMissingFrameFileIsLoggedAndLeavesTheWindowEmpty) {
  package->files.erase("frames\\no_beta.proto_frm");
  // The constructor itself reads the frame file, so the entry has to be gone from the package
  // before this line. A missing file is logged and still leaves a usable object with its own name
  // and no widgets.
  Vyr::StrongRef<OrvWindowNoBeta> notice(new OrvWindowNoBeta("notice"));
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file frames\\no_beta.proto_frm in any package"));
  std::vector<Vyr::Object*> children;
  notice->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  EXPECT_TRUE(children.empty());
  EXPECT_EQ(notice->GetName(), "notice");
}

TEST_F(BetaWindowsTest, WindowsBindTheirControlsOnlyWhenInitialized) {
  Vyr::StrongRef<OrvWindowBeta> beta(new OrvWindowBeta("b"));
  // Construction loads the frame but binds nothing: the button is null until Initialize looks it
  // up and gives it its event id.
  EXPECT_EQ(beta->GetChangeButton(), nullptr);
  beta->Initialize();
  ASSERT_NE(beta->GetChangeButton(), nullptr);
  EXPECT_EQ(beta->GetChangeButton()->GetEventId(), OrvWindowBeta::EV_CHANGE);
  EXPECT_EQ(Button(beta.Get(), "btnCreate")->GetEventId(), OrvWindowBeta::EV_CREATE);
  EXPECT_EQ(Button(beta.Get(), "btnCancel")->GetEventId(), OrvWindowBeta::EV_CANCEL);
}

}  // namespace
