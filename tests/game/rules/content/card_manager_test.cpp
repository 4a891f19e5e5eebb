// The card manager: its groups file, the card files of each group loaded on the loading layer's
// worker thread, upgrade links resolved by the last task, "Reload All", and the card pools.
#include <gtest/gtest.h>

#include "engine/app/app_loader_layer.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/manager_helper.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/test_classes.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// The defaults let a test write only the leading fields, so the order of the members matters:
// {"s_rare", 2, 1, 50} means rarity 2, weight 1 and unlock experience 50.
struct CardRow {
  const char* name;
  uint8_t rarity = 0;
  float weight = 1;
  uint32_t unlockExp = 0;
  std::vector<const char*> upgrades = {};
};
// An empty className makes the group a shared one, whose cards enter the pool of every class.
struct GroupRow {
  const char* name;
  const char* className;
  std::vector<CardRow> cards;
};

// Builds a card manager in memory; upgrades are inserted by name once every card exists.
StrongRef<DskCardManager> Build(const std::vector<GroupRow>& groups) {
  StrongRef<DskCardManager> manager(new DskCardManager("Cards"));
  // Groups and cards are appended, so they keep the order of the rows. The tests on duplicate
  // names and on pools depend on that order.
  for (const GroupRow& g : groups) {
    auto* group = new DskCardGroup(g.name);
    group->className = g.className;
    manager->InsertObject(group, 0, 1);
    for (const CardRow& c : g.cards) {
      auto* card = new DskCardClass(c.name);
      card->rarity = c.rarity;
      card->weight = c.weight;
      card->unlockExp = c.unlockExp;
      group->InsertObject(card, 0, 1);
    }
  }
  // A second pass is needed because a card may name an upgrade that stands in a later row, as
  // strike does with keen_strike.
  for (const GroupRow& g : groups)
    for (const CardRow& c : g.cards)
      for (const char* upgrade : c.upgrades) {
        // For a card that no group holds, this reference is the only owner. The card dies at the
        // end of the iteration, and the config that was made for it is left without a target.
        StrongRef<DskCardClass> target(manager->FindCardClass(upgrade));
        if (!target) target = new DskCardClass(upgrade);  // a card no group holds
        // The card is looked up by name, so a row that repeats a name must not list upgrades: they
        // would go to the card in the group nearer the front.
        manager->FindCardClass(c.name)->InsertObject(target.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
      }
  return manager;
}

// These are the names of the configs and not of the cards. A config without a target reads "NULL"
// and keeps its place, so the result has one entry for each config.
Names Upgrades(DskCardClass* card) {
  Names names;
  for (DskCardUpgradeConfig* config : card->Upgrades().Members()) names.push_back(config->GetName());
  return names;
}

// The tests go through real files: Build makes the content, Save writes it, and LoadOnWorker reads
// it into a separate manager, so that nothing but the files links the two.
class CardManagerTest : public ContentFixture {
 protected:
  // Writes the manager's groups and cards to disk and drops it.
  void Save(StrongRef<DskCardManager> manager) { ASSERT_TRUE(manager->SaveAll()); }

  // A new manager loaded through the loading layer's tasks on its worker thread.
  StrongRef<DskCardManager> LoadOnWorker(DskResourceList* resources = nullptr) {
    // The name differs from the saved one, so that a test can tell that the name "Cards" came out
    // of the file.
    StrongRef<DskCardManager> manager(new DskCardManager("unnamed"));
    StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
    // The tasks are queued before the layer starts. Join then waits for the worker, and only after
    // it may the test read the manager without racing the loading.
    manager->QueueLoadTasks(layer.Get(), resources);
    layer->Start();
    layer->Join();
    // This also holds when a file is missing: a failed load must still count its task as done.
    EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
    return manager;
  }

  // No group holds lost_card, so that link can never find its target, while keen_strike and blaze
  // can be found.
  const std::vector<GroupRow> sample_ = {
      {"hero", "wayfarer", {{"strike", 0, 1, 0, {"keen_strike", "lost_card"}}, {"keen_strike"}}},
      {"empty", "", {}},
      {"shared", "", {{"flare", 1, 1, 0, {"blaze"}}, {"blaze", 2}}},
  };
};

// The links can be resolved only when all card files are in, because an upgrade may be read after
// the card that names it. That is why resolving is the last task.
TEST_F(CardManagerTest, TasksLoadEveryGroupAndTheLastOneResolvesTheUpgrades) {
  Save(Build(sample_));
  // The group has to stay in the list even without its folder, since the groups come from the
  // manager's own file.
  fs::remove_all("dsk/cards/empty");  // a group whose folder holds nothing
  DskResourceList resources;
  StrongRef<DskCardManager> manager = LoadOnWorker(&resources);
  EXPECT_EQ(manager->GetName(), "Cards");
  Names groups;
  for (DskCardGroup* g : manager->Groups().Members()) groups.push_back(g->GetName() + ":" + g->className);
  EXPECT_EQ(groups, (Names{"hero:wayfarer", "empty:", "shared:"}));
  EXPECT_EQ(manager->Groups().Members().front()->Cards().Size(), 2u);
  DskCardClass* strike = manager->FindCardClass("strike");
  DskCardClass* flare = manager->FindCardClass("flare");
  ASSERT_TRUE(strike && flare);
  // A card takes its class from the group that holds it, so the card in the shared group answers
  // an empty text.
  EXPECT_EQ(strike->GetGroupClass(), "wayfarer");
  EXPECT_EQ(flare->GetGroupClass(), "");
  EXPECT_EQ(Upgrades(strike), (Names{"keen_strike", "NULL"}));
  EXPECT_EQ(strike->GetAvailableUpgrades(), std::vector<DskCardClass*>{manager->FindCardClass("keen_strike")});
  // Across groups.
  EXPECT_EQ(flare->GetUpgrades(), std::vector<DskCardClass*>{manager->FindCardClass("blaze")});
  // The link to lost_card is dropped from the pending ones as well, although no target was found
  // for it.
  EXPECT_EQ(manager->PendingLinkCount(), 0u);
  // The sample cards have neither blocks nor textures, so there is nothing to collect.
  EXPECT_TRUE(resources.empty());
  // Neither the missing folder nor the link without a target counts as a problem.
  EXPECT_EQ(Problems(), Names{});
}

// Both cards are written and loaded under the same name. The rarity tells them apart: 1 belongs to
// the front group.
TEST_F(CardManagerTest, TheGroupNearerTheFrontWinsForADuplicateCard) {
  Save(Build({{"first", "", {{"twin", 1}}}, {"second", "", {{"twin", 2}}}}));
  StrongRef<DskCardManager> manager = LoadOnWorker();
  ASSERT_NE(manager->FindCardClass("twin"), nullptr);
  EXPECT_EQ(manager->FindCardClass("twin")->rarity, 1);
  EXPECT_EQ(manager->FindCardClass("nobody"), nullptr);
}

// Reloading has to resolve the links anew. The config of flare stays in its list with the name
// "NULL", whereas strike gets its target back.
TEST_F(CardManagerTest, ReloadAllAfterACardFileWasDeletedDropsTheCardAndEmptiesItsUpgrades) {
  Save(Build(sample_));
  StrongRef<DskCardManager> manager = LoadOnWorker();
  fs::remove("dsk/cards/shared/blaze.vyr");
  manager->ReloadAll();
  EXPECT_EQ(manager->FindCardClass("blaze"), nullptr);
  ASSERT_NE(manager->FindCardClass("flare"), nullptr);
  EXPECT_EQ(Upgrades(manager->FindCardClass("flare")), Names{"NULL"});
  EXPECT_TRUE(manager->FindCardClass("flare")->GetAvailableUpgrades().empty());
  EXPECT_EQ(Upgrades(manager->FindCardClass("strike")), (Names{"keen_strike", "NULL"}));
}

// A copy made in memory does not pass through the loading tasks, so no later step would resolve
// its links. Its configs must have their targets as soon as Duplicate returns.
TEST_F(CardManagerTest, ADuplicatedCardKeepsItsUpgradesThroughASaveBeforeAnyReload) {
  Save(Build(sample_));
  StrongRef<DskCardManager> manager = LoadOnWorker();
  DskCardClass* strike = manager->FindCardClass("strike");
  ASSERT_NE(strike, nullptr);
  Vyr::Object* made = strike->Duplicate("strike_copy");
  auto* copy = Vyr::Cast<DskCardClass>(made);
  ASSERT_NE(copy, nullptr);
  // The group takes over the copy here; without this step SaveAll would not reach it.
  manager->Groups().Members().front()->InsertObject(copy, 0, 1);
  EXPECT_EQ(copy->GetUpgrades(), strike->GetUpgrades()) << "the same targets at once";
  EXPECT_EQ(Upgrades(copy), (Names{"keen_strike", "NULL"}));
  EXPECT_EQ(manager->PendingLinkCount(), 0u);

  Save(manager);
  StrongRef<DskCardManager> reloaded = LoadOnWorker();
  DskCardClass* saved = reloaded->FindCardClass("strike_copy");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(Upgrades(saved), (Names{"keen_strike", "NULL"}));
  // The first manager is still alive and holds a keen_strike of its own. The expected pointer is
  // the one in the new manager.
  EXPECT_EQ(saved->GetAvailableUpgrades(), std::vector<DskCardClass*>{reloaded->FindCardClass("keen_strike")});
}

// LoadOnWorker itself checks that all tasks were done; what remains to check is the empty group
// list and the message in the log.
TEST_F(CardManagerTest, WithoutAGroupsFileThereAreNoGroupsAndTheLastTaskStillRuns) {
  StrongRef<DskCardManager> manager = LoadOnWorker();
  EXPECT_TRUE(manager->Groups().Members().empty());
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file cards\\manager.vyr in any package"));
}

TEST_F(CardManagerTest, AGroupsFileOfAnotherKindIsRefused) {
  StrongRef<DskCardGroup> group(new DskCardGroup("impostor"));
  // The file has the right path but holds a card group. It is written before the package is
  // mounted, and the refusal must leave both the name and the groups of the manager untouched.
  WriteDiskFile("dsk/cards/manager.vyr", SaveTree(group.Get()));
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  StrongRef<DskCardManager> manager(new DskCardManager("Cards"));
  manager->LoadManagerFile();
  EXPECT_EQ(manager->GetName(), "Cards");
  EXPECT_TRUE(manager->Groups().Members().empty());
  EXPECT_TRUE(log->Contains("DskCardManager::LoadManagerFile -> cards\\manager.vyr does not hold a card manager"));
}

// Nothing is written to disk here. The package keys its files by the path with a backslash, the
// same spelling that the log messages show.
TEST_F(CardManagerTest, TheGroupsFileIsFoundInAnyMountedPackage) {
  StrongRef<DskCardManager> written = Build({{"from_memory", "", {}}});
  auto* package = new TextureTest::MemoryPackage;
  package->files["cards\\manager.vyr"] = SaveTree(written.Get());
  root->InsertObject(package, Vyr::Root::PACKAGES);
  StrongRef<DskCardManager> manager(new DskCardManager("Cards"));
  manager->LoadManagerFile();
  ASSERT_EQ(manager->Groups().Size(), 1u);
  EXPECT_EQ(manager->Groups().Members().front()->GetName(), "from_memory");
}

TEST_F(CardManagerTest, AConfigThatDiesBeforeTheLinksAreResolvedIsSkipped) {
  StrongRef<DskCardManager> manager = Build({{"g", "", {{"target"}}}});
  StrongRef<DskCardUpgradeConfig> living(new DskCardUpgradeConfig);
  auto* dying = new DskCardUpgradeConfig;
  // This reference is the only one, so the Release below destroys the config. A registration must
  // not keep its config alive.
  dying->AddRef();
  manager->RegisterUpgradeLink(dying, "target");
  manager->RegisterUpgradeLink(living.Get(), "target");
  manager->RegisterUpgradeLink(living.Get(), "ignored");  // the first registration stays
  dying->Release();
  // Three registrations leave two entries: the repeated one for living is ignored, and the one for
  // the dead config stays in the count until the links are resolved.
  EXPECT_EQ(manager->PendingLinkCount(), 2u);
  manager->ResolveUpgradeLinks();
  EXPECT_EQ(living->GetName(), "target");
  EXPECT_EQ(manager->PendingLinkCount(), 0u);
}

// The result counts the distinct cards visited, including those that the filters then reject. For
// wayfarer that is 4 shared and 3 of its own, less the second dup, which makes 6.
TEST(CardPool, GroupsOfTheClassAndSharedGroupsEachCardOnce) {
  StrongRef<DskCardManager> manager = Build({
      {"shared", "", {{"s_common", 0}, {"s_rare", 2, 1, 50}, {"s_unweighted", 1, 0}, {"dup", 0}}},
      {"wayfarer", "wayfarer", {{"w_common", 0}, {"dup", 1}, {"w_locked", 1, 1, 200}}},
      {"other", "tinker", {{"t_common", 0}}},
  });
  struct Case {
    const char* className;
    uint32_t minExp, maxExp;
    int32_t visited;
    Names pool;
  };
  // Both experience bounds are inclusive, as the range 50 to 200 shows. A null class name takes in
  // all groups, and an unknown one leaves just the shared groups. The card of weight 0 is visited
  // but stays out of each pool.
  const Case cases[] = {
      {"wayfarer", 0, 0xFFFFFFFFu, 6, {"s_common", "s_rare", "dup", "w_common", "w_locked"}},
      {"wayfarer", 0, 100, 6, {"s_common", "s_rare", "dup", "w_common"}},
      {"wayfarer", 50, 200, 6, {"s_rare", "w_locked"}},
      {"tinker", 0, 0xFFFFFFFFu, 5, {"s_common", "s_rare", "dup", "t_common"}},
      {nullptr, 0, 0xFFFFFFFFu, 7, {"s_common", "s_rare", "dup", "w_common", "w_locked", "t_common"}},
      {"nobody", 0, 0xFFFFFFFFu, 4, {"s_common", "s_rare", "dup"}},
  };
  for (const Case& c : cases) {
    std::vector<DskCardClass*> out;
    EXPECT_EQ(manager->CollectCardPool(c.className, c.minExp, c.maxExp, out), c.visited) << c.className;
    Names names;
    for (DskCardClass* card : out) names.push_back(card->GetName());
    EXPECT_EQ(names, c.pool) << (c.className ? c.className : "any") << " " << c.minExp << "-" << c.maxExp;
  }

  struct KindCase {
    uint8_t rarity;
    uint32_t maxExp;
    Names pool;
  };
  // Unlike the pool above, this one lets in the card of weight 0. The dup of rarity 1 is missing
  // because the shared dup of rarity 0 was met first and used up the name.
  const KindCase kinds[] = {{0, 0xFFFFFFFFu, {"s_common", "dup", "w_common"}},
                            {1, 0xFFFFFFFFu, {"s_unweighted", "w_locked"}},
                            {1, 100, {"s_unweighted"}},
                            {3, 0xFFFFFFFFu, {}}};
  for (const KindCase& k : kinds) {
    // The null stands in for an earlier result that must survive, which is why the names are read
    // from index 1.
    std::vector<DskCardClass*> out = {nullptr};  // the pool is appended
    // The count is 6 in each case, since neither rarity nor experience changes which cards are
    // visited.
    EXPECT_EQ(manager->CollectCardPoolOfKind("wayfarer", k.rarity, 0, k.maxExp, out), 6);
    Names names;
    for (size_t i = 1; i < out.size(); ++i) names.push_back(out[i]->GetName());
    EXPECT_EQ(names, k.pool) << int(k.rarity);
  }
}

}  // namespace
}  // namespace ContentTest
