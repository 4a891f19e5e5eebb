/*
 * Turns a set of monster type names into spawns and queues them on the summoner as one spark
 * summon. Summon draws classes at random, has DskMonsterSummon find a spot for each through
 * BuildPlacementQuery, rolls the numbers of those that got one and hands the list to the
 * controller. Spots and classes are matched by index, because a class without a spot drops out of
 * the result. The same properties are stored as a versioned record, with the type names joined
 * into one string.
 */
#include "game/rules/monsters/monster_summon.h"

#include <cinttypes>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/objects/reserved_space_obj.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"
#include "game/rules/monsters/monster_spawn.h"

using namespace DskMonsterSummonShared;

namespace {
// The set is sorted, so equal sets always give the same string. A name must not contain a comma,
// because SplitTypes would cut it in two.
std::string JoinTypes(const std::set<std::string>& types) {
  std::string joined;
  for (const std::string& type : types) {
    if (!joined.empty()) joined += ",";
    joined += type;
  }
  return joined;
}
}  // namespace

namespace DskMonsterSummonShared {

// Empty pieces are skipped and duplicates merge: "a,,b" gives a and b, and an empty string gives
// an empty set. After the last piece `from` is one past the size, which ends the loop.
std::set<std::string> SplitTypes(const std::string& joined) {
  std::set<std::string> types;
  size_t from = 0;
  while (from <= joined.size()) {
    size_t comma = joined.find(',', from);
    if (comma == std::string::npos) comma = joined.size();
    if (comma > from) types.insert(joined.substr(from, comma - from));
    from = comma + 1;
  }
  return types;
}

}  // namespace DskMonsterSummonShared

// ---- finding spots ----

std::vector<std::pair<Vyr::Point2D<float>, int32_t>> DskMonsterSummon::FindPositions() {
  std::vector<std::pair<Vyr::Point2D<float>, int32_t>> found;
  if (!dungeon_) return found;
  std::vector<Vyr::StrongRef<EmwReservedSpaceObj>> reservations;
  for (size_t i = 0; i < classes_.size(); ++i) {
    DskMonsterClass* monsterClass = classes_[i];
    std::optional<Vyr::Point2D<float>> spot;
    // A null class never reaches the builder; it leaves `spot` empty and is logged and skipped
    // like a class that found no room.
    if (monsterClass) spot = dungeon_->GetSpace().FindRandomFreePosition(builder_(monsterClass));
    if (!spot) {
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterSummon -> Cannot find position for monster number: %d",
               static_cast<int>(i));
      continue;
    }
    // The index is kept because skipped classes make this list shorter than classes_: if the
    // second of three fails, the indices are 0 and 2.
    found.emplace_back(*spot, static_cast<int32_t>(i));
    // The placeholder takes the class's radius and collider, so later searches see the room the
    // real monster will need and not just a point.
    Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj());
    reserved->Init(monsterClass->monsterRadius, 1, kReservationName, -1.0f, spot->x, spot->y);
    reserved->footprint.width = monsterClass->colliderSize.x;
    reserved->footprint.above = monsterClass->colliderSize.y;
    reserved->footprint.below = monsterClass->colliderSize.z;
    reserved->footprint.offset = monsterClass->colliderCenterOffset;
    reserved->footprint.enabled = 1;
    // Only placeholders the dungeon accepted are remembered, so the clean-up below removes exactly
    // what was added.
    if (dungeon_->InsertDungObj(reserved.Get(), false)) reservations.push_back(reserved);
  }
  for (auto& reserved : reservations) dungeon_->RemoveDungObj(reserved.Get(), 0.0f);
  return found;
}

// ---- torments ----

DskMonsterSpawn DskMonsterSpawn::ApplyCharacterModifiers(DskDungeon* dungeon, const DskMonsterSpawn& spawn,
                                                         DskMonsterObj* summoner) {
  return GetDskMonsterEdges().TormentSpawnModifiers(dungeon, spawn, summoner);
}

// ---- summon properties ----

bool DskSummonProperties::SerializeSummonRecord(Vyr::ObjectSerializator* s, uint8_t version) {
  // Amount and block go through locals so that one sequence of calls serves both saving and
  // loading, while loaded values still pass the setters.
  int32_t amount = amount_, block = block_;
  std::string types = JoinTypes(monsterTypes);
  if (!(DskRecord::SerializeI32(s, amount) && s->SerializeString(types) && DskRecord::SerializeI32(s, reserved) &&
        DskRecord::SerializeI32(s, block) && DskRecord::SerializeI32(s, rangeMode) &&
        DskRecord::SerializeI32(s, circleMode) && DskRecord::SerializeBool(s, inSummonerSector)))
    return false;
  // For a version 1 record the spark fields are neither read nor reset; they keep the values they
  // had.
  if (version >= 2 && !(DskRecord::SerializeI32(s, sparkStyle) && DskRecord::SerializeFloat(s, sparkSpeed.x) &&
                        DskRecord::SerializeFloat(s, sparkSpeed.y)))
    return false;
  // Reached only when every field was read. After a failed read amount, block and types are
  // unchanged, though fields read straight into members may already differ.
  if (s->IsLoading()) {
    SetAmount(amount);
    SetBlock(block);
    monsterTypes = SplitTypes(types);
  }
  return true;
}

bool DskSummonProperties::ValidateSummon(const std::string& objectName) const {
  bool ok = DskCheckRange(objectName, amount_, 1, kIntMax, "Amount");
  // The check stands before `&& ok` so that it runs, and logs, even when the amount has already
  // failed.
  ok = DskCheckRange(objectName, block_, 0, kIntMax, "Block") && ok;
  // Asking whether the values are inside the range and negating the answer also rejects NaN, for
  // which every comparison is false. Min and max are compared with each other only once both are
  // in range.
  if (!(sparkSpeed.x >= 0.1f && sparkSpeed.x <= std::numeric_limits<float>::max() &&
        sparkSpeed.y >= 0.1f && sparkSpeed.y <= std::numeric_limits<float>::max())) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': %s can only be in range %s - %s", objectName.c_str(),
             "Spark spped multiplier", std::to_string(0.1f).c_str(),
             std::to_string(std::numeric_limits<float>::max()).c_str());
    ok = false;
  } else if (sparkSpeed.y < sparkSpeed.x) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': %s max range must be larger or equal to min", objectName.c_str(),
             "Spark spped multiplier");
    ok = false;
  }
  return ok;
}

DskDungeonSpaceQuery DskSummonProperties::BuildPlacementQuery(DskDungeon* dungeon, DskMonsterObj* summoner,
                                                              DskMonsterClass* monsterClass) const {
  DskDungeonSpaceQuery query;
  query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
  query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(monsterClass->monsterRadius));
  query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(
      monsterClass->colliderSize.x, monsterClass->colliderSize.y, monsterClass->colliderSize.z,
      monsterClass->colliderCenterOffset));
  // Without a dungeon or a summoner there is no sector to compare with, so the filter is left out
  // and the spot may lie in any sector.
  if (inSummonerSector && dungeon && summoner)
    query.AddFilter(std::make_shared<DskSpaceFilters::Sector>(
        std::vector<int32_t>{dungeon->GetSpace().GetSectorIndex(summoner->x, summoner->y)}));
  std::vector<uint8_t> bands = rangeMode == 1 ? std::vector<uint8_t>{0}
                               : rangeMode == 2 ? std::vector<uint8_t>{1}
                                                : std::vector<uint8_t>{0, 1};
  query.AddFilter(std::make_shared<DskSpaceFilters::Range>(std::move(bands)));
  // The bounds on circleMode keep the index within the three radii: mode 2 reads kCircleRadii[1],
  // which is 500. Any other mode adds no circle filter.
  if (circleMode >= 1 && circleMode <= 3 && summoner)
    query.AddFilter(std::make_shared<DskSpaceFilters::Circle>(summoner->x, summoner->y,
                                                              kCircleRadii[circleMode - 1]));
  return query;
}

bool DskSummonProperties::Summon(DskDungeon* dungeon, DskMonsterObj* summoner, Vyr::Object* observer) {
  if (!dungeon || !summoner) return false;
  if (monsterTypes.empty()) return Vyr::Fail("DskSummonProperties::Summon -> Monster type is not set!");
  // Only the manager's classes are summoned: a name is never made into an object of any other kind.
  DskMonsterManager* manager = DskMonsterManager::Instance();
  std::vector<DskMonsterClass*> picked;
  const std::vector<std::string> names(monsterTypes.begin(), monsterTypes.end());
  // Five tries per wanted monster bound the loop when names match no class: an amount of 3 allows
  // 15 draws, and fewer than 3 classes may result. The product is 64-bit because five times a
  // large int32_t would overflow.
  const int64_t attempts = int64_t(amount_) * 5;
  for (int64_t attempt = 0; attempt < attempts && int64_t(picked.size()) < amount_; ++attempt) {
    // Each draw is independent, so one type can be picked several times.
    const std::string& name = names[Vyr::SharedRandomEngine().Next() % names.size()];
    if (DskMonsterClass* found = manager ? manager->FindByName(name.c_str()) : nullptr) picked.push_back(found);
  }

  // The placement holds its own copy of `picked`, in the same order, so the indices it returns are
  // valid for the list here. The builder captures locals by reference and must not outlive this
  // call.
  DskMonsterSummon placement(dungeon, picked, [&](DskMonsterClass* cls) {
    return BuildPlacementQuery(dungeon, summoner, cls);
  });
  std::vector<DskMonsterSpawn> spawns;
  for (const auto& [spot, index] : placement.FindPositions()) {
    DskMonsterClass* cls = picked[size_t(index)];
    DskMonsterSpawn spawn;
    spawn.monsterClass = cls;
    spawn.strength = DskRollInclusive(cls->strength);
    spawn.hitPoints = DskRollInclusive(cls->startingHp);
    const float u = static_cast<float>(Vyr::SharedRandomEngine().Next()) * (1.0f / 4294967296.0f);
    // Interpolates between the two limits: with a speed range of 1 to 3, a `u` of 0.25 gives 1.5.
    spawn.speedMultiplier = sparkSpeed.x + (sparkSpeed.y - sparkSpeed.x) * u;
    spawn.block = block_;
    spawn.start = summoner->GetPos();
    spawn.end = spot;
    spawn.sparkStyle = static_cast<uint32_t>(sparkStyle);
    // Applied last, when the spawn is fully filled in, so the modifiers see the rolled strength,
    // hit points and chosen spot.
    spawns.push_back(DskMonsterSpawn::ApplyCharacterModifiers(dungeon, spawn, summoner));
  }
  // An empty spawn list is passed on as well; it is a null controller, not an empty list, that
  // makes Summon return false.
  Vyr::StrongRef<DskMonsterSparkSummonController> controller =
      DskMonsterSparkSummonController::Create(spawns, summoner, dungeon, observer);
  if (!controller) return false;
  controller->startTime = summoner->GetControllersEndTime();
  summoner->PushController(controller.Get());
  return true;
}
