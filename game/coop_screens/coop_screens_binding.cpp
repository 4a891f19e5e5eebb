#include "game/coop_screens/coop_screens_binding.h"

#include <utility>

#include "game/coop_net/coop_screen_edges.h"
#include "game/coop_screens/battle_leave.h"
#include "game/coop_screens/connecting_screen.h"
#include "game/coop_screens/connection_lost_transition.h"
#include "game/screens/navigator.h"

namespace DskCoopScreens {

void BindRulesEdges() {
  DskCoopEdges::ConnectingScreen() = []() -> Vyr::StrongRef<Vyr::AppObject> {
    return Vyr::StrongRef<Vyr::AppObject>(new DskConnectingGUI("Connecting GUI"));
  };
  DskCoopEdges::QueueLeaveBattleForParty() = [](DskBattleControllerMulti* battle, std::string marker,
                                                std::function<void()> first, std::function<void()> last) {
    return DskQueueLeaveBattleForParty(battle, std::move(marker), std::move(first), std::move(last));
  };
  DskCoopEdges::ShowBattleNotice() = &DskShowBattleNotice;
  DskCoopEdges::ClosePauseWindow() = &DskClosePauseWindow;
  DskCoopEdges::MakeConnectionLostTransition() = &DskMakeConnectionLostTransition;
}

}  // namespace DskCoopScreens
