#pragma once
// Battle-deck operation that adds cards of a class at the end of the hero's draw pile for one battle.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/content/card_class.h"

class DskCharacterDungeonComponent;

class DskBattleDeckAddCardOperation : public DskBattleDeckOperation {
  VYR_DECLARE_CLASS(DskBattleDeckAddCardOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CARD = 0 };

  explicit DskBattleDeckAddCardOperation(std::string name = "unnamed");
  ~DskBattleDeckAddCardOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterDungeonComponent* piles) override;
  DskCardClass* GetCard() const { return card_.Get(); }

  uint8_t count = 1;

 private:
  Vyr::SingleObjectDynGroup<DskCardClass> card_;
};
