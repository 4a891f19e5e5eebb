// The party's path choices copied into a hero's run map: only floors with a choice in both maps, up
// to the shorter map, and only where the chosen paths differ; and a single-player hero's companions
// following the hero.
#include "game/run/run_map_boss_sync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/run/character_companion.h"
#include "game/run/character_variants.h"

namespace {

using Vyr::StrongRef;

class RunMapBossSyncTest : public ::testing::Test {
 protected:
  RunMapBossSyncTest() {
    for (const char* name : {"rat", "ogre", "wyrm"}) monsters.emplace_back(new DskMonsterClass(name));
    for (const char* name : {"camp", "well", "forge"}) locations.emplace_back(new DskLocationClass(name));
  }
  // One floor per entry: the paths as monster indexes (location index the same), and the choice or -1.
  void Fill(DskCharacterInstanceBase* hero, const std::vector<std::pair<std::vector<int>, int>>& floors) {
    std::vector<DskRunMapFloor>& map = hero->GetRunMap().Floors();
    map.clear();
    for (const auto& [paths, choice] : floors) {
      DskRunMapFloor floor;
      for (int index : paths) floor.paths.push_back({monsters[size_t(index)], locations[size_t(index)]});
      floor.hasSelection = choice >= 0;
      floor.selectedPath = static_cast<uint8_t>(choice < 0 ? 0 : choice);
      map.push_back(floor);
    }
  }
  // Per floor: the chosen path's monster name, or "-" without a choice.
  static std::vector<std::string> Chosen(DskCharacterInstanceBase* hero) {
    std::vector<std::string> out;
    for (const DskRunMapFloor& floor : hero->GetRunMap().Floors())
      out.push_back(floor.hasSelection && floor.selectedPath < floor.paths.size()
                        ? floor.paths[floor.selectedPath].monsterClass->GetName() + "/" +
                              floor.paths[floor.selectedPath].locationClass->GetName()
                        : "-");
    return out;
  }

  std::vector<StrongRef<DskMonsterClass>> monsters;
  std::vector<StrongRef<DskLocationClass>> locations;
};

TEST_F(RunMapBossSyncTest, DifferingChoicesAreCopiedUpToTheShorterMap) {
  StrongRef<DskCharacterInstanceBase> target(new DskCharacterInstanceSingle("target"));
  StrongRef<DskCharacterInstanceBase> source(new DskCharacterInstanceSingle("source"));
  // Floor 1 already agrees, floor 2 differs, floor 3 has no choice in the target, floor 4 none in
  // the source, floor 5 is beyond the target's map.
  Fill(target.Get(), {{{0, 1}, 0}, {{0, 1}, 0}, {{0, 1}, -1}, {{0, 1}, 1}});
  Fill(source.Get(), {{{1, 0}, 1}, {{2, 1}, 0}, {{2}, 0}, {{2}, -1}, {{2}, 0}});
  DskRunMapBossSync sync(target.Get(), source.Get());
  EXPECT_TRUE(sync.Apply());
  EXPECT_EQ(Chosen(target.Get()), (std::vector<std::string>{"rat/camp", "wyrm/forge", "-", "ogre/well"}));
  EXPECT_EQ(target->GetRunMap().Floors().size(), 4u);
  // The target's other paths stay.
  EXPECT_EQ(target->GetRunMap().Floors()[1].paths[1].monsterClass.Get(), monsters[1].Get());
  // Nothing differs any more.
  EXPECT_FALSE(sync.Apply());
}

TEST_F(RunMapBossSyncTest, ChoicesOutsideTheirPathsAndMissingHeroesChangeNothing) {
  StrongRef<DskCharacterInstanceBase> target(new DskCharacterInstanceSingle("target"));
  StrongRef<DskCharacterInstanceBase> source(new DskCharacterInstanceSingle("source"));
  Fill(target.Get(), {{{0}, 5}, {{0}, 0}});
  Fill(source.Get(), {{{1}, 0}, {{1}, 3}});
  EXPECT_FALSE(DskRunMapBossSync(target.Get(), source.Get()).Apply());
  EXPECT_FALSE(DskRunMapBossSync(nullptr, source.Get()).Apply());
  EXPECT_FALSE(DskRunMapBossSync(target.Get(), nullptr).Apply());
  EXPECT_FALSE(DskRunMapBossSync(target.Get(), target.Get()).Apply());
}

TEST_F(RunMapBossSyncTest, EveryCompanionFollowsTheHeroWithTheOthersAsItsParty) {
  StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  std::vector<StrongRef<DskCharacterInstanceCompanion>> companions;
  for (const char* name : {"squire", "page"}) {
    companions.emplace_back(new DskCharacterInstanceCompanion(name));
    ASSERT_EQ(hero->InsertObject(companions.back().Get(), DskCharacterInstanceBase::PARTY, 1),
              DskCharacterInstanceBase::PARTY);
  }
  Fill(hero.Get(), {{{0, 1}, 1}, {{0, 2}, 1}});
  Fill(companions[0].Get(), {{{0, 1}, 0}, {{0, 1}, 1}});
  Fill(companions[1].Get(), {{{1}, 0}});
  hero->SyncCompanionBosses();
  EXPECT_EQ(Chosen(companions[0].Get()), (std::vector<std::string>{"ogre/well", "wyrm/forge"}));
  EXPECT_EQ(Chosen(companions[1].Get()), (std::vector<std::string>{"ogre/well"}));
  EXPECT_EQ(Chosen(hero.Get()), (std::vector<std::string>{"ogre/well", "wyrm/forge"}));
  DskRunMapBossSync sync(companions[0].Get(), hero.Get());
  sync.AddTeammate(companions[1].Get());
  sync.AddTeammate(nullptr);
  EXPECT_EQ(sync.GetTeammates().size(), 1u);
}

}  // namespace
