/*
 * Lets a monster summon others, with the summoning itself done by the shared Summon routine.
 * PerformAction passes this action along to it, and ProcessEvent answers the spark controller's
 * events: effects on the source when the controller starts, effects on the target at its cue.
 * Serialize reads older record layouts as well as the current one, and Validate holds the content
 * to a single monster type.
 */
#include "game/rules/monsters/monster_action_summon.h"

#include <algorithm>
#include <cinttypes>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/log.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"

using namespace DskMonsterSummonShared;

namespace {
// Kinds are compared by address, not by text, and the cast is valid only after that match. A null
// event or another kind gives null.
const DskEventObjControllerRecord* AsRecord(Vyr::VyrEvent* event, const char* kind) {
  return event && event->kind == kind ? static_cast<const DskEventObjControllerRecord*>(event) : nullptr;
}
}  // namespace

VYR_CLASS(DskMonsterActionSummon, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionSummon)

void DskMonsterActionSummon::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskMonsterActionSummon;
  cls->AddGroupProperty(new Vyr::GroupProperty("Action chain", A::ACTION_CHAIN, DskMonsterActionBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", A::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", A::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Per hero", &A::perHero);
  Vyr::AddMemberField(cls, "Wait in first turn", &A::waitInFirstTurn);
  RegisterSummonFields<A>(cls);
}

DskMonsterActionSummon::DskMonsterActionSummon(std::string name) : DskMonsterActionBase(std::move(name)) {
  effectsOnSource_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  effectsOnTarget_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // The chain and the two effect groups make three; SetGroup then fills each slot with a pointer
  // to a group this object owns.
  SetGroupCount(3);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

// Must happen here, while the two effect groups still exist; as members they are gone before the
// base destructor runs.
DskMonsterActionSummon::~DskMonsterActionSummon() { RemoveAllGroups(true); }

bool DskMonsterActionSummon::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // A record newer than this code knows is refused before any of its own fields are read.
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
  // Version 2 added the spark fields at the end; for earlier records they keep the values they
  // already have.
  if (version == 2 && !(DskRecord::SerializeI32(s, sparkStyle) && DskRecord::SerializeFloat(s, sparkSpeed.x) &&
                        DskRecord::SerializeFloat(s, sparkSpeed.y)))
    return false;
  // Applied only after every read has succeeded, so a truncated record leaves amount, block and
  // types alone, though fields read directly may have changed.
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
  // Multiplied in 64 bits and then capped at kIntMax, so a large amount cannot wrap. An amount of
  // 2 with three living heroes shows 6.
  const int64_t shown = int64_t(GetAmount()) * arena->CountLivingCharacters();
  return static_cast<int32_t>(std::min<int64_t>(shown, kIntMax));
}

bool DskMonsterActionSummon::Validate() {
  bool ok = DskMonsterActionBase::Validate();
  // The call stands before ok so that it still runs, and logs its own errors, after a failed base
  // check.
  ok = ValidateSummon(GetName()) && ok;
  // An empty list fails here just as two or more types do.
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
    // Other controllers can report to this action as well; their events return 1 and spawn no
    // effects.
    if (!Vyr::Cast<DskMonsterSparkSummonController>(begin->controller)) return 1;
    DskMonsterActionRules::SpawnEffects(effectsOnSource_, begin->arena, begin->figure);
    return 0;
  }
  if (auto* cue = AsRecord(event, &DskEventObjControllerCustom::kKind)) {
    if (!Vyr::Cast<DskMonsterSparkSummonController>(cue->controller)) return 1;
    // The figure comes from the cue's own record, so the target effects appear at whatever figure
    // that record names.
    DskMonsterActionRules::SpawnEffects(effectsOnTarget_, cue->arena, cue->figure);
    return 0;
  }
  return 1;
}
