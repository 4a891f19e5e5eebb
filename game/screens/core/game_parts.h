#pragma once
// The parts of the game object that come from the screens above it. The game object makes and asks
// them through one slot, bound at start-up by the program (DskGameLayer::BindRulesEdges) and
// required: unbound, each call is an error line and the game object goes without the part.
#include "engine/core/edges.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/resource_class.h"

class DuskvaneGame;

namespace Vyr {
class AppLoaderLayer;
class Object;
}  // namespace Vyr

class IDskGameParts {
 public:
  virtual ~IDskGameParts() = default;
  // The new game object's collectors of the player's progress, into its services: the leaderboards,
  // then the achievement collector.
  virtual void AddProgressCollectors(DuskvaneGame& game) = 0;
  // A new lighting hub, in no group yet.
  virtual Vyr::StrongRef<Vyr::Object> NewLightingHub() = 0;
  // The octopus voicelines' content manager, in no group yet.
  virtual Vyr::StrongRef<Vyr::Object> NewOctopusVoicelines() = 0;
  // Queues the loading of a manager NewOctopusVoicelines made, once it is among the game's managers.
  virtual void QueueOctopusVoicelines(Vyr::Object* manager, Vyr::AppLoaderLayer* loader,
                                      DskResourceList* resources) = 0;
  // The pad's controller, in no group yet.
  virtual Vyr::StrongRef<Vyr::Object> NewGamepadController() = 0;
  // The listener of friends' invites, having looked at the invite the program was started with.
  virtual Vyr::StrongRef<Vyr::Object> NewFriendInviteListener() = 0;
  // Once the main menu is open: the debug battle the command line asked for, then the co-op quick
  // play check in the game's services.
  virtual void StartDebugPlay(DuskvaneGame& game) = 0;
};

struct DskGamePartsEdges {
  Vyr::EdgeSlot<IDskGameParts> Parts{"game object: parts from the screens above"};
};

DskGamePartsEdges& GetDskGamePartsEdges();
