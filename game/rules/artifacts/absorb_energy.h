/*
 * Supplies the artifact name and parameter that AddArtifactBase::Execute uses to give the
 * artifact, and describes the action through its id and three yes-or-no answers.
 */
#pragma once
// Location action that gives the glowing crystal artifact.
#include <string>
#include <utility>

#include "game/rules/artifacts/add_artifact_base.h"

namespace DskLocationActions {

class AbsorbEnergy : public AddArtifactBase {
  VYR_DECLARE_CLASS(AbsorbEnergy)
 public:
  explicit AbsorbEnergy(std::string name) : AddArtifactBase(std::move(name)) {}

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "absorb_energy"; }

  // Execute looks the artifact class up by this text, so it must match a class name the artifact
  // manager knows.
  std::string GetArtifactName() const override { return "glowing_crystal_self"; }
  std::string GetArtifactParameter(const DskLocationItemList&) const override { return std::string(); }
};

}  // namespace DskLocationActions
