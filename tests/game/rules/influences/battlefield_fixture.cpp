/*
 * Puts a 4 by 4 board and a space of three sectors on top of the base turn fixture, then offers
 * ways to fill it and let it run. A test makes a class first, places monsters of it, and calls
 * PlayOut once something has queued controllers. Placed monsters are also held by strong
 * reference, so TearDown can take them off the board before the manager and the base fixture go.
 */
#include "tests/game/rules/influences/battlefield_fixture.h"

#include <cmath>

namespace InfluenceTest {

void BattlefieldFixture::SetUp() {
  TurnRuleFixture::SetUp();
  arena->AllocateGrid(4, 4);
  for (int cx = 0; cx < 4; ++cx)
    for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
  arena->GetSpace().Init(3, arena.Get(), 7, kCentre, kCentre);
  arena->SetServer(true);
  monsters = new DskMonsterManager("Monsters");
}

void BattlefieldFixture::TearDown() {
  // A monster that already left the scene during the test is skipped, so it isn't removed twice.
  for (auto& monster : placed)
    if (monster->IsInScene()) arena->RemoveDungObj(monster.Get(), 0.0f);
  placed.clear();
  monsters.Reset();
  TurnRuleFixture::TearDown();
}

DskMonsterClass* BattlefieldFixture::AddMonsterClass(const std::string& name, int32_t hp, int32_t strength) {
  auto* cls = new DskMonsterClass(name);
  cls->maxHp = hp;
  cls->startingHp = {hp, hp};
  cls->strength = {strength, strength};
  cls->monsterRadius = 10;
  cls->colliderSize = {0, 0, 0};
  cls->colliderCenterOffset = 0;
  monsters->InsertObject(cls, DskMonsterManager::MONSTERS, 1);
  return cls;
}

DskMonsterObj* BattlefieldFixture::Place(DskMonsterClass* cls, Vyr::Point2D<float> at) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->Init(cls);
  monster->SetPos(at.x, at.y);
  arena->InsertDungObj(monster.Get(), false);
  placed.push_back(monster);
  return monster.Get();
}

// Walks the circle in steps of 0.05 radians over 6.3, just more than a full turn of about 6.283. A
// different startAngle can give another point of the same sector. If no step hits, the test is
// marked failed but continues with the centre.
Vyr::Point2D<float> BattlefieldFixture::InSector(int32_t sector, float distance, float startAngle) {
  for (float angle = startAngle; angle < startAngle + 6.3f; angle += 0.05f) {
    const Vyr::Point2D<float> point{kCentre + distance * std::cos(angle), kCentre + distance * std::sin(angle)};
    if (arena->GetSpace().GetSectorIndex(point.x, point.y) == sector) return point;
  }
  ADD_FAILURE() << "no point in sector " << sector;
  return {kCentre, kCentre};
}

int32_t BattlefieldFixture::SectorOf(EmwDungObj* object) {
  return arena->GetSpace().GetSectorIndex(object->x, object->y);
}

float BattlefieldFixture::DistanceOf(EmwDungObj* object) {
  return std::hypot(object->x - kCentre, object->y - kCentre);
}

void BattlefieldFixture::PlayOut() {
  for (int step = 0; step < 1200; ++step) {
    bool busy = false;
    for (DskMonsterObj* monster : Monsters()) busy = busy || monster->HasControllers();
    for (DskCharacterObj* hero : arena->GetCharacters()) busy = busy || hero->HasControllers();
    // The check comes before the clock moves, so a board with nothing queued leaves battleClock
    // unchanged.
    if (!busy) return;
    arena->battleClock += 50;
    // Monsters() builds a new list on each call, so changes to the board's map don't disturb this
    // loop.
    for (DskMonsterObj* monster : Monsters()) {
      monster->time = arena->battleClock;
      monster->RunControllers(arena.Get());
    }
    for (DskCharacterObj* hero : arena->GetCharacters()) {
      hero->time = arena->battleClock;
      hero->ProcessControllers(arena.Get());
    }
  }
  ADD_FAILURE() << "controllers still running after 60 s";
}

std::vector<DskMonsterObj*> BattlefieldFixture::Monsters() {
  std::vector<DskMonsterObj*> all;
  for (const auto& [id, ref] : arena->MonsterMap())
    if (auto* monster = ref.GetAs<DskMonsterObj>()) all.push_back(monster);
  return all;
}

}  // namespace InfluenceTest
