// The sample monsters: two families of two, each with a boss, and the balance data of floors 1 to 12.
#include "game/content/monster_class.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

struct SampleMonster {
  const char* name;
  const char* family;
  bool boss;
  uint16_t firstFloor, lastFloor;
  int32_t points;
  int32_t maxHp;
  Point2D<int32_t> startingHp;
  Point2D<int32_t> strength;
};

const SampleMonster kMonsters[] = {
    {kSampleMonsterRat, kSampleFamilyVermin, false, 1, 12, 20, 14, {10, 14}, {0, 1}},
    {kSampleMonsterRatKing, kSampleFamilyVermin, true, 3, 12, 100, 90, {90, 90}, {2, 3}},
    {kSampleMonsterGhoul, kSampleFamilyDead, false, 2, 12, 35, 28, {22, 28}, {1, 2}},
    {kSampleMonsterBarrowLord, kSampleFamilyDead, true, 6, 12, 100, 160, {160, 160}, {3, 5}},
};

}  // namespace

bool SaveDskMonsters(std::string& error) {
  StrongRef<DskMonsterManager> manager(new DskMonsterManager("Monsters"));
  for (const SampleMonster& m : kMonsters) {
    auto* monster = new DskMonsterClass(m.name);
    monster->utfPrefix = std::string("mon_") + m.name;
    monster->familyName = m.family;
    monster->species = m.family;
    monster->boss = m.boss;
    monster->floorRange = {m.firstFloor, m.lastFloor};
    monster->monsterPoints = m.points;
    monster->maxHp = m.maxHp;
    monster->startingHp = m.startingHp;
    monster->strength = m.strength;
    monster->monsterRadius = m.boss ? 60.0f : 40.0f;
    if (!m.boss) monster->SetMovement(0);
    manager->InsertObject(monster, DskMonsterManager::MONSTERS, 1);
  }
  auto* balance = new DskMonsterBalanceData("balance");
  for (uint32_t floor = 1; floor <= DskMonsterBalanceData::kLastSetFloor; ++floor) {
    auto* data = new DskMonsterBalanceFloorData("floor_" + std::to_string(floor));
    data->monsterPoints = static_cast<int32_t>(60 + 20 * floor);
    data->maxMonsterFamilies = floor < 4 ? 1 : 2;
    data->dominantPercentMin = 50;
    data->dominantPercentMax = floor < 4 ? 100 : 80;
    balance->InsertObject(data, 0, 1);
  }
  manager->InsertObject(balance, DskMonsterManager::BALANCE);
  if (!manager->SaveAll()) {
    error = "cannot save the monsters into dsk";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
