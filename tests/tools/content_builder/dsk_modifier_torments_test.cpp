// The sample torments of the battle-start, location and extra-boss modifiers, loaded from the built
// package as the game loads its torments.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/app_loader_layer.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/torments/inflation_torment_modifier.h"
#include "game/rules/torments/out_of_stock_torment_modifier.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace {

// Loads the regular torments from the built package through one manager and a loader layer, then
// checks eight of them by name. A table pairs a torment with the class its single modifier must
// have, and the loop also compares the torment's texts with its parameter flag. After the loop, a
// few settings are read back from the loaded objects, relying on what the loop has already
// asserted.
class DskModifierTormentsTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskModifierTormentsTest() : BuiltPackageFixture("dsk_modifier_torments") {}
};

TEST_F(DskModifierTormentsTest, EveryModifierClassLoadsFromThePackageWithoutAWarning) {
  Vyr::StrongRef<DskTormentManager> torments(new DskTormentManager("Torments"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskManagerHelper::QueueLoadTasks(torments.Get(), layer.Get(), DskTormentManager::kRegularFolder,
                                   DskTormentManager::REGULAR, nullptr);
  layer->Start();
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  // Placed before the lookups, so it judges the messages of loading alone.
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // Classes are given by name as text, so just the two modifiers whose fields are read below need
  // their headers. The table need not list every torment in the folder: extra ones are not
  // reported.
  const std::map<std::string, std::string> expected = {
      {"torment_exhaust_cards", "DskExhaustCardsOnBattleStartTormentModifier"},
      {"torment_limit_block", "DskLimitBlockTormentModifier"},
      {"torment_inflation", "DskInflationTormentModifier"},
      {"torment_location_limit", "DskLocationLimitTormentModifier"},
      {"torment_one_location", "DskCanUseOneLocationTormentModifier"},
      {"torment_out_of_stock", "DskOutOfStockTormentModifier"},
      {"torment_restock", "DskRestockTormentModifier"},
      {"torment_multiple_bosses", "DskMultipleBossesTormentModifier"},
  };
  for (const auto& [name, modifierClass] : expected) {
    SCOPED_TRACE(name);
    DskTormentClass* torment = torments->FindTormentClass(name, true);
    ASSERT_NE(torment, nullptr);
    // Exactly one modifier is expected, and the next line and the casts after the loop take
    // element 0 without a check of their own.
    ASSERT_EQ(torment->Modifiers().Size(), 1u);
    EXPECT_EQ(torment->Modifiers().Members()[0]->GetClassName(), modifierClass);
    // Its texts are in the string file.
    Vyr::StringTable& strings = root->GetStringTable();
    EXPECT_EQ(strings.GetString(torment->utfPrefix + "_name").find("String not found"), std::string::npos);
    // Kept in a variable because two checks use it. The second compares two yes-or-no values: a
    // torment with a parameter must have the placeholder \1 in its text, and one without a
    // parameter must not, so a mismatch either way fails.
    const std::string description = strings.GetString(torment->utfPrefix + "_desc");
    EXPECT_EQ(description.find("String not found"), std::string::npos);
    // A parameter shows through the first placeholder.
    EXPECT_EQ(description.find("\\1") != std::string::npos, torment->hasParam);
  }
  // The lookup result is used unchecked because the loop has asserted that this torment exists
  // with one modifier. Removing its row from the table would remove that guard; the same goes for
  // the other two lookups below.
  auto* inflation = Vyr::Cast<DskInflationTormentModifier>(
      torments->FindTormentClass("torment_inflation", true)->Modifiers().Members()[0]);
  EXPECT_EQ(inflation->costChange, 10);
  auto* stock = Vyr::Cast<DskOutOfStockTormentModifier>(
      torments->FindTormentClass("torment_out_of_stock", true)->Modifiers().Members()[0]);
  EXPECT_EQ(stock->mode, DskOutOfStockTormentModifier::MODE_PER_LOCATION);
  // This default belongs to the torment, whereas the two settings above are fields of its
  // modifier.
  EXPECT_EQ(torments->FindTormentClass("torment_exhaust_cards", true)->paramDefault, 2);
}

}  // namespace
