// The almanac's card order: rarity ranks, secondary keys, byte-order texts, unknown kinds, and the
// two sorts over classes and over bound card widgets.
#include "game/screens/almanac/card_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_params.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

// Checks how DskCardSort orders card classes, and the widgets bound to them, by a primary and a
// secondary key. The fixture's Make builds the cards and keeps them alive, the tests hand raw
// pointers to the sorts, which reorder the vector in place, and Names turns the outcome into
// strings to compare. RarityRank and CompareByKey are checked directly from tables, the sorts with
// short lists. A key is written as {kind, descending}.
class CardSortTest : public VyrTest::FreshRootTest {
 protected:
  // The returned pointer does not own the class: the reference pushed to `held` keeps it alive
  // once the local `cls` has gone out of scope.
  DskCardClass* Make(const std::string& name, uint8_t rarity = 0, uint8_t type = 0, int16_t cost = 0) {
    StrongRef<DskCardClass> cls(new DskCardClass(name));
    cls->rarity = rarity;
    cls->type = type;
    cls->values[DskCardParams::kCostChannel] = cost;
    cls->utfPrefix = name;
    held.push_back(cls);
    return cls.Get();
  }
  static std::vector<std::string> Names(const std::vector<DskCardClass*>& classes) {
    std::vector<std::string> names;
    // An empty entry becomes "(none)", so its place in the order can be checked as well.
    for (DskCardClass* c : classes) names.push_back(c ? c->GetName() : "(none)");
    return names;
  }
  std::vector<StrongRef<DskCardClass>> held;
};

TEST_F(CardSortTest, RarityRanksPutRarityThreeAndUnknownValuesFirst) {
  struct Case {
    uint8_t rarity;
    int rank;
  };
  // Rarities 0, 1 and 2 rank one above their own value and 4 keeps its value, while 3 shares rank
  // 0 with values outside the known range, such as 5 and 255.
  for (const Case& c : {Case{3, 0}, Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{4, 4}, Case{5, 0}, Case{255, 0}})
    EXPECT_EQ(DskCardSort::RarityRank(c.rarity), c.rank) << int(c.rarity);
  std::vector<DskCardClass*> cards = {Make("e", 4), Make("b", 0), Make("a", 3), Make("d", 2), Make("c", 1)};
  DskCardSort::SortClasses(cards, {{1, 0}, {2, 0}});
  EXPECT_EQ(Names(cards), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // An unknown rarity ranks with rarity 3; the name then orders the two.
  std::vector<DskCardClass*> mixed = {Make("z", 0), Make("y", 9), Make("x", 3)};
  DskCardSort::SortClasses(mixed, {{1, 0}, {2, 0}});
  EXPECT_EQ(Names(mixed), (std::vector<std::string>{"x", "y", "z"}));
}

// The expected sign is that of a against b: -1 puts a first, and the descending flag turns it
// round. Under kind 0 "Zap" of type 2 against "apple" of type 1 gives 1, or -1 descending. Under
// kind 4 the costs are signed, so -2 comes before 3.
TEST_F(CardSortTest, CompareByKeyTable) {
  // Upper case sorts before lower case because bytes are compared: 'Z' is 0x5A and 'a' is 0x61.
  DskCardClass* upper = Make("Zap", 1, 2, 3);
  DskCardClass* lower = Make("apple", 1, 1, -2);
  DskCardClass* prefix = Make("app", 1, 1, 5);
  struct Case {
    DskCardSortKey key;
    DskCardClass* a;
    DskCardClass* b;
    int expected;
  };
  const Case cases[] = {
      {{0, 0}, upper, lower, 1},    {{0, 1}, upper, lower, -1},   {{0, 0}, lower, prefix, 0},
      {{1, 0}, upper, lower, 0},    {{4, 0}, lower, upper, -1},   {{4, 1}, lower, upper, 1},
      {{4, 0}, upper, prefix, -1},  {{2, 0}, upper, lower, -1},   {{2, 1}, upper, lower, 1},
      {{2, 0}, prefix, lower, -1},  {{2, 1}, prefix, lower, 1},   {{2, 0}, lower, lower, 0},
      {{3, 0}, prefix, lower, -1},  {{3, 1}, prefix, lower, 1},   {{5, 0}, upper, lower, 0},
      {{200, 1}, prefix, upper, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DskCardSort::CompareByKey(c.key, c.a, c.b), c.expected)
        << "kind " << int(c.key.kind) << " desc " << int(c.key.descending) << " " << c.a->GetName() << " vs "
        << c.b->GetName();
}

TEST_F(CardSortTest, TheSecondaryKeyBreaksTiesWhateverThePrimaryDirection) {
  for (uint8_t down : {0, 1}) {
    // The digits run against the types (b2 and a2 have type 1, a1 and b1 type 2). Turning the
    // primary key round swaps the two groups, but within each group a still comes before b.
    std::vector<DskCardClass*> cards = {Make("b2", 0, 1), Make("a1", 0, 2), Make("a2", 0, 1), Make("b1", 0, 2)};
    DskCardSort::SortClasses(cards, {{0, down}, {2, 0}});
    if (down)
      EXPECT_EQ(Names(cards), (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
    else
      EXPECT_EQ(Names(cards), (std::vector<std::string>{"a2", "b2", "a1", "b1"}));
  }
}

TEST_F(CardSortTest, EmptyEntriesAndUnboundWidgetsGoLastAndTinyListsStay) {
  std::vector<DskCardClass*> none;
  DskCardSort::SortClasses(none, {{0, 0}, {3, 0}});
  EXPECT_TRUE(none.empty());
  std::vector<DskCardClass*> one = {Make("only")};
  DskCardSort::SortClasses(one, {{0, 0}, {3, 0}});
  EXPECT_EQ(Names(one), std::vector<std::string>{"only"});
  // The empty entries start in front and between the cards, so they reach the end only if the sort
  // moves them.
  std::vector<DskCardClass*> gaps = {nullptr, Make("b"), nullptr, Make("a")};
  DskCardSort::SortClasses(gaps, {{2, 0}, {3, 0}});
  EXPECT_EQ(Names(gaps), (std::vector<std::string>{"a", "b", "(none)", "(none)"}));
  // Both keys of an unknown kind: every pair is equal, and the sort neither loses nor adds an entry.
  std::vector<DskCardClass*> equal = {Make("q"), Make("p"), Make("r")};
  DskCardSort::SortClasses(equal, {{7, 0}, {9, 1}});
  std::vector<std::string> names = Names(equal);
  // No order is promised among equal cards, so the names are put in order before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"p", "q", "r"}));
}

TEST_F(CardSortTest, WidgetsSortByTheClassesOfTheirBoundCards) {
  std::vector<StrongRef<CardWidget>> owned;
  std::vector<CardWidget*> widgets;
  for (DskCardClass* cls : {Make("cheap", 0, 0, 1), Make("dear", 0, 0, 3), Make("mid", 0, 0, 2)}) {
    StrongRef<CardWidget> widget(new CardWidget(cls->GetName(), nullptr));
    auto* instance = new DskCardInstance(cls->GetName());
    instance->Init(cls, 0, true);
    auto* prop = new CardWidgetCardProp("prop");
    // The class is reached in steps, from the widget through its PROPERTIES object and the bound
    // instance to the class given to Init.
    widget->InsertObject(prop, CardWidget::PROPERTIES);
    prop->Bind(instance);
    owned.push_back(widget);
    widgets.push_back(widget.Get());
  }
  StrongRef<CardWidget> unbound(new CardWidget("unbound", nullptr));
  // The unbound widget starts in front, and the cost key is descending; it still has to end up
  // behind the bound ones.
  widgets.insert(widgets.begin(), unbound.Get());
  DskCardSort::SortWidgets(widgets, {{4, 1}, {3, 0}});
  std::vector<std::string> names;
  for (CardWidget* w : widgets) names.push_back(w->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"dear", "mid", "cheap", "unbound"}));
  // After the sort widgets[2] is "cheap" with cost 1 and widgets[0] is "dear" with cost 3, so the
  // ascending key puts the former first.
  EXPECT_TRUE(DskCardSort::LessWidgets({{4, 0}, {3, 0}}, widgets[2], widgets[0]));
  EXPECT_FALSE(DskCardSort::LessWidgets({{4, 0}, {3, 0}}, unbound.Get(), widgets[0]));
  std::vector<CardWidget*> empty;
  DskCardSort::SortWidgets(empty, {{0, 0}, {0, 0}});
  EXPECT_TRUE(empty.empty());
}

}  // namespace
