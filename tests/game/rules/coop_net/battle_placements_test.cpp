// Where the heroes and monsters of a co-op battle start: the server's start slots and positions, the
// two placement lists on the wire, and the heroes' figures made from a list on every peer.
#include "game/rules/coop_net/battle_placements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/coop_battle_start_state.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

// Arenas are made bare here because these tests put figures on the board only through the
// placement lists, if at all.
class BattlePlacementsTest : public CoopFixture {
 protected:
  // The peer's arena cut into `sectors` around (800, 800), with no figures.
  DskDungeon* BareArena(PeerBattle& peer, uint32_t sectors) {
    // peer.arena keeps the reference to the new arena while the battle is handed the raw pointer,
    // so peer.arena must not be reset while the battle still uses it.
    peer.arena = new DskDungeon();
    peer.arena->AllocateGrid(4, 4);
    peer.arena->GetSpace().Init(sectors, peer.arena.Get(), 7, 800, 800);
    peer.battle->SetArena(peer.arena.Get());
    return peer.arena.Get();
  }
  // Returns the list as a reader would receive it. Writing leaves the position at the end, so
  // without the seek back to 0 a read would start past the count and the records.
  static Vyr::StrongRef<Vyr::VectorFile> Written(const std::vector<DskCharacterPlacement>& list) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    WriteCharacterPlacements(file.Get(), list);
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    return file;
  }
};

TEST_F(BattlePlacementsTest, TwoHeroesStartLeftAndRightOfTheCentreAndAHeroKeepsItsSlotWhenFree) {
  AddParty({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  BareArena(server, 2);
  // Both passes use the same seed, so the difference between them comes from the remembered slot.
  // The second hero has its slot reset and must take the one left over: 1 - 0 = 1 in the first
  // pass, 1 - 1 = 0 in the second.
  for (uint32_t remembered : {0u, 1u}) {
    SCOPED_TRACE(remembered);
    server.hero->startSlot = remembered;
    server.HeroOf(Id(5))->startSlot.reset();
    Vyr::SharedRandomEngine().seed(11);
    const std::vector<DskCharacterPlacement> placements = DskComputeCharacterPlacements(server.battle.Get());
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements[0].player, Id(3));
    EXPECT_EQ(placements[1].player, Id(5));
    EXPECT_EQ(placements[0].slot, remembered);
    EXPECT_EQ(placements[1].slot, 1 - remembered);
    for (const DskCharacterPlacement& placement : placements) {
      // Slot 0's middle lies at pi, slot 1's at 2 pi: 55 units left or right of the centre.
      const float side = placement.slot == 0 ? -1.0f : 1.0f;
      // Slot 0 gives 800 - 55 = 745 and slot 1 gives 800 + 55 = 855. Both lie on the line y = 800,
      // within a tolerance for the rounding of sine and cosine.
      EXPECT_NEAR(placement.position.x, 800 + side * 55, 1e-3);
      EXPECT_NEAR(placement.position.y, 800, 1e-3);
      // 14 and 6 are 8 apart, half of the sixteen facings, so the two heroes look in opposite
      // directions.
      EXPECT_EQ(placement.facing, placement.slot == 0 ? 14u : 6u);
    }
  }
}

TEST_F(BattlePlacementsTest, BothListsTravelFieldByFieldAndAnEmptyMonsterListIsValid) {
  std::vector<DskCharacterPlacement> heroes(2);
  heroes[0] = {Id(7), 1, 0xFF45723Fu, {745.0f, 800.0f}, 2};
  heroes[1] = {Id(9), 0, 0xFFA43E3Eu, {855.0f, 800.0f}, 10};
  Vyr::StrongRef<Vyr::VectorFile> file = Written(heroes);
  // A 4-byte count comes first, then 28 bytes for each hero: 4 + 2 * 28 = 60.
  EXPECT_EQ(file->Bytes().size(), 4u + 2 * 28);
  std::vector<DskCharacterPlacement> read;
  ASSERT_TRUE(ReadCharacterPlacements(file.Get(), read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].player, Id(9));
  EXPECT_EQ(read[0].slot, 1u);
  EXPECT_EQ(read[0].colour, 0xFF45723Fu);
  EXPECT_EQ(read[1].position.x, 855.0f);
  EXPECT_EQ(read[1].facing, 10u);

  // The six numbers all differ (18, 4, 3, 2, 20, 1), so two fields swapped on the wire would show
  // up in the byte comparison below. Strength and drawn strength are the easiest pair to mix up.
  DskMonsterPlacement rat;
  rat.monsterClass = "rat";
  rat.position = {700, 650};
  rat.maxHP = 20;
  rat.startingHP = 18;
  rat.drawnStrength = 3;
  rat.strength = 4;
  rat.block = 2;
  rat.hero = 1;
  rat.freezeImmune = true;
  // The first pass writes no monsters and the second writes one, so the bare count must read back
  // as a valid list too.
  for (const std::vector<DskMonsterPlacement>& list : {std::vector<DskMonsterPlacement>{}, {rat}}) {
    Vyr::StrongRef<Vyr::VectorFile> monsters(new Vyr::VectorFile());
    WriteMonsterPlacements(monsters.Get(), list);
    // One rat takes 4 + 7 + 8 + 24 + 2 = 45 bytes. The first 19 hold the count, the class name and
    // the position; the 26 left are six 32-bit numbers and two flag bytes, which is the tail
    // checked next.
    EXPECT_EQ(monsters->Bytes().size(), list.empty() ? 4u : 4u + 7 + 8 + 24 + 2);
    if (!list.empty()) {
      // Starting HP, strength, drawn strength, block, max HP, hero; freeze, then stun.
      const std::vector<uint8_t> tail(monsters->Bytes().begin() + 19, monsters->Bytes().end());
      EXPECT_EQ(tail,
                (std::vector<uint8_t>{18, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 1, 0}));
    }
    monsters->Seek(0, Vyr::File::SEEK_FROM_START);
    // The target starts with two rats so that a reader which appends, or leaves old entries
    // behind, fails the size check for both lists.
    std::vector<DskMonsterPlacement> back{rat, rat};
    ASSERT_TRUE(ReadMonsterPlacements(monsters.Get(), back));
    ASSERT_EQ(back.size(), list.size());
    if (!list.empty()) {
      EXPECT_EQ(back[0].monsterClass, "rat");
      EXPECT_EQ(back[0].startingHP, 18u);
      EXPECT_EQ(back[0].strength, 4u);
      EXPECT_EQ(back[0].drawnStrength, 3u);
      EXPECT_TRUE(back[0].freezeImmune);
      EXPECT_FALSE(back[0].stunImmune);
    }
  }
}

TEST_F(BattlePlacementsTest, ListsCutShortCountingPastTheirBytesOrOffTheBoardReadAsNothing) {
  std::vector<DskCharacterPlacement> one(1);
  // The record is complete, but a NaN x is no place on the board, so the whole list must be
  // refused.
  one[0] = {Id(7), 1, 0, {std::nanf(""), 800.0f}, 2};
  // Three stale entries show that a failed read also empties its output.
  std::vector<DskCharacterPlacement> read(3);
  EXPECT_FALSE(ReadCharacterPlacements(Written(one).Get(), read));
  EXPECT_TRUE(read.empty());
  Vyr::StrongRef<Vyr::VectorFile> counted(new Vyr::VectorFile());
  // The count promises 100000000 records with no byte after it. The reader has to hold the count
  // against what is left of the message.
  const uint32_t huge = 100000000;
  counted->WriteU32Array(&huge, 1);
  counted->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_FALSE(ReadCharacterPlacements(counted.Get(), read));
  // The failed read has already moved past the count, so the same bytes are rewound for the
  // monster reader.
  counted->Seek(0, Vyr::File::SEEK_FROM_START);
  std::vector<DskMonsterPlacement> monsters;
  EXPECT_FALSE(ReadMonsterPlacements(counted.Get(), monsters));
  EXPECT_TRUE(log->Contains("ReadCharacterPlacements -> 100000000 placements outrun the message"));
  EXPECT_TRUE(log->Contains("ReadMonsterPlacements -> 100000000 placements outrun the message"));
  EXPECT_TRUE(log->Contains("ReadCharacterPlacements -> a placement is cut short or not a place"));
  DskMonsterPlacement wrongHero;
  wrongHero.monsterClass = "rat";
  // The name and position are fine here; the hero number 200 alone makes the list unreadable.
  wrongHero.hero = 200;
  Vyr::StrongRef<Vyr::VectorFile> written(new Vyr::VectorFile());
  WriteMonsterPlacements(written.Get(), {wrongHero});
  written->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_FALSE(ReadMonsterPlacements(written.Get(), monsters));
  EXPECT_TRUE(monsters.empty());
  EXPECT_TRUE(log->Contains("ReadMonsterPlacements -> a placement names 200 as its hero"));
}

TEST_F(BattlePlacementsTest, EveryPeerMakesTheListedHeroesInOrderAndSkipsWhatIsNotItsBattles) {
  AddParty({Id(3), Id(5), Id(9)});
  for (auto& peer : peers) {
    BareArena(*peer, 3);
    std::vector<DskCharacterPlacement> list = {
        {Id(77), 0, 0xFF000000u, {700, 700}, 0},  // a player outside the battle
        {Id(9), 2, 0xFF3B63B3u, {760, 810}, 7},
        {Id(3), 3, 0xFFA43E3Eu, {800, 700}, 1},  // a slot past the three sectors
        {Id(3), 0, 0xFFA43E3Eu, {800, 745}, 4},
        {Id(5), 1, 0xFF45723Fu, {840, 810}, 16},  // a facing past the sixteen
        {Id(9), 1, 0xFF45723Fu, {840, 810}, 3},   // placed already
        {Id(5), 1, 0xFF45723Fu, {840, 810}, 12},
    };
    // Three of the seven rows are good. A refused row must not use up its player's chance: 3 and 5
    // are each refused once and then placed by a later row.
    DskCharactersInitHelper helper(list);
    helper.CreateAndInsertCharacterObjects(peer->battle.Get());
    EXPECT_TRUE(helper.IsApplied());
    DskCharacterObj* nine = peer->FigureOf(Id(9));
    DskCharacterObj* three = peer->FigureOf(Id(3));
    DskCharacterObj* five = peer->FigureOf(Id(5));
    ASSERT_TRUE(nine && three && five);
    // Ids follow the order of the accepted rows, 9, 3, 5, and refused rows take no number. Peers
    // that read the same list therefore agree on the ids.
    EXPECT_EQ(nine->id, 1u);
    EXPECT_EQ(three->id, 2u);
    EXPECT_EQ(five->id, 3u);
    EXPECT_EQ(five->direction, 12);
    // 745 comes from the accepted row; the refused row for the same player had 700.
    EXPECT_EQ(three->y, 745.0f);
    EXPECT_EQ(peer->HeroOf(Id(9))->startSlot, 2u);
    EXPECT_EQ(peer->HeroOf(Id(5))->GetSectorColor(), 0xFF45723Fu);
    // A figure is authoritative just on the peer whose own player it belongs to.
    for (uint64_t id : {3u, 5u, 9u}) EXPECT_EQ(peer->FigureOf(Id(id))->authoritative, Id(id) == peer->id);
  }
  // The log is shared by the three peers and each goes through the same list, hence 3 for every
  // refusal.
  EXPECT_EQ(
      log->Count("DskCharactersInitHelper::CreateAndInsertCharacterObjects -> Player with steam id: 77 not found"), 3u);
  EXPECT_EQ(log->Count("placement of 3 refused (slot 3 of 3"), 3u);
  EXPECT_EQ(log->Count("placement of 5 refused (slot 1 of 3, facing 16"), 3u);
  // Slot 1 is still free at this row, because the earlier row for 5 was refused, and facing 3 is
  // in range. The earlier placement of 9 is what refuses it.
  EXPECT_EQ(log->Count("placement of 9 refused (slot 1 of 3, facing 3, placed before: 1)"), 3u);
}

}  // namespace
}  // namespace CoopTest
