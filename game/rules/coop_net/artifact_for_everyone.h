#pragma once
// A party action that also gives its artifact to the acting hero, so it is always available.
#include <string>
#include <utility>

#include "game/rules/coop_net/multiplayer_action.h"

namespace DskLocationActions {

class ArtifactForEveryone : public MultiplayerAction {
  VYR_DECLARE_CLASS(ArtifactForEveryone)
 public:
  explicit ArtifactForEveryone(std::string name) : MultiplayerAction(std::move(name)) {}
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override { return true; }
};

}  // namespace DskLocationActions
