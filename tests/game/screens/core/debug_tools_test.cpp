// The battle debug panel and the filming aid, on a small board with a monster and its proxy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/battle/cinematic_features.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/visual_monster_proxy_obj.h"
#include "game/screens/core/debug_dungeon.h"
#include "tests/game/rules/monsters/summon_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using MonsterBehaviourTest::SummonFixture;

// Counts its checks and remembers the targets of its last run.
class ProbeBlock : public DskCardBlockBase {
 public:
  ProbeBlock() : DskCardBlockBase("probe") {}
  // Agrees every time, so the check does not hold the run back; the counter shows whether the tool
  // asked at all.
  bool Prepare(DskCardContext, uint32_t) override {
    ++checks;
    return true;
  }
  // The targets are copied because the context is a by-value argument and is gone after the call.
  // Parameters may be null, in which case the channel reads -1 and not a value from an earlier
  // run.
  void Execute(DskCardContext context, EffectOrigin) override {
    ++runs;
    targets = context.targets;
    damageChannel = context.params ? context.params->values[0] : -1;
  }
  void CollectResources(DskResourceList&) override {}
  int checks = 0, runs = 0;
  int16_t damageChannel = -1;
  std::vector<DskMultiplayerObj*> targets;
};

// Drives the debug panel as its user would: buttons are pressed by their visible name and values
// are set as text through properties. The fixture adds the tool and a proxy of the base fixture's
// monster, but neither selects the proxy nor puts it into the arena; tests that need one of these
// do it themselves.
class DebugToolsTest : public SummonFixture {
 protected:
  void SetUp() override {
    SummonFixture::SetUp();
    tool = new DskDebugDungeon("debug");
    proxy = new DskVisualMonsterProxyObj(monster.Get());
  }
  // The proxy and the tool go before the base teardown, because the proxy refers to the base
  // fixture's monster.
  void TearDown() override {
    proxy.Reset();
    tool.Reset();
    SummonFixture::TearDown();
  }
  // Looks the button up among the class's function properties and invokes the first one of that
  // name on the tool. An unknown name fails the test, so a renamed button cannot pass as one that
  // did nothing.
  void Press(const std::string& button) {
    for (Vyr::FunctionPropertyBase* property : DskDebugDungeon::StaticClass()->FunctionProperties())
      if (property->GetName() == button) return property->Invoke(tool.Get());
    ADD_FAILURE() << "no button " << button;
  }
  // The tool holds the block once it is inserted; the returned pointer is good for as long as the
  // tool keeps it.
  ProbeBlock* AddProbe() {
    auto* block = new ProbeBlock();
    tool->InsertObject(block, DskDebugDungeon::CARD_BLOCKS, 1);
    return block;
  }

  Vyr::StrongRef<DskDebugDungeon> tool;
  Vyr::StrongRef<DskVisualMonsterProxyObj> proxy;
};

TEST_F(DebugToolsTest, MonsterButtonsNeedASelectedProxy) {
  // The battle is made ready so that the warnings below are about the missing selection and not
  // about a missing dungeon.
  arena->SetArenaReady(true);
  const struct {
    const char* button;
    const char* warning;
  } cases[] = {
      {"Deal damage", "DskDebugDungeon::DealRandomDamage -> Select monster proxy in object tree"},
      {"Kill monster", "Select monster proxy in object tree"},
      {"Perform action", "DskDebugDungeon::PerformMonsterAction -> Select monster proxy in object tree"},
      {"Spawn Effects on Dung Object", "DskDebugDungeon::SpawnEffectsOnDungObject -> Select monster proxy"},
      {"Request full state update (client only)", "Select monster proxy in object tree"},
  };
  for (const auto& c : cases) {
    // A new capture for each button matters: the first warning contains the whole text expected
    // for "Kill monster", so with a shared log that case would pass without a warning of its own.
    VyrTest::LogCapture log;
    Press(c.button);
    EXPECT_TRUE(log.Contains(c.warning)) << c.button;
    EXPECT_TRUE(monster->queuedControllers.empty()) << c.button;
  }
}

TEST_F(DebugToolsTest, DamageAndKillQueueAfterTheMonstersWork) {
  arena->SetArenaReady(true);
  tool->SetSelectedObject(proxy.Get());
  // 70000 does not fit into 16 bits: 70000 - 65536 leaves 4464, which is the damage the hit
  // carries.
  ASSERT_TRUE(DskDebugDungeon::StaticClass()->FindValueProperty("Damage")->SetText(tool.Get(), "70000"));
  arena->SetSpeedFactor(2.0f);
  Press("Deal damage");
  Press("Kill monster");
  ASSERT_EQ(monster->queuedControllers.size(), 2u);
  auto* hit = Vyr::Cast<DskMonsterHitController>(monster->queuedControllers[0].Get());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->damage, 70000 & 0xFFFF);  // the low 16 bits
  EXPECT_EQ(hit->duration, 125u);          // 250 at double speed
  EXPECT_EQ(hit->sourceObjectId, figure->id);
  EXPECT_NE(Vyr::Cast<DskMonsterDeathController>(monster->queuedControllers[1].Get()), nullptr);
  // The kill may start only once the hit is over. A later start is accepted too, so the check
  // fixes the order and not the exact time.
  EXPECT_GE(monster->queuedControllers[1]->startTime, hit->startTime + hit->GetDuration());
}

TEST_F(DebugToolsTest, BlocksRunWithTheToolsChannelsOnEveryProxiedMonster) {
  ProbeBlock* probe = AddProbe();
  tool->callCanBePlayed = true;
  {
    VyrTest::LogCapture log;
    Press("Execute blocks");  // no battle yet
    // Pressing and updating go together in both halves, so the test does not depend on which of
    // the two steps runs the blocks.
    tool->Update(16);
    EXPECT_TRUE(log.Contains("DskDebugDungeon::ExecuteBlocks -> No dungeon"));
    EXPECT_EQ(probe->runs + probe->checks, 0);
  }
  arena->SetArenaReady(true);
  // Nothing is selected in this test. The tool gets its target from the proxy lying in the arena,
  // and the block receives the monster behind it, not the proxy.
  arena->InsertObject(proxy.Get(), 1, 1);
  // This property feeds the first parameter channel, values[0], which the probe stores; 7 differs
  // from the probe's initial -1.
  ASSERT_TRUE(DskDebugDungeon::StaticClass()->FindValueProperty("P0: Damage")->SetText(tool.Get(), "7"));
  // Opened afresh because the last check wants no lines at all, and the first half has already
  // logged its warning.
  VyrTest::LogCapture log;
  Press("Execute blocks");
  tool->Update(16);
  EXPECT_EQ(probe->runs, 1);
  EXPECT_EQ(probe->checks, 1);
  EXPECT_EQ(probe->damageChannel, 7);
  EXPECT_EQ(probe->targets, std::vector<DskMultiplayerObj*>{monster.Get()});
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DebugToolsTest, ResyncRequestOnlyOnAClient) {
  arena->SetArenaReady(true);
  tool->SetSelectedObject(proxy.Get());
  {
    VyrTest::LogCapture log;
    Press("Request full state update (client only)");
    EXPECT_TRUE(log.Contains("this has no effect unless you're a client in a multiplayer game"));
    EXPECT_FALSE(monster->resyncRequested);
  }
  // Up to here the arena acted as the server. Only this switch differs between the press that was
  // refused and the one that sets the flag.
  arena->SetServer(false);
  Press("Request full state update (client only)");
  EXPECT_TRUE(monster->resyncRequested);
}

TEST_F(DebugToolsTest, HierarchyStateAndPropertyBindings) {
  Vyr::ValueProperty* state = DskDebugDungeon::StaticClass()->FindValueProperty("Character hierarchy state");
  ASSERT_NE(state, nullptr);
  {
    VyrTest::LogCapture log;
    state->SetText(tool.Get(), "victory");  // no battle: kept as it was
    EXPECT_TRUE(log.Contains("DskDebugDungeon::SetCharacterHierarchyState -> No dungeon"));
  }
  // The refused write left the state as it was, so the later "victory" comes from the second
  // write.
  EXPECT_EQ(state->GetText(tool.Get()), "default");
  arena->SetArenaReady(true);
  state->SetText(tool.Get(), "victory");
  EXPECT_EQ(state->GetText(tool.Get()), "victory");

  VyrTest::LogCapture log;
  // The property belongs to the debug tool's class. Given a proxy it returns false and logs, and
  // does not write into an object of a different type.
  EXPECT_FALSE(state->SetText(proxy.Get(), "victory"));  // an object of another class
  EXPECT_TRUE(log.Contains("GetSetMemberProp -> SetValue failed"));

  // The proxy edits its monster while it lives.
  Vyr::ValueProperty* frozen = DskVisualMonsterProxyObj::StaticClass()->FindValueProperty("Frozen");
  ASSERT_TRUE(frozen->SetText(proxy.Get(), "1"));
  EXPECT_TRUE(monster->IsFrozen());
  // With its monster gone the proxy still has to answer. Its state then reads as 4294967295, the
  // largest 32-bit unsigned value.
  proxy->SetMonster(nullptr);
  EXPECT_EQ(DskVisualMonsterProxyObj::StaticClass()->FindValueProperty("State")->GetText(proxy.Get()), "4294967295");
}

// The two classes are registered before any sequence is set, since names are matched against known
// classes when the text is assigned.
class CinematicTest : public SummonFixture {
 protected:
  void SetUp() override {
    SummonFixture::SetUp();
    imp = AddClass("imp");
    bat = AddClass("bat");
    features = new DskCinematicFeatures("cinema");
  }
  void TearDown() override {
    features.Reset();
    SummonFixture::TearDown();
  }
  // The names come in whatever order OtherMonsters gives, so a test that expects several sorts
  // them before comparing.
  std::vector<std::string> SpawnedClasses() {
    std::vector<std::string> names;
    for (DskMonsterObj* m : OtherMonsters()) names.push_back(m->GetMonsterClass()->GetName());
    return names;
  }
  // Sets all 16 cells from (0,0) to (3,3). With 0 no monster finds a place; 1 makes room again.
  void SetFloor(uint8_t floor) {
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = floor;
  }
  DskMonsterClass* imp = nullptr;
  DskMonsterClass* bat = nullptr;
  Vyr::StrongRef<DskCinematicFeatures> features;
};

TEST_F(CinematicTest, SequenceTextKeepsKnownClassesAndRestarts) {
  VyrTest::LogCapture log;
  // The unknown name is dropped with a warning and the rest is kept, so the text reads back as
  // "imp" alone.
  features->SetMonsterSequence("imp, ghost");
  EXPECT_EQ(features->GetMonsterSequence(), "imp");
  EXPECT_TRUE(log.Contains("DskCinematicFeatures::SetMonsterSequence -> no monster class 'ghost'"));
  features->SetMonsterSequence("imp,bat");
  EXPECT_EQ(features->GetMonsterSequence(), "imp,bat");
  EXPECT_EQ(DskCinematicFeatures::StaticClass()->FindValueProperty("Next monster")->GetText(features.Get()), "imp");
  EXPECT_EQ(DskCinematicFeatures::Instance(), features.Get());
}

TEST_F(CinematicTest, SpawnsCycleThroughTheSequenceWithAppearAndIntent) {
  {
    VyrTest::LogCapture log;
    features->SpawnNextMonster();
    EXPECT_TRUE(log.Contains("DskCinematicFeatures::SpawnNextMonster -> no dungeon"));
  }
  arena->SetArenaReady(true);
  {
    VyrTest::LogCapture log;
    // The battle is ready now, so the attempt gets past the dungeon check and stops at the empty
    // sequence instead.
    features->SpawnNextMonster();
    EXPECT_TRUE(log.Contains("DskCinematicFeatures::SpawnNextMonster -> monster sequence is empty"));
  }
  // A blank separates names just as a comma does.
  features->SetMonsterSequence("imp bat");
  // Three spawns over two names wrap around: imp, bat, imp. That leaves bat as the next one.
  for (int i = 0; i < 3; ++i) features->SpawnNextMonster();
  std::vector<std::string> spawned = SpawnedClasses();
  std::sort(spawned.begin(), spawned.end());
  EXPECT_EQ(spawned, (std::vector<std::string>{"bat", "imp", "imp"}));
  for (DskMonsterObj* m : OtherMonsters()) {
    ASSERT_FALSE(m->queuedControllers.empty());
    EXPECT_NE(Vyr::Cast<DskMonsterAppearController>(m->queuedControllers[0].Get()), nullptr);
  }
  EXPECT_EQ(features->GetNextMonster(), "bat");
}

TEST_F(CinematicTest, NoRoomAdvancesTheSequenceAndDisabledShortcutDoesNothing) {
  arena->SetArenaReady(true);
  features->SetMonsterSequence("imp,bat");
  SetFloor(0);  // no floor anywhere: no place
  {
    VyrTest::LogCapture log;
    features->SpawnNextMonster();
    EXPECT_TRUE(log.Contains("DskCinematicFeatures::SpawnNextMonster -> failed to find place for monster"));
  }
  SetFloor(1);
  // The failed attempt used up imp's turn, so a monster that finds no room does not hold up the
  // sequence.
  EXPECT_EQ(features->GetNextMonster(), "bat");

  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.keys[0x11] = Vyr::KEY_HELD;
  // The key state is written once and stays the same for both updates, so the enabled flag alone
  // decides whether a monster appears.
  input.keys[DskCinematicFeatures::kKeyM] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
  features->enabled = false;
  features->Update(16);
  EXPECT_TRUE(OtherMonsters().empty());
  features->enabled = true;
  features->Update(16);
  EXPECT_EQ(SpawnedClasses(), std::vector<std::string>{"bat"});
  // The key state belongs to the root and not to this fixture, so it is put back by hand.
  input.keys[0x11] = input.keys[DskCinematicFeatures::kKeyM] = 0;

  // The interval is passed by reference: 0.2 goes in, 1.0 comes back, and the result true tells
  // the caller that it was replaced.
  float interval = 0.2f;
  EXPECT_TRUE(DskCinematicFeatures::OverrideAppearInterval(interval));
  EXPECT_EQ(interval, 1.0f);
}

}  // namespace
