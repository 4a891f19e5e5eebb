// The monster's drawn half on a recorded board: state effects, status visuals, timers, hover, the
// incoming-damage label, the selection sprites and the editor proxy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dungeon/objects/appear_bounce_mover.h"
#include "dungeon/objects/colorize_mover.h"
#include "dungeon/objects/constant_scale_mover.h"
#include "dungeon/objects/disappear_spider_style_mover.h"
#include "dungeon/objects/stun_obj.h"
#include "dungeon/objects/text_obj.h"
#include "dungeon/scene/decal_obj.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/property.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/text/font_manager.h"
#include "game/rules/monsters/monster_feature_on_death_give_card.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/visual_monster_proxy_obj.h"
#include "game/rules/presentation/on_ground_part_fx_obj.h"
#include "game/rules/presentation/teleport_bolt_mover.h"
#include "game/rules/presentation/teleport_mover.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/text/recording_font.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/game/rules/presentation/board_drawing_fixture.h"

namespace {

using TextTest::RecordingFont;

// Every test starts with one idle monster at (600, 600) on the board, wearing a registered figure.
// The figures and sounds are held as strong references for the whole test, and the tests set the
// monster's fields and call its visual methods directly.
class VisualMonsterTest : public PresentationTest::BoardDrawingTest {
 protected:
  void SetUp() override {
    BoardDrawingTest::SetUp();
    scene->MakeCurrent();
    // Registered under the name kDamageFont before the monster exists, so the label RenderTop
    // draws ends up in this font's recorded texts.
    damageFont = new RecordingFont(DskVisualMonsterObj::kDamageFont);
    Vyr::FontManager::Get()->InsertObject(damageFont);
    for (Vyr::HierHierarchy* figure : {AnimTest::MakeStandInFigure("monsters\\stand_in.vyr"),
                                       AnimTest::MakeStandInFigure("monsters\\no_directions.vyr", 0)}) {
      // SetHierarchy further down finds a figure by its name, so both figures must be in the
      // manager first. The second is made with a direction count of 0, for the proxy test.
      figures.emplace_back(figure);
      Vyr::HierarchyManager::Get()->InsertObject(figure);
    }
    for (const char* name : {DskVisualMonsterObj::kFreezeSound, DskVisualMonsterObj::kThawSound})
      managedSounds.push_back(ManagedSound(name));
    monster = Vyr::StrongRef<DskMonsterObj>(new DskMonsterObj());
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a monster
    // without a figure.
    ASSERT_TRUE(monster->SetHierarchy("monsters\\stand_in.vyr", 0));
    monster->SetPos(600, 600);
    // Assigned directly, not through SetState, so that no state effect runs: the tests that count
    // movers rely on the figure starting with none.
    monster->state = DMS_IDLE;
    scene->InsertDungObj(monster.Get(), false);
  }
  void TearDown() override {
    // The monster, the figures and the sounds are let go before the base fixture's tear-down, so
    // that none of these strong references outlives it.
    monster.Reset();
    figures.clear();
    managedSounds.clear();
    BoardDrawingTest::TearDown();
  }
  // The movers of a class on the monster's figure.
  template <class T>
  int Movers() {
    int n = 0;
    for (Vyr::HierMover* m = monster->GetInstance()->GetFirstMover(); m; m = m->next) n += Vyr::Cast<T>(m) ? 1 : 0;
    return n;
  }
  void Update(float seconds, float dt = 0.05f) {
    // The small slack absorbs rounding in the summed steps. Update(0.4f) should make 8 steps of
    // 0.05; if the sum came to just under 0.4, a plain comparison would run a ninth and put the
    // timing checks off by one step. Steps are whole, so Update(0.12f) makes 3.
    for (float t = 0; t < seconds - 1e-4f; t += dt) monster->UpdateVisual(dt, scene.Get());
  }
  // The pointer on the intent icon's square above the bar.
  void PointAtIcon() {
    // The icon's place is the monster's screen position raised by the bar height and the icon
    // lift. The cursor holds whole pixels, so fractions are cut off.
    const Vyr::Point2D<float> anchor = scene->WorldToScreen(monster->x, monster->y);
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.cursorX = static_cast<int32_t>(anchor.x);
    input.cursorY = static_cast<int32_t>(anchor.y - monster->barHeight - DskMonsterIntentIcon::kIconLift);
  }
  void PointAway() {
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.cursorX = 0;
    input.cursorY = 0;
  }

  RecordingFont* damageFont = nullptr;
  std::vector<Vyr::StrongRef<Vyr::HierHierarchy>> figures;
  std::vector<Vyr::StrongRef<Vyr::Sound>> managedSounds;
  Vyr::StrongRef<DskMonsterObj> monster;
};

TEST_F(VisualMonsterTest, SettingTheSameStateTwiceRunsItsEffectOnce) {
  // Set by hand to something other than DMS_APPEAR, so the first SetState is a real change. The
  // second finds the state already in place and must add nothing, or the figure would carry two
  // bounces.
  monster->state = DMS_HIDDEN;
  monster->SetState(DMS_APPEAR, 0);
  monster->SetState(DMS_APPEAR, 0);
  EXPECT_EQ(monster->state, DMS_APPEAR);
  EXPECT_EQ(Movers<EmwAppearBounceMover>(), 1);
}

TEST_F(VisualMonsterTest, EachStateAndTransitionHasItsDefaultEffect) {
  struct Case {
    uint32_t state;
    int32_t transition;
    const Vyr::Class* mover;  // null: the figure crumbles
    // The bolt's ARGB colour, compared only when the mover is a DskTeleportBoltMover; the 0 in the
    // other rows is not looked at.
    uint32_t bolt;
  };
  const Case cases[] = {
      {DMS_APPEAR, 1, DskTeleportMover::StaticClass(), 0},
      {DMS_APPEAR, 3, DskTeleportBoltMover::StaticClass(), 0xFFFF8000u},
      {DMS_APPEAR, 4, DskTeleportBoltMover::StaticClass(), 0xFF3232FFu},
      {DMS_APPEAR, 5, DskTeleportBoltMover::StaticClass(), 0xFF32FF32u},
      {DMS_APPEAR, 2, EmwAppearBounceMover::StaticClass(), 0},
      {DMS_DISAPPEAR, 1, DskTeleportMover::StaticClass(), 0},
      {DMS_DISAPPEAR, 4, DskTeleportBoltMover::StaticClass(), 0xFF3232FFu},
      {DMS_DISAPPEAR, 0, EmwDisappearSpiderStyleMover::StaticClass(), 0},
      {DMS_DEAD, 1, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " transition " << c.transition);
    // Loading the figure again gets rid of the last row's mover or crumble renderer, which would
    // otherwise upset the check for a single mover.
    ASSERT_TRUE(monster->SetHierarchy("monsters\\stand_in.vyr", 0));
    // Several rows in a row use the same state. Without going back to DMS_IDLE the second of them
    // would count as a repeat and run no effect.
    monster->state = DMS_IDLE;
    monster->SetState(c.state, c.transition);
    Vyr::HierHierarchyInstance* instance = monster->GetInstance();
    if (!c.mover) {
      EXPECT_NE(Vyr::Cast<Vyr::HierCrumbleRenderer>(instance->GetRenderer()), nullptr);
      // A crumbling figure changes its renderer instead of gaining a mover, so the mover list
      // stays empty.
      EXPECT_EQ(instance->GetFirstMover(), nullptr);
      continue;
    }
    Vyr::HierMover* mover = instance->GetFirstMover();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->GetClass()->IsKindOf(c.mover));
    EXPECT_EQ(mover->next, nullptr);
    if (auto* bolt = Vyr::Cast<DskTeleportBoltMover>(mover)) {
      EXPECT_EQ(bolt->color.argb, c.bolt);
      // One mover class serves both ways: appear tells arriving from leaving, and transition 4
      // keeps the same colour for both.
      EXPECT_EQ(bolt->appear, c.state == DMS_APPEAR);
    }
  }
}

TEST_F(VisualMonsterTest, DeathStopsBlockingAndFadesTheLightAndTheStars) {
  monster->flags |= EmwDungObj::FLAG_BLOCKING;
  // The light and the stars are made before the death, as their fading is what is checked. Both
  // objects are still there after it: the light has a negative fade, and the stars have kPopTime
  // as their life.
  monster->SetLightParams(50.0f, Vyr::Color(0xFFFFFFFFu), 0, false, false);
  monster->SetStunned(true);
  monster->SetState(DMS_DEAD, -1);
  EXPECT_FALSE(monster->HasFlags(EmwDungObj::FLAG_BLOCKING));
  ASSERT_NE(monster->light, nullptr);
  EXPECT_LT(monster->light->fade, 0.0f);
  auto* stars = monster->stunStars.GetAs<EmwStunObj>();
  ASSERT_NE(stars, nullptr);
  EXPECT_FLOAT_EQ(stars->life, EmwStunObj::kPopTime);
}

TEST_F(VisualMonsterTest, FreezingTwiceTintsPlaysAndMarksTheFloorOnce) {
  monster->SetFrozen(true);
  monster->SetFrozen(true);
  EXPECT_EQ(Movers<EmwColorizeMover>(), 1);
  auto* tint = monster->GetInstance()->FindMover(DskVisualMonsterObj::kFrozenMoverTag, EmwColorizeMover::StaticClass());
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(static_cast<EmwColorizeMover*>(tint)->multiColor.argb, 0xFF4080C4u);
  EXPECT_EQ(static_cast<EmwColorizeMover*>(tint)->addColor.argb, 0xFF004080u);
  // Played() hands over the sounds since its last call. This list would hold the freeze sound
  // twice had the second SetFrozen(true) played it, and the later call shows the thaw sound alone.
  EXPECT_EQ(Played(), std::vector<std::string>{DskVisualMonsterObj::kFreezeSound});
  const std::vector<EmwDecalObj*> decals = ObjectsOf<EmwDecalObj>();
  ASSERT_EQ(decals.size(), 1u);
  EXPECT_TRUE(decals[0]->sprite == 161 || decals[0]->sprite == 162) << decals[0]->sprite;

  monster->SetFrozen(false);
  monster->SetFrozen(false);
  // Thawing does not take the tint away at once: the mover found while frozen stays on the figure
  // and is given a fade time.
  EXPECT_FLOAT_EQ(static_cast<EmwColorizeMover*>(tint)->fadeTime, 0.2f) << "the tint fades out over 0.2 s";
  EXPECT_EQ(Played(), std::vector<std::string>{DskVisualMonsterObj::kThawSound});
}

TEST_F(VisualMonsterTest, FreezingOverAHoleLeavesNoDecal) {
  monster->SetPos(3000, 3000);  // outside the floor grid
  monster->SetFrozen(true);
  EXPECT_TRUE(ObjectsOf<EmwDecalObj>().empty());
}

TEST_F(VisualMonsterTest, TimerCallsLeaveTheListOnTheUpdateTheyFallDue) {
  // The first update of 0.05 s fires call 1 and leaves call 2 with 0.03 s. The second brings the
  // total to 0.1 s, past call 2's 0.08, and leaves call 3 with 0.2 s.
  monster->ScheduleTimerCall(0.0f, 1);
  monster->ScheduleTimerCall(0.08f, 2);
  monster->ScheduleTimerCall(0.3f, 3);
  monster->UpdateVisual(0.05f, scene.Get());
  ASSERT_EQ(monster->timerCalls.size(), 2u);
  EXPECT_EQ(monster->timerCalls[0].id, 2);
  EXPECT_EQ(monster->timerCalls[1].id, 3);
  monster->UpdateVisual(0.05f, scene.Get());
  ASSERT_EQ(monster->timerCalls.size(), 1u);
  EXPECT_EQ(monster->timerCalls[0].id, 3);
}

// Records its timer calls; call 1 schedules call 2 at once, as a script's OnTimer may.
class TimerMonster : public DskMonsterObj {
 protected:
  void FireTimerCall(int32_t id) override {
    fired.push_back(id);
    // The zero delay makes call 2 due at once, while UpdateVisual is still working through the
    // calls that are due.
    if (id == 1) ScheduleTimerCall(0.0f, 2);
  }

 public:
  std::vector<int32_t> fired;
};

TEST_F(VisualMonsterTest, ACallScheduledWhileTimersFireWaitsForTheNextUpdate) {
  Vyr::StrongRef<TimerMonster> timed(new TimerMonster());
  timed->ScheduleTimerCall(0.0f, 1);
  timed->ScheduleTimerCall(0.0f, 3);
  timed->UpdateVisual(0.05f, scene.Get());
  // Call 3 still fires in this update, but call 2, just added, waits. If it fired in the same
  // pass, a call that schedules itself again with delay 0 would never let the update end.
  EXPECT_EQ(timed->fired, (std::vector<int32_t>{1, 3}));
  ASSERT_EQ(timed->timerCalls.size(), 1u);
  EXPECT_EQ(timed->timerCalls[0].id, 2);
  timed->UpdateVisual(0.05f, scene.Get());
  EXPECT_EQ(timed->fired, (std::vector<int32_t>{1, 3, 2}));
  EXPECT_TRUE(timed->timerCalls.empty());
}

TEST_F(VisualMonsterTest, HoverRequestsTheTooltipOnlyAfterHalfASecond) {
  PointAtIcon();
  // Eight steps bring the hover time to 0.4 s, short of the 0.5 s the tooltip needs, while
  // FLAG_DRAW_ON_TOP is set without any wait.
  Update(0.4f);
  EXPECT_FALSE(monster->tooltipRequest.has_value());
  EXPECT_TRUE(monster->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));
  PointAway();
  Update(0.05f);
  // One update off the icon sets the time to exactly 0. Were the first 0.4 s kept, the next 0.4 s
  // would make 0.8 and request the tooltip too early.
  EXPECT_EQ(monster->hoverTime, 0.0f);
  EXPECT_FALSE(monster->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));

  PointAtIcon();
  Update(0.4f);
  EXPECT_FALSE(monster->tooltipRequest.has_value()) << "the hover time starts again from 0";
  Update(0.1f);
  ASSERT_TRUE(monster->tooltipRequest.has_value());
  const Vyr::Point2D<float> anchor = scene->WorldToScreen(monster->x, monster->y);
  EXPECT_FLOAT_EQ(monster->tooltipRequest->x, anchor.x);
  // The tooltip is placed at the top of the bar and not at the pointer, which is kIconLift higher.
  EXPECT_FLOAT_EQ(monster->tooltipRequest->y, anchor.y - monster->barHeight);
}

TEST_F(VisualMonsterTest, AppearingOrDeadMonstersAreNotHovered) {
  PointAtIcon();
  for (uint32_t state : {DMS_APPEAR, DMS_DISAPPEAR, DMS_HIDDEN, DMS_DEAD, DMS_DEAD_PRE_EXP}) {
    // The pointer stays on the icon throughout, so the state alone decides. DMS_ATTACK at the end
    // shows that the pointer was in the right place.
    monster->state = state;
    EXPECT_FALSE(monster->IsHovered(scene.Get())) << state;
  }
  monster->state = DMS_ATTACK;
  EXPECT_TRUE(monster->IsHovered(scene.Get()));
}

TEST_F(VisualMonsterTest, IncomingDamageLabelFadesOutShowingTheLastValue) {
  monster->incomingDamage = 7;
  Update(0.5f);
  EXPECT_FLOAT_EQ(monster->incomingLabelLevel, 1.0f);
  // With the damage gone the label keeps the last value while its level falls by 3 a second: 1 -
  // 0.1 * 3 = 0.7.
  monster->incomingDamage = 0;
  Update(0.1f);
  damageFont->texts.clear();
  monster->RenderTop(0.0f, scene.Get());
  ASSERT_EQ(damageFont->texts.size(), 1u);
  const RecordingFont::Text& label = damageFont->texts[0];
  EXPECT_EQ(label.text, "-7");
  EXPECT_FLOAT_EQ(label.scale, 1.2f);
  const float level = monster->incomingLabelLevel;
  EXPECT_NEAR(level, 0.7f, 1e-4f);
  // The opacity follows the cube of the level, from a top of 190: 0.7 cubed is 0.343, and 190 *
  // 0.343 = 65.17 is cut to 65.
  EXPECT_EQ(label.colour, static_cast<uint32_t>(190.0f * level * level * level) << 24 | 0xFFFFFFu);
  EXPECT_FLOAT_EQ((label.rect.left + label.rect.right) / 2, monster->x);
  EXPECT_FLOAT_EQ((label.rect.top + label.rect.bottom) / 2, monster->y / kVerticalScale - (monster->barHeight / 2 - 10));

  Update(0.25f);
  // 0.7 - 0.25 * 3 would be -0.05; the level is held at 0, where no text is drawn at all.
  EXPECT_EQ(monster->incomingLabelLevel, 0.0f);
  damageFont->texts.clear();
  monster->RenderTop(0.0f, scene.Get());
  EXPECT_TRUE(damageFont->texts.empty());
}

TEST_F(VisualMonsterTest, HighlightDrawsTheSelectionSpritesWithStaggeredEasedScales) {
  monster->highlightWanted = true;
  Update(0.3f);
  ASSERT_NEAR(monster->highlightLevel, 0.3f, 1e-4f);
  monster->alpha = 0.5f;
  BeginFrame2D();
  // Quads() hands over what was drawn since its last call, so this one throws away anything
  // recorded before the render under test.
  Quads();
  monster->Render(0.0f, scene.Get());
  std::vector<int> drawn;
  for (const PresentationTest::DrawnQuad& quad : Quads()) {
    const int sprite = SpriteAt(quad.v[0]);
    drawn.push_back(sprite);
    EXPECT_EQ(quad.v[0].color >> 24, 128u) << sprite;
    const int i = sprite - 42;
    // Sprite 42 + i starts i tenths of a second late and takes 0.2 s to grow. At level 0.3 the
    // inputs to the easing are 1 (held down from 1.5) for 42, 1 for 43, 0.5 for 44 and about 0
    // from 45 on.
    const float k = Vyr::EaseBack(std::clamp((0.3f - 0.1f * float(i)) * 5.0f, 0.0f, 1.0f));
    EXPECT_NEAR(std::hypot(quad.v[1].x - quad.v[0].x, quad.v[1].y - quad.v[0].y), 8.0f * k, 1e-3f) << sprite;
  }
  EXPECT_EQ(drawn, (std::vector<int>{42, 43, 44, 45, 46, 47, 48, 49}));

  monster->highlightWanted = false;
  Update(0.4f);
  EXPECT_EQ(monster->highlightLevel, 0.0f);
  Quads();
  monster->Render(0.0f, scene.Get());
  EXPECT_TRUE(Quads().empty());
}

// Targeting and influences outline the monster: its rings go down just before the figure, at the
// figure's opacity, and leave with their entry.
TEST_F(VisualMonsterTest, OutlineRingsAreDrawnUnderTheFigureAtItsOpacity) {
  Vyr::StrongRef<Vyr::Texture> sheet(new Vyr::Texture("monsters\\drawn.tga"));
  ASSERT_TRUE(sheet->CreateEmpty(64, 64));
  sheet->AddSpriteEx(0, 0, 20, 30, 10, 30);
  sheet->AddSpriteEx(20, 0, 28, 16, 4, 0);
  sheet->AddSpriteEx(28, 0, 52, 8, 12, 4);
  Vyr::TextureManager::Get()->InsertObject(sheet.Get());
  figures.emplace_back(AnimTest::MakeFigure("monsters\\drawn.vyr", 16, sheet.Get()));
  figures.back()->Release();  // the reference MakeFigure handed over
  Vyr::HierarchyManager::Get()->InsertObject(figures.back().Get());
  ASSERT_TRUE(monster->SetHierarchy("monsters\\drawn.vyr", 0));
  BeginFrame2D();
  Quads();
  monster->Render(0.0f, scene.Get());
  const std::vector<PresentationTest::DrawnQuad> plain = Quads();
  ASSERT_FALSE(plain.empty());

  monster->alpha = 0.5f;
  // The 3 is the entry's key: Remove(3) below takes the same entry out.
  monster->outlines.Set(Vyr::Color(0xFFFF0000u), 3, false, 0.0f);
  monster->Render(0.0f, scene.Get());
  const std::vector<PresentationTest::DrawnQuad> ringed = Quads();
  // A ring is the figure's main pass offset four ways.
  ASSERT_GT(ringed.size(), plain.size());
  // With m quads in the main pass a ring adds 4 * m in front of the plain drawing, so the surplus
  // is the ring and the figure's own quads start at this index.
  const size_t ring = ringed.size() - plain.size();
  EXPECT_EQ(ring % 4, 0u);
  // Half of 255 is 127.5: the rings cut it to 127, while the selection sprites in the test above
  // come out at 128.
  for (size_t i = 0; i < ring; ++i) EXPECT_EQ(ringed[i].v[0].color >> 24, 127u) << i;
  // The figure itself follows, as without rings.
  for (size_t i = ring; i < ringed.size(); ++i)
    EXPECT_FLOAT_EQ(ringed[i].OnScreen(0).x, plain[i - ring].OnScreen(0).x) << i;

  monster->outlines.Remove(3);
  monster->alpha = 1.0f;
  monster->Render(0.0f, scene.Get());
  EXPECT_EQ(Quads().size(), plain.size());
}

TEST_F(VisualMonsterTest, StunStarsAreMadeOnceAndFadeWhenTheStunEnds) {
  monster->SetStunned(true);
  monster->SetStunned(true);
  const std::vector<EmwStunObj*> stars = ObjectsOf<EmwStunObj>();
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_FLOAT_EQ(stars[0]->speed, 0.85f);
  EXPECT_FLOAT_EQ(stars[0]->radius, 10.0f);
  EXPECT_EQ(stars[0]->owner.Get(), monster.Get());
  EXPECT_FALSE(stars[0]->HasFlags(EmwDungObj::FLAG_MAIN_PASS)) << "the monster draws them";
  monster->SetStunned(false);
  EXPECT_FLOAT_EQ(stars[0]->life, EmwStunObj::kPopTime);
  monster->SetStunned(true);
  // While a stun lasts, life is below 0; ending it sets life to kPopTime. A new stun before the
  // stars are gone takes the same object back instead of making a second one.
  EXPECT_LT(stars[0]->life, 0.0f);
  EXPECT_EQ(ObjectsOf<EmwStunObj>().size(), 1u);
}

TEST_F(VisualMonsterTest, SummonedMarkerFollowsALivingMonsterAndFadesWhenReplaced) {
  monster->ShowSummonedMarker(true);
  auto* first = monster->summonedMarker.GetAs<DskOnGroundPartFXObj>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetFollowedObj(), monster.Get());
  monster->ShowSummonedMarker(false);
  // The old marker is marked as dying, while the monster drops its own reference at once.
  EXPECT_TRUE(first->dying);
  EXPECT_EQ(monster->summonedMarker.Get(), nullptr);
  // A monster at 0 hit points gets no marker even when asked for one.
  monster->hitPoints = 0;
  monster->ShowSummonedMarker(true);
  EXPECT_EQ(monster->summonedMarker.Get(), nullptr);
}

TEST_F(VisualMonsterTest, ProxyDirectionWrapsByTheDirectionCountAndKeepsItWithoutDirections) {
  Vyr::StrongRef<DskVisualMonsterProxyObj> proxy(new DskVisualMonsterProxyObj(monster.Get()));
  Vyr::ValueProperty* direction = DskVisualMonsterProxyObj::StaticClass()->FindValueProperty("Direction");
  ASSERT_NE(direction, nullptr);
  ASSERT_TRUE(direction->SetText(proxy.Get(), "19"));
  // 3 is what remains of 19 after division by the figure's direction count.
  EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), 3);

  ASSERT_TRUE(monster->SetHierarchy("monsters\\no_directions.vyr", 0));
  // With a count of 0 there is nothing to divide by, so the setter must leave the direction alone.
  // The 5 is set first so that a change to 7 or to 0 would show.
  monster->GetInstance()->SetCurrentDir(5);
  direction->SetText(proxy.Get(), "7");
  EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), 5);
}

TEST_F(VisualMonsterTest, ProxyScaleAddsOneConstantScaleMover) {
  Vyr::StrongRef<DskVisualMonsterProxyObj> proxy(new DskVisualMonsterProxyObj(monster.Get()));
  Vyr::ValueProperty* property = DskVisualMonsterProxyObj::StaticClass()->FindValueProperty("Scale");
  ASSERT_NE(property, nullptr);
  EXPECT_FLOAT_EQ(std::stof(property->GetText(proxy.Get())), 1.0f);
  property->SetText(proxy.Get(), "1.5");
  property->SetText(proxy.Get(), "2");
  // The second write must reuse the mover the first one added; the scale read back is then the
  // last value, 2, and not the product 3.
  EXPECT_EQ(Movers<EmwConstantScaleMover>(), 1);
  EXPECT_FLOAT_EQ(std::stof(property->GetText(proxy.Get())), 2.0f);
}

}  // namespace

namespace {

TEST_F(VisualMonsterTest, WithoutAnIntentTheIntentMarkerLeavesTheBoard) {
  // The strong reference keeps the marker alive after the board lets it go, so it can still be
  // asked whether it is in the scene.
  Vyr::StrongRef<EmwDungObj> marker(new EmwDungObj());
  marker->SetPos(620, 600);
  scene->InsertDungObj(marker.Get(), false);
  monster->intentMarker = marker.Get();
  ASSERT_EQ(monster->GetIntent(), nullptr);
  monster->UpdateObj(0.05f, scene.Get());
  EXPECT_FALSE(marker->IsInScene());
}

TEST_F(VisualMonsterTest, TheMonsterTakesTheMainAndOverlayPassesAndBoardHits) {
  // The qualified name calls this class's own Init, even if DskMonsterObj overrides it.
  monster->DskVisualMonsterObj::Init("", false, {600, 600}, 1);
  EXPECT_TRUE(monster->HasFlags(EmwDungObj::FLAG_MAIN_PASS));
  EXPECT_TRUE(monster->HasFlags(EmwDungObj::FLAG_TOP_PASS));
  EXPECT_EQ(monster->OnHit(scene.Get(), 5, 0), 1);
}

TEST_F(VisualMonsterTest, AppearingLightsTheMonsterAQuarterOfItsBarOffsetUpAndLeavingFadesIt) {
  Vyr::StrongRef<DskMonsterClass> cls(new DskMonsterClass("lit"));
  cls->lightSize = 80.0f;
  cls->lightColor = Vyr::Color(0xFFFFC080u);
  // A quarter of -120 gives the -30 expected below. The class is set before DMS_APPEAR, as the
  // light is made from it at that change of state.
  cls->barOffset = -120.0f;
  monster->SetMonsterClass(cls.Get());
  monster->state = DMS_HIDDEN;
  monster->SetState(DMS_APPEAR, 0);
  ASSERT_NE(monster->light, nullptr);
  EXPECT_FLOAT_EQ(monster->light->offsetY, -30.0f);
  EXPECT_EQ(monster->light->color.argb, 0xFFFFC080u);
  monster->SetState(DMS_DISAPPEAR, 0);
  ASSERT_NE(monster->light, nullptr);
  EXPECT_LT(monster->light->fade, 0.0f);
}

TEST_F(VisualMonsterTest, FloatingTextsRiseAtTheirScaleForTheirWholeLife) {
  ContentTest::LoadStrings(Vyr::Root::Get(), "action_attack_name = \"Attack\"\nsac_burst_name = \"Burst\"\n");
  monster->ShowFloatingText("action_attack_name", 0xFFE18C40u, 1.5f);
  // A name with no string shows nothing, so two texts are counted after three requests.
  monster->ShowFloatingText("unknown_name", 0xFFFFFFFFu, 1.0f);
  // A death feature's name, in the features' colour.
  DskMonsterFeatureOnDeath_GiveCard feature("sac_burst");
  feature.ShowFeatureName(monster.Get());
  const std::vector<EmwTextObj*> texts = ObjectsOf<EmwTextObj>();
  ASSERT_EQ(texts.size(), 2u);
  // The board is searched cell by cell, not in the order of insertion, so the two texts are told
  // apart by what they say.
  const EmwTextObj* action = texts[0]->text == "Attack" ? texts[0] : texts[1];
  const EmwTextObj* name = texts[0] == action ? texts[1] : texts[0];
  EXPECT_EQ(action->text, "Attack");
  EXPECT_EQ(action->color.argb, 0xFFE18C40u);
  EXPECT_FLOAT_EQ(action->scale, 1.5f);
  EXPECT_FLOAT_EQ(action->lifetime, EmwTextObj().lifetime);
  EXPECT_FLOAT_EQ(action->heightOffset, monster->barHeight);
  EXPECT_EQ(name->text, "Burst");
  EXPECT_EQ(name->color.argb, DskMonsterObj::kFeatureActionColour);
  EXPECT_FLOAT_EQ(name->scale, 1.0f);
  // Shown in the same moment as the action's name, it goes one of that larger line above it.
  EXPECT_FLOAT_EQ(name->heightOffset, monster->barHeight + 1.5f * EmwTextObj::kLineHeight);
}

// Two texts of one monster shown in the same moment (the names of two death features of one death,
// or an action's name and a feature's) are written one line apart; a text shown once the earlier one
// has risen clear, or has gone, starts at its own height.
TEST_F(VisualMonsterTest, FloatingTextsShownTogetherAreWrittenOneLineApart) {
  ContentTest::LoadStrings(Vyr::Root::Get(),
                           "action_attack_name = \"Attack\"\nsac_burst_name = \"Burst\"\n"
                           "sac_stupor_name = \"Stupor\"\n");
  Vyr::StrongRef<RecordingFont> font(new RecordingFont());
  monster->textFont = font.Get();
  struct Case {
    const char* label;
    const char* firstId;
    float firstLift;
    float secondsBetween;
    // The second text's starting height above the bar.
    float expectedLift;
  };
  constexpr float kLine = EmwTextObj::kLineHeight;
  // A feature's name starts 10 above the bar when nothing is in its way, as the last two rows
  // show. Otherwise it starts one line above the earlier text's present height: after 0.2 s that
  // is 10 plus 0.2 * kRiseSpeed, plus the line.
  const Case cases[] = {
      {"two death features of one death", "sac_burst_name", 10.0f, 0.0f, 10.0f + kLine},
      {"an action's name, then a feature's", "action_attack_name", 0.0f, 0.0f, kLine},
      {"a feature's name a little later", "sac_burst_name", 10.0f, 0.2f, 10.0f + 0.2f * EmwTextObj::kRiseSpeed + kLine},
      {"the earlier text has risen clear", "sac_burst_name", 10.0f, 0.5f, 10.0f},
      {"the earlier text is gone", "sac_burst_name", 10.0f, 1.2f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Texts left from the last row would push this row's texts up.
    for (EmwTextObj* old : ObjectsOf<EmwTextObj>()) scene->RemoveDungObj(old, 0.0f);
    font->texts.clear();
    monster->ShowFloatingText(c.firstId, DskMonsterObj::kFeatureActionColour, 1.0f, c.firstLift);
    // Held so that the first text can still be asked for its place in the scene after it has
    // expired, as in the last row.
    Vyr::StrongRef<EmwTextObj> first(ObjectsOf<EmwTextObj>().at(0));
    // The board's update of the text: the first step ends its zero delay, the others age it.
    const int steps = c.secondsBetween > 0.0f ? static_cast<int>(std::lround(c.secondsBetween / 0.05f)) + 1 : 0;
    for (int step = 0; step < steps; ++step)
      for (EmwTextObj* text : ObjectsOf<EmwTextObj>()) text->UpdateObj(0.05f, scene.Get());
    DskMonsterFeatureOnDeath_GiveCard stupor("sac_stupor");
    stupor.ShowFeatureName(monster.Get());
    EmwTextObj* second = nullptr;
    for (EmwTextObj* text : ObjectsOf<EmwTextObj>())
      if (text->text == "Stupor") second = text;
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->heightOffset, monster->barHeight + c.expectedLift, 1e-3f);
    // Drawn once both show, the two lines' rectangles do not meet.
    for (int step = 0; step < 8; ++step)
      for (EmwTextObj* text : ObjectsOf<EmwTextObj>()) text->UpdateObj(0.05f, scene.Get());
    font->texts.clear();
    for (EmwTextObj* text : ObjectsOf<EmwTextObj>()) text->RenderTop(0.0f, scene.Get());
    if (first->IsInScene()) {
      ASSERT_EQ(font->texts.size(), 2u);
      const Vyr::TextRect a = font->texts[0].rect, b = font->texts[1].rect;
      // Either text may be recorded first, so both orders are tried; the tolerance lets the
      // rectangles touch at an edge.
      EXPECT_TRUE(a.bottom <= b.top + 1e-3f || b.bottom <= a.top + 1e-3f)
          << font->texts[0].text << " " << a.top << ".." << a.bottom << ", " << font->texts[1].text << " " << b.top
          << ".." << b.bottom;
    }
  }
}

}  // namespace
