/*
 * Reshuffles one pile of each living hero among the receivers and spawns effects on the playing
 * figure and on those heroes. Execute does both: the effects come first and don't depend on
 * authority, while the pile changes only on an authoritative hero with a battle component.
 * Validate reports settings that don't fit this block.
 */
#include "game/rules/blocks/shuffle_card_block.h"

#include <random>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/pile_blocks.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_actions.h"

using namespace DskBlockSupport;
using namespace DskPileBlocksShared;

VYR_CLASS(DskShuffleCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskShuffleCardBlock)

void DskShuffleCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskShuffleCardBlock;
  AddEffectGroups(cls);
  Vyr::AddMemberField(cls, "Receivers", &S::receivers);
  Vyr::AddMemberField(cls, "Pile", &S::pile);
}

DskShuffleCardBlock::DskShuffleCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  // Two groups, matching the Groups values that index effects_.
  SetGroupCount(2);
  InstallEffects(*this, effects_);
}

DskShuffleCardBlock::~DskShuffleCardBlock() { RemoveAllGroups(true); }

bool DskShuffleCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeByte(s, pile);
}

void DskShuffleCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (context.character) SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* hero = Vyr::Cast<DskCharacterObj>(receiver);
    // Receivers that are not heroes fail the cast and are skipped along with the dead, so they get
    // no effects either.
    if (!hero || hero->IsDead()) continue;
    SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, hero);
    DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
    // Machines without authority over the hero stop here, after showing the effects, and leave the
    // card order alone.
    if (!hero->authoritative || !piles) continue;
    // The pile byte comes from data and picks a pile below, so a value outside the known piles is
    // refused first.
    if (!IsPile(pile)) {
      Vyr::Log(Vyr::LOG_ERROR, "DskShuffleCardBlock -> pile %d is not a pile", int(pile));
      continue;
    }
    // Source and destination are the same pile, so the cards stay in it and only their order
    // changes.
    piles->MoveAllCardsShuffled(pile, pile, Vyr::SharedRandomEngine());
  }
}

bool DskShuffleCardBlock::Validate() {
  bool valid = true;
  // Rejects RECEIVERS_EVERYONE and each value from RECEIVERS_MONSTERS upwards, so a receiver kind
  // added after it is rejected too.
  if (receivers == RECEIVERS_EVERYONE || receivers >= RECEIVERS_MONSTERS) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (shuffle): Invalid receivers", GetName().c_str());
    valid = false;
  }
  if (pile == PILE_HAND) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (shuffle): Cannot Shuffle hand", GetName().c_str());
    valid = false;
  }
  return valid;
}

void DskShuffleCardBlock::CollectResources(DskResourceList& list) { CollectEffects(effects_, list); }
