// The sample location and price artifacts, loaded from the built package as the game loads its
// artifacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app_loader_layer.h"
#include "engine/storage/root.h"
#include "game/rules/artifacts/alter_usable_location_option_count_behaviour.h"
#include "game/rules/artifacts/can_of_beans_behaviour.h"
#include "game/rules/artifacts/location_price_clamp_behaviour.h"
#include "game/rules/artifacts/location_price_fixed_change_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/manager_helper.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace {

// Loads influences, cards and artifacts from the built package on one loader layer, then checks
// four artifacts that change location options or prices. A local helper finds an artifact by name,
// checks its texts, validates its single behaviour and hands that back. The test then casts the
// behaviour to the expected class and compares its settings.
class DskPriceArtifactsTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskPriceArtifactsTest() : BuiltPackageFixture("dsk_price_artifacts") {}
};

// Takes the finished text, not an id. It must lack the string table's "String not found:" marker
// and must not be empty.
void ExpectFound(const std::string& text) {
  EXPECT_EQ(text.find("String not found:"), std::string::npos) << text;
  EXPECT_FALSE(text.empty());
}

TEST_F(DskPriceArtifactsTest, EveryPriceBehaviourLoadsWithItsSettingsAndTextsWithoutAWarning) {
  using namespace Vyr::Content;
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // The other sample artifacts name influences and cards, which the game reads first.
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  DskManagerHelper::QueueLoadTasks(artifacts.Get(), layer.Get(), DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  layer->Start();
  // The helper below looks artifacts up by name, so it must not run before the worker has
  // finished.
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  // Covers all three kinds of content, since their tasks ran on the same layer, and comes before
  // the lookups so that just loading is judged.
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // Returns the artifact's one behaviour, or null when the artifact is missing or has another
  // number of them. It uses EXPECT with early returns because GoogleTest's ASSERT macros work only
  // in functions that return void; stopping the test is left to the ASSERT_NE after each call.
  auto only = [](const char* name) -> DskArtifactBehaviour* {
    DskArtifactClass* cls = DskArtifactManager::FindArtifactClass(name);
    EXPECT_NE(cls, nullptr) << name;
    if (!cls) return nullptr;
    ExpectFound(cls->GetLocalizedName());
    ExpectFound(cls->GetDescription());
    EXPECT_EQ(cls->Behaviours().Size(), 1u) << name;
    // Repeats the condition of the EXPECT above, which reports a failure but does not stop, so
    // that element 0 is never read from an empty list.
    if (cls->Behaviours().Size() != 1) return nullptr;
    EXPECT_TRUE(cls->Behaviours().Members()[0]->Validate()) << name;
    return cls->Behaviours().Members()[0];
  };
  auto* usable = Vyr::Cast<DskAlterUsableLocationOptionCountBehaviour>(only(kSampleUsableOptionsArtifact));
  ASSERT_NE(usable, nullptr);
  EXPECT_EQ(usable->change, 1);
  EXPECT_TRUE(usable->locations.empty());
  auto* fixed = Vyr::Cast<DskLocationPriceFixedChangeBehaviour>(only(kSampleFixedPriceArtifact));
  ASSERT_NE(fixed, nullptr);
  // The settings are compared as one vector, so a failure prints all four together. In order they
  // are a price change of -5, owner 1, three actions and includeFree off.
  EXPECT_EQ((std::vector<int>{fixed->priceChange, fixed->owner, fixed->actionsNumber, fixed->includeFree}),
            (std::vector<int>{-5, 1, 3, 0}));
  auto* clamp = Vyr::Cast<DskLocationPriceClampBehaviour>(only(kSamplePriceClampArtifact));
  ASSERT_NE(clamp, nullptr);
  // Same pattern as above: minimum 2, maximum 6, owner 0.
  EXPECT_EQ((std::vector<int>{clamp->minimum, clamp->maximum, clamp->owner}), (std::vector<int>{2, 6, 0}));
  auto* beans = Vyr::Cast<DskCanOfBeansBehaviour>(only(kSampleCanOfBeansArtifact));
  ASSERT_NE(beans, nullptr);
  EXPECT_EQ(beans->owner, 0);
}

}  // namespace
