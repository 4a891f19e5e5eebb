#pragma once
// The running battle as the influences see it. The battle's flow and its controllers sit above the
// influences; the controller implements this, and an influence reaches the arena, the screen, the
// heroes and the other co-op players only through it.
#include <cstdint>
#include <vector>

#include "game/rules/content/influence_battle_hooks.h"

namespace Vyr {
struct VyrEvent;
}
class DskDungeon;
class DskInfluenceController;
struct DskCardContext;

class IDskRunningBattle : public IDskInfluenceBattle {
 public:
  // The battle's event hub: the event goes to the state, the influences, the screen and the arena.
  virtual int ProcessEvent(Vyr::VyrEvent* event) = 0;
  // The heroes' run states, the local one first.
  virtual void GetCharacters(std::vector<Vyr::Object*>& out) = 0;
  // While the arena still refers to the card context.
  virtual bool IsCardPlayPending(const DskCardContext& context) = 0;
  virtual DskDungeon* GetArena() const = 0;
  // The battle screen; null without one.
  virtual Vyr::Object* GetScreen() const = 0;
  virtual DskInfluenceController* GetInfluenceController() const = 0;
  virtual uint32_t GetRound() const = 0;
  // The players connected to the battle, this one included: always one in single player.
  virtual int32_t GetConnectedPlayerCount() const = 0;
  // Sends an influence's message to the other co-op players; single player has none to send it to.
  virtual void BroadcastInfluenceMessage(uint32_t linkedCharacterId, uint32_t instanceId,
                                         const std::vector<uint8_t>& body) = 0;
};
