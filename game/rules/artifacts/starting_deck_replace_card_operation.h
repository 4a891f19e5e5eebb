/*
 * Pairs a card class to take out of the starting deck with the one that takes its place, for a
 * hero passed to Perform. Each class sits in its own single-object group, and the getters read
 * them through GetCard by group index.
 */
#pragma once
// Starting-deck operation that replaces up to "Count" cards of a class, each removal followed by its
// replacement.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "game/rules/artifacts/starting_deck_operation.h"

class DskCardClass;
class DskCharacterInstanceBase;

class DskStartingDeckReplaceCardOperation : public DskStartingDeckOperation {
  VYR_DECLARE_CLASS(DskStartingDeckReplaceCardOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The getters pass these values to GetCard as group indices, so they must stay in step with the
  // slots the two groups occupy.
  enum Group : Vyr::VyrGroup { TO_REPLACE = 0, REPLACEMENT = 1 };

  explicit DskStartingDeckReplaceCardOperation(std::string name = "unnamed");
  ~DskStartingDeckReplaceCardOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterInstanceBase* hero) override;

  DskCardClass* GetCardToReplace() const { return GetCard(TO_REPLACE); }
  DskCardClass* GetReplacement() const { return GetCard(REPLACEMENT); }
  uint8_t count = 1;

 private:
  Vyr::SingleObjectDynGroup<DskCardClass> toReplace_;
  Vyr::SingleObjectDynGroup<DskCardClass> replacement_;
};
