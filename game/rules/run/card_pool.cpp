/*
 * Picks random cards by weight and supplies rarity weights that shift with the floor. Both weight
 * tables go through FloorGrade and Percent. PickWeightedCards multiplies a rarity's weight by the
 * card's own, then draws without putting cards back; PickCardsIgnoringRarity calls it with equal
 * rarity weights.
 */
#include "game/rules/run/card_pool.h"

#include <algorithm>

#include "game/rules/content/card_class.h"

namespace {
float Percent(int32_t percent) { return static_cast<float>(std::clamp(percent, 0, 100) / 100.0); }

struct Candidate {
  DskCardClass* card;
  float weight;
};
}  // namespace

// Floors 1 and 2 both give 1, and floors from 13 up give 12.
int32_t DskCardPool::FloorGrade(int32_t floor) {
  // In 64 bits: the floor number is the run state's, and floor - 1 must not wrap.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t(floor) - 1, 1, 12));
}

DskRarityWeights DskCardPool::GetRewardRarityWeights(int32_t floor) {
  const int32_t b = FloorGrade(floor);
  // The shares add up to 100 percent at each grade: floor 5 has grade 4, giving 66, 34 and 0. The
  // zero keeps rarity 2 out of the draw.
  return {{0, Percent((15 - b) * 6)}, {1, Percent(6 * b + 10)}, {2, 0.0f}};
}

DskRarityWeights DskCardPool::GetRarityWeightsForFloor(int32_t floor) {
  const int32_t b = FloorGrade(floor);
  // Floor 5 gives 66, 30 and 4 percent here, again 100 in total.
  return {{0, Percent((15 - b) * 6)}, {1, Percent(5 * b + 10)}, {2, Percent(b)}};
}

int32_t DskCardPool::PickWeightedCards(const std::vector<DskCardClass*>& pool, const DskRarityWeights& weights,
                                       uint32_t count, Vyr::RandomEngine& generator, std::vector<DskCardClass*>& out) {
  if (count == 0) return 0;
  std::vector<Candidate> candidates;
  float total = 0.0f;
  for (DskCardClass* card : pool) {
    if (!card) continue;
    auto it = weights.find(card->rarity);
    if (it == weights.end()) continue;
    const float weight = it->second * card->weight;
    // Cards without a positive weight are dropped, so they do not appear even when the pool is too
    // small for the count.
    if (weight > 0.0f) {
      candidates.push_back({card, weight});
      total += weight;
    }
  }
  if (count < candidates.size()) {
    for (uint32_t pick = 0; pick < count; ++pick) {
      // Scales a 32-bit draw to a point between 0 and the total. With weights 1 and 3, a point of
      // 2 passes the first card and lands on the second.
      const double x = static_cast<double>(generator.Next()) * 0x1p-32 * total;
      // The last candidate is the fallback in case float rounding leaves the running sum just
      // below x.
      size_t chosen = candidates.size() - 1;
      float running = 0.0f;
      for (size_t i = 0; i < candidates.size(); ++i) {
        running += candidates[i].weight;
        if (x <= running) {
          chosen = i;
          break;
        }
      }
      out.push_back(candidates[chosen].card);
      // The chosen weight leaves the total along with the card, so later picks cover only what
      // remains and no entry is drawn twice.
      total -= candidates[chosen].weight;
      candidates.erase(candidates.begin() + static_cast<ptrdiff_t>(chosen));
    }
    return static_cast<int32_t>(count);
  }
  // Every candidate, in a uniform random order drawn from the generator.
  for (size_t i = candidates.size(); i > 1; --i) {
    // Each step swaps a random entry from the unsettled front into the last open place; weights
    // play no part here.
    std::uniform_int_distribution<size_t> index(0, i - 1);
    std::swap(candidates[i - 1], candidates[index(generator)]);
  }
  for (const Candidate& candidate : candidates) out.push_back(candidate.card);
  return static_cast<int32_t>(candidates.size());
}

std::vector<DskCardClass*> DskCardPool::PickCardsIgnoringRarity(const std::vector<DskCardClass*>& pool,
                                                                uint32_t count, Vyr::RandomEngine& generator) {
  std::vector<DskCardClass*> out;
  // Only rarity is evened out: the card's own weight still counts, and a rarity outside 0 to 4 is
  // skipped.
  PickWeightedCards(pool, {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {3, 1.0f}, {4, 1.0f}}, count, generator, out);
  return out;
}
