#pragma once
// Companions: computer-controlled allies that join a hero's run. A companion class names the hero
// class and look it is drawn as, when it is offered, and one floor config per run floor with its
// maximum HP and the cards and artifacts it gains or loses on reaching that floor.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_floor_config.h"

class DskCompanionFloorConfig;

class DskCardClass;

class DskArtifactClass;

namespace Vyr {
class RandomEngine;
}
class DskArtifactClass;
class DskCardClass;
class DskCharacterLook;
class DskCharacterInstanceBase;
class DskCharacterInstanceCompanion;

class DskCompanionClass : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskCompanionClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  static constexpr int kFloorCount = 12;
  enum Group : Vyr::VyrGroup { FLOORS = 0 };

  explicit DskCompanionClass(std::string name);
  ~DskCompanionClass() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // What the class makes: the companion's run state, named after it, with its hero class and look,
  // started.
  Vyr::StrongRef<DskCharacterInstanceCompanion> CreateInstance();
  // The companion made for a hero: the hero's game variant, and unlocked companion torments whose
  // points match the hero's torment points as closely as possible from below.
  Vyr::StrongRef<DskCharacterInstanceCompanion> CreateInstanceForCharacter(DskCharacterInstanceBase* hero,
                                                                           Vyr::RandomEngine& random);

  // The texts "<object name>_name" and "<object name>_desc".
  std::string GetLocalizedName() const;
  std::string GetDescription() const;
  // The look named by "Look" in the look manager; null, with an error, when there is none.
  DskCharacterLook* GetCharacterLook() const;

  // "Unlock Exp", or 0 while the rarity is 0.
  uint32_t GetUnlockExp() const { return rarity != 0 ? unlockExp : 0; }
  void SetUnlockExp(uint32_t exp) { unlockExp = exp; }
  bool GetDefineTormentRange() const { return defineTormentRange_; }
  // Turning the range off resets it to (0, 99).
  void SetDefineTormentRange(bool define);

  // The cards of the first floor config of floor 1, applied in order to an empty list.
  std::vector<DskCardClass*> GetStartCards() const;
  // The artifacts of the floor configs of floors 1 to `floorCount`, applied in floor order.
  std::vector<DskArtifactClass*> GetArtifactsUpToFloor(int floorCount) const;
  // Applies one floor config's artifact configs, in order, to the list.
  void ApplyFloorArtifacts(DskCompanionFloorConfig& floorConfig, int floorNumber,
                           std::vector<DskArtifactClass*>& artifacts) const;

  // The hero class and look exist; an empty class is valid.
  bool ValidateCharacters() const;
  // Every floor config validates and no card is removed before it was added.
  bool ValidateFloorConfigs();

  // The first floor config of that floor number, or null.
  DskCompanionFloorConfig* FindFloor(uint16_t floorNumber) const;
  Vyr::StdListDynGroup<DskCompanionFloorConfig>& Floors() { return floors_; }

  uint32_t unlockExp = 0;
  Vyr::Point2D<uint16_t> tormentRange{0, 0};
  // 0 needs no unlock; 1 to 3 are badge rarities.
  uint8_t rarity = 0;
  int32_t ai = 0;
  // Object names of the companion's hero class and look.
  std::string className;
  std::string look;
  // Kept in the record; nothing reads them.
  bool reservedFlag = true;
  std::string reservedText;

 private:
  bool defineTormentRange_ = false;
  Vyr::StdListDynGroup<DskCompanionFloorConfig> floors_;
};

namespace DskCompanionClassShared {

constexpr uint32_t kOwnedAndSaved = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
bool HasSign(const std::string& name);

}  // namespace DskCompanionClassShared
