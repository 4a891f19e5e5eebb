// The tooltip controller of card sets: the delay and what restarts it, the cards that show nothing
// (dragged, unbound, flipping in, locked), and what the tooltip holds and where it goes.
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/tooltip_system.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/screens/battle_gui/cards/card_frame_rotation_animation.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"

namespace {

using Vyr::StrongRef;

// A row of cards scrolled by a fixed offset, as a scrolled grid reports it.
class ScrolledRowSet : public CardSetTest::RowSet {
 public:
  using RowSet::RowSet;
  // A negative offset draws the row 40 higher than its cards are laid out, so the last test
  // expects a tooltip top of 200 - 40 + 30 = 190.
  Vyr::Point2D<float> GetScrollOffset() override { return {0, -40}; }
};

// Every text line of a tooltip, its columns included, in order.
void CollectTexts(const Vyr::ToolTip* tooltip, std::vector<std::string>& out) {
  // Columns are followed recursively where they stand, so nested texts keep their place among the
  // others. An entry that is neither text nor columns adds nothing.
  for (Vyr::ToolTipContainer* entry : tooltip->entries) {
    if (auto* text = dynamic_cast<Vyr::ToolTipText*>(entry)) out.push_back(text->text);
    if (auto* columns = dynamic_cast<Vyr::ToolTipColumns*>(entry))
      for (const Vyr::ToolTip* column : columns->columns) CollectTexts(column, out);
  }
}

// Drives a row of three cards, each bound to an instance of the same class "strike", through
// single frames. Because the cards share one class, a restarted delay can only come from the
// change of card and not from different tooltip contents.
class TooltipControllerTest : public CardSetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    manager = new DskCardManager("Cards");
    group = new DskCardGroup("group");
    // Classes refer to each other by name only, so the ones a test adds are put in this group,
    // under the manager.
    manager->InsertObject(group, DskCardManager::GROUPS, 1);
    set = MakeSet<CardSetTest::RowSet>({600, 300});
    controller = new CardSetTooltipController("tooltip controller");
    set->InsertObject(controller);
    // A new controller has a delay of 0 and would ask for a tooltip in the first frame; the delay
    // cases need a real wait.
    controller->SetDelay(0.5f);
    strike = AddClass("strike", {}, {"fire"});
    cards = Fill(set, 3);
    for (CardWidget* card : cards) Bind(card, strike);
  }
  // Takes things down from the users to the used: the instances go before the manager whose group
  // holds their classes. The raw group pointer is cleared first, as it must not be used once the
  // manager is released.
  void TearDown() override {
    CardWidgetCache::Get().Clear();
    held.clear();
    group = nullptr;
    manager.Reset();
    tooltips.reset();
    Fixture::TearDown();
  }

  // The related names go into reservedTags and the keywords into tags; mixing up the two sets
  // would turn keywords into card names. A related class may be added later than the one naming
  // it, as the recursive test does.
  DskCardClass* AddClass(const std::string& name, std::set<std::string> related, std::set<std::string> keywords) {
    auto* card = new DskCardClass(name);
    card->reservedTags = std::move(related);
    card->tags = std::move(keywords);
    group->InsertObject(card, DskCardGroup::CARDS, 1);
    return card;
  }
  // Binds the card widget to a fresh instance of the class; answers the binding.
  CardWidgetCardProp* Bind(CardWidget* card, DskCardClass* cls) {
    // The binding is handed a raw pointer, so the reference in held keeps the instance alive after
    // this method returns, until TearDown.
    StrongRef<DskCardInstance> instance(new DskCardInstance(cls->GetName()));
    instance->Init(cls, 1, true);
    held.push_back(instance);
    auto* binding = new CardWidgetCardProp("card");
    binding->Bind(instance.Get());
    card->InsertObject(binding, CardWidget::PROPERTIES);
    return binding;
  }
  // Searches by class and not by name, so a card with two bindings gives the one found first. The
  // recursive test relies on this to remove the older binding.
  static CardWidgetCardProp* Binding(CardWidget* card) {
    return Vyr::Cast<CardWidgetCardProp>(
        card->FindObject(nullptr, CardWidgetCardProp::StaticClass(), CardWidget::PROPERTIES));
  }
  // One frame of the set with the card highlighted (or none); whether a tooltip was asked for.
  bool Step(CardWidget* highlighted, float dt) {
    set->SetHighlighted(highlighted);
    // Cleared before the update so that the answer speaks for this frame alone; a request from an
    // earlier frame would otherwise still count.
    tooltips->requested = false;
    set->UpdateWidget(dt, {0, 0, 0});
    Input().Update(dt);
    return tooltips->requested;
  }
  // Reads whatever tooltip the system holds, without looking at whether this frame asked for it.
  // Call it after a Step that returned true; with no tooltip the list is empty.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    if (tooltips->GetTooltip()) CollectTexts(tooltips->GetTooltip(), out);
    return out;
  }

  std::unique_ptr<Vyr::TooltipSystem> tooltips;
  StrongRef<DskCardManager> manager;
  DskCardGroup* group = nullptr;
  CardSetWidget* set = nullptr;
  CardSetTooltipController* controller = nullptr;
  DskCardClass* strike = nullptr;
  std::vector<CardWidget*> cards;
  std::vector<StrongRef<DskCardInstance>> held;
};

// Plays each row of frames through Step and writes one character per frame, so a failure shows at
// which frame the pattern departs.
TEST_F(TooltipControllerTest, TheTooltipWaitsForTheDelayAndEachChangeRestartsIt) {
  // Each frame: the highlighted card (-1 none), what happens before it, its length.
  enum Before { NOTHING, DRAG, UNDRAG, DISABLE, ENABLE, SET_DELAY };
  struct Frame {
    int card;
    float dt;
    Before before = NOTHING;
  };
  // The frame lengths are binary fractions, so their sums meet 0.5 exactly. In the first row the
  // time adds up to 0.375, 0.4375, 0.5, 0.5625 and 0.8125, which gives "..xxx". The frame in which
  // a card becomes highlighted already counts, so a single frame of 0.5 s shows the tooltip.
  const struct {
    const char* name;
    std::vector<Frame> frames;
    const char* shown;  // per frame: x asked for a tooltip, . not
  } cases[] = {
      {"resting 0.4375 s shows nothing, the full delay shows it in every frame after",
       {{0, 0.375f}, {0, 0.0625f}, {0, 0.0625f}, {0, 0.0625f}, {0, 0.25f}},
       "..xxx"},
      {"another card restarts the delay", {{0, 0.25f}, {0, 0.25f}, {1, 0.25f}, {1, 0.125f}, {1, 0.125f}}, ".x..x"},
      {"back to the first card restarts it too", {{0, 0.5f}, {1, 0.5f}, {0, 0.25f}, {0, 0.25f}}, "xx.x"},
      {"no highlighted card, nothing", {{-1, 0.5f}, {-1, 0.5f}}, ".."},
      {"a picked-up card stops the requests; released under the pointer it waits the full delay again",
       {{0, 0.5f}, {0, 0.5f, DRAG}, {0, 0.5f}, {0, 0.25f, UNDRAG}, {0, 0.25f}},
       "x...x"},
      {"off shows nothing; on again restarts the delay for the card under the pointer",
       {{0, 0.5f}, {0, 0.5f, DISABLE}, {0, 0.25f, ENABLE}, {0, 0.25f}},
       "x..x"},
      {"setting the delay restarts the countdown", {{0, 0.5f}, {0, 0.25f, SET_DELAY}, {0, 0.25f}}, "x.x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The controller and set are shared by the cases, so what a case may have left behind is
    // undone here: the delay, the switch and the dragged card.
    controller->SetDelay(0.5f);
    controller->enabled = true;
    set->SetDragged(nullptr);
    // A frame without a highlighted card makes the controller forget the card of the previous
    // case. Without it a case starting on that same card could find its delay already run down.
    Step(nullptr, 0.1f);
    std::string shown;
    for (const Frame& f : c.frames) {
      CardWidget* card = f.card < 0 ? nullptr : cards[f.card];
      // The change is made before the frame runs, so that frame already sees it: in the drag case
      // the second frame shows nothing although the delay had run out in the first.
      if (f.before == DRAG) set->SetDragged(card);
      if (f.before == UNDRAG) set->SetDragged(nullptr);
      if (f.before == DISABLE) controller->enabled = false;
      if (f.before == ENABLE) controller->enabled = true;
      if (f.before == SET_DELAY) controller->SetDelay(0.5f);
      shown += Step(card, f.dt) ? 'x' : '.';
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(TooltipControllerTest, TheDelayIsAFileProperty) {
  EXPECT_TRUE(SetProperty(controller, "Tooltip delay", "0.25"));
  EXPECT_EQ(controller->GetDelay(), 0.25f);
  // Setting the delay also sets the countdown, so the new value holds for the very next wait.
  EXPECT_EQ(controller->GetCountdown(), 0.25f);
  EXPECT_TRUE(SetProperty(controller, "Ignore Lock", "1"));
  EXPECT_TRUE(controller->ignoreLock);
  // Made by class name through the registry, so these are the defaults of a controller untouched
  // by SetUp.
  StrongRef<Vyr::Object> made(Vyr::Class::FindClass("CardSetTooltipController")->CreateObjInstance("x"));
  auto* fresh = Vyr::Cast<CardSetTooltipController>(made.Get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->enabled);
  EXPECT_TRUE(fresh->recursive);
  EXPECT_FALSE(fresh->ignoreLock);
  EXPECT_EQ(fresh->GetDelay(), 0.0f);
}

TEST_F(TooltipControllerTest, LockedPlaceholderUnboundAndFlippingCardsShowNothing) {
  // A locked card and one with placeholder art are each held back, and ignoreLock lifts both
  // conditions, not just the lock.
  const struct {
    const char* name;
    bool locked, placeholder, ignoreLock;
    bool shown;
  } cases[] = {
      {"plain", false, false, false, true},
      {"locked", true, false, false, false},
      {"placeholder art", false, true, false, false},
      {"locked, lock ignored", true, false, true, true},
      {"placeholder, lock ignored", false, true, true, true},
  };
  // With no delay a single frame decides, so a missing tooltip can only come from the state of the
  // card.
  controller->SetDelay(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Binding(cards[0])->locked = c.locked;
    Binding(cards[0])->placeholderArt = c.placeholder;
    controller->ignoreLock = c.ignoreLock;
    EXPECT_EQ(Step(cards[0], 0.1f), c.shown);
  }
  Binding(cards[0])->locked = false;
  Binding(cards[0])->placeholderArt = false;

  // A card without a bound card instance is no candidate.
  CardWidget* unbound = MakeCard("unbound");
  set->InsertObject(unbound, CardSetWidget::CARDS, 1);
  EXPECT_FALSE(Step(unbound, 0.1f));

  // A card flipping in waits until its flip is over.
  auto* flip = new DskCardFrameRotationAnimation("rotation");
  flip->SetDuration(0.3f);
  // The check further down looks for the animation's absence, which needs it to remove itself at
  // its end.
  flip->removeWhenFinished = true;
  cards[1]->InsertObject(flip, CardWidget::ANIMATIONS);
  EXPECT_FALSE(Step(cards[1], 0.1f));
  EXPECT_FALSE(Step(cards[1], 0.1f));
  // The card is updated directly, without the set. These 0.5 s outlast the 0.3 s flip, whether or
  // not the two frames before moved it on.
  for (int i = 0; i < 5; ++i) cards[1]->Update(0.1f);
  ASSERT_EQ(cards[1]->FindObject(nullptr, DskCardFrameRotationAnimation::StaticClass()), nullptr);
  EXPECT_TRUE(Step(cards[1], 0.1f));
}

TEST_F(TooltipControllerTest, RecursiveShowsEveryCardItLeadsToWithTheirKeywordsPlainOnlyItsOwn) {
  // strike names spark; spark names ember and explains "swift"; ember explains "burn".
  DskCardClass* lead = AddClass("lead", {"spark"}, {"fire"});
  AddClass("spark", {"ember"}, {"swift"});
  AddClass("ember", {}, {"burn"});
  CardWidgetCardProp* binding = Bind(cards[2], lead);
  // The widget's first binding wins: take the strike binding away.
  for (CardWidgetCardProp* first = Binding(cards[2]); first != binding; first = Binding(cards[2]))
    cards[2]->RemoveObject(first, CardWidget::PROPERTIES);
  // Webbed is set on the instance and not on the class, so its text shows that the tooltip reads
  // the card's own state too.
  binding->GetInstance()->Params().webbed = true;
  controller->SetDelay(0);

  // No string table is loaded, so a title appears as this fallback text with its key, which is
  // enough to tell the keywords apart.
  const std::string fire = "String not found:keyword_fire_title", swift = "String not found:keyword_swift_title",
                    burn = "String not found:keyword_burn_title", webbed = "String not found:keyword_webbed_title";
  auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };

  ASSERT_TRUE(Step(cards[2], 0.1f));
  std::vector<std::string> texts = Texts();
  EXPECT_TRUE(has(texts, fire) && has(texts, swift) && has(texts, burn) && has(texts, webbed))
      << ::testing::PrintToString(texts);
  DskTooltips::CardTooltipContent expected;
  // Collects the same content apart from the controller. The two cards are spark, named by lead,
  // and ember, reached only through spark; lead itself is not counted.
  expected.Collect(lead, binding->GetInstance(), false);
  EXPECT_EQ(expected.cards.size(), 2u);
  EXPECT_EQ(tooltips->GetTooltip()->width, expected.GetTextWidth() + expected.GetRowWidth());

  // Without recursion the class's own keyword and the instance's state remain, while the keywords
  // of spark and ember go.
  controller->recursive = false;
  ASSERT_TRUE(Step(cards[2], 0.1f));
  texts = Texts();
  EXPECT_TRUE(has(texts, fire) && has(texts, webbed)) << ::testing::PrintToString(texts);
  EXPECT_FALSE(has(texts, swift) || has(texts, burn)) << ::testing::PrintToString(texts);

  // Recursive with neither keywords nor related cards shows nothing.
  DskCardClass* bare = AddClass("bare", {}, {});
  CardWidget* plain = MakeCard("plain");
  set->InsertObject(plain, CardSetWidget::CARDS, 1);
  Bind(plain, bare);
  controller->recursive = true;
  EXPECT_FALSE(Step(plain, 0.1f));
}

TEST_F(TooltipControllerTest, TheTooltipStandsBesideTheCardWhereTheScrolledSetDrawsIt) {
  auto* scrolled = MakeSet<ScrolledRowSet>({600, 300});
  scrolled->SetPosition({30, 200, 0});
  // Its delay stays at the default 0, so the one update below is enough. Step cannot be used here,
  // as it drives the fixture's own set.
  auto* own = new CardSetTooltipController("tooltip controller");
  scrolled->InsertObject(own);
  std::vector<CardWidget*> row = Fill(scrolled, 1);
  Bind(row[0], strike);
  scrolled->SetHighlighted(row[0]);
  tooltips->requested = false;
  scrolled->UpdateWidget(0.1f, {0, 0, 0});
  ASSERT_TRUE(tooltips->requested);
  // The card is 120 x 240 around (100, 150): its right edge at 30 + 160, its top at 200 - 40 + 30.
  const CardRect bounds = row[0]->GetBounds();
  ASSERT_NEAR(bounds.right, 160.0f, 1e-3f);
  ASSERT_NEAR(bounds.top, 30.0f, 1e-3f);
  // Computed from the real bounds and cut to an integer in the same way, since a right edge a hair
  // under 160 would make a fixed number fail. With exact bounds x is 30 + 160 + 10 = 200 and y is
  // 190.
  EXPECT_EQ(tooltips->GetTooltip()->x, static_cast<int>(30 + bounds.right) + 10);
  EXPECT_EQ(tooltips->GetTooltip()->y, static_cast<int>(200 - 40 + bounds.top));
}

}  // namespace
