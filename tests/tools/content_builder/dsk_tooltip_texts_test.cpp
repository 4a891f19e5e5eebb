// Every string id the battle's and the run map's tooltips ask of the built content is in the built
// English strings: a missing one shows as "String not found:<id>" and logs nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/app_loader_layer.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "tests/tools/content_builder/built_package_fixture.h"

namespace {

using Vyr::StrongRef;

// Gathers the string ids the tooltips would look up and compares them with the built string table
// in one go. Ask records an id with the name of its owner, AskMonsterParts does so for everything
// nested in a monster, and Missing does the lookups at the end. The test first loads the managers,
// torments last, then walks their members and asks for ids derived from each one's prefix. Since
// nothing is looked up along the way, one run reports every absent text and who needs it.
class DskTooltipTextsTest : public VyrTest::BuiltPackageFixture {
 protected:
  DskTooltipTextsTest() : BuiltPackageFixture("dsk_tooltip_texts") {}

  // Does no lookup and keeps duplicates, so an absent id that two owners share is reported once
  // for each.
  void Ask(const std::string& owner, const std::string& id) { asked_.push_back({owner, id}); }

  // "<owner>: <id>" of every asked id the table lacks.
  std::vector<std::string> Missing() const {
    std::vector<std::string> out;
    for (const auto& [owner, id] : asked_)
      if (!root->GetStringTable().HasString(id)) out.push_back(owner + ": " + id);
    return out;
  }

  // The name of every action a monster may show (its intents, the actions of its features, its built-in
  // actions) and of every feature, under `object` at any depth.
  void AskMonsterParts(const std::string& owner, Vyr::Object* object, std::set<Vyr::Object*>& seen) {
    // An object already in the set ends the walk here, so a part reachable by two paths is asked
    // for once, and a cycle of references cannot recurse forever.
    if (!object || !seen.insert(object).second) return;
    if (auto* action = Vyr::Cast<DskMonsterActionBase>(object)) {
      const std::string prefix = action->GetEffectiveUtfPrefix();
      // Actions with an empty prefix or one that starts with an underscore are not asked for:
      // "bite" asks for "bite_name", "_bite" for nothing. The empty test comes first because the
      // next one reads the first character.
      if (!prefix.empty() && prefix[0] != '_') Ask(owner + " action " + action->GetName(), prefix + "_name");
    }
    // Features have no such exception: one with an empty prefix asks for the bare id "_name".
    if (auto* feature = Vyr::Cast<DskMonsterFeatureBase>(object))
      Ask(owner + " special " + feature->GetName(), feature->utfPrefix + "_name");
    std::vector<Vyr::Object*> children;
    object->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
    // The owner is passed down unchanged, so a deeply nested part is still reported under its
    // monster.
    for (Vyr::Object* child : children) AskMonsterParts(owner, child, seen);
  }

 private:
  // Pairs of owner and id in the order they were asked, which is also the order of the report.
  std::vector<std::pair<std::string, std::string>> asked_;
};

TEST_F(DskTooltipTextsTest, EveryIdTheTooltipsAskOfTheBuiltContentHasAnEnglishText) {
  StrongRef<DskMonsterManager> monsters(new DskMonsterManager("Monsters"));
  // Monsters are loaded by this call itself, whereas influences, artifacts and locations are only
  // queued on the layer below and load once it is started.
  DskManagerHelper::ReloadAll(monsters.Get(), DskMonsterManager::MONSTERS, DskMonsterManager::kFolder);
  StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  StrongRef<DskLocationManager> locations(new DskLocationManager("Locations"));
  StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  DskManagerHelper::QueueLoadTasks(artifacts.Get(), layer.Get(), DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  DskManagerHelper::QueueLoadTasks(locations.Get(), layer.Get(), DskLocationManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  layer->Start();
  // The managers may be read only after this wait.
  layer->Join();
  // Stops the test if a task did not finish, since the walks below would otherwise miss members
  // and ask for too little.
  ASSERT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  // The torments name artifacts: they come after them.
  StrongRef<DskTormentManager> torments(new DskTormentManager("Torments"));
  torments->ReloadAll();

  // The monster tooltip's own labels, every attack kind and every state it can show.
  for (const char* id :
       {"monster_ttip_current_intent", "monster_ttip_special", "monster_ttip_attack_type", "monster_attack_type_melee",
        "monster_attack_type_ranged", "monster_attack_type_magic", "monster_ttip_health", "monster_ttip_block",
        "monster_ttip_freeze", "monster_ttip_stun", "monster_ttip_stunned_this_turn", "monster_ttip_stunned_prev_turn",
        "monster_ttip_mark", "monster_ttip_summoned"})
    Ask("monster tooltip", id);
  for (const char* id : {"character_ttip_cls", "character_ttip_hp", "character_ttip_block", "character_ttip_mana",
                         "character_ttip_cards_hand", "character_ttip_incoming_dmg"})
    Ask("hero tooltip", id);
  for (const char* id : {"regular_floor_tooltip", "boss_floor_tooltip", "final_boss_floor_tooltip"})
    Ask("run map tooltip", id);

  // With no monsters the loop would ask for nothing and the test would pass without checking any.
  // The lists below are guarded for the same reason.
  ASSERT_FALSE(monsters->Monsters().Members().empty());
  for (DskMonsterClass* cls : monsters->Monsters().Members()) {
    const std::string owner = "monster " + cls->GetName();
    Ask(owner, cls->utfPrefix + "_name");
    // A fresh set for each monster: a part shared by two monsters is asked for under both names.
    std::set<Vyr::Object*> seen;
    AskMonsterParts(owner, cls, seen);
  }
  std::vector<Vyr::Object*> members;
  influences->EnumObjects(DskInfluenceManager::INFLUENCES, members);
  ASSERT_FALSE(members.empty());
  for (Vyr::Object* member : members)
    if (auto* cls = Vyr::Cast<DskInfluenceClass>(member)) {
      Ask("influence " + cls->GetName(), cls->utfPrefix + "_name");
      Ask("influence " + cls->GetName(), cls->utfPrefix + "_desc");
    }
  // The vector is reused, so the influences are dropped before the artifacts are collected.
  members.clear();
  artifacts->EnumObjects(Vyr::VYR_GROUP_DEFAULT, members);
  ASSERT_FALSE(members.empty());
  for (Vyr::Object* member : members)
    if (auto* cls = Vyr::Cast<DskArtifactClass>(member)) {
      const std::string owner = "artifact " + cls->GetName();
      Ask(owner, cls->utfPrefix + "_name");
      Ask(owner, cls->utfPrefix + "_desc");
      // Type 4 asks for no type text; any other type builds its id from the number, so type 2 asks
      // for "artifact_type2".
      if (cls->type != 4) Ask(owner, "artifact_type" + std::to_string(cls->type));
      if (cls->type == DskArtifactClass::TYPE_INNATE) Ask(owner, "cost_ttip");
    }
  for (Vyr::VyrGroup group : {DskTormentManager::REGULAR, DskTormentManager::SPECIAL}) {
    members.clear();
    torments->EnumObjects(group, members);
    // Only the regular group must have members; the special one may be empty. The braces keep the
    // macro's own if and else apart from this if.
    if (group == DskTormentManager::REGULAR) { ASSERT_FALSE(members.empty()); }
    for (Vyr::Object* member : members)
      if (auto* cls = Vyr::Cast<DskTormentClass>(member)) {
        Ask("torment " + cls->GetName(), cls->utfPrefix + "_name");
        Ask("torment " + cls->GetName(), cls->utfPrefix + "_desc");
      }
  }
  Ask("torment tooltip", "torment_points");
  ASSERT_FALSE(locations->Locations().Members().empty());
  for (DskLocationClass* cls : locations->Locations().Members()) {
    // An empty prefix would make every location ask for the one id "_map".
    EXPECT_FALSE(cls->utfPrefix.empty()) << cls->GetName();
    // A location asks for one text only, on the map: the prefix "forest" would give "forest_map".
    Ask("location " + cls->GetName(), cls->utfPrefix + "_map");
  }

  std::string missing;
  // Each absent id gets a line of its own, so an empty string means that every id was found.
  for (const std::string& line : Missing()) missing += "\n  " + line;
  EXPECT_TRUE(missing.empty()) << "no English text for:" << missing;
}

}  // namespace
