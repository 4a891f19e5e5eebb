// The ground effect under a board object: its effect binding, following its object, and its
// shrinking exit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/on_ground_part_fx_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using Vyr::StrongRef;

class OnGroundPartFXTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    effect = new Vyr::ParticleEffect("effects\\monster_marked.vyr");
    Vyr::EffectManager::Get()->InsertObject(effect.Get());
  }
  void TearDown() override {
    effect.Reset();
    BattleFixture::TearDown();
  }
  StrongRef<Vyr::ParticleEffect> effect;
};

TEST_F(OnGroundPartFXTest, AGroundEffectFollowsItsObjectAndShrinksAwayWhenFinished) {
  StrongRef<DskOnGroundPartFXObj> aura(new DskOnGroundPartFXObj);
  aura->SetEffect("effects\\monster_marked.vyr");
  ASSERT_NE(aura->GetEffectInstance(), nullptr);
  EXPECT_TRUE(aura->HasFlags(EmwDungObj::FLAG_MAIN_PASS));
  // A missing effect keeps the bound one and leaves the main pass.
  Vyr::EffectInstanceBase* bound = aura->GetEffectInstance();
  aura->SetEffect("effects\\no_such_effect.vyr");
  EXPECT_EQ(aura->GetEffectInstance(), bound);
  EXPECT_FALSE(aura->HasFlags(EmwDungObj::FLAG_MAIN_PASS));

  aura->verticalOffset = -10.0f;
  aura->SetPos(600.0f, 600.0f);
  EXPECT_FLOAT_EQ(aura->y, 590.0f);
  ASSERT_TRUE(arena->InsertDungObj(aura.Get(), false));

  // Without a followed object it neither moves nor advances its effect.
  aura->UpdateObj(0.1f, arena.Get());
  EXPECT_FLOAT_EQ(aura->x, 600.0f);
  EXPECT_FLOAT_EQ(bound->pendingStep, 0.0f);

  StrongRef<DskCircleRendererObj> followed(new DskCircleRendererObj);
  followed->SetPos(700.0f, 650.0f);
  aura->Follow(followed.Get());
  aura->UpdateObj(0.1f, arena.Get());
  EXPECT_NEAR(aura->x, 700.0f, 1e-3f);
  EXPECT_NEAR(aura->y, 650.0f, 10.0f);
  EXPECT_GT(bound->pendingStep, 0.0f);

  // It pops in over a second, then shrinks away over 0.7 s once finished and leaves.
  EXPECT_LT(aura->GetSizeFactor(), 1.0f);
  for (int frame = 0; frame < 10; ++frame) aura->UpdateObj(0.1f, arena.Get());
  EXPECT_NEAR(aura->GetSizeFactor(), 1.0f, 1e-3f);
  aura->Finish();
  EXPECT_GT(aura->GetSizeFactor(), 1.0f);  // the shrink starts with an overshoot
  for (int frame = 0; frame < 7; ++frame) aura->UpdateObj(0.1f, arena.Get());
  EXPECT_TRUE(aura->IsInScene());
  aura->UpdateObj(0.1f, arena.Get());
  aura->UpdateObj(0.1f, arena.Get());
  EXPECT_FALSE(aura->IsInScene());
  EXPECT_FLOAT_EQ(aura->GetSizeFactor(), 0.0f);
}

}  // namespace
}  // namespace BattleTest
