#pragma once
// The card filter mixed into the classes that choose cards: which card types, rarity, names and
// tags qualify, and a cost rule over the qualifying cards. Its settings reach files only through
// the owner's record.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/content/card_context.h"

namespace Vyr {
class ObjectSerializator;
}
class DskCardClass;
class DskCardInstance;
class DskCharacterDungeonComponent;

// The routines of the filter, shared by every owner.
class DskCardFilter {
 public:
  static constexpr uint8_t kAnyRarity = 5;
  enum CostMode : uint8_t {
    COST_ANY = 0,
    COST_CHEAPEST = 1,
    COST_DEAREST = 2,
    COST_FIXED = 3,
    COST_ABOVE_FIXED = 4,
    COST_BELOW_FIXED = 5,
  };
  // Which cards of a hero's piles are looked at.
  enum SourcePile : uint8_t {
    SOURCE_PLAYED = 0,
    SOURCE_THIS_CARD = 1,
    SOURCE_HAND = 2,
    SOURCE_DRAW = 3,
    SOURCE_DISCARD = 4,
    SOURCE_DRAW_AND_DISCARD = 5,
    SOURCE_EXHAUST = 6,
    SOURCE_ALL_BUT_VOID = 7,
  };

  // Whether a card class passes the type, name, tag and rarity tests.
  bool Matches(const DskCardClass* cardClass) const;
  // One temporary, unpiled copy (instance id 0) of each class that passes, then the cost rule.
  std::vector<Vyr::StrongRef<DskCardInstance>> CollectFromClasses(const std::vector<DskCardClass*>& classes) const;
  // The live cards of the hero's piles that `sourcePile` selects and that pass, then the cost rule.
  std::vector<DskCardInstance*> CollectFromPiles(DskCharacterDungeonComponent* piles, uint8_t sourcePile,
                                                 const DskCardContext& context) const;
  // Erases, keeping the order of the rest, the cards that fail the cost rule.
  template <class Card>
  void FilterByCost(std::vector<Card>& cards, int16_t minCost, int16_t maxCost) const;
  // The filter's stored fields, after the owner's own.
  bool SerializeFilter(Vyr::ObjectSerializator* serializator);

  bool allowType1 = true;
  bool allowType0 = true;
  bool allowType2 = true;
  bool allowType3 = true;
  uint8_t rarity = kAnyRarity;
  uint8_t costMode = COST_ANY;
  int16_t fixedCost = 0;
  std::set<std::string> cardNames;
  std::set<std::string> requiredTags;

 private:
  bool KeepsCost(int16_t cost, int16_t minCost, int16_t maxCost) const;
};

// The mix-in an owner class inherits next to its main base.
template <class Owner>
class DskCardFilteredBlock : public DskCardFilter {};
