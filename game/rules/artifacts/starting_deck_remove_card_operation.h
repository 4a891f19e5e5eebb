#pragma once
// Starting-deck operation that removes up to "Count" cards of a class from the hero's deck, the first
// in deck order.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "game/rules/artifacts/starting_deck_operation.h"

class DskCardClass;
class DskCharacterInstanceBase;

class DskStartingDeckRemoveCardOperation : public DskStartingDeckOperation {
  VYR_DECLARE_CLASS(DskStartingDeckRemoveCardOperation)
 public:
  explicit DskStartingDeckRemoveCardOperation(std::string name = "unnamed");
  ~DskStartingDeckRemoveCardOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterInstanceBase* hero) override;

  DskCardClass* GetCard() const { return DskStartingDeckOperation::GetCard(0); }
  uint8_t count = 1;

 private:
  Vyr::SingleObjectDynGroup<DskCardClass> card_;
};
