#pragma once
// What the card blocks that leave influences behind a card share: the default effects of an added
// influence and the lookup of an influence class.
#include <cstdint>
#include <string>

#include "game/rules/content/influence_class.h"

// A choice among the shared presentation effects, held by the classes that play one when they
// add an influence. Saved by its owner; no property of its own.
template <class Owner>
class DskInfluenceDefaultEffects {
 public:
  enum Effect : uint8_t {
    EFFECT_NONE = 0,
    EFFECT_MARK = 1,
    EFFECT_BAD_INFLUENCE = 2,
    EFFECT_SHAKY_HANDS = 3,
    EFFECT_TIRED = 4,
    EFFECT_POSITIVE = 5,
    EFFECT_SCREWS = 6,
    EFFECT_CORES = 7,
  };

  // The shared effect's name, or null for none (and for values past the table).
  static const char* EffectName(uint8_t effect) {
    static const char* const kNames[] = {nullptr,          "mark",     "add_bad_influence", "add_shaky_hands",
                                         "add_tired",      "positive_influence", "add_screws", "add_cores"};
    return effect < sizeof(kNames) / sizeof(kNames[0]) ? kNames[effect] : nullptr;
  }

  uint8_t defaultEffect = EFFECT_NONE;
};

namespace DskInfluenceBlocksShared {

DskInfluenceClass* FindInfluenceClass(const std::string& name);

}  // namespace DskInfluenceBlocksShared
