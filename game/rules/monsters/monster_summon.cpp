#include "game/rules/monsters/monster_summon.h"

#include <algorithm>
#include <cinttypes>
#include <limits>

#include "dungeon/objects/reserved_space_obj.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/log.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_summon_controllers.h"
#include "game/rules/monsters/record_helpers.h"

namespace {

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

}  // namespace

void DskMonsterActionSummon::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskMonsterActionSummon;
  cls->AddGroupProperty(new Vyr::GroupProperty("Action chain", A::ACTION_CHAIN, DskMonsterActionBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", A::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", A::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Per hero", &A::perHero);
  Vyr::AddMemberField(cls, "Wait in first turn", &A::waitInFirstTurn);
  RegisterSummonFields<A>(cls);
}

void DskMonsterFeatureOnDeath_Summon::RegisterProperties(Vyr::CppClass* cls) {
  RegisterSummonFields<DskMonsterFeatureOnDeath_Summon>(cls);
}

namespace {

std::string JoinTypes(const std::set<std::string>& types) {
  std::string joined;
  for (const std::string& type : types) {
    if (!joined.empty()) joined += ",";
    joined += type;
  }
  return joined;
}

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

const DskEventObjControllerRecord* AsRecord(Vyr::VyrEvent* event, const char* kind) {
  return event && event->kind == kind ? static_cast<const DskEventObjControllerRecord*>(event) : nullptr;
}

}  // namespace

VYR_CLASS(DskMonsterActionSummon, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionSummon)
VYR_CLASS(DskMonsterFeatureOnDeath_Summon, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_Summon)

// ---- finding spots ----

std::vector<std::pair<Vyr::Point2D<float>, int32_t>> DskMonsterSummon::FindPositions() {
  std::vector<std::pair<Vyr::Point2D<float>, int32_t>> found;
  if (!dungeon_) return found;
  std::vector<Vyr::StrongRef<EmwReservedSpaceObj>> reservations;
  for (size_t i = 0; i < classes_.size(); ++i) {
    DskMonsterClass* monsterClass = classes_[i];
    std::optional<Vyr::Point2D<float>> spot;
    if (monsterClass) spot = dungeon_->GetSpace().FindRandomFreePosition(builder_(monsterClass));
    if (!spot) {
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterSummon -> Cannot find position for monster number: %d",
               static_cast<int>(i));
      continue;
    }
    found.emplace_back(*spot, static_cast<int32_t>(i));
    Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj());
    reserved->Init(monsterClass->monsterRadius, 1, kReservationName, -1.0f, spot->x, spot->y);
    reserved->footprint.width = monsterClass->colliderSize.x;
    reserved->footprint.above = monsterClass->colliderSize.y;
    reserved->footprint.below = monsterClass->colliderSize.z;
    reserved->footprint.offset = monsterClass->colliderCenterOffset;
    reserved->footprint.enabled = 1;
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
  int32_t amount = amount_, block = block_;
  std::string types = JoinTypes(monsterTypes);
  if (!(DskRecord::SerializeI32(s, amount) && s->SerializeString(types) && DskRecord::SerializeI32(s, reserved) &&
        DskRecord::SerializeI32(s, block) && DskRecord::SerializeI32(s, rangeMode) &&
        DskRecord::SerializeI32(s, circleMode) && DskRecord::SerializeBool(s, inSummonerSector)))
    return false;
  if (version >= 2 && !(DskRecord::SerializeI32(s, sparkStyle) && DskRecord::SerializeFloat(s, sparkSpeed.x) &&
                        DskRecord::SerializeFloat(s, sparkSpeed.y)))
    return false;
  if (s->IsLoading()) {
    SetAmount(amount);
    SetBlock(block);
    monsterTypes = SplitTypes(types);
  }
  return true;
}

bool DskSummonProperties::ValidateSummon(const std::string& objectName) const {
  bool ok = DskCheckRange(objectName, amount_, 1, kIntMax, "Amount");
  ok = DskCheckRange(objectName, block_, 0, kIntMax, "Block") && ok;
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
  if (inSummonerSector && dungeon && summoner)
    query.AddFilter(std::make_shared<DskSpaceFilters::Sector>(
        std::vector<int32_t>{dungeon->GetSpace().GetSectorIndex(summoner->x, summoner->y)}));
  std::vector<uint8_t> bands = rangeMode == 1 ? std::vector<uint8_t>{0}
                               : rangeMode == 2 ? std::vector<uint8_t>{1}
                                                : std::vector<uint8_t>{0, 1};
  query.AddFilter(std::make_shared<DskSpaceFilters::Range>(std::move(bands)));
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
  const int64_t attempts = int64_t(amount_) * 5;
  for (int64_t attempt = 0; attempt < attempts && int64_t(picked.size()) < amount_; ++attempt) {
    const std::string& name = names[Vyr::SharedRandomEngine().Next() % names.size()];
    if (DskMonsterClass* found = manager ? manager->FindByName(name.c_str()) : nullptr) picked.push_back(found);
  }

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
    spawn.speedMultiplier = sparkSpeed.x + (sparkSpeed.y - sparkSpeed.x) * u;
    spawn.block = block_;
    spawn.start = summoner->GetPos();
    spawn.end = spot;
    spawn.sparkStyle = static_cast<uint32_t>(sparkStyle);
    spawns.push_back(DskMonsterSpawn::ApplyCharacterModifiers(dungeon, spawn, summoner));
  }
  Vyr::StrongRef<DskMonsterSparkSummonController> controller =
      DskMonsterSparkSummonController::Create(spawns, summoner, dungeon, observer);
  if (!controller) return false;
  controller->startTime = summoner->GetControllersEndTime();
  summoner->PushController(controller.Get());
  return true;
}

// ---- summon action ----

DskMonsterActionSummon::DskMonsterActionSummon(std::string name) : DskMonsterActionBase(std::move(name)) {
  effectsOnSource_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  effectsOnTarget_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(3);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

DskMonsterActionSummon::~DskMonsterActionSummon() { RemoveAllGroups(true); }

bool DskMonsterActionSummon::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskMonsterActionBase::Serialize(s) || !DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion)
    return false;
  if (version == 3)
    return SerializeSummonRecord(s, version) && DskRecord::SerializeBool(s, perHero) &&
           DskRecord::SerializeBool(s, waitInFirstTurn);
  // The older layout; only ever read.
  int32_t amount = 0, block = 0, dropped = 0;
  std::string types;
  if (!(DskRecord::SerializeI32(s, amount) && DskRecord::SerializeBool(s, perHero) && s->SerializeString(types) &&
        DskRecord::SerializeI32(s, reserved) && DskRecord::SerializeI32(s, dropped) &&
        DskRecord::SerializeI32(s, block) && DskRecord::SerializeBool(s, waitInFirstTurn) &&
        DskRecord::SerializeI32(s, rangeMode) && DskRecord::SerializeI32(s, circleMode) &&
        DskRecord::SerializeBool(s, inSummonerSector)))
    return false;
  if (version == 2 && !(DskRecord::SerializeI32(s, sparkStyle) && DskRecord::SerializeFloat(s, sparkSpeed.x) &&
                        DskRecord::SerializeFloat(s, sparkSpeed.y)))
    return false;
  SetAmount(amount);
  SetBlock(block);
  monsterTypes = SplitTypes(types);
  return true;
}

void DskMonsterActionSummon::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
  CollectGroupResources(this, EFFECTS_ON_TARGET, list);
}

DskMonsterActionBase* DskMonsterActionSummon::GetMonsterAction(EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::AcceptLeaf(this, monster);
}

bool DskMonsterActionSummon::CanFail() { return DskMonsterActionRules::LeafCanFail(this); }

int32_t DskMonsterActionSummon::GetIntentValue(EmwDungeonBase* scene, DskMonsterObj*) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!perHero || !arena) return GetAmount();
  const int64_t shown = int64_t(GetAmount()) * arena->CountLivingCharacters();
  return static_cast<int32_t>(std::min<int64_t>(shown, kIntMax));
}

bool DskMonsterActionSummon::Validate() {
  bool ok = DskMonsterActionBase::Validate();
  ok = ValidateSummon(GetName()) && ok;
  if (monsterTypes.size() != 1) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': Summon action must have exactly one monster type, %u given",
             GetName().c_str(), static_cast<unsigned>(monsterTypes.size()));
    ok = false;
  }
  return ok;
}

void DskMonsterActionSummon::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskMonsterActionSummon::PerformAction");
  Summon(Vyr::Cast<DskDungeon>(scene), monster, this);
}

int32_t DskMonsterActionSummon::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

int DskMonsterActionSummon::ProcessEvent(Vyr::VyrEvent* event) {
  if (auto* begin = AsRecord(event, &DskEventObjControllerStarted::kKind)) {
    if (!Vyr::Cast<DskMonsterSparkSummonController>(begin->controller)) return 1;
    DskMonsterActionRules::SpawnEffects(effectsOnSource_, begin->arena, begin->figure);
    return 0;
  }
  if (auto* cue = AsRecord(event, &DskEventObjControllerCustom::kKind)) {
    if (!Vyr::Cast<DskMonsterSparkSummonController>(cue->controller)) return 1;
    DskMonsterActionRules::SpawnEffects(effectsOnTarget_, cue->arena, cue->figure);
    return 0;
  }
  return 1;
}

// ---- death summon ----

bool DskMonsterFeatureOnDeath_Summon::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return DskMonsterFeatureOnDeath::Serialize(s) && DskRecord::SerializeVersion(s, kVersion, version) &&
         version <= kVersion && SerializeSummonRecord(s, version);
}

void DskMonsterFeatureOnDeath_Summon::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj*,
                                              const DskCardContext&, bool) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskMonsterFeatureOnDeath_Summon::Execute");
  Summon(Vyr::Cast<DskDungeon>(dungeon), monster, this);
}
