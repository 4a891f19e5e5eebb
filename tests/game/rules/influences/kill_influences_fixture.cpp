/*
 * Deals kills and hits through the figures' own damage code and reads back how the influences
 * answered. A kill runs the monster's damage path with a card context, and the hits and strength
 * changes that follow are read from a monster's queuedControllers. The readers change nothing, so
 * what they return is still queued rather than applied.
 */
#include "tests/game/rules/influences/kill_influences_fixture.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_strength_controller.h"

namespace InfluenceTest {

void KillFixture::SetUp() {
  TurnRuleFixture::SetUp();
  // Two sections: left of the centre is section 0, right of it section 1.
  arena->GetSpace().Init(2, arena.Get(), 1, 0.0f, 0.0f);
  // This machine runs the battle logic, as in single play.
  arena->SetServer(true);
}

void KillFixture::Kill(DskMonsterObj* monster, EmwDungObj* killer) {
  DskCardContext context = Context();
  // The cast gives null for a killer that is not a hero figure, and the context then names no
  // character.
  context.character = Vyr::Cast<DskCharacterObj>(killer);
  // Block is added because it absorbs damage before HP does: 10 HP behind 5 block needs a hit of
  // 15.
  const uint16_t lethal = static_cast<uint16_t>(monster->hitPoints + monster->block);
  monster->TakeDamage(killer, {lethal, 0}, arena.Get(), &context, "");
}

Vyr::StrongRef<DskMonsterObj> KillFixture::AddSummoned(float x, float y) {
  Vyr::StrongRef<DskMonsterObj> monster = AddMonster(x, y);
  monster->SetSummoned(DskDungeon::kFirstMonsterId);
  return monster;
}

int KillFixture::Hit(DskCharacterObj* hero, EmwDungObj* source, int16_t amount, bool piercing) {
  const uint8_t flags = piercing ? DskCharacterObj::kHitIgnoresBlock : 0;
  return hero->TakeHit(source, {amount, flags}, arena.Get());
}

std::vector<int32_t> KillFixture::HitsOn(DskMonsterObj* monster) {
  std::vector<int32_t> hits;
  for (auto& controller : monster->queuedControllers)
    if (auto* hit = Vyr::Cast<DskMonsterHitController>(controller.Get())) hits.push_back(hit->damage);
  return hits;
}

std::vector<int32_t> KillFixture::StrengthOn(DskMonsterObj* monster) {
  std::vector<int32_t> changes;
  for (auto& controller : monster->queuedControllers)
    if (auto* strength = Vyr::Cast<DskMonsterStrengthController>(controller.Get())) changes.push_back(strength->change);
  return changes;
}

int32_t KillFixture::CounterOf(const std::string& className) {
  DskInfluenceInstanceBase* found = influences->FindCharacterInfluence(className, figure->id);
  return found ? found->GetCounter() : -1;
}

// Only compares addresses in the hero and global groups.
bool KillFixture::Listed(DskInfluenceInstanceBase* influence) {
  for (DskInfluenceGroup* group : {HeroGroup(), GlobalGroup()})
    for (DskInfluenceInstanceBase* member : group->Influences())
      if (member == influence) return true;
  return false;
}

}  // namespace InfluenceTest
