// The run screens' edges, bound to the screens above them: the location, the co-op connection's
// runner and the almanac.
#include <ctime>

#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/screens/run_screens/run_screens_edges.h"

namespace DskGameLayer {
namespace {

// Gives the edge a plain function with the exact signature its pointer expects, and forwards to
// the location screen.
void OpenLocation(float screenTime, DskCharacterInstanceBase* hero, DskLobbyConnection* lobby, int32_t partyVariant) {
  DskLocationGUI::Open(screenTime, hero, lobby, partyVariant);
}

// Every run's torment level; a won run's score and time too; a lost endless run's floor.
void UploadRunScores(DskCharacterInstanceBase* hero, const DskRunScores& scores) {
  // Without a game object or its leaderboards nothing is uploaded.
  DuskvaneGame* game = DuskvaneGame::Instance();
  DskLeaderboardCollection* boards = game ? game->GetLeaderboards() : nullptr;
  if (!boards) return;
  // Taken once, so that the uploads of one run cannot fall on different dates around midnight.
  const DskLeaderboardDate date = DskLeaderboardDate::FromUtc(std::time(nullptr));
  boards->GetBoard(DskLeaderboardCollection::HIGHEST_TORMENT)->UploadScore(hero, scores.torment, date);
  // A win at torment 3 in 1500 seconds sends 3 to the torment board, the score with 3 and 1500 as
  // details, and 1500 with 3 as its detail to the speedrun board.
  if (scores.won) {
    boards->GetBoard(DskLeaderboardCollection::BEST_RUN)
        ->UploadScore(hero, scores.score, date, {scores.torment, scores.seconds});
    boards->GetBoard(DskLeaderboardCollection::SPEEDRUN)->UploadScore(hero, scores.seconds, date, {scores.torment});
  } else if (hero && hero->gameVariant == GAME_VARIANT_ENDLESS) {
    // Reached only when the run was not won. A lost run of another variant uploads its torment
    // level and nothing more.
    boards->UploadEndlessFloor(hero, hero->GetCharParam(CP_FLOOR));
  }
}

Vyr::StrongRef<Vyr::GUIWidget> NewRunDetails(const DskRetireSummary& info) {
  Vyr::StrongRef<DskRunDetailsFrame> details(new DskRunDetailsFrame("Run Summary"));
  // The summary is converted to the frame's own data before the widget is handed out, so the
  // caller receives it already filled.
  details->Init(DskRunDetailsData::FromFinishInfo(info));
  return Vyr::StrongRef<Vyr::GUIWidget>(details.Get());
}

}  // namespace

// The run screens call upward through these function pointers, so this has to run before one of
// them is used.
void BindRunScreensEdges() {
  DskRunScreensEdges& edges = GetDskRunScreensEdges();
  edges.LobbyConnectionHeldBy = &DskLobbyConnectionRunner::HeldBy;
  edges.OpenLocation = &OpenLocation;
  edges.UploadRunScores = &UploadRunScores;
  edges.NewRunDetails = &NewRunDetails;
}

}  // namespace DskGameLayer
