// The single-player communication controller: requests become pings on the board at once, with
// the emoticon looked up again and the hero's colour, and the marker is asked of the screens; a
// request in the pause after a sent one is not passed on. The board's component: a held button wants
// the rose of the screens and hands it the board's frames and drawing until its end; the rose's aim
// pings or wants the selection; no quick ping goes out over an open window; a component gone
// withdraws its windows.
#include <optional>
#include <string>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/storage/input_state.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/rules_notices.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/game/rules/coop_net/requests_kept.h"

namespace CoopTest {
namespace {

// Plays the screens' part in battle communication while the rules run for real. The rules post
// notices through one global table of handlers, which both fixtures replace with recorders;
// answers return through DskAnswers::Give under the notice's ticket, and Give is expected to
// return false once that ticket is finished. The first fixture feeds request events to a
// single-player controller and reads the marker left on the board. The second steps button states
// through the communication component and reads the requests its recording controller kept. The
// recorders capture the fixture, so the saved table must go back before the fixture is destroyed.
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
    // The screens' part: a marker of the test's own, put on no board.
    GetDskRulesNotices().CommunicationMarker = [this](const DskCommunicationMarkerNotice& notice) {
      markers.push_back(notice);
      // The fixture holds the marker object itself, so a test can end the marker's life by
      // resetting this reference.
      shown = new EmwDungObj();
      // The answer is given inside the notice, so the marker already counts as shown when the
      // request's ProcessEvent returns.
      EXPECT_TRUE(DskAnswers::Give(notice.ticket, DskCommunicationMarkerShown{shown.Get()}));
    };
  }
  void TearDown() override {
    // The table outlives the test, and its marker handler points into this fixture; a ping in a
    // later test would otherwise call into a destroyed object.
    GetDskRulesNotices() = saved;
    controller.Reset();
    smile.Reset();
    emoticons.Reset();
    BattleFixture::TearDown();
  }
  // A result of 1 means the event was handled, not that a ping came of it: the tests with a
  // missing figure, a running pause or no board also pass through here and expect 1.
  void Request(DskEmoticonClass* emoticon, const DskCommunicationPlace& place) {
    DskEventCommunicationRequest request(nullptr, emoticon, place);
    EXPECT_EQ(controller->ProcessEvent(&request), 1);
  }

  // Copied while the fixture is constructed, which is before SetUp puts its own handler in the
  // table.
  const DskRulesNotices saved = GetDskRulesNotices();
  Vyr::StrongRef<DskEmoticonManager> emoticons;
  Vyr::StrongRef<DskEmoticonClass> smile;
  Vyr::StrongRef<DskBattleControllerSingle> controller;
  std::vector<DskCommunicationMarkerNotice> markers;
  Vyr::StrongRef<EmwDungObj> shown;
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
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].board, arena.Get());
  EXPECT_EQ(markers[0].point, (Vyr::Point2D<float>(300, 400)));
  EXPECT_EQ(markers[0].lift, 0.0f);
  EXPECT_EQ(markers[0].emoticon, smile.Get());
  EXPECT_EQ(markers[0].colour, hero->sectorColor);
  EXPECT_TRUE(arena->GetCommunication().IsMarkerShown());
  EXPECT_EQ(arena->GetCommunication().GetShownMarker(), shown.Get()) << "the marker the screens answered";
  // This drops the fixture's reference, and the component is expected not to keep the object
  // alive: IsMarkerShown turns false while the stored place, emoticon and colour stay in
  // GetMarker.
  shown.Reset();
  EXPECT_FALSE(arena->GetCommunication().IsMarkerShown()) << "gone with the screens' marker";
  EXPECT_TRUE(marker.has_value()) << "the place is kept";
}

TEST_F(CommunicationTest, AnEmoticonGoneSinceTheRequestPingsWithout) {
  // The request carries a valid object, but the manager holds only "smile", so looking the
  // emoticon up again finds nothing. The ping must still go out, with a null emoticon, and not be
  // dropped.
  Vyr::StrongRef<DskEmoticonClass> stale(new DskEmoticonClass("wink"));  // not in the manager
  DskCommunicationPlace place;
  place.kind = DskCommunicationPlace::OBJECT;
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->x = 500;
  monster->y = 600;
  monster->barOffset = 30;
  place.objectId = monster->id;
  Request(stale.Get(), place);
  const auto& marker = arena->GetCommunication().GetMarker();
  ASSERT_TRUE(marker.has_value());
  EXPECT_EQ(marker->emoticon.Get(), nullptr);
  // The point is taken from the monster and one unit less in y: (500, 600) becomes (500, 599).
  // With a barOffset of 30 the lift comes out at -40, where the hero in the next test gets 50.
  EXPECT_EQ(marker->position, (Vyr::Point2D<float>(500, 599)));
  EXPECT_EQ(marker->lift, -40.0f);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].emoticon, nullptr);
  EXPECT_EQ(markers[0].point, (Vyr::Point2D<float>(500, 599)));
  EXPECT_EQ(markers[0].lift, -40.0f);
}

// Here no bar offset is set, and the lift is expected to be 50; the point again loses one in y, so
// (200, 300) becomes (200, 299).
TEST_F(CommunicationTest, APingOnAHeroStandsAFixedHeightAboveIt) {
  DskCommunicationPlace place;
  place.kind = DskCommunicationPlace::OBJECT;
  figure->x = 200;
  figure->y = 300;
  place.objectId = figure->id;
  Request(smile.Get(), place);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].point, (Vyr::Point2D<float>(200, 299)));
  EXPECT_EQ(markers[0].lift, 50.0f);
}

TEST_F(CommunicationTest, APingOnAMissingFigureIsDropped) {
  DskCommunicationPlace place;
  place.kind = DskCommunicationPlace::OBJECT;
  // The test relies on no figure of the board having this id. The request is then dropped whole:
  // no notice is posted, and the place does not fall back to its unset position.
  place.objectId = 250;
  Request(smile.Get(), place);
  EXPECT_TRUE(markers.empty());
  EXPECT_FALSE(arena->GetCommunication().IsMarkerShown());
}

TEST_F(CommunicationTest, RequestsWaitOutThePauseAfterASentOne) {
  // The sent event alone starts the pause, so the test needs no earlier ping and the list of
  // markers starts empty.
  DskEventCommunicationSent sent(nullptr);
  EXPECT_EQ(controller->ProcessEvent(&sent), 1);
  EXPECT_FLOAT_EQ(controller->communicationCooldown, 0.35f);
  DskCommunicationPlace place;
  Request(smile.Get(), place);
  EXPECT_TRUE(markers.empty());
  // 0.4 s is more than the pause of 0.35 s, so the next request passes. The count of exactly one
  // afterwards also shows that the request made during the pause was dropped and not kept for
  // later.
  controller->Update(0.4f);
  Request(smile.Get(), place);
  EXPECT_EQ(markers.size(), 1u);
}

TEST_F(CommunicationTest, WithoutABoardNothingHappens) {
  // Only the controller loses its board. The fixture's arena lives on, which is why its component
  // can still be asked below whether a marker reached it.
  controller->SetArena(nullptr);
  DskCommunicationPlace place;
  Request(smile.Get(), place);
  EXPECT_TRUE(markers.empty());
  EXPECT_FALSE(arena->GetCommunication().GetMarker().has_value());
}

// ---- the board's component and the screens' rose

constexpr int kRightButton = 2;

// The screens' part is recorded: what was wanted, stepped, drawn and withdrawn, by ticket.
class CommunicationRoseTest : public BattleTest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    emoticons = new DskEmoticonManager("Emoticons");
    for (const char* name : {"emo_021", "wave"}) emoticons->InsertObject(new DskEmoticonClass(name), 0, 1);
    // This controller keeps the requests it receives in a list, so a test can tell a ping that was
    // sent from one that was held back.
    controller = new RequestsKept();
    controller->SetArena(arena.Get());
    // Screen and world coincide.
    arena->viewRight = 1920;
    arena->viewBottom = 1080;
    // The camera stands at the middle of the 1920 by 1080 view, so the cursor at (100, 120) is
    // also the world point (100, 120) that the notices are compared with.
    arena->cameraX = 960;
    arena->cameraY = 540;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    Input().cursorX = 100;
    Input().cursorY = 120;
    // Stops the test early if the board's floor ever changes: a point off the floor sends no ping,
    // and the expectations on quick pings would then fail for the wrong reason.
    ASSERT_TRUE(arena->IsPointOnFloor(100, 120));
    DskRulesNotices& notices = GetDskRulesNotices();
    // None of these handlers answers. A rose or selection therefore stays open until the test
    // itself gives ENDED for its ticket.
    notices.CommunicationRose = [this](const DskCommunicationRoseNotice& n) { roses.push_back(n); };
    notices.CommunicationSelection = [this](const DskCommunicationSelectionNotice& n) { selections.push_back(n); };
    notices.CommunicationStep = [this](const DskCommunicationStepNotice& n) { steps.push_back(n.ticket); };
    notices.CommunicationDraw = [this](const DskCommunicationDrawNotice& n) { draws.push_back(n.ticket); };
    notices.CommunicationWithdrawn = [this](const DskCommunicationWithdrawnNotice& n) {
      withdrawn.push_back(n.ticket);
    };
  }
  void TearDown() override {
    GetDskRulesNotices() = saved;
    controller.Reset();
    emoticons.Reset();
    BattleFixture::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  DskDungeonCommunication& Component() { return arena->GetCommunication(); }
  // One board frame with the right button in that state.
  void Frame(float dt, uint8_t button, DskDungeonCommunication* component = nullptr) {
    // The button state is written straight into the input state and stays there, so every call
    // must pass the state it wants for its frame.
    Input().keys[kRightButton] = button;
    (component ? *component : Component()).UpdateInput(dt, arena.Get());
  }
  // Holds the button until the rose is wanted; its ticket.
  DskNoticeTicket HoldForRose(DskDungeonCommunication* component = nullptr) {
    // Twenty frames of 0.05 s give a full second, well past the hold time, and the loop stops at
    // the first new rose. A result of 0 means none was wanted. The button is still held on return,
    // so a caller that wants another rose has to release it first.
    const size_t before = roses.size();
    Frame(0, Vyr::KEY_PRESSED | Vyr::KEY_HELD, component);
    for (int i = 0; i < 20 && roses.size() == before; ++i) Frame(0.05f, Vyr::KEY_HELD, component);
    EXPECT_EQ(roses.size(), before + 1);
    return roses.size() > before ? roses.back().ticket : 0;
  }
  // The release comes after 0.01 s, far below the hold time, so this gives a quick ping and no
  // rose.
  void Click() {
    Frame(0, Vyr::KEY_PRESSED | Vyr::KEY_HELD);
    Frame(0.01f, Vyr::KEY_RELEASED);
  }
  static DskCommunicationAim Aim(DskCommunicationAim::Kind kind, DskEmoticonClass* emoticon = nullptr,
                                 Vyr::RefObj* figure = nullptr, float x = 0, float y = 0) {
    DskCommunicationAim aim;
    aim.kind = kind;
    aim.emoticon = emoticon;
    aim.figure = figure;
    aim.x = x;
    aim.y = y;
    return aim;
  }

  const DskRulesNotices saved = GetDskRulesNotices();
  Vyr::StrongRef<DskEmoticonManager> emoticons;
  Vyr::StrongRef<RequestsKept> controller;
  std::vector<DskCommunicationRoseNotice> roses;
  std::vector<DskCommunicationSelectionNotice> selections;
  std::vector<DskNoticeTicket> steps, draws, withdrawn;
};

TEST_F(CommunicationRoseTest, AHeldButtonWantsTheRoseAndHandsItTheBoardsFramesUntilItsEnd) {
  Frame(0, Vyr::KEY_PRESSED | Vyr::KEY_HELD);
  // Seven frames add up to 0.35 s and still open nothing; the eighth does. The test fixes the
  // frame in which the rose appears, so a change in when the frame's time is added to the hold
  // shows up here.
  for (int i = 0; i < 7; ++i) Frame(0.05f, Vyr::KEY_HELD);
  EXPECT_TRUE(roses.empty()) << "not before the hold passed 0.3 s";
  Frame(0.05f, Vyr::KEY_HELD);
  ASSERT_EQ(roses.size(), 1u);
  const DskCommunicationRoseNotice rose = roses[0];
  EXPECT_NE(rose.ticket, 0u);
  EXPECT_EQ(rose.board, arena.Get());
  EXPECT_EQ(rose.hero, controller->local.Get());
  EXPECT_EQ(rose.x, 100);
  EXPECT_EQ(rose.y, 120);
  EXPECT_EQ(steps, std::vector<DskNoticeTicket>{rose.ticket}) << "its first step in the frame it opened";
  EXPECT_TRUE(Component().IsRoseOpen());
  Frame(0.05f, Vyr::KEY_HELD);
  EXPECT_EQ(roses.size(), 1u) << "one rose while it is open";
  Component().RenderRose(0.02f);
  Component().RenderSelection(0.02f);
  EXPECT_EQ(draws, std::vector<DskNoticeTicket>{rose.ticket}) << "no selection is open to draw";

  // Let go: the rose, closing, still counts as open, and no quick ping goes out over it.
  Frame(0.01f, Vyr::KEY_RELEASED);
  Frame(0.05f, 0);
  EXPECT_TRUE(controller->requests.empty());
  // One step each for the frame that opened the rose, the held frame after it, the release and the
  // idle frame. Letting go does not stop the steps; only the ENDED answer below does.
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_TRUE(DskAnswers::Give(rose.ticket, Aim(DskCommunicationAim::ENDED)));
  EXPECT_FALSE(Component().IsRoseOpen());
  EXPECT_FALSE(DskAnswers::Give(rose.ticket, Aim(DskCommunicationAim::PING))) << "an ended rose's answers are dropped";
  Frame(0.05f, 0);
  Component().RenderRose(0.02f);
  EXPECT_EQ(steps.size(), 4u);
  EXPECT_EQ(draws.size(), 1u);
  Click();
  EXPECT_EQ(controller->requests.size(), 1u) << "the quick ping again";
}

TEST_F(CommunicationRoseTest, TheRosesAimPingsTheFigureOrElseThePointOnTheFloor) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  // Borrowed from the manager, which the fixture keeps until TearDown.
  DskEmoticonClass* wave = emoticons->FindByName("wave");
  const struct {
    const char* what;
    DskCommunicationAim aim;
    bool sent;
    DskCommunicationPlace::Kind kind;
  } cases[] = {
      {"a point on the floor", Aim(DskCommunicationAim::PING, wave, nullptr, 300, 320), true,
       DskCommunicationPlace::POSITION},
      {"a figure, wherever the floor is", Aim(DskCommunicationAim::PING, wave, monster.Get(), 1900, 1070), true,
       DskCommunicationPlace::OBJECT},
      {"a point off the floor", Aim(DskCommunicationAim::PING, wave, nullptr, 1900, 1070), false,
       DskCommunicationPlace::POSITION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    controller->requests.clear();
    const DskNoticeTicket ticket = HoldForRose();
    EXPECT_TRUE(DskAnswers::Give(ticket, c.aim));
    EXPECT_TRUE(Component().IsRoseOpen()) << "open until its end";
    // The middle case aims at (1900, 1070), which the last case shows to be off the floor, and is
    // still sent because it names a figure. The figure decides first, and the floor matters only
    // without one.
    ASSERT_EQ(controller->requests.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      const RequestsKept::Sent& sent = controller->requests[0];
      EXPECT_EQ(sent.emoticon, wave);
      EXPECT_EQ(sent.place.kind, c.kind);
      if (c.kind == DskCommunicationPlace::OBJECT) EXPECT_EQ(sent.place.objectId, monster->id);
      else EXPECT_EQ(sent.place.position, (Vyr::Point2D<float>(c.aim.x, c.aim.y)));
    }
    // Both steps prepare the next round: the button must be up before it can be pressed again, and
    // no new rose is wanted while this one is open.
    Frame(0.01f, Vyr::KEY_RELEASED);
    DskAnswers::Give(ticket, Aim(DskCommunicationAim::ENDED));
  }
}

TEST_F(CommunicationRoseTest, TheFourthSlotWantsTheSelectionAndWhileItIsOpenNoRoseIsWanted) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  const DskNoticeTicket rose = HoldForRose();
  EXPECT_TRUE(DskAnswers::Give(rose, Aim(DskCommunicationAim::FULL_SELECTION, nullptr, monster.Get(), 100, 120)));
  ASSERT_EQ(selections.size(), 1u);
  // A copy, because the vector may grow and move its elements later.
  const DskCommunicationSelectionNotice selection = selections[0];
  EXPECT_NE(selection.ticket, rose);
  EXPECT_EQ(selection.board, arena.Get());
  EXPECT_EQ(selection.hero, controller->local.Get());
  EXPECT_EQ(selection.x, 100);
  EXPECT_EQ(selection.y, 120);
  EXPECT_EQ(selection.figure, monster.Get());
  EXPECT_TRUE(Component().IsSelectionOpen());
  Frame(0.01f, Vyr::KEY_RELEASED);
  // Ending the rose leaves the selection open, since each has its own ticket. From here on only
  // the selection can hold back a new rose.
  DskAnswers::Give(rose, Aim(DskCommunicationAim::ENDED));

  steps.clear();
  Frame(0, Vyr::KEY_PRESSED | Vyr::KEY_HELD);
  for (int i = 0; i < 20; ++i) Frame(0.05f, Vyr::KEY_HELD);
  EXPECT_EQ(roses.size(), 1u) << "no rose over the selection";
  // One step for the press and twenty for the held frames, all under the selection's ticket. That
  // second of holding would otherwise have opened a rose.
  EXPECT_EQ(steps, std::vector<DskNoticeTicket>(21, selection.ticket));
  Component().RenderRose(0.02f);
  Component().RenderSelection(0.02f);
  EXPECT_EQ(draws, std::vector<DskNoticeTicket>{selection.ticket});
  Frame(0.01f, Vyr::KEY_RELEASED);
  EXPECT_TRUE(controller->requests.empty()) << "nor a quick ping";

  EXPECT_TRUE(DskAnswers::Give(selection.ticket, Aim(DskCommunicationAim::ENDED)));
  EXPECT_FALSE(Component().IsSelectionOpen());
  // The check is inside the helper, which expects exactly one new rose now that the selection has
  // ended.
  HoldForRose();
}

TEST_F(CommunicationRoseTest, AComponentGoneWithdrawsItsOpenRoseAndDropsItsLateAim) {
  // Held in an optional so that the test can destroy the component at a chosen moment, while the
  // board and its own component live on.
  auto own = std::make_optional<DskDungeonCommunication>();
  const DskNoticeTicket ticket = HoldForRose(&*own);
  ASSERT_NE(ticket, 0u);
  EXPECT_FALSE(Component().IsRoseOpen()) << "the board's own component asked nothing";
  // Destroying the component withdraws the rose and ends its ticket. The aim given afterwards lies
  // on the floor and names a known emoticon, so only the ended ticket can be why nothing is sent.
  own.reset();
  EXPECT_EQ(withdrawn, std::vector<DskNoticeTicket>{ticket});
  EXPECT_FALSE(DskAnswers::Give(ticket, Aim(DskCommunicationAim::PING, emoticons->FindByName("wave"), nullptr, 100,
                                            120)));
  EXPECT_TRUE(controller->requests.empty());
}

}  // namespace
}  // namespace CoopTest
