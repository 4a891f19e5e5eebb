/*
 * Turns a card channel into a stat change for each living receiver and hands it to that figure as
 * a queued controller. Execute plays the source effects, then walks the receivers; the
 * PushControllers overload for heroes or monsters picks the stat by `type`, and both take the
 * amount from ComputeChange. No stat is written here: the controllers, or the hero's run for
 * gemstones, carry the change. Heroes are changed where they are authoritative and monsters on the
 * server, while the target effects play on whichever peer runs Execute.
 */
#include "game/rules/blocks/param_card_block.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/board/character_max_hp_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "game/rules/monsters/monster_hp_controller.h"
#include "game/rules/monsters/monster_max_hp_controller.h"
#include "game/rules/monsters/monster_strength_controller.h"

using namespace DskBlockSupport;
using namespace DskStatBlocksShared;

namespace {
// Plays the whole list on the figure (nothing without an arena or a figure).
using DskMonsterActionRules::SpawnEffects;

// Starts when the figure's queue ends, queued at the back.
void Queue(DskMultiplayerObj* target, DskDungeonObjController* controller, uint32_t sourceId) {
  // Holds the newly allocated controller until the push has returned, since callers pass a bare
  // pointer and keep no reference of their own.
  Vyr::StrongRef<DskDungeonObjController> held(controller);
  controller->sourceId = sourceId;
  // Read before the push, so the controller's own duration can't count towards its start time.
  controller->startTime = target->GetControllersEndTime();
  target->PushController(controller);
}

// Builds a monster controller that needs just a duration, a change and the effect flag. The result
// is an unowned raw pointer, meant to go straight into Queue.
template <class C>
C* MonsterValueController(int32_t change, bool effect) {
  auto* controller = new C();
  controller->duration = DskParamCardBlock::kMonsterDuration;
  controller->change = change;
  controller->showEffect = effect;
  return controller;
}
}  // namespace

VYR_CLASS(DskParamCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskParamCardBlock)

void DskParamCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using P = DskParamCardBlock;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", P::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", P::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Receivers", &P::receivers);
  // Goes through SetType, so setting the property also renames the block; the other fields are
  // plain members with no setter.
  Vyr::AddMemberField(cls, "Type", &P::type, &P::SetType);
  Vyr::AddMemberField(cls, "Value", &P::value);
  Vyr::AddMemberField(cls, "Value multiplier", &P::valueMultiplier);
  Vyr::AddMemberField(cls, "Clamp result", &P::clampResult);
  Vyr::AddMemberField(cls, "DefaultFX", &P::defaultFX);
}

// The slot numbers follow the Groups enum and the properties registered above, so all three have
// to change together. The groups are members of the block, and the base class gets pointers to
// them.
DskParamCardBlock::DskParamCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  for (int i = 0; i < 2; ++i) {
    effects_[i].flags = kOwnedAndSaved;
    SetGroup(static_cast<Vyr::VyrGroup>(i), &effects_[i]);
  }
}

// Runs while effects_ still exists: members are destroyed after this body and before the base
// class, which must not be left pointing at them.
DskParamCardBlock::~DskParamCardBlock() { RemoveAllGroups(true); }

// The names are indexed by stat number, so their order must follow the STAT_ values. A number past
// the table is still stored but leaves the old name: 5 names the block "Gemstones", 6 changes
// `type` alone.
void DskParamCardBlock::SetType(uint8_t newType) {
  static constexpr const char* kNames[] = {"Block", "HP", "Max HP", "Mana", "Strength", "Gemstones"};
  type = newType;
  if (newType < std::size(kNames)) SetName(kNames[newType]);
}

// The order of the calls is the stream layout, and the first failure stops the rest. `type` is
// filled directly, not through SetType, so this step doesn't rename the block.
bool DskParamCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeByte(s, type) && DskRecord::SerializeByte(s, value) &&
         DskRecord::SerializeFloat(s, valueMultiplier) && DskRecord::SerializeBool(s, clampResult) &&
         DskRecord::SerializeBool(s, defaultFX);
}

int16_t DskParamCardBlock::ComputeChange(int32_t current, const DskCardContext& context,
                                         DskMultiplayerObj* target) const {
  // Kept in 64 bits so that the sums and negations with `current` below can't overflow.
  int64_t amount = ScaledChannel(context.params, value, valueMultiplier);
  // With the stat at 10 and an amount of -15, the clamp gives -9 and leaves 1; without it the
  // amount becomes -10 and leaves 0. The clamp also lifts a stat that is already at 0: an amount
  // of 0 becomes 1.
  if (clampResult && current + amount < 1)
    amount = 1 - int64_t(current);
  else
    amount = std::max<int64_t>(amount, -int64_t(current));
  DskInfluenceController* influences = context.dungeon ? context.dungeon->GetInfluenceController() : nullptr;
  // The influences see the amount after the floor was applied, and their answer isn't floored
  // again; only the 16-bit limits below still hold it.
  amount = DskInfluenceHooks::GetModifiedParamValue(influences, context, type, target,
                                                     DskSaturate<int32_t>(double(amount)));
  // Keeps the resulting stat within 16 bits, not just the change: at 32000 a change of 1000 is cut
  // to 767, which ends at 32767.
  amount = std::clamp<int64_t>(amount, -32768 - int64_t(current), 32767 - int64_t(current));
  // The bounds above can themselves lie outside 16 bits. At 100 the lower one is -32868, so the
  // change has to be saturated once more.
  return DskSaturate<int16_t>(double(amount));
}

// Each amount is worked out from the stat as it stands at this call and is fixed from then on.
// Without a battle component nothing is queued, not even a gemstone change, although gemstones
// aren't read from it.
void DskParamCardBlock::PushControllers(DskCharacterObj* source, DskCharacterObj* target,
                                        const DskCardContext& context) const {
  DskCharacterDungeonComponent* values = target ? target->GetBattleComponent() : nullptr;
  if (!values) return;
  // An id of 0 stands for a change without a source figure.
  const uint32_t sourceId = source ? source->id : 0;
  switch (type) {
    case STAT_BLOCK:
      // Block has its own queueing helper, which also receives the card context; the other battle
      // stats share QueueValueChange and differ in the controller they pass.
      DskInfluenceSupport::QueueBlock(target, ComputeChange(values->block, context, target), defaultFX, sourceId,
                                      &context);
      break;
    case STAT_HP:
      DskInfluenceSupport::QueueValueChange(target, new DskCharacterHPController(),
                                            ComputeChange(values->hitPoints, context, target), defaultFX, sourceId);
      break;
    case STAT_MAX_HP:
      DskInfluenceSupport::QueueValueChange(target, new DskCharacterMaxHPController(),
                                            ComputeChange(values->maxHitPoints, context, target), defaultFX, sourceId);
      break;
    case STAT_MANA:
      DskInfluenceSupport::QueueValueChange(target, new DskCharacterManaController(),
                                            ComputeChange(values->mana, context, target), defaultFX, sourceId);
      break;
    case STAT_STRENGTH:
      Vyr::Log(Vyr::LOG_ERROR, "DskParamCardBlock::PushControllers(character) -> Characters don't have strength!");
      break;
    case STAT_GEMSTONES:
      // Gemstones belong to the run, not to the battle values. If there is no run or it reports no
      // count, nothing is pushed; the source id and the effect flag aren't passed on.
      if (IDskBattleCharacter* run = RunOf(target))
        if (const std::optional<int32_t> gemstones = run->GetRunGemstones())
          run->PushGemstonesChange(ComputeChange(*gemstones, context, target));
      break;
    // `type` is a raw byte from the stream, so numbers without a case can arrive here and are
    // ignored.
    default: break;
  }
}

// The monster counterpart reads the stats from the figure itself and places its controllers with
// Queue, behind those already waiting. Mana and gemstones are logged as errors and change nothing.
void DskParamCardBlock::PushControllers(DskCharacterObj* source, DskMonsterObj* target,
                                        const DskCardContext& context) const {
  if (!target) return;
  const uint32_t sourceId = source ? source->id : 0;
  switch (type) {
    case STAT_BLOCK:
      Queue(target, MonsterValueController<DskMonsterBlockController>(ComputeChange(target->block, context, target), defaultFX),
            sourceId);
      break;
    case STAT_HP:
      Queue(target, MonsterValueController<DskMonsterHPController>(ComputeChange(target->hitPoints, context, target), defaultFX),
            sourceId);
      break;
    case STAT_MAX_HP:
      Queue(target,
            MonsterValueController<DskMonsterMaxHPController>(ComputeChange(target->maxHitPoints, context, target), defaultFX),
            sourceId);
      break;
    case STAT_MANA:
      Vyr::Log(Vyr::LOG_ERROR, "DskParamCardBlock::PushControllers(monster) -> Monsters don't have mana!");
      break;
    case STAT_STRENGTH: {
      // Filled in by hand because it has resetToBase to set as well; it also doesn't get
      // kMonsterDuration, unlike the three controllers above.
      auto* controller = new DskMonsterStrengthController();
      controller->change = ComputeChange(target->strength, context, target);
      controller->showEffect = defaultFX;
      controller->resetToBase = false;
      Queue(target, controller, sourceId);
      break;
    }
    case STAT_GEMSTONES:
      Vyr::Log(Vyr::LOG_ERROR, "DskParamCardBlock::PushControllers(monster) -> Monsters don't have gems!");
      break;
    default: break;
  }
}

void DskParamCardBlock::Execute(DskCardContext context, EffectOrigin) {
  // Played once per Execute, before the receivers are looked up, so it happens even if none of
  // them is found or alive.
  if (context.character) SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    // A dead receiver gets neither the change nor the target effects.
    if (!receiver || receiver->IsDead()) continue;
    if (auto* hero = Vyr::Cast<DskCharacterObj>(receiver)) {
      // Peers on which the hero isn't authoritative skip the change but still reach the target
      // effects below.
      if (hero->authoritative) PushControllers(context.character, hero, context);
    } else if (auto* monster = Vyr::Cast<DskMonsterObj>(receiver)) {
      // The server alone queues monster changes, so that co-op peers don't each apply the same
      // one.
      if (context.dungeon && context.dungeon->IsServer()) PushControllers(context.character, monster, context);
    } else {
      // Figures that are neither hero nor monster have no stats to change and get no effects
      // either.
      continue;
    }
    SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, receiver);
  }
}

void DskParamCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_)
    for (DskActionFXBase* effect : effects.Members()) effect->CollectResources(list);
}
