#pragma once
// The order of the almanac's cards: a pair of keys (type, rarity, name, title or cost, each either
// way), a three-way comparison of two card classes under one key, and the sorts of the class list the
// card grid is built from and of the grid's card widgets.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"

class CardWidget;
class DskCardClass;

enum class DskCardSortKind : uint8_t { Type = 0, Rarity = 1, Name = 2, Title = 3, Cost = 4 };

struct DskCardSortKey {
  uint8_t kind = 0;        // a DskCardSortKind; any other value compares every pair as equal
  uint8_t descending = 0;  // non-zero: the largest value first
};

struct DskCardSortKeys {
  DskCardSortKey primary;
  DskCardSortKey secondary;
};

namespace DskCardSort {
// The rank a card rarity sorts by: 3 (and every unknown value) 0, then 0, 1, 2 and 4 as 1 to 4.
int RarityRank(uint8_t rarity);
// -1 when a goes first under the key, 1 when b does, 0 when they are equal.
int CompareByKey(const DskCardSortKey& key, const DskCardClass* a, const DskCardClass* b);
// Whether a goes before b: the primary key decides, the secondary one breaks ties.
bool LessByKeys(const DskCardSortKeys& keys, const DskCardClass* a, const DskCardClass* b);
// The same over the classes of the cards two widgets are bound to. A widget without a bound class (or
// a null widget) goes after every one that has one.
bool LessWidgets(const DskCardSortKeys& keys, CardWidget* a, CardWidget* b);
// In-place unstable sorts; an empty entry or an unbound widget ends up after the others.
void SortClasses(std::vector<DskCardClass*>& classes, const DskCardSortKeys& keys);
void SortWidgets(std::vector<CardWidget*>& widgets, const DskCardSortKeys& keys);
}  // namespace DskCardSort
