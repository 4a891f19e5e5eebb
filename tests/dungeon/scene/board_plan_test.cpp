// A board planned on a worker thread and made into a scene on the main thread is the board that a
// build straight into a scene gives, object by object, from the sample tileset's maze (populators,
// props with lights, sounds, drop colliders, wall pieces); and planning touches nothing shared.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "dungeon/scene/board_plan.h"
#include "dungeon/scene/light_params.h"
#include "dungeon/tileset/advanced_populator.h"
#include "dungeon/tileset/drop_collider_element.h"
#include "dungeon/tileset/populator_base.h"
#include "dungeon/tileset/sprite_prop_element.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/scene/board_fingerprint.h"
#include "tests/dungeon/scene/sample_board.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

class BoardPlanTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    RenderFixture::SetUp();
    std::string error;
    ASSERT_TRUE(SampleBoard::MountContent(VyrTest::MakeScratchFolder("board_plan"), error)) << error;
    tileset = EmwTilesetManager::Get()->GetTileset(Vyr::Content::kSampleTileset, false);
    ASSERT_NE(tileset.Get(), nullptr);
    rules = Vyr::Cast<EmwRandomRuleSet>(tileset->Generators().Find("crypt_maze", nullptr));
    ASSERT_NE(rules, nullptr);
  }
  void TearDown() override {
    tileset.Reset();
    RenderFixture::TearDown();
    std::filesystem::current_path(previous_);
  }

  Vyr::StrongRef<EmwTileset> tileset;
  EmwRandomRuleSet* rules = nullptr;

 private:
  std::filesystem::path previous_;
};

struct Case {
  int32_t seed;
  float pathLength;
  uint8_t shrines, sarcophagi;
  // The barrels block each other, keep off the walls and off the braziers' clear squares: every
  // placement test a plan answers by itself then decides.
  bool strict;
};

TEST_F(BoardPlanTest, APlanMadeOnAWorkerBecomesTheBoardABuildIntoTheSceneGives) {
  const Case cases[] = {{29, 600, 1, 1, false}, {3, 900, 0, 2, false}, {11, 400, 1, 0, false},
                        {77, 1200, 1, 1, false}, {29, 600, 1, 1, true},  {5, 1500, 1, 2, true},
                        {8, 2500, 0, 1, true}};
  auto* barrelPrefab = Vyr::Cast<EmwPrefab>(tileset->Prefabs(EmwTileset::PREFABS_MISC).Find("barrel", nullptr));
  ASSERT_NE(barrelPrefab, nullptr);
  auto* barrel = Vyr::Cast<EmwSpritePropElement>(barrelPrefab->Elements().Find("barrel_sprite", nullptr));
  auto* barrels = Vyr::Cast<EmwAdvancedPopulator>(rules->Populators().Find("barrels", nullptr));
  auto* brazier = Vyr::Cast<EmwPrefab>(tileset->Prefabs(EmwTileset::PREFABS_MISC).Find("brazier", nullptr));
  ASSERT_NE(barrel, nullptr);
  ASSERT_NE(barrels, nullptr);
  ASSERT_NE(brazier, nullptr);
  auto* clear = Vyr::Cast<EmwDropColliderElement>(brazier->Elements().Find("brazier_clear", nullptr));
  ASSERT_NE(clear, nullptr);
  size_t populated = 0, sounds = 0, colliders = 0, pieces = 0;
  for (const Case& c : cases) {
    barrel->objCollisions = barrel->wallCollisions = c.strict;
    barrels->avoidDropColliders = c.strict;
    clear->size = c.strict ? Vyr::Point2D<float>{500, 500} : Vyr::Point2D<float>{60, 60};
    barrels->minMultiplier = c.strict ? 6.0f : 1.0f;
    barrels->maxMultiplier = c.strict ? 8.0f : 2.0f;
    EmwGenerationOptions options;
    options.seed = c.seed;
    options.pathLength = c.pathLength;
    options.shrineCount = c.shrines;
    options.sarcophagusCount = c.sarcophagi;

    Vyr::StrongRef<EmwDungeonBase> inline_(new EmwDungeonBase("inline"));
    EmwGenerationOptions inlineOptions = options;
    EmwDungeonBase* built = rules->GenerateRandomDungeon(inlineOptions, inline_.Get());
    ASSERT_EQ(built, inline_.Get()) << c.seed;
    built->Release();
    const auto selectors = tileset->versionSelectors;

    // The worker plans while the main thread's shared generator and the textures' counts stay as
    // they are: the plan draws from engines of its own and counts nothing.
    const Vyr::RandomEngine sharedBefore = Vyr::SharedRandomEngine();
    const int32_t textureCount = tileset->GetLayerTexture(1)->GetRefCount();
    EmwBoardPlan plan;
    EmwGenerationOptions planOptions = options;
    bool planned = false;
    std::thread worker([&] { planned = rules->GenerateRandomBoard(planOptions, plan); });
    worker.join();
    ASSERT_TRUE(planned) << c.seed;
    EXPECT_TRUE(Vyr::SharedRandomEngine() == sharedBefore) << c.seed;
    EXPECT_EQ(tileset->GetLayerTexture(1)->GetRefCount(), textureCount) << c.seed;
    EXPECT_EQ(planOptions.seed, inlineOptions.seed) << c.seed;

    tileset->SetCurrentRuleSet(nullptr);
    tileset->versionSelectors.fill(0);
    Vyr::StrongRef<EmwDungeonBase> made(new EmwDungeonBase("made"));
    made->BuildFromPlan(plan);
    EXPECT_EQ(tileset->GetCurrentRuleSet(), rules);
    EXPECT_EQ(tileset->versionSelectors, selectors);
    EXPECT_EQ(made->IsUnfolding(), inline_->IsUnfolding());
    EXPECT_EQ(made->versionHistory, inline_->versionHistory);

    const std::vector<std::string> expected = BoardPrint::Lines(inline_.Get());
    const std::vector<std::string> actual = BoardPrint::Lines(made.Get());
    EXPECT_EQ(BoardPrint::FirstDifference(expected, actual), "") << "seed " << c.seed;
    populated += BoardPrint::CountOf(actual, "EmwStaticSpriteObj");
    sounds += BoardPrint::CountOf(actual, "EmwSoundObj");
    colliders += BoardPrint::CountOf(actual, "EmwDropColliderObj");
    pieces += BoardPrint::CountOf(actual, "EmwStaticObj");
  }
  // The seeds reach every kind of object the maze builds.
  EXPECT_GT(populated, 0u);
  EXPECT_GT(sounds, 0u);
  EXPECT_GT(colliders, 0u);
  EXPECT_GT(pieces, 0u);
}

TEST_F(BoardPlanTest, PlanningWhileTheMainThreadDrawsAndLoadsGivesTheSameBoard) {
  EmwGenerationOptions options;
  options.seed = 29;
  options.pathLength = 600;
  options.shrineCount = 1;
  options.sarcophagusCount = 1;
  EmwGenerationOptions first = options;
  EmwBoardPlan quiet;
  ASSERT_TRUE(rules->GenerateRandomBoard(first, quiet));
  Vyr::StrongRef<EmwDungeonBase> expected(new EmwDungeonBase("quiet"));
  expected->BuildFromPlan(quiet);

  // Meanwhile the main thread runs a board of its own: updates and draws it, gives lights to new
  // objects and looks textures and texts up, as it would on screen.
  Vyr::StrongRef<EmwDungeonBase> shown(new EmwDungeonBase("shown"));
  EmwGenerationOptions shownOptions = options;
  shownOptions.seed = 3;
  EmwDungeonBase* built = rules->GenerateRandomDungeon(shownOptions, shown.Get());
  ASSERT_NE(built, nullptr);
  built->Release();
  std::atomic<bool> done{false};
  EmwBoardPlan busy;
  EmwGenerationOptions second = options;
  bool planned = false;
  std::thread worker([&] {
    planned = rules->GenerateRandomBoard(second, busy);
    done = true;
  });
  int frames = 0;
  while (!done || frames < 3) {
    shown->Update(1.0f / 30);
    shown->Render(0);
    Vyr::StrongRef<EmwDungObj> spark(new EmwDungObj);
    spark->SetLightParams(1.0f, Vyr::Color(0xFFFFFFFFu), 0, false, false);
    shown->InsertDungObj(spark.Get(), false);
    shown->RemoveDungObj(spark.Get(), 0.0f);
    EXPECT_NE(Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kCryptPropTexture, false), nullptr);
    Vyr::Root::Get()->GetStringTable().GetString("board_plan_test_missing");
    ++frames;
  }
  worker.join();
  ASSERT_TRUE(planned);
  Vyr::StrongRef<EmwDungeonBase> made(new EmwDungeonBase("busy"));
  made->BuildFromPlan(busy);
  EXPECT_EQ(BoardPrint::FirstDifference(BoardPrint::Lines(expected.Get()), BoardPrint::Lines(made.Get())), "");
}

TEST_F(BoardPlanTest, APlanKeepsRecipesAndTheSceneMakesAndAnnouncesThemInOrder) {
  EmwGenerationOptions options;
  options.seed = 29;
  options.pathLength = 600;
  EmwBoardPlan plan;
  ASSERT_TRUE(rules->GenerateRandomBoard(options, plan));
  ASSERT_FALSE(plan.Objects().empty());
  // Every object is placed once; those an element built (not the wall pieces, which have none) are
  // announced once, after their placement.
  std::vector<int> placed(plan.Objects().size(), 0), announced(plan.Objects().size(), 0);
  for (const EmwBoardPlan::Step& step : plan.Steps()) {
    ASSERT_LT(step.object, plan.Objects().size());
    if (step.kind == EmwBoardPlan::Step::PLACE) {
      ++placed[step.object];
    } else {
      EXPECT_EQ(placed[step.object], 1);
      ++announced[step.object];
    }
  }
  for (size_t i = 0; i < plan.Objects().size(); ++i) {
    const EmwBoardPlan::Placed& object = plan.Objects()[i];
    EXPECT_EQ(placed[i], 1) << i;
    EXPECT_EQ(announced[i], object.companion ? 1 : 0) << i;
    ASSERT_NE(object.recipe, nullptr);
    EXPECT_NE(object.recipe->cls, nullptr);
    EXPECT_TRUE(static_cast<bool>(object.recipe->make));
  }
  // The scene that takes the plan holds the layer-9 textures and the geometry; the plan keeps none.
  Vyr::StrongRef<EmwDungeonBase> made(new EmwDungeonBase("made"));
  made->BuildFromPlan(plan);
  EXPECT_FALSE(plan.HasGrid());
  EXPECT_TRUE(made->HasGrid());
  EXPECT_EQ(made->GetTileset(), tileset.Get());
  EXPECT_EQ(made->GetLayerTexture(1), tileset->GetLayerTexture(1));
}

}  // namespace
