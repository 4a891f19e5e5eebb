#pragma once
// On the monster's death, gives cards of one type to the killer, the sector hero or every living
// hero, into a chosen pile (the hand spilling into the discard pile once full).
#include <cstdint>
#include <string>

#include "game/rules/monsters/monster_feature_on_death.h"

class EmwDungObj;
class EmwDungeonBase;

class DskMonsterFeatureOnDeath_GiveCard : public DskMonsterFeatureOnDeath {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_GiveCard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr size_t kFullHand = 10;
  static constexpr uint8_t kLastPile = 5;
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}

  std::string cardType;
  uint8_t cardCount = 1;
  // 0 hand (the discard pile once the hand holds 10), 1 draw, 2 discard, 3 exhaust, 4 played, 5 void.
  uint8_t cardDestination = 0;
  // 0 the killer, 1 the sector hero, 2 every living hero.
  uint8_t receivers = 0;
};
