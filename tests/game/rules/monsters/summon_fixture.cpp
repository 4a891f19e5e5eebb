/*
 * Sets up the board on which the summoning tests run and supplies helpers that fill it with
 * classes, monsters and hero figures. What the helpers create is kept in the fixture's vectors or
 * handed to the manager, so a test can work with plain pointers until TearDown. The listener turns
 * controller events into short strings that a test can compare in order.
 */
#include "tests/game/rules/monsters/summon_fixture.h"

#include <cmath>

#include "game/rules/content/monster_manager.h"

namespace MonsterBehaviourTest {

VYR_IMPLEMENT_CLASS(ControllerListener, "MonsterSummonTestListener", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(ControllerListener, Vyr::Object))

int ControllerListener::ProcessEvent(Vyr::VyrEvent* event) {
  // The cast is unchecked, so record may be read only inside a branch whose kind has matched.
  auto* record = static_cast<DskEventObjControllerRecord*>(event);
  if (event->kind == &DskEventObjControllerStarted::kKind) {
    heard.push_back("begin");
    beginIds = record->ids;
    beginValue = record->value;
  } else if (event->kind == &DskEventObjControllerCustom::kKind) {
    // A record without a figure is heard as "cue 0".
    heard.push_back("cue " + std::to_string(record->figure ? record->figure->id : 0));
  } else if (event->kind == &DskEventObjControllerFinished::kKind) {
    heard.push_back("finish");
  }
  return 1;
}

void SummonFixture::SetUp() {
  MonsterFixture::SetUp();
  arena->SetServer(true);
  manager = new DskMonsterManager("Monsters");
  listener = new ControllerListener();
  monsterClass->maxHp = 30;
  monster->SetMonsterClass(monsterClass.Get());
  monster->SetPos(800, 800);
}

void SummonFixture::TearDown() {
  // The extra monsters, figures and heroes are released first, then listener and manager, and the
  // base fixture is torn down last.
  extraMonsters.clear();
  extraFigures.clear();
  extraHeroes.clear();
  listener.Reset();
  manager.Reset();
  MonsterFixture::TearDown();
}

DskMonsterClass* SummonFixture::AddClass(const std::string& name, int32_t hp, int32_t strength) {
  auto* cls = new DskMonsterClass(name);
  cls->maxHp = hp;
  // Equal ends leave the roll no choice: hp 10 and strength 3 give spawns of exactly 10 and 3.
  cls->startingHp = {hp, hp};
  cls->strength = {strength, strength};
  cls->monsterRadius = 20;
  cls->colliderSize = {0, 0, 0};
  cls->colliderCenterOffset = 0;
  manager->InsertObject(cls, DskMonsterManager::MONSTERS, 1);
  return cls;
}

Vyr::StrongRef<DskMonsterObj> SummonFixture::AddMonster(DskMonsterClass* cls, float x, float y) {
  Vyr::StrongRef<DskMonsterObj> made = DskMonsterObj::CreateOn(*arena, 0, 0);
  made->Init(cls);
  made->SetPos(x, y);
  extraMonsters.push_back(made);
  return made;
}

DskCharacterObj* SummonFixture::AddHero(float x, float y) {
  auto* extra = new BattleTest::TestHero("extra");
  extraHeroes.emplace_back(extra);
  Vyr::StrongRef<DskCharacterObj> fig = arena->CreateCharacterObj(extra);
  fig->SetPos(x, y);
  extraFigures.push_back(fig);
  return fig.Get();
}

Vyr::Point2D<float> SummonFixture::PointInSector(int32_t sector, float distance) {
  auto& space = arena->GetSpace();
  // The angle runs just past a full turn (about 6.283) in steps of 0.05, so at distance 250
  // neighbouring candidates lie about 12.5 apart. The first hit wins.
  for (float angle = 0; angle < 6.3f; angle += 0.05f) {
    const float x = 800 + distance * std::cos(angle), y = 800 + distance * std::sin(angle);
    if (space.GetSectorIndex(x, y) == sector) return {x, y};
  }
  // This marks the test as failed without stopping it; the caller goes on with the arena centre.
  ADD_FAILURE() << "no point in sector " << sector;
  return {800, 800};
}

std::vector<DskMonsterObj*> SummonFixture::OtherMonsters() {
  std::vector<DskMonsterObj*> all, out;
  DskMonsterObj::CollectOn(*arena, all);
  for (DskMonsterObj* m : all)
    if (m != monster.Get()) out.push_back(m);
  return out;
}

}  // namespace MonsterBehaviourTest
