/*
 * Declares an operation whose one group of card classes describes the complete new pile; Serialize
 * or NewDeck fills it and Perform reads it at the time of the call.
 */
#pragma once
// Battle-deck operation that replaces the hero's whole draw pile for one battle.
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/content/card_class.h"

class DskCharacterDungeonComponent;

class DskBattleDeckReplaceBattleDeckOperation : public DskBattleDeckOperation {
  VYR_DECLARE_CLASS(DskBattleDeckReplaceBattleDeckOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { NEW_DECK = 0 };

  explicit DskBattleDeckReplaceBattleDeckOperation(std::string name = "unnamed");
  ~DskBattleDeckReplaceBattleDeckOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterDungeonComponent* piles) override;
  // Hands out the group itself, not a copy, so a caller's changes show in the next Perform.
  Vyr::StdVectorDynGroup<DskCardClass>& NewDeck() { return newDeck_; }

 private:
  Vyr::StdVectorDynGroup<DskCardClass> newDeck_;
};
