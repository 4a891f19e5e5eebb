// The single-player communication controller: requests become pings on the board at once, with
// the emoticon looked up again and the hero's colour; a request in the pause after a sent one is
// not passed on.
#include "game/battle/battle_events.h"
#include "game/content/emoticon.h"
#include "game/coop_net/dungeon_communication.h"
#include "game/monsters/monster_obj.h"
#include "tests/game/battle/battle_fixture.h"

namespace CoopTest {
namespace {

// Each test sends events straight to the controller and then looks at the arena's marker, the only
// place where the outcome shows.
class CommunicationTest : public BattleTest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    emoticons = new DskEmoticonManager("Emoticons");
    smile = new DskEmoticonClass("smile");
    emoticons->InsertObject(smile.Get(), 0, 1);
    controller = new DskBattleControllerSingle("Battle Controller");
    controller->SetArena(arena.Get());
    controller->Init(hero.Get(), nullptr);
  }
  void TearDown() override {
    // The controller holds the arena and hero of the base fixture, so it is released before the
    // base takes them down.
    controller.Reset();
    smile.Reset();
    emoticons.Reset();
    BattleFixture::TearDown();
  }
  void Request(DskEmoticonClass* emoticon, const DskCommunicationPlace& place) {
    DskEventCommunicationRequest request(nullptr, emoticon, place);
    // The request counts as handled even when no ping comes of it, so the tests for dropped
    // requests can use this helper too.
    EXPECT_EQ(controller->ProcessEvent(&request), 1);
  }

  Vyr::StrongRef<DskEmoticonManager> emoticons;
  Vyr::StrongRef<DskEmoticonClass> smile;
  Vyr::StrongRef<DskBattleControllerSingle> controller;
};

TEST_F(CommunicationTest, APingOnTheFloorCarriesItsPositionEmoticonAndColour) {
  DskCommunicationPlace place;
  place.position = {300, 400};
  Request(smile.Get(), place);
  const auto& marker = arena->GetCommunication().GetMarker();
  ASSERT_TRUE(marker.has_value());
  EXPECT_EQ(marker->position, (Vyr::Point2D<float>(300, 400)));
  EXPECT_EQ(marker->lift, 0.0f);
  EXPECT_EQ(marker->emoticon.Get(), smile.Get());
  EXPECT_EQ(marker->color, hero->sectorColor);
}

TEST_F(CommunicationTest, AnEmoticonGoneSinceTheRequestPingsWithout) {
  // The controller looks the emoticon up in the manager again, finds none, and still places the
  // marker, only without an emoticon.
  Vyr::StrongRef<DskEmoticonClass> stale(new DskEmoticonClass("wink"));  // not in the manager
  DskCommunicationPlace place;
  place.kind = DskCommunicationPlace::OBJECT;
  Vyr::StrongRef<DskMonsterObj> monster = arena->CreateMonsterObj(0, 0);
  monster->x = 500;
  monster->y = 600;
  monster->barOffset = 30;
  place.objectId = monster->id;
  Request(stale.Get(), place);
  const auto& marker = arena->GetCommunication().GetMarker();
  ASSERT_TRUE(marker.has_value());
  EXPECT_EQ(marker->emoticon.Get(), nullptr);
  // The marker follows the figure's position, one unit less in y: 600 becomes 599. The lift is
  // negative and goes 10 beyond the bar offset, so 30 gives -40.
  EXPECT_EQ(marker->position, (Vyr::Point2D<float>(500, 599)));
  EXPECT_EQ(marker->lift, -40.0f);
}

TEST_F(CommunicationTest, APingOnAMissingFigureIsDropped) {
  DskCommunicationPlace place;
  place.kind = DskCommunicationPlace::OBJECT;
  // No figure was created with this id, so there is no position to ping and no marker appears.
  place.objectId = 250;
  Request(smile.Get(), place);
  EXPECT_FALSE(arena->GetCommunication().IsMarkerShown());
}

TEST_F(CommunicationTest, RequestsWaitOutThePauseAfterASentOne) {
  // The sent event, not the request, starts the pause of 0.35 seconds. A request within it is
  // swallowed and not kept for later; after a step of 0.4 a new one gets through.
  DskEventCommunicationSent sent(nullptr);
  EXPECT_EQ(controller->ProcessEvent(&sent), 1);
  EXPECT_FLOAT_EQ(controller->communicationCooldown, 0.35f);
  DskCommunicationPlace place;
  Request(smile.Get(), place);
  EXPECT_FALSE(arena->GetCommunication().IsMarkerShown());
  controller->Update(0.4f);
  Request(smile.Get(), place);
  EXPECT_TRUE(arena->GetCommunication().IsMarkerShown());
}

TEST_F(CommunicationTest, WithoutABoardNothingHappens) {
  // Only the controller loses the arena; the fixture still holds it, so its marker can be checked.
  controller->SetArena(nullptr);
  DskCommunicationPlace place;
  Request(smile.Get(), place);
  EXPECT_FALSE(arena->GetCommunication().IsMarkerShown());
}

}  // namespace
}  // namespace CoopTest
