/*
 * Drives the welcome label by hand-fed Update calls, its only clock here, and reads the alpha
 * back: zero before activation, a fade in after the delay, a hold, then a fade out that lasts.
 */
#include "launcher/menu/welcome_label.h"

#include <gtest/gtest.h>

#include "tests/support/fresh_root.h"

namespace {

using WelcomeLabelTest = VyrTest::FreshRootTest;

TEST_F(WelcomeLabelTest, FadesInAfterItsDelayHoldsFourSecondsAndNeverShowsAgain) {
  Vyr::StrongRef<OrvWelcomeLabel> label(new OrvWelcomeLabel("Label"));
  for (int i = 0; i < 20; ++i) label->Update(0.1f);
  EXPECT_FLOAT_EQ(label->GetAlpha(), 0.0f) << "not active";
  label->Activate(1.0f);
  // With a delay of 1 s the fades run from 1.0 to 1.5 and from 5.0 to 5.5, so 1.25 and 5.25 are
  // their midpoints.
  const struct {
    float until;  // seconds since activation
    float alpha;
  } steps[] = {{1.0f, 0.0f}, {1.25f, 0.5f}, {1.5f, 1.0f}, {5.0f, 1.0f}, {5.25f, 0.5f}, {5.5f, 0.0f}, {9.0f, 0.0f}};
  float t = 0.0f;
  for (const auto& step : steps) {
    // The small margin keeps rounding in the summed steps from adding an extra update.
    while (t + 1e-4f < step.until) {
      label->Update(0.01f);
      t += 0.01f;
    }
    EXPECT_NEAR(label->GetAlpha(), step.alpha, 0.03f) << step.until;
  }
}

TEST_F(WelcomeLabelTest, WithoutAProfileNothingIsDrawnButTheTimersRun) {
  Vyr::StrongRef<OrvWelcomeLabel> label(new OrvWelcomeLabel("Label"));
  label->Activate(0.0f);
  label->Update(0.5f);
  EXPECT_FLOAT_EQ(label->GetAlpha(), 1.0f);
  EXPECT_EQ(label->Render(0.0f), 1);
}

}  // namespace
