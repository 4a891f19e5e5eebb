#pragma once
// A companion's deck on reaching a floor: the floor config's card changes turned into an ordered
// list of deck changes, where a lost card and a gained upgrade of it become one replacement.
#include <cstdint>
#include <vector>

class DskCardClass;
class DskCardInstance;
class DskCompanionFloorConfig;

struct DskCompanionDeckChange {
  enum Kind : uint8_t { ADD = 0, REMOVE = 1, REPLACE = 2 };
  Kind kind = ADD;
  // The deck's card removed or replaced; null for an add.
  DskCardInstance* instance = nullptr;
  // The card added or replacing the instance; null for a remove.
  DskCardClass* cardClass = nullptr;
};

struct DskCompanionCardChanges {
  std::vector<DskCardClass*> gains;
  // Cards of the deck, each at most once.
  std::vector<DskCardInstance*> losses;
};

// The gains of the floor config in its order, the losses in the deck's order. A config whose card
// the card manager does not know is skipped with a warning; a loss the deck does not hold (again) is
// warned about.
DskCompanionCardChanges CollectCompanionCardChanges(DskCompanionFloorConfig& floorConfig,
                                                    const std::vector<DskCardInstance*>& deck);

// One replace or remove per loss, in the deck's order (a loss takes the first remaining gain among
// its available upgrades), then an add for each gain left.
std::vector<DskCompanionDeckChange> BuildCompanionDeckChanges(DskCompanionFloorConfig& floorConfig,
                                                              const std::vector<DskCardInstance*>& deck);
