/*
 * Creates one influence from a class name and announces it to the dungeon's observers as an added
 * event. Execute resolves the class, picks a receiver, builds the instance, plays effects and then
 * takes one of two routes. A global influence is announced by the server with no character
 * attached. Any other goes through AddNonglobalInfluence, which needs a character receiver and
 * acts on the machine with authority over it. Effects come before those checks, so a machine that
 * announces nothing can still show them.
 */
#include "game/rules/blocks/influence_push_card_block.h"

#include <optional>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskBlockSupport;
using namespace DskInfluenceBlocksShared;

VYR_CLASS(DskInfluencePushCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskInfluencePushCardBlock)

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

DskInfluencePushCardBlock::DskInfluencePushCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_[EFFECTS_ON_SOURCE]);
  InstallEffectGroup(*this, EFFECTS_ON_TARGET, effects_[EFFECTS_ON_TARGET]);
}

// The groups are emptied in the destructor body because effects_ still exists here; members are
// destroyed only after the body ends.
DskInfluencePushCardBlock::~DskInfluencePushCardBlock() { RemoveAllGroups(true); }

bool DskInfluencePushCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The multiplier passes through a local so that a loaded value reaches the field by way of the
  // setter: a stream holding -2 ends up as 0.
  float multiplier = counterMultiplier;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !s->SerializeString(influence) || !DskRecord::SerializeBool(s, useDefaultCounter) ||
      !DskRecord::SerializeFloat(s, multiplier) || !DskRecord::SerializeByte(s, linkReceivers) ||
      !DskRecord::SerializeByte(s, count) || !DskRecord::SerializeByte(s, defaultEffect))
    return false;
  SetCounterMultiplier(multiplier);
  // Data of a version below 2 ends before this byte, so targetPos keeps the value it had, which is
  // 1 (last) on a fresh block.
  return version < 2 || DskRecord::SerializeByte(s, targetPos);
}

void DskInfluencePushCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskDungeon* arena = context.dungeon;
  // Source effects come before the class lookup, so they play even when the influence name is
  // unknown.
  SpawnEffects(effects_[EFFECTS_ON_SOURCE], arena, context.character);
  DskInfluenceClass* cls = FindInfluenceClass(influence);
  if (!cls) {
    return Vyr::Fail<void>("DskInfluencePushCardBlock::Execute -> no influence named '%s'", influence.c_str());
  }
  // Stays null for a link value outside the enum, for a missing character or for an empty target
  // list. A global influence can still be added then; a non-global one fails later.
  DskMultiplayerObj* receiver = nullptr;
  if (linkReceivers == LINK_CHARACTER) {
    receiver = context.character;
  } else if (linkReceivers == LINK_TARGET) {
    // A wrong target count is logged but does not stop the block: with three targets only the
    // first receives the influence.
    if (context.targets.size() != 1) Vyr::Log(Vyr::LOG_ERROR, "DskInfluencePushCardBlock -> Expected exactly 1 target");
    if (!context.targets.empty()) receiver = context.targets.front();
  }
  // The count field selects a channel and is not itself the amount. The scaled channel value
  // becomes the counter, while nullopt asks for the class's default. Without a receiver the id
  // passed is 0.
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
      // Screen y grows downwards, so the anchor sits 50 units above the receiver: a figure at
      // (300, 400) gives (300, 350).
      instance->SetAnchorPoint({screen.x, screen.y - 50.0f});
    }
    SpawnEffects(effects_[EFFECTS_ON_TARGET], arena, receiver);
    if (const char* effect = EffectName(defaultEffect)) DskCommonEffectsManager::Spawn(effect, arena, receiver);
  }

  if (instance->IsGlobal()) {
    // Only the server adds battle-wide influences; the others receive them through the sync.
    if (arena && arena->IsServer()) {
      // The event carries a raw pointer, and the local strong reference is released when Execute
      // returns, so an observer that keeps the influence needs its own reference.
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

// Uses the same lookup as Execute. It does not build an instance, so a class without behaviour is
// found out only when the block runs.
bool DskInfluencePushCardBlock::Validate() {
  if (FindInfluenceClass(influence)) return true;
  return Vyr::Fail("Influence %s not found in InfluenceManager", influence.c_str());
}

void DskInfluencePushCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_) CollectEffects(effects, list);
}
