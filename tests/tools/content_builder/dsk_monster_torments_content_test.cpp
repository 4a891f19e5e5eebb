// The sample monster torments in the built game packages: each loads with its modifier and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/root.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/torments/immune_monsters_torment_modifier.h"
#include "game/rules/torments/modify_monsters_endless_modifier.h"
#include "game/rules/torments/modify_monsters_modifier.h"
#include "engine/storage/string_table.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace {

// Loads the regular torments with a single ReloadAll call, with no loader layer to start or join,
// and checks three that act on monsters. A table gives the exact modifier class and the finished
// description a player would read. That description is put together from the string table's text
// and the torment's default parameter, so one comparison covers both.
class DskMonsterTormentsContentTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskMonsterTormentsContentTest() : BuiltPackageFixture("dsk_monster_torments") {}
};

TEST_F(DskMonsterTormentsContentTest, EveryMonsterTormentLoadsWithItsModifierWithoutAWarning) {
  Vyr::StrongRef<DskTormentManager> torments(new DskTormentManager("Torments"));
  DskManagerHelper::ReloadAll(torments.Get(), DskTormentManager::REGULAR, DskTormentManager::kRegularFolder);
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  struct Case {
    const char* torment;
    // Class objects are compared by address, so a modifier of a derived class does not pass for
    // its base class.
    const Vyr::Class* modifier;
    const char* description;
  };
  const Case cases[] = {
      {"torment_monster_health", DskModifyMonstersModifier::StaticClass(), "Monsters have 25% more health."},
      {"torment_endless_monster_strength", DskModifyMonstersEndlessModifier::StaticClass(),
       "Past the twelfth floor, monsters gain 10% more strength per floor."},
      {"torment_immune_monsters", DskImmuneMonstersTormentModifier::StaticClass(),
       "Your monsters have a 30% chance to be immune to stun and to freeze."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.torment);
    DskTormentClass* torment = torments->FindTormentClass(c.torment, true);
    ASSERT_NE(torment, nullptr);
    // An ASSERT because front() on an empty container is undefined.
    ASSERT_EQ(torment->Modifiers().Size(), 1u);
    DskTormentModifier* modifier = torment->Modifiers().Members().front();
    EXPECT_EQ(modifier->GetClass(), c.modifier);
    Vyr::StringTable& strings = root->GetStringTable();
    EXPECT_TRUE(strings.HasString(torment->utfPrefix + "_name"));
    // Puts the default parameter in place of placeholder 1. For "torment_monster_health" the
    // result must be "Monsters have 25% more health.", so a paramDefault of 20 fails just as a
    // changed wording does.
    EXPECT_EQ(Vyr::FormatString(strings.GetString(torment->utfPrefix + "_desc"), 1,
                                std::to_string(torment->paramDefault)),
              c.description);
  }
  // The chain has no checks of its own: the loop has already asserted that this torment is there
  // with one modifier.
  auto* strength = Vyr::Cast<DskModifyMonstersEndlessModifier>(
      torments->FindTormentClass("torment_endless_monster_strength", true)->Modifiers().Members().front());
  ASSERT_NE(strength, nullptr);
  EXPECT_EQ(strength->param, DskModifyMonstersModifier::PARAM_STRENGTH);
  EXPECT_EQ(strength->monsters, 2);
}

}  // namespace
