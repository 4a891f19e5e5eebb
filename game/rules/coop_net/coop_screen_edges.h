#pragma once
// What the co-op rules and the co-op battle ask of the screens above them. Each edge is named,
// bound once at start-up by the co-op screens (DskCoopScreens::BindRulesEdges) and required: a call
// through an unbound one is an error line, and the wiring check lists it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/edges.h"
#include "engine/core/ref_obj.h"
#include "game/rules/edges/screen_ids.h"

namespace Vyr {
class Object;
}  // namespace Vyr

class DskBattleControllerMulti;
class DskCharacterClass;
class DskCharacterInstanceMulti;
class DskMultiplayerCheck;

// A notice to the player in a co-op battle: the game's notice box with only its confirm button, by the
// string table's keys of its title and text.
struct DskBattleNotice {
  const char* title = "";
  const char* text = "";
};

// What the co-op rules ask of the game object and of the screens around the party and the battle.
class IDskCoopShell {
 public:
  virtual ~IDskCoopShell() = default;
  // The game's check of the multiplayer services; null without a game object.
  virtual DskMultiplayerCheck* GetMultiplayerCheck() = 0;
  // Whether a class may be chosen (recording an unlock it earned in the global progress).
  virtual bool IsClassUnlocked(DskCharacterClass* cls) = 0;
  // Whether the player muted this teammate's pings; false without a common screen.
  virtual bool IsMuted(DskCharacterInstanceMulti* teammate) = 0;
  // Whether the battle screen shows the local player's turn.
  virtual bool IsLocalTurnShown(Vyr::Object* battleScreen) = 0;
};

// The analytics events of the co-op party; each is posted to the game object as the analytics disconnect event.
class IDskCoopAnalytics {
 public:
  virtual ~IDskCoopAnalytics() = default;
  // A battle's disconnect ended: the origin of the standard report, and the decision (1 stay, 0 retreat).
  virtual void StandardDisconnect(int32_t origin, int32_t decision) = 0;
  // The lobby binding was set up again.
  virtual void LobbyReinit(bool inDungeon) = 0;
};

struct DskCoopEdges {
  Vyr::EdgeSlot<IDskCoopShell> Shell{"coop: game and screens around the party"};
  Vyr::EdgeSlot<IDskCoopAnalytics> Analytics{"coop: analytics"};

  // From a running co-op battle to the party screen: `first`, the marker, the party screen, `last`;
  // queued on the navigator when there is one. The result is the screen transition.
  using LeaveBattleForParty = Vyr::StrongRef<Vyr::RefObj>(DskBattleControllerMulti* battle, std::string marker,
                                                          std::function<void()> first, std::function<void()> last);
  Vyr::Hook<LeaveBattleForParty> QueueLeaveBattleForParty{"coop: leave battle for party"};
  // Closes the pause window when one is open.
  Vyr::Hook<void()> ClosePauseWindow{"coop: close pause window"};
};

DskCoopEdges& GetDskCoopEdges();
