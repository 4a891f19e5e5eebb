// The sample endless modifiers in the built package: both load without a warning and apply the
// sample torments they name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/root.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/run/endless.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/torment_manager.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_torment_content.h"

namespace {

// Loads four managers from the package the fixture builds, then looks up two endless modifiers by
// name and checks the torment each one resolved to. The load order is influences, artifacts,
// torments, endless modifiers, so the torments are in place before the modifiers that name them.
// The log is checked once all four have loaded, ahead of any lookup.
class DskEndlessTormentsTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskEndlessTormentsTest() : BuiltPackageFixture("dsk_endless_torments") {}
};

TEST_F(DskEndlessTormentsTest, ThePermanentAndTheExclusiveModifierApplyTheirSampleTorments) {
  // The influences that sample artifacts name come first, as in the game.
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  influences->ReloadAll();
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  artifacts->ReloadAll();
  Vyr::StrongRef<DskTormentManager> torments(new DskTormentManager("Torments"));
  torments->ReloadAll();
  Vyr::StrongRef<DskEndlessManager> endless(new DskEndlessManager("Endless"));
  endless->ReloadAll();
  // Comparing with an empty list makes a failure print the logged lines themselves. As an EXPECT
  // it lets the lookups below run too, which helps show what a warning led to.
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  DskEndlessModifierClass* exhaust = endless->FindByName(Vyr::Content::kSampleEndlessExhaust);
  // Must be an ASSERT, since the next lines dereference the pointer.
  ASSERT_NE(exhaust, nullptr);
  ASSERT_NE(exhaust->GetTormentClass(), nullptr);
  EXPECT_EQ(exhaust->GetTormentClass()->GetName(), "torment_exhaust_cards");
  EXPECT_TRUE(exhaust->isPermanent);
  EXPECT_FALSE(exhaust->hasDuration);

  DskEndlessModifierClass* limit = endless->FindByName(Vyr::Content::kSampleEndlessLimitBlock);
  ASSERT_NE(limit, nullptr);
  ASSERT_NE(limit->GetTormentClass(), nullptr);
  EXPECT_EQ(limit->GetTormentClass()->GetName(), "torment_limit_block");
  EXPECT_TRUE(limit->isExclusive);
  EXPECT_FALSE(limit->isPermanent);
  // Compares pointers, not names: the modifier has to hold the very object the torment manager
  // hands out. A failed lookup returning null cannot match, because the modifier's torment was
  // asserted non-null above.
  EXPECT_EQ(limit->GetTormentClass(), torments->FindTormentClass("torment_limit_block", false));
}

}  // namespace
