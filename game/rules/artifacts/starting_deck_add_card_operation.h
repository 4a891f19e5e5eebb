/*
 * Declares the operation as a card class held in a group plus a count, both stored by Serialize
 * and read by Perform.
 */
#pragma once
// Starting-deck operation that adds "Count" cards of a class to the hero's deck.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "game/rules/artifacts/starting_deck_operation.h"

class DskCardClass;
class DskCharacterInstanceBase;

class DskStartingDeckAddCardOperation : public DskStartingDeckOperation {
  VYR_DECLARE_CLASS(DskStartingDeckAddCardOperation)
 public:
  explicit DskStartingDeckAddCardOperation(std::string name = "unnamed");
  ~DskStartingDeckAddCardOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterInstanceBase* hero) override;

  // Fixes the group index at 0 and hides the base overload, which is why the call is qualified.
  DskCardClass* GetCard() const { return DskStartingDeckOperation::GetCard(0); }
  uint8_t count = 1;

 private:
  // The constructor registers this member's address as group 0, so it must live as long as that
  // registration.
  Vyr::SingleObjectDynGroup<DskCardClass> card_;
};
