/*
 * Makes the hero swing and delays the card's real work until the swing lands. Execute only queues
 * a melee controller with this block as its observer; the rest arrives through ProcessEvent, where
 * the start event plays the source effects and the peak event runs the child blocks. The context
 * travels with the controller and comes back in the peak event, so the block stores nothing about
 * a single play.
 */
#include "game/rules/blocks/attack_card_block.h"

#include <optional>
#include <utility>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_melee_attack_controller.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/battle_hits.h"

using namespace DskBlockSupport;

VYR_CLASS(DskAttackCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskAttackCardBlock)

void DskAttackCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskAttackCardBlock;
  AddEffectGroup(cls, "Effects on Source", A::EFFECTS_ON_SOURCE);
  AddBlockGroup(cls, "Blocks on peak", A::BLOCKS_ON_PEAK);
  Vyr::AddMemberField(cls, "Receivers", &A::receivers);
  Vyr::AddMemberField(cls, "Speed multiplier", &A::speedMultiplier, &A::SetSpeedMultiplier);
}

DskAttackCardBlock::DskAttackCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_);
  blocks_.flags = kOwnedAndSaved;
  SetGroup(BLOCKS_ON_PEAK, &blocks_);
}

DskAttackCardBlock::~DskAttackCardBlock() { RemoveAllGroups(true); }

bool DskAttackCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // Going through a local and the setter applies the lower limit to loaded data: a stored 0.0
  // becomes 0.1, and so does NaN, since it fails the comparison.
  float speed = speedMultiplier;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, receivers) ||
      !DskRecord::SerializeFloat(s, speed))
    return false;
  SetSpeedMultiplier(speed);
  return true;
}

bool DskAttackCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // The children are asked when the card is prepared, well before the peak, so a refusal stops the
  // play before any swing is queued.
  return PrepareAll(blocks_, context, prepareFlags);
}

void DskAttackCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskCharacterObj* hero = context.character;
  if (!hero || !hero->authoritative) return;
  Vyr::StrongRef<DskCharacterMeleeAttackController> swing(new DskCharacterMeleeAttackController());
  swing->SetContext(context);
  // Observing begins before the push, so a start event raised by the push itself would still reach
  // this block.
  swing->AddObserver(this);
  // The two speeds multiply: the default 2.0 at a battle speed of 1.5 gives 3.0.
  swing->speed = speedMultiplier * DskBattleTiming::CurrentSpeed();
  swing->startTime = hero->GetControllersEndTime();
  swing->sourceId = hero->id;
  hero->PushController(swing.Get());
}

int DskAttackCardBlock::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are compared by the address of their kKind object, and the static cast is valid
  // only after that match.
  if (event->kind == &DskEventMeleeAttackPeak::kKind) {
    auto* peak = static_cast<DskEventMeleeAttackPeak*>(event);
    // Keeps the block alive until the children have finished, even if one of them releases the
    // last other reference to it.
    Vyr::StrongRef<DskAttackCardBlock> self(this);
    ExecuteAll(blocks_, peak->context, std::nullopt);
  } else if (event->kind == &DskEventObjControllerStarted::kKind) {
    auto* started = static_cast<DskEventObjControllerStarted*>(event);
    SpawnEffects(effects_, started->arena, started->figure);
  }
  return 1;
}

void DskAttackCardBlock::CollectResources(DskResourceList& list) {
  CollectEffects(effects_, list);
  CollectAll(blocks_, list);
}
