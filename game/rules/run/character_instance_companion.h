#pragma once
// A single-player hero's computer-controlled ally: a run state of its own, driven by its companion
// class, levelled floor by floor and saved only inside its hero's save.
#include <cstdint>
#include <string>

#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/run/character_instance_base.h"

namespace Vyr {
class RandomEngine;
}

struct DskCompanionDeckChange;

class DskCharacterInstanceCompanion : public DskCharacterInstanceBase {
  VYR_DECLARE_CLASS(DskCharacterInstanceCompanion)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskCharacterInstanceCompanion(std::string name);
  ~DskCharacterInstanceCompanion() override;

  // Passes the event to the parents that are not heroes.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The base record, a version byte 1 and the companion class's name.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The class's floor-1 health, cards and artifacts, the run map and a path for floor 1.
  bool ReInit() override;
  bool Validate() override;
  void InitGroups() override;
  // A companion is saved with its hero only: both only log.
  void SaveContinuingRun() override;
  void SaveFinishedRun() override;

  // Raises the companion floor by floor until its "Floor" reaches the target.
  void LevelUpTo(int32_t targetFloor);
  // The health, card and artifact changes between two floor configurations.
  void ApplyFloorLevelUp(DskCompanionFloorConfig& from, DskCompanionFloorConfig& to, bool announce);
  // A card of the companion's hand of that "Companion Style" (not the excluded one) that can be played
  // now, chosen by weighted chance; with `mayFallBack` and none of that style, one of the other
  // style. Null when there is none or the companion is not in a battle.
  DskCardInstance* ChooseCardToPlay(uint8_t style, DskCardInstance* excluded, bool mayFallBack);
  // A card's weight in that choice: its base score, its rarity's bonus, 5 per point its cost fell
  // and 2 when it is free; at least 1.
  static int64_t GetCardPlayWeight(const DskCardInstance* card);
  // Moves the companion from its hero's "Companions" to "Past Companions".
  void Retire();
  // IDskBattleCharacter: the companion shows the cards it would play at its turn's start.
  bool IsCompanion() override { return true; }
  void ShowCompanionPair() override;

  DskCompanionClass* GetCompanionClass() const { return companionClass_.Get(); }
  void SetCompanionClass(DskCompanionClass* cls) { companionClass_ = cls; }

 private:
  // Hands the common game screen a companion notice of the change: the card added or removed, or the
  // old and the new name of an upgrade. Nothing without that screen.
  void AnnounceCardChange(const DskCompanionDeckChange& change);

  Vyr::StrongRef<DskCompanionClass> companionClass_;
};

