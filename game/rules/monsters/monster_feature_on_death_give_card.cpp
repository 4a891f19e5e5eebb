/*
 * Hands out newly made cards when a monster dies. Execute resolves the card class and checks the
 * pile before anything visible happens, then picks the receivers and builds a separate card
 * instance for every copy given. The hand's size is looked at again for each card, so one gift can
 * be divided between the hand and the discard pile.
 */
#include "game/rules/monsters/monster_feature_on_death_give_card.h"

#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_death_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskMonsterFeatureOnDeath_GiveCard, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_GiveCard)

void DskMonsterFeatureOnDeath_GiveCard::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterFeatureOnDeath_GiveCard;
  Vyr::AddMemberField(cls, "Card type", &F::cardType);
  Vyr::AddMemberField(cls, "Card count", &F::cardCount);
  Vyr::AddMemberField(cls, "Card destination", &F::cardDestination);
  Vyr::AddMemberField(cls, "Receivers", &F::receivers);
}

bool DskMonsterFeatureOnDeath_GiveCard::Serialize(Vyr::ObjectSerializator* s) {
  // Fields are read in the order they are written, so reordering this chain would make existing
  // data unreadable. The values are not checked here; Execute tests the card name and the pile
  // when it needs them.
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         s->SerializeString(cardType) && DskRecord::SerializeByte(s, cardCount) &&
         DskRecord::SerializeByte(s, cardDestination) && DskRecord::SerializeByte(s, receivers);
}

void DskMonsterFeatureOnDeath_GiveCard::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer,
                                                const DskCardContext&, bool) {
  DskCardManager* cards = DskCardManager::Instance();
  DskCardClass* cls = cards ? cards->FindCardClass(cardType.c_str()) : nullptr;
  // Without the class there is nothing to build, so the feature ends before its name is shown or a
  // hero is touched.
  if (!cls) {
    return Vyr::Fail<void>("DskMonsterFeatureOnDeath_GiveCard -> card '%s' not available", cardType.c_str());
  }
  // The pile comes from a file: one outside the hero's six piles would index past them.
  if (cardDestination > kLastPile) {
    return Vyr::Fail<void>("DskMonsterFeatureOnDeath_GiveCard -> card destination %d is not a pile",
                           int(cardDestination));
  }
  ShowFeatureName(monster);
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  std::vector<DskCharacterObj*> targets;
  // A null from either lookup, or a receivers value above 2, leaves the list empty and no card is
  // given.
  if (receivers == 0) {
    if (DskCharacterObj* hero = DskDeathReceivers::Killer(killer)) targets.push_back(hero);
  } else if (receivers == 1) {
    if (DskCharacterObj* hero = DskDeathReceivers::SectorCharacter(arena, monster)) targets.push_back(hero);
  } else if (receivers == 2) {
    targets = DskDeathReceivers::LivingCharacters(arena);
  }
  for (DskCharacterObj* hero : targets) {
    // Piles change only on the authoritative copy of the hero, and a dead hero gets nothing even
    // if he dealt the killing blow.
    if (!hero->authoritative || hero->IsDead()) continue;
    DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
    if (!piles) continue;
    // Supplies the instance ids; a hero without this interface still gets his cards, with id 0.
    auto* runState = Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance());
    // The counter is as wide as cardCount, and even a count of 255 ends, since i reaches 255
    // without wrapping.
    for (uint8_t i = 0; i < cardCount; ++i) {
      uint8_t pile = cardDestination;
      // Works on a copy of the destination, so the redirect holds for this card alone. With 9
      // cards in hand and 3 to give, the first makes the hand 10 and the other two go to the
      // discard pile.
      if (pile == PILE_HAND && piles->PileSize(PILE_HAND) >= kFullHand) pile = PILE_DISCARD;
      // Each copy needs its own instance and id; the strong reference holds it until the pile has
      // been given it.
      Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
      card->Init(cls, runState ? runState->GenerateCardInstanceId() : 0, false);
      piles->AddCard(card.Get(), pile, 0, Vyr::SharedRandomEngine());
      // Cards sent to another pile, including those that spilled over, leave the hand's layout as
      // it was.
      if (pile == PILE_HAND) {
        piles->UpdateHandPositions();
        hero->dirty = true;
      }
    }
  }
}
