/*
 * Gives a monster a random amount of block as a timed step in its controller queue. PerformAction
 * rolls and scales the amount, stores it in a new controller and queues that with this action as
 * observer. When the controller starts, ProcessEvent spawns the source effects, and UpdateAction
 * reports progress from the monster's state. The bounds stay non-negative and ordered because both
 * setters enforce it, and the roll relies on that.
 */
#include "game/rules/monsters/monster_action_block.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

namespace {
// floor(value x factor), kept within i32.
int32_t ScaleDown(int64_t value, float factor) {
  // The product is clamped while still a double, since converting an out-of-range double to
  // int32_t is undefined. For example, 5 x 1.5 = 7.5 becomes 7, and a negative product becomes 0.
  double scaled = std::floor(static_cast<double>(value) * static_cast<double>(factor));
  return static_cast<int32_t>(std::clamp(scaled, 0.0, double(std::numeric_limits<int32_t>::max())));
}
}  // namespace

VYR_CLASS(DskMonsterActionBlock, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionBlock)

void DskMonsterActionBlock::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskMonsterActionBlock;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", B::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Min block", 0, [](B& b) { return b.GetMinBlock(); }, [](B& b, const int32_t& v) { b.SetMinBlock(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Max block", 0, [](B& b) { return b.GetMaxBlock(); }, [](B& b, const int32_t& v) { b.SetMaxBlock(v); }));
  Vyr::AddMemberField(cls, "Scaling mode", &B::scalingMode);
  Vyr::AddMemberField(cls, "Default effects", &B::defaultEffects);
}

DskMonsterActionBlock::DskMonsterActionBlock(std::string name) : DskMonsterActionBase(std::move(name)) {
  effectsOnSource_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // The count must cover the highest group index used below, EFFECTS_ON_SOURCE, which is 1.
  SetGroupCount(2);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
}

// The groups are detached here because the effects member is destroyed before the base destructor
// runs.
DskMonsterActionBlock::~DskMonsterActionBlock() { RemoveAllGroups(true); }

void DskMonsterActionBlock::SetMinBlock(int32_t value) {
  minBlock_ = std::max(value, 0);
  if (maxBlock_ < minBlock_) maxBlock_ = minBlock_;
}

void DskMonsterActionBlock::SetMaxBlock(int32_t value) {
  maxBlock_ = std::max(value, 0);
  // The bound set last wins: on a range of 3 to 6, setting the maximum to 2 gives 2 to 2.
  if (minBlock_ > maxBlock_) minBlock_ = maxBlock_;
}

bool DskMonsterActionBlock::Serialize(Vyr::ObjectSerializator* s) {
  // Reading goes into local copies, so a failed read leaves the bounds as they were.
  int32_t minBlock = minBlock_, maxBlock = maxBlock_;
  if (!(DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
        DskRecord::SerializeI32(s, minBlock) && DskRecord::SerializeI32(s, maxBlock) &&
        DskRecord::SerializeByte(s, scalingMode) && DskRecord::SerializeBool(s, defaultEffects)))
    return false;
  // Maximum first so that a stored pair with max below min ends at min for both.
  SetMaxBlock(maxBlock);
  SetMinBlock(minBlock);
  return true;
}

void DskMonsterActionBlock::CollectResources(DskResourceList& list) { CollectGroupResources(this, EFFECTS_ON_SOURCE, list); }

DskMonsterActionBase* DskMonsterActionBlock::GetMonsterAction(EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::AcceptLeaf(this, monster);
}

bool DskMonsterActionBlock::CanFail() { return DskMonsterActionRules::LeafCanFail(this); }

float DskMonsterActionBlock::GetFactor(EmwDungeonBase* scene, DskMonsterObj* monster) const {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return 1.0f;
  // Scaling can raise the block but not lower it, as factors below 1 count as 1. Without a dungeon
  // or a monster the factor is also 1.
  return std::max(1.0f, DskFloorScaling::GetFactor(scalingMode, monster->GetMonsterClass(), arena->GetFloorIndex()));
}

int32_t DskMonsterActionBlock::RollAmount(EmwDungeonBase* scene, DskMonsterObj* monster) const {
  // Both bounds are at least 0 and in order, so the difference fits and the span is at least 1,
  // which keeps the modulo from dividing by zero. With bounds 3 and 6 the span is 4; a draw of 10
  // leaves 2, so the amount before scaling is 5.
  const uint32_t span = static_cast<uint32_t>(maxBlock_ - minBlock_) + 1u;
  const uint32_t r = Vyr::SharedRandomEngine().Next() % span;
  return ScaleDown(int64_t(minBlock_) + r, GetFactor(scene, monster));
}

int32_t DskMonsterActionBlock::GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) {
  // Shows the highest amount a roll can give and draws no random number, so displaying the intent
  // does not advance the shared engine.
  return ScaleDown(maxBlock_, GetFactor(scene, monster));
}

void DskMonsterActionBlock::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return;
  auto* controller = new DskMonsterBlockController();
  controller->duration = kDurationMs;
  // The amount is fixed here, when the step is queued, and not when the controller starts.
  controller->change = RollAmount(scene, monster);
  controller->showEffect = defaultEffects;
  DskMonsterActionRules::QueueController(monster, controller, monster->GetControllersEndTime(), this);
}

int32_t DskMonsterActionBlock::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

int DskMonsterActionBlock::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind check must come before the cast, which does no check of its own. Other events return
  // 1, a handled start returns 0.
  if (!event || event->kind != &DskEventObjControllerStarted::kKind) return 1;
  auto* begin = static_cast<const DskEventObjControllerRecord*>(event);
  DskMonsterActionRules::SpawnEffects(effectsOnSource_, begin->arena, begin->figure);
  return 0;
}
