// The party's path choices copied into a hero's run map: only floors with a choice in both maps, up
// to the shorter map, and only where the chosen paths differ; and a single-player hero's companions
// following the hero.
#include "game/rules/run/run_map_boss_sync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/board/sector_colors.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/char_param_event.h"

namespace {

using Vyr::StrongRef;

// Gives the map tests three monsters and three locations paired by index: 0 is rat/camp, 1 is
// ogre/well, 2 is wyrm/forge. Fill writes maps from these indexes and Chosen reads the picks back
// as names, so expectations can be compared as plain strings.
class RunMapBossSyncTest : public ::testing::Test {
 protected:
  RunMapBossSyncTest() {
    for (const char* name : {"rat", "ogre", "wyrm"}) monsters.emplace_back(new DskMonsterClass(name));
    for (const char* name : {"camp", "well", "forge"}) locations.emplace_back(new DskLocationClass(name));
  }
  // One floor per entry: the paths as monster indexes (location index the same), and the choice or -1.
  void Fill(DskCharacterInstanceBase* hero, const std::vector<std::pair<std::vector<int>, int>>& floors) {
    std::vector<DskRunMapFloor>& map = hero->GetRunMap().Floors();
    // Old floors are dropped first, so a hero can be filled again without leftovers.
    map.clear();
    for (const auto& [paths, choice] : floors) {
      DskRunMapFloor floor;
      // Indexes must be 0 to 2, as nothing checks them. Every hero shares the same class objects,
      // so equal paths in two maps point to the same monster and location.
      for (int index : paths) floor.paths.push_back({monsters[size_t(index)], locations[size_t(index)]});
      floor.hasSelection = choice >= 0;
      // A choice of -1 is stored as path 0 with hasSelection off. A choice past the last path is
      // stored as it is, which the tests for invalid choices depend on.
      floor.selectedPath = static_cast<uint8_t>(choice < 0 ? 0 : choice);
      map.push_back(floor);
    }
  }
  // Per floor: the chosen path's monster name, or "-" without a choice.
  static std::vector<std::string> Chosen(DskCharacterInstanceBase* hero) {
    // A selection outside the floor's paths also reads as "-", the same as no selection at all.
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
  // On floor 1 the target's path 0 and the source's path 1 are both rat/camp, so they agree
  // despite different indexes. On floor 2 both select index 0, yet rat/camp differs from
  // wyrm/forge, so that path is replaced.
  Fill(source.Get(), {{{1, 0}, 1}, {{2, 1}, 0}, {{2}, 0}, {{2}, -1}, {{2}, 0}});
  DskRunMapBossSync sync(target.Get(), source.Get());
  EXPECT_TRUE(sync.Apply());
  EXPECT_EQ(Chosen(target.Get()), (std::vector<std::string>{"rat/camp", "wyrm/forge", "-", "ogre/well"}));
  // The source has five floors, and the fifth must not be added to the target.
  EXPECT_EQ(target->GetRunMap().Floors().size(), 4u);
  // The target's other paths stay.
  EXPECT_EQ(target->GetRunMap().Floors()[1].paths[1].monsterClass.Get(), monsters[1].Get());
  // Nothing differs any more.
  EXPECT_FALSE(sync.Apply());
}

TEST_F(RunMapBossSyncTest, ChoicesOutsideTheirPathsAndMissingHeroesChangeNothing) {
  StrongRef<DskCharacterInstanceBase> target(new DskCharacterInstanceSingle("target"));
  StrongRef<DskCharacterInstanceBase> source(new DskCharacterInstanceSingle("source"));
  // Each floor breaks the rule on one side: floor 1 has choice 5 of a single path in the target,
  // floor 2 has choice 3 of a single path in the source.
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
    // InsertObject returns the slot it used, so this stops the test if a companion did not land in
    // the party.
    ASSERT_EQ(hero->InsertObject(companions.back().Get(), DskCharacterInstanceBase::PARTY, 1),
              DskCharacterInstanceBase::PARTY);
  }
  Fill(hero.Get(), {{{0, 1}, 1}, {{0, 2}, 1}});
  // The squire has a different monster on both floors, rat and ogre against the hero's ogre and
  // wyrm, so both change.
  Fill(companions[0].Get(), {{{0, 1}, 0}, {{0, 1}, 1}});
  // The page already agrees on its single floor, and its map must not grow to the hero's two.
  Fill(companions[1].Get(), {{{1}, 0}});
  hero->SyncCompanionBosses();
  EXPECT_EQ(Chosen(companions[0].Get()), (std::vector<std::string>{"ogre/well", "wyrm/forge"}));
  EXPECT_EQ(Chosen(companions[1].Get()), (std::vector<std::string>{"ogre/well"}));
  // Copying runs one way, so the hero's own choices stay as filled.
  EXPECT_EQ(Chosen(hero.Get()), (std::vector<std::string>{"ogre/well", "wyrm/forge"}));
  DskRunMapBossSync sync(companions[0].Get(), hero.Get());
  sync.AddTeammate(companions[1].Get());
  // A null teammate is ignored, which leaves just the page in the list.
  sync.AddTeammate(nullptr);
  EXPECT_EQ(sync.GetTeammates().size(), 1u);
}

}  // namespace

namespace {

// A hero on a floor reached through the run log, of the game variant.
StrongRef<DskCharacterInstanceMultiLocal> OnFloor(const char* name, int32_t floor, int32_t variant) {
  // With floor 0 no event is pushed, so the log gains no floor entry and the hero counts as not
  // yet on a floor.
  StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal(name));
  hero->gameVariant = variant;
  if (floor > 0) {
    StrongRef<DskCharParamEvent> start(new DskCharParamEvent(CP_FLOOR, floor, false, true));
    hero->PushRunEvent(start.Get());
  }
  return hero;
}

// The target moves in either direction, but only when both heroes play the endless variant, the
// source has reached a floor and the floors differ.
TEST(RunMapBossSyncParty, AnEndlessTargetMovesToTheSourcesFloorThroughItsRunLog) {
  struct Case {
    const char* label;
    int32_t targetFloor, sourceFloor;
    int32_t targetVariant, sourceVariant;
    bool changed;
    int32_t floorAfter;
  };
  const Case cases[] = {
      {"ahead of the owner", 6, 4, GAME_VARIANT_ENDLESS, GAME_VARIANT_ENDLESS, true, 4},
      {"behind the owner", 2, 5, GAME_VARIANT_ENDLESS, GAME_VARIANT_ENDLESS, true, 5},
      {"on the owner's floor", 4, 4, GAME_VARIANT_ENDLESS, GAME_VARIANT_ENDLESS, false, 4},
      {"a regular run", 6, 4, GAME_VARIANT_STANDARD, GAME_VARIANT_STANDARD, false, 6},
      {"an owner of the regular run", 6, 4, GAME_VARIANT_ENDLESS, GAME_VARIANT_STANDARD, false, 6},
      {"an owner on no floor yet", 6, 0, GAME_VARIANT_ENDLESS, GAME_VARIANT_ENDLESS, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto target = OnFloor("target", c.targetFloor, c.targetVariant);
    auto source = OnFloor("source", c.sourceFloor, c.sourceVariant);
    // Taken before the sync because OnFloor has already logged the starting floor. Moving from 6
    // to 4 must add exactly one event to this count, and an unchanged case none.
    const size_t events = target->GetEventLog().size();
    EXPECT_EQ(DskRunMapBossSync(target.Get(), source.Get()).AlignEndlessProgress(), c.changed);
    EXPECT_EQ(target->GetCharParam(CP_FLOOR), c.floorAfter);
    EXPECT_EQ(target->GetEventLog().size(), events + (c.changed ? 1 : 0)) << "one floor event";
  }
  auto alone = OnFloor("alone", 3, GAME_VARIANT_ENDLESS);
  // A hero synced with itself has no floor to move to, and a null source is refused.
  EXPECT_FALSE(DskRunMapBossSync(alone.Get(), alone.Get()).AlignEndlessProgress());
  EXPECT_FALSE(DskRunMapBossSync(alone.Get(), nullptr).AlignEndlessProgress());
}

// Red is worn by the owner and green by the teammate, so a target that starts in red ends up in
// blue. A second call changes nothing, because blue clashes with nobody.
TEST(RunMapBossSyncParty, TheTargetTakesAColourNeitherTheOwnerNorATeammateWears) {
  constexpr uint32_t kRed = DskSectorColorHelper::kPool[0], kGreen = DskSectorColorHelper::kPool[1],
                     kBlue = DskSectorColorHelper::kPool[2];
  auto owner = OnFloor("owner", 1, 0), mate = OnFloor("mate", 1, 0), me = OnFloor("me", 1, 0);
  owner->SetSectorColor(kRed);
  mate->SetSectorColor(kGreen);
  me->SetSectorColor(kRed);
  DskRunMapBossSync sync(me.Get(), owner.Get());
  sync.AddTeammate(mate.Get());
  EXPECT_TRUE(sync.AlignWithOwner());
  EXPECT_EQ(me->GetSectorColor(), kBlue) << "the one colour left";
  EXPECT_FALSE(sync.AlignWithOwner()) << "a free colour is kept";
  me->SetSectorColor(kGreen);
  // This sync is a new object with no teammates added, so only the owner's red is taken and the
  // target keeps green although the mate still wears it.
  EXPECT_FALSE(DskRunMapBossSync(me.Get(), owner.Get()).AlignWithOwner()) << "without the teammate green is free";
  EXPECT_EQ(me->GetSectorColor(), kGreen);
}

}  // namespace
