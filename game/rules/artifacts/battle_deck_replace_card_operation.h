/*
 * Declares the swap operation: two single-card groups name the class to take out and the class to
 * put in, and count limits the exchanges. Perform and Serialize work on these same three values.
 */
#pragma once
// Battle-deck operation that swaps cards of one class in the hero's draw pile for cards of another,
// for one battle.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/content/card_class.h"

class DskCharacterDungeonComponent;

class DskBattleDeckReplaceCardOperation : public DskBattleDeckOperation {
  VYR_DECLARE_CLASS(DskBattleDeckReplaceCardOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The values are the group indexes used by SetGroup, so they must stay below the group count of
  // 2.
  enum Group : Vyr::VyrGroup { CARD_TO_REPLACE = 0, REPLACEMENT_CARD = 1 };

  explicit DskBattleDeckReplaceCardOperation(std::string name = "unnamed");
  ~DskBattleDeckReplaceCardOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterDungeonComponent* piles) override;
  DskCardClass* GetCardToReplace() const { return toReplace_.Get(); }
  DskCardClass* GetReplacementCard() const { return replacement_.Get(); }

  // An upper limit, not a demand; 0 leaves the pile as it is.
  uint8_t count = 1;

 private:
  Vyr::SingleObjectDynGroup<DskCardClass> toReplace_;
  Vyr::SingleObjectDynGroup<DskCardClass> replacement_;
};
