/*
 * Orders cards by a primary and a secondary key, for card classes directly and for widgets through
 * the card bound to them. The sorts and LessWidgets share one path: LessOrMissing settles absent
 * entries, LessByKeys tries the two keys in turn, and CompareByKey reads one property and honours
 * its direction. The result is a strict weak ordering, which std::sort requires.
 */
#include "game/screens/almanac/card_sort.h"

#include <algorithm>
#include <string>

#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_params.h"

namespace DskCardSort {

namespace {

// Comparing instead of subtracting avoids overflow. With 3 and 5 it gives -1 ascending and 1
// descending, so 5 goes first in the latter.
int CompareNumbers(int a, int b, bool descending) {
  if (a == b) return 0;
  if (descending) return a > b ? -1 : 1;
  return a < b ? -1 : 1;
}

// Plain unsigned byte order (the standard string comparison's); a prefix sorts before the longer text.
int CompareTexts(const std::string& a, const std::string& b, bool descending) {
  const int order = a.compare(b);
  // compare may return any magnitude, so only its sign is kept and the result stays within -1 to
  // 1.
  const int c = (order > 0) - (order < 0);
  return descending ? -c : c;
}

DskCardClass* ClassOfWidget(CardWidget* widget) {
  if (!widget) return nullptr;
  DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(widget);
  return instance ? instance->GetCardClass() : nullptr;
}

// Present entries before missing ones, then the keys.
bool LessOrMissing(const DskCardSortKeys& keys, const DskCardClass* a, const DskCardClass* b) {
  // With a missing entry the key's direction plays no part: present before missing is true, while
  // the reverse and two missing ones are false, so missing entries end up last even in a
  // descending sort.
  if (!a || !b) return a && !b;
  return LessByKeys(keys, a, b);
}

}  // namespace

// Under a descending key the known rarities therefore run 4, 2, 1, 0, 3.
int RarityRank(uint8_t rarity) {
  switch (rarity) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 4: return 4;
    default: return 0;
  }
}

int CompareByKey(const DskCardSortKey& key, const DskCardClass* a, const DskCardClass* b) {
  const bool down = key.descending != 0;
  // A kind outside the enum matches no case and reaches the final return 0, which leaves the
  // decision to the other key.
  switch (static_cast<DskCardSortKind>(key.kind)) {
    case DskCardSortKind::Type: return CompareNumbers(a->type, b->type, down);
    case DskCardSortKind::Rarity: return CompareNumbers(RarityRank(a->rarity), RarityRank(b->rarity), down);
    case DskCardSortKind::Name: return CompareTexts(a->GetName(), b->GetName(), down);
    case DskCardSortKind::Title: return CompareTexts(a->GetTitle(), b->GetTitle(), down);
    case DskCardSortKind::Cost:
      return CompareNumbers(a->values[DskCardParams::kCostChannel], b->values[DskCardParams::kCostChannel], down);
  }
  return 0;
}

bool LessByKeys(const DskCardSortKeys& keys, const DskCardClass* a, const DskCardClass* b) {
  const int c = CompareByKey(keys.primary, a, b);
  if (c != 0) return c < 0;
  return CompareByKey(keys.secondary, a, b) < 0;
}

bool LessWidgets(const DskCardSortKeys& keys, CardWidget* a, CardWidget* b) {
  return LessOrMissing(keys, ClassOfWidget(a), ClassOfWidget(b));
}

void SortClasses(std::vector<DskCardClass*>& classes, const DskCardSortKeys& keys) {
  std::sort(classes.begin(), classes.end(),
            [&keys](const DskCardClass* a, const DskCardClass* b) { return LessOrMissing(keys, a, b); });
}

void SortWidgets(std::vector<CardWidget*>& widgets, const DskCardSortKeys& keys) {
  // Each widget's class is looked up once; the comparisons then read only the classes.
  std::vector<std::pair<DskCardClass*, CardWidget*>> keyed;
  keyed.reserve(widgets.size());
  for (CardWidget* widget : widgets) keyed.emplace_back(ClassOfWidget(widget), widget);
  std::sort(keyed.begin(), keyed.end(),
            [&keys](const auto& a, const auto& b) { return LessOrMissing(keys, a.first, b.first); });
  for (size_t i = 0; i < keyed.size(); ++i) widgets[i] = keyed[i].second;
}

}  // namespace DskCardSort
