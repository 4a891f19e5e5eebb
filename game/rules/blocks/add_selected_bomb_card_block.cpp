/*
 * Turns the bomb at the aimed point back into a card for the hero. Prepare only decides whether
 * the play may go ahead; Execute looks the bomb up again, rebuilds the context stored in it, takes
 * the card class from there and adds a new instance to the chosen pile. The bomb itself is not
 * changed or removed here.
 */
#include "game/rules/blocks/add_selected_bomb_card_block.h"

#include <optional>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/bomb_blocks.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/influences/bomb_influence.h"

using namespace DskBlockSupport;
using namespace DskBombBlocksShared;

VYR_CLASS(DskAddSelectedBombCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskAddSelectedBombCardBlock)

void DskAddSelectedBombCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskAddSelectedBombCardBlock;
  Vyr::AddMemberField(cls, "Check if there is a bomb in a targettet subsector", &C::checkBomb);
  Vyr::AddMemberField(cls, "Dest pile", &C::destPile);
  Vyr::AddMemberField(cls, "Dest pos", &C::destPos);
}

bool DskAddSelectedBombCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // This order is the stored layout: base data, version byte, then the three fields. The chain
  // stops at the first part that fails.
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeBool(s, checkBomb) &&
         DskRecord::SerializeByte(s, destPile) && DskRecord::SerializeByte(s, destPos);
}

bool DskAddSelectedBombCardBlock::Prepare(DskCardContext context, uint32_t) {
  if (!context.targetPosition || !checkBomb) return true;
  return BombAt(context) != nullptr;
}

void DskAddSelectedBombCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskCharacterObj* hero = context.character;
  if (!hero || !hero->authoritative) return;
  if (!context.targetPosition) {
    // Prepare lets a play without an aim through even when checkBomb is on, so the case has to be
    // caught here. With checkBomb off a missing aim or bomb is an ordinary outcome and stays
    // silent.
    if (checkBomb) Vyr::Log(Vyr::LOG_WARNING, "DskAddSelectedBombCardBlock::Execute -> No target pos");
    return;
  }
  DskBombInfluence* bomb = BombAt(context);
  if (!bomb) {
    if (checkBomb) Vyr::Log(Vyr::LOG_WARNING, "DskAddSelectedBombCardBlock::Execute -> bomb not found");
    return;
  }
  // Both a context that cannot be rebuilt and one without a card class end up as a null cls.
  std::optional<DskCardContext> stored = bomb->cardContext.CreateContext(true);
  DskCardClass* cls = stored ? stored->cardClass : nullptr;
  if (!cls) {
    Vyr::Log(Vyr::LOG_WARNING, "DskAddSelectedBombCardBlock::Execute -> Card class nullptr");
    return;
  }
  DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
  if (!piles) return;
  auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
  // The instance id comes from the run's own generator; a character instance that is not an
  // IDskInfluenceCharacter leaves it at 0.
  card->Init(cls, runState ? runState->GenerateCardInstanceId() : 0, false);
  piles->AddCard(card.Get(), destPile, destPos, Vyr::SharedRandomEngine());
}
