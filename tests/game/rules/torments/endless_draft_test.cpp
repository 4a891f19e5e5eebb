// The endless draft: which floors draft, which candidates a draft offers and how they are rolled, permanent
// modifiers, the battle torments the modifiers become, and the co-op pick that every machine makes alike.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/torment_manager.h"
#include "tests/support/fresh_root.h"
#include "tests/support/recording_lobby.h"

namespace {

using Vyr::StrongRef;
using Anchor = DskEndlessModifierClass::Anchor;
using Instance = DskEndlessModifierInstance;

// Each machine of a party gets its own lobby object, all with the same owner id, so they agree on
// whose run seed and modifiers count without sharing an object.
class TestLobby : public VyrTest::RecordingLobby {
 public:
  explicit TestLobby(uint64_t ownerId) { owner = Vyr::VariantId(ownerId); }
};

// Exists to set the protected player id directly. The name it builds, such as "player1", is what
// the controller's log lines show for this hero.
class LocalHero : public DskCharacterInstanceMultiLocal {
 public:
  explicit LocalHero(uint64_t id) : DskCharacterInstanceMultiLocal("player" + std::to_string(id)) {
    playerId_ = Vyr::VariantId(id);
  }
};

// One computer of a co-op party: its connection, its hero, the copies of the other players' heroes and its draft.
struct Machine {
  // The members are counted references, so copying a Machine into the party's vector shares the
  // same connection, heroes and controller instead of duplicating them.
  StrongRef<DskLobbyConnection> connection;
  StrongRef<DskCharacterInstanceMultiLocal> local;
  std::vector<StrongRef<DskCharacterInstanceMultiRemote>> remotes;
  StrongRef<DskEndlessDraftController> controller;

  // Looks the player up on this machine: its own id gives the local hero, another id this
  // machine's copy of that player. The copy of player 2 on machine 0 is therefore a different
  // object from machine 1's local hero.
  DskCharacterInstanceBase* Hero(uint64_t id) const {
    return connection->FindCharacterInstance(Vyr::VariantId(id));
  }
};

// Builds an instance as a draft would. A null class makes a skip, and a duration counts the first
// floor, so begin 4 with duration 2 covers floors 4 and 5. Without pickedUp the instance is a
// choice that has not been settled.
StrongRef<Instance> Drafted(DskEndlessModifierClass* cls, int32_t begin, std::optional<int32_t> duration = std::nullopt,
                            std::optional<int32_t> parameter = std::nullopt, bool pickedUp = false) {
  StrongRef<Instance> instance(new Instance(cls, begin, 1, duration, parameter));
  instance->pickedUp = pickedUp;
  return instance;
}

// A skip has no class and is listed here as "Skip", which the expected lists below rely on.
std::vector<std::string> Names(const DskEndlessModifierList& list) {
  std::vector<std::string> names;
  for (const auto& instance : list) names.push_back(instance->GetName());
  return names;
}
std::vector<std::string> Names(const std::vector<DskEndlessModifierClass*>& classes) {
  std::vector<std::string> names;
  for (DskEndlessModifierClass* cls : classes) names.push_back(cls->GetName());
  return names;
}

// What the draft told its screens, in order of kind.
struct DraftNotices {
  // Each kind is recorded in its own list in order of arrival; the order between two kinds is not
  // kept. The candidate lists also hold the cards that the tests answer with.
  std::vector<DskEndlessSelectionNotice> selections;
  std::vector<DskEndlessRemoteChoiceNotice> remoteChoices;
  std::vector<DskEndlessSelectionCloseNotice> closes;
  std::vector<DskEndlessShowcaseNotice> showcases;
  int showcaseCloses = 0;
  std::vector<DskEndlessSkipConfirmationNotice> skipConfirmations;
};

// The selection's answers as its screen gives them.
bool Choose(DskNoticeTicket ticket, Instance* card) {
  // The result tells whether the ticket was still waiting for an answer; an answer to a ticket
  // that is gone or replaced gives false.
  return DskAnswers::Give(ticket, DskEndlessSelectionAnswer{DskEndlessSelectionAnswer::CHOSEN, card});
}
bool SelectionGone(DskNoticeTicket ticket) {
  // Reports that the screen is gone. Choosing a card only asks the screen to close, so the ticket
  // stays open until this answer.
  return DskAnswers::Give(ticket, DskEndlessSelectionAnswer{DskEndlessSelectionAnswer::CLOSED, nullptr});
}
bool ConfirmSkip(DskNoticeTicket ticket, bool confirmed) {
  return DskAnswers::Give(ticket, DskEndlessSkipAnswer{confirmed});
}

// Returns the hero's instances in group order as borrowed pointers. Tests compare the pointers
// themselves to show that an instance was kept and not replaced by an equal one.
std::vector<Instance*> Modifiers(DskCharacterInstanceBase* hero) {
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, members);
  std::vector<Instance*> result;
  for (Vyr::Object* member : members) result.push_back(Vyr::Cast<Instance>(member));
  return result;
}

// Left as base objects, so the list can be compared directly with the torment instances that the
// modifiers own up.
std::vector<Vyr::Object*> BattleTorments(DskCharacterInstanceBase* hero) {
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(DskCharacterInstanceBase::BATTLE_TORMENTS, members);
  return members;
}

// A peer's endless modifiers as the connection hands them on: encoded on one machine, decoded on the other.
void Transfer(DskCharacterInstanceBase* from, DskCharacterInstanceBase* to) {
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // Writes the endless modifiers section alone, so the receiving hero's floor and seed are not
  // part of what is sent.
  from->EncodeState(file.Get(), DskCharacterInstanceBase::STATE_ENDLESS_MODIFIERS);
  // Writing leaves the position at the end; without going back to the start the decoder would find
  // nothing to read.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  // The receiver builds its own instances from the bytes, so a transferred pick is compared with
  // Matches and not by pointer.
  ASSERT_TRUE(to->DecodeState(file.Get()));
}

uint64_t PeerOf(const DskCharacterInstanceMulti* hero) { return hero->GetPlayerId().GetNumber(); }

// Scales a 32-bit draw to a fraction: 0x80000000 gives 0.5. The conversion to float rounds, so the
// highest draws give exactly 1.0 and both ends of the range can occur.
float UnitOf(uint32_t draw) { return static_cast<float>(draw) * 0x1p-32f; }
// Both borders count: 0.25 and 0.75 mirror, 0.26 and 0.74 do not. Over evenly spread draws about
// half of them mirror.
bool Mirrors(float u) { return u <= 0.25f || u >= 0.75f; }

// The members are public because the rows of the case table are plain functions that work on the
// fixture from outside.
class EndlessDraftTest : public VyrTest::FreshRootTest {
 public:
  using FreshRootTest::log;

  void SetUp() override {
    FreshRootTest::SetUp();
    // This is the program's own table, changed in place. The functions bound here capture the
    // fixture, so they must not stay in it past TearDown.
    DskRulesNotices& to = GetDskRulesNotices();
    to.EndlessSelection = [this](const DskEndlessSelectionNotice& n) { notices.selections.push_back(n); };
    to.EndlessRemoteChoice = [this](const DskEndlessRemoteChoiceNotice& n) { notices.remoteChoices.push_back(n); };
    to.EndlessSelectionClose = [this](const DskEndlessSelectionCloseNotice& n) { notices.closes.push_back(n); };
    to.EndlessShowcase = [this](const DskEndlessShowcaseNotice& n) { notices.showcases.push_back(n); };
    to.EndlessShowcaseClosed = [this](const DskEndlessShowcaseClosedNotice&) { ++notices.showcaseCloses; };
    to.EndlessSkipConfirmation = [this](const DskEndlessSkipConfirmationNotice& n) {
      notices.skipConfirmations.push_back(n);
    };
    torments = new DskTormentManager("Torments");
    plain = AddTorment("plain", false);
    scaled = AddTorment("scaled", true);
    // The value a permanent modifier of this torment is granted with, as it is not rolled; the
    // permanent-modifier case expects this 4.
    scaled->paramDefault = 4;
    endless = new DskEndlessManager("Endless");
    hero = new DskCharacterInstanceSingle("hero");
    // The hero's creation time serves as the run seed. A draft seeds its engine with this plus the
    // floor, so floor 6 starts from 1006.
    hero->creationTime = 1000;
    controller = new DskEndlessDraftController("Endless Draft Controller");
    controller->SetHero(hero.Get());
  }
  void TearDown() override {
    // Machines, controller and hero go before the two managers, whose classes their modifiers
    // refer to.
    machines.clear();
    controller = nullptr;
    hero = nullptr;
    endless = nullptr;
    torments = nullptr;
    // Puts back the bindings saved when the fixture was built. Otherwise a later notice would call
    // a function that captured a fixture already destroyed.
    GetDskRulesNotices() = savedNotices;
    FreshRootTest::TearDown();
  }
  DskTormentClass* AddTorment(const std::string& name, bool hasParam) {
    auto* torment = new DskTormentClass(name);
    torment->hasParam = hasParam;
    // The manager's group takes the class in; the tests keep only the bare pointer, which is good
    // until the managers are released in TearDown.
    torments->InsertObject(torment, DskTormentManager::REGULAR, 1);
    return torment;
  }
  DskEndlessModifierClass* AddClass(const std::string& name, DskTormentClass* torment,
                                    const std::function<void(DskEndlessModifierClass&)>& setup = {}) {
    auto* cls = new DskEndlessModifierClass(name);
    // A null torment leaves the class without one, which the permanent-modifier case uses for a
    // class that cannot be granted.
    if (torment) cls->InsertObject(torment, 0, 0);
    // The setup runs before the class is inserted, so the manager never lists a half-configured
    // class.
    if (setup) setup(*cls);
    // The insertion order matters: candidates are listed in it, and of several exclusive classes
    // the first one counts.
    endless->InsertObject(cls, 0, 1);
    return cls;
  }
  // A class whose parameter runs from `low` to `high` on every floor, without duration.
  DskEndlessModifierClass* AddRangeClass(const std::string& name, int32_t low, int32_t high) {
    // An anchor reads floor, low duration, low parameter, high duration, high parameter. Both
    // anchors hold the same values, so the floor has no influence and only the draw decides: 0 to
    // 10 with a draw of 0.5 gives 5.
    return AddClass(name, scaled, [&](DskEndlessModifierClass& c) {
      c.hasDuration = false;
      c.anchors[0] = {1, 1, low, 1, high};
      c.anchors[1] = {2, 1, low, 1, high};
    });
  }
  static void SetFloor(DskCharacterInstanceBase* h, int32_t floor) { h->SetCharParam(CP_FLOOR, floor); }
  void SetFloor(int32_t floor) { SetFloor(hero.Get(), floor); }
  // Asks for the classes that pass the filters, before anything is rolled, shuffled or cut.
  std::vector<std::string> Candidates(int32_t floor) {
    return Names(DskEndlessModifierSelector(hero.Get(), floor).GetCandidateClasses());
  }
  std::vector<std::string> DraftNames(int32_t floor) {
    DskEndlessModifierSelector selector(hero.Get(), floor);
    // The skip is added only on request and stands last, after up to three modifiers.
    selector.offerSkip = true;
    return Names(selector.Select());
  }
  // The party: every player's machine, each with the other players as remote heroes, all on the floor.
  void MakeParty(std::vector<uint64_t> ids, uint64_t owner, int32_t floor) {
    for (uint64_t id : ids) {
      Machine m;
      m.connection = new DskLobbyConnection();
      // One lobby per machine, with the same owner on all of them.
      m.connection->SetLobby(std::make_shared<TestLobby>(owner));
      m.local = new LocalHero(id);
      m.connection->InsertObject(m.local.Get(), DskLobbyConnection::LOCAL_INSTANCE, 0);
      for (uint64_t other : ids) {
        // A player's own hero is already present as the local instance; a remote copy as well
        // would give the id two heroes.
        if (other == id) continue;
        m.remotes.emplace_back(DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(other)));
        m.connection->InsertObject(m.remotes.back().Get(), DskLobbyConnection::REMOTE_INSTANCES, 1);
        // The remote goes into the connection, which finds heroes by id, and also into the local
        // hero's party, so both routes lead to the same copy.
        m.local->InsertObject(m.remotes.back().Get(), DskCharacterInstanceBase::PARTY, 1);
      }
      m.controller = new DskEndlessDraftController("Endless Draft Controller");
      // The controller gets its connection before its hero, so it already belongs to a party when
      // the hero is set.
      m.controller->SetLobbyConnection(m.connection.Get());
      m.controller->SetHero(m.local.Get());
      machines.push_back(m);
    }
    // Every copy of a player's hero carries that player's run seed.
    for (Machine& m : machines)
      for (uint64_t id : ids) {
        // Gives each player a different seed: 7919, 15838 and 23757 for ids 1, 2 and 3. A machine
        // that used its own seed instead of the owner's would then draft other cards.
        m.Hero(id)->creationTime = static_cast<int32_t>(7919 * id);
        m.Hero(id)->gameVariant = GAME_VARIANT_ENDLESS;
        SetFloor(m.Hero(id), floor);
      }
  }
  // Each player's hero reaches the other machines.
  void ShareStates() {
    // Covers each ordered pair of different machines, 6 transfers for a party of three. Only local
    // heroes are sent, as a machine speaks for its own player alone.
    for (Machine& from : machines)
      for (Machine& to : machines)
        if (&from != &to) Transfer(from.local.Get(), to.Hero(PeerOf(from.local.Get())));
  }

  // A copy holds the bindings only: the registry keeps listing the program's table alone.
  const DskRulesNotices savedNotices{GetDskRulesNotices()};
  DraftNotices notices;
  StrongRef<DskTormentManager> torments;
  StrongRef<DskEndlessManager> endless;
  DskTormentClass* plain = nullptr;
  DskTormentClass* scaled = nullptr;
  StrongRef<DskCharacterInstanceSingle> hero;
  StrongRef<DskEndlessDraftController> controller;
  std::vector<Machine> machines;
};

// ---- the draft's edge cases, one row each ----

struct DraftCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // A plain function pointer, so the lambdas of the table cannot capture anything; what a row
  // needs comes from the fixture or from itself.
  void (*run)(EndlessDraftTest& t);
};

const DraftCase kDraftCases[] = {
    {"EvenFloorDraftsUntilAModifierOrAConfirmedSkip",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* a = t.AddClass("a", t.plain);
       // Floor 4 is even and has no pick yet, the two things that make it a draft floor when no
       // exclusive class is involved.
       t.SetFloor(4);
       EXPECT_TRUE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));
       StrongRef<Instance> first = Drafted(a, 4, 2), second = Drafted(a, 4, 3);
       t.controller->OnModifierChosen(first.Get());
       EXPECT_FALSE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));
       // Marks the hero's modifiers as changed, the flag the other cases use to tell a real change
       // from a call that did nothing.
       EXPECT_TRUE(t.hero->endlessModifiersPending);
       t.controller->OnModifierChosen(second.Get());
       EXPECT_EQ(Modifiers(t.hero.Get()), std::vector<Instance*>{second.Get()}) << "choosing again replaces";
       // Odd floors draft only for an exclusive class, and this row has none.
       t.SetFloor(5);
       EXPECT_FALSE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));

       // A skip waits for its confirmation: cancelled it changes nothing, confirmed it settles the floor.
       t.SetFloor(6);
       // An instance without a class is the skip card.
       StrongRef<Instance> skip = Drafted(nullptr, 6);
       t.controller->OnModifierChosen(skip.Get());
       ASSERT_EQ(t.notices.skipConfirmations.size(), 1u);
       const DskNoticeTicket cancelled = t.notices.skipConfirmations[0].ticket;
       EXPECT_NE(cancelled, 0u);
       EXPECT_EQ(t.controller->GetSkipTicket(), cancelled);
       EXPECT_EQ(t.controller->GetPendingSkip(), skip.Get());
       // While the question is open the floor still counts as undecided.
       EXPECT_TRUE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));
       EXPECT_TRUE(ConfirmSkip(cancelled, false));
       EXPECT_EQ(t.controller->GetPendingSkip(), nullptr);
       EXPECT_EQ(t.controller->GetSkipTicket(), 0u);
       EXPECT_TRUE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));
       EXPECT_FALSE(ConfirmSkip(cancelled, true)) << "a late answer to the cancelled box is dropped";
       EXPECT_TRUE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));
       t.controller->OnModifierChosen(skip.Get());
       ASSERT_EQ(t.notices.skipConfirmations.size(), 2u);
       // Asking again issues a new ticket even for the same skip card, which is how the late
       // answer above could be told apart and dropped.
       EXPECT_NE(t.notices.skipConfirmations[1].ticket, cancelled);
       EXPECT_TRUE(ConfirmSkip(t.notices.skipConfirmations[1].ticket, true));
       EXPECT_FALSE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));
       EXPECT_EQ(t.hero->FindEndlessModifierForCurrentFloor(), skip.Get());
       EXPECT_TRUE(t.notices.closes.empty()) << "no selection was open to close";
     }},
    {"AnExclusiveClassDraftsAloneOnItsOddFloor",
     [](EndlessDraftTest& t) {
       // An ordinary class that would be offered on floor 5 too, were it not for the exclusive
       // one.
       t.AddClass("a", t.plain);
       t.AddClass("x", t.plain, [](DskEndlessModifierClass& c) {
         c.isExclusive = true;
         c.minimumFloor = 5;
       });
       t.SetFloor(5);
       EXPECT_TRUE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));
       // The exclusive class drives out "a" but not the skip.
       EXPECT_EQ(t.DraftNames(5), (std::vector<std::string>{"x", "Skip"}));
       // The exclusive class is tied to its floor exactly and not from it on, so the next odd
       // floor is no draft floor.
       t.SetFloor(7);
       EXPECT_FALSE(DskEndlessDraftController::IsDraftFloor(t.hero.Get()));
       EXPECT_EQ(t.Candidates(6), std::vector<std::string>{"a"}) << "past its floor it is not offered";
     }},
    {"OfTwoExclusiveClassesOnlyTheFirstCounts",
     [](EndlessDraftTest& t) {
       t.AddClass("a", t.plain);
       // Inserts x5 first and x9 second; that order makes x5 the one that counts.
       for (int32_t floor : {5, 9})
         t.AddClass("x" + std::to_string(floor), t.plain, [floor](DskEndlessModifierClass& c) {
           c.isExclusive = true;
           c.minimumFloor = floor;
         });
       EXPECT_EQ(t.Candidates(5), std::vector<std::string>{"x5"});
       // Has to stand before the request for floor 9, since the log keeps its lines and that
       // request writes this one.
       EXPECT_FALSE(t.log->Contains("More than one exclusive"));
       // On floor 9 x9 is passed over with a log line and x5 belongs to floor 5, so the draft
       // falls back to the ordinary class.
       EXPECT_EQ(t.Candidates(9), std::vector<std::string>{"a"});
       EXPECT_TRUE(t.log->Contains("DskEndlessModifierSelector -> More than one exclusive modifier found for floor 9"));
     }},
    {"AnActiveModifierIsNotOfferedUntilItsDurationRunsOut",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* a = t.AddClass("a", t.plain);
       DskEndlessModifierClass* b = t.AddClass("b", t.plain);
       // Picked up on floor 4 for 2 floors, so it blocks "a" on floor 5 and frees it on floor 6.
       StrongRef<Instance> held = Drafted(a, 4, 2, std::nullopt, true);
       StrongRef<Instance> unsettled = Drafted(b, 4, 9);
       for (Instance* i : {held.Get(), unsettled.Get()})
         t.hero->InsertObject(i, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
       EXPECT_EQ(t.Candidates(5), std::vector<std::string>{"b"}) << "an unpicked choice filters nothing";
       EXPECT_EQ(t.Candidates(6), (std::vector<std::string>{"a", "b"}));
       // A range that ends past the 32-bit limit still covers the floors before it.
       StrongRef<Instance> longest = Drafted(b, 2, INT32_MAX, std::nullopt, true);
       // Begin 2 plus 2147483647 floors is 2147483649, above the 32-bit limit. A wrapped sum would
       // be negative and the range would look finished; computed wider, it still covers floor
       // 2147483000.
       t.hero->InsertObject(longest.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
       EXPECT_EQ(t.Candidates(2147483000), std::vector<std::string>{"a"});
     }},
    {"FourInstancesAreShuffledAndCutToThreeThenSkip",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* p = t.AddRangeClass("p", 0, 10);
       DskEndlessModifierClass* q = t.AddRangeClass("q", 0, 10);
       DskEndlessModifierList four;
       DskEndlessModifierSelector scratch(t.hero.Get(), 6);
       // A draw of 0.1 lies in the lower quarter, so each class gives two instances: parameter 1
       // from 0.1 of 0 to 10, then the mirrored 9 from 0.9.
       scratch.AddClassInstances(p, 0.1f, four);
       scratch.AddClassInstances(q, 0.1f, four);
       ASSERT_EQ(four.size(), 4u);
       EXPECT_EQ(*four[0]->GetParameter(), 1);
       EXPECT_EQ(*four[1]->GetParameter(), 9);

       // A run seed whose two draws for floor 6 both roll mirrored variants.
       uint32_t seed = 0;
       Vyr::RandomEngine reference;
       float u[2] = {};
       // Tries seeds until both draws land in the outer quarters, which about one seed in four
       // does. The floor is added as the draft adds it, so the value found can be used as the
       // hero's creation time.
       for (int32_t c = 0;; ++c) {
         reference.seed(uint32_t(c) + 6u);
         u[0] = UnitOf(reference.Next());
         u[1] = UnitOf(reference.Next());
         if (Mirrors(u[0]) && Mirrors(u[1])) {
           seed = uint32_t(c);
           break;
         }
       }
       t.hero->creationTime = int32_t(seed);
       DskEndlessModifierList expected;
       scratch.AddClassInstances(p, u[0], expected);
       scratch.AddClassInstances(q, u[1], expected);
       ASSERT_EQ(expected.size(), 4u);
       // The reference engine stands right after the two class draws, where the draft's engine
       // stands when it shuffles. One more or one fewer draw before this line would give another
       // order.
       Vyr::Shuffle(reference, expected.begin(), expected.end());

       // A new selector, made once the seed is in place; the scratch one above was made for the
       // hero's old seed.
       DskEndlessModifierSelector selector(t.hero.Get(), 6);
       selector.offerSkip = true;
       DskEndlessModifierList drafted = selector.Select();
       ASSERT_EQ(drafted.size(), 4u);
       // All four expected instances were shuffled, and the draft keeps the first three of that
       // order.
       for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(drafted[i]->Matches(*expected[i])) << i;
       // The skip is added after the shuffle and the cut, so it is always last and never costs a
       // modifier its place beyond the three.
       EXPECT_TRUE(drafted[3]->IsSkip());
     }},
    {"ThreeInstancesKeepClassOrderAndSpendNoDrawOnShuffling",
     [](EndlessDraftTest& t) {
       for (const char* name : {"a", "b", "c"}) t.AddClass(name, t.plain);
       DskEndlessModifierSelector selector(t.hero.Get(), 6);
       selector.offerSkip = true;
       // Three instances fit without a cut, so they stay in the order in which their classes were
       // inserted.
       EXPECT_EQ(Names(selector.Select()), (std::vector<std::string>{"a", "b", "c", "Skip"}));
       Vyr::RandomEngine reference(1000u + 6u);
       // One draw per class, made even for a class without a parameter. If the draft had shuffled,
       // its engine would have moved on and the fourth draw compared below would differ.
       for (int i = 0; i < 3; ++i) reference.Next();
       EXPECT_EQ(selector.UnitDraw(), UnitOf(reference.Next()));
     }},
    {"ADurationRollBelowOneIsOne",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* cls = t.AddClass("a", t.plain, [](DskEndlessModifierClass& c) {
         // The duration is 0 on floor 1 and -5 on floor 2. The rolls for floor 1 and for floor 4,
         // past the second anchor, both come out below 1 and are raised to 1, so a modifier lasts
         // at least one floor.
         c.anchors[0] = {1, 0, 0, 0, 0};
         c.anchors[1] = {2, -5, 0, -5, 0};
       });
       for (int32_t floor : {1, 4}) EXPECT_EQ(DskEndlessModifierSelector::RollDuration(*cls, floor, 0.5f), 1);
     }},
    {"AParameterCapHoldsOnlyWithItsFlag",
     [](EndlessDraftTest& t) {
       // Low and high are both 7, so each draw rolls 7 and the cap is the only thing that can
       // change the result.
       DskEndlessModifierClass* cls = t.AddRangeClass("a", 7, 7);
       cls->paramCap = 5;
       EXPECT_EQ(DskEndlessModifierSelector::RollParameter(*cls, 3, 0.5f), 7);
       // The cap of 5 was set before but had no effect; with the flag the rolled 7 is lowered to
       // 5.
       cls->hasParamCap = true;
       EXPECT_EQ(DskEndlessModifierSelector::RollParameter(*cls, 3, 0.5f), 5);
     }},
    {"UnitDrawsAtAQuarterFromEitherEndRollTheMirroredVariant",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* cls = t.AddRangeClass("a", 0, 10);
       // Same duration at both ends: the variant would differ in its parameter only, and is not offered.
       DskEndlessModifierClass* fixed = t.AddClass("b", t.scaled, [](DskEndlessModifierClass& c) {
         c.anchors[0] = {1, 2, 0, 2, 10};
         c.anchors[1] = {2, 2, 0, 2, 10};
       });
       DskEndlessModifierSelector selector(t.hero.Get(), 6);
       // The rolled value comes first, its mirror second. For 0 to 10, a draw of 0.25 gives 2.5,
       // rounded up to 3, and its mirror 7.5, rounded up to 8. A draw of 0.26 gives 2.6, so 3, and
       // no mirror; 0.74 gives 7.4, so 7.
       const struct {
         float u;
         std::vector<int32_t> parameters;
       } rows[] = {{0.25f, {3, 8}}, {0.75f, {8, 3}}, {0.26f, {3}}, {0.74f, {7}}, {0.0f, {0, 10}}, {1.0f, {10, 0}}};
       for (const auto& row : rows) {
         DskEndlessModifierList out;
         selector.AddClassInstances(cls, row.u, out);
         std::vector<int32_t> parameters;
         for (const auto& i : out) parameters.push_back(*i->GetParameter());
         EXPECT_EQ(parameters, row.parameters) << row.u;
         out.clear();
         selector.AddClassInstances(fixed, row.u, out);
         // One instance even for the draws that mirror the other class, as its duration is 2 at
         // either end.
         EXPECT_EQ(out.size(), 1u) << row.u;
       }
     }},
    {"AnchorsOnOneFloorGiveTheFirstAnchorsValues",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* cls = t.AddClass("a", t.scaled, [](DskEndlessModifierClass& c) {
         // With both anchors on floor 3 there is no distance to interpolate over, and dividing by
         // it would be a division by zero. The second anchor's 9 and 90 must not show up in any
         // result.
         c.anchors[0] = {3, 2, 10, 4, 20};
         c.anchors[1] = {3, 9, 90, 9, 90};
       });
       // Only the draw is left to decide between low and high: 0.5 gives 3 between 2 and 4, and 15
       // between 10 and 20, whatever the floor.
       const struct {
         float v;
         int32_t duration, parameter;
       } rows[] = {{0.0f, 2, 10}, {0.5f, 3, 15}, {1.0f, 4, 20}};
       for (const auto& row : rows) {
         EXPECT_EQ(DskEndlessModifierSelector::RollDuration(*cls, 8, row.v), row.duration) << row.v;
         EXPECT_EQ(DskEndlessModifierSelector::RollParameter(*cls, 8, row.v), row.parameter) << row.v;
       }
     }},
    {"RollsBeyondThirtyTwoBitsAreHeldToTheirRange",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* cls = t.AddClass("a", t.scaled, [](DskEndlessModifierClass& c) {
         c.anchors[0] = {1, 0, 0, 0, 0};
         c.anchors[1] = {2, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
       });
       // The largest float below 2^31 is 2147483520, so this is the highest duration a float roll
       // can turn into a 32-bit integer. The lowest value, -2^31, is exact as a float, so the
       // parameter below reaches INT32_MIN itself.
       EXPECT_EQ(DskEndlessModifierSelector::RollDuration(*cls, 10, 1.0f), 2147483520);
       EXPECT_EQ(DskEndlessModifierSelector::RollParameter(*cls, 10, 1.0f), INT32_MIN);
     }},
    {"OnePartyModifierBeatsTheSkipsAndAllSkipsChooseASkip",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* a = t.AddClass("a", t.plain);
       t.MakeParty({1, 2, 3}, 1, 6);
       // The machine of player 2, who does not own the lobby.
       Machine& m = t.machines[1];
       StrongRef<Instance> pick = Drafted(a, 6, 2);
       m.controller->SetFloorModifier(pick.Get());
       for (uint64_t id : {1u, 3u}) {
         StrongRef<Instance> skip = Drafted(nullptr, 6);
         // Placed only in this machine's copies of players 1 and 3, as if their picks had already
         // arrived.
         m.Hero(id)->InsertObject(skip.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
       }
       m.controller->SelectRandomModifier(m.local.Get());
       EXPECT_EQ(m.local->FindEndlessModifierForCurrentFloor(), pick.Get());
       EXPECT_TRUE(pick->pickedUp);
       // Skips are left out of the picks as soon as one real modifier is among them, so the choice
       // among the remaining one is certain.
       EXPECT_EQ(m.controller->GetPartyPicks().size(), 1u);

       // All skipped: the picks stay in peer-id order and a skip is chosen.
       m.controller->SetFloorModifier(Drafted(nullptr, 6).Get());
       // Player 2 now skips too, replacing the pick that was settled for this floor, so no real
       // modifier is left in the party.
       m.controller->SelectRandomModifier(m.local.Get());
       EXPECT_EQ(Names(m.controller->GetPartyPicks()), (std::vector<std::string>{"Skip", "Skip", "Skip"}));
       // Compares pointers: the first pick is the very instance held by the copy of player 1, and
       // the last below that of player 3. The local player's pick lies between them by id.
       EXPECT_EQ(m.controller->GetPartyPicks()[0].Get(), Modifiers(m.Hero(1))[0]);
       EXPECT_EQ(m.controller->GetPartyPicks()[2].Get(), Modifiers(m.Hero(3))[0]);
       ASSERT_NE(m.local->FindEndlessModifierForCurrentFloor(), nullptr);
       EXPECT_TRUE(m.local->FindEndlessModifierForCurrentFloor()->IsSkip());
     }},
    {"APermanentModifierIsGrantedOnceFromItsFloor",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* perm = t.AddClass("perm", t.scaled, [](DskEndlessModifierClass& c) {
         c.isPermanent = true;
         c.minimumFloor = 3;
       });
       // Permanent but without a torment to become; the counts below show that it is not granted.
       t.AddClass("torn", nullptr, [](DskEndlessModifierClass& c) { c.isPermanent = true; });
       // An ordinary modifier the hero already holds. It has to survive both the granting and the
       // withdrawing, since only permanent modifiers are touched.
       StrongRef<Instance> drafted = Drafted(t.AddClass("a", t.plain), 2, 1, std::nullopt, true);
       t.hero->InsertObject(drafted.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
       t.SetFloor(2);
       // Floor 2 lies below the class's minimum of 3, so nothing is added and the pending flag
       // stays down.
       t.controller->UpdatePermanentModifiers(t.hero.Get());
       EXPECT_EQ(Modifiers(t.hero.Get()), std::vector<Instance*>{drafted.Get()});
       EXPECT_FALSE(t.hero->endlessModifiersPending);

       // Reaching the floor: the floor change the hero announces grants it.
       t.SetFloor(3);
       StrongRef<DskRunEvent> floorChange(new DskCharParamEvent(CP_FLOOR, 1, true, false));
       DskCharacterRunEventPushedEvent pushed(t.hero.Get(), floorChange.Get());
       // The controller reacts to the announced change and reads the floor from the hero, so the
       // floor is set before the event is sent.
       EXPECT_EQ(t.controller->ProcessEvent(&pushed), 1);
       std::vector<Instance*> held = Modifiers(t.hero.Get());
       ASSERT_EQ(held.size(), 2u);
       EXPECT_EQ(held[1]->GetModifierClass(), perm);
       // The begin is the floor it was granted on. The parameter below is the torment's default of
       // 4, and without a duration it does not run out.
       EXPECT_EQ(held[1]->GetFloorBegin(), 3);
       EXPECT_EQ(held[1]->GetParameter(), 4);
       EXPECT_EQ(held[1]->GetDuration(), std::nullopt);
       // Settled from the start, as nobody has to choose it, but not announced yet.
       EXPECT_TRUE(held[1]->pickedUp);
       EXPECT_FALSE(held[1]->announced);
       EXPECT_TRUE(t.hero->endlessModifiersPending);
       EXPECT_EQ(t.hero->FindEndlessModifierForCurrentFloor(), nullptr) << "a permanent modifier is no floor's pick";

       t.SetFloor(4);
       t.controller->UpdatePermanentModifiers(t.hero.Get());
       // Still two on floor 4: a permanent class the hero already holds is not granted a second
       // time.
       EXPECT_EQ(Modifiers(t.hero.Get()).size(), 2u);
       // A class no longer reached is withdrawn.
       perm->minimumFloor = 10;
       // The minimum of 10 now lies above floor 4, so the update removes the instance it granted
       // before.
       t.controller->UpdatePermanentModifiers(t.hero.Get());
       EXPECT_EQ(Modifiers(t.hero.Get()), std::vector<Instance*>{drafted.Get()});
     }},
    {"ApplyingTwiceChangesNothingAndAnEndedModifierTakesItsArtifacts",
     [](EndlessDraftTest& t) {
       StrongRef<DskArtifactClass> relic(new DskArtifactClass("relic"));
       // The artifact hangs on the torment class, so the hero receives it when a modifier of that
       // torment is applied.
       t.plain->InsertObject(relic.Get(), DskTormentClass::ARTIFACTS, 1);
       DskEndlessModifierClass* a = t.AddClass("a", t.plain);
       // Settled for floors 4 and 5. The one below has the same floors but is not picked up, which
       // is the difference the second argument of ApplyEndlessModifiers decides on.
       StrongRef<Instance> settled = Drafted(a, 4, 2, std::nullopt, true);
       StrongRef<Instance> unsettled = Drafted(t.AddClass("b", t.scaled), 4, 2, 3);
       for (Instance* i : {settled.Get(), unsettled.Get()})
         t.hero->InsertObject(i, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
       // Lists the states and not the instances, because a lost artifact stays in the hero's
       // group: it changes from state 0 to state 2 and is not removed.
       auto artifacts = [&] {
         std::vector<Vyr::Object*> members;
         t.hero->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, members);
         std::vector<int> states;
         for (Vyr::Object* m : members) states.push_back(Vyr::Cast<DskArtifactInstance>(m)->GetState());
         return states;
       };
       t.SetFloor(4);
       // With false only settled modifiers are turned into battle torments, so the unsettled one
       // is missing from the list.
       t.controller->ApplyEndlessModifiers(t.hero.Get(), false);
       EXPECT_EQ(BattleTorments(t.hero.Get()), std::vector<Vyr::Object*>{settled->GetTormentInstance()});
       EXPECT_EQ(artifacts(), std::vector<int>{0});
       EXPECT_TRUE(t.hero->battleTormentsPending);
       // Lowered by hand, so that the second call has to leave it down to prove that it changed
       // nothing.
       t.hero->battleTormentsPending = false;
       t.controller->ApplyEndlessModifiers(t.hero.Get(), false);
       EXPECT_EQ(BattleTorments(t.hero.Get()), std::vector<Vyr::Object*>{settled->GetTormentInstance()});
       EXPECT_EQ(artifacts(), std::vector<int>{0});
       EXPECT_FALSE(t.hero->battleTormentsPending);
       // Leaving for the floor applies the unsettled pick too.
       t.controller->ApplyEndlessModifiers(t.hero.Get(), true);
       EXPECT_EQ(BattleTorments(t.hero.Get()).size(), 2u);
       // Past its two floors the modifier ends and its artifact is lost.
       t.SetFloor(6);
       // Both modifiers began on floor 4 for 2 floors, so on floor 6 both torments go. Only the
       // first one's torment had an artifact, hence the single state 2.
       t.controller->ApplyEndlessModifiers(t.hero.Get(), true);
       EXPECT_TRUE(BattleTorments(t.hero.Get()).empty());
       EXPECT_EQ(artifacts(), std::vector<int>{2});
       EXPECT_TRUE(t.hero->battleTormentsPending);
     }},
    {"WithoutAnyPickTheRandomChoiceTakesNoneAndStillApplies",
     [](EndlessDraftTest& t) {
       DskEndlessModifierClass* a = t.AddClass("a", t.plain);
       t.MakeParty({1, 2}, 1, 6);
       Machine& m = t.machines[0];
       // Active on floors 4 to 8, so it applies on floor 6, but it was chosen on floor 4 and is
       // not counted as a pick for this floor.
       StrongRef<Instance> earlier = Drafted(a, 4, 5, std::nullopt, true);
       m.local->InsertObject(earlier.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
       // Neither hero has a pick for floor 6. The controller logs each one it cannot read, then
       // the whole party, and goes on with an empty list instead of drawing from it.
       m.controller->SelectRandomModifier(m.local.Get());
       EXPECT_TRUE(t.log->Contains("Cannot fetch modifiers for owner player1"));
       EXPECT_TRUE(t.log->Contains("Cannot fetch modifiers for teammate Unknown"));
       EXPECT_TRUE(t.log->Contains("Cannot fetch modifiers for all teammates"));
       EXPECT_FALSE(t.log->Contains("Selected:"));
       EXPECT_TRUE(m.controller->GetPartyPicks().empty());
       EXPECT_EQ(m.local->FindEndlessModifierForCurrentFloor(), nullptr);
       // The modifiers are applied even though nothing was chosen, so the earlier one still
       // becomes a battle torment.
       EXPECT_EQ(BattleTorments(m.local.Get()), std::vector<Vyr::Object*>{earlier->GetTormentInstance()});
       EXPECT_TRUE(t.log->Contains("DskEndlessDraftController::SelectRandomModifier -> Scope closed"));
     }},
};

// Each row runs as a test of its own with a fresh fixture, so rows cannot see each other's
// classes, log lines or notices.
class EndlessDraftCases : public EndlessDraftTest, public ::testing::WithParamInterface<DraftCase> {};

TEST_P(EndlessDraftCases, Holds) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Draft, EndlessDraftCases, ::testing::ValuesIn(kDraftCases),
                         [](const ::testing::TestParamInfo<DraftCase>& info) { return std::string(info.param.name); });

TEST_F(EndlessDraftTest, TheSelectionOffersTheDraftAndClosesOnTheChoice) {
  for (const char* name : {"a", "b"}) AddClass(name, plain);
  SetFloor(4);
  const DskNoticeTicket first = controller->OpenSelection(hero.Get());
  ASSERT_EQ(notices.selections.size(), 1u);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(notices.selections[0].ticket, first);
  EXPECT_EQ(controller->GetSelectionTicket(), first);
  // A copy, because a later selection is appended to the same vector, which may move its elements,
  // and the cards are still needed after that.
  const DskEndlessModifierList cards = notices.selections[0].candidates;
  EXPECT_EQ(Names(cards), (std::vector<std::string>{"a", "b", "Skip"}));
  EXPECT_TRUE(notices.remoteChoices.empty()) << "a single hero has no teammates";

  // A modifier card: chosen at once, the selection closes on it.
  EXPECT_TRUE(Choose(first, cards[1].Get()));
  EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), cards[1].Get());
  // The choice posts the close notice, but the ticket stays open until the screen answers that it
  // is gone. The checks below keep the two steps apart.
  ASSERT_EQ(notices.closes.size(), 1u);
  EXPECT_EQ(notices.closes[0].ticket, first);
  EXPECT_EQ(notices.closes[0].chosen, cards[1].Get());
  EXPECT_EQ(controller->GetSelectionTicket(), first) << "open until its screen is gone";
  EXPECT_TRUE(SelectionGone(first));
  EXPECT_EQ(controller->GetSelectionTicket(), 0u);
  EXPECT_FALSE(Choose(first, cards[0].Get())) << "a gone selection's answers are dropped";
  EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), cards[1].Get());

  // The skip card: the selection stays open until the skip is confirmed, then closes on the skip.
  const DskNoticeTicket second = controller->OpenSelection(hero.Get());
  EXPECT_NE(second, first);
  // The skip is the last candidate, so it is taken from the back whatever the number of modifiers.
  Instance* skip = notices.selections.back().candidates.back().Get();
  EXPECT_TRUE(Choose(second, skip));
  // Still the one close notice from the first selection: choosing the skip card only asks the
  // question.
  EXPECT_EQ(notices.closes.size(), 1u);
  // Until the skip is confirmed the floor keeps the modifier chosen in the first selection.
  EXPECT_FALSE(hero->FindEndlessModifierForCurrentFloor()->IsSkip());
  ASSERT_EQ(notices.skipConfirmations.size(), 1u);
  EXPECT_TRUE(ConfirmSkip(notices.skipConfirmations[0].ticket, true));
  EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), skip);
  ASSERT_EQ(notices.closes.size(), 2u);
  EXPECT_EQ(notices.closes[1].ticket, second);
  EXPECT_EQ(notices.closes[1].chosen, skip);

  // A selection asked again drops the one before; a skip confirmed once the screen is gone still settles the
  // floor, and closes nothing.
  SetFloor(6);
  const DskNoticeTicket third = controller->OpenSelection(hero.Get());
  // The second selection's screen never reported itself gone; opening the third made its ticket
  // invalid.
  EXPECT_FALSE(Choose(second, cards[0].Get()));
  skip = notices.selections.back().candidates.back().Get();
  EXPECT_TRUE(Choose(third, skip));
  // The screen goes while the question is still open. The skip has its own ticket, so it can still
  // be answered.
  EXPECT_TRUE(SelectionGone(third));
  ASSERT_EQ(notices.skipConfirmations.size(), 2u);
  EXPECT_TRUE(ConfirmSkip(notices.skipConfirmations[1].ticket, true));
  EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), skip);
  // The confirmed skip found no open selection, so the count stays at 2.
  EXPECT_EQ(notices.closes.size(), 2u);
}

TEST_F(EndlessDraftTest, EachNoticeOfTheDraftIsARequiredEdge) {
  DskEndlessModifierClass* a = AddClass("a", plain);
  SetFloor(4);
  // Empties the whole table, so each notice posted below meets an unbound entry. TearDown restores
  // the saved bindings.
  GetDskRulesNotices() = {};
  struct Case {
    const char* notice;
    std::function<void()> post;
  };
  const StrongRef<Instance> modifier = Drafted(a, 4), skip = Drafted(nullptr, 4);
  // The order of the rows matters: the first opens the selection that the second closes with its
  // choice, and the third leaves the skip question open for the check after the loop.
  const Case cases[] = {
      {"notice: endless selection", [&] { EXPECT_NE(controller->OpenSelection(hero.Get()), 0u); }},
      {"notice: endless selection close", [&] { controller->OnModifierChosen(modifier.Get()); }},
      {"notice: endless skip confirmation", [&] { controller->OnModifierChosen(skip.Get()); }},
      {"notice: endless showcase", [&] { controller->OpenShowcase(); }},
      {"notice: endless showcase closed", [] { DskEndlessDraftController::CloseShowcase(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    c.post();
    // The log is not cleared between rows, so a count of 1 also shows that no other row so far has
    // posted the same notice.
    EXPECT_EQ(log->Count(std::string("Edge not bound: ") + c.notice), 1u);
  }
  // Unheard, the questions still wait for their answers.
  EXPECT_TRUE(ConfirmSkip(controller->GetSkipTicket(), true));
  EXPECT_EQ(hero->FindEndlessModifierForCurrentFloor(), skip.Get());
}

// ---- co-op ----

class EndlessDraftCoopTest : public EndlessDraftTest {};

// Runs the whole round on three machines: each drafts, picks, receives the others' picks, draws
// the party's choice and sends its settled state back. Nothing but the seed and the exchanged
// states ties the machines together.
TEST_F(EndlessDraftCoopTest, EveryMachineDraftsTheSameCandidatesAndChoosesTheSamePick) {
  AddRangeClass("p", 0, 10);
  AddRangeClass("q", 0, 20);
  // Its anchors lie on floors 2 and 12 with different values, so floor 8 falls between them and
  // the rolled duration and parameter depend on the floor as well as on the draw.
  AddClass("r", scaled, [](DskEndlessModifierClass& c) {
    c.anchors[0] = {2, 1, 0, 4, 6};
    c.anchors[1] = {12, 3, 5, 8, 30};
  });
  AddClass("s", plain);
  // The owner is player 2, so neither the first machine nor the lowest id can pass for the owner
  // by chance.
  MakeParty({1, 2, 3}, 2, 8);

  // The owner's seed, whoever drafts: every machine sees the same cards in the same order.
  std::vector<DskEndlessModifierList> drafts;
  for (Machine& m : machines) {
    m.controller->OpenSelection(m.local.Get());
    // All machines post into the one fixture, so the last selection notice is the one this machine
    // has just sent.
    drafts.push_back(notices.selections.back().candidates);
  }
  // Four classes give at least four instances, which are shuffled and cut to three; the skip makes
  // it four cards again.
  ASSERT_EQ(drafts[0].size(), 4u);
  for (const DskEndlessModifierList& draft : drafts) {
    ASSERT_EQ(draft.size(), drafts[0].size());
    for (size_t i = 0; i < draft.size(); ++i) EXPECT_TRUE(draft[i]->Matches(*drafts[0][i])) << i;
  }

  // Each player picks a different card; the picks reach the others as decoded states.
  for (size_t k = 0; k < machines.size(); ++k) machines[k].controller->SetFloorModifier(drafts[k][k].Get());
  // Each machine must hold the picks of all players before it draws, as the draw runs over its own
  // copies.
  ShareStates();
  for (Machine& m : machines) m.controller->SelectRandomModifier(m.local.Get());
  Instance* chosen = machines[0].local->FindEndlessModifierForCurrentFloor();
  ASSERT_NE(chosen, nullptr);
  for (Machine& m : machines) {
    Instance* mine = m.local->FindEndlessModifierForCurrentFloor();
    ASSERT_NE(mine, nullptr);
    // Each machine settles on an instance of its own, so the choices are equal in content but are
    // not the same object.
    EXPECT_TRUE(mine->Matches(*chosen));
    EXPECT_TRUE(mine->pickedUp);
    ASSERT_EQ(m.controller->GetPartyPicks().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_TRUE(m.controller->GetPartyPicks()[i]->Matches(*drafts[i][i])) << "peer-id order, pick " << i;
  }
  // The owner's run seed plus the floor: the first draw picks among the three.
  const size_t index = Vyr::RandomEngine(uint32_t(7919 * 2) + 8u).Next() % 3;
  // Card k was picked by player k + 1, so the index drawn names both the pick in peer order and
  // the card in the draft.
  EXPECT_TRUE(chosen->Matches(*drafts[index][index]));
  // The seed is 2 * 7919 + 8 = 15838 + 8 = 15846.
  EXPECT_TRUE(log->Contains("Random seed: 15846"));

  // Until the settled states arrive the party does not match; then it does.
  for (Machine& m : machines) EXPECT_FALSE(DskEndlessDraftController::AllPartyModifiersMatch(m.local.Get()));
  // The first exchange carried the picks; this one carries the party's choice, now settled on each
  // local hero, to the copies that the match check reads.
  ShareStates();
  for (Machine& m : machines) EXPECT_TRUE(DskEndlessDraftController::AllPartyModifiersMatch(m.local.Get()));
}

// The teammates' latest picks go on the open selection: those known when it opens, then each as its state
// arrives, until its screen is gone.
TEST_F(EndlessDraftCoopTest, TheSelectionShowsEachTeammatesLatestPickWhileItIsOpen) {
  DskEndlessModifierClass* a = AddClass("a", plain);
  DskEndlessModifierClass* b = AddClass("b", plain);
  MakeParty({1, 2, 3}, 1, 6);
  Machine& m = machines[0];
  DskCharacterInstanceBase* two = m.Hero(2);
  DskCharacterInstanceBase* three = m.Hero(3);
  StrongRef<Instance> earlier = Drafted(b, 4, 1, std::nullopt, true), latest = Drafted(a, 6, 2);
  // The pick for floor 4 goes in first, so showing the first instance instead of the latest would
  // give the wrong card.
  for (Instance* i : {earlier.Get(), latest.Get()}) two->InsertObject(i, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  auto decoded = [&](DskCharacterInstanceBase* teammate) {
    // Stands in for the event sent after a teammate's state has been decoded, with the teammate as
    // its subject.
    Vyr::Event event(&DskCharacterEndlessModifiersDecoded, 0, teammate);
    EXPECT_EQ(m.controller->ProcessEvent(&event), 1);
  };
  decoded(two);
  EXPECT_TRUE(notices.remoteChoices.empty()) << "no selection open";

  // Opening reports the picks already known: player 2 has one and player 3 none, so a single
  // notice follows.
  const DskNoticeTicket ticket = m.controller->OpenSelection(m.local.Get());
  ASSERT_EQ(notices.remoteChoices.size(), 1u) << "a teammate without picks shows none";
  EXPECT_EQ(notices.remoteChoices[0].ticket, ticket);
  EXPECT_EQ(notices.remoteChoices[0].teammate, two);
  EXPECT_EQ(notices.remoteChoices[0].pick, latest.Get());

  decoded(three);
  ASSERT_EQ(notices.remoteChoices.size(), 2u);
  EXPECT_EQ(notices.remoteChoices[1].teammate, three);
  EXPECT_EQ(notices.remoteChoices[1].pick, nullptr) << "no pick takes its icon away";
  StrongRef<Instance> theirs = Drafted(b, 6, 2);
  three->InsertObject(theirs.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  decoded(three);
  ASSERT_EQ(notices.remoteChoices.size(), 3u);
  EXPECT_EQ(notices.remoteChoices[2].pick, theirs.Get());

  // After this the ticket is closed, and the arrival below adds no fourth notice although player 3
  // has a pick.
  EXPECT_TRUE(SelectionGone(ticket));
  decoded(three);
  EXPECT_EQ(notices.remoteChoices.size(), 3u);
}

TEST_F(EndlessDraftCoopTest, TheShowcaseShowsEveryDifferingPickOrTheOwnAlone) {
  DskEndlessModifierClass* a = AddClass("a", plain);
  DskEndlessModifierClass* b = AddClass("b", plain);
  MakeParty({1, 2}, 1, 6);
  Machine& m = machines[0];
  m.controller->OpenShowcase();
  ASSERT_EQ(notices.showcases.size(), 1u);
  EXPECT_TRUE(notices.showcases[0].entries.empty()) << "no pick, no card";

  StrongRef<Instance> mine = Drafted(a, 6, 2), theirs = Drafted(b, 6, 2);
  m.controller->SetFloorModifier(mine.Get());
  m.Hero(2)->InsertObject(theirs.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  // Settles the floor and fills the list of party picks that the showcase reads, so it has to come
  // before OpenShowcase.
  m.controller->SelectRandomModifier(m.local.Get());
  m.controller->OpenShowcase();
  ASSERT_EQ(notices.showcases.size(), 2u);
  const std::vector<DskEndlessShowcaseEntry>& entries = notices.showcases[1].entries;
  ASSERT_EQ(entries.size(), 2u);
  // Either pick may win the draw, so the test asks which one was settled instead of naming it.
  Instance* settled = m.local->FindEndlessModifierForCurrentFloor();
  for (size_t i = 0; i < 2; ++i) {
    // The entries follow the order of the party picks and point to the same instances; exactly the
    // settled one is marked as chosen.
    EXPECT_EQ(entries[i].modifier, m.controller->GetPartyPicks()[i].Get());
    EXPECT_EQ(entries[i].chosen, entries[i].modifier == settled);
  }

  // Picks that all match show the hero's own, chosen.
  StrongRef<Instance> alike = Drafted(a, 6, 2);
  m.Hero(2)->RemoveObject(theirs.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 0);
  m.Hero(2)->InsertObject(alike.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  // Puts the hero's own pick back, as the draw above may have settled the teammate's instead.
  m.controller->SetFloorModifier(mine.Get());
  m.controller->SelectRandomModifier(m.local.Get());
  m.controller->OpenShowcase();
  ASSERT_EQ(notices.showcases.size(), 3u);
  // Two equal picks give one card, not two.
  ASSERT_EQ(notices.showcases[2].entries.size(), 1u);
  EXPECT_EQ(notices.showcases[2].entries[0].modifier, m.local->FindEndlessModifierForCurrentFloor());
  EXPECT_TRUE(notices.showcases[2].entries[0].chosen);
  EXPECT_EQ(notices.showcaseCloses, 0);
}

TEST_F(EndlessDraftCoopTest, SyncingFromTheOwnerMirrorsItsSettledModifiersAndKeepsTheOwnPick) {
  DskEndlessModifierClass* a = AddClass("a", plain);
  DskEndlessModifierClass* b = AddClass("b", scaled);
  MakeParty({1, 2}, 1, 6);
  Machine& m = machines[1];
  DskCharacterInstanceBase* owner = m.Hero(1);
  // The first is picked up and has to be mirrored; the second is still an open choice of the owner
  // and must not reach the other hero.
  StrongRef<Instance> settled = Drafted(a, 4, 3, std::nullopt, true), unsettled = Drafted(b, 6, 2, 5);
  for (Instance* i : {settled.Get(), unsettled.Get()})
    owner->InsertObject(i, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  // The local hero already holds a matching copy of the settled one, a stale one and its own pick for the floor.
  StrongRef<Instance> same = Drafted(a, 4, 3, std::nullopt, true), stale = Drafted(b, 2, 1, 1, true),
                      own = Drafted(a, 6, 1);
  // One instance for each outcome: the stale one has no settled counterpart at the owner and is
  // removed, the matching one stays, and the hero's own unsettled pick is left alone.
  for (Instance* i : {stale.Get(), same.Get(), own.Get()})
    m.local->InsertObject(i, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  m.controller->SyncModifiersFromOwner(m.local.Get());
  // Compares pointers, so replacing the matching instance with a new copy would fail.
  EXPECT_EQ(Modifiers(m.local.Get()), (std::vector<Instance*>{same.Get(), own.Get()}));
  EXPECT_FALSE(m.local->endlessModifiersPending) << "nothing was copied";

  // A settled modifier the hero lacks is copied, flags and all.
  StrongRef<Instance> later = Drafted(b, 6, 2, 7, true);
  // Set to show that the copy takes over this flag too, and not only the values that Matches
  // compares.
  later->announced = true;
  owner->InsertObject(later.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  m.controller->SyncModifiersFromOwner(m.local.Get());
  std::vector<Instance*> now = Modifiers(m.local.Get());
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0], same.Get());
  // The owner's instance is not shared; the hero gets one of its own with the same content.
  EXPECT_NE(now[1], later.Get());
  EXPECT_TRUE(now[1]->Matches(*later));
  EXPECT_TRUE(now[1]->pickedUp && now[1]->announced);
  // The copy was placed before the hero's own pick, which stays the last in the group.
  EXPECT_EQ(now[2], own.Get());
  EXPECT_TRUE(m.local->endlessModifiersPending);

  // The owner syncs from nobody.
  machines[0].controller->SyncModifiersFromOwner(machines[0].local.Get());
  // On machine 0 the local hero is the owner itself, so the call adds nothing to it.
  EXPECT_TRUE(Modifiers(machines[0].local.Get()).empty());
}

// A hero brought in by a change has not been through the party's floors: the connection grants it
// the permanent modifiers of its floor at once.
TEST_F(EndlessDraftCoopTest, AReplacedLocalHeroGetsThePermanentModifiersOfItsFloor) {
  DskEndlessModifierClass* permanent = AddClass("permanent", plain, [](DskEndlessModifierClass& c) {
    c.isPermanent = true;
    c.minimumFloor = 3;
  });
  MakeParty({1, 2}, 1, 6);
  Machine& m = machines[1];
  // Has the same player id as the hero it replaces, so the connection's lookups by id still find a
  // hero for player 2.
  StrongRef<LocalHero> fresh(new LocalHero(2));
  fresh->gameVariant = GAME_VARIANT_ENDLESS;
  fresh->creationTime = 7919 * 2;
  // The floor is set before the hero enters the connection, since the grant made during the change
  // depends on it: 6 is past the class's minimum of 3.
  SetFloor(fresh.Get(), 6);
  // Setting the floor alone grants nothing here, so the modifier found later must come from the
  // change of character.
  ASSERT_TRUE(Modifiers(fresh.Get()).empty());
  m.connection->ChangeLocalCharacter(fresh.Get());
  ASSERT_EQ(m.connection->GetLocalInstance(), fresh.Get());
  const std::vector<Instance*> granted = Modifiers(fresh.Get());
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0]->GetModifierClass(), permanent);
  EXPECT_TRUE(granted[0]->pickedUp);
}

TEST_F(EndlessDraftCoopTest, APeersEndlessModifierCountIsBoundedByItsState) {
  MakeParty({1, 2}, 1, 6);
  DskCharacterInstanceBase* remote = machines[0].Hero(2);
  // Flags 0x20, then a count of 2^32-1 with nothing after it.
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // The count is written as four bytes of 0xff and the stream ends right there. The decoder has to
  // measure the count against the bytes left before it creates instances or reserves room for
  // them.
  file->Bytes() = {0x20, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
  EXPECT_FALSE(remote->DecodeState(file.Get())) << "the stream did not read whole";
  EXPECT_TRUE(log->Contains("section 0x20 reaches past the stream's end"));
  // A refused section leaves the hero as it was, without a partly read list.
  EXPECT_TRUE(Modifiers(remote).empty());
}

}  // namespace
