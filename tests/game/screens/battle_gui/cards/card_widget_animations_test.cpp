// The animation base's progress, finishing and removal, the move, tilt and zoom targets, the
// complex move with its children, the conditional zoom and the web overlay's animations.
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/screens/battle_gui/cards/card_widget_anim_conditional_zoom.h"
#include "game/screens/battle_gui/cards/card_widget_complex_move_anim.h"
#include "game/screens/battle_gui/cards/card_widget_move_anim.h"
#include "game/screens/battle_gui/cards/card_widget_tilt_anim.h"
#include "game/screens/battle_gui/cards/card_widget_web_appear_anim.h"
#include "game/screens/battle_gui/cards/card_widget_web_disappear_anim.h"
#include "game/screens/battle_gui/cards/card_widget_zoom_anim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app_hooks.h"
#include "engine/storage/random_engine.h"
#include "game/screens/battle_gui/cards/card_web_widget.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"
#include "tests/game/screens/common/card_web_files.h"

namespace {

using CardWidgetTest::Fixture;

// Drives card animations through a real widget: a test inserts an animation into the widget's
// ANIMATIONS group, calls Update with chosen time steps and reads back the animation's progress
// and the targets it wrote on the widget. The order within the group matters, because inserting or
// removing an animation during an update ends the group's pass for that frame, so several expected
// values lag by one update. The helpers here look animations up by name or class. The web overlay
// tests further down derive from this fixture and add sprite files and a texture.
class CardWidgetAnimationsTest : public Fixture {
 protected:
  // Returns a plain pointer that the widget's group keeps alive after the local reference is gone.
  // It is valid until the animation leaves the group, so a test that reads an animation after its
  // removal has to hold its own StrongRef.
  template <class A>
  A* Insert(CardWidget* widget, const char* name) {
    Vyr::StrongRef<A> anim(new A(name));
    widget->InsertObject(anim.Get(), CardWidget::ANIMATIONS);
    return anim.Get();
  }
  // The null class matches an object of any class, so this asks about the name alone.
  static bool Holds(CardWidget* widget, const char* name) {
    return widget->FindObject(name, nullptr, CardWidget::ANIMATIONS) != nullptr;
  }
  // The animations of the widget of class A, in group order.
  template <class A>
  static std::vector<A*> All(CardWidget* widget, Vyr::VyrGroup group = CardWidget::ANIMATIONS) {
    // Members are copied out first and then narrowed with Cast, which yields null for other
    // classes. Asking for a base class therefore also returns the animations derived from it.
    std::vector<Vyr::Object*> members;
    widget->EnumObjects(group, members);
    std::vector<A*> out;
    for (Vyr::Object* member : members)
      if (auto* a = Vyr::Cast<A>(member)) out.push_back(a);
    return out;
  }
  template <class A>
  static A* Named(CardWidget* widget, const char* name) {
    return Vyr::Cast<A>(widget->FindObject(name, A::StaticClass(), CardWidget::ANIMATIONS));
  }
  // The zooms that bring the card back to full size.
  static size_t ZoomsBack(CardWidget* widget) {
    // Tells the two zooms of a complex move apart by their end value: the zoom out ends at 0.6 and
    // the zoom back at exactly 1.
    auto zooms = All<CardWidgetZoomAnim>(widget);
    return size_t(std::count_if(zooms.begin(), zooms.end(), [](CardWidgetZoomAnim* z) { return z->endZoom == 1.0f; }));
  }
};

TEST_F(CardWidgetAnimationsTest, AMoveAtRateTwoAndHalfSpeedArrivesAfterOneSecondExactlyAtItsDestination) {
  CardWidget* widget = MakeWidget();
  widget->animationSpeed = 0.5f;
  // Progress grows by dt x rate x animationSpeed, here 0.1 x 2 x 0.5 = 0.1 per update. Nine
  // updates give about 0.9 and the tenth reaches 1.
  auto* move = Insert<CardWidgetMoveAnim>(widget, "move");
  move->rate = 2.0f;
  move->start = {10, 20};
  move->destination = {110, -80};
  // The animation moves the card in x and y. The z of 7 set here has to survive, while the
  // smoothing is replaced by the animation's own 0.1.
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
  // A duration of 0 or below cannot be inverted, so it becomes the rate 10000. GetDuration then
  // reports 0.0001 and not the value that was passed in.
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
  // Skip does not write to the widget. It puts progress at kSkipProgress, just short of 1, and
  // leaves the final value to the next update that takes time.
  zoom->Skip();
  // An update of no time leaves progress where it is but still writes the zoom, which is why the
  // target is merely near 0.5 here. The tiny step after it takes progress to exactly 1 and the
  // target to exactly 0.5.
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
  // A paused animation keeps its progress but still writes the value belonging to it, so the test
  // can set progress by hand and read the matching tilt.
  tilt->paused = true;
  for (auto [progress, expected] : {std::pair{0.0f, 0.01f}, {0.5f, 0.05f}, {1.0f, 0.01f}}) {
    // The end is sampled just below 1, since a progress of 1 counts as finished.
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
  // Half a second gives rate 2, so the first update of 0.5 finishes both animations. The one that
  // is to leave is inserted first, so its removal cuts the pass short before the second is
  // reached.
  leaving->SetDuration(0.5f);
  staying->SetDuration(0.5f);
  widget->Update(0.5);
  // The update that reaches the end still has to write the final value, so the removal waits for
  // the following one.
  EXPECT_TRUE(Holds(widget, "leaving"));
  widget->Update(0.1);
  EXPECT_FALSE(Holds(widget, "leaving"));
  // The removal stopped the group for that frame; the next update reaches the second animation.
  widget->Update(0.1);
  EXPECT_TRUE(Holds(widget, "staying"));
  EXPECT_EQ(staying->progress, 1.0f);
}

TEST_F(CardWidgetAnimationsTest, WithoutAnOwnerProgressAdvancesAndNothingIsWritten) {
  // Held by the test alone, with no widget. The speed factor falls back to 1, so progress is 0.25
  // x 1.
  Vyr::StrongRef<CardWidgetMoveAnim> move(new CardWidgetMoveAnim("loose"));
  move->removeWhenFinished = true;
  EXPECT_EQ(move->GetSpeedFactor(), 1.0f);
  EXPECT_EQ(move->Update(0.25), 1);
  EXPECT_FLOAT_EQ(move->progress, 0.25f);
  // Finished and marked for removal, but there is no group to leave. Update has to cope with that
  // and still return 1.
  move->Stop();
  EXPECT_EQ(move->Update(0.25), 1);
}

TEST_F(CardWidgetAnimationsTest, EveryAnimationClassRegistersWithItsFactories) {
  // Classes are found by their registered names, which need not follow the pattern of the others,
  // as CardWidgetAnim_ConditionalZoom shows. A class that is renamed or not registered fails here.
  for (const char* name : {"CardWidgetMoveAnim", "CardWidgetTiltAnim", "CardWidgetZoomAnim", "CardWidgetWebAppearAnim",
                           "CardWidgetWebDisappearAnim", "CardWidgetComplexMoveAnim",
                           "CardWidgetAnim_ConditionalZoom"}) {
    SCOPED_TRACE(name);
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->IsKindOf(CardWidgetAnimation::StaticClass()));
    Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetClass(), cls);
    EXPECT_EQ(made->GetName(), "made");
  }
  // The two bases are registered as well, but only as abstract classes.
  for (const char* name : {"CardWidgetAnimation", "CardWidgetAnimBase"}) EXPECT_TRUE(Vyr::Class::FindClass(name)->IsAbstract());
}

// --- The complex move ---

TEST_F(CardWidgetAnimationsTest, AComplexMoveStartsItsChildrenOnItsFirstUpdateTiltedAgainstTheFlight) {
  // The sign of the tilt depends on the horizontal direction: a flight with x growing tilts by
  // -0.06, any other by +0.06. A purely vertical flight has no x difference and falls in the
  // second group.
  struct Case {
    const char* label;
    Vyr::Point2D<float> start, destination;
    float tilt;
  } cases[] = {
      {"to the right", {0, 0}, {100, 0}, -0.06f},
      {"to the left", {0, 0}, {-100, 0}, 0.06f},
      {"straight down", {50, 0}, {50, 300}, 0.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CardWidget* widget = MakeWidget();
    auto* flight = Insert<CardWidgetComplexMoveAnim>(widget, "flight");
    flight->start = c.start;
    flight->destination = c.destination;
    // Rate 2, so the update of 0.1 brings the flight to 0.2. Move and tilt take over this rate,
    // while the zoom out lasts the first 0.4 of the flight: 0.4 x 0.5 = 0.2 seconds.
    flight->SetDuration(0.5f);
    widget->Update(0.1);
    EXPECT_FLOAT_EQ(flight->progress, 0.2f);
    auto* move = Named<CardWidgetMoveAnim>(widget, "move");
    auto* tilt = Named<CardWidgetTiltAnim>(widget, "tilt");
    auto* zoom = Named<CardWidgetZoomAnim>(widget, "zoom");
    ASSERT_TRUE(move && tilt && zoom);
    // The flight itself and its three children.
    EXPECT_EQ(All<CardWidgetAnimation>(widget).size(), 4u);
    EXPECT_EQ(move->start, c.start);
    EXPECT_EQ(move->destination, c.destination);
    EXPECT_FLOAT_EQ(tilt->maxTilt, c.tilt);
    EXPECT_EQ(tilt->startTilt, 0.0f);
    EXPECT_EQ(zoom->startZoom, 1.0f);
    EXPECT_FLOAT_EQ(zoom->endZoom, 0.6f);
    EXPECT_FLOAT_EQ(move->rate, 2.0f);
    EXPECT_FLOAT_EQ(tilt->rate, 2.0f);
    EXPECT_FLOAT_EQ(zoom->GetDuration(), 0.2f);
    for (CardWidgetAnimBase* child : {static_cast<CardWidgetAnimBase*>(move), static_cast<CardWidgetAnimBase*>(tilt),
                                      static_cast<CardWidgetAnimBase*>(zoom)}) {
      EXPECT_TRUE(child->removeWhenFinished);
      // The flight finds its children again through this tag, not through stored pointers.
      EXPECT_EQ(child->tags, std::set<int32_t>{flight->tag});
      // The insertion stopped the group: the children start with the next frame.
      EXPECT_EQ(child->progress, 0.0f);
    }
  }
}

TEST_F(CardWidgetAnimationsTest, TheZoomBackStartsOnTheUpdateThatCrossesFourTenthsAndNeverAfterAJumpPastThem) {
  // With the default duration of one second the steps add up directly to the flight's progress.
  // The zoom back starts when an update goes from at most 0.4 to above it: 0.15, 0.30, 0.45 starts
  // it on the third step, and 0.2, 0.4, 0.5 does so too because landing on 0.4 is not yet past it.
  // A first step of 0.5 starts the children beyond the point, so no crossing follows.
  struct Case {
    const char* label;
    std::vector<float> steps;
    size_t zoomBackAfterStep;  // the step after which it is there; steps.size() for never
  } cases[] = {
      {"in steps", {0.15f, 0.15f, 0.15f, 0.15f, 0.15f}, 2},
      {"landing on 0.4 first", {0.2f, 0.2f, 0.1f, 0.1f}, 2},
      {"jumping past", {0.5f, 0.1f, 0.1f, 0.1f}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CardWidget* widget = MakeWidget();
    auto* flight = Insert<CardWidgetComplexMoveAnim>(widget, "flight");
    flight->destination = {300, 0};
    for (size_t i = 0; i < c.steps.size(); ++i) {
      widget->Update(c.steps[i]);
      EXPECT_EQ(ZoomsBack(widget), i >= c.zoomBackAfterStep ? 1u : 0u) << "after step " << i;
      // Not reached in the last case, where the index equals the number of steps.
      if (i == c.zoomBackAfterStep) {
        // New animations go to the end of the group, so the zoom back is the last one even while
        // the zoom out is still present.
        auto back = All<CardWidgetZoomAnim>(widget).back();
        // From where the zoom out has brought the card, over the rest of the flight.
        EXPECT_EQ(back->startZoom, widget->zoomTarget);
        EXPECT_LT(back->startZoom, 1.0f);
        EXPECT_NEAR(back->GetDuration(), 1.0f - flight->progress, 1e-6f);
        EXPECT_EQ(back->tags.count(flight->tag), 1u);
        EXPECT_TRUE(back->removeWhenFinished);
      }
    }
  }
}

TEST_F(CardWidgetAnimationsTest, AComplexMoveStartsItsChildrenOnceEvenWhenItsFirstUpdateTakesNoTime) {
  CardWidget* widget = MakeWidget();
  auto* flight = Insert<CardWidgetComplexMoveAnim>(widget, "flight");
  // With speed 0 the first update starts the children but leaves progress at 0. The second update
  // again begins at 0, so progress alone cannot tell whether the children have been started; a
  // second set would show up in the counts below.
  widget->animationSpeed = 0;
  widget->Update(0.1);
  widget->Update(0.1);
  widget->animationSpeed = 1;
  widget->Update(0);
  widget->Update(0.1);
  EXPECT_EQ(All<CardWidgetMoveAnim>(widget).size(), 1u);
  EXPECT_EQ(All<CardWidgetTiltAnim>(widget).size(), 1u);
  // Restarted, it flies again with a new set once the stopped one has left.
  flight->Restart();
  // Inserting the new set ends one pass, and each of the three old children ends another as it
  // leaves. Six updates get past that, and 6 x 0.05 = 0.3 seconds is still well inside the
  // one-second flight.
  for (int i = 0; i < 6; ++i) widget->Update(0.05);
  ASSERT_EQ(All<CardWidgetMoveAnim>(widget).size(), 1u);
  EXPECT_GT(All<CardWidgetMoveAnim>(widget).front()->progress, 0.0f);
  EXPECT_LT(All<CardWidgetMoveAnim>(widget).front()->progress, 1.0f);
}

TEST_F(CardWidgetAnimationsTest, TheComplexMovesControlsReachOnlyTheAnimationsCarryingItsTag) {
  CardWidget* widget = MakeWidget();
  auto* flight = Insert<CardWidgetComplexMoveAnim>(widget, "flight");
  // Its own tag on itself must not send a call round in circles.
  flight->AddTag(flight->tag);
  flight->start = {0, 0};
  flight->destination = {200, -100};
  widget->Update(0.1);
  auto* other = Insert<CardWidgetZoomAnim>(widget, "other");
  auto* stranger = Insert<CardWidgetTiltAnim>(widget, "stranger");
  // A neighbouring tag value, to show that tags are compared exactly and that having some tag is
  // not enough.
  stranger->AddTag(flight->tag + 1);
  // The flight now carries its own tag but is not counted: it is a CardWidgetAnimation and not a
  // CardWidgetAnimBase, so Cast drops it. That is why three are expected and not four.
  auto children = [&] {
    std::vector<CardWidgetAnimBase*> out;
    for (auto* a : All<CardWidgetAnimBase>(widget))
      if (a->tags.count(flight->tag)) out.push_back(a);
    return out;
  };
  ASSERT_EQ(children().size(), 3u);

  flight->Pause();
  EXPECT_TRUE(flight->paused);
  for (auto* child : children()) EXPECT_TRUE(child->paused) << child->GetName();
  EXPECT_FALSE(other->paused);
  EXPECT_FALSE(stranger->paused);
  // Pausing has to hold the flight's own progress as well, or it would run ahead of its children.
  const float held = flight->progress;
  widget->Update(0.1);
  EXPECT_EQ(flight->progress, held);
  flight->Resume();
  EXPECT_FALSE(flight->paused);
  for (auto* child : children()) EXPECT_FALSE(child->paused) << child->GetName();

  flight->Stop();
  EXPECT_EQ(flight->progress, 1.0f);
  for (auto* child : children()) EXPECT_EQ(child->progress, 1.0f) << child->GetName();
  EXPECT_LT(other->progress, 1.0f);
  EXPECT_LT(stranger->progress, 1.0f);
}

TEST_F(CardWidgetAnimationsTest, SkippingAComplexMoveSetsTheEndOfTheFlightAndItsChildrenWriteNoMore) {
  CardWidget* widget = MakeWidget();
  widget->MoveTo(0, 0, 5, 0);
  // The x rotation and the z position do not belong to the flight. They are set here so that the
  // end of the flight can be seen to leave them alone.
  widget->RotateTo(0.25f, 0, 0);
  auto* flight = Insert<CardWidgetComplexMoveAnim>(widget, "flight");
  flight->start = {0, 0};
  flight->destination = {200, -100};
  widget->Update(0.1);
  // The first update only inserts the children; the second lets them write, so there is a tilt for
  // Skip to undo.
  widget->Update(0.1);
  ASSERT_NE(widget->rotationTarget.y, 0.0f);
  // Unlike Skip on a single animation, this finishes at once: the flight writes the end position,
  // no tilt and full zoom itself, and stops its children. If they still wrote, the next updates
  // would bring back the tilt or the smaller zoom.
  flight->Skip();
  EXPECT_EQ(flight->progress, 1.0f);
  EXPECT_FLOAT_EQ(widget->positionSmoothing, 0.1f);
  EXPECT_FLOAT_EQ(widget->rotationSmoothing, 0.1f);
  EXPECT_FLOAT_EQ(widget->zoomSmoothing, 0.1f);
  // Three updates, because a removal ends the pass and the three children therefore leave one per
  // frame.
  for (int i = 0; i < 3; ++i) {
    widget->Update(0.1);
    EXPECT_EQ(widget->positionTarget.x, 200.0f);
    EXPECT_EQ(widget->positionTarget.y, -100.0f);
    EXPECT_EQ(widget->positionTarget.z, 5.0f);
    EXPECT_EQ(widget->rotationTarget.x, 0.25f);
    EXPECT_EQ(widget->rotationTarget.y, 0.0f);
    EXPECT_EQ(widget->zoomTarget, 1.0f);
  }
  // The children are gone; the flight stays, finished.
  EXPECT_EQ(All<CardWidgetAnimation>(widget).size(), 1u);

  // Without an owner it only finishes.
  Vyr::StrongRef<CardWidgetComplexMoveAnim> loose(new CardWidgetComplexMoveAnim("loose"));
  // Unlike a single animation, the flight does not advance without an owner: it has no widget to
  // put its children in, so progress stays at 0.
  EXPECT_EQ(loose->Update(0.3), 1);
  EXPECT_EQ(loose->progress, 0.0f);
  loose->Skip();
  EXPECT_EQ(loose->progress, 1.0f);
}

TEST_F(CardWidgetAnimationsTest, ComplexMovesDrawTheirTagsFromTheVisualGenerator) {
  // The constructor draws one number, so the same seed must give the same two values in order of
  // construction. An extra draw in the constructor would shift the second tag.
  Vyr::VisualRandomEngine().seed(7);
  Vyr::StrongRef<CardWidgetComplexMoveAnim> a(new CardWidgetComplexMoveAnim("a"));
  Vyr::StrongRef<CardWidgetComplexMoveAnim> b(new CardWidgetComplexMoveAnim("b"));
  Vyr::VisualRandomEngine().seed(7);
  const uint32_t first = Vyr::VisualRandomEngine().Next();
  const uint32_t second = Vyr::VisualRandomEngine().Next();
  // The mask clears the top bit so that the tag is not negative as an int32_t; 0x80000005, for
  // example, becomes 5.
  EXPECT_EQ(a->tag, int32_t(first & 0x7FFFFFFF));
  EXPECT_EQ(b->tag, int32_t(second & 0x7FFFFFFF));
  EXPECT_FLOAT_EQ(a->GetDuration(), 1.0f);
  a->SetDuration(0);
  EXPECT_FLOAT_EQ(a->rate, 10000.0f);
}

// --- The conditional zoom ---

TEST_F(CardWidgetAnimationsTest, AConditionalZoomGoesInAtFourAndOutAtSixAndLeavesWhenAllTheWayOut) {
  CardWidget* widget = MakeWidget();
  bool hovered = true;
  auto* zoom = Insert<CardWidgetAnim_ConditionalZoom>(widget, "hover");
  // Kept alive past the update in which it leaves the widget.
  Vyr::StrongRef<CardWidgetAnim_ConditionalZoom> held(zoom);
  // Asked on each update with the widget that owns the animation, so changing the captured flag
  // turns the zoom around.
  zoom->condition = [&](CardWidget& owner) { return &owner == widget && hovered; };
  zoom->startZoom = 1.0f;
  zoom->zoom = 1.5f;
  widget->animationSpeed = 0.5f;
  // Progress rises at 4 and falls at 6 per second, scaled by the animation speed of 0.5, and is
  // held between 0 and 1.
  struct Step {
    bool hovered;
    float dt, progress;
    bool present;
  } steps[] = {
      {true, 0.1f, 0.2f, true},   // 4 x 0.5 x 0.1
      {true, 1.0f, 1.0f, true},   // held at the top
      {false, 0.1f, 0.7f, true},  // 6 x 0.5 x 0.1 back
      {false, 1.0f, 0.0f, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.progress);
    hovered = s.hovered;
    widget->Update(s.dt);
    EXPECT_NEAR(zoom->progress, s.progress, 1e-6f);
    // The easing is applied to progress, and the result runs from startZoom 1 to zoom 1.5. This
    // holds on the last step too: the target is back at 1 in the same update in which the
    // animation leaves.
    EXPECT_NEAR(widget->zoomTarget, 1.0f + 0.5f * Vyr::EaseInOutQuad(s.progress), 1e-6f);
    EXPECT_FLOAT_EQ(widget->zoomSmoothing, 0.1f);
    EXPECT_EQ(Holds(widget, "hover"), s.present);
  }
}

TEST_F(CardWidgetAnimationsTest, AConditionalZoomWithoutAConditionLeavesOnItsFirstUpdate) {
  CardWidget* widget = MakeWidget();
  auto* zoom = Insert<CardWidgetAnim_ConditionalZoom>(widget, "hover");
  zoom->zoom = 2.0f;
  // A zoom the card had before. The single update writes the start value over it before the
  // animation goes, so the card ends at 1 and not at 0.5.
  widget->ZoomTo(0.5f, 0);
  widget->Update(0.1);
  EXPECT_FALSE(Holds(widget, "hover"));
  EXPECT_EQ(widget->zoomTarget, 1.0f);
}

TEST_F(CardWidgetAnimationsTest, TheConditionalZoomsControlsHoldStopAndFinishIt) {
  CardWidget* widget = MakeWidget();
  auto* zoom = Insert<CardWidgetAnim_ConditionalZoom>(widget, "hover");
  zoom->condition = [](CardWidget&) { return true; };
  zoom->zoom = 2.0f;
  widget->Update(0.1);
  // 4 x 0.1 = 0.4 at normal speed. The paused update adds nothing, and the one after Resume brings
  // it to 0.8.
  EXPECT_NEAR(zoom->progress, 0.4f, 1e-6f);
  zoom->Pause();
  widget->Update(0.1);
  EXPECT_NEAR(zoom->progress, 0.4f, 1e-6f);
  zoom->Resume();
  widget->Update(0.1);
  EXPECT_NEAR(zoom->progress, 0.8f, 1e-6f);
  zoom->Skip();
  // An update of no time is enough for the final zoom after Skip.
  widget->Update(0);
  EXPECT_EQ(widget->zoomTarget, 2.0f);
  // Stopped, it stands at the start and leaves even while its condition holds.
  zoom->Stop();
  widget->Update(0.1);
  EXPECT_FALSE(Holds(widget, "hover"));
  EXPECT_EQ(widget->zoomTarget, 1.0f);

  Vyr::StrongRef<CardWidgetAnim_ConditionalZoom> loose(new CardWidgetAnim_ConditionalZoom("loose"));
  loose->condition = [](CardWidget&) { return true; };
  // The condition needs a widget to be called with, so without an owner it is not asked and
  // progress stays at 0.
  EXPECT_EQ(loose->Update(0.1), 1);
  EXPECT_EQ(loose->progress, 0.0f);
}

// --- The web overlay ---

class CardWebAnimationsTest : public CardWidgetAnimationsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the web files are written into the package it provides.
    CardWidgetAnimationsTest::SetUp();
    sheet = CardWebTest::MakeSheet();
    ASSERT_TRUE(sheet);
    // The two files use different sprite numbers, 1 and 2 against 3, and the first part is set off
    // from the centre so that the drawing test can locate it.
    CardWebTest::PutWebFile(*package, DskCardWebWidget::kWebFile, {{"part1", 1, {-20, -30, 0}}, {"part2", 2, {}}});
    CardWebTest::PutWebFile(*package, DskCardWebWidget::kOtherWebFile, {{"part1", 3, {}}});
  }
  void TearDown() override {
    // The texture is released before the base fixture is taken down.
    sheet.Reset();
    CardWidgetAnimationsTest::TearDown();
  }
  // The quads of the web's sprites; the card's texts draw from their caches besides.
  std::vector<SheetQuad> WebQuads() {
    std::vector<SheetQuad> out;
    // Sprites in the web files are numbered from 1, so the limit keeps them and drops the rest.
    for (const SheetQuad& quad : DrawnSheetQuads(sheet.Get(), 1))
      if (quad.sprite >= 1) out.push_back(quad);
    return out;
  }
  static std::vector<DskCardWebWidget*> Webs(CardWidget* widget) {
    return All<DskCardWebWidget>(widget, CardWidget::ADDONS_UNDER_TEXT);
  }
  // A widget whose web has fully appeared.
  CardWidget* Webbed(int32_t kind = CardFrameKind::kAttack) {
    CardWidget* widget = MakeWidget();
    widget->frameKind = kind;
    Insert<CardWidgetWebAppearAnim>(widget, "appear");
    // At rate 1.5 a step of 0.5 adds 0.75: the first update gives 0.75, the second reaches 1 and
    // the third removes the animation. The returned widget has its web and no animation left over
    // it.
    for (int i = 0; i < 3; ++i) widget->Update(0.5);
    return widget;
  }

  Vyr::StrongRef<Vyr::Texture> sheet;
};

TEST_F(CardWebAnimationsTest, TheWebAppearsWithTheLookOfTheCardsFrameKind) {
  // The last kind, 3, stands for a value without a name of its own in this table, which falls back
  // to the other file.
  struct Case {
    int32_t kind;
    const char* file;
  } cases[] = {
      {CardFrameKind::kAttack, DskCardWebWidget::kWebFile},  {CardFrameKind::kInfluence, DskCardWebWidget::kWebFile},
      {CardFrameKind::kSkill, DskCardWebWidget::kWebFile},   {CardFrameKind::kStatus, DskCardWebWidget::kOtherWebFile},
      {CardFrameKind::kOther, DskCardWebWidget::kOtherWebFile}, {3, DskCardWebWidget::kOtherWebFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CardWidget* widget = MakeWidget();
    widget->frameKind = c.kind;
    auto* appear = Insert<CardWidgetWebAppearAnim>(widget, "appear");
    EXPECT_EQ(appear->rate, 1.5f);
    EXPECT_TRUE(appear->removeWhenFinished);
    // 0.2 x 1.5 = 0.3, and the web takes its progress directly from the animation.
    widget->Update(0.2);
    std::vector<DskCardWebWidget*> webs = Webs(widget);
    ASSERT_EQ(webs.size(), 1u);
    EXPECT_EQ(webs[0]->GetName(), "web");
    EXPECT_EQ(appear->GetOverlay(), webs[0]);
    ASSERT_NE(webs[0]->GetContent(), nullptr);
    EXPECT_EQ(webs[0]->GetContent()->GetName(), c.file);
    EXPECT_NEAR(webs[0]->GetProgress(), 0.3f, 1e-6f);
  }
  // A missing file would leave its trace in the log, so this covers the loads of all the cases
  // together.
  EXPECT_FALSE(log->Contains("Failed to load content"));
}

TEST_F(CardWebAnimationsTest, TheAppearingWebIsHeldWeaklyReusedAndMadeAgainOnceGone) {
  CardWidget* widget = MakeWidget();
  auto* appear = Insert<CardWidgetWebAppearAnim>(widget, "appear");
  // Rate 0.5, so an update of 0.2 adds 0.1.
  appear->SetDuration(2);
  widget->Update(0.2);
  DskCardWebWidget* first = appear->GetOverlay();
  ASSERT_NE(first, nullptr);
  widget->Update(0.2);
  ASSERT_EQ(Webs(widget).size(), 1u);
  EXPECT_EQ(Webs(widget)[0], first);
  EXPECT_NEAR(first->GetProgress(), 0.2f, 1e-6f);
  // The card's group owns the overlay: once it drops it, the animation makes a new one.
  widget->RemoveObject(first, CardWidget::ADDONS_UNDER_TEXT);
  EXPECT_EQ(appear->GetOverlay(), nullptr);
  widget->Update(0.2);
  ASSERT_EQ(Webs(widget).size(), 1u);
  // The new web does not start from nothing: it takes the animation's current progress, now 0.3.
  EXPECT_NEAR(Webs(widget)[0]->GetProgress(), 0.3f, 1e-6f);

  // Finished, the animation leaves one update later and the web stays in full.
  for (int i = 0; i < 8; ++i) widget->Update(0.2);
  EXPECT_FALSE(Holds(widget, "appear"));
  ASSERT_EQ(Webs(widget).size(), 1u);
  EXPECT_EQ(Webs(widget)[0]->GetProgress(), 1.0f);
  for (const auto& part : Webs(widget)[0]->GetParts()) EXPECT_EQ(part->GetSize().x, 1.0f);
}

TEST_F(CardWebAnimationsTest, TheWebIsDrawnInCardSpaceAroundTheCardsCentre) {
  CardWidget* widget = Webbed();
  widget->MoveTo(300, 200, 0, 0);
  // Empties the device's log so that just the quads of the next Render are counted.
  device->ClearLog();
  widget->Render(0);
  std::vector<SheetQuad> quads = WebQuads();
  ASSERT_EQ(quads.size(), 2u);
  auto part1 = std::find_if(quads.begin(), quads.end(), [](const SheetQuad& q) { return q.sprite == 1; });
  ASSERT_NE(part1, quads.end());
  // The middle of two opposite corners is the part's centre. Its offset of (-20, -30) from the
  // card at (300, 200) gives (280, 170).
  EXPECT_NEAR((part1->x[0] + part1->x[2]) / 2, 280.0f, 1e-3f);
  EXPECT_NEAR((part1->y[0] + part1->y[2]) / 2, 170.0f, 1e-3f);
  // Hidden add-ons are not drawn.
  widget->addonsShown = false;
  device->ClearLog();
  widget->Render(0);
  EXPECT_TRUE(WebQuads().empty());
}

TEST_F(CardWebAnimationsTest, TheDisappearingWebGrowsFadesAndIsRemovedAtTheEnd) {
  CardWidget* widget = Webbed();
  ASSERT_EQ(Webs(widget).size(), 1u);
  DskCardWebWidget* web = Webs(widget)[0];
  auto* disappear = Insert<CardWidgetWebDisappearAnim>(widget, "disappear");
  EXPECT_EQ(disappear->rate, 1.0f);
  EXPECT_TRUE(disappear->removeWhenFinished);
  // The web's progress runs backwards, 1 - 0.25 = 0.75, while its parts grow beyond full size. The
  // alpha of 127 out of 255 is about half.
  widget->Update(0.25);
  EXPECT_TRUE(disappear->lookedUp);
  EXPECT_EQ(disappear->GetOverlay(), web);
  EXPECT_FLOAT_EQ(web->GetProgress(), 0.75f);
  EXPECT_FLOAT_EQ(web->GetParts().front()->GetSize().x, 1.4375f);
  EXPECT_EQ(web->GetParts().front()->GetColor().argb >> 24, 127u);
  widget->Update(0.5);
  ASSERT_EQ(Webs(widget).size(), 1u);
  // Progress passes 1 here and the web goes in this same update. The animation itself leaves one
  // update later, like the others.
  widget->Update(0.5);
  EXPECT_TRUE(Webs(widget).empty());
  EXPECT_TRUE(Holds(widget, "disappear"));
  widget->Update(0.1);
  EXPECT_FALSE(Holds(widget, "disappear"));
}

TEST_F(CardWebAnimationsTest, WithoutAWebTheDisappearanceSkipsToItsEnd) {
  CardWidget* widget = MakeWidget();
  auto* disappear = Insert<CardWidgetWebDisappearAnim>(widget, "disappear");
  // With nothing to fade, the first update jumps to kSkipProgress whatever its length, the second
  // finishes and the third removes the animation.
  widget->Update(0.1);
  EXPECT_TRUE(disappear->lookedUp);
  EXPECT_EQ(disappear->progress, CardWidgetAnimBase::kSkipProgress);
  widget->Update(0.1);
  EXPECT_EQ(disappear->progress, 1.0f);
  widget->Update(0.1);
  EXPECT_FALSE(Holds(widget, "disappear"));
  EXPECT_TRUE(Webs(widget).empty());
  // A web that comes after the look-up is not this animation's.
  CardWidget* late = MakeWidget();
  auto* early = Insert<CardWidgetWebDisappearAnim>(late, "disappear");
  early->SetDuration(10);
  late->Update(0.1);
  Insert<CardWidgetWebAppearAnim>(late, "appear");
  late->Update(0.1);
  ASSERT_EQ(Webs(late).size(), 1u);
  EXPECT_EQ(early->GetOverlay(), nullptr);
}

}  // namespace
