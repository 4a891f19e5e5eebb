#pragma once
// The artifact behaviour that reshapes the hero's own deck for the rest of the run when the
// artifact is gained, and its operations: add, remove or replace cards, or replace the whole deck
// with a list plus random cards by rarity. Every change is a run event, so a replayed log rebuilds
// the deck without running them again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/run/pickup_behaviours.h"

class DskCardClass;
class DskCardInstance;
class DskCharacterInstanceBase;

class DskStartingDeckOperation : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskStartingDeckOperation)
 public:
  static constexpr uint8_t kVersion = 1;

  explicit DskStartingDeckOperation(std::string name);
  ~DskStartingDeckOperation() override;

  virtual void Perform(DskCharacterInstanceBase* hero) = 0;

  // The first `count` cards of the deck, in deck order, whose class has the name of `cls`.
  static std::vector<DskCardInstance*> SelectCards(DskCharacterInstanceBase* hero, const DskCardClass& cls,
                                                   uint8_t count);
  static void PushAdd(DskCharacterInstanceBase* hero, DskCardClass* cls);
  static void PushRemove(DskCharacterInstanceBase* hero, DskCardInstance* card);

 protected:
  // One card class held in a group and stored by name; a loaded name resolves over every card
  // group, and a name no group has leaves the group empty.
  bool SerializeCard(Vyr::ObjectSerializator* serializator, Vyr::VyrGroup group);
  DskCardClass* GetCard(Vyr::VyrGroup group) const;
};

// Adds "Count" cards of a class.
class DskStartingDeckAddCardOperation : public DskStartingDeckOperation {
  VYR_DECLARE_CLASS(DskStartingDeckAddCardOperation)
 public:
  explicit DskStartingDeckAddCardOperation(std::string name = "unnamed");
  ~DskStartingDeckAddCardOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterInstanceBase* hero) override;

  DskCardClass* GetCard() const { return DskStartingDeckOperation::GetCard(0); }
  uint8_t count = 1;

 private:
  Vyr::SingleObjectDynGroup<DskCardClass> card_;
};

// Removes up to "Count" cards of a class, the first in deck order.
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

// Replaces up to "Count" cards of a class, each removal followed by its replacement.
class DskStartingDeckReplaceCardOperation : public DskStartingDeckOperation {
  VYR_DECLARE_CLASS(DskStartingDeckReplaceCardOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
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

// Replaces the whole deck with "New deck" and random cards of the hero's class by rarity, drawn
// from an engine seeded with the hero's creation time.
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

// Runs its operations in order when its artifact is gained live.
class DskModifyStartingDeckBehaviour : public DskArtifactOnPickupBehaviour {
  VYR_DECLARE_CLASS(DskModifyStartingDeckBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { OPERATIONS = 0 };

  explicit DskModifyStartingDeckBehaviour(std::string name = "unnamed");
  ~DskModifyStartingDeckBehaviour() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The name rule, and at least one operation.
  bool Validate() override;
  void OnPickup(DskCharacterInstanceBase* hero) override;

  Vyr::StdVectorDynGroup<DskStartingDeckOperation>& Operations() { return operations_; }

 private:
  Vyr::StdVectorDynGroup<DskStartingDeckOperation> operations_;
};
