// The influence controller and its groups: group order, pushing and stacking, counting and
// finding, event routes, and the co-op sync between two controllers, also against hostile bodies.
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/battle_influence_controller.h"

#include <gtest/gtest.h>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/influence_test_classes.h"
#include "tests/game/rules/content/record_builder.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;
using Vyr::VariantId;

class InfluenceControllerTest : public ContentFixture {
 protected:
  // The base fixture goes first and the classes next, since instances are made from them. TearDown
  // goes the other way round.
  void SetUp() override {
    ContentFixture::SetUp();
    manager = new DskInfluenceManager("Influences");
    for (auto [name, multiplicity] : {std::pair{"spark", 1}, std::pair{"ward", 0}, std::pair{"echo", 2}}) {
      auto* cls = new DskInfluenceClass(name);
      cls->SetInfluenceInstanceClassName("TestInfluence");
      cls->multiplicity = multiplicity;
      // The counter an instance starts with when Make is not given one.
      cls->defaultCounter = 2;
      manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
    }
    // "ward" gets no tags here. "fire" is shared by two classes while "dot" belongs to one, so tag
    // counts can be told from counts by name.
    manager->FindByName("spark")->SetTags("fire,dot");
    manager->FindByName("echo")->SetTags("fire");
    recorder = new EventRecorder("Game");
    DskGameEvents::BindHandler(recorder.Get());
  }
  void TearDown() override {
    // The handler is unbound while the recorder still exists; the recorder goes later, with the
    // fixture's members.
    DskGameEvents::BindHandler(nullptr);
    manager = nullptr;
    ContentFixture::TearDown();
  }

  // A new instance of the influence class, linked to the figure id; the caller holds it.
  StrongRef<DskInfluenceInstanceBase> Make(const char* name, uint32_t linked = 1, int32_t counter = -1) {
    StrongRef<DskInfluenceInstanceBase> instance =
        Adopt<DskInfluenceInstanceBase>(DskInfluenceInstanceBase::Create(manager->FindByName(name), linked));
    // A negative counter means the class default of 2 stays; 0 is a real value and is set.
    if (counter >= 0) instance->SetCounter(counter);
    return instance;
  }

  // The controller of a single-player battle of that hero, with its groups.
  static StrongRef<DskInfluenceController> SinglePlayer(TestHero* local) {
    TestBattle battle;
    battle.local = local;
    StrongRef<DskInfluenceController> controller(new DskBattleInfluenceController("Influence Controller"));
    controller->CreateGroups(&battle);
    return controller;
  }

  StrongRef<DskInfluenceManager> manager;
  StrongRef<EventRecorder> recorder;
};

// Names in list order, so one comparison checks both which groups exist and where they stand.
std::vector<std::string> GroupNames(DskInfluenceController& controller) {
  std::vector<std::string> names;
  for (DskInfluenceGroup* group : controller.Groups().Members()) names.push_back(group->GetName());
  return names;
}

TEST_F(InfluenceControllerTest, GroupsAreGlobalThenLocalHeroThenTeammates) {
  StrongRef<TestHero> local(new TestHero("Ayla")), mate1(new TestHero("Bren")), mate2(new TestHero("Cato"));
  TestBattle battle;
  battle.local = local.Get();

  StrongRef<DskInfluenceController> single(new DskBattleInfluenceController("Influence Controller"));
  single->CreateGroups(&battle);
  EXPECT_EQ(GroupNames(*single), (std::vector<std::string>{"Global", "Ayla"}));
  // In a single-player battle this side runs everything, the global group included.
  for (DskInfluenceGroup* group : single->Groups().Members()) EXPECT_TRUE(group->IsExecutedLocally());
  EXPECT_EQ(single->Groups().Members()[1]->GetOwner(), local.Get());

  // Added after the single-player controller made its groups, so the first half of the test sees
  // no teammates.
  local->teammates = {mate1.Get(), mate2.Get()};
  // A client in co-op: the global group belongs to the server and the teammates' groups to their
  // players, which leaves the local hero's group as the one executed here.
  battle.server = false;
  battle.single = false;
  StrongRef<DskInfluenceController> coop(new DskBattleInfluenceController("Influence Controller"));
  coop->CreateGroups(&battle);
  EXPECT_EQ(GroupNames(*coop), (std::vector<std::string>{"Global", "Ayla", "Bren", "Cato"}));
  const std::vector<bool> executed = {false, true, false, false};
  for (size_t i = 0; i < executed.size(); ++i)
    EXPECT_EQ(coop->Groups().Members()[i]->IsExecutedLocally(), executed[i]) << i;
  // A group holds its owner.
  EXPECT_GE(mate2->GetRefCount(), 2);
}

TEST_F(InfluenceControllerTest, PushesStackNumberAndReachTheRightGroup) {
  StrongRef<TestHero> local(new TestHero("Ayla"));
  StrongRef<DskInfluenceController> controller = SinglePlayer(local.Get());
  // Both pointers are fetched before the list is rearranged further down, so they keep naming the
  // same groups.
  DskInfluenceGroup* global = controller->GetGlobalGroup();
  DskInfluenceGroup* hero = controller->GetGroup(local.Get());

  // Multiplicity 1 adds counters into the first instance and takes the last push's figure.
  EXPECT_TRUE(controller->PushInfluence(Make("spark", 1, 2).Get(), local.Get(), 1));
  // Merges into the first instance: counter 2 + 3 = 5, and the linked figure changes from 1 to 5.
  // No second instance appears.
  EXPECT_TRUE(controller->PushInfluence(Make("spark", 5, 3).Get(), local.Get(), 1));
  ASSERT_EQ(hero->Influences().size(), 1u);
  EXPECT_EQ(hero->Influences()[0]->GetCounter(), 5);
  EXPECT_EQ(hero->Influences()[0]->GetLinkedCharacterId(), 5u);
  // Multiplicity 0 keeps the first one untouched.
  controller->PushInfluence(Make("ward", 1, 4).Get(), local.Get(), 1);
  // The second "ward" is dropped together with its counter of 9, so the sum stays 4 and not 13.
  controller->PushInfluence(Make("ward", 1, 9).Get(), local.Get(), 1);
  EXPECT_EQ(controller->CountInfluence("ward", 1, DskInfluenceController::COUNT_SUM_COUNTERS), 4);
  // Multiplicity 2 stands side by side; position 0 puts an influence in front.
  controller->PushInfluence(Make("echo", 1, 1).Get(), local.Get(), 1);
  controller->PushInfluence(Make("echo", 1, 2).Get(), local.Get(), 1);
  // Position 0 goes to the front, while the pushes with 1 are appended.
  controller->PushInfluence(Make("echo", 1, 3).Get(), local.Get(), 0);
  // Numbers are given out when an instance joins the group, not per push: "spark" takes 1, "ward"
  // 2 and the three "echo" 3, 4 and 5. The merged "spark" and the dropped "ward" use up none. The
  // last "echo" stands in front, hence 5 first.
  EXPECT_EQ(hero->GetInfluenceIds(), (std::vector<uint32_t>{5, 1, 2, 3, 4}));
  EXPECT_EQ(hero->Influences()[0]->GetCounter(), 3);
  for (DskInfluenceInstanceBase* influence : hero->Influences()) {
    EXPECT_TRUE(influence->IsDirty());
    EXPECT_TRUE(influence->IsExecutedLocally());
  }
  // Every push with an owner told the game object.
  EXPECT_EQ(recorder->entries.size(), 7u);
  EXPECT_EQ(recorder->entries[0].kind, &DskAchievementEvents::kTag);
  EXPECT_EQ(recorder->entries[0].value, DskAchievementEvents::KIND_INFLUENCE_PUSHED);

  // Without an owner an influence always lands in the global group, wherever that group stands.
  controller->Groups().Members().erase(controller->Groups().Members().begin());
  controller->Groups().Members().push_back(global);
  EXPECT_TRUE(controller->PushInfluence(Make("spark").Get(), nullptr, 1));
  EXPECT_EQ(global->Influences().size(), 1u);
  // Each group numbers for itself: this one starts at 1 although the hero's group has already
  // reached 5.
  EXPECT_EQ(global->Influences()[0]->GetInstanceId(), 1u);
  // Still 7, because a push without an owner sends no achievement event.
  EXPECT_EQ(recorder->entries.size(), 7u);
}

TEST_F(InfluenceControllerTest, APushWithoutAMatchingGroupIsLoggedAndDropped) {
  // CreateGroups is left out on purpose, so the list is empty and even the global group is
  // missing.
  StrongRef<DskInfluenceController> controller(new DskBattleInfluenceController("Influence Controller"));
  StrongRef<TestHero> stranger(new TestHero("Stranger"));
  StrongRef<DskInfluenceInstanceBase> influence = Make("spark");
  EXPECT_FALSE(controller->PushInfluence(influence.Get(), nullptr, 1));
  EXPECT_FALSE(controller->PushInfluence(influence.Get(), stranger.Get(), 1));
  EXPECT_EQ(controller->GetGroup(stranger.Get()), nullptr);
  EXPECT_EQ(controller->GetGlobalGroup(), nullptr);
  EXPECT_TRUE(log->Contains("DskInfluenceController::PushInfluence -> no group for Stranger"));
  // The one reference is the test's own; a refused push must not hold on to the instance.
  EXPECT_EQ(influence->GetRefCount(), 1);
  // The achievement event belongs to a push that found its group, so a refused one posts nothing.
  EXPECT_TRUE(recorder->entries.empty());
}

TEST_F(InfluenceControllerTest, AnUnboundGameHandlerIsAnErrorLine) {
  // Undoes the binding made in SetUp for this test alone.
  DskGameEvents::BindHandler(nullptr);
  StrongRef<TestHero> local(new TestHero("Ayla"));
  StrongRef<DskInfluenceController> controller = SinglePlayer(local.Get());
  // The push itself still succeeds; a missing listener costs just the event and an error line.
  EXPECT_TRUE(controller->PushInfluence(Make("spark").Get(), local.Get(), 1));
  EXPECT_TRUE(log->Contains("DskGameEvents::Post -> no game event handler bound"));
}

TEST_F(InfluenceControllerTest, CountingAndFindingWalkEveryGroupInOrder) {
  StrongRef<TestHero> local(new TestHero("Ayla"));
  StrongRef<DskInfluenceController> controller = SinglePlayer(local.Get());
  // The counters in this test are powers of two, so a sum tells which instances went into it: 7
  // can be nothing but 1 + 2 + 4.
  for (int32_t counter : {1, 2, 4}) controller->PushInfluence(Make("echo", 7, counter).Get(), local.Get(), 1);
  controller->PushInfluence(Make("echo", 8, 16).Get(), nullptr, 1);
  controller->PushInfluence(Make("spark", 7, 32).Get(), nullptr, 1);
  // An instance without class counts only as "Nullptr".
  StrongRef<TestInfluence> classless(new TestInfluence("loose"));
  classless->SetLinkedCharacterId(7);
  classless->SetCounter(64);
  // Put straight into the group, past the controller's push, because this instance has no
  // influence class to stack by.
  controller->GetGlobalGroup()->AddInfluence(classless.Get(), 1);

  struct Case {
    const char* name;
    uint32_t linked;
    int32_t mode;
    int32_t expected;
  };
  // Mode 0 adds up the counters, mode 1 counts the instances, and other values such as 2 and -1
  // answer 0. The name is compared with the influence class and not with the instance, so "loose"
  // finds nothing while "Nullptr" stands for an instance without a class. The linked figure must
  // match too: the "echo" of figure 8 stays out of the sum for figure 7.
  const Case cases[] = {{"echo", 7, 0, 7},   {"echo", 7, 1, 3}, {"echo", 7, 2, 0},     {"echo", 8, 0, 16},
                        {"spark", 7, 0, 32}, {"echo", 9, 1, 0}, {"Nullptr", 7, 0, 64}, {"Nullptr", 7, 1, 1},
                        {"loose", 7, 1, 0},  {"echo", 7, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(controller->CountInfluence(c.name, c.linked, c.mode), c.expected) << c.name << " " << c.mode;
  // 39 in all: the three "echo" from the hero's group and the "spark" from the global one, since
  // both classes carry "fire" and the walk covers both groups.
  EXPECT_EQ(controller->CountInfluenceByTag(7, 0, "fire"), 1 + 2 + 4 + 32);
  EXPECT_EQ(controller->CountInfluenceByTag(7, 1, "fire"), 4);
  EXPECT_EQ(controller->CountInfluenceByTag(7, 1, "dot"), 1);
  EXPECT_EQ(controller->CountInfluenceByTag(7, 2, "fire"), 0);
  EXPECT_EQ(controller->CountInfluenceByTag(7, 1, "ice"), 0);

  // The global group comes first.
  EXPECT_EQ(controller->FindInfluence("echo")->GetCounter(), 16);
  // The global "echo" is linked to figure 8 and is passed over, so the first match is the hero's
  // oldest, with counter 1.
  EXPECT_EQ(controller->FindCharacterInfluence("echo", 7)->GetCounter(), 1);
  // Finding goes by the instance's own name, unlike counting, so "loose" does match here.
  EXPECT_EQ(controller->FindInfluence("loose"), classless.Get());
  EXPECT_EQ(controller->FindCharacterInfluence("echo", 9), nullptr);
}

TEST_F(InfluenceControllerTest, EventsTakeTheirThreeRoutes) {
  StrongRef<TestHero> local(new TestHero("Ayla"));
  StrongRef<DskInfluenceController> controller = SinglePlayer(local.Get());
  StrongRef<EventRecorder> parent(new EventRecorder("Battle"));
  // Makes the recorder the controller's parent, the place the battle takes otherwise, so whatever
  // leaves the controller is noted there.
  parent->InsertObject(controller.Get());

  // 1. The push-influence event is carried out as a push, with the achievement event.
  StrongRef<DskInfluenceInstanceBase> spark = Make("spark");
  // Carries what PushInfluence takes: the instance, its owner and the position.
  DskEventInfluenceAdded added(spark.Get(), local.Get(), 1);
  EXPECT_EQ(controller->ProcessEvent(&added), 1);
  ASSERT_EQ(controller->GetGroup(local.Get())->Influences().size(), 1u);
  EXPECT_EQ(recorder->entries.size(), 1u);
  // Drops what the push itself sent upwards, so that the next check sees the counter change alone.
  parent->entries.clear();

  // 2. What an influence sends goes through its group and the controller to the battle.
  spark->SetCounter(9);
  ASSERT_EQ(parent->entries.size(), 1u);
  EXPECT_EQ(parent->entries[0].kind, &InfluenceInstanceChanged);
  EXPECT_EQ(parent->entries[0].value, int32_t(spark->GetInstanceId()));
  EXPECT_EQ(parent->entries[0].sender, spark.Get());
  // A group's own change reaches the battle too.
  controller->PushInfluence(Make("echo").Get(), nullptr, 1);
  EXPECT_EQ(parent->entries.back().kind, &InfluenceGroupChanged);
  parent->entries.clear();

  // 3. Any other event reaches every influence of every group, and not the battle.
  Vyr::Event other(&InfluenceHoverBegin, 0, parent.Get());
  // Handled inside the controller: the answer is 1 and nothing travels up to the parent.
  EXPECT_EQ(controller->ProcessEvent(&other), 1);
  EXPECT_TRUE(parent->entries.empty());
  EXPECT_TRUE(spark->IsHovered());
  // The cast holds because every class of the fixture names TestInfluence as its behaviour.
  auto* echo = static_cast<TestInfluence*>(controller->GetGlobalGroup()->Influences()[0]);
  EXPECT_TRUE(echo->IsHovered());
  EXPECT_EQ(echo->received.back(), &InfluenceHoverBegin);
  // A parent answering 0 stops an instance's event there.
  parent->answer = 0;
  // The event is still recorded, as the parent sees it before giving its answer.
  spark->NotifyUsed();
  EXPECT_EQ(parent->entries.back().kind, &InfluenceInstanceUsed);
}

// Two players in one process: each has its own controller over the same heroes' stand-ins.
class InfluenceSyncTest : public InfluenceControllerTest {
 protected:
  // The base fixture comes first because both sides share its manager, from which decoding looks
  // up the influence classes by name.
  void SetUp() override {
    InfluenceControllerTest::SetUp();
    // Index 0 stands for Ayla with id 1001 and index 1 for Bren with id 2002, on both sides. The
    // ids match across the sides while the hero objects differ, so a group can be matched by the
    // id alone.
    const VariantId peers[2] = {VariantId(uint64_t{1001}), VariantId(uint64_t{2002})};
    for (int side = 0; side < 2; ++side) {
      heroes[side][0] = new TestHero("Ayla");
      heroes[side][0]->playerId = peers[0];
      heroes[side][1] = new TestHero("Bren");
      heroes[side][1]->playerId = peers[1];
      // Each player's local hero is its own; the other is the teammate.
      TestHero* localHero = heroes[side][side].Get();
      localHero->teammates = {heroes[side][1 - side].Get()};
      TestBattle battle;
      battle.local = localHero;
      // Side 0 runs the battle, and both sides are told that peer 1001 is the server.
      battle.server = side == 0;
      battle.single = false;
      battle.serverPeer = peers[0];
      controllers[side] = new DskBattleInfluenceController("Influence Controller");
      controllers[side]->CreateGroups(&battle);
    }
  }

  // Sends what `from` has to send to `to`, as the battle controller does; the bytes sent.
  std::vector<uint8_t> Sync(int from, int to, const VariantId* sender = nullptr) {
    // With nothing changed no message is made, and the empty result tells the test so.
    if (!controllers[from]->NeedsSync()) return {};
    StrongRef<Vyr::VectorFile> message(new Vyr::VectorFile);
    controllers[from]->EncodeInstance(message.Get());
    // Has to follow the encoding, which reads the change marks that this call clears. The other
    // way round, the changes would be lost to the message.
    controllers[from]->MarkSynced();
    message->Seek(0, Vyr::File::SEEK_FROM_START);
    // Unless a test passes another sender, the message comes from the player whose hero is local
    // on the sending side.
    VariantId from_peer = sender ? *sender : *heroes[from][from]->playerId;
    EXPECT_TRUE(controllers[to]->DecodeSync(message.Get(), from_peer));
    // The position after decoding must be the end of the message. A reader that stopped early, or
    // took a field in the wrong size, would be caught here.
    EXPECT_EQ(message->Seek(0, Vyr::File::SEEK_FROM_CURRENT), int(message->Bytes().size()));
    return message->Bytes();
  }

  // Both indexes matter: the side whose controller is asked, and the hero whose group is wanted.
  DskInfluenceGroup* HeroGroup(int side, int hero) { return controllers[side]->GetGroup(heroes[side][hero].Get()); }

  // The first index is the side that holds the object, the second the hero it stands for.
  StrongRef<TestHero> heroes[2][2];
  StrongRef<DskInfluenceController> controllers[2];
};

TEST_F(InfluenceSyncTest, CleanGroupsStayUnsentAndUnchangedInfluencesGoWithByteZero) {
  EXPECT_FALSE(controllers[0]->NeedsSync());
  StrongRef<Vyr::VectorFile> empty(new Vyr::VectorFile);
  controllers[0]->EncodeInstance(empty.Get());
  // A message without groups is just the group count, a 32-bit zero.
  EXPECT_EQ(empty->Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));

  controllers[0]->PushInfluence(Make("echo", 1, 5).Get(), heroes[0][0].Get(), 1);
  controllers[0]->PushInfluence(Make("echo", 1, 6).Get(), heroes[0][0].Get(), 1);
  // This first exchange gives the receiver both influences, so the next message may leave the
  // unchanged one out.
  Sync(0, 1);
  EXPECT_FALSE(controllers[0]->NeedsSync());
  for (DskInfluenceInstanceBase* influence : HeroGroup(0, 0)->Influences()) EXPECT_FALSE(influence->IsDirty());

  HeroGroup(0, 0)->Influences()[1]->SetCounter(7);
  std::vector<uint8_t> bytes = Sync(0, 1);
  // One group: owner 1001, two influences, the first unchanged.
  ASSERT_GE(bytes.size(), 4u + 8 + 4 + 5 + 5);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{1, 0, 0, 0}));
  // Owner 1001 is 0x03E9, written with the low byte first in 8 bytes.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 12),
            (std::vector<uint8_t>{0xE9, 0x03, 0, 0, 0, 0, 0, 0}));
  // The influence count 2, then id 1 with flag 0: this influence is unchanged and no state
  // follows.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 21),
            (std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(HeroGroup(1, 0)->Influences()[1]->GetCounter(), 7);
  // A group that is in full sync sends every influence whole.
  HeroGroup(0, 0)->SetFullSync(true);
  bytes = Sync(0, 1);
  // Index 20 is the first influence's flag, after 4 + 8 + 4 + 4 bytes. It was 0 in the message
  // before; full sync turns it to 1 without any change to the influence.
  EXPECT_EQ(bytes[20], 1);
  // A full sync is used up by the message that carries it.
  EXPECT_FALSE(controllers[0]->NeedsSync());
}

TEST_F(InfluenceSyncTest, TwoControllersAgreeOnIdsCountersAnchorsAndRemovals) {
  controllers[0]->PushInfluence(Make("spark", 1, 3).Get(), heroes[0][0].Get(), 1);
  controllers[0]->PushInfluence(Make("echo", 1, 4).Get(), heroes[0][0].Get(), 1);
  controllers[0]->PushInfluence(Make("ward", 0, 8).Get(), nullptr, 1);
  // Given to the "echo" alone, so the comparison below covers an influence with an anchor and one
  // without.
  HeroGroup(0, 0)->Influences()[1]->SetAnchorPoint({12.5f, -3.0f});
  // The teammate's group is not run here: nothing of it is sent.
  controllers[0]->PushInfluence(Make("spark", 2, 1).Get(), heroes[0][1].Get(), 1);
  Sync(0, 1);

  // Writes each influence as one line, such as "spark#1=3@1" for name, id, counter and linked
  // figure. With an anchor the x value follows, as in "echo#2=4@1 (12.500000)", so two groups can
  // be compared in a single check.
  auto describe = [](DskInfluenceGroup* group) {
    std::vector<std::string> out;
    for (DskInfluenceInstanceBase* i : group->Influences())
      out.push_back(i->GetName() + "#" + std::to_string(i->GetInstanceId()) + "=" + std::to_string(i->GetCounter()) +
                    "@" + std::to_string(i->GetLinkedCharacterId()) +
                    (i->HasAnchorPoint() ? " (" + std::to_string(i->GetAnchorPoint().x) + ")" : ""));
    return out;
  };
  EXPECT_EQ(describe(HeroGroup(1, 0)), describe(HeroGroup(0, 0)));
  EXPECT_EQ(describe(controllers[1]->GetGlobalGroup()), describe(controllers[0]->GetGlobalGroup()));
  // The "spark" pushed for Bren on side 0 stayed there, because that group is not executed on that
  // side.
  EXPECT_TRUE(HeroGroup(1, 1)->Influences().empty());
  for (DskInfluenceInstanceBase* influence : HeroGroup(1, 0)->Influences()) {
    EXPECT_EQ(influence->GetClass(), TestInfluence::StaticClass());
    // The message carries the class by name; the receiver must end up with the manager's own class
    // object.
    EXPECT_EQ(influence->GetInfluenceClass(), manager->FindByName(influence->GetName().c_str()));
    EXPECT_FALSE(influence->IsExecutedLocally());
  }

  // A removal on the sender removes the influence on the receiver; the rest keep their state.
  DskInfluenceInstanceBase* spark = HeroGroup(0, 0)->Influences()[0];
  HeroGroup(0, 0)->RemoveInfluence(spark);
  // The old "spark" is gone, so there is nothing to merge into and a new instance joins with id 3.
  // Id 1 is not given out again, which lets the receiver tell the new one from the removed one:
  // ids 2 and 3 remain.
  controllers[0]->PushInfluence(Make("spark", 1, 1).Get(), heroes[0][0].Get(), 1);
  Sync(0, 1);
  EXPECT_EQ(describe(HeroGroup(1, 0)), describe(HeroGroup(0, 0)));
  EXPECT_EQ(HeroGroup(1, 0)->GetInfluenceIds(), (std::vector<uint32_t>{2, 3}));
  // A removal alone reaches the peer too.
  HeroGroup(0, 0)->RemoveInfluence(HeroGroup(0, 0)->Influences()[0]);
  // No remaining influence has changed, so the group itself has to remember that something was
  // taken out.
  EXPECT_TRUE(controllers[0]->NeedsSync());
  Sync(0, 1);
  EXPECT_EQ(HeroGroup(1, 0)->GetInfluenceIds(), (std::vector<uint32_t>{3}));

  // The other player's own group comes back the other way: its id 1 is the "spark" this side made
  // for the teammate above, whose state the peer's record now updates.
  controllers[1]->PushInfluence(Make("spark", 2, 5).Get(), heroes[1][1].Get(), 1);
  Sync(1, 0);
  // Side 0 held this id with counter 1; after the exchange it shows 5, like the sender.
  EXPECT_EQ(describe(HeroGroup(0, 1)), describe(HeroGroup(1, 1)));
  // A group filled by decoding goes on numbering above the ids it received.
  controllers[1]->GetGlobalGroup()->AddInfluence(Make("echo").Get(), 1);
  // The "ward" that came in the message has id 1, so the next influence added here gets 2 and does
  // not clash with it.
  EXPECT_EQ(controllers[1]->GetGlobalGroup()->GetInfluenceIds(), (std::vector<uint32_t>{1, 2}));
}

TEST_F(InfluenceSyncTest, AReorderedListSignalsAGroupChange) {
  controllers[0]->PushInfluence(Make("echo", 1, 1).Get(), heroes[0][0].Get(), 1);
  controllers[0]->PushInfluence(Make("echo", 1, 2).Get(), heroes[0][0].Get(), 1);
  Sync(0, 1);
  StrongRef<EventRecorder> watcher(new EventRecorder("watcher"));
  // Listens to the receiver's group directly, so its own change event can be seen.
  watcher->InsertObject(HeroGroup(1, 0));
  auto& members = const_cast<std::vector<DskInfluenceInstanceBase*>&>(HeroGroup(0, 0)->Influences());
  // Swaps the pointers behind the group's back. The group notices nothing and marks nothing, which
  // is why the next line asks for a full sync by hand.
  std::swap(members[0], members[1]);
  HeroGroup(0, 0)->SetFullSync(true);
  Sync(0, 1);
  ASSERT_FALSE(watcher->entries.empty());
  EXPECT_EQ(watcher->entries.back().kind, &InfluenceGroupChanged);
}

TEST_F(InfluenceSyncTest, HostileBodiesCreateNothing) {
  // Something for the bodies below to damage: the one influence, with id 1, that must still stand
  // after each of them.
  controllers[1]->PushInfluence(Make("echo", 2, 5).Get(), heroes[1][1].Get(), 1);
  controllers[1]->MarkSynced();
  // Reads the sizes anew at each call, so the same helper gives both the state before and the
  // state after a body.
  auto receiverCounts = [&] {
    std::vector<size_t> counts;
    for (DskInfluenceGroup* group : controllers[1]->Groups().Members()) counts.push_back(group->Influences().size());
    return counts;
  };
  const std::vector<size_t> before = receiverCounts();

  // Builds a message by hand and rewinds it, so it can be handed to the decoder at once. The
  // filling function runs before this returns, so the callers' captures by reference are still
  // valid.
  auto body = [](const std::function<void(FieldWriter&)>& fill) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    FieldWriter w(*file);
    fill(w);
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    return file;
  };
  // The state part of a record. It begins with the name of the influence class and repeats the id
  // that already stands in front of the record.
  auto state = [](FieldWriter& w, const char* influence, uint32_t id) {
    w.Text(influence).U32(id).U32(1).U32(3).Byte(0);
  };
  // A full record: the id, flag 1 for "state follows", the behaviour's class name and then the
  // state.
  auto record = [&](FieldWriter& w, const char* cls, const char* influence, uint32_t id) {
    w.U32(id).Byte(1).Text(cls);
    state(w, influence, id);
  };
  const VariantId server(uint64_t{1001}), other(uint64_t{2002}), stranger(uint64_t{3003});
  struct Case {
    const char* what;
    VariantId sender;
    StrongRef<Vyr::VectorFile> file;
    // What DecodeSync must answer. A well-formed body from the wrong sender is read to its end and
    // ignored, which is true; one that cannot be read is false.
    bool readsWhole;
  };
  std::vector<Case> cases;
  // The global group from someone who does not run the battle; a hero's group from another peer.
  cases.push_back({"global from a client", other, body([&](FieldWriter& w) {
                     // One group whose owner is two zero halves, meaning the global group, holding
                     // one influence. The record is in order; what is wrong is the sender, peer
                     // 2002, who does not run the battle.
                     w.U32(1).U32(0).U32(0).U32(1);
                     record(w, "TestInfluence", "spark", 9);
                   }),
                   true});
  cases.push_back({"hero group from another peer", stranger, body([&](FieldWriter& w) {
                     // The owner 1001 is written as its low and its high 32 bits. The group
                     // belongs to that peer, so a message from 3003 may not change it.
                     w.U32(1).U32(1001).U32(0).U32(1);
                     record(w, "TestInfluence", "spark", 9);
                   }),
                   true});
  // Counts far beyond the bytes of the message.
  cases.push_back({"huge group count", server, body([&](FieldWriter& w) { w.U32(0x7FFFFFFF).U32(0).U32(0); }), false});
  cases.push_back({"huge influence count", server, body([&](FieldWriter& w) {
                     // The count promises 0x10000000 influences and a single record follows. That
                     // record is valid, yet it must not be kept either.
                     w.U32(1).U32(1001).U32(0).U32(0x10000000);
                     record(w, "TestInfluence", "spark", 9);
                   }),
                   false});
  cases.push_back({"huge name length", server,
                   body([&](FieldWriter& w) { w.U32(1).U32(1001).U32(0).U32(1).U32(9).Byte(1).U32(0xFFFFFF00); }),
                   false});
  // Classes that are unknown, abstract or no influence at all.
  for (const char* cls : {"NoSuchInfluence", "DskOnBlockLeftInfluence", "DskInfluenceClass", ""})
    cases.push_back({cls, server, body([&](FieldWriter& w) {
                       // A good record goes ahead of the bad one. The group must stay as it was,
                       // so nothing from a group may be applied before all its records have been
                       // read.
                       w.U32(1).U32(1001).U32(0).U32(2);
                       record(w, "TestInfluence", "spark", 9);
                       record(w, cls, "spark", 10);
                     }),
                     false});
  // An influence class the receiver does not know, and a message cut short.
  cases.push_back({"unknown influence class", server, body([&](FieldWriter& w) {
                     // The behaviour can be created, but the name of the influence class leads to
                     // nothing in the manager.
                     w.U32(1).U32(1001).U32(0).U32(1);
                     record(w, "TestInfluence", "no_such_influence", 9);
                   }),
                   false});
  // The second group's owner ends with the message: its first bytes are no peer's id.
  cases.push_back({"owner cut short", other, body([&](FieldWriter& w) {
                     // The first group is complete, but its sender may not write it. The second
                     // owner has 3 of its 8 bytes, which begin like peer 1001 and must not be
                     // taken for it.
                     w.U32(2).U32(0).U32(0).U32(1);
                     record(w, "TestInfluence", "spark", 9);
                     w.Byte(0xE9).Byte(0x03).Byte(0x00);
                   }),
                   false});
  cases.push_back({"truncated", server, body([&](FieldWriter& w) {
                     // The state breaks off after the id, with the linked figure and the rest left
                     // out.
                     w.U32(1).U32(1001).U32(0).U32(1).U32(9).Byte(1).Text("TestInfluence").Text("spark").U32(9);
                   }),
                   false});

  // All bodies go to the same controller. That works because none may change it, so each starts
  // from the state recorded in `before`.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(controllers[1]->DecodeSync(c.file.Get(), c.sender), c.readsWhole);
    EXPECT_EQ(receiverCounts(), before);
    EXPECT_EQ(HeroGroup(1, 1)->GetInfluenceIds(), (std::vector<uint32_t>{1}));
  }
  EXPECT_TRUE(log->Contains("DskInfluenceController::DecodeSync -> Error, decoding to ad-hoc group"));
  EXPECT_TRUE(log->Contains("DskInfluenceInstanceBase::DecodeState -> class is nullptr"));
  // Exactly one body breaks off inside an owner; the others with damage have read theirs by then
  // and must not log this line.
  EXPECT_EQ(log->Count("DskInfluenceController::ReadOwner -> the group's owner cannot be read"), 1u);
}

TEST_F(InfluenceSyncTest, TheServerMayWriteTheGlobalGroupAndANewServerSendsItWhole) {
  controllers[0]->PushInfluence(Make("ward", 0, 8).Get(), nullptr, 1);
  // Side 0 is the server at this point, so its message may fill the global group on side 1.
  Sync(0, 1);
  ASSERT_EQ(controllers[1]->GetGlobalGroup()->Influences().size(), 1u);
  EXPECT_FALSE(controllers[1]->GetGlobalGroup()->Influences()[0]->IsExecutedLocally());

  // The global group changes hands: the new server now runs it, its influences included, and owes
  // its peers the whole state even though nothing in it has changed since it arrived.
  controllers[1]->SetServer(true);
  EXPECT_TRUE(controllers[1]->GetGlobalGroup()->IsFullSync());
  EXPECT_TRUE(controllers[1]->GetGlobalGroup()->Influences()[0]->IsExecutedLocally());
  EXPECT_TRUE(controllers[1]->NeedsSync());
  // The old server gives up the group, so that just one side goes on executing it.
  controllers[0]->SetServer(false);
  EXPECT_FALSE(controllers[0]->GetGlobalGroup()->IsExecutedLocally());
}

TEST_F(InfluenceSyncTest, AnOwnerThatIsNoCoopHeroIsEncodedAsTheNullPeer) {
  // A bare object has a name but no player id, so there is nothing to write as the owner.
  StrongRef<Vyr::Object> plain(new Vyr::Object("Solo"));
  StrongRef<DskInfluenceController> controller(new DskBattleInfluenceController("Influence Controller"));
  StrongRef<DskInfluenceGroup> group(new DskInfluenceGroup(plain.Get()));
  // Set by hand because this group does not come from CreateGroups. Groups that are not executed
  // here are left out of a message, and this one has to be in it.
  group->SetExecutedLocally(true);
  controller->InsertObject(group.Get(), DskInfluenceController::GROUPS, 1);
  group->AddInfluence(Make("spark").Get(), 1);
  StrongRef<Vyr::VectorFile> message(new Vyr::VectorFile);
  controller->EncodeInstance(message.Get());
  EXPECT_TRUE(log->Contains("DskInfluenceController::EncodeInstance -> encoding singleplayer instance?"));
  // Bytes 4 to 11 are the owner field, right after the group count; with no id to write it is all
  // zeros.
  EXPECT_EQ(std::vector<uint8_t>(message->Bytes().begin() + 4, message->Bytes().begin() + 12),
            std::vector<uint8_t>(8, 0));
  // Skips the group count, because DecodeInstance reads a single group that begins with its owner.
  message->Seek(4, Vyr::File::SEEK_FROM_START);
  EXPECT_EQ(controller->DecodeInstance(message.Get(), VariantId(uint64_t{1})), nullptr);
  EXPECT_TRUE(log->Contains("DskInfluenceController::GroupSentBy -> decoding singleplayer instance?"));
}

}  // namespace
}  // namespace ContentTest
