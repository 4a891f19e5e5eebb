// What the battle figures start on the board: swings, the common effects.
#include <gtest/gtest.h>

#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/presentation/swoosh_obj.h"
#include "tests/support/fresh_root.h"
#include "tests/support/log_capture.h"

namespace {

class SpawnCounter : public DskActionFXBase {
 public:
  explicit SpawnCounter(std::string name) : DskActionFXBase(std::move(name)) {}
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return true; }
  // Both overloads, by position and by target object, feed one counter, so a test need not know
  // which of them the manager picks.
  void SpawnDungObj(EmwDungeonBase*, float, float, float, float) override { ++spawns; }
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj*, float, float) override { ++spawns; }
  int spawns = 0;
};

class BattlePresentationTest : public VyrTest::FreshRootTest {};

TEST_F(BattlePresentationTest, SwingLooksAndUnknownLooks) {
  Vyr::StrongRef<DskSwooshObj> swing(new DskSwooshObj);
  swing->SetupSwooshOverEnemy(10, 3, true, 5, 6);
  EXPECT_FLOAT_EQ(swing->trail.lifetime, 0.2f);
  EXPECT_TRUE(swing->impact);
  VyrTest::LogCapture log;
  // An unknown look is logged and the earlier look 10 stays, but the swing still moves to its new
  // place: x becomes 7.
  swing->SetupSwooshOverEnemy(15, 3, false, 7, 8);
  EXPECT_TRUE(log.Contains("DskSwooshObj::SetupSwooshOverEnemy -> No swoosh look (15)"));
  EXPECT_EQ(swing->look, 10u);
  EXPECT_FLOAT_EQ(swing->x, 7.0f);
}

TEST_F(BattlePresentationTest, CommonEffectsAreSpawnedByExactName) {
  VyrTest::LogCapture log;
  // Run before a manager exists, so the call has to log and return instead of using a null
  // instance.
  DskCommonEffectsManager::Spawn("player_heal", nullptr, nullptr);
  EXPECT_TRUE(log.Contains("DskCommonEffectsManager -> no manager for effect player_heal"));

  Vyr::StrongRef<DskCommonEffectsManager> manager(new DskCommonEffectsManager);
  // Constructing the manager is enough to make it the one the static Spawn uses.
  EXPECT_EQ(DskCommonEffectsManager::Instance(), manager.Get());
  auto* heal = new SpawnCounter("player_heal");
  manager->InsertObject(heal, DskCommonEffectsManager::EFFECTS, 1);
  DskCommonEffectsManager::Spawn("player_heal", nullptr, nullptr);
  // One letter short of the registered name: a prefix must not match, so the count stays at 1 and
  // the miss is logged.
  DskCommonEffectsManager::Spawn("player_hea", nullptr, nullptr);
  EXPECT_EQ(heal->spawns, 1);
  EXPECT_TRUE(log.Contains("DskCommonEffectsManager::SpawnFX -> player_hea effect not found"));
}

}  // namespace
