// The starting-deck behaviour and its operations: which run events each pushes, their records, and
// that a replayed log rebuilds the deck without running them again.
#include "game/rules/artifacts/modify_starting_deck_behaviour.h"
#include "game/rules/artifacts/starting_deck_add_card_operation.h"
#include "game/rules/artifacts/starting_deck_operation.h"
#include "game/rules/artifacts/starting_deck_remove_card_operation.h"
#include "game/rules/artifacts/starting_deck_replace_card_operation.h"
#include "game/rules/artifacts/starting_deck_replace_starting_deck_operation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/rules/content/card_instance.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/remove_card_event.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/run/run_fixture.h"
#include "tests/support/object_records.h"

namespace RunTest {
namespace {

using Vyr::StrongRef;

// Shared ground for the deck tests: two known cards, a hero with a fixed three-card deck, and
// helpers that turn decks and event logs into short strings, so that a failed comparison can be
// read directly.
class StartingDeckTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    strike = Card("strike", 0);
    guard = Card("guard", 0);
    // Strike keeps the type Card gives it, while guard is made a skill, so the pair covers two
    // card types.
    guard->type = DskCardClass::TYPE_SKILL;
  }
  // A hero holding strike, guard, strike.
  StrongRef<DskCharacterInstanceSingle> Hero() {
    StrongRef<DskCharacterInstanceSingle> hero = NewSingle();
    // A whole-deck replacement draws its random cards from a seed taken from creationTime, so a
    // fixed value keeps runs repeatable.
    hero->creationTime = 77;
    // The cards are added by events, not by direct insertion, so the hero starts with three
    // entries in its log, and a log replay can rebuild the deck from nothing.
    for (DskCardClass* cls : {strike, guard, strike}) DskStartingDeckOperation::PushAdd(hero.Get(), cls);
    return hero;
  }
  static std::vector<std::string> Deck(DskCharacterInstanceBase* hero) {
    std::vector<std::string> names;
    for (DskCardInstance* card : hero->GetDeckCards()) names.push_back(card->GetCardClass()->GetName());
    return names;
  }
  // The card events after the first `from`: "+name" for an addition, "-name@position" for a removal
  // (the position in the deck the hero had before them).
  static std::vector<std::string> CardEvents(DskCharacterInstanceBase* hero, size_t from,
                                             const std::vector<uint16_t>& ids, const std::vector<std::string>& deck) {
    // `ids` and `deck` must be taken together, before the operation runs, as they are matched by
    // index. Events of other kinds are passed over.
    std::vector<std::string> out;
    const auto& events = hero->GetEventLog();
    for (size_t i = from; i < events.size(); ++i) {
      if (auto* add = Vyr::Cast<DskAddCardEvent>(events[i].Get())) {
        // Checked here so that every test comparing card events also checks the starting-card mark
        // on additions.
        EXPECT_TRUE(add->startingCard);
        out.push_back("+" + add->cardClass->GetName());
      } else if (auto* remove = Vyr::Cast<DskRemoveCardEvent>(events[i].Get())) {
        EXPECT_EQ(remove->reason, DskRemoveCardEvent::STARTING_DECK);
        // The position is looked up in the old deck, so it does not shift as cards go: removing
        // both strikes from strike, guard, strike reads "@0" and "@2", not "@0" and "@1". An id
        // missing from the old deck gives the deck's size as position and "?" as name.
        size_t at = size_t(std::find(ids.begin(), ids.end(), remove->instanceId) - ids.begin());
        out.push_back("-" + (at < deck.size() ? deck[at] : std::string("?")) + "@" + std::to_string(at));
      }
    }
    return out;
  }
  // Same order as Deck, so index i in both lists means the same card.
  static std::vector<uint16_t> Ids(DskCharacterInstanceBase* hero) {
    std::vector<uint16_t> ids;
    for (DskCardInstance* card : hero->GetDeckCards()) ids.push_back(card->GetInstanceId());
    return ids;
  }
  // Serves the operations that have a single card in list 0 and a `count`. A null class leaves the
  // card unset, which the error cases need. The result is a bare new object: the caller puts it in
  // a StrongRef or inserts it into a parent.
  template <class Op>
  static Op* WithCard(DskCardClass* cls, uint8_t count) {
    auto* op = new Op("op");
    if (cls) op->InsertObject(cls, 0, 1);
    op->count = count;
    return op;
  }
  // The old and the new card sit in separate lists, so either can be left out by passing null to
  // reach its own error.
  static DskStartingDeckReplaceCardOperation* Replace(DskCardClass* old, DskCardClass* by, uint8_t count) {
    auto* op = new DskStartingDeckReplaceCardOperation("replace");
    if (old) op->InsertObject(old, DskStartingDeckReplaceCardOperation::TO_REPLACE, 1);
    if (by) op->InsertObject(by, DskStartingDeckReplaceCardOperation::REPLACEMENT, 1);
    op->count = count;
    return op;
  }

  DskCardClass* strike = nullptr;
  DskCardClass* guard = nullptr;
};

TEST_F(StartingDeckTest, EachOperationPushesItsRemovalsAndQuietAdditionsInDeckOrder) {
  // `events` is what the operation pushes beyond the hero's first three, and `deck` is the result.
  // A null `error` is a claim too: the log must then stay empty.
  struct Case {
    const char* name;
    std::function<DskStartingDeckOperation*()> make;
    std::vector<std::string> events;
    std::vector<std::string> deck;
    const char* error = nullptr;
  };
  // A count is an upper limit for removal and replacement: removing two guards from a deck with
  // one pushes one event, and replacing three strikes swaps the two there are, without an error.
  // Additions land at the end, so replacing both strikes leaves the old guard first and the two
  // new ones after it. A replacement pairs each removal with its addition, while a new deck
  // removes everything before it adds.
  const std::vector<Case> cases = {
      {"add two",
       [&] { return WithCard<DskStartingDeckAddCardOperation>(guard, 2); },
       {"+guard", "+guard"},
       {"strike", "guard", "strike", "guard", "guard"}},
      {"add none",
       [&] { return WithCard<DskStartingDeckAddCardOperation>(guard, 0); },
       {},
       {"strike", "guard", "strike"}},
      {"remove two of one",
       [&] { return WithCard<DskStartingDeckRemoveCardOperation>(guard, 2); },
       {"-guard@1"},
       {"strike", "strike"}},
      {"remove the first of two",
       [&] { return WithCard<DskStartingDeckRemoveCardOperation>(strike, 1); },
       {"-strike@0"},
       {"guard", "strike"}},
      {"replace three of two",
       [&] { return Replace(strike, guard, 3); },
       {"-strike@0", "+guard", "-strike@2", "+guard"},
       {"guard", "guard", "guard"}},
      {"add without a card",
       [&] { return WithCard<DskStartingDeckAddCardOperation>(nullptr, 2); },
       {},
       {"strike", "guard", "strike"},
       "DskStartingDeckAddCardOperation::Perform -> card not set"},
      {"remove without a card",
       [&] { return WithCard<DskStartingDeckRemoveCardOperation>(nullptr, 2); },
       {},
       {"strike", "guard", "strike"},
       "DskStartingDeckRemoveCardOperation::Perform -> card not set"},
      {"replace nothing",
       [&] { return Replace(nullptr, guard, 1); },
       {},
       {"strike", "guard", "strike"},
       "DskStartingDeckReplaceCardOperation::Perform -> card to replace not set"},
      {"replace by nothing",
       [&] { return Replace(strike, nullptr, 1); },
       {},
       {"strike", "guard", "strike"},
       "DskStartingDeckReplaceCardOperation::Perform -> replacement card not set"},
      {"a new deck",
       [&] {
         // No random counts are set, so the new deck is exactly the listed cards, in the order
         // they were inserted.
         auto* op = new DskStartingDeckReplaceStartingDeckOperation("deck");
         op->InsertObject(guard, 0, 1);
         op->InsertObject(strike, 0, 1);
         return op;
       },
       {"-strike@0", "-guard@1", "-strike@2", "+guard", "+strike"},
       {"guard", "strike"}},
      {"an empty new deck",
       [&] { return new DskStartingDeckReplaceStartingDeckOperation("deck"); },
       {"-strike@0", "-guard@1", "-strike@2"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Hero();
    // Skips the three additions that built the hero, so just the operation's own events are
    // compared.
    const size_t before = hero->GetEventLog().size();
    // Names and ids have to be copied before Perform, because a removed card can no longer be
    // found in the deck afterwards.
    const std::vector<uint16_t> ids = Ids(hero.Get());
    const std::vector<std::string> deck = Deck(hero.Get());
    StrongRef<DskStartingDeckOperation> op(c.make());
    // The log is cleared after the hero and the operation are made, so the silence checked below
    // concerns Perform alone.
    log->Clear();
    op->Perform(hero.Get());
    EXPECT_EQ(CardEvents(hero.Get(), before, ids, deck), c.events);
    EXPECT_EQ(Deck(hero.Get()), c.deck);
    if (c.error)
      EXPECT_TRUE(log->Contains(c.error));
    else
      EXPECT_TRUE(log->lines.empty());
  }
}

// Two behaviours of one artifact run in order, the second seeing the deck the first left; gained
// live they run once, and a hero rebuilt from its log gets the same deck without running them.
TEST_F(StartingDeckTest, AGainedArtifactReshapesTheDeckOnceAndTheLogReplaysIt) {
  DskArtifactClass* charm = Artifact("charm");
  // The first behaviour turns strike, guard, strike into guard, strike, guard. The second asks for
  // five strikes to be replaced, finds the one that is left and makes three guards. Had it worked
  // on the original deck, it would have replaced two.
  auto* first = new DskModifyStartingDeckBehaviour("first");
  first->InsertObject(WithCard<DskStartingDeckRemoveCardOperation>(strike, 1), 0, 1);
  first->InsertObject(WithCard<DskStartingDeckAddCardOperation>(guard, 1), 0, 1);
  auto* second = new DskModifyStartingDeckBehaviour("second");
  second->InsertObject(Replace(strike, guard, 5), 0, 1);
  charm->InsertObject(first, DskArtifactClass::BEHAVIOURS, 1);
  charm->InsertObject(second, DskArtifactClass::BEHAVIOURS, 1);

  auto hero = Hero();
  StrongRef<DskRunEvent> gain(new DskAddArtifactEvent(charm, "", hero->GenerateArtifactInstanceId()));
  // Pushing the event is what gains the artifact; the test does not call the behaviours itself.
  hero->PushRunEvent(gain.Get());
  const std::vector<std::string> reshaped = {"guard", "guard", "guard"};
  EXPECT_EQ(Deck(hero.Get()), reshaped);
  const size_t logged = hero->GetEventLog().size();
  // Three cards to begin with, the artifact itself, a removal and an addition by the first
  // behaviour, and the same by the second: 8 events. A second run of the behaviours would raise
  // this.
  EXPECT_EQ(logged, 3u + 1u + 2u + 2u);

  auto rebuilt = NewSingle();
  // The events are applied to the new hero directly and not pushed, so its own log should stay
  // empty. If a behaviour ran during the replay, the card events it pushes would show up there.
  for (const auto& event : hero->GetEventLog()) event->ExecuteLogic(rebuilt.Get(), true);
  EXPECT_EQ(Deck(rebuilt.Get()), reshaped);
  // The replay must also leave the source log alone; it is being iterated, and growth could
  // invalidate the loop.
  EXPECT_EQ(hero->GetEventLog().size(), logged);
  EXPECT_TRUE(rebuilt->GetEventLog().empty());
}

TEST_F(StartingDeckTest, ABehaviourNeedsAPlainNameAndAnOperation) {
  // The underscore in this name is accepted, so the missing operation is what makes the first
  // validation fail.
  StrongRef<DskModifyStartingDeckBehaviour> empty(new DskModifyStartingDeckBehaviour("deck_1"));
  EXPECT_FALSE(empty->Validate());
  EXPECT_TRUE(log->Contains("Object 'deck_1': operations list is empty"));
  empty->InsertObject(WithCard<DskStartingDeckAddCardOperation>(guard, 1), 0, 1);
  // Without this the earlier complaint would still be in the log, and the check further down that
  // it is absent would fail.
  log->Clear();
  EXPECT_TRUE(empty->Validate());
  // A space is enough to break the name rule. The operation is still present, so the failure can
  // come from the name alone.
  empty->SetName("deck 1");
  EXPECT_FALSE(empty->Validate());
  EXPECT_FALSE(log->Contains("operations list is empty"));
  EXPECT_TRUE(log->Contains("Object 'deck 1': Name can only consist of alphanumeric characters"));
}

// Records: names of the cards, resolved when read (a name no group has leaves the card unset);
// any version but 1 fails; a name count beyond the bytes left fails before anything is read.
TEST_F(StartingDeckTest, OperationRecordsStoreCardNamesAndRefuseOtherVersionsAndOverlongLists) {
  auto write = [](DskStartingDeckOperation* op) { return VyrTest::WriteObjectRecord(*op); };
  auto read = [](DskStartingDeckOperation* op, const std::vector<uint8_t>& bytes) {
    return VyrTest::ReadObjectRecord(*op, bytes);
  };
  Card("gone", 0);

  StrongRef<DskStartingDeckReplaceCardOperation> replace(Replace(strike, guard, 4));
  std::vector<uint8_t> bytes = write(replace.Get());
  // The layout byte by byte: version 1, count 4, then each name as a four-byte length, lowest byte
  // first, followed by its letters. "strike" has length 6 and "guard" 5, which makes 1 + 1 + 4 + 6
  // + 4 + 5 = 21 bytes. The card to be replaced comes before its replacement.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1,   4, 6, 0, 0, 0,   's', 't', 'r', 'i', 'k',
                                         'e', 5, 0, 0, 0, 'g', 'u', 'a', 'r', 'd'}));
  StrongRef<DskStartingDeckReplaceCardOperation> back(new DskStartingDeckReplaceCardOperation("back"));
  ASSERT_TRUE(read(back.Get(), bytes));
  // Pointer equality shows that reading finds the existing card classes again and does not create
  // new ones.
  EXPECT_EQ(back->GetCardToReplace(), strike);
  EXPECT_EQ(back->GetReplacement(), guard);
  EXPECT_EQ(back->count, 4);
  // The neighbours on both sides of the valid version, with the rest of the record left intact, so
  // the version byte alone causes the refusal.
  for (uint8_t version : {0, 2}) {
    bytes[0] = version;
    EXPECT_FALSE(read(back.Get(), bytes));
  }

  StrongRef<DskStartingDeckAddCardOperation> add(WithCard<DskStartingDeckAddCardOperation>(strike, 2));
  bytes = write(add.Get());
  bytes[7] = 'x';  // "strike" becomes "strxke"
  StrongRef<DskStartingDeckAddCardOperation> unresolved(new DskStartingDeckAddCardOperation("u"));
  // Changing one letter leaves the stored length correct, so the record can still be read to its
  // end. The lookup finds no such card, which leaves it null, and the count is kept.
  ASSERT_TRUE(read(unresolved.Get(), bytes));
  EXPECT_EQ(unresolved->GetCard(), nullptr);
  EXPECT_EQ(unresolved->count, 2);

  StrongRef<DskStartingDeckReplaceStartingDeckOperation> deck(new DskStartingDeckReplaceStartingDeckOperation("d"));
  deck->InsertObject(guard, 0, 1);
  deck->InsertObject(strike, 0, 1);
  // Unequal values in the outer slots and zeros between them make a swapped or shifted slot
  // visible after reading.
  deck->randomCounts[0] = 2;
  deck->randomCounts[3] = 1;
  bytes = write(deck.Get());
  StrongRef<DskStartingDeckReplaceStartingDeckOperation> deckBack(new DskStartingDeckReplaceStartingDeckOperation("b"));
  ASSERT_TRUE(read(deckBack.Get(), bytes));
  EXPECT_EQ(deckBack->NewDeck().Members(), (std::vector<DskCardClass*>{guard, strike}));
  EXPECT_EQ(std::vector<uint8_t>(deckBack->randomCounts, deckBack->randomCounts + 4),
            (std::vector<uint8_t>{2, 0, 0, 1}));
  // A count of 2^32-1 names in a record of a few bytes.
  bytes[5] = bytes[6] = bytes[7] = bytes[8] = 0xff;
  // The name count sits at offset 5, behind the version byte and the four random counts, and takes
  // four bytes. The rest of the record is unchanged, so the count alone makes the read fail.
  EXPECT_FALSE(read(deckBack.Get(), bytes));
}

// In an artifact's file the operations are the behaviour's children, read back in order with their
// cards found again by name.
TEST_F(StartingDeckTest, ABehavioursOperationsAreSavedAsItsChildrenInOrder) {
  // All four operation types go into one behaviour, in an order of their own, so the test covers
  // restoring each type as well as its place.
  StrongRef<DskArtifactClass> charm(new DskArtifactClass("charm"));
  auto* behaviour = new DskModifyStartingDeckBehaviour("deck");
  behaviour->InsertObject(Replace(strike, guard, 2), 0, 1);
  behaviour->InsertObject(WithCard<DskStartingDeckAddCardOperation>(guard, 3), 0, 1);
  auto* whole = new DskStartingDeckReplaceStartingDeckOperation("whole");
  whole->InsertObject(strike, 0, 1);
  behaviour->InsertObject(whole, 0, 1);
  behaviour->InsertObject(WithCard<DskStartingDeckRemoveCardOperation>(strike, 1), 0, 1);
  charm->InsertObject(behaviour, DskArtifactClass::BEHAVIOURS, 1);

  // Cleared just before the round trip, so the final check covers saving and loading alone.
  log->Clear();
  auto copy = ContentTest::Adopt<DskArtifactClass>(ContentTest::LoadTree(ContentTest::SaveTree(charm.Get())));
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Behaviours().Size(), 1u);
  auto* read = Vyr::Cast<DskModifyStartingDeckBehaviour>(copy->Behaviours().Members()[0]);
  ASSERT_NE(read, nullptr);
  // The class names show that each child came back as its own type and not as the common base.
  std::vector<std::string> classes;
  for (DskStartingDeckOperation* op : read->Operations().Members()) classes.push_back(op->GetClassName());
  EXPECT_EQ(classes, (std::vector<std::string>{"DskStartingDeckReplaceCardOperation", "DskStartingDeckAddCardOperation",
                                               "DskStartingDeckReplaceStartingDeckOperation",
                                               "DskStartingDeckRemoveCardOperation"}));
  // The comparison above does not stop the test when it fails, so the size is asserted before
  // members are picked by index.
  ASSERT_EQ(classes.size(), 4u);
  auto* replace = Vyr::Cast<DskStartingDeckReplaceCardOperation>(read->Operations().Members()[0]);
  // Saved by name, yet the same card object as before the save.
  EXPECT_EQ(replace->GetCardToReplace(), strike);
  EXPECT_EQ(replace->GetReplacement(), guard);
  EXPECT_EQ(Vyr::Cast<DskStartingDeckAddCardOperation>(read->Operations().Members()[1])->count, 3);
  EXPECT_EQ(
      Vyr::Cast<DskStartingDeckReplaceStartingDeckOperation>(read->Operations().Members()[2])->NewDeck().Members(),
      std::vector<DskCardClass*>{strike});
  // Comparing with an empty list, instead of calling empty(), makes a failure print the lines that
  // were logged.
  EXPECT_EQ(log->lines, std::vector<std::string>{});
}

// The random part of a whole-deck replacement: the pools by rarity (no status cards, nothing of
// weight 0), drawn with replacement from the hero's seed, at least one attack when the drawn
// rarities have one, sorted by name.
TEST_F(StartingDeckTest, RandomCardsComeFromTheirRarityAndIncludeAnAttack) {
  // Weight defaults to 1, so a card can be drawn unless the caller says otherwise.
  auto card = [&](const char* name, uint8_t rarity, uint8_t type, float weight = 1.0f) {
    DskCardClass* c = Card(name, 0);
    c->rarity = rarity;
    c->type = type;
    c->weight = weight;
    return c;
  };
  // Starters: skills only. Commons: a skill and an attack. Rares: one skill.
  strike->rarity = guard->rarity = 4;
  // The starter pool comes down to s_ward and s_dodge. s_curse drops out as a status card and
  // s_heavy by its weight of 0, and as s_heavy is the one starter attack, starters have no attack
  // to offer. Strike and guard were given rarity 4 to keep them out of the pools drawn from here.
  card("s_ward", 3, DskCardClass::TYPE_SKILL);
  card("s_dodge", 3, DskCardClass::TYPE_SKILL);
  card("s_curse", 3, DskCardClass::TYPE_STATUS);
  card("s_heavy", 3, DskCardClass::TYPE_ATTACK, 0.0f);
  card("c_mend", 0, DskCardClass::TYPE_SKILL);
  card("c_slash", 0, DskCardClass::TYPE_ATTACK);
  card("r_aegis", 1, DskCardClass::TYPE_SKILL);
  // The cards that may be drawn, with their rarities. A name missing here means that an excluded
  // card got through.
  const std::map<std::string, uint8_t> allowed = {
      {"s_ward", 3}, {"s_dodge", 3}, {"c_mend", 0}, {"c_slash", 0}, {"r_aegis", 1}};

  // The hero has no cards before Perform, so the deck returned is the draw itself. The slots of
  // `counts` are not rarity numbers: slot 0 draws rarity 3, slot 1 rarity 0, slot 2 rarity 1 and
  // slot 3 rarity 2. So {2, 3, 0, 0} means two starters and three commons.
  auto draw = [&](int32_t seed, std::array<uint8_t, 4> counts) {
    auto hero = NewSingle();
    hero->creationTime = seed;
    StrongRef<DskStartingDeckReplaceStartingDeckOperation> op(new DskStartingDeckReplaceStartingDeckOperation("d"));
    std::copy(counts.begin(), counts.end(), op->randomCounts);
    op->Perform(hero.Get());
    return Deck(hero.Get());
  };
  for (int32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<std::string> cards = draw(seed, {2, 3, 0, 0});
    // A second hero with the same seed must get the same cards.
    EXPECT_EQ(cards, draw(seed, {2, 3, 0, 0}));
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end()));
    std::map<uint8_t, int> byRarity;
    for (const std::string& name : cards) {
      ASSERT_TRUE(allowed.count(name)) << name;
      ++byRarity[allowed.at(name)];
    }
    // Forcing in an attack must not disturb the counts per rarity, so a swapped card has to give
    // way to one of its own rarity.
    EXPECT_EQ(byRarity, (std::map<uint8_t, int>{{3, 2}, {0, 3}}));
    // c_slash is the one attack that can be drawn, so counting it tells whether the deck has an
    // attack.
    EXPECT_GE(std::count(cards.begin(), cards.end(), "c_slash"), 1);

    // Starters alone have no attack to give; nothing is replaced.
    const std::vector<std::string> starters = draw(seed, {3, 0, 0, 0});
    EXPECT_EQ(starters.size(), 3u);
  }
  // Drawing with replacement repeats cards: five commons from two.
  const std::vector<std::string> commons = draw(5, {0, 5, 0, 0});
  // Two names cannot fill five places without repeats, so drawing without replacement would come
  // up short.
  EXPECT_EQ(commons.size(), 5u);
  EXPECT_GE(std::count(commons.begin(), commons.end(), "c_slash"), 1);

  // A skill-only draw of rares and starters gets exactly one card changed to an attack when its
  // rarity has one: here none has, so all stay skills.
  log->Clear();
  // Two rares come from slot 2. Slot 3 asks for a card of rarity 2, of which there is none: that
  // is logged and skipped, the rares are kept, and the deck has two cards instead of three.
  const std::vector<std::string> none = draw(9, {0, 0, 2, 1});
  EXPECT_EQ(none, (std::vector<std::string>{"r_aegis", "r_aegis"}));
  EXPECT_TRUE(log->Contains(
      "DskStartingDeckReplaceStartingDeckOperation::AddRandomCards -> no available cards of requested rarity (2)"));
}

// Skills drawn alone, with an attack of their rarity available, get exactly one card replaced by it.
TEST_F(StartingDeckTest, ASkillOnlyDrawGetsExactlyOneAttackOfItsRarity) {
  // With these two out of the way, rarity 1 holds exactly ward, a skill, and cleave, which keeps
  // the type Card gives it and serves as the attack.
  strike->rarity = guard->rarity = 4;
  DskCardClass* ward = Card("ward", 0);
  ward->type = DskCardClass::TYPE_SKILL;
  ward->rarity = 1;
  DskCardClass* cleave = Card("cleave", 0);
  cleave->rarity = 1;
  // Counts the seeds whose plain draw has no attack, the ones that exercise the replacement.
  int skillOnlyDraws = 0;
  for (int32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    // The plain draws the operation makes first: three from [ward, cleave].
    Vyr::RandomEngine engine(static_cast<uint32_t>(seed));
    int attacks = 0;
    // This repeats the operation's own draws from the same seed: an even number picks ward, an odd
    // one cleave. It holds as long as the operation uses one engine step per card and takes
    // nothing from the engine beforehand.
    for (int i = 0; i < 3; ++i) attacks += engine.Next() % 2 == 1;
    auto hero = NewSingle();
    hero->creationTime = seed;
    StrongRef<DskStartingDeckReplaceStartingDeckOperation> op(new DskStartingDeckReplaceStartingDeckOperation("d"));
    // Slot 2 draws rarity 1, the rarity given to ward and cleave.
    op->randomCounts[2] = 3;
    op->Perform(hero.Get());
    const std::vector<std::string> deck = Deck(hero.Get());
    ASSERT_EQ(deck.size(), 3u);
    if (attacks == 0) ++skillOnlyDraws;
    // Remainders 0, 1, 0 give one cleave and the deck is left as drawn; 0, 0, 0 give none and one
    // ward is replaced, so one cleave is expected; 1, 1, 0 stay at two. An attack is added when it
    // is lacking and not otherwise.
    EXPECT_EQ(std::count(deck.begin(), deck.end(), "cleave"), std::max(attacks, 1));
  }
  // Without at least one such seed among the 60, the loop would pass without having tested the
  // replacement.
  EXPECT_GT(skillOnlyDraws, 0);
}

}  // namespace
}  // namespace RunTest
