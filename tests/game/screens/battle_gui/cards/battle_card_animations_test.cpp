// The battle's card animations in a card widget: delayed starts, removal, calls, burning up, the
// flight's curve and duration, the spins, and what each Apply tells the widget's update.
#include "game/screens/battle_gui/cards/card_delayed_animation.h"
#include "game/screens/battle_gui/cards/card_destroy_animation.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_flight_animation.h"
#include "game/screens/battle_gui/cards/card_frame_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_function_animation.h"
#include "game/screens/battle_gui/cards/card_move_and_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_rotation_animation.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/screens/battle_gui/cards/card_widget_move_anim.h"
#include "game/screens/battle_gui/cards/card_widget_tilt_anim.h"
#include "game/screens/battle_gui/cards/card_widget_zoom_anim.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"

namespace {

using Vyr::StrongRef;

// Gives each test a recording sound output and the helpers to put animations on a widget and read
// its groups back. The raw pointers the helpers return own nothing: an inserted animation lives as
// long as its group, or a StrongRef in the test, holds it.
class BattleCardAnimationsTest : public CardWidgetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // The output is set globally and points at a member of this fixture, so TearDown has to clear
    // it before the fixture object goes.
    EmwSoundOutput::Set(&sounds);
  }
  void TearDown() override {
    // Cleared before the base tears down, the reverse of SetUp, so nothing can reach `sounds`
    // through the global pointer once the fixture is destroyed.
    EmwSoundOutput::Set(nullptr);
    Fixture::TearDown();
  }
  template <class A>
  A* Insert(CardWidget* widget, A* anim) {
    // Holds the new object through the insertion. When this reference goes at the end of the
    // function, the widget's group is what keeps the animation alive, so the returned pointer is
    // good until the animation leaves the group.
    StrongRef<A> held(anim);
    widget->InsertObject(anim, CardWidget::ANIMATIONS, 1);
    return anim;
  }
  // A widget held by a parent, so that leaving its parents shows.
  CardWidget* ParentedWidget(const char* name = "card") {
    CardWidget* parent = MakeWidget("table");
    CardWidget* widget = MakeWidget(name);
    parent->InsertObject(widget, CardWidget::ADDONS_TOP, 1);
    return widget;
  }
  // The names come back in group order, and the tests compare whole vectors, so they check the
  // order of the members as well as their presence.
  static std::vector<std::string> Names(CardWidget* widget, Vyr::VyrGroup group) {
    std::vector<std::string> out;
    std::vector<Vyr::Object*> members;
    widget->EnumObjects(group, members);
    for (Vyr::Object* member : members) out.push_back(member->GetName());
    return out;
  }
  // Keeps the members that cast to T, in group order, and silently passes over the others. An
  // empty result therefore means that no member is of that class, not that the group is empty.
  template <class T>
  static std::vector<T*> Members(CardWidget* widget, Vyr::VyrGroup group) {
    std::vector<T*> out;
    std::vector<Vyr::Object*> members;
    widget->EnumObjects(group, members);
    for (Vyr::Object* member : members)
      if (T* t = Vyr::Cast<T>(member)) out.push_back(t);
    return out;
  }

  // A move and exhaust past its first apply, last seen at `last`.
  static DskCardMoveAndExhaustAnimation* Burning(float last) {
    // Returned without an owner, so the caller must take it into a StrongRef. Setting `started`
    // skips the work of the first apply, and `lastProgress` decides on which side of the burning
    // point the previous frame lay.
    auto* anim = new DskCardMoveAndExhaustAnimation("m");
    anim->started = true;
    anim->lastProgress = last;
    return anim;
  }

  DungeonTest::RecordingSoundOutput sounds;
};

TEST_F(BattleCardAnimationsTest, ADelayedAnimationStartsItsAnimationOnceAndStopsTheFrameThere) {
  // A delay of zero or less is due in the very first frame, even one of 1/60 s. The delay of 0.5
  // needs two steps of 0.25 and so has a waiting frame to check first.
  for (float delay : {0.0f, -1.0f, 0.5f}) {
    SCOPED_TRACE(delay);
    CardWidget* widget = MakeWidget();
    auto* zoom = new CardWidgetZoomAnim("zoom");
    auto* delayed = Insert(widget, new DskCardDelayedAnimation(delay, zoom));
    EXPECT_EQ(delayed->GetName(), "delayed animation");
    EXPECT_TRUE(delayed->removeWhenFinished);
    // Updated after the delayed one: it must wait for the next frame once the delayed one started.
    auto* bystander = Insert(widget, new CardWidgetTiltAnim("bystander"));
    // 0.25 is exact in binary, so two steps make exactly 0.5 and rounding can't push the start
    // into a third frame.
    const float step = delay > 0 ? 0.25f : 1.0f / 60;
    if (delay > 0) {
      widget->Update(step);
      EXPECT_EQ(Names(widget, CardWidget::ANIMATIONS), (std::vector<std::string>{"delayed animation", "bystander"}));
    }
    // Taken just before the frame in which the delay runs out. The bystander sits behind the
    // wrapper in the group, so an unchanged value proves that the update broke off at the wrapper.
    const float bystanderBefore = bystander->progress;
    widget->Update(step);
    // The started animation is appended at the end of the group, behind the bystander, while the
    // wrapper stays in for this frame with its reference already given up.
    EXPECT_EQ(Names(widget, CardWidget::ANIMATIONS),
              (std::vector<std::string>{"delayed animation", "bystander", "zoom"}));
    EXPECT_EQ(delayed->animation.Get(), nullptr);
    EXPECT_EQ(bystander->progress, bystanderBefore) << "the frame stopped at the start";
    // Two frames are allowed for the finished wrapper to leave. As its reference is null by now,
    // applying it again can't start the zoom twice, and the single "zoom" in the list confirms it.
    widget->Update(step);
    widget->Update(step);
    EXPECT_EQ(Names(widget, CardWidget::ANIMATIONS), (std::vector<std::string>{"bystander", "zoom"}));
  }
}

// What each Apply returns: 0 exactly when it changed the widget's groups.
TEST_F(BattleCardAnimationsTest, ApplyReturnsZeroOnlyWhenItChangedTheWidgetsGroups) {
  DungeonTest::KnownEffect(DskCardExhaustAnimation::kEffect);
  // Shared by two cases of the table. The due one must raise it and the waiting one must not,
  // which makes the final count 1.
  int calls = 0;
  struct Case {
    const char* what;
    // A factory rather than an object, so that each animation is made inside its own turn of the
    // loop and owned there from the start.
    std::function<CardWidgetAnimBase*()> make;
    float progress;
    int result;
  };
  // The burning point of a move and exhaust is 1/6, about 0.167. From 0.05 to 0.1 it is still
  // ahead, from 0.1 to 0.2 it is crossed and the exhaust goes in, and from 0.2 to 0.3 it is
  // already behind. The first apply gives 0 at any rate, because it inserts the move.
  const Case cases[] = {
      {"delayed, due", [] { return new DskCardDelayedAnimation(1, new CardWidgetZoomAnim("z")); }, 1, 0},
      {"delayed, waiting", [] { return new DskCardDelayedAnimation(1, new CardWidgetZoomAnim("z")); }, 0.5f, 1},
      {"delayed, empty", [] { return new DskCardDelayedAnimation(1, nullptr); }, 1, 1},
      {"destroy, due", [] { return new DskCardDestroyAnimation("d"); }, 1, 0},
      {"destroy, waiting", [] { return new DskCardDestroyAnimation("d"); }, 0.5f, 1},
      {"function, due", [&] { return new DskCardFunctionAnimation([&](CardWidget*) { ++calls; }, 1); }, 1, 0},
      {"function, due, none held", [] { return new DskCardFunctionAnimation(nullptr, 1); }, 1, 0},
      {"function, waiting", [&] { return new DskCardFunctionAnimation([&](CardWidget*) { ++calls; }, 1); }, 0.5f, 1},
      {"exhaust, due", [] { return new DskCardExhaustAnimation("e"); }, 1, 0},
      {"exhaust, burning", [] { return new DskCardExhaustAnimation("e"); }, 0.5f, 1},
      {"move and exhaust, first", [] { return new DskCardMoveAndExhaustAnimation("m"); }, 0.5f, 0},
      {"move and exhaust, rising", [] { return Burning(0.05f); }, 0.1f, 1},
      {"move and exhaust, burning", [] { return Burning(0.1f); }, 0.2f, 0},
      {"move and exhaust, burnt", [] { return Burning(0.2f); }, 0.3f, 1},
      {"flight", [] { return new DskCardFlightAnimation(0, 0, 100, 100, 0, 0); }, 1, 1},
      {"rotation", [] { return new DskCardRotationAnimation("r"); }, 1, 1},
      {"frame rotation", [] { return new DskCardFrameRotationAnimation("f"); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new widget for each case, so that no case sees groups changed by an earlier one. The
    // parent gives the destroy and exhaust animations something to take the card out of.
    CardWidget* widget = ParentedWidget();
    StrongRef<CardWidgetAnimBase> anim(c.make());
    // Progress is set by hand and Apply called directly, without inserting the animation. The
    // result then depends on the progress alone and not on how an update steps it.
    anim->progress = c.progress;
    EXPECT_EQ(anim->Apply(*widget, 0.1f), c.result);
  }
  EXPECT_EQ(calls, 1);
}

TEST_F(BattleCardAnimationsTest, DestroyAndFunctionAnimationsActAtTheirEnd) {
  CardWidget* widget = ParentedWidget();
  auto* destroy = Insert(widget, new DskCardDestroyAnimation("destroy"));
  // The three steps below are 0.25, 0.2 and 0.05 s. After the second the progress is about 0.9 and
  // the card must still be on its table; the third completes the half second.
  destroy->SetDuration(0.5f);
  CardWidget* seen = nullptr;
  int calls = 0;
  auto* call = Insert(widget, new DskCardFunctionAnimation(
                                  [&](CardWidget* w) {
                                    seen = w;
                                    ++calls;
                                  },
                                  0));
  EXPECT_EQ(call->GetName(), "function");
  // A duration of zero can't be turned into a rate by division, so it gets 10000, which is a tenth
  // of a millisecond and therefore over within the first frame.
  EXPECT_FLOAT_EQ(call->rate, 10000.0f);
  // The destroy animation comes first in the group but is still waiting. Its Apply gives 1, so the
  // same frame goes on to the function behind it.
  widget->Update(0.25f);
  EXPECT_EQ(seen, widget);
  widget->Update(0.2f);
  EXPECT_EQ(widget->GetParentCount(), 1u);
  // The function animation has run and left by the second frame, while the destroy animation is
  // still counting.
  EXPECT_EQ(Names(widget, CardWidget::ANIMATIONS), std::vector<std::string>{"destroy"});
  widget->Update(0.05f);
  EXPECT_EQ(widget->GetParentCount(), 0u);
  EXPECT_EQ(calls, 1);
}

TEST_F(BattleCardAnimationsTest, AFlightLastsByItsWidthWithAFloorOfAThirdOfASecondAndABit) {
  // The seconds are the horizontal distance divided by 2000, with 0.35 as the floor. 1000 gives
  // 0.5 in either direction, 300 would give 0.15 and is raised to 0.35, and 2400 gives 1.2.
  struct Case {
    float startX, endX, seconds;
  } cases[] = {{0, 1000, 0.5f}, {1000, 0, 0.5f}, {100, 400, 0.35f}, {50, 50, 0.35f}, {0, 2400, 1.2f}};
  for (const Case& c : cases) {
    // The height differs by 10 and the bend is random here, yet neither may show in the duration.
    DskCardFlightAnimation flight(c.startX, 10, c.endX, 20, -600, -100);
    EXPECT_EQ(flight.GetName(), "flight");
    EXPECT_FLOAT_EQ(flight.GetDuration(), c.seconds) << c.startX << " -> " << c.endX;
  }
}

// The control point lies two thirds along, raised by the bend and by half the width.
TEST_F(BattleCardAnimationsTest, AFlightWritesTheBezierPointOfItsProgress) {
  CardWidget* widget = MakeWidget();
  // Equal bounds pin the random bend to -200, so the control point can be worked out: x is 2/3 of
  // 300 = 200, and y is 2/3 of 600 - 200 - 300/2 = 50.
  auto* flight = Insert(widget, new DskCardFlightAnimation(0, 0, 300, 600, -200, -200));
  EXPECT_FLOAT_EQ(flight->control.x, 200.0f);
  EXPECT_FLOAT_EQ(flight->control.y, 400.0f - 200.0f - 150.0f);
  // The depth of 9 is there to be overwritten: the flight has to put the card at z = 0.
  widget->MoveTo(0, 0, 9, 0);
  widget->Update(0.175);  // half of 0.35 s
  EXPECT_NEAR(flight->progress, 0.5f, 1e-6f);
  // At progress 0.5 the weights of start, control and end are 0.25, 0.5 and 0.25. That gives x = 0
  // + 100 + 75 = 175 and y = 0 + 25 + 150 = 175.
  EXPECT_NEAR(widget->positionTarget.x, 0.25f * 0 + 0.5f * 200 + 0.25f * 300, 1e-3f);
  EXPECT_NEAR(widget->positionTarget.y, 0.25f * 0 + 0.5f * 50 + 0.25f * 600, 1e-3f);
  EXPECT_EQ(widget->positionTarget.z, 0.0f);
  EXPECT_FLOAT_EQ(widget->positionSmoothing, 0.01f);
  // The total of 0.375 s overshoots the 0.35 s of the flight. The progress must be held at 1, or
  // the point would run past the end; the exact comparisons below rely on that.
  widget->Update(0.2);
  EXPECT_EQ(widget->positionTarget.x, 300.0f);
  EXPECT_EQ(widget->positionTarget.y, 600.0f);
}

TEST_F(BattleCardAnimationsTest, TheBendIsAWholeNumberInItsRangeAndAnUpsideDownRangeGivesItsMinimum) {
  // A fixed seed makes the 200 draws the same in each run, so the count of distinct bends below
  // can't fail by chance.
  Vyr::SharedRandomEngine().seed(77);
  std::set<float> bends;
  for (int i = 0; i < 200; ++i) {
    DskCardFlightAnimation flight(0, 0, 0, 0, -600, -100);
    const float bend = flight.control.y;  // no width and no drop: the bend alone
    EXPECT_GE(bend, -600.0f);
    EXPECT_LE(bend, -100.0f);
    EXPECT_EQ(bend, std::floor(bend));
    bends.insert(bend);
  }
  // The range holds 501 whole numbers, both ends included, so 200 draws spread over it give well
  // over 100 different ones. A bend stuck on a few values would fail here.
  EXPECT_GT(bends.size(), 100u);
  // Where the maximum lies below the minimum the result is the minimum, with no draw outside the
  // bounds. The last case puts both bounds on the lowest int32_t, a power of two that a float
  // holds exactly.
  struct Case {
    int32_t min, max;
    float bend;
  } cases[] = {{-100, -600, -100}, {450, 400, 450}, {5, 5, 5}, {INT32_MIN, INT32_MIN, float(INT32_MIN)}};
  for (const Case& c : cases) {
    DskCardFlightAnimation flight(0, 0, 0, 0, c.min, c.max);
    EXPECT_EQ(flight.control.y, c.bend) << c.min << ".." << c.max;
  }
}

TEST_F(BattleCardAnimationsTest, AnExhaustSetsTheCardOnFireWithASoundHidesItAndRemovesIt) {
  StrongRef<Vyr::ParticleEffect> flames = DungeonTest::KnownEffect(DskCardExhaustAnimation::kEffect);
  StrongRef<Vyr::Sound> crackle = DungeonTest::ManagedSound(DskCardExhaustAnimation::kSound);
  CardWidget* widget = ParentedWidget();
  // A zoom other than 1 shows that the effect is scaled by it: 1.85 * 0.7 = 1.295. The effect does
  // not take on the card's transforms, so its own scale has to carry the zoom.
  widget->ZoomTo(0.7f, 0);
  auto* exhaust = Insert(widget, new DskCardExhaustAnimation("exhaust"));
  EXPECT_FLOAT_EQ(exhaust->GetDuration(), 2.5f);
  // Seeded after the animation is made and before the first update, so the two draws predicted
  // below must be the first ones that update takes.
  Vyr::VisualRandomEngine().seed(5);
  // A copy of the engine foretells the draws without using them up. The order counts: the first
  // number sets the pitch, from 0.8 up to 1.2, and the second the volume, from 0.8 down to 0.1.
  Vyr::RandomEngine expected = Vyr::VisualRandomEngine();
  const float r1 = float(double(expected.Next()) / 4294967296.0), r2 = float(double(expected.Next()) / 4294967296.0);

  widget->Update(0.1);
  auto effects = Members<CardWidgetEffect>(widget, CardWidget::EFFECTS);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->GetName(), "exhaust");
  EXPECT_EQ(effects[0]->layer, 9);
  EXPECT_FALSE(effects[0]->applyCardTransforms);
  ASSERT_NE(effects[0]->GetInstance(), nullptr);
  EXPECT_EQ(effects[0]->GetInstance()->GetName(), "exhaust");
  EXPECT_EQ(effects[0]->GetInstance()->GetEffect(), flames.Get());
  EXPECT_FLOAT_EQ(effects[0]->GetInstance()->scale.x, 1.295f);
  EXPECT_FLOAT_EQ(effects[0]->GetInstance()->scale.y, 1.295f);
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound, crackle.Get());
  EXPECT_FLOAT_EQ(sounds.plays[0].volume, 0.8f - 0.7f * r2);
  EXPECT_FLOAT_EQ(sounds.plays[0].pitch, 0.8f + 0.4f * r1);
  EXPECT_EQ(sounds.plays[0].priority, Vyr::SP_MEDIUM);
  EXPECT_FALSE(sounds.plays[0].loop);

  // 0.17 of 2.5 s: the card vanishes 0.425 s in.
  widget->Update(0.3);
  // At 0.4 s the card is still shown at its own zoom; the next step reaches 0.43 s and passes the
  // vanishing point.
  EXPECT_EQ(widget->zoomTarget, 0.7f);
  widget->Update(0.03);
  EXPECT_EQ(widget->zoomTarget, 0.0f);
  // Current zoom, target and smoothing are all zero, so the card is gone at once instead of
  // shrinking over several frames.
  EXPECT_EQ(widget->zoom, 0.0f);
  EXPECT_EQ(widget->zoomSmoothing, 0.0f);
  // Twenty steps bring the time from 0.43 to 2.43 s, just short of the 2.5 s at which the card
  // leaves its parent. The next step goes past it.
  for (int i = 0; i < 20; ++i) widget->Update(0.1);
  EXPECT_EQ(widget->GetParentCount(), 1u);
  widget->Update(0.1);
  EXPECT_EQ(widget->GetParentCount(), 0u);
  // Still the single play from the first frame: the sound is not started again while the card
  // burns.
  EXPECT_EQ(sounds.plays.size(), 1u);
}

TEST_F(BattleCardAnimationsTest, AnExhaustIsSilentWithoutASoundDevice) {
  DungeonTest::KnownEffect(DskCardExhaustAnimation::kEffect);
  DungeonTest::ManagedSound(DskCardExhaustAnimation::kSound);
  // With the output not ready the exhaust must skip the sound but still put up its effect, as the
  // last check shows.
  sounds.ready = false;
  CardWidget* widget = MakeWidget();
  Insert(widget, new DskCardExhaustAnimation("exhaust"));
  widget->Update(0.1);
  EXPECT_TRUE(sounds.plays.empty());
  EXPECT_EQ(Names(widget, CardWidget::EFFECTS), std::vector<std::string>{"exhaust"});
}

TEST_F(BattleCardAnimationsTest, AMoveAndExhaustStraightensAndLiftsTheCardThenBurnsItAfterHalfASecond) {
  CardWidget* widget = MakeWidget();
  widget->MoveTo(200, 300, 0, 0);
  // Both angles start off zero, so the zero targets after the first frame can only come from the
  // animation.
  widget->RotateTo(0.1f, 0.05f, 0);
  auto* both = Insert(widget, new DskCardMoveAndExhaustAnimation("move and exhaust"));
  EXPECT_FLOAT_EQ(both->GetDuration(), 3.0f);
  widget->Update(0.05);
  EXPECT_EQ(widget->rotationTarget.x, 0.0f);
  EXPECT_EQ(widget->rotationTarget.y, 0.0f);
  EXPECT_FLOAT_EQ(widget->rotationSmoothing, 0.1f);
  auto moves = Members<CardWidgetMoveAnim>(widget, CardWidget::ANIMATIONS);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]->GetName(), "move");
  EXPECT_EQ(moves[0]->start, (Vyr::Point2D<float>{200, 300}));
  // The card rises by 96: 300 - 96 = 204, with x unchanged. The move's rate of 2 means that it
  // takes half a second.
  EXPECT_EQ(moves[0]->destination, (Vyr::Point2D<float>{200, 204}));
  EXPECT_FLOAT_EQ(moves[0]->rate, 2.0f);
  EXPECT_TRUE(moves[0]->removeWhenFinished);

  // 0.45 of 3 s is 0.15, below the burning point of 1/6. 0.51 of 3 s is 0.17, just above it.
  widget->Update(0.4);  // 0.45 s in
  EXPECT_TRUE(Members<DskCardExhaustAnimation>(widget, CardWidget::ANIMATIONS).empty());
  widget->Update(0.06);  // 0.51 s: past 1/6
  EXPECT_EQ(Members<DskCardExhaustAnimation>(widget, CardWidget::ANIMATIONS).size(), 1u);
  // Five more frames past the burning point must not add a second exhaust. They also give the move
  // time to finish, so the target height below is its destination.
  for (int i = 0; i < 5; ++i) widget->Update(0.1);
  EXPECT_EQ(Members<DskCardExhaustAnimation>(widget, CardWidget::ANIMATIONS).size(), 1u);
  EXPECT_EQ(widget->positionTarget.y, 204.0f);
}

TEST_F(BattleCardAnimationsTest, ARotationSpinsLinearlyInTheScreenPlane) {
  CardWidget* widget = MakeWidget();
  // The tilt of 0.3 in y is not part of this spin, which has to set it back to 0.
  widget->RotateTo(0, 0.3f, 0);
  auto* spin = Insert(widget, new DskCardRotationAnimation("rotation"));
  spin->from = 0.25f;
  spin->to = 1.25f;
  spin->SetDuration(2);
  widget->Update(0.5);
  // 0.5 s of 2 s is a quarter of the way: 0.25 + 0.25 * (1.25 - 0.25) = 0.5.
  EXPECT_FLOAT_EQ(widget->rotationTarget.x, 0.5f);
  EXPECT_EQ(widget->rotationTarget.y, 0.0f);
  EXPECT_FLOAT_EQ(widget->rotationSmoothing, 0.02f);
}

TEST_F(BattleCardAnimationsTest, AFrameRotationWaitsOutItsDelayThenFlipsWithItsEase) {
  // With t = 0.5 the cubic ease gives 1 - 0.5^3 = 0.875. The other one overshoots: 1.0877 takes
  // the angle to 0.5 - 0.5 * 1.0877, about -0.044, past the end value of 0 before it comes back.
  struct Case {
    int32_t cubic;
    float halfWay;  // the eased progress at 0.5
  } cases[] = {{0, 1.0876975f}, {1, 0.875f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cubic);
    CardWidget* widget = MakeWidget();
    widget->RotateTo(0.2f, 0.4f, 0);
    auto* flip = Insert(widget, new DskCardFrameRotationAnimation("flip"));
    flip->from = 0.5f;
    flip->to = 0;
    flip->startDelay = 0.25f;
    flip->cubic = c.cubic;
    flip->removeWhenFinished = true;
    // Two steps of 0.125 use up the delay of 0.25 exactly. The progress must still be 0 then, and
    // the angles set by RotateTo untouched.
    widget->Update(0.125);
    widget->Update(0.125);
    EXPECT_EQ(flip->progress, 0.0f);
    EXPECT_EQ(widget->rotationTarget.x, 0.2f) << "nothing written during the delay";
    widget->Update(0.5);
    EXPECT_EQ(flip->progress, 0.5f);
    EXPECT_EQ(widget->rotationTarget.x, 1.0f);
    EXPECT_NEAR(widget->rotationTarget.y, 0.5f - 0.5f * c.halfWay, 1e-6f);
    EXPECT_FLOAT_EQ(widget->rotationSmoothing, 0.02f);
    // Both eases have to end on the target exactly, whatever they did on the way. The finished
    // flip is still in the group, because it is removed in the following frame, after its last
    // value was written.
    widget->Update(0.5);
    EXPECT_EQ(widget->rotationTarget.y, 0.0f);
    EXPECT_EQ(Names(widget, CardWidget::ANIMATIONS), std::vector<std::string>{"flip"});
    widget->Update(0.1);
    EXPECT_TRUE(Names(widget, CardWidget::ANIMATIONS).empty());
  }
}

TEST_F(BattleCardAnimationsTest, EveryClassIsMadeByNameWithItsDefaultDuration) {
  struct Case {
    const char* name;
    float seconds;
  } cases[] = {{"DskCardDelayedAnimation", 1},        {"DskCardDestroyAnimation", 1},
               {"DskCardFunctionAnimation", 1},       {"DskCardExhaustAnimation", 2.5f},
               {"DskCardMoveAndExhaustAnimation", 3}, {"DskCardFlightAnimation", 1},
               {"DskCardRotationAnimation", 1},       {"DskCardFrameRotationAnimation", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looks the class up by its name string, so a class that is not registered under that name
    // fails here and not at the first use of the object.
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_NE(cls, nullptr);
    StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
    auto* anim = Vyr::Cast<CardWidgetAnimBase>(made.Get());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetName(), "made");
    EXPECT_FLOAT_EQ(anim->GetDuration(), c.seconds);
    // Made by name, the delayed animation does not remove itself, although the constructor that
    // takes a delay and an animation sets this flag. Likewise the flight lasts 1 s here, since its
    // floor of 0.35 s comes from the constructor that takes coordinates.
    EXPECT_FALSE(anim->removeWhenFinished);
  }
  StrongRef<DskCardFrameRotationAnimation> flip(new DskCardFrameRotationAnimation("flip"));
  EXPECT_EQ(flip->from, 1.0f);
  EXPECT_EQ(flip->to, 0.0f);
}

}  // namespace
