// The game tips in the built English texts: a total the connecting screen can read, every tip up to
// it, and a pad variant only beside a tip.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/storage/text_utils.h"
#include "game/screens/coop_screens/connecting_screen.h"
#include "tests/tools/content_builder/built_package_fixture.h"

namespace {

class DskGameTipsTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskGameTipsTest() : BuiltPackageFixture("dsk_game_tips") {}
};

TEST_F(DskGameTipsTest, TheConnectingScreenFindsEveryTipUpToTheTotal) {
  Vyr::StringTable& strings = root->GetStringTable();
  ASSERT_TRUE(strings.HasString("game_tip_total"));
  const std::optional<uint32_t> total = Vyr::ParseWholeNumber<uint32_t>(strings.GetString("game_tip_total"));
  ASSERT_TRUE(total);
  EXPECT_GE(*total, 5u);
  for (uint32_t i = 0; i <= *total; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "game_tip_%03u", i);
    EXPECT_EQ(strings.HasString(id), i < *total) << id;
    if (strings.HasString(std::string(id) + "_pad")) { EXPECT_TRUE(strings.HasString(id)) << id; }
  }
  const std::string tip = DskPickGameTip();
  EXPECT_FALSE(tip.empty());
  EXPECT_NE(tip, "NO TOOLTIPS DEFINED CORRECTLY :(");
}

}  // namespace
