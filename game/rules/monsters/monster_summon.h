#pragma once
// Summoning: finding free spots for new monsters and what to summon and where, shared by the summon
// action and the death summon feature (each has a header of its own in this folder).
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon_space.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_spawn.h"

class DskDungeon;
class DskMonsterClass;
class DskMonsterObj;

// Finds a free spot for each of a list of monster classes; each found spot is held while the next
// classes search, so no two share one.
class DskMonsterSummon {
 public:
  using QueryBuilder = std::function<DskDungeonSpaceQuery(DskMonsterClass*)>;
  static constexpr const char* kReservationName = "calculations";

  DskMonsterSummon(DskDungeon* dungeon, std::vector<DskMonsterClass*> classes, QueryBuilder builder)
      : dungeon_(dungeon), classes_(std::move(classes)), builder_(std::move(builder)) {}

  // (spot, index into the class list) for the classes that found one, in list order; a class without
  // a spot is logged and left out. The board holds no reservation afterwards.
  std::vector<std::pair<Vyr::Point2D<float>, int32_t>> FindPositions();

 private:
  DskDungeon* dungeon_;
  std::vector<DskMonsterClass*> classes_;
  QueryBuilder builder_;
};

// What to summon and where; the owner registers the properties and stores the record.
class DskSummonProperties {
 public:
  static constexpr float kCircleRadii[3] = {270.0f, 500.0f, 830.0f};

  int32_t GetAmount() const { return amount_; }
  // Stores at least 1.
  void SetAmount(int32_t value) { amount_ = value < 1 ? 1 : value; }
  int32_t GetBlock() const { return block_; }
  // Stores at least 0.
  void SetBlock(int32_t value) { block_ = value < 0 ? 0 : value; }

  // The record inside the owner's, read and written with the owner's version: the spark fields
  // travel only from version 2 on. The amount and block pass their setters when read.
  bool SerializeSummonRecord(Vyr::ObjectSerializator* s, uint8_t version);
  // The range checks of the summon fields, each fault logged with the object's name.
  bool ValidateSummon(const std::string& objectName) const;

  // Picks the classes, finds their spots, rolls their numbers and queues one spark summon on the
  // summoner, observed by `observer`. False when nothing was queued.
  bool Summon(DskDungeon* dungeon, DskMonsterObj* summoner, Vyr::Object* observer);
  // The filters a spot for a monster of the class must pass.
  DskDungeonSpaceQuery BuildPlacementQuery(DskDungeon* dungeon, DskMonsterObj* summoner,
                                           DskMonsterClass* monsterClass) const;

  std::set<std::string> monsterTypes{"sample1"};
  int32_t reserved = 0;
  int32_t sparkStyle = 1;
  // Each spark's speed factor is drawn from [min, max).
  Vyr::Point2D<float> sparkSpeed{1.0f, 1.0f};
  // 1 band 0 only, 2 band 1 only, other values both.
  int32_t rangeMode = 0;
  // 1, 2, 3: within 270, 500 or 830 of the summoner.
  int32_t circleMode = 0;
  bool inSummonerSector = true;

 private:
  int32_t amount_ = 1;
  int32_t block_ = 0;
};

namespace DskMonsterSummonShared {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
template <class C>
void RegisterSummonFields(Vyr::CppClass* cls) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, int32_t>(
      "Amount", 0, [](C& c) { return c.GetAmount(); }, [](C& c, const int32_t& v) { c.SetAmount(v); }));
  Vyr::AddMemberField<C, bool>(cls, "Placement\\Summoner sector", &C::inSummonerSector);
  Vyr::AddMemberField<C, Vyr::Point2D<float>>(cls, "Spark speed multiplier", &C::sparkSpeed);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, int32_t>(
      "Block", 0, [](C& c) { return c.GetBlock(); }, [](C& c, const int32_t& v) { c.SetBlock(v); }));
}
std::set<std::string> SplitTypes(const std::string& joined);

}  // namespace DskMonsterSummonShared
