#pragma once
// Location action that gives the tinker artifact, made from a card class of the hero's pool drawn with
// the offer.
#include <string>
#include <utility>

#include "game/rules/artifacts/add_artifact_base.h"

namespace DskLocationActions {

class Tinker : public AddArtifactBase {
  VYR_DECLARE_CLASS(Tinker)
 public:
  explicit Tinker(std::string name) : AddArtifactBase(std::move(name)) {}

  // An influence card of the hero's pool, weighted by the floor's rarity weights and its own weight;
  // never one of rarity 3 or 4. Null when none qualifies.
  static DskCardClass* PickCardClass(DskLocationGenerationContext& context);

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "tinker"; }

  // One item: an object named after the picked card class (unnamed when none).
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  // Only with a card drawn: a trinket made from no card gives nothing and fails at every battle start.
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  std::string GetArtifactName() const override { return "tinker"; }
  std::string GetArtifactParameter(const DskLocationItemList& items) const override;
};

}  // namespace DskLocationActions
