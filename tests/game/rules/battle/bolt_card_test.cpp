// The sample bolt card played in a battle of the sample content, drawn on the recording device: the
// missile flies its arc at the aimed monster with its trail of embers, bursts where it lands with its
// hit sound, and the damage arrives with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dungeon/objects/missile_view_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/sound_output.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/projectile_logic_obj.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"

namespace {

using SampleBattle::Battle;
using SampleBattle::Player;

constexpr uint32_t kSeed = 20261216;
constexpr int32_t kMaxFrames = 4000;

class BoltCardTest : public SampleBattle::SampleBattleWithSoundsTest {
 protected:
  template <class T>
  static std::vector<T*> BoardObjects(DskDungeon* arena) {
    std::vector<T*> found;
    for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
      for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
        for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (T* t = Vyr::Cast<T>(o)) found.push_back(t);
    return found;
  }
  // The quads drawn since the last call with that texture bound, as their centres.
  std::vector<Vyr::Point2D<float>> QuadsWith(const Vyr::Texture* texture) {
    DX8::FlushBatch(false);
    std::vector<Vyr::Point2D<float>> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      if (!texture || draw->state->textures[0] != texture->GetDeviceTexture()) continue;
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        float x = 0, y = 0;
        for (size_t k = i; k < i + 4; ++k) x += draw->vertices[k].x / 4, y += draw->vertices[k].y / 4;
        out.push_back({x, y});
      }
    }
    device->ClearLog();
    return out;
  }

};

TEST_F(BoltCardTest, TheBoltFliesItsArcWithItsTrailAndBurstsWithItsHitSound) {
  auto hero = SampleBattle::MakeHero(1);
  ASSERT_TRUE(SampleBattle::AddDeckCard(hero.Get(), Vyr::Content::kBoltCard));
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn(); }, kMaxFrames));
  DskDungeon* arena = battle.Arena();
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  DskCardInstance* bolt = IntoHand(piles, Vyr::Content::kBoltCard);
  ASSERT_NE(bolt, nullptr);
  DskMonsterObj* target = battle.LivingMonsters().front();
  const int32_t hpBefore = target->hitPoints;
  Vyr::Texture* scene = arena->GetSceneTexture();
  ASSERT_NE(scene, nullptr);
  ASSERT_GT(scene->GetSpriteCount(), 254u);
  Vyr::Texture* sheet = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kParticleTexture, false);
  ASSERT_NE(sheet, nullptr);
  sounds.plays.clear();

  ASSERT_TRUE(battle.PlayCard(bolt, piles, target));
  // The flight: every frame the missile is drawn where its view stands, shadow and bolt under the
  // ground transform, the bolt its flight height above the ground point.
  Vyr::StrongRef<EmwMissileViewObj> view;
  std::vector<Vyr::Point2D<float>> flight;
  size_t trailQuads = 0, missileFrames = 0;
  for (int frame = 0; frame < 200 && !view; ++frame) {
    battle.Frame(Battle::kFrame);
    for (const auto& logic : arena->GetLogicObjects(false))
      if (auto* projectile = Vyr::Cast<DskProjectileLogicObj>(logic.Get()); projectile && projectile->view)
        view = projectile->view;
  }
  ASSERT_TRUE(view) << "the card launched no missile";
  EXPECT_EQ(view->kind, Vyr::Content::kBoltMissileKind);
  const Vyr::Point2D<float> start = view->GetPos();
  const float V = arena->verticalScale;
  while (view->IsInScene()) {
    ASSERT_LT(flight.size(), 200u) << "the missile never arrived";
    flight.push_back(view->GetPos());
    device->ClearLog();
    view->Render(0, arena);
    const auto missile = QuadsWith(scene);
    ASSERT_EQ(missile.size(), 2u) << "shadow and bolt";
    EXPECT_NEAR(missile[1].x, view->x, 0.5f);
    EXPECT_NEAR(missile[1].y, view->y - view->Height() * V, 0.5f);
    ++missileFrames;
    for (EmwPartFXObj* fx : BoardObjects<EmwPartFXObj>(arena))
      if (fx->GetFollowedObj() == view.Get() && fx->GetEffectInstance()) {
        fx->Render(0, arena);
        trailQuads += QuadsWith(sheet).size();
      }
    battle.Frame(Battle::kFrame);
  }
  ASSERT_GE(flight.size(), 3u);
  EXPECT_GE(missileFrames, 3u);
  EXPECT_GT(trailQuads, 0u) << "the trail's embers";
  // The arc: the flight leaves the straight line from the start to where it landed.
  const Vyr::Point2D<float> end = view->GetPos();
  const float dx = end.x - start.x, dy = end.y - start.y, length = std::hypot(dx, dy);
  ASSERT_GT(length, 50.0f);
  float widest = 0;
  for (const auto& p : flight) widest = std::max(widest, std::fabs((p.x - start.x) * dy - (p.y - start.y) * dx) / length);
  EXPECT_GT(widest, 0.1f * length * V) << "a flight without a bend";

  // The burst where it landed, drawn from the particle sheet, and the hit sound played.
  EmwPartFXObj* burst = nullptr;
  for (EmwPartFXObj* fx : BoardObjects<EmwPartFXObj>(arena))
    if (fx->GetEffectInstance() && fx->GetEffectInstance()->GetEffect() &&
        fx->GetEffectInstance()->GetEffect()->GetName() == Vyr::Content::kBoltBurstEffect)
      burst = fx;
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(burst->x, end.x, 1.0f);
  size_t burstQuads = 0;
  for (int frame = 0; frame < 4; ++frame) {
    battle.Frame(Battle::kFrame);
    if (!burst->IsInScene()) break;
    device->ClearLog();
    burst->Render(0, arena);
    burstQuads += QuadsWith(sheet).size();
  }
  EXPECT_GT(burstQuads, 0u) << "the burst's flames";
  std::vector<std::string> played;
  for (const DungeonTest::PlayRecord& play : sounds.plays) played.push_back(play.sound->GetName());
  EXPECT_NE(std::find(played.begin(), played.end(), Vyr::Content::kBoltLaunchSound), played.end());
  EXPECT_NE(std::find(played.begin(), played.end(), Vyr::Content::kBoltHitSound), played.end());

  // The damage arrives with the bolt.
  battle.RunUntil(Player::Idle, [&] { return !arena->IsBusy(); }, kMaxFrames);
  EXPECT_LT(target->hitPoints, hpBefore);
}

}  // namespace
