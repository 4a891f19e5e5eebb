/*
 * Turns the counter into a one-time summon of monsters. On the server, Tick calls SpawnMonsters
 * and then clears the counter, after which ShouldBeRemoved lets the influence go. SpawnMonsters
 * gets an origin, draws random classes by name, finds a free spot for each, rolls their values and
 * only then creates the monsters. The order matters because each placement refers back to the
 * class list by index.
 */
#include "game/rules/influences/summon_influence.h"

#include <memory>

#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_spawn.h"
#include "game/rules/monsters/monster_summon.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kMonsterTypes = "Monster types";
constexpr const char* kOriginSector = "Origin sector";
constexpr const char* kAreaNear = "Area: Near";
constexpr const char* kAreaFar = "Area: Far";
constexpr const char* kMaxDistance = "Max distance from origin";
}  // namespace

VYR_CLASS(DskSummonInfluence, DskInfluenceInstanceBase)

void DskSummonInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kMonsterTypes));
  DeclareParam(influenceClass, new ParamObjectBool(kOriginSector));
  DeclareParam(influenceClass, new ParamObjectBool(kAreaNear));
  DeclareParam(influenceClass, new ParamObjectBool(kAreaFar));
  DeclareParam(influenceClass, new ParamObjectInt(kMaxDistance));
}

bool DskSummonInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

// Copies that are not the server return before touching the counter, so they neither summon nor
// clear it themselves.
void DskSummonInfluence::Tick(IDskRunningBattle* controller) {
  DskDungeon* arena = ArenaOf(controller);
  if (GetCounter() < 1 || !arena || !arena->IsServer()) return;
  // The number of runs is taken while the counter still holds its value, so this has to come
  // before the reset.
  SpawnMonsters(arena, CounterRuns());
  // Cleared whatever the spawn returned: a summon that found no room is not tried again on the
  // next frame.
  SetCounter(0);
  SetDirty(true);
}

Vyr::Point2D<float> DskSummonInfluence::GetOrigin(DskDungeon* arena) {
  // The drop is added in view units before the conversion, so its length in world units depends on
  // the view.
  if (HasAnchorPoint()) return arena->ScreenToWorld(GetAnchorPoint().x, GetAnchorPoint().y + kAnchorDrop);
  return {arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY()};
}

// Draws with replacement, so a class can come up more than once and a name listed twice is twice
// as likely. The result may be shorter than count, or empty.
std::vector<DskMonsterClass*> DskSummonInfluence::ChooseMonsterClasses(int32_t count) {
  std::vector<DskMonsterClass*> chosen;
  const std::vector<std::string> names = Vyr::SplitWords(GetParamString(kMonsterTypes, ""), ",");
  if (names.empty() || count < 1) return chosen;
  DskMonsterManager* manager = DskMonsterManager::Instance();
  // Asking for 3 monsters allows 15 draws. The constant is 64-bit, so the product does not
  // overflow for a large count.
  const int64_t draws = kDrawsPerMonster * count;
  for (int64_t draw = 0; draw < draws && int64_t(chosen.size()) < count; ++draw) {
    const std::string& name = names[Vyr::SharedRandomEngine().Next() % names.size()];
    // An unknown name uses up a draw and adds nothing; without a manager each draw does so and the
    // result is empty.
    if (DskMonsterClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr) chosen.push_back(cls);
  }
  return chosen;
}

std::vector<std::pair<Vyr::Point2D<float>, int32_t>> DskSummonInfluence::FindPlacements(
    DskDungeon* arena, Vyr::Point2D<float> origin, const std::vector<DskMonsterClass*>& classes) {
  // Band 0 is near and band 1 is far. With both flags off the list stays empty and no range filter
  // is added, so neither band is required.
  std::vector<uint8_t> bands;
  if (GetParamBool(kAreaNear, false)) bands.push_back(0);
  if (GetParamBool(kAreaFar, false)) bands.push_back(1);
  const bool ownSector = GetParamBool(kOriginSector, false);
  const int32_t maxDistance = GetParamInt(kMaxDistance, 0);
  const int32_t originSector = arena->GetSpace().GetSectorIndex(origin.x, origin.y);
  // Builds a separate query per class, because the collision filters depend on that class's size.
  // The callback captures locals by reference, so it must not be used after this function returns.
  DskMonsterSummon summon(arena, classes, [&](DskMonsterClass* cls) {
    DskDungeonSpaceQuery query;
    query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
    query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(cls->monsterRadius));
    query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(
        cls->colliderSize.x, cls->colliderSize.y, cls->colliderSize.z, cls->colliderCenterOffset));
    if (!bands.empty()) query.AddFilter(std::make_shared<DskSpaceFilters::Range>(bands));
    if (ownSector) query.AddFilter(std::make_shared<DskSpaceFilters::Sector>(std::vector<int32_t>{originSector}));
    // A distance below 1, the default of 0 included, means no limit.
    if (maxDistance >= 1)
      query.AddFilter(std::make_shared<DskSpaceFilters::Circle>(origin.x, origin.y, float(maxDistance)));
    return query;
  });
  return summon.FindPositions();
}

// Works in two passes: all spawns are prepared first, then the monsters are created from them. A
// null arena gives 0.
int32_t DskSummonInfluence::SpawnMonsters(DskDungeon* arena, int32_t count) {
  if (!arena) return 0;
  const Vyr::Point2D<float> origin = GetOrigin(arena);
  const std::vector<DskMonsterClass*> classes = ChooseMonsterClasses(count);
  // The heroes' run modifiers see the owner as the summoner when the owner is a monster.
  auto* owner = Vyr::Cast<DskMonsterObj>(arena->GetObjectById(GetLinkedCharacterId()));
  std::vector<DskMonsterSpawn> spawns;
  for (const auto& [spot, index] : FindPlacements(arena, origin, classes)) {
    // The index is needed because a class without a spot is left out: if the second of three
    // classes finds none, the indexes are 0 and 2.
    DskMonsterClass* cls = classes[static_cast<size_t>(index)];
    DskMonsterSpawn spawn;
    spawn.monsterClass = cls;
    // Rolled per monster, so two of the same class can differ.
    spawn.hitPoints = DskRollInclusive(cls->startingHp);
    spawn.strength = DskRollInclusive(cls->strength);
    // The monster starts at the origin and ends at its own spot, so all spawns of one summon share
    // their start.
    spawn.start = origin;
    spawn.end = spot;
    // Applied after the rolls and positions are set, so the modifiers work on the complete spawn,
    // and the changed copy is what gets stored.
    spawns.push_back(DskMonsterSpawn::ApplyCharacterModifiers(arena, spawn, owner));
  }
  // Reached both when no spot was free and when no class was chosen, for instance with an empty
  // "Monster types".
  if (spawns.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskSummonInfluence::SpawnMonsters -> didn't find any position");
    return 0;
  }
  for (const DskMonsterSpawn& spawn : spawns) {
    // A boss keeps its own marks: SetSummoned refuses it with a log line.
    Vyr::StrongRef<DskMonsterObj> monster =
        DskMonsterSparkSummonController::CreateSummonedMonster(arena, spawn, GetLinkedCharacterId());
    // A monster that could not be created is skipped and the rest still appear.
    if (!monster) continue;
    monster->RefreshIntentIcon();
    DskMonsterSparkSummonController::QueueAppear(monster.Get());
  }
  return static_cast<int32_t>(spawns.size());
}
