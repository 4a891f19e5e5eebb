#pragma once
// Starting-deck operation that replaces the whole deck with "New deck" and random cards of the hero's
// class by rarity, drawn from an engine seeded with the hero's creation time.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "game/rules/artifacts/starting_deck_operation.h"

class DskCardClass;
class DskCharacterInstanceBase;

class DskStartingDeckReplaceStartingDeckOperation : public DskStartingDeckOperation {
  VYR_DECLARE_CLASS(DskStartingDeckReplaceStartingDeckOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The rarities of the random counts, in record order.
  static constexpr uint8_t kRarities[4] = {3, 0, 1, 2};

  explicit DskStartingDeckReplaceStartingDeckOperation(std::string name = "unnamed");
  ~DskStartingDeckReplaceStartingDeckOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterInstanceBase* hero) override;
  // The random cards, sorted by class name: at least one attack among them when any can be had.
  void AddRandomCards(DskCharacterInstanceBase* hero);

  Vyr::StdVectorDynGroup<DskCardClass>& NewDeck() { return newDeck_; }
  // Starter, common, rare and legendary.
  uint8_t randomCounts[4] = {0, 0, 0, 0};

 private:
  Vyr::StdVectorDynGroup<DskCardClass> newDeck_;
};
