#pragma once
// The monster fixture on a deciding board with a monster manager holding an "imp" class, and a
// listener that records the controller events it hears.
#include <string>
#include <vector>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/monster_manager.h"
#include "tests/game/rules/monsters/monster_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/object_records.h"

namespace MonsterBehaviourTest {

using VyrTest::ReadObjectRecord;
using VyrTest::WriteObjectRecord;

// Records "begin", "cue <figure id>" and "finish" and the ids and value of each begin.
class ControllerListener : public Vyr::Object {
  VYR_DECLARE_CLASS(ControllerListener)
 public:
  ControllerListener() : Object("listener") {}
  int ProcessEvent(Vyr::VyrEvent* event) override;
  std::vector<std::string> heard;
  std::vector<uint32_t> beginIds;
  int32_t beginValue = -1;
};

class SummonFixture : public MonsterFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A class in the manager with that name, HP and strength ranges.
  DskMonsterClass* AddClass(const std::string& name, int32_t hp = 10, int32_t strength = 2);
  // A monster of the class standing at the point, in the board's map.
  Vyr::StrongRef<DskMonsterObj> AddMonster(DskMonsterClass* cls, float x, float y);
  // A further hero figure standing at the point.
  DskCharacterObj* AddHero(float x, float y);
  // A point at that distance from the arena centre inside the sector.
  Vyr::Point2D<float> PointInSector(int32_t sector, float distance);
  // Live monsters of the board other than the fixture's one.
  std::vector<DskMonsterObj*> OtherMonsters();

  Vyr::StrongRef<DskMonsterManager> manager;
  Vyr::StrongRef<ControllerListener> listener;
  std::vector<Vyr::StrongRef<DskMonsterObj>> extraMonsters;
  std::vector<Vyr::StrongRef<BattleTest::TestHero>> extraHeroes;
  std::vector<Vyr::StrongRef<DskCharacterObj>> extraFigures;
};

}  // namespace MonsterBehaviourTest
