#pragma once
// Artifact behaviour that changes a hero's draw pile for one battle: cards added, taken out,
// swapped, or the whole pile replaced. The run deck is not touched; the next battle starts from it.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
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

namespace DskBattleDeckOperationShared {

DskCardClass* FindCard(const std::string& name);

}  // namespace DskBattleDeckOperationShared
