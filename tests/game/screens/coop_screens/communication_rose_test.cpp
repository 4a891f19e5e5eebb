// The board's rose input: a short click against a held button, the banked ping charges, a release
// near the rose's centre, a hero with two battle emoticons, the pad's aim answered to the board, a
// rose gone with its board's component, pings on figures, a click that cancelled a card drag, and
// the primary colour of a sender.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "dungeon/scene/light_params.h"
#include "dungeon/scene/scene_view.h"
#include "game/screens/common/communication_menu_selector_icon.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/screens/common/communication_selector.h"
#include "game/screens/coop_screens/communication_rose.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/coop_screens/communication_rose_marker.h"
#include "game/screens/coop_screens/emoticon_selection.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_variants.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/game/rules/coop_net/requests_kept.h"

namespace CoopTest {
namespace {

// Drives the board's communication component frame by frame with hand-written input state and
// simulated time, then reads the outcome from a controller that keeps the requests instead of from
// the screen. Most tests go through Frame, which feeds the arena's own component; others build a
// rose, a selection panel or a component themselves and update it directly. Input state lives in
// the shared root and keeps its values between calls, so a test that presses a button or attaches
// a pad also has to release or detach it. The last tests check plain functions for layout, melody
// and colour without a board.
constexpr int kRightButton = 2;

class CommunicationRoseTest : public BattleTest::BattleFixture {
 protected:
  // The base fixture comes first because it supplies the arena and root used below. Ends with the
  // cursor at (100, 120), a floor point that the tests use as their default ping target.
  void SetUp() override {
    BattleFixture::SetUp();
    emoticons = new DskEmoticonManager("Emoticons");
    // All three share rarity 0, so sorting falls through to the name and "cheer" comes before
    // "wave". "emo_021" is the default ping and is kept out of the battle set, which leaves two
    // emotes for the rose.
    for (const char* name : {"emo_021", "wave", "cheer"}) {
      auto* emoticon = new DskEmoticonClass(name);
      emoticon->rarity = 0;
      emoticon->isBattle = std::string(name) != "emo_021";
      emoticons->InsertObject(emoticon, 0, 1);
    }
    controller = new RequestsKept();
    controller->SetArena(arena.Get());
    // Screen and world coincide.
    arena->viewRight = 1920;
    // The camera sits at half the view size, 1920 / 2 = 960 and 1080 / 2 = 540, so a cursor at
    // (100, 120) is also world point (100, 120). Changing one of these four values without the
    // others shifts every expected ping position.
    arena->viewBottom = 1080;
    arena->cameraX = 960;
    arena->cameraY = 540;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    MoveTo(100, 120);
  }
  // Drops the controller and the emoticons while the base fixture's arena and root still exist,
  // the reverse of the order in SetUp.
  void TearDown() override {
    controller.Reset();
    emoticons.Reset();
    BattleFixture::TearDown();
  }
  Vyr::InputState& Input() { return root->GetInputState(); }
  // Writes the cursor straight into the input state. Nothing reacts until the next update reads
  // it.
  void MoveTo(int x, int y) {
    Input().cursorX = x;
    Input().cursorY = y;
  }
  // One board frame with the right button in that state.
  void Frame(float dt, uint8_t button) {
    Input().keys[kRightButton] = button;
    arena->GetCommunication().UpdateInput(dt, arena.Get());
  }
  // The press frame has zero length, so the held time is exactly the sum of the steps. The 1e-4
  // slack absorbs float error: Hold(0.3f) gives six frames of 0.05 s, not a seventh. The button is
  // still down on return, so the caller must follow with Release to finish the gesture.
  void Hold(float seconds, float step = 0.05f) {
    Frame(0.0f, Vyr::KEY_PRESSED | Vyr::KEY_HELD);
    for (float t = 0; t < seconds - 1e-4f; t += step) Frame(step, Vyr::KEY_HELD);
  }
  void Release() { Frame(0.01f, Vyr::KEY_RELEASED); }
  // Takes 0.05 s held plus 0.01 s for the release, 0.06 s in all, well below the 0.3 s at which a
  // hold becomes a rose. The charge tests count on this length.
  void Click() {
    Hold(0.05f);
    Release();
  }
  // Null while the board shows no rose. A rose that is closing is still returned until its fade
  // has ended.
  DskCommunicationRose* Rose() { return DskCommunicationWindows::RoseOf(arena->GetCommunication()); }

  Vyr::StrongRef<DskEmoticonManager> emoticons;
  Vyr::StrongRef<RequestsKept> controller;
};

TEST_F(CommunicationRoseTest, AShortClickPingsTheFloorAndAHeldButtonOpensTheRoseInstead) {
  // A precondition: a click off the floor sends nothing, so the counts below would fail for the
  // wrong reason.
  ASSERT_TRUE(arena->IsPointOnFloor(100, 120));
  Click();
  ASSERT_EQ(controller->requests.size(), 1u);
  EXPECT_EQ(controller->requests[0].emoticon, emoticons->FindByName("emo_021")) << "the default ping";
  EXPECT_EQ(controller->requests[0].place.kind, DskCommunicationPlace::POSITION);
  EXPECT_FLOAT_EQ(controller->requests[0].place.position.x, 100);
  EXPECT_FLOAT_EQ(controller->requests[0].place.position.y, 120);

  // Six held frames bring the time to 0.3 s, which is not yet past the limit. The next frame
  // reaches 0.35 s and the one after it shows the rose.
  Hold(0.3f);
  EXPECT_EQ(Rose(), nullptr) << "not before 0.3 s";
  Frame(0.05f, Vyr::KEY_HELD);
  // Opened on the frame after the hold time passed 0.3 s.
  Frame(0.05f, Vyr::KEY_HELD);
  ASSERT_NE(Rose(), nullptr);
  EXPECT_EQ(Rose()->entries.size(), 2u) << "the battle emotes only";
  EXPECT_EQ(Rose()->colour, 0u) << "the hero's sector colour";
  // Released on the centre: the rose closes and sends nothing, nor a quick ping.
  Release();
  // The one request is still the short click's from the start of the test.
  EXPECT_EQ(controller->requests.size(), 1u);
  ASSERT_NE(Rose(), nullptr);
  EXPECT_TRUE(Rose()->IsClosing());
  for (int i = 0; i < 6; ++i) Frame(0.05f, 0);
  EXPECT_EQ(Rose(), nullptr) << "ended 0.3 s after the release";
}

TEST_F(CommunicationRoseTest, QuickClicksUseUpFiveChargesAndTheTimerAddsOneEveryQuarterSecond) {
  // Each click takes 0.06 s: the timer adds nothing before the fifth.
  for (int i = 0; i < 4; ++i) Click();
  // Four clicks take 4 x 0.06 = 0.24 s, just short of the timer's first step at 0.25 s.
  EXPECT_EQ(controller->requests.size(), 4u);
  Click();
  EXPECT_EQ(controller->requests.size(), 5u);
  // Five charges less five clicks plus one from the timer leaves 1. The fifth click ends at 0.30
  // s, past the 0.25 s step.
  EXPECT_EQ(arena->GetCommunication().GetCharges(), 1) << "the timer's 0.25 s step added one";
  Click();
  Click();
  // The sixth click spends the charge that was left and the seventh finds none, since 7 x 0.06 =
  // 0.42 s is too early for a second timer step.
  EXPECT_EQ(controller->requests.size(), 6u) << "none left";
  // Idle for 0.3 s, longer than one timer step, so at least one charge is back for the next click.
  for (int i = 0; i < 3; ++i) Frame(0.1f, 0);
  Click();
  EXPECT_EQ(controller->requests.size(), 7u);
}

TEST_F(CommunicationRoseTest, ClicksOffTheFloorOrCancellingADragSendNothing) {
  MoveTo(1900, 1070);
  ASSERT_FALSE(arena->IsPointOnFloor(1900, 1070));
  Click();
  EXPECT_TRUE(controller->requests.empty());
  EXPECT_EQ(arena->GetCommunication().GetCharges(), 4) << "the click still took a charge";
  Hold(1.0f);
  EXPECT_EQ(Rose(), nullptr) << "never opens off the floor";
  Release();
  MoveTo(100, 120);
  // The flag swallows one click and is cleared by it, so the second click below pings again. If it
  // stayed set, the board would ignore the player's later clicks.
  arena->GetCommunication().suppressClick = true;
  Click();
  EXPECT_TRUE(controller->requests.empty());
  EXPECT_FALSE(arena->GetCommunication().suppressClick);
  Click();
  EXPECT_EQ(controller->requests.size(), 1u);
}

// Uses a rose of its own, with the entries, centre and answer ticket filled in by hand, so slot
// choice is tested apart from the board's hold timing.
TEST_F(CommunicationRoseTest, TwoBattleEmotesFillTheLeftAndUpSlotsOnly) {
  DskCommunicationRose rose("Communication Rose");
  rose.entries = DskGetBattleEmoticons(controller->local.Get());
  ASSERT_EQ(rose.entries.size(), 2u);
  EXPECT_EQ(rose.entries[0]->GetName(), "cheer") << "by rarity, then by name";
  rose.centreX = 500;
  rose.centreY = 500;
  std::vector<DskCommunicationAim> aims;
  // Stands in for the board as the one who asked: the rose's answer arrives through the ticket and
  // is collected in aims, where a second answer would show up.
  DskQuestion<DskCommunicationAim> asked;
  rose.ticket = asked.Open([&](const DskCommunicationAim& aim) { aims.push_back(aim); });
  // Without the interface texture no slot can be hit; the centre zone always selects nothing.
  MoveTo(505, 505);
  rose.Update(0.1f);
  EXPECT_FALSE(rose.GetSelection().has_value());
  EXPECT_NEAR(rose.GetHighlight(DskCommunicationRose::CENTRE), 0.3f, 1e-5f);
  // The pad picks the slot by the stick; the right slot has no entry, the down slot always counts.
  Vyr::VyrController pad;
  Input().activePad = &pad;
  Input().padMode = 1;
  const struct {
    float x, y;
    std::optional<int> slot;
  } sticks[] = {{-0.9f, 0.1f, 0}, {0.1f, 0.9f, 1}, {0.9f, 0, std::nullopt}, {0, -0.9f, 3}, {0.2f, 0.3f, std::nullopt}};
  // Positive y is up, so (0.1, 0.9) gives slot 1 and (0, -0.9) slot 3. The empty cases follow a
  // selected one on purpose: they show that a stick pointing at an empty slot, or pushed too
  // little like (0.2, 0.3), clears the earlier choice.
  for (const auto& stick : sticks) {
    pad.leftStickX = stick.x;
    pad.leftStickY = stick.y;
    rose.Update(0.01f);
    EXPECT_EQ(rose.GetSelection(), stick.slot) << stick.x << "," << stick.y;
    // The mouse part left the cursor at 505, so 500 shows that the pad update moved it.
    EXPECT_EQ(Input().cursorX, 500) << "the cursor is parked on the centre";
  }
  pad.leftStickX = -0.9f;
  pad.leftStickY = 0;
  rose.Update(0.01f);
  // Confirm answers with the slot chosen by the last update, so the stick has to be set and
  // updated first.
  rose.Confirm();
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_EQ(aims[0].kind, DskCommunicationAim::PING);
  EXPECT_EQ(aims[0].emoticon, rose.entries[0]);
  EXPECT_EQ(aims[0].x, 500);
  EXPECT_EQ(aims[0].y, 500);
  rose.Confirm();
  EXPECT_EQ(aims.size(), 1u) << "once only";
  // The root outlives this test's local pad, so the pointer must be cleared before the pad goes
  // out of scope.
  Input().activePad = nullptr;
  Input().padMode = 0;
}

// The pad aims with the stick and lets go of its button: the rose answers the board, which pings or
// opens the selection at the rose's centre, and the rose is gone once it has closed.
TEST_F(CommunicationRoseTest, ThePadsAimPingsItsSlotOrOpensTheSelectionAtTheRosesCentre) {
  Vyr::VyrController pad;
  Input().activePad = &pad;
  Input().padMode = 1;
  // Same as Frame, but the button state goes to the pad and the mouse keys stay untouched.
  auto frame = [&](float dt, uint8_t button) {
    pad.buttons[DskDungeonCommunication::kPadButton] = button;
    arena->GetCommunication().UpdateInput(dt, arena.Get());
  };
  const struct {
    const char* what;
    float x, y;
    bool pings;
  } cases[] = {{"left: the first emote", -0.9f, 0, true}, {"down: the full selection", 0, -0.9f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    controller->requests.clear();
    // The stick rests while the rose opens, so the previous case's direction cannot count as an
    // aim.
    pad.leftStickX = 0;
    pad.leftStickY = 0;
    frame(0, Vyr::KEY_PRESSED | Vyr::KEY_HELD);
    // 8 x 0.05 = 0.4 s, enough to pass the 0.3 s limit and the extra frame on which the rose
    // appears.
    for (int i = 0; i < 8; ++i) frame(0.05f, Vyr::KEY_HELD);
    ASSERT_NE(Rose(), nullptr);
    pad.leftStickX = c.x;
    pad.leftStickY = c.y;
    // One held frame with the stick out lets the rose take the selection. The release frame then
    // confirms it.
    frame(0.05f, Vyr::KEY_HELD);
    EXPECT_TRUE(controller->requests.empty()) << "nothing while held";
    frame(0.01f, Vyr::KEY_RELEASED);
    ASSERT_NE(Rose(), nullptr);
    EXPECT_TRUE(Rose()->IsClosing());
    DskEmoticonSelection* selection = DskCommunicationWindows::SelectionOf(arena->GetCommunication());
    if (c.pings) {
      ASSERT_EQ(controller->requests.size(), 1u);
      EXPECT_EQ(controller->requests[0].emoticon, Rose()->entries[0]);
      EXPECT_EQ(controller->requests[0].place.position, (Vyr::Point2D<float>(100, 120)));
      EXPECT_EQ(selection, nullptr);
    } else {
      EXPECT_TRUE(controller->requests.empty());
      ASSERT_NE(selection, nullptr);
      EXPECT_FLOAT_EQ(selection->placeX, 100);
      EXPECT_FLOAT_EQ(selection->placeY, 120);
      selection->Close();
    }
    // A full second without a button, long enough for both the rose and the closed selection to
    // fade and be dropped.
    for (int i = 0; i < 20; ++i) frame(0.05f, 0);
    EXPECT_EQ(Rose(), nullptr) << "ended";
    EXPECT_FALSE(arena->GetCommunication().IsRoseOpen());
    EXPECT_FALSE(arena->GetCommunication().IsSelectionOpen());
    // Input state persists in the root, so the flag is reset by hand to keep this case from
    // affecting the next.
    Input().blocked = 0;
  }
  Input().activePad = nullptr;
  Input().padMode = 0;
}

TEST_F(CommunicationRoseTest, AnOpenRoseGoesWithTheComponentThatWantedIt) {
  // A separate component, not the arena's, so that it can be destroyed while the board lives on.
  // Frame cannot be used here because it updates the arena's component.
  auto own = std::make_unique<DskDungeonCommunication>();
  Input().keys[kRightButton] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  own->UpdateInput(0, arena.Get());
  Input().keys[kRightButton] = Vyr::KEY_HELD;
  for (int i = 0; i < 8; ++i) own->UpdateInput(0.05f, arena.Get());
  // Held weakly: a strong reference would keep the rose alive and hide whether the component
  // released it.
  const Vyr::WeakRef shown = DskCommunicationWindows::RoseOf(*own);
  ASSERT_TRUE(shown.IsAlive());
  own.reset();
  EXPECT_FALSE(shown.IsAlive());
}

TEST_F(CommunicationRoseTest, APingOnAFigureNamesItsIdWhereverTheFloorIs) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  // (1900, 1070) is off the floor, where a plain click sends nothing. With a figure given, the
  // request goes out and carries the figure's id instead of a position.
  DskSendCommunicationRequest(arena.Get(), monster.Get(), emoticons->FindByName("wave"), 1900, 1070);
  ASSERT_EQ(controller->requests.size(), 1u);
  EXPECT_EQ(controller->requests[0].place.kind, DskCommunicationPlace::OBJECT);
  EXPECT_EQ(controller->requests[0].place.objectId, monster->id);
  DskSendCommunicationRequest(nullptr, monster.Get(), nullptr, 0, 0);
  EXPECT_EQ(controller->requests.size(), 1u) << "no board, nothing sent";
}

TEST_F(CommunicationRoseTest, APingsMarkerLightsGrowsAndGoesAfterOneAndAHalfSeconds) {
  DskEventCommunicationPing ping(DskCommunicationPlace{DskCommunicationPlace::POSITION, {300, 320}, 0}, nullptr,
                                 0xFFE0E0E0u);
  arena->ProcessEvent(&ping);
  auto* marker = Vyr::Cast<DskCommunicationRoseMarker>(arena->GetCommunication().GetShownMarker());
  ASSERT_NE(marker, nullptr) << "a ping without emoticon still places its marker";
  EXPECT_EQ(marker->GetEmoticon(), nullptr);
  ASSERT_NE(marker->light, nullptr);
  EXPECT_EQ(marker->light->lightSprite, 6u);
  EXPECT_FLOAT_EQ(marker->height, -70) << "lift 0 less 70";
  // The sender's grey has three equal channels, a tie that lands on index 0 as black does in the
  // colour test.
  EXPECT_EQ(marker->colourIndex, 0);
  // The light grows over 0.25 s while the ease argument runs from -1 to 0, so 0.125 s is halfway,
  // at -0.5.
  marker->UpdateObj(0.125f, arena.Get());
  EXPECT_NEAR(marker->lightRadius, 0.75f * DskCommunicationRoseMarker::BackEase(-0.5f), 1e-5f);
  marker->UpdateObj(0.125f, arena.Get());
  EXPECT_FLOAT_EQ(marker->lightRadius, 0.75f);
  EXPECT_FLOAT_EQ(marker->light->size, 0.75f);
  // The total is now 0.25 + 1.125 = 1.375 s, which is 0.125 s before the end. Shrinking mirrors
  // growing, so the radius equals the one at 0.125 s.
  marker->UpdateObj(1.125f, arena.Get());
  EXPECT_NEAR(marker->lightRadius, 0.75f * DskCommunicationRoseMarker::BackEase(-0.5f), 1e-4f) << "shrinking";
  EXPECT_TRUE(arena->GetCommunication().IsMarkerShown());
  marker->UpdateObj(0.2f, arena.Get());
  EXPECT_FALSE(marker->IsInScene()) << "removed after 1.5 s";
}

TEST(CommunicationRoseMarker, BracketsCloseInAndVanishAtOnePointZeroFiveAndTheIconShrinksAfter) {
  float scale = 0, offset = 0;
  DskCommunicationRoseMarker::BracketLayout(0, scale, offset);
  EXPECT_FLOAT_EQ(scale, 1.4f);
  EXPECT_FLOAT_EQ(offset, 21.0f) << "21 units out at first";
  // 0.9 s lies 0.15 s before the brackets vanish at 1.05 s, inside their closing quarter second.
  DskCommunicationRoseMarker::BracketLayout(0.9f, scale, offset);
  EXPECT_LT(scale, 1.0f) << "shrinking in the last quarter second";
  DskCommunicationRoseMarker::BracketLayout(1.05f, scale, offset);
  EXPECT_EQ(scale, 0.0f);
  EXPECT_FLOAT_EQ(DskCommunicationRoseMarker::IconPop(1.0f), 1.0f);
  EXPECT_GT(DskCommunicationRoseMarker::IconPop(1.1f), 1.0f) << "the back ease overshoots first";
  EXPECT_NEAR(DskCommunicationRoseMarker::IconPop(1.5f), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(DskCommunicationRoseMarker::BackEase(-1), 0.0f);
  EXPECT_FLOAT_EQ(DskCommunicationRoseMarker::BackEase(0), 1.0f);
}

TEST_F(CommunicationRoseTest, TheFourthSlotOpensTheOtherEmotesInAPanelKeptOnScreen) {
  for (int i = 0; i < 15; ++i) {
    auto* emoticon = new DskEmoticonClass("battle_" + std::to_string(100 + i));
    emoticon->rarity = 0;
    emoticon->isBattle = true;
    emoticons->InsertObject(emoticon, 0, 1);
  }
  // The panel centres on the cursor, so this corner would push it off screen and forces the clamp.
  // The ping's place, (100, 120), travels separately in the event.
  MoveTo(5, 5);
  DskEventOpenEmoticonSelection open(100, 120, nullptr);
  arena->ProcessEvent(&open);
  DskEmoticonSelection* selection = DskCommunicationWindows::SelectionOf(arena->GetCommunication());
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(selection->GetIconGrid(), nullptr);
  // 17 battle emotes less the rose's three: 14 icons in three rows.
  ASSERT_EQ(selection->GetIconGrid()->Widgets().Members().size(), 14u);
  // Fourteen icons in rows of six need three rows: 3 x 44 - 4 + 24 = 152 high. With two rows the
  // same sum gives the 108 expected further down.
  EXPECT_EQ(selection->GetSize(), (Vyr::Point2D<float>(276, 3 * 44 - 4 + 24)));
  EXPECT_FLOAT_EQ(selection->GetPosition().x, 10) << "10 units inside the left edge";
  EXPECT_FLOAT_EQ(selection->GetPosition().y, 10) << "and the top";
  // The missing layout resource is logged, yet the panel has still opened with its icons and size.
  EXPECT_TRUE(log->Contains("dung_comm_emoticon_selection.vyr in any package"));

  // Twelve: the 276 x 108 panel.
  Vyr::StrongRef<DskEmoticonSelection> twelve(new DskEmoticonSelection("Emoticons"));
  std::vector<DskEmoticonClass*> some(12, emoticons->FindByName("wave"));
  twelve->Load(some);
  EXPECT_EQ(twelve->GetSize(), (Vyr::Point2D<float>(276, 108)));

  // While it is open no rose opens, nor a quick ping goes out over it; a chosen icon pings the rose's
  // place and closes it.
  // A spot of the panel below its icons: an icon would take the right click as its choice.
  MoveTo(100, 160);
  Hold(1.0f);
  EXPECT_EQ(Rose(), nullptr);
  Release();
  EXPECT_TRUE(controller->requests.empty());
  // Sent to the panel directly in place of a click on an icon. The ping lands at (100, 120) from
  // the opening event, not at the cursor's (100, 160).
  DskEventCommunication chosen(DskEventCommunication::SEND_EMOTICON, {nullptr, "battle_105", {}});
  selection->ProcessEvent(&chosen);
  ASSERT_EQ(controller->requests.size(), 1u);
  EXPECT_EQ(controller->requests[0].emoticon->GetName(), "battle_105");
  EXPECT_FLOAT_EQ(controller->requests[0].place.position.x, 100);
  EXPECT_TRUE(selection->IsClosing());
  for (int i = 0; i < 10; ++i) Frame(0.05f, 0);
  EXPECT_FALSE(arena->GetCommunication().IsSelectionOpen()) << "gone once faded";
}

TEST_F(CommunicationRoseTest, AClickOutsideTheSelectionClosesItWithoutSending) {
  Vyr::StrongRef<DskEmoticonSelection> selection(new DskEmoticonSelection("Emoticons"));
  // Set by hand because the board did not open this panel.
  selection->board = arena.Get();
  selection->Load({emoticons->FindByName("wave")});
  MoveTo(150, 150);
  selection->PlaceAtCursor();
  // With the cursor inside and no click the panel stays open, which ties the closing below to the
  // outside click.
  selection->UpdateWidget(0.1f, {0, 0, 0});
  EXPECT_FALSE(selection->IsClosing());
  MoveTo(900, 900);
  Input().keys[1] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  selection->UpdateWidget(0.1f, {0, 0, 0});
  EXPECT_TRUE(selection->IsClosing());
  EXPECT_TRUE(controller->requests.empty());
  EXPECT_EQ(Input().blocked, 1) << "the click is the selection's";
}

TEST_F(CommunicationRoseTest, TheSelectionKeepsTenUnitsInsideEveryScreenEdge) {
  Vyr::StrongRef<DskEmoticonSelection> selection(new DskEmoticonSelection("Emoticons"));
  selection->Load(std::vector<DskEmoticonClass*>(7, emoticons->FindByName("wave")));
  ASSERT_EQ(selection->GetSize(), (Vyr::Point2D<float>(276, 108)));
  // The expected edges depend on the screen size, so the root is set up again at 1280 x 720 and
  // the size is read only after that.
  Vyr::GraphicsSettings design = root->GetSettings();
  design.designWidth = 1280;
  design.designHeight = 720;
  ASSERT_TRUE(root->VyrInit(design));
  const float w = EmwView::ScreenWidth(), h = EmwView::ScreenHeight();
  ASSERT_EQ(w, 1280);
  // Half the panel is 138 x 54. At (140, 60) centring gives left 2 and top 6, both below 10, so
  // both clamp. At x = 1180 the right side would reach 1180 + 138 = 1318, so left becomes 1280 -
  // 10 - 276 = 994.
  const struct {
    int x, y;
    float left, top;
  } cases[] = {
      {500, 400, 500 - 138, 400 - 54},             // centred on the cursor
      {0, 0, 10, 10},                              // the top-left corner
      {140, 60, 10, 10},                           // just short of the margin
      {static_cast<int>(w), static_cast<int>(h), w - 10 - 276, h - 10 - 108},  // the bottom-right corner
      {static_cast<int>(w) - 100, 300, w - 10 - 276, 300 - 54},                // the right edge only
      {700, static_cast<int>(h) - 20, 700 - 138, h - 10 - 108},               // the bottom edge only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    MoveTo(c.x, c.y);
    selection->PlaceAtCursor();
    EXPECT_FLOAT_EQ(selection->GetPosition().x, c.left);
    EXPECT_FLOAT_EQ(selection->GetPosition().y, c.top);
  }
}

TEST_F(CommunicationRoseTest, ThePadStepsTheFocusOverTheIconsAndRepeatsWhileHeld) {
  Vyr::StrongRef<DskEmoticonSelection> selection(new DskEmoticonSelection("Emoticons"));
  selection->board = arena.Get();
  // Eight icons make one full row of six and a second row of two, so a step down from most columns
  // runs past the end.
  selection->Load(std::vector<DskEmoticonClass*>(8, emoticons->FindByName("wave")));
  MoveTo(400, 400);
  selection->PlaceAtCursor();
  Vyr::VyrController pad;
  Input().activePad = &pad;
  Input().padMode = 1;
  // One panel frame with the stick in that position; returns the focused index after it. State
  // carries over between calls, so the checks below depend on their order.
  auto step = [&](float sx, float sy, float dt = 0.05f) {
    pad.leftStickX = sx;
    pad.leftStickY = sy;
    selection->UpdateWidget(dt, {0, 0, 0});
    return selection->GetFocusedIndex();
  };
  EXPECT_EQ(selection->GetFocusedIndex(), -1);
  EXPECT_EQ(step(0, 0), 0) << "the first icon takes the focus";
  EXPECT_EQ(step(1, 0), 0) << "the first step waits";
  EXPECT_EQ(step(0, 0), 0);
  EXPECT_EQ(step(1, 0), 1) << "right";
  // The stick stays right from the step before. Two frames of 0.1 s use up the repeat time without
  // moving, and the frame after them steps from 1 to 2.
  EXPECT_EQ(step(1, 0, 0.1f), 1) << "held: the repeat time runs";
  EXPECT_EQ(step(1, 0, 0.1f), 1) << "it ran out: the next frame steps";
  EXPECT_EQ(step(1, 0), 2);
  EXPECT_EQ(step(0, 0), 2);
  // 2 + 6 = 8 is past the last index, 7, so the focus stops there. Going up again gives 7 - 6 = 1,
  // not the 2 it came from.
  EXPECT_EQ(step(0, -0.9f), 8 - 1) << "down by a row of six, clamped to the last icon";
  EXPECT_EQ(step(0, 0), 7);
  EXPECT_EQ(step(0.2f, 0.9f), 1) << "up a row: the larger axis wins";
  EXPECT_EQ(step(0, 0), 1);
  EXPECT_EQ(step(-0.6f, 0), 0) << "left";
  EXPECT_EQ(step(0, 0), 0);
  EXPECT_EQ(step(-0.6f, 0), 0) << "clamped at the first";
  EXPECT_EQ(step(0.4f, 0.4f), 0) << "inside the dead zone nothing moves";
  const Vyr::GUIRect r = selection->GetRect({0, 0, 0});
  EXPECT_EQ(Input().cursorX, static_cast<int>((r.left + r.right) / 2)) << "the cursor sits on the panel's centre";
  EXPECT_EQ(Input().cursorY, static_cast<int>((r.top + r.bottom) / 2));
  int focused = 0;
  for (Vyr::GUIWidget* icon : selection->GetIconGrid()->Widgets().Members())
    focused += static_cast<DskCommunicationMenuSelectorIcon*>(icon)->focused ? 1 : 0;
  EXPECT_EQ(focused, 1) << "exactly one icon has the focus";
  // The pad's confirm chooses the focused icon: the ping goes to the rose's place.
  selection->placeX = 100;
  selection->placeY = 120;
  // The pad's confirm needs a focused icon, which the steps above have left at index 0. The place
  // is set by hand beforehand since no rose opened this panel.
  pad.buttons[Vyr::VyrController::BUTTON_A] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  step(0, 0);
  pad.buttons[Vyr::VyrController::BUTTON_A] = 0;
  ASSERT_EQ(controller->requests.size(), 1u);
  EXPECT_EQ(controller->requests[0].emoticon->GetName(), "wave");
  EXPECT_TRUE(selection->IsClosing());
  Input().activePad = nullptr;
  Input().padMode = 0;
}

TEST(CommunicationRoseMelody, TheDatePicksTheTuneAndEachDefaultPingPlaysItsNextNote) {
  // Compares addresses, not contents: two December days must return the very same table.
  EXPECT_EQ(&DskDungeonCommunication::MelodyFor(12, 25), &DskDungeonCommunication::MelodyFor(12, 2)) << "December";
  const auto& b = DskDungeonCommunication::MelodyFor(3, 4);
  const auto& c = DskDungeonCommunication::MelodyFor(3, 5);
  EXPECT_NE(&b, &c);
  EXPECT_EQ(b.size(), 16u);
  EXPECT_EQ(c.size(), 31u);
  DskDungeonCommunication input;
  input.SetMelody(b);
  EXPECT_FLOAT_EQ(input.NextMelodyPitch(), 1.0f);
  // Pitch is a frequency ratio of 2^(semitones / 12), so this note lies two semitones above the
  // first.
  EXPECT_FLOAT_EQ(input.NextMelodyPitch(), static_cast<float>(std::pow(2.0, 2.0 / 12)));
  // Two notes are already taken; these fourteen finish the sixteen, and the next call wraps to the
  // start.
  for (int i = 2; i < 16; ++i) input.NextMelodyPitch();
  EXPECT_FLOAT_EQ(input.NextMelodyPitch(), 1.0f) << "the seventeenth starts again";
  // Setting a tune also starts it from its first note. The previous tune was already one note in,
  // and a kept position would leave six repeats here instead of seven.
  input.SetMelody(DskDungeonCommunication::MelodyFor(12, 25));
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(input.NextMelodyPitch(), 1.0f) << "the first note lasts seven";
  EXPECT_FLOAT_EQ(input.NextMelodyPitch(), static_cast<float>(std::pow(2.0, 3.0 / 12)));
  input.SetMelody({});
  EXPECT_EQ(input.NextMelodyPitch(), 0.0f) << "an empty tune plays nothing";
}

TEST(CommunicationRoseColour, TheNearestPrimaryPicksTheIconRow) {
  EXPECT_EQ(DskNearestPrimaryColorIndex(0xFF20E030u), 0) << "green";
  EXPECT_EQ(DskNearestPrimaryColorIndex(0xFF3040F0u), 1) << "blue";
  EXPECT_EQ(DskNearestPrimaryColorIndex(0xFFE03020u), 2) << "red";
  // Black is equally far from green, blue and red, so the result shows how ties are settled.
  EXPECT_EQ(DskNearestPrimaryColorIndex(0xFF000000u), 0) << "a tie keeps the lower index";
}

}  // namespace
}  // namespace CoopTest
