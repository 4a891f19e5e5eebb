#pragma once
// What the run screens ask of the screens above them: the location after the rewards and the co-op
// connection a screen of the step holds, the almanac's leaderboards and run details. Bound once at
// start-up by the program (DskGameLayer::BindRulesEdges) and required, as the rules' edges are.
#include <cstdint>

#include "engine/core/edges.h"
#include "engine/core/ref_obj.h"

class DskCharacterInstanceBase;
class DskLobbyConnection;
struct DskRetireSummary;

namespace Vyr {
class GUIWidget;
class Object;
}  // namespace Vyr

// A finished run's figures as the leaderboards count them.
struct DskRunScores {
  int32_t torment = 0;
  int32_t score = 0;
  int32_t seconds = 0;
  bool won = false;
};

struct DskRunScreensEdges {
  // The co-op connection the screen holds for the step, else null.
  Vyr::Hook<DskLobbyConnection*(Vyr::Object* screen)> LobbyConnectionHeldBy{"run screens: lobby connection held by"};
  // Puts the location screen of the hero's step into the application in place of the screens there.
  Vyr::Hook<void(float screenTime, DskCharacterInstanceBase* hero, DskLobbyConnection* lobby, int32_t partyVariant)>
      OpenLocation{"run screens: open location"};
  // The finished run on the leaderboards of the game object, when it has them.
  Vyr::Hook<void(DskCharacterInstanceBase* hero, const DskRunScores& scores)> UploadRunScores{
      "run screens: upload run scores"};
  // The almanac's details of the finished run.
  Vyr::Hook<Vyr::StrongRef<Vyr::GUIWidget>(const DskRetireSummary& info)> NewRunDetails{"run screens: run details"};
};

DskRunScreensEdges& GetDskRunScreensEdges();
