#pragma once
// What the influence code asks of the classes above it: the heroes' run state and the battle
// controller live in higher folders and implement these.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/online/peer_id.h"

namespace Vyr {
class Object;
}  // namespace Vyr

// A hero's run state as an influence group owner.
class IDskInfluenceCharacter {
  VYR_DECLARE_INTERFACE(IDskInfluenceCharacter)
 public:
  // The heroes of the local hero's "Teammates" group; none for a single-player hero.
  virtual std::vector<Vyr::Object*> GetTeammates() = 0;
  // A co-op hero's peer id; none for a single-player hero.
  virtual std::optional<Vyr::VariantId> GetPlayerId() = 0;
  // The object name of the hero's class, whose card pool influences offer cards from.
  virtual std::string GetHeroClassName() = 0;
  // The highest card level the game allows for the hero's class.
  virtual uint32_t GetCardLevelLimit() = 0;
  // A card instance id not yet given to any of the hero's cards.
  virtual uint16_t GenerateCardInstanceId() = 0;
  // The gemstones the hero carries, and taking some away (entered in the run's log like every
  // other change of them).
  virtual int32_t GetGemstones() = 0;
  virtual void TakeGemstones(int32_t count) = 0;
  // The seed of the draws the party shares on the hero's current floor: the run's seed times the floor.
  virtual uint32_t GetFloorSeed() = 0;
};

// The battle controller as the influence controller sees it.
class IDskInfluenceBattle {
 public:
  virtual ~IDskInfluenceBattle() = default;
  // The local hero's run state.
  virtual Vyr::Object* GetLocalCharacter() = 0;
  // Whether this player runs the battle (always in single player).
  virtual bool IsServer() = 0;
  virtual bool IsSinglePlayer() = 0;
  // The peer that runs the battle; only it may send the global group.
  virtual Vyr::VariantId GetServerPeerId() = 0;
};
