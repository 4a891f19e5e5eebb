// The game's tooltips: titled and keyword lines with their styles and string ids, the cards a card
// leads to, card tooltips with their keyword column and picture row drawn through the tooltip
// system, and the placements that keep tooltips on screen.
#include "game/screens/battle_gui/widgets/tooltips.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/screens/common/item_tooltips.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "tests/game/screens/common/tooltip_fixture.h"

namespace {

using namespace TooltipTest;

// A behaviour that names card classes among its children, as the card-adding behaviours do.
class CardNamingBehaviour : public DskArtifactBehaviour {
 public:
  // The single group is announced and set before the insert, because InsertObject files the card
  // under group index 0 and that index has to exist by then.
  explicit CardNamingBehaviour(DskCardClass* card) : DskArtifactBehaviour("names_cards") {
    cards_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroupCount(1);
    SetGroup(0, &cards_);
    InsertObject(card, 0, 1);
  }
  // The base was handed a pointer to cards_, a member that C++ destroys before the base's
  // destructor runs. The groups are therefore taken out here, while the container still exists.
  ~CardNamingBehaviour() override { RemoveAllGroups(true); }

 private:
  Vyr::StdVectorDynGroup<DskCardClass, 0> cards_;
};

class TooltipsTest : public TooltipFixture {
 protected:
  // An ASSERT that fails inside the base SetUp leaves just that function, so the fatal failure is
  // looked up here before anything is built on a half-made fixture.
  void SetUp() override {
    TooltipFixture::SetUp();
    if (HasFatalFailure()) return;
    manager = new DskCardManager("Cards");
    group = new DskCardGroup("group");
    manager->InsertObject(group, DskCardManager::GROUPS, 1);
    // Three keywords get a title and a description. "tangled" gets neither, which the test of
    // keyword lines relies on to see the text shown for an id that is not in the table.
    LoadStrings(
        "keyword_fire_title = \"Fire\"\nkeyword_fire_desc = \"Burns.\"\n"
        "keyword_swift_title = \"Swift\"\nkeyword_swift_desc = \"Quick.\"\n"
        "keyword_webbed_title = \"Webbed\"\nkeyword_webbed_desc = \"Stuck.\"\n");
  }
  void TearDown() override {
    // The order matters. The widget cache is reached through a shared Get(), so widgets left in it
    // would outlive this test. They go first, then the instances made from the cards, then the
    // manager with the card classes, and last what the base fixture set up.
    CardWidgetCache::Get().Clear();
    held.clear();
    group = nullptr;
    manager.Reset();
    TooltipFixture::TearDown();
  }
  // A card of the group naming `related` cards and carrying `keywords`; its widget, once the cache
  // makes one, draws with the journal renderer.
  DskCardClass* AddCard(const std::string& name, std::set<std::string> related = {},
                        std::set<std::string> keywords = {}) {
    // Related cards are stored as names in reservedTags and keywords in tags. A card can therefore
    // name one that is added later, or one that does not exist at all, as "missing" does in
    // several tests.
    auto* card = new DskCardClass(name);
    card->reservedTags = std::move(related);
    card->tags = std::move(keywords);
    group->InsertObject(card, DskCardGroup::CARDS, 1);
    return card;
  }
  // The cache's widget for the class, drawn by the journal renderer (100 × 200).
  CardWidget* CachedWidget(DskCardClass* card) {
    // The pointer handed back is borrowed: the reference that came with GetForClass is given up by
    // Release, and the cache keeps the widget until TearDown clears it. Call this before showing a
    // tooltip, so that the picture made from the widget already has the journal renderer and its
    // 100 × 200 size.
    CardWidget* widget = CardWidgetCache::Get().GetForClass(card);
    widget->SetFrontRenderer(front);
    widget->SetBackRenderer(back);
    widget->Release();
    return widget;
  }
  // The instance is returned as a plain pointer; the entry in held keeps it alive until TearDown.
  DskCardInstance* MakeInstance(DskCardClass* card) {
    StrongRef<DskCardInstance> instance(new DskCardInstance(card->GetName()));
    instance->Init(card, 1, true);
    held.push_back(instance);
    return instance.Get();
  }
  // A null class becomes "(null)", so a wrong result shows up as a failed comparison instead of a
  // crash.
  static std::vector<std::string> Names(const std::vector<DskCardClass*>& cards) {
    std::vector<std::string> out;
    for (DskCardClass* card : cards) out.push_back(card ? card->GetName() : "(null)");
    return out;
  }
  // A star after the name marks an entry that carries an instance, so "card*" and "card" tell the
  // two kinds apart in one string comparison. Unlike the overload above, this one needs a class in
  // each entry.
  static std::vector<std::string> Names(const DskTooltips::CardTooltipContent& content) {
    std::vector<std::string> out;
    for (const auto& [card, instance] : content.cards) out.push_back(card->GetName() + (instance ? "*" : ""));
    return out;
  }
  StrongRef<DskCardManager> manager;
  // A plain pointer to the group inside manager. A test that removes this group has to store a new
  // one here before it calls AddCard again.
  DskCardGroup* group = nullptr;
  std::vector<StrongRef<DskCardInstance>> held;
};

// ---- texts ----

TEST_F(TooltipsTest, KeywordIdsAreTheKeywordAndPartInTheFixedPatternCutAt127Characters) {
  struct Case {
    std::string keyword, part, id;
  };
  // "keyword_" takes 8 of the 127 characters, so 119 of the 150 letters remain and the "_title"
  // part is cut off entirely.
  const std::string longKeyword(150, 'k');
  const Case cases[] = {
      {"fire", "title", "keyword_fire_title"},
      {"fire", "desc", "keyword_fire_desc"},
      // Content text is never a pattern.
      {"%s%n%d", "title", "keyword_%s%n%d_title"},
      {"", "desc", "keyword__desc"},
      {longKeyword, "title", ("keyword_" + longKeyword).substr(0, 127)},
  };
  for (const Case& c : cases) EXPECT_EQ(DskTooltips::KeywordText(c.keyword, c.part), c.id) << c.keyword;
}

TEST_F(TooltipsTest, KeywordLinesExplainTheSetInOrderThenTheExtraKeywordsInTheirColour) {
  Vyr::ToolTip* tip = tooltips->BeginTooltip(0, 0, 300, 0, nullptr, 0, 0, 128);
  // The first argument comes out sorted, "fire" before "swift", though it is written the other way
  // round. The extra keywords keep the order given, "webbed" before "tangled", which sorting would
  // reverse. The gap of 5, the line and the gap of 10 stand between two keywords and do not follow
  // the last one.
  DskTooltips::AddKeywordLines({"swift", "fire"}, tip, {"webbed", "tangled"});
  const std::vector<Entry> expected = {
      Text("Fire", 8, 18, kWhite, 1.2f, false),   Text("Burns.", 0, 16, kWhite, 1.2f, true),
      Gap(5),                                      Line(),
      Gap(10),                                     Text("Swift", 8, 18, kWhite, 1.2f, false),
      Text("Quick.", 0, 16, kWhite, 1.2f, true),  Gap(5),
      Line(),                                      Gap(10),
      Text("Webbed", 8, 18, kRed, 1.2f, false),   Text("Stuck.", 0, 16, kRed, 1.2f, true),
      Gap(5),                                      Line(),
      Gap(10),
      // A keyword without texts shows the string table's stand-in, nothing worse.
      Text("String not found:keyword_tangled_title", 8, 18, kRed, 1.2f, false),
      Text("String not found:keyword_tangled_desc", 0, 16, kRed, 1.2f, true),
  };
  EXPECT_EQ(Entries(tip), expected);
}

TEST_F(TooltipsTest, OnlyAWebbedInstanceAddsAnExtraKeyword) {
  DskCardInstance* instance = MakeInstance(AddCard("a"));
  EXPECT_TRUE(DskTooltips::GetExtraKeywords(instance).empty());
  EXPECT_TRUE(DskTooltips::GetExtraKeywords(nullptr).empty());
  // The extra keyword is read from the instance's current state, so the same instance gives a
  // different answer once the flag is set.
  instance->Params().webbed = true;
  EXPECT_EQ(DskTooltips::GetExtraKeywords(instance), std::vector<std::string>{"webbed"});
}

TEST_F(TooltipsTest, TitledTooltipsLeaveOutEmptyTextsAndTheirGaps) {
  struct Case {
    std::string title, body, extra;
    std::vector<Entry> entries;
  };
  // A gap belongs to the text after it: the body brings the 5 and the extra text brings the 10. A
  // body without a title therefore starts with no gap, and a title followed directly by the extra
  // text gets just the 10.
  const Case cases[] = {
      {"Mana", "Spend it.", "Refills each turn.",
       {Text("Mana", 8, 22, kGold, 1.2f, true), Gap(5), Text("Spend it.", 0, 22, kWhite, 1.2f, true), Gap(10),
        Text("Refills each turn.", 0, 22, kWhite, 1.2f, true)}},
      {"", "Spend it.", "", {Text("Spend it.", 0, 22, kWhite, 1.2f, true)}},
      {"Mana", "", "Refills each turn.",
       {Text("Mana", 8, 22, kGold, 1.2f, true), Gap(10), Text("Refills each turn.", 0, 22, kWhite, 1.2f, true)}},
      {"", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + "|" + c.body + "|" + c.extra);
    DskTooltips::ShowTitledTooltip(c.title, c.body, c.extra, 9, 400, 300);
    // Even the row with three empty texts must produce a tooltip, one without entries. The card
    // tooltips differ here, as they show nothing when there is nothing to explain.
    ASSERT_NE(tooltips->GetTooltip(), nullptr);
    EXPECT_EQ(Entries(tooltips->GetTooltip()), c.entries);
    EXPECT_EQ(tooltips->placement, 9);
    EXPECT_EQ(tooltips->anchorX, 400);
    EXPECT_EQ(tooltips->anchorY, 300);
    EXPECT_EQ(tooltips->GetTooltip()->priority, 128);
  }
}

TEST_F(TooltipsTest, TheStandardWidthGrowsWithTheLargeTextInterface) {
  struct Case {
    uint8_t textSize;
    int width, card, gap, pitch;
  };
  // The pitch is the card's width plus the gap, 190 + 32 = 222 or 240 + 40 = 280. Text sizes 0 and
  // 1 share one set of measures, and 2 switches to the larger one.
  const Case cases[] = {{0, 300, 190, 32, 222}, {1, 300, 190, 32, 222}, {2, 400, 240, 40, 280}};
  for (const Case& c : cases) {
    SetTextSize(c.textSize);
    DskTooltips::ShowTitledTooltip("Mana", "", "", 0, 0, 0);
    EXPECT_EQ(tooltips->GetTooltip()->width, c.width);
    const DskTooltips::CardPictureSizes sizes = DskTooltips::GetCardPictureSizes();
    EXPECT_EQ(sizes.card, c.card);
    EXPECT_EQ(sizes.gap, c.gap);
    EXPECT_EQ(sizes.pitch, c.pitch);
  }
}

// ---- related cards ----

TEST_F(TooltipsTest, CardsThatNameEachOtherAreCollectedOnceAndNeverTheStartingCard) {
  // The names form loops: start leads to a_loop and b_loop, which lead back to it and to each
  // other, and c_far names itself. A walk that did not remember the cards it has met would not
  // end. "missing" names no class and must drop out without leaving a null entry.
  DskCardClass* start = AddCard("start", {"b_loop", "a_loop", "missing"});
  AddCard("a_loop", {"start", "b_loop", "c_far"});
  AddCard("b_loop", {"a_loop", "start", "missing"});
  AddCard("c_far", {"c_far", "a_loop", "d_farther"});
  AddCard("d_farther", {"start"});

  // With false the walk stops at the cards that start names itself. They come out by name, so
  // a_loop is first.
  DskTooltips::RelatedCards direct = DskTooltips::CollectRelatedCards(start, false);
  EXPECT_EQ(Names(direct.cards), (std::vector<std::string>{"a_loop", "b_loop"}));
  EXPECT_EQ(direct.directCount, 2u);

  // With true the walk goes on: c_far is reached through a_loop, and d_farther through c_far.
  // directCount stays 2, so it still tells how many entries at the front are named by the starting
  // card itself.
  DskTooltips::RelatedCards all = DskTooltips::CollectRelatedCards(start, true);
  EXPECT_EQ(Names(all.cards), (std::vector<std::string>{"a_loop", "b_loop", "c_far", "d_farther"}));
  EXPECT_EQ(all.directCount, 2u);

  EXPECT_TRUE(DskTooltips::CollectRelatedCards(nullptr, true).cards.empty());
  EXPECT_TRUE(DskTooltips::CollectRelatedCards(AddCard("lonely", {"missing"}), true).cards.empty());
}

TEST_F(TooltipsTest, FurtherCardsComeInTheOrderOfTheNamesWhateverOrderTheClassesWereMadeIn) {
  // Two direct cards each lead on; the walk goes on from the one first by name.
  const std::vector<std::vector<std::string>> makingOrders = {
      {"m_first", "m_second", "x_after_second", "y_after_first"},
      {"y_after_first", "x_after_second", "m_second", "m_first"},
      {"x_after_second", "m_first", "y_after_first", "m_second"},
  };
  // The names are picked so that a plain sort would give a different answer. m_first is followed
  // before m_second, so y_after_first is met before x_after_second although x sorts before y. An
  // order taken from the making of the classes would change from one row to the next.
  const std::map<std::string, std::set<std::string>> names = {
      {"m_first", {"y_after_first"}}, {"m_second", {"x_after_second"}}, {"x_after_second", {}}, {"y_after_first", {}}};
  for (const auto& order : makingOrders) {
    SCOPED_TRACE(order.front());
    // Taking the group out removes the classes of the previous pass, so the same names can be made
    // again in another order.
    manager->RemoveObject(group, DskCardManager::GROUPS);
    group = new DskCardGroup("group");
    manager->InsertObject(group, DskCardManager::GROUPS, 1);
    for (const std::string& name : order) AddCard(name, names.at(name));
    DskCardClass* start = AddCard("start", {"m_second", "m_first"});
    EXPECT_EQ(Names(DskTooltips::CollectRelatedCards(start, true).cards),
              (std::vector<std::string>{"m_first", "m_second", "y_after_first", "x_after_second"}));
  }
}

// ---- content ----

TEST_F(TooltipsTest, ACardThatIncludesItselfComesFirstOnceAndAloneAtFullSize) {
  // The card names itself, so it could enter the list twice: as the starting card and as one of
  // its own related cards. r2 names it once more from further along.
  DskCardClass* card = AddCard("card", {"card", "r1", "r2", "r3", "r4"}, {"swift"});
  AddCard("r1", {}, {"fire"});
  AddCard("r2", {"card"});
  AddCard("r3");
  AddCard("r4", {}, {"swift", "zeal"});
  DskCardInstance* instance = MakeInstance(card);
  instance->Params().webbed = true;

  DskTooltips::CardTooltipContent itself(instance, true);
  EXPECT_EQ(Names(itself), (std::vector<std::string>{"card*", "r1", "r2", "r3", "r4"}));
  EXPECT_EQ(itself.fullSizeCount, 1u);
  // The keywords are gathered from the cards in the list and not just from the first: "fire" comes
  // from r1 and "zeal" from r4, while "swift", carried by both card and r4, appears once.
  EXPECT_EQ(itself.keywords, (std::set<std::string>{"fire", "swift", "zeal"}));
  EXPECT_EQ(itself.extraKeywords, std::vector<std::string>{"webbed"});

  // Without itself the card shows where it names itself, and every direct card is full size.
  DskTooltips::CardTooltipContent others(card, false);
  EXPECT_EQ(Names(others), (std::vector<std::string>{"card", "r1", "r2", "r3", "r4"}));
  // Here the full-size count is the number of direct cards, 5, with the card itself among them
  // because it is in its own list. No instance was given, so no star and no extra keyword appear.
  EXPECT_EQ(others.fullSizeCount, 5u);
  EXPECT_TRUE(others.extraKeywords.empty());

  // Collecting again replaces everything, the instance's extras included.
  itself.Collect(AddCard("plain"), nullptr, true);
  // One content object can be used for several cards in turn, so nothing of the earlier card, its
  // keywords or its webbed state may remain.
  EXPECT_EQ(Names(itself), std::vector<std::string>{"plain"});
  EXPECT_TRUE(itself.keywords.empty());
  EXPECT_TRUE(itself.extraKeywords.empty());
}

TEST_F(TooltipsTest, TheRowIsAsWideAsItsFullAndSmallerPicturesPlusHalfAGap) {
  struct Case {
    uint8_t textSize;
    size_t cards, fullSize;
    int width;
  };
  // The width is ((cards - full) × 0.85 + full) × pitch + gap / 2, cut to a whole number. Two full
  // cards give 2 × 222 + 16 = 460. A row without cards is 0 wide and does not keep the half gap.
  const Case cases[] = {
      {0, 2, 2, 2 * 222 + 16},
      {0, 5, 1, 992},   // (4 × 0.85 + 1) × 222 + 16 = 992.8
      {2, 5, 1, 1252},  // (4 × 0.85 + 1) × 280 + 20
      {0, 0, 0, 0},  // no row at all
      {2, 3, 3, 3 * 280 + 20},
  };
  DskCardClass* any = AddCard("any");
  for (const Case& c : cases) {
    SetTextSize(c.textSize);
    DskTooltips::CardTooltipContent content;
    // The content is filled by hand with the same card several times, since the width depends on
    // the number of cards and the full-size count, not on which cards they are.
    content.cards.assign(c.cards, {any, nullptr});
    content.fullSizeCount = c.fullSize;
    EXPECT_EQ(content.GetRowWidth(), c.width) << c.cards << " cards, " << c.fullSize << " full";
  }
}

// ---- card tooltips ----

TEST_F(TooltipsTest, ACardWithOnlyKeywordsShowsOneKeywordColumnBesideItsRectangle) {
  DskCardClass* card = AddCard("card", {"missing"}, {"fire"});
  // The rectangle is left, top, right, bottom. The tooltip starts 10 to the right of its right
  // edge, 300 + 10 = 310, and level with its top at 200. The related name "missing" finds no
  // class, so no row is added and the keyword lines sit directly in the tooltip.
  DskTooltips::ShowCardClassTooltip(card, Vyr::GUIRect{100, 200, 300, 500});
  Vyr::ToolTip* tip = tooltips->GetTooltip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->width, 300);
  EXPECT_EQ(tip->priority, 128);
  EXPECT_EQ(tooltips->placement, 0);
  EXPECT_EQ(Entries(tip), (std::vector<Entry>{Text("Fire", 8, 18, kWhite, 1.2f, false),
                                              Text("Burns.", 0, 16, kWhite, 1.2f, true)}));
  EXPECT_EQ(tip->x, 310);
  EXPECT_EQ(tip->y, 200);
  EXPECT_EQ(tooltips->anchorX, 310);
  EXPECT_EQ(tooltips->anchorY, 200);
}

TEST_F(TooltipsTest, ACardWithoutKeywordsShowsOnlyItsRowOfPictures) {
  DskCardClass* card = AddCard("card", {"r1", "r2"});
  // The two pictures get their journal renderers before the tooltip is built, because the height
  // of 380 and the zoom of 1.9 expected below follow from that renderer's 100 × 200 size.
  CachedWidget(AddCard("r1"));
  CachedWidget(AddCard("r2"));
  DskTooltips::ShowCardClassTooltip(card, Vyr::GUIRect{100, 200, 300, 500});
  Vyr::ToolTip* tip = tooltips->GetTooltip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->width, 2 * 222 + 16);
  ASSERT_EQ(tip->entries.size(), 1u);
  auto* columns = dynamic_cast<Vyr::ToolTipColumns*>(tip->entries[0]);
  ASSERT_NE(columns, nullptr);
  ASSERT_EQ(columns->columns.size(), 2u);
  // The keyword column is present even when empty, with width 0, so the pictures are found in
  // column 1 with or without keywords.
  EXPECT_EQ(columns->columns[0]->width, 0);
  EXPECT_TRUE(columns->columns[0]->entries.empty());
  EXPECT_EQ(columns->columns[1]->width, 2 * 222 + 16);
  std::vector<DskTooltips::ToolTipCardWidget*> cards = Cards(columns->columns[1]);
  ASSERT_EQ(cards.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(cards[i]->offsetX, 222.0f * static_cast<float>(i));
    EXPECT_EQ(cards[i]->cardWidth, 190);
    EXPECT_EQ(cards[i]->cardHeight, 380);  // the journal card is twice as tall as wide
    EXPECT_TRUE(cards[i]->beside);
    // Pictures that stand side by side report no height of their own; otherwise they would be
    // stacked one below the other.
    EXPECT_EQ(cards[i]->GetHeight(), 0);
    EXPECT_FLOAT_EQ(cards[i]->widget->zoomTarget, 1.9f);
  }
  // Since the pictures count as 0, the column has to make room for the row by other means: 380 for
  // the picture and 10 more.
  EXPECT_EQ(columns->columns[1]->GetHeight(false), 390);
}

TEST_F(TooltipsTest, KeywordsAndCardsShareTwoColumnsWithTheSmallerCardsAfterTheFullSizeOnes) {
  SetTextSize(2);
  DskCardClass* card = AddCard("card", {"r1"}, {"fire"});
  AddCard("r1", {"r2"});
  AddCard("r2", {}, {"swift"});
  CachedWidget(card);
  DskCardInstance* instance = MakeInstance(card);
  DskTooltips::CardTooltipContent content(instance, true);
  // r3 is appended after collecting, so it adds a picture but leaves the full-size count at 1. The
  // row is then one full card followed by three smaller ones: r1, r2 and r3.
  content.cards.emplace_back(AddCard("r3"), nullptr);

  Vyr::ToolTip* tip = tooltips->BeginTooltip(0, 0, content.GetTextWidth() + content.GetRowWidth(), 0, nullptr, 0, 0,
                                             128);
  DskTooltips::FillCardTooltip(tip, content);
  ASSERT_EQ(tip->entries.size(), 1u);
  auto* columns = dynamic_cast<Vyr::ToolTipColumns*>(tip->entries[0]);
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->columns[0]->width, 400);
  // This comes to about 1014. It is written as a float expression because the result is cut to a
  // whole number, and a rounded sum worked out by hand could end up one off.
  EXPECT_EQ(columns->columns[1]->width, static_cast<int>((3 * 0.85f + 1) * 280 + 20));
  // Keywords of every card shown, in text order.
  EXPECT_EQ(Entries(columns->columns[0]).front(), Text("Fire", 8, 18, kWhite, 1.2f, false));
  // The first keyword fills entries 0 to 4 with its title, text, gap, line and gap, so the second
  // title is at 5. "swift" belongs to r2, which is reached through r1.
  EXPECT_EQ(Entries(columns->columns[0]).at(5), Text("Swift", 8, 18, kWhite, 1.2f, false));

  std::vector<DskTooltips::ToolTipCardWidget*> cards = Cards(columns->columns[1]);
  ASSERT_EQ(cards.size(), 4u);
  const float small = 240 * 0.85f;
  const float widths[] = {240, small, small, small};
  // The smaller cards are 240 × 0.85 = 204 wide but keep the full gap of 40, so they advance by
  // 244 and start at 280, 524 and 768.
  const float offsets[] = {0, 280, 280 + small + 40, 280 + 2 * (small + 40)};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(cards[i]->cardWidth, widths[i]);
    EXPECT_FLOAT_EQ(cards[i]->offsetX, offsets[i]);
  }
  // The card itself is shown by the picture of its instance, not by its class's.
  EXPECT_NE(cards[0]->widget.Get(), CachedWidget(card));
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(cards[0]->widget.Get()), instance);
}

TEST_F(TooltipsTest, APlainCardTooltipShowsOnlyTheDirectCardsAndTheCardsOwnKeywords) {
  DskCardClass* card = AddCard("card", {"r1"}, {"fire"});
  AddCard("r1", {"r2"}, {"swift"});
  AddCard("r2");
  // Unlike the class tooltip, this one stops at the direct cards: r2 is not shown, and the keyword
  // "swift" of r1 is not explained. The extra keywords come from the caller and not from an
  // instance.
  DskTooltips::ShowCardTooltip({"webbed"}, Vyr::GUIRect{100, 200, 300, 500}, card);
  Vyr::ToolTip* tip = tooltips->GetTooltip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->width, 300 + 222 + 16);
  auto* columns = dynamic_cast<Vyr::ToolTipColumns*>(tip->entries.at(0));
  ASSERT_NE(columns, nullptr);
  std::vector<DskTooltips::ToolTipCardWidget*> cards = Cards(columns->columns[1]);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->cardWidth, 190);
  std::vector<Entry> lines = Entries(columns->columns[0]);
  // Title and text for "fire", then gap, line and gap, then title and text for "webbed": seven
  // entries, with the second title at index 5.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].text, "Fire");
  EXPECT_EQ(lines[5], Text("Webbed", 8, 18, kRed, 1.2f, false));

  // Only extra keywords: one column.
  DskTooltips::ShowCardTooltip({"webbed"}, Vyr::GUIRect{100, 200, 300, 500}, AddCard("bare"));
  EXPECT_EQ(tooltips->GetTooltip()->width, 300);
  EXPECT_EQ(Entries(tooltips->GetTooltip()).size(), 2u);
}

TEST_F(TooltipsTest, NothingIsShownForACardWithNothingToExplain) {
  DskCardClass* bare = AddCard("bare", {"missing", "also missing"});
  DskTooltips::ShowCardClassTooltip(bare, Vyr::GUIRect{0, 0, 10, 10});
  DskTooltips::ShowCardTooltip({}, Vyr::GUIRect{0, 0, 10, 10}, bare);
  DskTooltips::ShowCardClassTooltip(nullptr, Vyr::GUIRect{0, 0, 10, 10});
  // Extra keywords alone do not bring up a tooltip when there is no card.
  DskTooltips::ShowCardTooltip({"webbed"}, Vyr::GUIRect{0, 0, 10, 10}, nullptr);
  EXPECT_EQ(tooltips->GetTooltip(), nullptr);
  // The constructor takes an instance or a class, so a bare nullptr would be ambiguous; the cast
  // picks the instance version.
  EXPECT_TRUE(DskTooltips::CardTooltipContent(static_cast<DskCardInstance*>(nullptr), true).IsEmpty());
}

TEST_F(TooltipsTest, TheDrawnTooltipPutsEachPictureAtItsPlaceInTheRow) {
  DskCardClass* card = AddCard("card", {"r1", "r2"}, {"fire"});
  CardWidget* first = CachedWidget(AddCard("r1"));
  CardWidget* second = CachedWidget(AddCard("r2"));
  DskTooltips::ShowCardClassTooltip(card, Vyr::GUIRect{100, 40, 200, 300});
  // Whatever was logged while the tooltip was built is dropped, so the count of front frames below
  // covers the drawing alone.
  journal.clear();
  RenderTooltip();

  // The tooltip's box goes where it was placed, moved by the drawer's offset of 8; inside it the
  // tooltip's margins of 10 and the keyword column of 300 come before the row.
  const float left = 210 + 8 + 10 + 300 + 10, top = 40 + 8 + 10 + 10;
  EXPECT_EQ(Lines("front frame").size(), 2u);
  // Corner 0 is the top left and corner 2 the one opposite, so their difference gives the drawn
  // size. The row starts at 538, which puts the second picture at 538 + 222 = 760.
  for (auto [widget, index] : {std::pair{first, 0}, std::pair{second, 1}}) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(widget->cornersValid);
    EXPECT_NEAR(widget->drawnCorners[0].x, left + 222.0f * static_cast<float>(index), 0.01f);
    EXPECT_NEAR(widget->drawnCorners[0].y, top, 0.01f);
    EXPECT_NEAR(widget->drawnCorners[2].x - widget->drawnCorners[0].x, 190, 0.01f);
    EXPECT_NEAR(widget->drawnCorners[2].y - widget->drawnCorners[0].y, 380, 0.01f);
  }
  // The keyword lines are drawn in the first column.
  ASSERT_EQ(title->drawn.size(), 1u);
  EXPECT_EQ(title->drawn[0].text, "Fire");
  // The text starts at 238: the tooltip's x of 210, the drawer's 8, and two margins of 10, one for
  // the tooltip and one for the column.
  EXPECT_FLOAT_EQ(title->drawn[0].originX, 210 + 8 + 10 + 10);
}

// A widget that notes where it is drawn: its position under the transform in force.
class PictureProbe : public Vyr::GUIWidget {
 public:
  PictureProbe() : GUIWidget("Artifact") { SetSize({100, 100}); }
  // The place can reach a widget as the matrix's translation, as the offset argument or as its own
  // position. The three are added up, so the test does not depend on how the entry splits them.
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float> offset, int) override {
    const d3d9::D3DXMATRIX m = DX8::GetTransform();
    drawnAt.push_back({m._41 + offset.x + GetPosition().x, m._42 + offset.y + GetPosition().y});
    return 1;
  }
  std::vector<Vyr::Point2D<float>> drawnAt;
};

TEST_F(TooltipsTest, AWidgetEntryDrawsItsWidgetAtItsPlaceAndBesideEntriesTakeNoHeight) {
  StrongRef<PictureProbe> picture(new PictureProbe);
  Vyr::ToolTip* tip = tooltips->BeginTooltip(50, 60, 300, 0, nullptr, 0, 0, 128);
  // The 30 of empty space moves the following entry down, so the check on the drawn position also
  // covers the entry's y and not just its offsets.
  tip->AddEmpty(30);
  auto* entry = new DskTooltips::ToolTipArtifactWidget();
  entry->widget = picture.Get();
  entry->offsetX = 40;
  entry->offsetY = -10;
  tip->AddEntry(entry);
  EXPECT_EQ(entry->GetWidth(), 100);
  EXPECT_EQ(entry->GetHeight(), 100);
  entry->beside = true;
  EXPECT_EQ(entry->GetHeight(), 0);
  auto* after = tip->AddEmpty(5);
  // With beside set, the picture adds nothing to the stack, so the next entry starts at 30 and not
  // at 130.
  EXPECT_EQ(after->y, 30);

  RenderTooltip();
  ASSERT_EQ(picture->drawnAt.size(), 1u);
  // Placed at the anchor moved by the drawer's offset of 8, inside the tooltip's margin of 10.
  EXPECT_FLOAT_EQ(picture->drawnAt[0].x, 50 + 8 + 10 + 40);
  // 60 + 8 + 10 + 30 - 10 = 98; a negative offset lifts the picture above the entry's own y.
  EXPECT_FLOAT_EQ(picture->drawnAt[0].y, 60 + 8 + 10 + 30 - 10);
  // Resetting the tooltip system destroys the tooltip and its entries, so tip, entry and after
  // must not be used from here on. The remaining count of 1 is the test's own reference.
  tooltips.reset();
  EXPECT_EQ(picture->GetRefCount(), 1) << "the entry lets its widget go with the tooltip";
}

// ---- placement ----

TEST_F(TooltipsTest, BesideARectangleTheTooltipFlipsLeftAtTheRightEdgeAndLiftsAtTheBottom) {
  // The fit is tested with a margin of 10, but a tooltip that has to move ends up 30 away: x
  // becomes left - width - 30, and y becomes 720 - height - 30. The two directions are decided
  // separately, as the last row shows.
  struct Case {
    int left, top, right, width, height;
    int x, y;
  };
  // The screen is 1280 × 720.
  const Case cases[] = {
      {100, 50, 300, 300, 200, 310, 50},
      {800, 50, 960, 300, 200, 970, 50},            // 960 + 10 + 300 + 10 = 1280 still fits
      {800, 50, 961, 300, 200, 800 - 330, 50},      // one more flips left
      {800, 510, 900, 300, 200, 910, 510},          // 510 + 200 + 10 = 720 still fits
      {800, 511, 900, 300, 200, 910, 720 - 230},    // lifted to 30 above the bottom
      {1100, 700, 1250, 300, 200, 1100 - 330, 490}, // both at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << "," << c.right);
    Vyr::ToolTip* tip = tooltips->BeginTooltip(0, 0, c.width, 0, nullptr, 0, 0, 128);
    // A fixed height stands in for content, so the rows can choose exact heights without adding
    // entries.
    tip->fixedHeight = static_cast<float>(c.height);
    DskTooltips::PlaceTooltip(tip, c.left, c.top, c.right);
    EXPECT_EQ(tip->x, c.x);
    EXPECT_EQ(tip->y, c.y);
    EXPECT_EQ(tooltips->anchorX, c.x);
    EXPECT_EQ(tooltips->anchorY, c.y);
  }
}

TEST_F(TooltipsTest, ACardTooltipThatGrowsAfterItWasPlacedStaysOnTheScreen) {
  DskCardClass* card = AddCard("card", {}, {"fire"});
  const int oy = drawer->GetTooltipOffsetY();
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Vyr::GraphicsSettings screen = root->GetSettings();
    screen.width = w;
    screen.height = h;
    ASSERT_TRUE(root->VyrInit(screen));
    for (int later : {0, 150, 400}) {
      SCOPED_TRACE(later);
      NextFrame();
      // The card sits close to the lower edge, so a short tooltip still fits at its top while the
      // later additions of 150 and 400 push it past the screen.
      const int top = h - 200;
      DskTooltips::ShowCardClassTooltip(card, Vyr::GUIRect{100, float(top), 300, float(h - 20)});
      Vyr::ToolTip* tip = Shown();
      ASSERT_NE(tip, nullptr);
      // These two checks guard the setup: if the tooltip were already lifted when placed, the rest
      // would not show that growth is handled at drawing time.
      ASSERT_LE(top + tip->GetHeight(false) + 10, h) << "fits as placed";
      ASSERT_EQ(tip->y, top);
      // Content that comes in after the placement: a taller keyword column.
      if (later) tip->AddEmpty(static_cast<int16_t>(later));
      RenderTooltip();
      // Place gives the position used for drawing, worked out from the present height, whereas
      // tip->y still holds the value from before the growth.
      const Vyr::Point2D<int> drawn = tooltips->Place();
      const int height = tip->GetHeight(false);
      // The offset counts twice, once for the shift down and once as the margin below. With an
      // offset of 8 on the 720 screen, a tooltip 450 high placed at 520 would need 986, so it is
      // drawn at 720 - 16 - 450 = 254.
      if (top + oy + height + oy <= h)
        EXPECT_EQ(drawn.y, top + oy) << "a tooltip that fits stays where it was placed";
      else
        EXPECT_EQ(drawn.y, h - 2 * oy - height);
      EXPECT_GE(drawn.y - oy, 0);
      EXPECT_LE(drawn.y + height + oy, h);
      EXPECT_EQ(drawn.x, 310 + drawer->GetTooltipOffsetX());
    }
  }
}

TEST_F(TooltipsTest, PlacingATooltipThatLostItsRequestLeavesTheShownOneAlone) {
  Vyr::ToolTip* shown = tooltips->BeginTooltip(5, 6, 300, 0, nullptr, 0, 0, 128);
  // A request with a lower priority, 64 against 128, still gets a tooltip object of its own that
  // can be filled and placed, but it does not become the shown one.
  Vyr::ToolTip* lost = tooltips->BeginTooltip(0, 0, 300, 0, nullptr, 0, 0, 64);
  ASSERT_NE(lost, shown);
  DskTooltips::PlaceTooltip(lost, 100, 100, 200);
  // The losing tooltip gets its own position, 200 + 10, while the shared anchor stays with the
  // tooltip that is shown.
  EXPECT_EQ(lost->x, 210);
  EXPECT_EQ(tooltips->anchorX, 5);
  EXPECT_EQ(tooltips->anchorY, 6);
}

TEST_F(TooltipsTest, ItemTooltipsStartAtTheFirstAnchorOrEndAtTheSecondAndStayOnScreen) {
  struct Case {
    bool rightFirst;
    int width, height, x1, y1, x2, y2;
    int x, y;
  };
  // The y is the tooltip's bottom edge, kept between its height and 720, so 299 becomes 300 and
  // 900 becomes 720. With rightFirst the tooltip starts at x1 unless it would pass 1280, and then
  // ends at x2; otherwise it ends at x2 unless it would start below 0, and then starts at x1. The
  // fallback changes just x: y keeps coming from y1 with rightFirst and from y2 without it.
  const Case cases[] = {
      {true, 400, 300, 100, 500, 900, 600, 100, 500},
      {true, 400, 300, 880, 500, 900, 600, 880, 500},  // 880 + 400 = 1280 fits
      {true, 400, 300, 881, 500, 900, 600, 500, 500},  // ends at the second anchor instead
      {false, 400, 300, 100, 500, 900, 600, 500, 600},
      {false, 400, 300, 100, 500, 399, 600, 100, 600},  // would start left of the screen
      {false, 400, 300, 100, 500, 900, 299, 500, 300},  // its top would be above the screen
      {false, 400, 300, 100, 500, 900, 300, 500, 300},
      {false, 400, 300, 100, 500, 900, 900, 500, 720},  // its bottom at most at the screen's
      {true, 400, 300, 100, 100, 900, 600, 100, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rightFirst << " " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    Vyr::ToolTip* tip = tooltips->BeginTooltip(0, 0, c.width, 0, nullptr, 0, 8, 128);
    DskTooltips::PlaceItemTooltip(tip, c.width, c.height, c.x1, c.y1, c.x2, c.y2, c.rightFirst);
    EXPECT_EQ(tip->x, c.x);
    EXPECT_EQ(tip->y, c.y);
    EXPECT_EQ(tooltips->anchorX, c.x);
    EXPECT_EQ(tooltips->anchorY, c.y);
  }
}

// The layout's edge cases side by side: each row builds its tooltip and checks what it must show.
TEST_F(TooltipsTest, LayoutEdgeCases) {
  StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  // Gives null for a missing tooltip, an empty one, or one whose first entry is not a set of
  // columns. A null result is therefore how the rows recognise a tooltip with a single keyword
  // column.
  auto columnsOf = [](Vyr::ToolTip* tip) {
    return tip && !tip->entries.empty() ? dynamic_cast<Vyr::ToolTipColumns*>(tip->entries[0]) : nullptr;
  };
  // Makes an artifact whose behaviour names the card. showsCards sets the flag that decides
  // whether its tooltip may list that card; the behaviour is the same in both cases.
  auto artifact = [&](const char* name, DskCardClass* card, bool showsCards) {
    auto* cls = new DskArtifactClass(name);
    cls->reservedFlag = showsCards;
    cls->type = 4;
    cls->InsertObject(new CardNamingBehaviour(card), DskArtifactClass::BEHAVIOURS, 1);
    artifacts->InsertObject(cls, 0, 1);
    return cls;
  };
  // The rows share this cache, so the item rows use cards and artifacts with names of their own.
  // It is declared after the artifact manager and so is destroyed before it.
  DskTooltips::ItemTooltipCache cache;
  struct Case {
    const char* what;
    // An ASSERT that fails in a row leaves just that row's function, so the rows after it still
    // run.
    std::function<void()> check;
  };
  // The rows run in this order on one fixture and add to the same group, so a new row needs card
  // names that no other row uses.
  const std::vector<Case> cases = {
      {"keywords and no related cards: one keyword column of W",
       [&] {
         DskTooltips::ShowCardClassTooltip(AddCard("k", {}, {"fire"}), {100, 200, 300, 500});
         EXPECT_EQ(Shown()->width, 300);
         EXPECT_EQ(columnsOf(Shown()), nullptr);
       }},
      {"two related cards and no keywords: only the row, 2P + G/2 wide",
       [&] {
         CachedWidget(AddCard("r1"));
         CachedWidget(AddCard("r2"));
         DskTooltips::ShowCardClassTooltip(AddCard("r", {"r1", "r2"}), {100, 200, 300, 500});
         EXPECT_EQ(Shown()->width, 2 * 222 + 32 / 2);
         ASSERT_NE(columnsOf(Shown()), nullptr);
         EXPECT_EQ(columnsOf(Shown())->columns[0]->width, 0);
       }},
      {"a cycle is collected once, never the starting card, which comes once and first",
       [&] {
         DskCardClass* start = AddCard("s", {"s1", "s2"});
         AddCard("s1", {"s", "s2"});
         AddCard("s2", {"s1", "s"});
         EXPECT_EQ(Names(DskTooltips::CollectRelatedCards(start, true).cards), (std::vector<std::string>{"s1", "s2"}));
         EXPECT_EQ(Names(DskTooltips::CardTooltipContent(start, true)), (std::vector<std::string>{"s", "s1", "s2"}));
       }},
      {"with itself and four related cards: one full card, four at 0.85",
       [&] {
         DskCardClass* card = AddCard("f", {"f1", "f2", "f3", "f4"});
         for (const char* name : {"f1", "f2", "f3", "f4"}) CachedWidget(AddCard(name));
         CachedWidget(card);
         Vyr::ToolTip* tip = tooltips->BeginTooltip(0, 0, 2000, 0, nullptr, 0, 0, 128);
         DskTooltips::FillCardTooltip(tip, DskTooltips::CardTooltipContent(card, true));
         std::vector<float> widths;
         for (auto* picture : Cards(columnsOf(tip)->columns[1])) widths.push_back(picture->cardWidth);
         // The vectors are compared for exact equality, so the smaller widths are written as the
         // float product 190 * 0.85f instead of 161.5.
         EXPECT_EQ(widths, (std::vector<float>{190, 190 * 0.85f, 190 * 0.85f, 190 * 0.85f, 190 * 0.85f}));
       }},
      {"an item chain ending in a card starts at -20",
       [&] {
         DskCardClass* card = AddCard("c", {}, {"fire"});
         NextFrame();
         // The card has no related cards, so its row holds just itself: 222 + 16 = 238. The total
         // of 550 is wider than the 100 between the anchors, so the chain is not centred.
         DskTooltips::ShowItemTooltips({card}, cache, true, 0, 600, 100, 600);
         // (300 + (1 × 222 + 16)) + 32 - 20
         EXPECT_EQ(Shown()->width, 300 + 238 + 32 - 20);
       }},
      {"an item chain ending in an artifact starts at +20",
       [&] {
         DskCardClass* card = AddCard("c2", {}, {"fire"});
         DskArtifactClass* lantern = artifact("lantern", card, true);
         NextFrame();
         DskTooltips::ShowItemTooltips({card, lantern}, cache, true, 0, 600, 100, 600);
         // The card's part is 300 + 238 + 32 = 570 and the artifact adds one picture and a gap,
         // 222. With the starting 20 this makes 812.
         EXPECT_EQ(Shown()->width, (300 + 238 + 32) + (190 + 32) + 20);
       }},
      {"a chain narrower than the anchors' gap is centred between them",
       [&] {
         DskArtifactClass* lamp = artifact("lamp", AddCard("c3"), true);
         NextFrame();
         DskTooltips::ShowItemTooltips({lamp}, cache, true, 100, 600, 900, 600);
         EXPECT_EQ(Shown()->width, 190 + 32 + 20);
         // The anchors are 800 apart and the chain is 242 wide, so half of the remaining 558 is
         // added to the first anchor: 100 + 279 = 379.
         EXPECT_EQ(Shown()->x, 100 + ((900 - 100) - 242) / 2);
       }},
      {"a wider one is placed by PlaceItemTooltip",
       [&] {
         DskArtifactClass* lamp = artifact("lamp2", AddCard("c4"), true);
         NextFrame();
         DskTooltips::ShowItemTooltips({lamp}, cache, true, 100, 600, 200, 600);
         EXPECT_EQ(Shown()->x, 100) << "right first: from the first anchor";
         NextFrame();
         DskTooltips::ShowItemTooltips({lamp}, cache, false, 700, 600, 800, 600);
         EXPECT_EQ(Shown()->x, 800 - 242) << "else ending at the second anchor";
       }},
      {"a tooltip near the bottom is lifted to 30 above the screen's edge",
       [&] {
         Vyr::ToolTip* tip = tooltips->BeginTooltip(0, 0, 300, 0, nullptr, 0, 0, 128);
         tip->fixedHeight = 200;
         DskTooltips::PlaceTooltip(tip, 100, 600, 200);
         // 600 + 200 + 10 would pass 720, so y becomes 490.
         EXPECT_EQ(tip->y, 720 - 200 - 30);
       }},
      {"an artifact that suppresses its card list shows one column though the widget lists cards",
       [&] {
         DskCardClass* card = AddCard("listed");
         CachedWidget(card);
         for (bool shows : {true, false}) {
           SCOPED_TRACE(shows);
           StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
           widget->SetArtifactClass(artifact(shows ? "shows" : "hides", card, shows));
           // The widget lists the card in both passes, so a difference in the tooltip can come
           // only from the artifact's own flag.
           ASSERT_EQ(widget->GetKeywordCards().size(), 1u);
           NextFrame();
           DskTooltips::ShowArtifactTooltip(widget.Get(), 400, 500, 300, 500);
           EXPECT_EQ(columnsOf(Shown()) != nullptr, shows);
           // The half gap of 16 stays in the width even without the picture: 538 with the card and
           // 316 without it.
           EXPECT_EQ(Shown()->width, 300 + (shows ? 222 : 0) + 16);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check();
  }
  cache.clear();
}

}  // namespace
