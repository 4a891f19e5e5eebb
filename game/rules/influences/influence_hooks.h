#pragma once
// Hook interfaces an influence mixes in beside its base; the battle asks every influence whether it
// implements one (a cast through the registry) and calls it at fixed points.
#include <cstdint>

#include "engine/core/class_registry.h"
#include "game/rules/content/card_context.h"

class EmwDungeonBase;
class EmwDungObj;
class DskDungeon;
class DskCharacterObj;
class DskMonsterObj;
class DskCardInstance;
class DskCharacterDungeonComponent;
class DskCardContextCache;
struct DskCardAddRequest;

// The damage the monsters' chosen attacks are predicted to deal to a hero, in four parts (normal and
// piercing among them).
struct DskPredictedDamage {
  int32_t amounts[4] = {};
};

// Asked by a hero figure after a hit has been applied to it.
class IOnCharacterDamageInfluence {
  VYR_DECLARE_INTERFACE(IOnCharacterDamageInfluence)
 public:
  // The arena, the hit hero figure, the object that dealt the hit, the HP lost and the part of the
  // hit that the hero's block absorbed.
  virtual void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                                  int32_t absorbedByBlock) = 0;
};

// A card's damage, in two passes over every influence: all additions first, then all multipliers.
class ICardDamageModifierInfluence {
  VYR_DECLARE_INTERFACE(ICardDamageModifierInfluence)
 public:
  virtual int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) = 0;
  virtual int32_t GetModifiedDamage_Multiplicative(DskCardContext context, EmwDungObj* target, int32_t damage) = 0;
};

// The last word on a card's damage, after both modifier passes and again when it is dealt.
class IClampFinalCardDamageInfluence {
  VYR_DECLARE_INTERFACE(IClampFinalCardDamageInfluence)
 public:
  virtual int32_t ClampFinalCardDamage(DskCardContext context, EmwDungObj* target, int32_t damage, int32_t extra,
                                       bool applyExtra) = 0;
};

// The damage of a monster's attack on a hero.
class IMonsterDamageModifierInfluence {
  VYR_DECLARE_INTERFACE(IMonsterDamageModifierInfluence)
 public:
  virtual int16_t ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj* target, int16_t damage) = 0;
};

// The predicted damage of the monsters' intents on a hero.
class IModifyIncomingDamageInfluence {
  VYR_DECLARE_INTERFACE(IModifyIncomingDamageInfluence)
 public:
  virtual DskPredictedDamage ModifyIncomingDamage(DskDungeon* arena, DskCharacterObj* hero,
                                                  const DskPredictedDamage& predicted) = 0;
};

class IOnMonsterDamageInfluence {
  VYR_DECLARE_INTERFACE(IOnMonsterDamageInfluence)
 public:
  // A monster lost HP: the source, the damage, a second amount and the hit's flags.
  virtual void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                                int32_t secondAmount, uint32_t flags) = 0;
  // A card's damage is about to pass the monster's block.
  virtual void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                                    int32_t damage) = 0;
};

class IOnMonsterKilledInfluence {
  VYR_DECLARE_INTERFACE(IOnMonsterKilledInfluence)
 public:
  // The monster died; the cache describes the killing card (null when no card killed it).
  virtual void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                               DskCardContextCache* cache) = 0;
  // A card's computed damage will kill the monster.
  virtual void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) = 0;
};

class IOnCharacterDeathInfluence {
  VYR_DECLARE_INTERFACE(IOnCharacterDeathInfluence)
 public:
  virtual void OnCharacterDeath(DskDungeon* arena, DskCharacterObj* hero) = 0;
};

class IOnVictoryInfluence {
  VYR_DECLARE_INTERFACE(IOnVictoryInfluence)
 public:
  virtual void OnVictory(DskDungeon* arena) = 0;
};

// The mana a hero starts the turn with.
class IModifyManaInfluence {
  VYR_DECLARE_INTERFACE(IModifyManaInfluence)
 public:
  virtual int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) = 0;
};

// The number of cards a hero draws at the start of the turn.
class IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_INTERFACE(IModifyBeginTurnDrawInfluence)
 public:
  virtual int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) = 0;
};

class IKeepCardsInHand {
  VYR_DECLARE_INTERFACE(IKeepCardsInHand)
 public:
  virtual bool KeepsCardsInHand(DskCharacterObj* hero) = 0;
};

class IOnDiscardHand {
  VYR_DECLARE_INTERFACE(IOnDiscardHand)
 public:
  // The end of the hero's turn, whether or not the hand is kept.
  virtual void OnDiscardHand(DskDungeon* arena, DskCharacterObj* hero) = 0;
  // The hand is about to go to the discard pile (no influence keeps it).
  virtual void OnHandDiscarding(DskDungeon* arena, DskCharacterObj* hero) {}
};

class IKeepPlayerBlockInfluence {
  VYR_DECLARE_INTERFACE(IKeepPlayerBlockInfluence)
 public:
  virtual bool KeepsBlock(DskCharacterObj* hero) = 0;
};

class ICantBePlayedInfluence {
  VYR_DECLARE_INTERFACE(ICantBePlayedInfluence)
 public:
  virtual bool CanBePlayed(DskCardContext context) = 0;
};

class IModifyCostCheckInfluence {
  VYR_DECLARE_INTERFACE(IModifyCostCheckInfluence)
 public:
  virtual bool IgnoresCostCheck(DskCardContext context) = 0;
};

// A hero value a card block changes: kind 0 block, 1 HP, 2 maximum HP, 3 mana, 4 strength, 5 gems.
class ICardParamValueModifierInfluence {
  VYR_DECLARE_INTERFACE(ICardParamValueModifierInfluence)
 public:
  virtual int32_t GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver,
                                        int32_t value) = 0;
};

class IFilterCardAddInfluence {
  VYR_DECLARE_INTERFACE(IFilterCardAddInfluence)
 public:
  virtual void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) = 0;
  virtual void OnCardAddedToPile(DskCharacterDungeonComponent* owner, DskCardInstance* card, uint8_t pile) = 0;
};

// While any influence implements it, co-op card uses go through the co-op card-use controller.
class IMultiplayerCardUseInfluence {
  VYR_DECLARE_INTERFACE(IMultiplayerCardUseInfluence)
 public:
  // Whether the use is accepted.
  virtual bool OnMultiplayerCardUse(DskCardContext context) = 0;
};

// Set off by the activate-influence card block.
class ICardActivable {
  VYR_DECLARE_INTERFACE(ICardActivable)
 public:
  virtual void Activate(DskCardContext context) = 0;
};

class IModifyHPLossCostInfluence {
  VYR_DECLARE_INTERFACE(IModifyHPLossCostInfluence)
 public:
  virtual int16_t ModifyHPLossCost(DskCardContext context, int16_t cost) = 0;
};
