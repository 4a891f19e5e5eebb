#include "game/rules/blocks/influence_blocks.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskBlockSupport;

void DskInfluencePushCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using P = DskInfluencePushCardBlock;
  AddEffectGroup(cls, "Effects on Source", P::EFFECTS_ON_SOURCE);
  AddEffectGroup(cls, "Effects on Target", P::EFFECTS_ON_TARGET);
  Vyr::AddMemberField(cls, "Influence", &P::influence);
  Vyr::AddMemberField(cls, "Use default counter", &P::useDefaultCounter);
  Vyr::AddMemberField(cls, "Count", &P::count);
  Vyr::AddMemberField(cls, "Counter multiplier", &P::counterMultiplier, &P::SetCounterMultiplier);
  Vyr::AddMemberField(cls, "Link receivers", &P::linkReceivers);
  Vyr::AddMemberField(cls, "Target pos", &P::targetPos);
}

void DskCountInfluenceCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCountInfluenceCardBlock;
  Vyr::AddMemberField(cls, "Receivers", &C::receivers);
  Vyr::AddMemberField(cls, "Include globals", &C::includeGlobals);
  Vyr::AddMemberField(cls, "Influence Id or Tag", &C::influenceIdOrTag);
  Vyr::AddMemberField(cls, "Mode", &C::mode);
  Vyr::AddMemberField(cls, "Channel", &C::channel);
  Vyr::AddMemberField(cls, "Count mode", &C::countMode);
}

void DskModifyInfluenceCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskModifyInfluenceCardBlock;
  Vyr::AddMemberField(cls, "Receivers", &M::receivers);
  Vyr::AddMemberField(cls, "Influence name", &M::influenceName);
  Vyr::AddMemberField(cls, "Check can be played", &M::checkCanBePlayed);
  Vyr::AddMemberField(cls, "Master operation", &M::masterOperation);
  Vyr::AddMemberField(cls, "Final value range", &M::finalRange, &M::SetFinalRange);
}

namespace {

DskInfluenceClass* FindInfluenceClass(const std::string& name) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  return manager ? manager->FindByName(name.c_str()) : nullptr;
}

bool SerializeRange(Vyr::ObjectSerializator* s, Vyr::Point2D<short>& range) {
  int16_t low = range.x, high = range.y;
  if (!DskRecord::SerializeI16(s, low) || !DskRecord::SerializeI16(s, high)) return false;
  range = {low, high};
  return true;
}

}  // namespace

VYR_CLASS(DskInfluencePushCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskInfluencePushCardBlock)
VYR_CLASS(DskCountInfluenceCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCountInfluenceCardBlock)
VYR_CLASS(DskModifyInfluenceCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskModifyInfluenceCardBlock)

// ---- push ----

DskInfluencePushCardBlock::DskInfluencePushCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_[EFFECTS_ON_SOURCE]);
  InstallEffectGroup(*this, EFFECTS_ON_TARGET, effects_[EFFECTS_ON_TARGET]);
}

DskInfluencePushCardBlock::~DskInfluencePushCardBlock() { RemoveAllGroups(true); }

bool DskInfluencePushCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  float multiplier = counterMultiplier;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !s->SerializeString(influence) || !DskRecord::SerializeBool(s, useDefaultCounter) ||
      !DskRecord::SerializeFloat(s, multiplier) || !DskRecord::SerializeByte(s, linkReceivers) ||
      !DskRecord::SerializeByte(s, count) || !DskRecord::SerializeByte(s, defaultEffect))
    return false;
  SetCounterMultiplier(multiplier);
  return version < 2 || DskRecord::SerializeByte(s, targetPos);
}

void DskInfluencePushCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskDungeon* arena = context.dungeon;
  SpawnEffects(effects_[EFFECTS_ON_SOURCE], arena, context.character);
  DskInfluenceClass* cls = FindInfluenceClass(influence);
  if (!cls) {
    return Vyr::Fail<void>("DskInfluencePushCardBlock::Execute -> no influence named '%s'", influence.c_str());
  }
  DskMultiplayerObj* receiver = nullptr;
  if (linkReceivers == LINK_CHARACTER) {
    receiver = context.character;
  } else if (linkReceivers == LINK_TARGET) {
    if (context.targets.size() != 1) Vyr::Log(Vyr::LOG_ERROR, "DskInfluencePushCardBlock -> Expected exactly 1 target");
    if (!context.targets.empty()) receiver = context.targets.front();
  }
  Vyr::StrongRef<DskInfluenceInstanceBase> instance = DskInfluenceSupport::NewInfluence(
      cls, receiver ? receiver->id : 0,
      useDefaultCounter ? std::nullopt : std::optional<int32_t>(ScaledChannel(context.params, count, counterMultiplier)));
  if (!instance) {
    return Vyr::Fail<void>("DskInfluencePushCardBlock::Execute -> influence '%s' has no behaviour",
                           influence.c_str());
  }

  if (receiver) {
    if (arena) {
      const Vyr::Point2D<float> screen = arena->WorldToScreen(receiver->x, receiver->y);
      instance->SetAnchorPoint({screen.x, screen.y - 50.0f});
    }
    SpawnEffects(effects_[EFFECTS_ON_TARGET], arena, receiver);
    if (const char* effect = EffectName(defaultEffect)) DskCommonEffectsManager::Spawn(effect, arena, receiver);
  }

  if (instance->IsGlobal()) {
    // Only the server adds battle-wide influences; the others receive them through the sync.
    if (arena && arena->IsServer()) {
      DskEventInfluenceAdded added(instance.Get(), nullptr, targetPos);
      arena->NotifyObservers(&added);
    }
    return;
  }
  AddNonglobalInfluence(arena, receiver, instance.Get());
}

void DskInfluencePushCardBlock::AddNonglobalInfluence(DskDungeon* arena, DskMultiplayerObj* receiver,
                                                      DskInfluenceInstanceBase* instance) {
  if (!receiver) {
    return Vyr::Fail<void>(
        "DskInfluencePushCardBlock::AddNonglobalInfluence -> Receiver of non-global influence is null");
  }
  // The machine that runs the receiver adds it.
  if (!receiver->authoritative) return;
  auto* character = Vyr::Cast<DskCharacterObj>(receiver);
  if (!character) {
    return Vyr::Fail<void>(
        "DskInfluencePushCardBlock::AddNonglobalInfluence -> Receiver of non-global influence is not a character!");
  }
  if (!arena) return;
  DskEventInfluenceAdded added(instance, character->GetCharacterInstance(), targetPos);
  arena->NotifyObservers(&added);
}

bool DskInfluencePushCardBlock::Validate() {
  if (FindInfluenceClass(influence)) return true;
  return Vyr::Fail("Influence %s not found in InfluenceManager", influence.c_str());
}

void DskInfluencePushCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_) CollectEffects(effects, list);
}

// ---- count ----

DskCountInfluenceCardBlock::DskCountInfluenceCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskCountInfluenceCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeBool(s, includeGlobals) && s->SerializeString(influenceIdOrTag) &&
         DskRecord::SerializeByte(s, mode) && DskRecord::SerializeByte(s, channel) &&
         DskRecord::SerializeByte(s, countMode);
}

uint32_t DskCountInfluenceCardBlock::GetReceiverId(const DskCardContext& context) const {
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  if (found.size() > 1) Vyr::Log(Vyr::LOG_WARNING, "DskCountInfluenceCardBlock - Should have single target");
  return FirstReceiverId(found);
}

int16_t DskCountInfluenceCardBlock::CountInfluences(const DskCardContext& context) const {
  const uint32_t id = GetReceiverId(context);
  DskInfluenceController* influences = InfluencesOf(context);
  if (id == 0 || !influences) return 0;
  int32_t total = 0;
  if (mode == MODE_NAME)
    total = influences->CountInfluence(influenceIdOrTag, id, countMode);
  else if (mode == MODE_TAG)
    total = influences->CountInfluenceByTag(id, countMode, influenceIdOrTag.c_str());
  return static_cast<int16_t>(total);
}

bool DskCountInfluenceCardBlock::Prepare(DskCardContext context, uint32_t) {
  const int16_t value = CountInfluences(context);
  if (!context.params) return true;
  context.params->WriteChannel(channel, value);
  const int32_t key = static_cast<int32_t>(GetReceiverId(context));
  std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  for (size_t i = 0; i + 1 < memo.size(); i += 2)
    if (memo[i] == key) return true;
  memo.push_back(key);
  memo.push_back(value);
  return true;
}

void DskCountInfluenceCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (!context.params) return;
  const int32_t key = static_cast<int32_t>(GetReceiverId(context));
  const std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  bool kept = false;
  for (size_t i = 0; i + 1 < memo.size() && !kept; i += 2) kept = memo[i] == key;
  const int16_t value =
      kept ? static_cast<int16_t>(context.params->GetMemoValue(GetId(), key)) : CountInfluences(context);
  context.params->WriteChannel(channel, value);
}

bool DskCountInfluenceCardBlock::Validate() {
  bool verdict = true;
  const char* name = GetName().c_str();
  if (mode == MODE_NAME) {
    if (!FindInfluenceClass(influenceIdOrTag)) {
      Vyr::Log(Vyr::LOG_ERROR, "DskCountInfluenceCardBlock (%s) -> No influence: %s", name, influenceIdOrTag.c_str());
      verdict = false;
    }
  } else if (mode == MODE_TAG) {
    DskInfluenceManager* manager = DskInfluenceManager::Instance();
    bool tagged = false;
    if (manager)
      for (DskInfluenceClass* cls : manager->Influences().Members())
        if (cls->HasTag(influenceIdOrTag.c_str())) tagged = true;
    if (!tagged) {
      Vyr::Log(Vyr::LOG_ERROR, "DskCountInfluenceCardBlock (%s) -> No influence with tag: %s", name,
               influenceIdOrTag.c_str());
      verdict = false;
    }
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskCountInfluenceCardBlock (%s) -> Unknown select mode: %d", name, int(mode));
    verdict = false;
  }
  if (receivers == RECEIVERS_EVERYONE || receivers == RECEIVERS_MONSTERS ||
      receivers == RECEIVERS_UNTARGETED_MONSTERS) {
    return Vyr::Fail("DskCountInfluenceCardBlock (%s) -> Wrong receivers, can target only single targets", name);
  }
  return verdict;
}

// ---- modify ----

DskModifyInfluenceCardBlock::DskModifyInfluenceCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

void DskModifyInfluenceCardBlock::SetFinalRange(Vyr::Point2D<short> value) {
  finalRange = {std::min(value.x, value.y), std::max(value.x, value.y)};
}

bool DskModifyInfluenceCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::Point2D<short> final = finalRange;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, receivers) ||
      !s->SerializeString(influenceName) || !DskRecord::SerializeBool(s, checkCanBePlayed) ||
      !DskRecord::SerializeByte(s, masterOperation) || !SerializeRange(s, final) ||
      !DskRecord::SerializeByte(s, channelA) || !DskRecord::SerializeFloat(s, multiplierA) ||
      !DskRecord::SerializeByte(s, operation) || !DskRecord::SerializeByte(s, channelB) ||
      !DskRecord::SerializeFloat(s, multiplierB) || !SerializeRange(s, range))
    return false;
  SetFinalRange(final);
  return true;
}

bool DskModifyInfluenceCardBlock::Prepare(DskCardContext context, uint32_t) {
  if (!checkCanBePlayed) return true;
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  if (found.size() > 1) Vyr::Log(Vyr::LOG_ERROR, "DskModifyInfluenceCardBlock::Prepare -> Should have single target");
  const uint32_t id = FirstReceiverId(found);
  if (id == 0) return true;
  DskInfluenceController* influences = InfluencesOf(context);
  return influences &&
         influences->CountInfluence(influenceName, id, DskInfluenceController::COUNT_INSTANCES) > 0;
}

int16_t DskModifyInfluenceCardBlock::ComputeCounter(int32_t counter, int16_t amount) const {
  const int64_t c = counter;
  int64_t next = c + amount;
  switch (masterOperation) {
    case MASTER_SUBTRACT:
      next = c - amount;
      break;
    case MASTER_MULTIPLY:
      next = c * amount;
      break;
    case MASTER_DIVIDE:
      next = amount == 0 ? c : c / amount;
      break;
    case MASTER_SET:
      next = amount;
      break;
    default:
      break;
  }
  if (next < finalRange.x) return finalRange.x;
  return static_cast<int16_t>(std::min<int64_t>(next, finalRange.y));
}

void DskModifyInfluenceCardBlock::Execute(DskCardContext context, EffectOrigin) {
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  if (found.size() != 1) Vyr::Log(Vyr::LOG_ERROR, "DskModifyInfluenceCardBlock::Execute -> Should have single target");
  const uint32_t id = FirstReceiverId(found);
  DskInfluenceController* influences = InfluencesOf(context);
  if (id == 0 || !influences) return;
  const int16_t amount = EvaluateOperation(context.params ? *context.params : DskCardParams());
  DskInfluenceInstanceBase* influence = influences->FindCharacterInfluence(influenceName, id);
  if (!influence) {
    Vyr::Log(Vyr::LOG_WARNING, "DskModifyInfluenceCardBlock::Execute -> Influence %s for linked id %d not found",
             influenceName.c_str(), static_cast<int>(id));
    return;
  }
  // Its owner's machine changes it.
  if (!influence->IsExecutedLocally()) return;
  influence->SetCounter(ComputeCounter(influence->GetCounter(), amount));
}

bool DskModifyInfluenceCardBlock::Validate() {
  bool verdict = true;
  if (!FindInfluenceClass(influenceName)) {
    Vyr::Log(Vyr::LOG_ERROR, "DskModifyInfluenceCardBlock (%s) -> No influence: %s", GetName().c_str(),
             influenceName.c_str());
    verdict = false;
  }
  if (receivers != RECEIVERS_SELF && receivers != RECEIVERS_TARGETS) {
    Vyr::Log(Vyr::LOG_ERROR, "DskModifyInfluenceCardBlock (%s) -> Receivers can only be Self or Targets",
             GetName().c_str());
    verdict = false;
  }
  return verdict;
}
