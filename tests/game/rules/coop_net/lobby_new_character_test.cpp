// A new hero made for a lobby (class, outfit, torments and its number) and how a found lobby becomes
// an entry of the quick-play list.
#include "game/rules/coop_net/lobby_new_character.h"

#include <algorithm>
#include <set>

#include "game/rules/coop_net/lobby_advanced_search.h"
#include "game/rules/coop_net/lobby_description.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/unlock_data.h"
#include "tests/game/rules/coop_net/lobby_fixture.h"

namespace CoopTest {
namespace {

class NewCharacterTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    AddHeroClasses();
    Torment("ache", 1);
    Torment("pain", 2);
    Torment("dread", 3);
    // A cap well above every level asked for below.
    game->GetDuskvaneData().unlockData.maxWonTorment = 20;
  }

  static DskLobbyDescription Lobby(std::vector<DskLobbyDescription::Character> heroes, bool quickPlay) {
    DskLobbyDescription description;
    description.characters = std::move(heroes);
    description.isQuickPlay = quickPlay;
    return description;
  }
  static std::string ClassOf(DskCharacterInstanceBase* hero) { return hero->GetCharacterClass()->GetName(); }

  const Vyr::VariantId self{uint64_t{77}};
};

TEST_F(NewCharacterTest, ANormalLobbyGetsAThirdClassAtTheAverageTorment) {
  const uint32_t counter = game->GetDuskvaneData().creationCounters[1];
  auto hero = Lobby({{"knight", 3, 2}, {"mage", 5, 4}}, false).CreateFittingCharacter(self);
  ASSERT_TRUE(hero);
  EXPECT_EQ(ClassOf(hero.Get()), "rogue");
  EXPECT_EQ(hero->SumTormentPoints(), 3);
  EXPECT_EQ(hero->GetLook()->GetName(), "rogue_default");
  EXPECT_EQ(hero->GetName(), "rogue rogue_default");
  EXPECT_EQ(hero->GetPlayerId(), self);
  EXPECT_TRUE(hero->generatedForLobby) << "the party screen tells the player of it";
  EXPECT_EQ(hero->gameVariant, GAME_VARIANT_STANDARD);
  EXPECT_EQ(hero->GetCharParam(CP_FLOOR), 1) << "its run has started";
  EXPECT_EQ(hero->creationNumber, static_cast<int32_t>(counter + 1));
  EXPECT_EQ(game->GetDuskvaneData().creationCounters[1], counter + 1);
  EXPECT_TRUE(game->IsPendingSave());
}

TEST_F(NewCharacterTest, AQuickPlayLobbyGetsAHeroForItsLeastAdvancedMember) {
  std::set<std::string> classes;
  for (int i = 0; i < 20; ++i) {
    auto hero = Lobby({{"knight", 5, 2}, {"mage", 3, 1}, {"rogue", 12, 0}}, true).CreateFittingCharacter(self);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->SumTormentPoints(), 1);
    classes.insert(ClassOf(hero.Get()));
  }
  EXPECT_EQ(classes, (std::set<std::string>{"knight", "rogue"})) << "any class but the member's own";
  // Members on the final floor or beyond the cap are not made for.
  EXPECT_FALSE(Lobby({{"rogue", 12, 0}}, true).CreateFittingCharacter(self));
  game->GetDuskvaneData().unlockData.maxWonTorment = 0;
  EXPECT_FALSE(Lobby({{"rogue", 3, 6}}, true).CreateFittingCharacter(self)) << "6 is above the cap 1 plus 4";
  EXPECT_FALSE(Lobby({}, true).CreateFittingCharacter(self));
}

TEST_F(NewCharacterTest, TheTormentCapLimitsTheLevel) {
  // Cap 2: the smaller of 6 points in all and the best won level 1 plus one.
  game->GetDuskvaneData().unlockData.maxWonTorment = 1;
  EXPECT_FALSE(CreateRandomLobbyCharacter(7, GAME_VARIANT_STANDARD, {}, self)) << "5 below the level asked for";
  auto hero = CreateRandomLobbyCharacter(6, GAME_VARIANT_STANDARD, {}, self);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->SumTormentPoints(), 2);
  EXPECT_FALSE(CreateRandomLobbyCharacter(-3, GAME_VARIANT_STANDARD, {}, self));
  auto endless = CreateRandomLobbyCharacter(0, GAME_VARIANT_ENDLESS, {}, self);
  ASSERT_TRUE(endless);
  EXPECT_EQ(endless->gameVariant, GAME_VARIANT_ENDLESS);
  EXPECT_EQ(endless->SumTormentPoints(), 0);
}

TEST_F(NewCharacterTest, WithoutAClassOrOutfitLeftNoHeroIsMade) {
  const uint32_t counter = game->GetDuskvaneData().creationCounters[1];
  EXPECT_FALSE(Lobby({{"knight", 3, 0}, {"mage", 3, 0}, {"rogue", 3, 0}}, false).CreateFittingCharacter(self));
  // A locked class is never chosen; nor an outfit that needs an unlock the player lacks.
  Class("bard", false);
  Look("bard_default", "bard");
  Class("monk");
  Look("monk_gold", "monk", 3);
  EXPECT_FALSE(CreateRandomLobbyCharacter(0, GAME_VARIANT_STANDARD, {"knight", "mage", "rogue"}, self));
  EXPECT_EQ(game->GetDuskvaneData().creationCounters[1], counter) << "a hero not made is not counted";
  game->GetDuskvaneData().unlockData.unlocks.push_back({UNLOCK_OUTFIT, "monk_gold"});
  auto monk = CreateRandomLobbyCharacter(0, GAME_VARIANT_STANDARD, {"knight", "mage", "rogue"}, self);
  ASSERT_TRUE(monk);
  EXPECT_EQ(ClassOf(monk.Get()), "monk");
  EXPECT_EQ(monk->GetLook()->GetName(), "monk_gold");
}

TEST_F(NewCharacterTest, ALobbyListingNoHeroGetsAHeroWithoutTorment) {
  // No summaries: no average to divide out, the hero is made at level 0.
  auto hero = Lobby({}, false).CreateFittingCharacter(self);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->SumTormentPoints(), 0);
}

TEST_F(NewCharacterTest, NamesFromAnotherPlayerOnlyLookUpTheirManagers) {
  // Class names that name program classes, paths or nothing are only looked up, and excluded as such.
  auto hero = Lobby({{"DskCharacterInstanceSingle", 3, 0}, {"..\\..\\duskvane.dat", 3, 0}, {"", 3, 0}}, false)
                  .CreateFittingCharacter(self);
  ASSERT_TRUE(hero);
  EXPECT_NE(hero->GetCharacterClass(), nullptr);
  // A joiner's hero naming them gets no class, look or torment of theirs.
  Vyr::StrongRef<Vyr::VectorFile> stream(new Vyr::VectorFile);
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> sender(new DskCharacterInstanceMultiLocal("DskTormentManager"));
  sender->EncodeState(stream.Get(), DskCharacterInstanceBase::STATE_BASE);
  std::vector<uint8_t>& bytes = stream->Bytes();
  // The class name is the first text after the flags: give it a program class's name.
  const std::string forged = "DskLobbyConnection";
  bytes.erase(bytes.begin() + 4, bytes.begin() + 8);
  const uint32_t length = static_cast<uint32_t>(forged.size());
  bytes.insert(bytes.begin() + 4, forged.begin(), forged.end());
  bytes.insert(bytes.begin() + 4, reinterpret_cast<const uint8_t*>(&length),
               reinterpret_cast<const uint8_t*>(&length) + 4);
  stream->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> copy(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{9})));
  EXPECT_TRUE(copy->DecodeState(stream.Get()));
  EXPECT_EQ(copy->GetCharacterClass(), nullptr);
  EXPECT_EQ(copy->GetLook(), nullptr);
}

TEST_F(NewCharacterTest, AQuickPlayListEntryShowsTheBestSuitedHero) {
  auto hero = Hero("knight", 5, {torments->FindTormentClass("pain", true)});
  auto entryOf = [&](const DskLobbyDescription& description) {
    VyrTest::RecordingLobby written;
    description.WriteProperties(written);
    auto result = std::make_shared<ScriptedSearchResult>(Vyr::VariantId(uint64_t{3}));
    result->metadata = written.metadata;
    return DskLobbyAdvancedSearch::MakeEntry(hero.Get(), result);
  };
  // The first scores 0 (the final floor), the second above it.
  DskLobbyAdvancedSearch::Entry entry = entryOf(Lobby({{"mage", 12, 2}, {"rogue", 4, 3}}, true));
  ASSERT_EQ(entry.characters.size(), 1u);
  EXPECT_EQ(entry.characters[0].className, "rogue");
  ASSERT_TRUE(entry.result);
  EXPECT_EQ(entry.result->lobbyId, Vyr::VariantId(uint64_t{3}));
  // The higher of two positive scores; none within reach shows the first.
  EXPECT_EQ(entryOf(Lobby({{"mage", 3, 2}, {"rogue", 5, 2}}, true)).characters[0].className, "rogue");
  EXPECT_EQ(entryOf(Lobby({{"mage", 3, 9}, {"rogue", 5, 8}}, true)).characters[0].className, "mage");
  EXPECT_TRUE(entryOf(Lobby({}, true)).characters.empty());
  EXPECT_EQ(entryOf(Lobby({{"mage", 12, 2}, {"rogue", 4, 9}}, false)).characters.size(), 2u);
}

TEST_F(NewCharacterTest, TheLobbyListShowsFourLobbiesBestFirstAndNeverTheOwnOne) {
  auto hero = Hero("knight", 5);
  auto resultOf = [&](uint64_t id, const DskLobbyDescription& description) {
    VyrTest::RecordingLobby written;
    description.WriteProperties(written);
    auto result = std::make_shared<ScriptedSearchResult>(Vyr::VariantId(id));
    result->metadata = written.metadata;
    return std::shared_ptr<Vyr::MultiplayerLobbySearchResult>(result);
  };
  std::vector<std::shared_ptr<Vyr::MultiplayerLobbySearchResult>> found;
  for (uint64_t id = 1; id <= 5; ++id)
    found.push_back(resultOf(id, Lobby({{"rogue", static_cast<int32_t>(10 - id), 0}}, true)));
  found.push_back(resultOf(99, Lobby({{"rogue", 5, 0}}, true)));  // the player's own, the best fit
  DskLobbyAdvancedSearch search;
  search.ResetCandidates({hero.Get()});
  search.ownLobbyId = Vyr::VariantId(uint64_t{99});
  search.FetchResults(found);
  ASSERT_EQ(search.results.size(), 4u);
  std::vector<float> scores;
  for (const DskLobbyAdvancedSearch::Entry& entry : search.results) {
    EXPECT_NE(entry.result->lobbyId, search.ownLobbyId);
    scores.push_back(DskLobbyUtils::GetLobbyScore({hero.Get()}, 2, *entry.result, Vyr::NoPeerId()));
  }
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend())) << "best first";
  EXPECT_GT(scores.front(), scores.back());

  // Only the own lobby found: the list is empty.
  search.FetchResults({found.back()});
  EXPECT_TRUE(search.results.empty());
}

}  // namespace
}  // namespace CoopTest
