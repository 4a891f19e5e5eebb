// The animation base's progress, finishing and removal, and the move, tilt and zoom targets.
#include "game/battle_gui/cards/card_widget_animations.h"

#include <gtest/gtest.h>

#include "tests/game/battle_gui/cards/card_widget_fixture.h"

namespace {

using CardWidgetTest::Fixture;

class CardWidgetAnimationsTest : public Fixture {
 protected:
  // The local reference is gone when this returns, so the raw pointer stays usable only while the
  // widget's ANIMATIONS group keeps the animation alive.
  template <class A>
  A* Insert(CardWidget* widget, const char* name) {
    Vyr::StrongRef<A> anim(new A(name));
    widget->InsertObject(anim.Get(), CardWidget::ANIMATIONS);
    return anim.Get();
  }
  static bool Holds(CardWidget* widget, const char* name) {
    return widget->FindObject(name, nullptr, CardWidget::ANIMATIONS) != nullptr;
  }
};

// Rate 2 times speed 0.5 gives a progress of 1 per second: nine steps of 0.1 s stop near 0.9 and
// the tenth arrives.
TEST_F(CardWidgetAnimationsTest, AMoveAtRateTwoAndHalfSpeedArrivesAfterOneSecondExactlyAtItsDestination) {
  CardWidget* widget = MakeWidget();
  widget->animationSpeed = 0.5f;
  auto* move = Insert<CardWidgetMoveAnim>(widget, "move");
  move->rate = 2.0f;
  move->start = {10, 20};
  move->destination = {110, -80};
  // Sets a target first, to show what the move touches: x and y must be overwritten, while the 7
  // must still be in z at the end.
  widget->MoveTo(0, 0, 7, 0);
  for (int i = 0; i < 9; ++i) widget->Update(0.1);
  EXPECT_LT(move->progress, 1.0f);
  widget->Update(0.1);
  EXPECT_FLOAT_EQ(move->progress, 1.0f);
  EXPECT_EQ(widget->positionTarget.x, 110.0f);
  EXPECT_EQ(widget->positionTarget.y, -80.0f);
  EXPECT_EQ(widget->positionTarget.z, 7.0f);
  EXPECT_FLOAT_EQ(widget->positionSmoothing, 0.1f);
}

TEST_F(CardWidgetAnimationsTest, DurationReadsTheInverseRateAndTreatsZeroAsTheShortest) {
  CardWidgetZoomAnim zoom("zoom");
  // Zero and negative durations both end at rate 10000, which reads back as 0.0001 s and not as
  // the value passed in.
  struct Case { float duration, rate; } cases[] = {{0.5f, 2.0f}, {0, 10000.0f}, {-3, 10000.0f}, {4, 0.25f}};
  for (const Case& c : cases) {
    zoom.SetDuration(c.duration);
    EXPECT_FLOAT_EQ(zoom.rate, c.rate) << c.duration;
    EXPECT_FLOAT_EQ(zoom.GetDuration(), 1.0f / c.rate);
  }
}

TEST_F(CardWidgetAnimationsTest, SkipLeavesOneUpdateThatAppliesTheFinalValue) {
  CardWidget* widget = MakeWidget();
  auto* zoom = Insert<CardWidgetZoomAnim>(widget, "zoom");
  zoom->startZoom = 1.0f;
  zoom->endZoom = 0.5f;
  zoom->Skip();
  // A step of zero time still writes the value for the current progress, which Skip has put just
  // short of 1; hence the tolerance here and the exact comparison after the next step.
  widget->Update(0);
  EXPECT_EQ(zoom->progress, CardWidgetAnimBase::kSkipProgress);
  EXPECT_NEAR(widget->zoomTarget, 0.5f, 1e-6f);
  widget->Update(1e-6);
  EXPECT_EQ(zoom->progress, 1.0f);
  EXPECT_EQ(widget->zoomTarget, 0.5f);
}

TEST_F(CardWidgetAnimationsTest, TiltPeaksHalfWayAndReturnsToItsStart) {
  CardWidget* widget = MakeWidget();
  auto* tilt = Insert<CardWidgetTiltAnim>(widget, "tilt");
  tilt->startTilt = 0.01f;
  tilt->maxTilt = 0.05f;
  // Pausing keeps Update from advancing the progress set by hand, yet the tilt for it is still
  // written.
  tilt->paused = true;
  for (auto [progress, expected] : {std::pair{0.0f, 0.01f}, {0.5f, 0.05f}, {1.0f, 0.01f}}) {
    // The end is sampled at kSkipProgress instead of 1; the 1e-6 tolerance below covers the small
    // difference.
    tilt->progress = progress == 1.0f ? CardWidgetAnimBase::kSkipProgress : progress;
    widget->Update(0.1);
    EXPECT_NEAR(widget->rotationTarget.y, expected, 1e-6f) << progress;
  }
}

TEST_F(CardWidgetAnimationsTest, AFinishedAnimationLeavesOneUpdateLaterOnlyWhenAskedTo) {
  CardWidget* widget = MakeWidget();
  auto* leaving = Insert<CardWidgetZoomAnim>(widget, "leaving");
  leaving->removeWhenFinished = true;
  auto* staying = Insert<CardWidgetZoomAnim>(widget, "staying");
  leaving->SetDuration(0.5f);
  staying->SetDuration(0.5f);
  // One step of the full duration finishes the animation, but it must still be in the group after
  // that frame.
  widget->Update(0.5);
  EXPECT_TRUE(Holds(widget, "leaving"));
  widget->Update(0.1);
  EXPECT_FALSE(Holds(widget, "leaving"));
  // The removal stopped the group for that frame; the next update reaches the second animation.
  widget->Update(0.1);
  EXPECT_TRUE(Holds(widget, "staying"));
  EXPECT_EQ(staying->progress, 1.0f);
}

// With no widget the speed factor falls back to 1, so 0.25 s gives a progress of 0.25. Stopping
// with removeWhenFinished set must also work when there is no group to leave.
TEST_F(CardWidgetAnimationsTest, WithoutAnOwnerProgressAdvancesAndNothingIsWritten) {
  Vyr::StrongRef<CardWidgetMoveAnim> move(new CardWidgetMoveAnim("loose"));
  move->removeWhenFinished = true;
  EXPECT_EQ(move->GetSpeedFactor(), 1.0f);
  EXPECT_EQ(move->Update(0.25), 1);
  EXPECT_FLOAT_EQ(move->progress, 0.25f);
  move->Stop();
  EXPECT_EQ(move->Update(0.25), 1);
}

}  // namespace
