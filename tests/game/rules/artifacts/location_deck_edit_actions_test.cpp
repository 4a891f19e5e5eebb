// The deck-editing location actions: GiveHonor and SearchCorpses change the deck at once; Plan,
// PrayTogether, UndergoExorcism and Stash finish when the answer to their card list window names the
// chosen cards.
#include "game/rules/artifacts/give_honor.h"
#include "game/rules/artifacts/plan.h"
#include "game/rules/artifacts/pray_together.h"
#include "game/rules/artifacts/search_corpses.h"
#include "game/rules/artifacts/stash.h"

#include <set>

#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/remove_card_event.h"
#include "tests/game/rules/artifacts/location_windows_fixture.h"

namespace LocationFamilyTest {
namespace {

using Vyr::StrongRef;
using namespace DskLocationActions;

constexpr uint8_t kAttack = DskCardClass::TYPE_ATTACK;
constexpr uint8_t kSkill = DskCardClass::TYPE_SKILL;
constexpr uint8_t kStatus = DskCardClass::TYPE_STATUS;

class DeckEditActionsTest : public WindowsFixture {
 protected:
  // The run log's remove events since `from`, as the removed class names.
  Names Removed(size_t from) {
    Names names;
    const DskRunEventList& events = hero->GetEventLog();
    // The name is stored in the event itself, so it can be read after the card has left the deck.
    // A start at the end of the log gives an empty list.
    for (size_t i = from; i < events.size(); ++i)
      if (auto* removed = Vyr::Cast<DskRemoveCardEvent>(events[i].Get())) names.push_back(removed->removedCardName);
    return names;
  }
  // Gives the artifact straight through a run event, without going through Plan. The parameter
  // takes the instance id of the card to bind as decimal text, and each artifact gets a newly
  // generated instance id.
  void GiveArtifactToHero(DskArtifactClass* cls, const std::string& parameter) {
    StrongRef<DskRunEvent> event(new DskAddArtifactEvent(cls, parameter, hero->GenerateArtifactInstanceId()));
    hero->PushRunEvent(event.Get());
  }
};

// The types are made through DskLocationAction, which takes the class name and ends up named after
// the type's id: action becomes give_honor. Stash is the one type here that hides its items at
// first; its own test below shows them revealed once its window has been asked for.
TEST_F(DeckEditActionsTest, TheTypesAreRegisteredUnderTheirBareNamesWithTheirIdsAndFlags) {
  struct Case {
    const char* name;
    const char* id;
    bool offersArtifacts, offersCards, revealsAtFirst;
  };
  for (const Case& c : {Case{"GiveHonor", "give_honor", false, true, true},
                        Case{"SearchCorpses", "search_corpses", false, true, true},
                        Case{"Plan", "plan", true, false, true},
                        Case{"PrayTogether", "pray_together", false, false, true},
                        Case{"UndergoExorcism", "undergo_exorcism", false, false, true},
                        Case{"Stash", "stash", false, false, false}}) {
    SCOPED_TRACE(c.name);
    StrongRef<DskLocationAction> action(new DskLocationAction("action"));
    action->SetActionType(c.name);
    DskLocationActionType* type = action->GetActionType();
    EXPECT_EQ(action->GetName(), c.id);
    EXPECT_EQ(type->GetClass()->GetName(), std::string(c.name));
    EXPECT_EQ(type->OffersArtifacts(), c.offersArtifacts);
    EXPECT_EQ(type->OffersCards(), c.offersCards);
    EXPECT_EQ(type->RevealsItems(), c.revealsAtFirst);
    EXPECT_FALSE(type->PaysOnStart());
    StrongRef<Vyr::RefObj> unnamed(Vyr::Class::FindClass(c.name)->CreateRefInstance());
    EXPECT_EQ(static_cast<Vyr::Object*>(unnamed.Get())->GetName(), "unnamed");
  }
}

// GiveHonor fills two entries, the deck card given up and the pool class gained. The gained rarity
// is at least the card's own, up to 2: a card of rarity 1 may become 1 or 2, one of rarity 2 only
// 2. Rarity 3 counts as weaker than 0, so it may become 0, 1 or 2. Pool cards of rarity 4 and
// status cards are not gained.
TEST_F(DeckEditActionsTest, GiveHonorTurnsADeckCardIntoAPoolCardOfAtLeastItsRarity) {
  for (uint8_t rarity : {0, 1, 2}) PoolCard("pool_r" + std::to_string(rarity), kAttack, rarity);
  PoolCard("pool_r4", kAttack, 4);
  PoolCard("pool_status", kStatus, 0);
  // The floor's weights make rarity 2 rare: every allowed class may come, the weakest allowed one does.
  struct Case {
    uint8_t rarity;
    std::set<std::string> allowed;
    const char* common;
  };
  for (const Case& c : {Case{2, {"pool_r2"}, "pool_r2"}, Case{1, {"pool_r1", "pool_r2"}, "pool_r1"},
                        Case{3, {"pool_r0", "pool_r1", "pool_r2"}, "pool_r0"}}) {
    SCOPED_TRACE(int(c.rarity));
    for (DskCardInstance* card : hero->GetDeckCards()) RemoveFromDeck(card);
    DeckCard("deck_r" + std::to_string(c.rarity), kAttack, {}, c.rarity);
    StrongRef<GiveHonor> honor(new GiveHonor("action"));
    std::set<std::string> seen;
    // Over the 60 seeds the weakest allowed class must turn up at least once, while the rarer ones
    // may or may not. So each name seen is checked against the allowed set, and only the common
    // one is required.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      DskLocationGenerationContext context = Context(seed);
      DskLocationItemList items = honor->GenerateItems(context);
      ASSERT_EQ(items.size(), 2u);
      EXPECT_TRUE(items[0].firstFlag && items[0].secondFlag && items[1].firstFlag && items[1].secondFlag);
      EXPECT_TRUE(honor->IsAvailable(hero.Get(), items));
      auto* target = Vyr::Cast<DskCardClass>(items[1].object.Get());
      ASSERT_TRUE(target);
      EXPECT_EQ(context.offeredCardClasses, std::set<const DskCardClass*>{target});
      seen.insert(target->GetName());
    }
    for (const std::string& name : seen) EXPECT_TRUE(c.allowed.count(name)) << name;
    EXPECT_TRUE(seen.count(c.common));
  }
}

// Walks one option through its life: generated, refreshed after its card has left the deck,
// executed, then refreshed and executed with nothing left to trade.
TEST_F(DeckEditActionsTest, GiveHonorTradesTheCardRefreshesOneThatLeftAndFailsWithoutItems) {
  PoolCard("pool_a", kAttack, 0);
  PoolCard("pool_b", kAttack, 0);
  DskCardInstance* first = DeckCard("first", kAttack);
  DskCardInstance* second = DeckCard("second", kAttack);
  StrongRef<GiveHonor> honor(new GiveHonor("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = honor->GenerateItems(context);
  DskCardClass* target = Vyr::Cast<DskCardClass>(items[1].object.Get());
  DskCardInstance* offered = Vyr::Cast<DskCardInstance>(items[0].object.Get());
  ASSERT_TRUE(target && offered);

  RemoveFromDeck(offered);
  DskLocationGenerationContext refresh = Context();
  honor->Refresh(refresh, items);
  EXPECT_EQ(items[0].object.Get(), offered == first ? second : first) << "the other card replaces it";
  EXPECT_EQ(items[1].object.Get(), target) << "the class is kept";
  EXPECT_EQ(refresh.offeredCardClasses, std::set<const DskCardClass*>{target});

  const size_t before = EventCount();
  // The name is kept as text because the card leaves the deck in Execute. AddedCards is called and
  // the recorder cleared before the trade so that the checks below look at the trade alone.
  const std::string given = CardNames({Vyr::Cast<DskCardInstance>(items[0].object.Get())})[0];
  AddedCards();
  recorder->cards.clear();
  ASSERT_TRUE(honor->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(AddedCards(), Names{target->GetName()});
  EXPECT_EQ(Removed(before), Names{given});
  EXPECT_EQ(ItemNames(items), (Names{given, target->GetName()})) << "the option names the card given up";
  EXPECT_EQ(CardNotices(), (Names{"2 " + target->GetName(), "3 " + given}));
  EXPECT_EQ(recorder->cards, (std::vector<std::pair<std::string, int32_t>>{
                                 {target->GetName(), DuskvaneAnalyticsCardEvent::ADDED},
                                 {given, DuskvaneAnalyticsCardEvent::REMOVED}}));

  for (DskCardInstance* card : hero->GetDeckCards()) RemoveFromDeck(card);
  // Without a deck card to give up, GiveHonor clears the class as well, where FineTune keeps its
  // new card when no pair is left.
  honor->Refresh(refresh, items);
  EXPECT_EQ(ItemNames(items), (Names{"-", "-"})) << "no card left: both entries empty";
  EXPECT_FALSE(honor->IsAvailable(hero.Get(), items));
  EXPECT_FALSE(honor->Execute(hero.Get(), nullptr, items, nullptr));
  // Execute looks for the card to add before the one to remove. With both entries empty it stops
  // at the first and logs only that; putting the class back lets it get as far as the second. Each
  // line therefore appears once, and neither call succeeds.
  items[1].object = target;
  EXPECT_FALSE(honor->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(log->Count("GiveHonor::Execute -> no card to add"), 1u);
  EXPECT_EQ(log->Count("GiveHonor::Execute -> no card to remove"), 1u);
}

// Rarities 0 and 1 are the whole range here: rarity 2 is left out as well as 3, 4 and status
// cards. Both eligible classes, an attack and a skill, must come up over the 40 seeds.
TEST_F(DeckEditActionsTest, SearchCorpsesAddsAPoolCardOfRarityZeroOrOneOnly) {
  PoolCard("common", kAttack, 0);
  PoolCard("uncommon", kSkill, 1);
  PoolCard("rare", kAttack, 2);
  PoolCard("basic", kAttack, 3);
  PoolCard("special", kAttack, 4);
  PoolCard("wound", kStatus, 0);
  StrongRef<SearchCorpses> search(new SearchCorpses("action"));
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    DskLocationGenerationContext context = Context(seed);
    DskLocationItemList items = search->GenerateItems(context);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].firstFlag && items[0].secondFlag);
    EXPECT_TRUE(search->IsAvailable(hero.Get(), items));
    seen.insert(ItemNames(items)[0]);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"common", "uncommon"}));

  DskLocationGenerationContext context = Context();
  DskLocationItemList items = search->GenerateItems(context);
  const std::string added = ItemNames(items)[0];
  AddedCards();
  ASSERT_TRUE(search->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(AddedCards(), Names{added});
  EXPECT_EQ(CardNotices(), Names{"2 " + added});

  // Everything offered already: an empty entry with both flags clear.
  DskLocationGenerationContext taken = Context();
  // Marks each candidate as offered, here common and uncommon, so the next draw has nothing left.
  // The list still gets one entry, but Execute on it logs and returns false.
  for (DskCardClass* cls : SearchCorpses::GetCardCandidates(taken)) taken.offeredCardClasses.insert(cls);
  DskLocationItemList none = search->GenerateItems(taken);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[0].object || none[0].firstFlag || none[0].secondFlag);
  EXPECT_FALSE(search->IsAvailable(hero.Get(), none));
  EXPECT_FALSE(search->Execute(hero.Get(), nullptr, none, nullptr));
  EXPECT_EQ(log->Count("SearchCorpses::Execute -> no card"), 1u);
}

// Plan works with an empty item list; its cards are collected when the window is asked for. It
// needs both the artifact class named by kArtifactName and at least one deck card that no held
// artifact has bound yet.
TEST_F(DeckEditActionsTest, PlanBindsTheChosenCardToAFannyPackAndNeverShowsABoundCardAgain) {
  DskCardInstance* blade = DeckCard("blade", kAttack);
  DskCardInstance* shield = DeckCard("shield", kSkill);
  StrongRef<Plan> plan(new Plan("action"));
  DskLocationItemList items;
  EXPECT_FALSE(plan->IsAvailable(hero.Get(), items)) << "no fanny pack to bind a card with";
  DskArtifactClass* pack = Artifact(Plan::kArtifactName);
  ASSERT_TRUE(plan->IsAvailable(hero.Get(), items));

  EXPECT_FALSE(plan->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(log->Count("Plan::Execute -> no location screen to show the card window"), 1u);
  NoticedScreen screen;
  // False does not mean failure here: the window has been asked for, and the option completes only
  // when the answer arrives. The call without a screen above also returns false, and the log line
  // is what tells the two apart.
  EXPECT_FALSE(plan->Execute(hero.Get(), nullptr, items, &screen));
  ASSERT_EQ(screen.cardWindows.size(), 1u);
  EXPECT_EQ(screen.cardWindows[0].request.cards, (std::vector<DskCardInstance*>{blade, shield}));
  EXPECT_EQ(screen.cardWindows[0].request.count, 1);
  // An answer of the wrong kind is logged and leaves the option pending, so the right answer can
  // still finish it afterwards.
  EXPECT_TRUE(screen.Answer(NoticedScreen::Upgrade(shield, nullptr)));
  EXPECT_EQ(log->Count("Plan::Finalize -> unexpected answer"), 1u);
  EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({shield})));
  EXPECT_EQ(screen.completed, std::vector<DskLocationActionType*>{plan.Get()});
  const std::vector<DskArtifactInstance*> held = GetActiveArtifacts(hero.Get());
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0]->GetArtifactClass(), pack);
  // The binding is kept in the artifact's parameter, the card's instance id as text.
  // GetUnboundCards leaves out cards bound this way, so only blade remains in the list and in the
  // next window.
  EXPECT_EQ(held[0]->GetParameter(), std::to_string(shield->GetInstanceId()));
  EXPECT_EQ(Plan::GetUnboundCards(hero.Get()), std::vector<DskCardInstance*>{blade});
  EXPECT_EQ(Plan::CardWindow(hero.Get()).cards, std::vector<DskCardInstance*>{blade});

  // Binds the last free card by hand, so the pack is still there but no card is left to choose.
  GiveArtifactToHero(pack, std::to_string(blade->GetInstanceId()));
  EXPECT_FALSE(plan->IsAvailable(hero.Get(), items)) << "every card bound";
}

// Two types with one course of events: Execute asks for a window with the whole deck, status cards
// included, and the answer removes the chosen cards. They differ in count and title: 1 card with
// an empty title against 2 cards with a title that names the number.
TEST_F(DeckEditActionsTest, PrayTogetherAndUndergoExorcismRemoveTheCardsChosenInTheirWindows) {
  struct Case {
    const char* name;
    int32_t count;
    std::string title;
  };
  for (const Case& c : {Case{"PrayTogether", 1, std::string()}, Case{"UndergoExorcism", 2, "Remove 2 cards"}}) {
    SCOPED_TRACE(c.name);
    for (DskCardInstance* card : hero->GetDeckCards()) RemoveFromDeck(card);
    StrongRef<DskLocationAction> action(new DskLocationAction("action"));
    action->SetActionType(c.name);
    DskLocationActionType* type = action->GetActionType();
    DskLocationItemList items;
    EXPECT_FALSE(type->IsAvailable(hero.Get(), items)) << "an empty deck";
    DskCardInstance* blade = DeckCard("blade", kAttack);
    DskCardInstance* shield = DeckCard("shield", kSkill);
    DskCardInstance* wound = DeckCard("wound", kStatus);
    EXPECT_TRUE(type->IsAvailable(hero.Get(), items));
    log->Clear();
    EXPECT_FALSE(type->Execute(hero.Get(), nullptr, items, nullptr));
    EXPECT_EQ(log->Count(std::string(c.name) + "::Execute -> no location screen"), 1u);

    NoticedScreen screen;
    EXPECT_FALSE(type->Execute(hero.Get(), nullptr, items, &screen));
    ASSERT_EQ(screen.cardWindows.size(), 1u);
    const DskCardWindowRequest& asked = screen.cardWindows[0].request;
    EXPECT_EQ(asked.cards, (std::vector<DskCardInstance*>{blade, shield, wound}));
    EXPECT_EQ(asked.count, c.count);
    EXPECT_EQ(asked.title, c.title);
    EXPECT_FALSE(asked.translateTitle);
    EXPECT_STREQ(asked.settingsFile, PrayTogether::kSettingsFile);

    // A choice naming nothing, or another window's answer, leaves the option pending.
    const size_t before = EventCount();
    // Neither an empty choice nor a null card may count as a finished removal. The two answers
    // together give one invalid card line, and no event is pushed.
    EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({})));
    EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({nullptr})));
    EXPECT_EQ(log->Count(std::string(c.name) + "::Finalize -> invalid card"), 1u);
    EXPECT_TRUE(screen.Answer(NoticedScreen::Left()));
    EXPECT_EQ(log->Count(std::string(c.name) + "::Finalize -> unexpected answer"), 1u);
    EXPECT_TRUE(screen.completed.empty());
    EXPECT_EQ(EventCount(), before);

    // The loop runs twice in one test and CardNotices still holds the notices of the earlier case,
    // so only those after this count are compared. The recorder is cleared instead.
    const size_t noticesBefore = CardNotices().size();
    recorder->cards.clear();
    // The cards are named as wound, then blade, while the deck has blade before wound, so the
    // checks show that removals, notices and reports follow the order of the choice.
    EXPECT_TRUE(screen.Answer(NoticedScreen::Cards(c.count == 1 ? std::vector<DskCardInstance*>{wound}
                                                                  : std::vector<DskCardInstance*>{wound, blade})));
    EXPECT_EQ(screen.completed, std::vector<DskLocationActionType*>{type});
    const Names removed = c.count == 1 ? Names{"wound"} : Names{"wound", "blade"};
    EXPECT_EQ(Removed(before), removed);
    Names notices;
    std::vector<std::pair<std::string, int32_t>> reports;
    for (const std::string& name : removed) {
      notices.push_back("3 " + name);
      reports.emplace_back(name, DuskvaneAnalyticsCardEvent::REMOVED);
    }
    const Names all = CardNotices();
    EXPECT_EQ(Names(all.begin() + static_cast<ptrdiff_t>(noticesBefore), all.end()), notices);
    EXPECT_EQ(recorder->cards, reports);
  }
}

// Stash offers up to three deck cards, one per class first, and takes further cards of a class
// only to fill up. Two twins alone give both; with the five classes twin, a, b, c and d the three
// must all differ.
TEST_F(DeckEditActionsTest, StashOffersOneCardPerClassFillsUpAndRemovesTheChosenOne) {
  StrongRef<Stash> stash(new Stash("action"));
  DskCardInstance* first = DeckCard("twin", kAttack);
  DskCardInstance* second = DeckCard("twin", kAttack);
  {
    DskLocationGenerationContext context = Context();
    EXPECT_EQ(Stash::ChooseCards(context), (std::vector<DskCardInstance*>{first, second}))
        << "the first of the class, then the fill-up";
  }
  RemoveFromDeck(second);
  {
    DskLocationGenerationContext context = Context();
    DskLocationItemList items = stash->GenerateItems(context);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].firstFlag || items[0].secondFlag);
  }
  for (const char* name : {"a", "b", "c", "d"}) DeckCard(name, kSkill);
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    DskLocationGenerationContext context = Context(seed);
    const std::vector<DskCardInstance*> chosen = Stash::ChooseCards(context);
    ASSERT_EQ(chosen.size(), 3u);
    const Names names = CardNames(chosen);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u) << "three different classes";
    seen.insert(names.begin(), names.end());
  }
  EXPECT_EQ(seen.size(), 5u) << "any of the five classes may be offered";

  DskLocationGenerationContext context = Context();
  DskLocationItemList items = stash->GenerateItems(context);
  ASSERT_EQ(items.size(), 3u);
  DskCardInstance* gone = Vyr::Cast<DskCardInstance>(items[1].object.Get());
  DskCardInstance* keptFirst = Vyr::Cast<DskCardInstance>(items[0].object.Get());
  RemoveFromDeck(gone);
  DskLocationGenerationContext refresh = Context();
  // Marks the third card as taken by another option while it stays in the deck. Refresh must then
  // replace two entries: the removed card and this one. Of five cards one is gone and one is
  // taken, so exactly three can be offered, the kept first among them.
  refresh.offeredCards.insert(Vyr::Cast<DskCardInstance>(items[2].object.Get())->GetInstanceId());
  stash->Refresh(refresh, items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].object.Get(), keptFirst) << "kept in order";
  for (const DskLocationOptionObject& item : items) {
    auto* card = Vyr::Cast<DskCardInstance>(item.object.Get());
    ASSERT_TRUE(card);
    EXPECT_NE(card, gone);
    EXPECT_EQ(refresh.offeredCards.count(card->GetInstanceId()), 0u);
  }

  // The cards stay hidden until the window is asked for, so the flag turns over within Execute and
  // not when the answer arrives.
  EXPECT_FALSE(stash->RevealsItems());
  NoticedScreen screen;
  EXPECT_FALSE(stash->Execute(hero.Get(), nullptr, items, &screen));
  EXPECT_TRUE(stash->RevealsItems());
  std::vector<DskCardInstance*> offered;
  for (const DskLocationOptionObject& item : items) offered.push_back(Vyr::Cast<DskCardInstance>(item.object.Get()));
  ASSERT_EQ(screen.cardWindows.size(), 1u);
  EXPECT_EQ(screen.cardWindows[0].request.cards, offered);
  EXPECT_EQ(screen.cardWindows[0].request.count, 1);
  const size_t before = EventCount();
  const Names picked = CardNames({offered[2]});
  EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({offered[2]})));
  EXPECT_EQ(screen.completed, std::vector<DskLocationActionType*>{stash.Get()});
  EXPECT_EQ(Removed(before), picked);
}

}  // namespace
}  // namespace LocationFamilyTest
