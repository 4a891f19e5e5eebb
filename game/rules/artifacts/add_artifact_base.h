#pragma once
// Base of the location actions that give one artifact named by the type, with a parameter text drawn
// from the items.
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class AddArtifactBase : public DskLocationActionType {
  VYR_DECLARE_CLASS(AddArtifactBase)
 public:
  explicit AddArtifactBase(std::string name) : DskLocationActionType(std::move(name)) {}

  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override { return true; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  virtual std::string GetArtifactName() const = 0;
  virtual std::string GetArtifactParameter(const DskLocationItemList& items) const = 0;
};

}  // namespace DskLocationActions
