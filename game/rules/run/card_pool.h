#pragma once
// Which cards a player may be offered: the rarity weights by floor and the weighted draw without
// replacement over a card pool.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/storage/random_engine.h"

class DskCardClass;

// Weight per card rarity; a rarity the table does not hold is never picked.
using DskRarityWeights = std::map<uint8_t, float>;

class DskCardPool {
 public:
  // The floor grade: the floor number less one, held in 1 to 12.
  static int32_t FloorGrade(int32_t floor);
  // The weights of the reward after a battle.
  static DskRarityWeights GetRewardRarityWeights(int32_t floor);
  // The weights of cards found on the way.
  static DskRarityWeights GetRarityWeightsForFloor(int32_t floor);
  // Appends `count` cards drawn by weight (rarity weight times the card's "Weight") without
  // replacement; asking for as many as there are candidates, or more, appends every candidate in a
  // shuffled order. Returns how many were appended.
  static int32_t PickWeightedCards(const std::vector<DskCardClass*>& pool, const DskRarityWeights& weights,
                                   uint32_t count, Vyr::RandomEngine& generator, std::vector<DskCardClass*>& out);
  // The weighted draw with every rarity 0 to 4 weighing 1.
  static std::vector<DskCardClass*> PickCardsIgnoringRarity(const std::vector<DskCardClass*>& pool, uint32_t count,
                                                            Vyr::RandomEngine& generator);
};
