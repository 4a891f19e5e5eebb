#pragma once
// Artifact behaviour that changes a hero's draw pile for one battle: cards added, taken out,
// swapped, or the whole pile replaced. The run deck is not touched; the next battle starts from it.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/card_class.h"

class DskCharacterDungeonComponent;

// One change of the draw pile. Cards are named in the record and resolved through the card manager.
class DskBattleDeckOperation : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskBattleDeckOperation)
 public:
  static constexpr uint8_t kVersion = 1;

  explicit DskBattleDeckOperation(std::string name);
  ~DskBattleDeckOperation() override;

  virtual void Perform(DskCharacterDungeonComponent* piles) = 0;

 protected:
  // A new card of the class at the end of the draw pile, with a fresh id of the piles' hero.
  static void MakeCard(DskCharacterDungeonComponent* piles, DskCardClass* cls);
  // The first card of the class in the draw pile moved to the void pile; false when there is none.
  static bool TakeOut(DskCharacterDungeonComponent* piles, DskCardClass* cls);
  // The version byte, read or written; only 1 reads.
  static bool SerializeVersion(Vyr::ObjectSerializator* serializator);
  // A card of a single-card group as its name (empty when not set); a read name is resolved.
  bool SerializeCard(Vyr::ObjectSerializator* serializator, Vyr::VyrGroup group,
                     Vyr::SingleObjectDynGroup<DskCardClass>& card);
};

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

class DskBattleDeckRemoveCardOperation : public DskBattleDeckOperation {
  VYR_DECLARE_CLASS(DskBattleDeckRemoveCardOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CARD = 0 };

  explicit DskBattleDeckRemoveCardOperation(std::string name = "unnamed");
  ~DskBattleDeckRemoveCardOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterDungeonComponent* piles) override;
  DskCardClass* GetCard() const { return card_.Get(); }

  uint8_t count = 1;

 private:
  Vyr::SingleObjectDynGroup<DskCardClass> card_;
};

class DskBattleDeckReplaceCardOperation : public DskBattleDeckOperation {
  VYR_DECLARE_CLASS(DskBattleDeckReplaceCardOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CARD_TO_REPLACE = 0, REPLACEMENT_CARD = 1 };

  explicit DskBattleDeckReplaceCardOperation(std::string name = "unnamed");
  ~DskBattleDeckReplaceCardOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterDungeonComponent* piles) override;
  DskCardClass* GetCardToReplace() const { return toReplace_.Get(); }
  DskCardClass* GetReplacementCard() const { return replacement_.Get(); }

  uint8_t count = 1;

 private:
  Vyr::SingleObjectDynGroup<DskCardClass> toReplace_;
  Vyr::SingleObjectDynGroup<DskCardClass> replacement_;
};

class DskBattleDeckReplaceBattleDeckOperation : public DskBattleDeckOperation {
  VYR_DECLARE_CLASS(DskBattleDeckReplaceBattleDeckOperation)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { NEW_DECK = 0 };

  explicit DskBattleDeckReplaceBattleDeckOperation(std::string name = "unnamed");
  ~DskBattleDeckReplaceBattleDeckOperation() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Perform(DskCharacterDungeonComponent* piles) override;
  Vyr::StdVectorDynGroup<DskCardClass>& NewDeck() { return newDeck_; }

 private:
  Vyr::StdVectorDynGroup<DskCardClass> newDeck_;
};

// The battle-deck operations of an artifact, performed in order at the start of every battle.
class DskModifyBattleDeckBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskModifyBattleDeckBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { OPERATIONS = 0 };

  explicit DskModifyBattleDeckBehaviour(std::string name = "unnamed");
  ~DskModifyBattleDeckBehaviour() override;

  // No record of its own: the operations are written as children, in an order that reads back the same.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The name rule, and a list that is not empty.
  bool Validate() override;
  // Every operation on the piles, in list order.
  void Perform(DskCharacterDungeonComponent* piles);

  Vyr::StdVectorDynGroup<DskBattleDeckOperation>& Operations() { return operations_; }

 private:
  Vyr::StdVectorDynGroup<DskBattleDeckOperation> operations_;
};
