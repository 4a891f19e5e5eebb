// The card's shadow and glows and how they are lit, the startup flash, and the cast, flight and
// appear sequences with the durations they report.
#include "game/screens/battle_gui/cards/card_background_effect.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_glow_effect.h"
#include "game/screens/battle_gui/cards/card_startup_glow_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/battle_gui/cards/card_delayed_animation.h"
#include "game/screens/battle_gui/cards/card_destroy_animation.h"
#include "game/screens/battle_gui/cards/card_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_zoom_anim.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"

namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// The order is what the cast test indexes: entries 0 to 2 belong to card types 1 to 3, and the
// last one, the attack file, serves types 0, 4 and -1.
constexpr const char* kCastFiles[] = {"effects\\card_cast_skill_fx.vyr", "effects\\card_cast_influence_fx.vyr",
                                      "effects\\card_cast_status_fx.vyr", "effects\\card_cast_attack_fx.vyr"};

// Keeps the effect descriptions alive for the length of a test and adds helpers to look up effects
// by name and class, to read error lines from the log and to run a widget in small frames.
class CardEffectsTest : public CardWidgetTest::Fixture {
 protected:
  // Every effect file the card effects name, known to the effect manager.
  void KnowAllEffects() {
    // Has to run before any glow or shadow is made: they create their instances in the
    // constructor, and an unknown file leaves a glow without an instance and with an error in the
    // log.
    for (const char* name : {DskCardGlowEffect::kBlueEffect, DskCardGlowEffect::kWhiteEffect,
                             DskCardEffects::kShadowEffect, "effects\\appear_test.vyr"})
      known.push_back(DungeonTest::KnownEffect(name));
    for (const char* name : kCastFiles) known.push_back(DungeonTest::KnownEffect(name));
  }
  void TearDown() override {
    // The references go before the base tears down. Left to the destructor of this class, they
    // would be released after it.
    known.clear();
    Fixture::TearDown();
  }
  CardWidget* WidgetWithDefaults() {
    CardWidget* widget = MakeWidget();
    DskCardEffects::AddDefaultEffects(widget);
    return widget;
  }
  // Gives null both when no effect has that name and when the effect is of another class. The
  // tests use the second case to tell a glow from a plain background effect.
  template <class T>
  static T* Effect(CardWidget* widget, const char* name) {
    return Vyr::Cast<T>(widget->FindObject(name, nullptr, CardWidget::EFFECTS));
  }
  template <class T>
  static std::vector<T*> Members(CardWidget* widget, Vyr::VyrGroup group) {
    std::vector<T*> out;
    std::vector<Vyr::Object*> members;
    widget->EnumObjects(group, members);
    for (Vyr::Object* member : members)
      if (T* t = Vyr::Cast<T>(member)) out.push_back(t);
    return out;
  }
  static Names NamesIn(CardWidget* widget, Vyr::VyrGroup group) {
    Names out;
    for (Vyr::Object* member : Members<Vyr::Object>(widget, group)) out.push_back(member->GetName());
    return out;
  }
  // Picks the lines carrying the error mark out of the log. It reads the whole log each time, so a
  // test that counts errors of one call clears the log just before that call.
  Names Errors() const {
    Names out;
    for (const std::string& line : log->lines)
      if (line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }
  // Runs the widget for `seconds` in frames of 10 ms.
  static void Run(CardWidget* widget, float seconds) {
    // Adding 0.5 rounds to the nearest frame count, so a product that falls a hair below a whole
    // number loses no frame. 0.3 s gives 30 frames and 0 s gives none.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) widget->Update(0.01);
  }

  std::vector<StrongRef<Vyr::ParticleEffect>> known;
};

TEST_F(CardEffectsTest, TheDefaultsAreAShadowAndABlueAndAWhiteGlowBehindTheArtBentWithTheCard) {
  KnowAllEffects();
  CardWidget* widget = WidgetWithDefaults();
  // The order is part of the check: the shadow goes in first and the two glows after it.
  EXPECT_EQ(NamesIn(widget, CardWidget::EFFECTS), (Names{"shadow", "blue_glow", "white_glow"}));
  // Both glows name their instance "glow", so they can be told apart by the name of the effect
  // that holds it and by its file, not by the instance.
  struct Case {
    const char* name;
    const char* file;
    const char* instance;
  } cases[] = {{"shadow", DskCardEffects::kShadowEffect, "shadow_effect"},
               {"blue_glow", DskCardGlowEffect::kBlueEffect, "glow"},
               {"white_glow", DskCardGlowEffect::kWhiteEffect, "glow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* effect = Effect<DskCardBackgroundEffect>(widget, c.name);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->layer, 1);
    EXPECT_EQ(effect->faces, 3);
    EXPECT_TRUE(effect->applyCardTransforms);
    ASSERT_NE(effect->GetInstance(), nullptr);
    EXPECT_EQ(effect->GetInstance()->GetName(), c.instance);
    ASSERT_NE(effect->GetInstance()->GetEffect(), nullptr);
    EXPECT_EQ(effect->GetInstance()->GetEffect()->GetName(), c.file);
    // Centred on the card, at rest under it.
    EXPECT_EQ(effect->GetInstance()->position.x, 0.0f);
    EXPECT_EQ(effect->GetInstance()->position.y, 0.0f);
    EXPECT_EQ(effect->CurrentScale(), 1.0f);
  }
  // The shadow is a background effect but not a glow, while the loop above found the glows as
  // background effects too.
  EXPECT_EQ(Effect<DskCardGlowEffect>(widget, "shadow"), nullptr);
  // All files were known before the widget was filled, so making the three effects must not have
  // logged an error.
  EXPECT_EQ(Errors(), Names{});
}

TEST_F(CardEffectsTest, AWidgetMadeForACardCarriesTheDefaultEffects) {
  KnowAllEffects();
  StrongRef<DskCardClass> cls(new DskCardClass("strike"));
  StrongRef<DskCardInstance> instance(new DskCardInstance("strike"));
  instance->Init(cls.Get(), 1, true);
  // This widget comes from the binding and not from MakeWidget, so the test holds the reference
  // itself.
  StrongRef<CardWidget> widget(CreateCardWidget(instance.Get(), caches));
  ASSERT_TRUE(widget);
  EXPECT_EQ(NamesIn(widget.Get(), CardWidget::EFFECTS), (Names{"shadow", "blue_glow", "white_glow"}));
}

TEST_F(CardEffectsTest, LightingAGlowEasesItOutAndTheShadowInAndPuttingItBackContinuesFromWhereItIs) {
  KnowAllEffects();
  CardWidget* widget = WidgetWithDefaults();
  auto* glow = Effect<DskCardGlowEffect>(widget, "blue_glow");
  auto* shadow = Effect<DskCardBackgroundEffect>(widget, "shadow");
  // Lighting runs at speed 10, so it takes 0.1 s. After 0.05 s both are half way: the glow at 1 +
  // 0.1/2 = 1.05 and the shadow at 1 - 0.2/2 = 0.9.
  DskCardEffects::EnableGlow(widget, 0);
  widget->Update(0.05);
  EXPECT_NEAR(glow->CurrentScale(), 1.05f, 1e-6f);
  EXPECT_NEAR(shadow->CurrentScale(), 0.9f, 1e-6f);
  // The eased value has to reach the particle instance as well, in both directions of its scale,
  // or nothing would change on screen.
  EXPECT_NEAR(glow->GetInstance()->scale.x, 1.05f, 1e-6f);
  EXPECT_NEAR(shadow->GetInstance()->scale.y, 0.9f, 1e-6f);
  widget->Update(0.05);
  EXPECT_FLOAT_EQ(glow->GetInstance()->scale.y, 1.1f);
  EXPECT_FLOAT_EQ(shadow->GetInstance()->scale.x, 0.8f);
  // A step ten times as long as the easing must stop at the target and not run beyond it.
  widget->Update(1.0);
  EXPECT_FLOAT_EQ(glow->CurrentScale(), 1.1f);

  // The way back starts at 1.1 for the glow and 0.8 for the shadow, and after half of its 0.1 s
  // they are at 1.05 and 0.9.
  DskCardEffects::DisableGlow(widget, 0);
  widget->Update(0.05);
  EXPECT_NEAR(glow->CurrentScale(), 1.05f, 1e-6f);
  // Lit again half way back: from 1.05, not from 1.0.
  DskCardEffects::EnableGlow(widget, 0);
  // Lighting again takes the current scale as the new start and sets the progress to 0. Starting
  // from 1.0 instead would make the glow jump.
  EXPECT_NEAR(glow->fromScale, 1.05f, 1e-6f);
  EXPECT_NEAR(shadow->fromScale, 0.9f, 1e-6f);
  EXPECT_EQ(glow->toScale, 1.1f);
  EXPECT_EQ(glow->speed, 10.0f);
  EXPECT_EQ(glow->progress, 0.0f);
  widget->Update(0.05);
  // The speed stays 10 although the way is shorter, so 0.05 s is again half: 1.05 + 0.05/2 = 1.075
  // for the glow and 0.9 - 0.1/2 = 0.85 for the shadow.
  EXPECT_NEAR(glow->CurrentScale(), 1.075f, 1e-6f);
  EXPECT_NEAR(shadow->CurrentScale(), 0.85f, 1e-6f);
  // The other glow was never touched.
  EXPECT_EQ(Effect<DskCardGlowEffect>(widget, "white_glow")->CurrentScale(), 1.0f);
}

TEST_F(CardEffectsTest, KindOneIsTheWhiteGlowAndEveryOtherKindTheBlue) {
  KnowAllEffects();
  struct Case {
    // Numbers that name no glow, such as 2 and -1, are not refused but light the blue one.
    int32_t kind;
    const char* lit;
  } cases[] = {{0, "blue_glow"}, {1, "white_glow"}, {2, "blue_glow"}, {-1, "blue_glow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CardWidget* widget = WidgetWithDefaults();
    // The target scale is set by the call itself, so it can be read without running a frame. The
    // glow that was not chosen keeps its target of 1.
    DskCardEffects::EnableGlow(widget, c.kind);
    for (const char* name : {"blue_glow", "white_glow"})
      EXPECT_EQ(Effect<DskCardGlowEffect>(widget, name)->toScale, name == std::string(c.lit) ? 1.1f : 1.0f) << name;
  }
}

TEST_F(CardEffectsTest, AMissingGlowOrShadowIsLoggedAndChangesNothing) {
  KnowAllEffects();
  // Each row leaves out one of the two partners, once for lighting and once for putting out, and
  // names the message that must appear.
  struct Case {
    bool lit;
    bool withGlows, withShadow;
    const char* error;
  } cases[] = {{true, false, true, "DskCardEffects::EnableGlow -> Glow not found"},
               {false, false, true, "DskCardEffects::DisableGlow -> Glow not found"},
               {true, true, false, "DskCardEffects::EnableGlow -> Shadow not found"},
               {false, true, false, "DskCardEffects::DisableGlow -> Shadow not found"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    CardWidget* widget = MakeWidget();
    // The test holds both effects itself, whether or not they go into the widget, so either can be
    // inspected after the call.
    StrongRef<DskCardGlowEffect> glow(new DskCardGlowEffect("blue_glow", 0));
    StrongRef<DskCardBackgroundEffect> shadow(new DskCardBackgroundEffect("shadow"));
    if (c.withGlows) widget->InsertObject(glow.Get(), CardWidget::EFFECTS, 1);
    if (c.withShadow) widget->InsertObject(shadow.Get(), CardWidget::EFFECTS, 1);
    // Cleared after the setup, so that the single error counted below belongs to the call under
    // test.
    log->Clear();
    if (c.lit)
      DskCardEffects::EnableGlow(widget, 0);
    else
      DskCardEffects::DisableGlow(widget, 0);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
    // If one partner is missing the other must stay as it was, so both have to be found before
    // either is changed. The progress matters most when putting out: the target would be 1 anyway,
    // and a progress back at 0 would be the one sign of a change.
    for (DskCardBackgroundEffect* effect : {static_cast<DskCardBackgroundEffect*>(glow.Get()), shadow.Get()}) {
      EXPECT_EQ(effect->toScale, 1.0f);
      EXPECT_EQ(effect->progress, 1.0f);
    }
  }
  // Only a glow's class counts: the white one here is a plain background effect.
  CardWidget* widget = WidgetWithDefaults();
  // Holds the real glow while it is taken out of the group, since the group's reference goes with
  // the removal.
  StrongRef<Vyr::Object> white(widget->FindObject("white_glow", nullptr, CardWidget::EFFECTS));
  widget->RemoveObject(white.Get(), CardWidget::EFFECTS);
  // Has the right name but is not a glow, so a lookup by name alone would accept it. It must count
  // as missing, with the shadow left at rest.
  StrongRef<DskCardBackgroundEffect> impostor(new DskCardBackgroundEffect("white_glow"));
  widget->InsertObject(impostor.Get(), CardWidget::EFFECTS, 1);
  log->Clear();
  DskCardEffects::EnableGlow(widget, 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("DskCardEffects::EnableGlow -> Glow not found"), std::string::npos);
  EXPECT_EQ(Effect<DskCardBackgroundEffect>(widget, "shadow")->toScale, 1.0f);
}

TEST_F(CardEffectsTest, AGlowWhoseFileIsMissingLogsAndDrawsNothing) {
  // KnowAllEffects is left out on purpose in this test, so neither constructor finds its file. The
  // objects must still be usable, just without an instance.
  StrongRef<DskCardGlowEffect> glow(new DskCardGlowEffect("blue_glow", 0));
  EXPECT_EQ(glow->GetInstance(), nullptr);
  StrongRef<DskCardStartupGlowEffect> flash(new DskCardStartupGlowEffect(1.0f, "flash", 1.3f));
  EXPECT_EQ(flash->GetInstance(), nullptr);
  const Names errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Cannot create glow fx"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Cannot create startup glow fx"), std::string::npos) << errors[1];
  // Without an instance the flash still runs out and leaves.
  CardWidget* widget = MakeWidget();
  widget->InsertObject(flash.Get(), CardWidget::EFFECTS, 1);
  // 3 s covers the delay of 1.3 s and the flash of 1 s in a single step. The effect has to remove
  // itself even though it has nothing to draw.
  widget->Update(3.0);
  EXPECT_TRUE(NamesIn(widget, CardWidget::EFFECTS).empty());
}

// Made by name: 1.3 s of nothing, full power half a second later, gone after 2.3 s.
TEST_F(CardEffectsTest, AStartupGlowWaitsFlashesOnceAndRemovesItself) {
  KnowAllEffects();
  CardWidget* widget = MakeWidget();
  // Held in `made` for the whole test, which keeps the flash and the instance read below valid
  // after the widget drops it.
  StrongRef<Vyr::Object> made(Vyr::Class::FindClass("DskCardStartupGlowEffect")->CreateObjInstance("flash"));
  auto* flash = Vyr::Cast<DskCardStartupGlowEffect>(made.Get());
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->rate, 1.0f);
  // The delay is kept as negative progress: the flash begins when the value reaches 0 and is over
  // at 1.
  EXPECT_FLOAT_EQ(flash->flashProgress, -1.3f);
  Vyr::EffectInstObj* instance = flash->GetInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetEffect()->GetName(), DskCardGlowEffect::kBlueEffect);
  // The start scale of 1.2 lasts until the first update, which writes the resting scale of 1.0
  // even though the delay is still running.
  EXPECT_EQ(instance->scale.x, 1.2f);
  EXPECT_EQ(instance->power, 0.0f);
  EXPECT_EQ(flash->layer, 1);
  EXPECT_TRUE(flash->applyCardTransforms);
  widget->InsertObject(flash, CardWidget::EFFECTS, 1);

  // Exactly the delay: the flash stands at its beginning, so the power is still 0.
  widget->Update(1.3);
  EXPECT_EQ(instance->power, 0.0f);
  EXPECT_EQ(instance->scale.x, 1.0f) << "the rest scale replaces the start scale";
  // The power follows a triangle that is smoothed. At progress 0.25 and 0.75 the triangle is at
  // 0.5, which the smoothing leaves at 0.5, and at progress 0.5 it peaks at 1.
  widget->Update(0.25);
  EXPECT_FLOAT_EQ(instance->power, 0.5f);
  widget->Update(0.25);
  EXPECT_FLOAT_EQ(instance->power, 1.0f);
  widget->Update(0.25);
  EXPECT_FLOAT_EQ(instance->power, 0.5f);
  EXPECT_EQ(NamesIn(widget, CardWidget::EFFECTS), Names{"flash"});
  // This quarter second brings the progress to 1, and the effect leaves the widget in the same
  // update.
  widget->Update(0.25);
  EXPECT_TRUE(NamesIn(widget, CardWidget::EFFECTS).empty());
}

TEST_F(CardEffectsTest, OneLongStepUsesUpTheDelayFirstAndFlashesWithTheRest) {
  KnowAllEffects();
  // Of the 2 s, 1.3 go to the delay, and the remaining 0.7 are multiplied by the rate: 0.5 gives
  // 0.35. The delay itself is not scaled. A rate of 0 or below is raised to 0.001, so the flash
  // still moves, to 0.0007.
  struct Case {
    float rate;
    float flash;
  } cases[] = {{1.0f, 0.7f}, {0.5f, 0.35f}, {0.0f, 0.0007f}, {-2.0f, 0.0007f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    StrongRef<DskCardStartupGlowEffect> flash(new DskCardStartupGlowEffect(c.rate, "flash", 1.3f));
    // The effect is updated directly, without a widget around it.
    flash->Update(2.0);
    EXPECT_NEAR(flash->flashProgress, c.flash, 1e-6f);
    // Repeats the smoothed triangle to get the expected power. For 0.7, e is 1 - 0.4 = 0.6, which
    // lies in the upper half and gives 1 - 2 * 0.4 * 0.4 = 0.68.
    const float e = 1.0f - std::fabs(2.0f * c.flash - 1.0f);
    EXPECT_NEAR(flash->GetInstance()->power, e < 0.5f ? 2 * e * e : 1 - 2 * (1 - e) * (1 - e), 1e-5f);
    // The instance ran only for the time after the delay.
    EXPECT_NEAR(flash->GetInstance()->clock, 0.7f, 1e-6f);
  }
}

TEST_F(CardEffectsTest, ACastEffectTakesTheFileOfItsCardType) {
  KnowAllEffects();
  // Types 0, 4 and -1 have no entry of their own and must fall back to the attack file, so a card
  // of an unexpected type still gets a cast effect.
  struct Case {
    int32_t type;
    const char* file;
  } cases[] = {{1, kCastFiles[0]}, {2, kCastFiles[1]}, {3, kCastFiles[2]},
               {0, kCastFiles[3]}, {4, kCastFiles[3]}, {-1, kCastFiles[3]}};
  for (const Case& c : cases) {
    // The caller gets the only handle the test needs: the effect is made complete with its
    // instance but is not put on a widget here.
    StrongRef<CardWidgetEffect> effect = DskCardEffects::CreateCastEffect(c.type);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetName(), "play");
    EXPECT_EQ(effect->layer, 1);
    EXPECT_TRUE(effect->applyCardTransforms);
    ASSERT_NE(effect->GetInstance(), nullptr);
    EXPECT_EQ(effect->GetInstance()->GetName(), "play");
    EXPECT_EQ(effect->GetInstance()->GetEffect()->GetName(), c.file) << c.type;
    EXPECT_EQ(effect->GetInstance()->scale.x, 1.85f);
    EXPECT_EQ(effect->GetInstance()->scale.y, 1.85f);
  }
}

// A flight of 1000 px lasts 0.5 s: 0.35 s of waiting, then the card flies, spins one turn and
// shrinks to its destination.
TEST_F(CardEffectsTest, ACastFlightWaitsThenFliesSpinningOneTurnAndShrinking) {
  KnowAllEffects();
  CardWidget* widget = MakeWidget();
  widget->MoveTo(100, 500, 0, 0);
  widget->RotateTo(0.25f, 0, 0);
  widget->ZoomTo(0.8f, 0);
  // The result is the whole time for the caller to wait: 0.35 s of delay plus 1000/2000 = 0.5 s of
  // flight.
  const float seconds = DskCardEffects::PlayCastFlight(widget, 2, {100, 500}, {1100, 200});
  EXPECT_FLOAT_EQ(seconds, 0.85f);
  // The cast effect is on the card at once, while the three movements still sit inside their
  // wrappers.
  EXPECT_EQ(NamesIn(widget, CardWidget::EFFECTS), Names{"play"});
  const auto waiting = Members<DskCardDelayedAnimation>(widget, CardWidget::ANIMATIONS);
  ASSERT_EQ(waiting.size(), 3u);
  Names started;
  for (DskCardDelayedAnimation* delayed : waiting) {
    EXPECT_FLOAT_EQ(delayed->GetDuration(), 0.35f);
    ASSERT_TRUE(delayed->animation);
    started.push_back(delayed->animation->GetName());
  }
  // The order of the wrappers is fixed, and the indices 1 and 2 used below for the spin and the
  // shrink depend on it.
  EXPECT_EQ(started, (Names{"flight", "rotation", "zoom anim"}));
  auto* spin = Vyr::Cast<DskCardRotationAnimation>(waiting[1]->animation.Get());
  ASSERT_NE(spin, nullptr);
  EXPECT_FALSE(spin->removeWhenFinished);
  // The spin and the shrink run at the pace of the flight, 1/0.5 = 2, so all three cover the same
  // half second.
  EXPECT_FLOAT_EQ(spin->rate, 2.0f);
  auto* shrink = Vyr::Cast<CardWidgetZoomAnim>(waiting[2]->animation.Get());
  ASSERT_NE(shrink, nullptr);
  // The shrink starts from the zoom that the card had when the flight was requested, not from 1.
  EXPECT_EQ(shrink->startZoom, 0.8f);
  EXPECT_EQ(shrink->endZoom, 0.05f);
  EXPECT_FLOAT_EQ(shrink->rate, 2.0f);

  // 0.3 s is inside the delay, so position and rotation must still be those set by the test.
  Run(widget, 0.3f);
  EXPECT_EQ(widget->rotationTarget.x, 0.25f);
  EXPECT_EQ(widget->positionTarget.x, 100.0f);
  // Brings the total to 1 s. Starting an animation ends the widget's frame, so the three wrappers
  // can't all start in the same one; the 0.15 s beyond the reported 0.85 leaves room for that.
  Run(widget, 0.7f);
  // One full turn on top of the starting angle: 0.25 + 1 = 1.25.
  EXPECT_FLOAT_EQ(widget->rotationTarget.x, 1.25f);
  EXPECT_EQ(widget->positionTarget.x, 1100.0f);
  EXPECT_EQ(widget->positionTarget.y, 200.0f);
  EXPECT_FLOAT_EQ(widget->zoomTarget, 0.05f);
  // The spin and the zoom stay, finished; the wrappers have left.
  EXPECT_EQ(NamesIn(widget, CardWidget::ANIMATIONS), (Names{"flight", "rotation", "zoom anim"}));
}

TEST_F(CardEffectsTest, APlainFlightStartsAtOnceAndReportsItsDuration) {
  KnowAllEffects();
  CardWidget* widget = MakeWidget();
  // 1600 to the left counts like 1600 to the right: 1600/2000 = 0.8 s. All three animations then
  // run at 1/0.8 = 1.25.
  EXPECT_FLOAT_EQ(DskCardEffects::PlayFlight(widget, {0, 0}, {-1600, 0}), 0.8f);
  // No wrappers here: without a delay the animations go straight into the group, in the same order
  // as in a cast.
  EXPECT_EQ(NamesIn(widget, CardWidget::ANIMATIONS), (Names{"flight", "rotation", "zoom anim"}));
  EXPECT_TRUE(NamesIn(widget, CardWidget::EFFECTS).empty());
  for (auto* anim : Members<CardWidgetAnimBase>(widget, CardWidget::ANIMATIONS))
    EXPECT_FLOAT_EQ(anim->rate, 1.25f) << anim->GetName();
}

TEST_F(CardEffectsTest, ASpinOfNoLengthGetsTheHighestRate) {
  CardWidget* widget = MakeWidget();
  // The second argument is the duration and the third the delay. A duration of 0 or below gets the
  // rate 10000 in place of a division, whether or not the animations are wrapped.
  DskCardEffects::AddSpinAndShrink(widget, 0, 0);
  DskCardEffects::AddSpinAndShrink(widget, -1, 0.35f);
  const auto direct = Members<CardWidgetAnimBase>(widget, CardWidget::ANIMATIONS);
  ASSERT_EQ(direct.size(), 4u);
  EXPECT_FLOAT_EQ(direct[0]->rate, 10000.0f);
  EXPECT_FLOAT_EQ(direct[1]->rate, 10000.0f);
  // The second call had a delay, so its two members are wrappers, and the rate to check is that of
  // the animation inside.
  for (int i : {2, 3}) {
    auto* delayed = Vyr::Cast<DskCardDelayedAnimation>(direct[i]);
    ASSERT_NE(delayed, nullptr);
    EXPECT_FLOAT_EQ(static_cast<CardWidgetAnimBase*>(delayed->animation.Get())->rate, 10000.0f);
  }
}

TEST_F(CardEffectsTest, AnAppearFlightShowsTheEffectGrowsTheCardInThenFliesIt) {
  KnowAllEffects();
  CardWidget* widget = MakeWidget();
  widget->MoveTo(5, 5, 3, 0);
  // The flight is 600 wide, which would be 0.3 s and is raised to the floor of 0.35 s. It follows
  // the 0.75 s in which the card appears.
  const float seconds = DskCardEffects::PlayAppearFlight(widget, "effects\\appear_test.vyr", {300, 400}, {900, 400});
  EXPECT_FLOAT_EQ(seconds, 0.75f + 0.35f);
  // The card is put at the start at once, current position included, and not eased there from (5,
  // 5, 3). Its zoom is 0 as well, so it stays unseen until it grows.
  EXPECT_EQ(widget->position.x, 300.0f);
  EXPECT_EQ(widget->position.y, 400.0f);
  EXPECT_EQ(widget->position.z, 0.0f);
  EXPECT_EQ(widget->zoom, 0.0f);
  EXPECT_EQ(widget->zoomTarget, 0.0f);
  auto* appear = Vyr::Cast<CardWidgetEffect>(widget->FindObject("appear", nullptr, CardWidget::EFFECTS));
  ASSERT_NE(appear, nullptr);
  EXPECT_EQ(appear->layer, 1);
  EXPECT_FALSE(appear->applyCardTransforms);
  ASSERT_NE(appear->GetInstance(), nullptr);
  EXPECT_EQ(appear->GetInstance()->GetName(), "appear");
  // 1.85 * 0.75 = 1.3875, where 0.75 is the zoom the card grows to. The effect does not follow the
  // card's transforms, so the zero zoom at this moment doesn't shrink it.
  EXPECT_EQ(appear->GetInstance()->scale.x, 1.3875f);
  const auto waiting = Members<DskCardDelayedAnimation>(widget, CardWidget::ANIMATIONS);
  ASSERT_EQ(waiting.size(), 3u);
  EXPECT_FLOAT_EQ(waiting[0]->GetDuration(), 0.1f);
  EXPECT_FLOAT_EQ(waiting[1]->GetDuration(), 0.75f);
  EXPECT_FLOAT_EQ(waiting[2]->GetDuration(), 0.75f);

  // By 0.25 s the growth that began after 0.1 s is complete, while the flight is still waiting for
  // its 0.75 s.
  Run(widget, 0.25f);
  EXPECT_FLOAT_EQ(widget->zoomTarget, 0.75f);
  EXPECT_EQ(widget->positionTarget.x, 300.0f);
  // 1.25 s in all, past the reported 1.1 s, so the card has reached its destination and its final
  // small zoom.
  Run(widget, 1.0f);
  EXPECT_EQ(widget->positionTarget.x, 900.0f);
  EXPECT_FLOAT_EQ(widget->zoomTarget, 0.05f);
}

TEST_F(CardEffectsTest, ADestroyAnimationTakesTheCardOffAfterItsDuration) {
  CardWidget* table = MakeWidget("table");
  // Durations of 0 and below share the rate 10000 and so end in the first frame that is run.
  struct Case {
    float seconds, rate;
  } cases[] = {{0.5f, 2.0f}, {0, 10000.0f}, {-1, 10000.0f}};
  for (const Case& c : cases) {
    CardWidget* widget = MakeWidget();
    table->InsertObject(widget, CardWidget::ADDONS_TOP, 1);
    DskCardEffects::AddDestroyAnimation(widget, c.seconds);
    auto* destroy = Vyr::Cast<DskCardDestroyAnimation>(widget->FindObject("destroy", nullptr, CardWidget::ANIMATIONS));
    ASSERT_NE(destroy, nullptr);
    EXPECT_FLOAT_EQ(destroy->rate, c.rate);
    EXPECT_FALSE(destroy->removeWhenFinished);
    // Stops 0.05 s short of the end. For the durations of 0 and -1 no frame is run at all, which
    // shows that adding the animation doesn't itself take the card off the table.
    Run(widget, c.seconds > 0 ? c.seconds - 0.05f : 0);
    EXPECT_EQ(widget->GetParentCount(), 1u);
    Run(widget, 0.1f);
    EXPECT_EQ(widget->GetParentCount(), 0u);
  }
}

}  // namespace
