#include "launcher/services/side_button.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/app.h"

#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/param_object.h"
#include "launcher/gui/settings.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/newsletter_window.h"
#include "launcher/services/services_hooks.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

class SideButtonTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    GetOrvServicesHooks() = OrvServicesHooks{};
    // The tab's size follows the large-interface flag of real settings on a scratch registry.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(VyrTest::MakeScratchFolder("side_button").string());
    app = new Vyr::App("app");
    GetOrvLauncherHooks().application = [this] { return app.Get(); };
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  void TearDown() override {
    GetOrvLauncherHooks().application = nullptr;
    app.Reset();
    GetOrvServicesHooks() = OrvServicesHooks{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    FreshRootTest::TearDown();
  }
  void MoveCursor(int x, int y) { root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, x, y); }
  static void Step(OrvSideButton* b, int frames, float dt = 0.05f) {
    for (int i = 0; i < frames; ++i) b->Update(dt);
  }

  // The application's windows of that class.
  template <class W>
  size_t Windows() {
    std::vector<Vyr::Object*> children;
    app->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
    return std::count_if(children.begin(), children.end(), [](Vyr::Object* o) { return Vyr::Cast<W>(o) != nullptr; });
  }
  Vyr::StrongRef<Vyr::App> app;
};

TEST_F(SideButtonTest, TabSizeAndTuckedFootprint) {
  struct Case {
    bool big;
    float w, h;
  };
  for (Case c : {Case{false, 240, 32}, Case{true, 320, 48}}) {
    OrvSettings::Instance()->SetBigUI(c.big);
    Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
    EXPECT_EQ(tab->GetButton()->GetSize().x, c.w);
    EXPECT_EQ(tab->GetButton()->GetSize().y, c.h);
    EXPECT_EQ(tab->GetButton()->GetLabel(), "feedback");
    auto* style = Vyr::Cast<OrvGUIParamObject>(tab->GetButton()->FindObject("style"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetButtonType(), 4);
    tab->Update(0.0f);
    Vyr::GUIRect r = tab->GetRect({});
    // Three quarters of the footprint's width lie off screen; centred on the 720-high screen.
    EXPECT_FLOAT_EQ(r.left, 3 - 0.75f * c.h);
    EXPECT_FLOAT_EQ(r.right - r.left, c.h);
    EXPECT_FLOAT_EQ(r.bottom - r.top, c.w);
    EXPECT_FLOAT_EQ((r.top + r.bottom) / 2, 360.0f);
    EXPECT_FLOAT_EQ(tab->GetHoverRect().right, c.h);
    EXPECT_EQ(tab->GetButton()->GetFilterColor().argb, 0x00FFFFFFu);
  }
  Vyr::StrongRef<OrvSideButton> news(new OrvSideButton("newsletter_button", 2));
  EXPECT_EQ(news->GetButton()->GetLabel(), "newsletter");
}

TEST_F(SideButtonTest, OnlyTheStripAsWideAsTheTabsFootprintCallsItOut) {
  struct Case {
    int x, y;
    bool out;
  } cases[] = {{10, 360, true}, {31, 360, true}, {40, 360, false}, {200, 360, false}, {10, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
    MoveCursor(c.x, c.y);
    tab->Update(0.05f);
    EXPECT_EQ(tab->shownTime > 0.0f, c.out);
  }
}

TEST_F(SideButtonTest, HoverSlidesOutAndTwoSecondsLaterBackIn) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
  tab->verticalOffset = 100.0f;
  MoveCursor(10, 460);  // inside the strip, centred 100 px lower
  tab->Update(0.05f);
  EXPECT_FLOAT_EQ(tab->shownTime, 2.0f);
  Step(tab.Get(), 4);
  EXPECT_FLOAT_EQ(tab->GetSlide(), 0.8f);
  Step(tab.Get(), 1);
  EXPECT_FLOAT_EQ(tab->GetSlide(), 1.0f);  // out in 0.25 s
  EXPECT_FLOAT_EQ(tab->GetRect({}).left, 3.0f);
  EXPECT_EQ(tab->GetButton()->GetFilterColor().argb, 0xFFFFFFFFu);

  MoveCursor(600, 300);
  Step(tab.Get(), 39);  // 1.95 s of the 2 s
  EXPECT_FLOAT_EQ(tab->GetSlide(), 1.0f);
  Step(tab.Get(), 3);
  EXPECT_LT(tab->GetSlide(), 1.0f);
  Step(tab.Get(), 10);  // back in 0.5 s
  EXPECT_FLOAT_EQ(tab->GetSlide(), 0.0f);
  EXPECT_FLOAT_EQ(tab->shownTime, -1.0f);
}

TEST_F(SideButtonTest, HideCountFadesTheTabAndBlocksInput) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("feedback_button", 1));
  Step(tab.Get(), 7);
  EXPECT_FLOAT_EQ(tab->GetFade(), 1.0f);
  tab->hideCount = 1;
  MoveCursor(10, 360);
  Step(tab.Get(), 7);  // a third of a second
  EXPECT_FLOAT_EQ(tab->GetFade(), 0.0f);
  EXPECT_FLOAT_EQ(tab->shownTime, -1.0f);  // hovering a hidden tab does nothing
  tab->hideCount = 0;
  tab->Update(0.05f);
  EXPECT_FLOAT_EQ(tab->shownTime, 2.0f);
}

TEST_F(SideButtonTest, ActivationOpensTheWindowOfItsKindAndConsumesEvents) {
  Vyr::StrongRef<OrvSideButton> tab(new OrvSideButton("newsletter_button", 2));
  Vyr::Event activated(&Vyr::GUIEventActivated, 2, tab->GetButton());
  EXPECT_EQ(tab->ProcessEvent(&activated), 0);
  Vyr::Event other(&Vyr::GUIEventActivated, 7, tab->GetButton());
  EXPECT_EQ(tab->ProcessEvent(&other), 0);
  EXPECT_EQ(Windows<OrvWindowNewsletter>(), 1u);
  EXPECT_EQ(Windows<OrvFeedbackWindow>(), 0u);
  // No check for an open window: a second activation opens a second one.
  EXPECT_EQ(tab->ProcessEvent(&activated), 0);
  EXPECT_EQ(Windows<OrvWindowNewsletter>(), 2u);
  OrvSideButton::OpenWindow(1);
  EXPECT_EQ(Windows<OrvFeedbackWindow>(), 1u);
}

}  // namespace
