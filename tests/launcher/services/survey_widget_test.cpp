#include "launcher/services/survey_widget.h"

#include <gtest/gtest.h>

#include "engine/app/pad_emulator.h"
#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "launcher/services/services_hooks.h"
#include "tests/support/fresh_root.h"

namespace {

class SurveyWidgetTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    GetOrvServicesHooks() = OrvServicesHooks{};
  }
  void TearDown() override {
    GetOrvServicesHooks() = OrvServicesHooks{};
    FreshRootTest::TearDown();
  }
};

TEST_F(SurveyWidgetTest, PanelSlidesInAndOutWithItsShowCount) {
  Vyr::StrongRef<OrvSurveyWidget> panel(new OrvSurveyWidget("survey_widget"));
  EXPECT_EQ(OrvSurveyWidget::Instance(), panel.Get());
  EXPECT_EQ(panel->GetSize().x, 300.0f);
  EXPECT_FALSE(panel->GetFadeBackground());
  EXPECT_FALSE(panel->GetBlockInput());
  EXPECT_NE(panel->FindObject("btn_survey_show"), nullptr);
  EXPECT_NE(panel->FindObject("btn_survey_hide"), nullptr);
  EXPECT_FLOAT_EQ(panel->GetPosition().y, 720.0f - 160.0f - 30.0f);

  panel->UpdateWidget(0.0f, {});
  EXPECT_FLOAT_EQ(panel->GetPosition().x, 40.0f - 350.0f);
  for (int i = 0; i < 10; ++i) panel->UpdateWidget(0.05f, {});  // in over half a second
  EXPECT_FLOAT_EQ(panel->GetPosition().x, 40.0f);
  panel->showCount = 0;
  for (int i = 0; i < 10; ++i) panel->UpdateWidget(0.05f, {});
  EXPECT_FLOAT_EQ(panel->GetSlideProgress(), 0.0f);
  // Hidden, it ignores its buttons.
  Vyr::Event show(&Vyr::GUIEventActivated, 1, panel.Get());
  EXPECT_EQ(panel->ProcessEvent(&show), 1);
}

TEST_F(SurveyWidgetTest, ThePanelLeavesTheGamepadToTheScreenBeneath) {
  Vyr::PadNavigationList* beneath = Vyr::VyrPadEmulator::Get()->PushContext(0);
  {
    Vyr::StrongRef<OrvSurveyWidget> panel(new OrvSurveyWidget("survey_widget"));
    EXPECT_EQ(panel->GetNavigation(), nullptr);
    EXPECT_EQ(Vyr::VyrPadEmulator::Get()->Top(), beneath);
  }
  EXPECT_EQ(Vyr::VyrPadEmulator::Get()->Top(), beneath) << "its end takes nothing from the screen beneath";
  Vyr::VyrPadEmulator::Get()->PopContext(beneath);
}

TEST_F(SurveyWidgetTest, HideButtonRemovesThePanel) {
  Vyr::StrongRef<Vyr::AppObject> layer(new Vyr::AppObject("GUILayer"));
  Vyr::AppObjectList windows(3);
  layer->SetGroupCount(1);
  layer->SetGroup(0, &windows);
  auto* panel = new OrvSurveyWidget("survey_widget");
  layer->InsertObject(panel);
  Vyr::WeakRef watch(panel);
  Vyr::Event hide(&Vyr::GUIEventActivated, 2, panel);
  EXPECT_EQ(panel->ProcessEvent(&hide), 0);
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_EQ(OrvSurveyWidget::Instance(), nullptr);
  layer->RemoveAllGroups(false);
}

}  // namespace
