// The sample locations and the lancet, loaded from the built package as the game loads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app_loader_layer.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/influences/thumb_lancet_behaviour.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace {

using Names = std::vector<std::string>;

// Loads the sample locations in one test and the lancet artifact in the other, both from the
// package that the base fixture builds. Each test makes its own managers and loader layer, queues
// the tasks, waits for them with Join and then walks the loaded objects, checking their types,
// settings and texts. The tests share nothing but the fixture's root, whose string table answers
// the text checks.
class DskLocationContentTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskLocationContentTest() : BuiltPackageFixture("dsk_location_content") {}

  // Takes a string id, not a text, and prints that id on failure, so the missing entry can be
  // found in the string file.
  void ExpectText(const std::string& id) {
    EXPECT_EQ(root->GetStringTable().GetString(id).find("String not found"), std::string::npos) << id;
  }
};

TEST_F(DskLocationContentTest, TheLocationsLoadWithoutAWarningAndTheCampsActionsHaveTheirTypes) {
  Vyr::StrongRef<DskLocationManager> locations(new DskLocationManager("Locations"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  locations->QueueLoadTasks(layer.Get(), nullptr);
  layer->Start();
  layer->Join();
  // Guards the next check, which would also hold for zero tasks done out of zero.
  EXPECT_GT(layer->GetTaskCount(), 0);
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  EXPECT_EQ(Problems(), Names{});

  DskLocationClass* camp = DskLocationManager::FindByName("camp");
  ASSERT_NE(camp, nullptr);
  // Filled in step, so the same index in both lists means the same action.
  Names actions, types;
  for (DskLocationAction* action : camp->Actions().Members()) {
    actions.push_back(action->GetName());
    // Goes from the action to its type object and takes the name of that object's class, which
    // shows what the action's name was resolved to.
    types.push_back(action->GetActionType()->GetClass()->GetName());
    ExpectText(action->GetTitleId());
    // The description's id is built from utfId: an action with the utfId "x" needs the entry
    // "adventure_location_x_desc".
    ExpectText("adventure_location_" + action->utfId + "_desc");
  }
  // Whole lists are compared, so a missing, extra or reordered action fails. Read with the next
  // line, the action "patch_up_wounds" must have made a type of the class "PatchUpWounds".
  EXPECT_EQ(actions, (Names{"exercise", "patch_up_wounds", "common_artifact"}));
  EXPECT_EQ(types, (Names{"Exercise", "PatchUpWounds", "CommonArtifact"}));
  ExpectText(camp->GetTextId());
  // Every sample location names registered action types only.
  for (DskLocationClass* location : locations->Locations().Members())
    for (DskLocationAction* action : location->Actions().Members())
      EXPECT_NE(action->GetName(), "none") << location->GetName();
}

TEST_F(DskLocationContentTest, TheLancetLoadsWithItsBehaviourAndTexts) {
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  // As the game does, the influences that artifacts name come first.
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, nullptr);
  DskManagerHelper::QueueLoadTasks(artifacts.Get(), layer.Get(), DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   nullptr);
  layer->Start();
  // The artifact lookup below depends on the worker having finished, so it may not move above this
  // line.
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());

  DskArtifactClass* lancet = DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleLancetArtifact);
  ASSERT_NE(lancet, nullptr);
  EXPECT_EQ(lancet->type, 1);
  // Must be an ASSERT, since the next line takes the first element without looking at the size.
  ASSERT_EQ(lancet->Behaviours().Size(), 1u);
  auto* behaviour = Vyr::Cast<DskThumbLancetBehaviour>(lancet->Behaviours().Members()[0]);
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->hpForGemstone, 1);
  // These ids are built from the artifact's name constant, not from a prefix read from the loaded
  // class, so the string file must use the same name.
  ExpectText(std::string(Vyr::Content::kSampleLancetArtifact) + "_name");
  ExpectText(std::string(Vyr::Content::kSampleLancetArtifact) + "_desc");
}

}  // namespace
