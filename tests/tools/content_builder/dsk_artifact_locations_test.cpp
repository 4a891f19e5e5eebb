// The sample locations whose actions give artifacts, and the artifacts they give by name, loaded
// from the built package as the game loads them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/app_loader_layer.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/manager_helper.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace {

// Adds a string check to the built-package fixture; Problems(), used below, comes from the base
// class.
class DskArtifactLocationsTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskArtifactLocationsTest() : BuiltPackageFixture("dsk_artifact_locations") {}
  // An id counts as found unless the text returned for it contains "String not found". A real text
  // holding those words would therefore count as missing.
  bool Found(const std::string& id) {
    return root->GetStringTable().GetString(id).find("String not found") == std::string::npos;
  }
};

TEST_F(DskArtifactLocationsTest, EveryArtifactActionTypeIsOnALocationAndItsArtifactsLoadWithoutAWarning) {
  // The lookups further down are static calls that are given no manager, so all three managers are
  // held by strong references until the test ends.
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  Vyr::StrongRef<DskLocationManager> locations(new DskLocationManager("Locations"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // The three folders are queued on one layer and share one resource list, influences first, then
  // artifacts, then locations.
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  DskManagerHelper::QueueLoadTasks(artifacts.Get(), layer.Get(), DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  DskManagerHelper::QueueLoadTasks(locations.Get(), layer.Get(), DskLocationManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  // Everything is queued before the start, and nothing is looked up until Join has returned.
  layer->Start();
  layer->Join();
  // Equal counts show that no task was left undone, not that its content was good. Problems()
  // covers the warnings, and the lookups by name show that the content arrived.
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // Each artifact is paired with the class name of the one behaviour it must carry.
  const std::pair<const char*, const char*> named[] = {
      {"glowing_crystal_self", "DskChangeCharParamBehaviour"},
      {"cracked_helmet", "DskChangeCharParamBehaviour"},
      {"the_art_of_war", "DskChangeCharParamBehaviour"},
      {"tinker", "DskTinkerBehaviour"},
      {"fanny_pack", "DskForceStartingCardBehaviour"},
  };
  for (const auto& [name, behaviour] : named) {
    SCOPED_TRACE(name);
    DskArtifactClass* artifact = DskArtifactManager::FindArtifactClass(name);
    ASSERT_NE(artifact, nullptr);
    EXPECT_EQ(artifact->type, 4) << "never a random reward";
    // This has to stop the test on failure, because the next line reads the first member.
    ASSERT_EQ(artifact->Behaviours().Size(), 1u);
    EXPECT_EQ(artifact->Behaviours().Members()[0]->GetClassName(), behaviour);
    // Text ids are built from the prefix: a prefix "x" needs both "x_name" and "x_desc" in the
    // string table.
    EXPECT_TRUE(Found(artifact->utfPrefix + "_name"));
    EXPECT_TRUE(Found(artifact->utfPrefix + "_desc"));
  }

  // Collected over all three locations, so a type used by several actions counts once.
  std::set<std::string> types;
  for (const char* name : {"wandering_peddler", "forgotten_shrine", "tinkers_workshop"}) {
    SCOPED_TRACE(name);
    DskLocationClass* location = DskLocationManager::FindByName(name);
    ASSERT_NE(location, nullptr);
    EXPECT_TRUE(Found(location->GetTextId()));
    for (DskLocationAction* action : location->Actions().Members()) {
      types.insert(action->GetActionTypeName());
      EXPECT_EQ(action->GetName(), action->GetActionType()->GetId());
      EXPECT_TRUE(Found(action->GetTitleId()));
      // The description id is put together here: a utfId of "x" gives "adventure_location_x_desc".
      EXPECT_TRUE(Found("adventure_location_" + action->utfId + "_desc"));
    }
  }
  // The sets must match exactly: a type that no location uses any more fails, and so does a new
  // type that is not listed here.
  EXPECT_EQ(types, (std::set<std::string>{"RandomArtifact", "ChooseRareArtifact", "Ritual", "Learn", "AbsorbEnergy",
                                          "Tinker"}));
}

}  // namespace
