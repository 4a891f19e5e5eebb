// The co-op party screen on stand-in parties of one process: the visual places of the slots, the countdown on the
// information bar, the ready button by keyboard and its states, opening slots, the stay-in-party prompt and the
// waiting stopwatch.
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/rules/content/character_look.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/common/navigator.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "launcher/app/app.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/stayed_in_party_event.h"
#include "game/rules/run/run_map.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/run_screens/stay_in_party_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace CoopTest {
namespace {

// Index of Enter in the key table of the input state. Pressing and releasing both go through it,
// so they touch the same entry.
constexpr int kEnter = 13;

// Twelve floors of one path each: nothing to draw, a destination to choose.
void GiveRunMap(DskCharacterInstanceBase* hero) {
  std::vector<DskRunMapFloor> floors(12);
  for (DskRunMapFloor& floor : floors) floor.paths.emplace_back();
  // Both endless values are set to 0 before the floors go in, so floor numbers run plainly from
  // the start of the map. The tests choose paths on floors 2 and 3 and treat floor 12 as the last.
  hero->GetRunMap().endlessSplitFloor = 0;
  hero->GetRunMap().endlessOffset = 0;
  hero->GetRunMap().TakeFloors(floors);
}

// Base of the party screen tests: opens screens on behalf of members and keeps them until
// TearDown.
class PartyScreenTest : public PartyFixture {
 protected:
  void TearDown() override {
    // The screens are released before the base takes the members away, because each is bound to a
    // member's connection.
    for (Vyr::StrongRef<DskGameLobbyGUIMulti>& screen : screens) screen.Reset();
    PartyFixture::TearDown();
  }
  // Opens a party screen bound to that member's connection. The pointer refers to the screen and
  // not to the vector's entry, so it stays good when a later Open makes the vector grow. A failed
  // Init is reported, but the screen is still returned.
  DskGameLobbyGUIMulti* Open(Member& member) {
    screens.emplace_back(new DskGameLobbyGUIMulti("Lobby"));
    DskGameLobbyGUIMulti* screen = screens.back().Get();
    bool bound = false;
    As(member, [&] { bound = screen->Init(member.connection.Get()); });
    EXPECT_TRUE(bound);
    return screen;
  }
  // Nothing clears the key by itself in these tests, so a press has to be followed by ReleaseKeys,
  // or the next Update would see Enter down again.
  void PressEnter() { Vyr::Root::Get()->GetInputState().keys[kEnter] = Vyr::KEY_PRESSED | Vyr::KEY_HELD; }
  void ReleaseKeys() { Vyr::Root::Get()->GetInputState().keys[kEnter] = 0; }
  // Counts lines that contain the text, not occurrences: a line with the text twice counts once.
  size_t CountLines(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : log->lines)
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  // A party of two on endless runs at floor 2; the second member's copy of the lobby owner's hero.
  DskCharacterInstanceBase* FormEndlessParty() {
    // The callback prepares each member's hero, so both sides of the party have a map and the
    // endless variant.
    FormParty(false, 2, [](Member& m) {
      GiveRunMap(m.hero.Get());
      m.hero->gameVariant = GAME_VARIANT_ENDLESS;
    });
    // FormParty can fail fatally without ending this function, so the members are touched only if
    // it did not. Callers get null on failure and must check for it.
    DskCharacterInstanceBase* owner = HasFatalFailure() ? nullptr : members[1].connection->GetLobbyOwner();
    EXPECT_NE(owner, nullptr);
    EXPECT_NE(owner, members[1].hero.Get()) << "the second member does not own the lobby";
    return owner != members[1].hero.Get() ? owner : nullptr;
  }

  std::vector<Vyr::StrongRef<DskGameLobbyGUIMulti>> screens;
};

// Finds the connection slot that holds this hero, or -1 when there is none. A caller who uses the
// result as an index has to be sure the hero is seated.
int SlotOf(DskLobbyConnection* connection, DskCharacterInstanceMulti* hero) {
  for (int i = 0; i < DskLobbySlots::kCount; ++i)
    if (connection->GetSlots().slots[i].instance.Get() == hero) return i;
  return -1;
}

TEST_F(PartyScreenTest, TheLocalHeroTakesTheMiddleAndTheOthersFillTheSidesInTheirOrder) {
  // Alone: the local hero in slot 0, slots 1 and 2 free.
  Member& a = AddMember("knight");
    // One place is opened to friends only and one to anyone; the last check below sees the
    // friends-only one, connection slot 1, at the left place.
    ASSERT_NO_FATAL_FAILURE(Host(a, 1, 1));
    DskGameLobbyGUIMulti* screen = Open(a);
    const DskLobbySlots& slots = a.connection->GetSlots();
    // Connection slots 0, 1 and 2 go to places 1, 0 and 2: the local hero takes the middle, and
    // the others fill left and then right.
    EXPECT_EQ(screen->GetVisualSlotIdx(slots.slots[0], 0), 1);
    EXPECT_EQ(screen->GetVisualSlotIdx(slots.slots[1], 1), 0);
    EXPECT_EQ(screen->GetVisualSlotIdx(slots.slots[2], 2), 2);
    // The widgets at the places were told which connection slot they show.
    EXPECT_EQ(screen->GetSlot(1)->GetSlotIndex(), 0);
    EXPECT_EQ(screen->GetSlot(0)->GetSlotIndex(), 1);
    EXPECT_EQ(screen->GetSlot(2)->GetSlotIndex(), 2);
    EXPECT_EQ(screen->GetSlot(1)->GetCharacter(), a.hero.Get());
    EXPECT_EQ(screen->GetSlot(0)->GetEmptyState(), SLOT_OPEN_FRIENDS_ONLY);
}

// Starts each test with two members on floor 3, each hero with a map, so a destination can be
// chosen at once.
class PartyOfTwoTest : public PartyScreenTest {
 protected:
  void SetUp() override {
    PartyScreenTest::SetUp();
    // A fatal failure in the base SetUp does not stop this one by itself, so it is asked for
    // before the party is formed.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(FormParty(false, 3, [](Member& m) { GiveRunMap(m.hero.Get()); }));
  }
};

TEST_F(PartyOfTwoTest, OneMemberTakesTheLeftPlaceAndTheFreeSlotTheRight) {
  Member& a = members[0];
  Member& b = members[1];
  DskGameLobbyGUIMulti* screen = Open(a);
  DskLobbyConnection* connection = a.connection.Get();
  DskCharacterInstanceMulti* remoteB = connection->FindCharacterInstance(b.Id());
  ASSERT_NE(remoteB, nullptr);
  const int memberSlot = SlotOf(connection, remoteB);
  ASSERT_GT(memberSlot, 0);
  // Slot 0 is the local hero's, so the other two are 1 and 2, which add up to 3: a member in slot
  // 1 leaves 2 free, and one in slot 2 leaves 1.
  const int freeSlot = 3 - memberSlot;
  EXPECT_EQ(screen->GetVisualSlotIdx(connection->GetSlots().slots[0], 0), 1);
  EXPECT_EQ(screen->GetVisualSlotIdx(connection->GetSlots().slots[memberSlot], memberSlot), 0);
  EXPECT_EQ(screen->GetVisualSlotIdx(connection->GetSlots().slots[freeSlot], freeSlot), 2);
  // The member shows as a banner that cannot be clicked, with what it is doing.
  DskCharacterSlotWidget* left = screen->GetSlot(0);
  EXPECT_EQ(left->GetCharacter(), remoteB);
  ASSERT_NE(left->GetBanner(), nullptr);
  EXPECT_FALSE(left->GetBanner()->IsClickable());
  EXPECT_EQ(left->GetStatusText(), "");

  // On B's side the owner sits in slot 0 and B's own hero in slot 2, slot 1 free: the owner takes the left place.
  DskGameLobbyGUIMulti* other = Open(b);
  DskLobbySlots& slots = b.connection->GetSlots();
  // Both entries are copied before any is written. Writing the owner into slot 0 first would lose
  // the local hero that sat there.
  DskLobbySlot local = slots.slots[0];
  DskLobbySlot owner = slots.slots[SlotOf(b.connection.Get(), b.connection->FindCharacterInstance(a.Id()))];
  slots.slots[0] = owner;
  slots.slots[2] = local;
  slots.slots[1] = DskLobbySlot{SLOT_OPEN, false, nullptr};
  // The place does not simply follow the slot number: the owner in slot 0 goes left, the free slot
  // 1 right, and B's own hero from slot 2 to the middle. Taken slots come before free ones at the
  // sides.
  EXPECT_EQ(other->GetVisualSlotIdx(slots.slots[0], 0), 0);
  EXPECT_EQ(other->GetVisualSlotIdx(slots.slots[1], 1), 2);
  EXPECT_EQ(other->GetVisualSlotIdx(slots.slots[2], 2), 1);
}

TEST_F(PartyOfTwoTest, TheCountdownShowsTheBarAtThreeAndHidesItAtZero) {
  DskGameLobbyGUIMulti* screen = Open(members[0]);
  DskInformationBar* bar = screen->GetInformationBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetName(), "Information bar");
  DskMultiplayerDungeonTransitionController* transition = members[0].connection->GetTransitionController();
  const struct {
    int32_t seconds;
    int32_t state;
  } steps[] = {{5, DskInformationBar::HIDDEN},    {4, DskInformationBar::HIDDEN},
               {3, DskInformationBar::APPEARING}, {2, DskInformationBar::APPEARING},
               {1, DskInformationBar::APPEARING}, {0, DskInformationBar::DISAPPEARING}};
  for (const auto& step : steps) {
    // The seconds travel as the event's parameter, with the transition controller as its sender.
    Vyr::Event countdown(&DskLobbyEventCountdown, step.seconds, transition);
    screen->ProcessEvent(&countdown);
    EXPECT_EQ(bar->GetState(), step.state) << step.seconds;
    if (step.seconds == 3) {
      EXPECT_EQ(bar->GetCountTexts().count, "3");
      // Three is the first number shown, so there is no earlier one to fade out.
      EXPECT_EQ(bar->GetCountTexts().previous, "");
    }
  }
  // A bar caught while appearing hides from the mirrored point of its fade.
  Vyr::Event three(&DskLobbyEventCountdown, 3, transition);
  screen->ProcessEvent(&three);
  // Stopped at 0.25 of the way in, the bar starts its way out at 1 - 0.25 = 0.75, so it does not
  // jump in brightness. The -1 stands here for a countdown that was called off.
  bar->SetTime(0.25f);
  Vyr::Event cancel(&DskLobbyEventCountdown, -1, transition);
  screen->ProcessEvent(&cancel);
  EXPECT_EQ(bar->GetState(), DskInformationBar::DISAPPEARING);
  EXPECT_FLOAT_EQ(bar->GetTime(), 0.75f);
}

TEST_F(PartyOfTwoTest, EnterOnADisabledReadyButtonDoesNothingAndOnAnEnabledOneOpensTheMap) {
  DskGameLobbyGUIMulti* screen = Open(members[0]);
  ASSERT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_CHOOSE_DESTINATION);
  // Disabled by hand although the status would allow a click, so the only thing that can stop
  // Enter is the button itself.
  screen->GetReadyButton()->SetEnabled(false);
  PressEnter();
  As(members[0], [&] { screen->Update(0.016f); });
  // Released before the button is enabled again, so that the second half rests on a press of its
  // own.
  ReleaseKeys();
  EXPECT_EQ(screen->GetProgressBar(), nullptr);

  screen->GetReadyButton()->SetEnabled(true);
  PressEnter();
  As(members[0], [&] { screen->Update(0.016f); });
  ReleaseKeys();
  // The same key in the same state now opens the map: only the button's enabling differs from the
  // first half.
  EXPECT_NE(screen->GetProgressBar(), nullptr);
}

TEST_F(PartyOfTwoTest, TheReadyStatesFollowThePathChoiceAndTheReadyToggle) {
  Member& a = members[0];
  DskGameLobbyGUIMulti* screen = Open(a);
  EXPECT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_CHOOSE_DESTINATION);
  EXPECT_EQ(screen->GetReadyButton()->GetState(), DskReadyButton::NOT_SELECTED);
  // One click event serves the whole test. What it does depends on the status: it opens the map,
  // then makes the hero ready, then takes that back.
  Vyr::Event click(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, screen->GetReadyButton());
  As(a, [&] { screen->ProcessEvent(&click); });
  DskProgressBarFrame* bar = screen->GetProgressBar();
  ASSERT_NE(bar, nullptr);
  // The parameter is the index of the chosen path, sent as the map's own selection would be.
  Vyr::Event chosen(&DskProgressBarPathSelectedEvent, 0, bar);
  As(a, [&] { screen->ProcessEvent(&chosen); });
  EXPECT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_POSSIBLE);
  EXPECT_TRUE(a.hero->GetRunMap().GetFloor(3)->hasSelection);

  // A path index past the two sides is refused.
  Vyr::Event wrong(&DskProgressBarPathSelectedEvent, 2, bar);
  As(a, [&] { screen->ProcessEvent(&wrong); });
  EXPECT_EQ(CountLines("DskGameLobbyGUIMulti::ProcessPathSelected -> Logic error"), 1u);

  As(a, [&] { screen->ProcessEvent(&click); });
  EXPECT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_WAITING);
  EXPECT_TRUE(DskCharacterLobbyComponent::Of(a.hero.Get())->IsReady());
  EXPECT_EQ(screen->GetReadyButton()->GetState(), DskReadyButton::CANCEL);
  As(a, [&] { screen->ProcessEvent(&click); });
  EXPECT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_POSSIBLE);
}

TEST_F(PartyOfTwoTest, TheStopwatchStartsPausedAndBanksOnlyTheTimeSlotsStoodOpen) {
  Member& a = members[0];
  DskGameLobbyGUIMulti* screen = Open(a);
  // One of A's places is still open to anyone: the party waits for a player.
  EXPECT_EQ(screen->GetStopwatchState(), DskGameLobbyGUIMulti::STOPWATCH_RUNNING);
  EXPECT_EQ(CountLines("Stopwatch: cannot"), 0u);
  As(a, [&] {
    // Ten steps of 0.1 make the 1.0 second expected below. The comparison allows for the rounding
    // of the sum.
    for (int i = 0; i < 10; ++i) screen->Update(0.1f);
  });
  EXPECT_NEAR(screen->GetWaitingTime(), 1.0f, 1e-4);
  // Taken before the click, because the hero's lobby time need not start at zero: only the
  // difference is the time banked.
  const float before = a.hero->lobbyTime;
  Vyr::Event leave(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, screen->GetReadyButton());
  // This click on the ready button opens the map. It moves the waiting second into the hero's
  // lobbyTime, sets the counter back to 0 and pauses the watch, so the same second cannot be
  // counted twice.
  As(a, [&] { screen->ProcessEvent(&leave); });
  EXPECT_NEAR(a.hero->lobbyTime - before, 1.0f, 1e-4);
  EXPECT_EQ(screen->GetWaitingTime(), 0.0f);
  EXPECT_EQ(screen->GetStopwatchState(), DskGameLobbyGUIMulti::STOPWATCH_PAUSED);

  // Every slot closed: the next refresh pauses it and nothing more is counted.
  for (DskLobbySlot& slot : a.connection->GetSlots().slots)
    if (slot.state == SLOT_OPEN || slot.state == SLOT_OPEN_FRIENDS_ONLY) slot.state = SLOT_CLOSED;
  As(a, [&] {
    screen->RefreshSlots();
    // Half a second passes after the refresh; a watch still running would show 0.5 below.
    screen->Update(0.5f);
  });
  EXPECT_EQ(screen->GetStopwatchState(), DskGameLobbyGUIMulti::STOPWATCH_PAUSED);
  EXPECT_EQ(screen->GetWaitingTime(), 0.0f);
  EXPECT_EQ(CountLines("Stopwatch: cannot"), 0u);
}

TEST_F(PartyOfTwoTest, WithoutAConnectionOrALobbyOpeningSlotsOnlyLogs) {
  // Built on the stack and not initialised, so it has no connection. The call has to end in a log
  // line and not in a null access.
  DskGameLobbyGUIMulti bare("Lobby");
  bare.OpenRemainingSlots();
  EXPECT_EQ(CountLines("DskGameLobbyGUIMulti::OpenRemainingSlots -> Lobby connection is null"), 1u);
}

class PartyOfThreeTest : public PartyScreenTest {};

TEST_F(PartyOfThreeTest, OpeningSlotsWithAllThreeTakenSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true, 3, [](Member& m) { GiveRunMap(m.hero.Get()); }));
  Member& a = members[0];
  Member& b = members[1];
  DskGameLobbyGUIMulti* screen = Open(a);
  // The tap listens on B's side of the lobby, where a request sent by A would arrive. Watching A
  // alone would not show whether anything was sent.
  Vyr::StrongRef<MessageTap> tap(new MessageTap);
  b.connection->GetLobby()->AddObserver(tap.Get());
  As(a, [&] { screen->OpenRemainingSlots(); });
  // One frame gives a message time to travel. Without it, a count of 0 would prove nothing.
  Frame();
  EXPECT_EQ(tap->CountType(DskLobbyConnection::MSG_SLOT_CHANGE_REQUEST), 0u);
  EXPECT_EQ(CountLines("OpenRemainingSlots -> Lobby connection is not ready"), 0u);
  // Every place shows a hero: nothing waits for players.
  EXPECT_EQ(screen->GetStopwatchState(), DskGameLobbyGUIMulti::STOPWATCH_PAUSED);
  // The tap is taken off again before its reference ends with the test.
  b.connection->GetLobby()->RemoveObserver(tap.Get());
}

TEST_F(PartyScreenTest, AClosedSlotOpensToAnyoneOnceTheLobbyIsJoined) {
  Member& a = AddMember("knight");
  GiveRunMap(a.hero.Get());
  // With no place opened, the host sits alone and the other two slots are closed, which the count
  // below confirms before the call.
  ASSERT_NO_FATAL_FAILURE(Host(a, 0, 0));
  DskGameLobbyGUIMulti* screen = Open(a);
  ASSERT_EQ(a.connection->GetSlots().Count(SLOT_CLOSED), 2);
  As(a, [&] { screen->OpenRemainingSlots(); });
  // The slots do not open within the call itself, so frames are run until both have changed.
  ASSERT_TRUE(FramesUntil([&] { return a.connection->GetSlots().Count(SLOT_OPEN) == 2; }));
}

TEST_F(PartyScreenTest, TheStayPromptIsOfferedOnceOnTheLastFloorWhileAMemberIsBehind) {
  // The party stands on floor 12, the last of the twelve that GiveRunMap makes.
  ASSERT_NO_FATAL_FAILURE(FormParty(false, 12, [](Member& m) { GiveRunMap(m.hero.Get()); }));
  Member& a = members[0];
  // As A sees it, B has gone back a floor.
  DskCharacterInstanceMulti* remoteB = a.connection->FindCharacterInstance(members[1].Id());
  ASSERT_NE(remoteB, nullptr);
  // The floor goes down by 1, from 12 to 11, only in A's copy of B. B's own hero is not touched,
  // as the prompt depends on what A sees.
  As(a, [&] { remoteB->PushRunEvent(new DskCharParamEvent(CP_FLOOR, -1, false, false)); });
  ASSERT_EQ(remoteB->GetCurrentFloor(), 11);
  DskGameLobbyGUIMulti* screen = Open(a);
  EXPECT_TRUE(screen->IsStayPromptShown());
  auto* prompt = Vyr::Cast<DskStayInPartyFrame>(screen->GetStayPrompt());
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetName(), "Stay in party");
  // Refreshes ask again; the prompt does not come back.
  As(a, [&] {
    // Both the refresh and a direct check are tried, since either could offer the prompt a second
    // time.
    screen->RefreshSlots();
    screen->StayInPartyCheck();
  });
  std::vector<Vyr::Object*> controls;
  // The prompts are counted among the screen's controls, because GetStayPrompt gives a single one
  // and would hide a duplicate.
  screen->EnumObjects(DskGameLobbyGUI::CONTROLS, controls);
  size_t prompts = 0;
  for (Vyr::Object* control : controls)
    if (Vyr::Cast<DskStayInPartyFrame>(control)) ++prompts;
  EXPECT_EQ(prompts, 1u);

  // Stay records the party of the moment.
  Vyr::Event stay(&Vyr::GUIEventActivated, DskStayInPartyFrame::kStayId, prompt->GetStayButton());
  As(a, [&] { prompt->ProcessEvent(&stay); });
  DskStayedInPartyEvent* stayed = a.hero->GetLastStayedInPartyEvent();
  ASSERT_NE(stayed, nullptr);
  // The record names the other member only, not A itself. It remembers who was there when the
  // choice was made.
  EXPECT_EQ(stayed->players, std::vector<Vyr::VariantId>{members[1].Id()});
}

// Back from a battle: the party's connection is told the party left the dungeon and a new co-op party screen binds it.
class ReturnFromBattleTest : public PartyOfTwoTest {
 protected:
  void SetUp() override {
    PartyOfTwoTest::SetUp();
    if (HasFatalFailure()) return;
    app = new OrvApp("Duskvane");
    // The transition puts the new screen into the application, so one has to be in the root before
    // the test begins.
    Vyr::Root::Get()->InsertObject(app.Get());
  }
  void TearDown() override {
    if (app) {
      // The screens opened by the transition belong to the application and not to the fixture's
      // list, so they are removed here, before the base takes the party apart.
      for (DskGameLobbyGUIMulti* screen : Screens()) app->RemoveObject(screen);
      app->DetachFromParents();
      app.Reset();
    }
    PartyOfTwoTest::TearDown();
  }
  // Lists the party screens among the application's active layers. The pointers are borrowed, so
  // the list should be taken anew after each transition.
  std::vector<DskGameLobbyGUIMulti*> Screens() {
    std::vector<Vyr::Object*> objects;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, objects);
    std::vector<DskGameLobbyGUIMulti*> found;
    for (Vyr::Object* object : objects)
      if (auto* screen = Vyr::Cast<DskGameLobbyGUIMulti>(object)) found.push_back(screen);
    return found;
  }
  Vyr::StrongRef<OrvApp> app;
};

TEST_F(ReturnFromBattleTest, AWonBattleAndAnErrorBothComeBackToTheCoopPartyScreen) {
  Member& a = members[0];
  struct Case {
    const char* label;
    std::optional<int32_t> error;
  };
  const Case cases[] = {{"won", std::nullopt}, {"ended by an error", 217}};
  // Both cases run on one party without cleaning up between them, so the second also has to
  // replace the screen that the first one opened.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Set to true each time, so that the false expected below can only come from the transition.
    a.connection->inDungeon = true;
    As(a, [&] { DskLocationGUI::TransitionToLobby(a.hero.Get(), nullptr, 1, GAME_VARIANT_STANDARD, c.error); });
    EXPECT_FALSE(a.connection->inDungeon) << "the connection heard the party is back";
    const std::vector<DskGameLobbyGUIMulti*> screens = Screens();
    ASSERT_EQ(screens.size(), 1u) << "the previous party screen made way";
    EXPECT_EQ(screens[0]->GetConnection(), a.connection.Get());
    EXPECT_EQ(screens[0]->GetHero(), a.hero.Get());
    EXPECT_EQ(screens[0]->GetMode(), 1);
    EXPECT_EQ(a.hero->GetLastEnteredLocation(), std::optional<uint8_t>(DskEnterLocationEvent::LOBBY));
    EXPECT_EQ(CountLines("no co-op party screen"), 0u);
  }
}

}  // namespace
namespace {

// An endless party on a draft floor: a chosen path still waits for the floor's modifier.
TEST_F(PartyScreenTest, AnEndlessDraftFloorAsksForTheModifierOnceThePathIsChosen) {
  ASSERT_NO_FATAL_FAILURE(FormParty(false, 2, [](Member& m) {
    GiveRunMap(m.hero.Get());
    m.hero->gameVariant = GAME_VARIANT_ENDLESS;
  }));
  Member& a = members[0];
  // Checks the premise: floor 2 of an endless run is a draft floor. Otherwise the status below
  // would say nothing about modifiers.
  ASSERT_TRUE(DskEndlessDraftController::IsDraftFloor(a.hero.Get()));
  DskGameLobbyGUIMulti* screen = Open(a);
  EXPECT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_CHOOSE_DESTINATION);
  Vyr::Event click(&Vyr::GUIEventActivated, DskGameLobbyGUI::READY, screen->GetReadyButton());
  As(a, [&] { screen->ProcessEvent(&click); });
  ASSERT_NE(screen->GetProgressBar(), nullptr);
  Vyr::Event chosen(&DskProgressBarPathSelectedEvent, 0, screen->GetProgressBar());
  // The path is chosen and the status worked out again as the member, in that order, so the status
  // sees the choice.
  As(a, [&] {
    screen->ProcessEvent(&chosen);
    screen->UpdateReadyStatus();
  });
  // On an ordinary floor the same steps lead to READY_POSSIBLE; here the missing modifier holds
  // the player back, and the button has a state of its own for it.
  EXPECT_EQ(screen->GetReadyStatus(), DskGameLobbyGUI::READY_CHOOSE_MODIFIER);
  EXPECT_EQ(screen->GetReadyButton()->GetState(), DskReadyButton::ENDLESS_NOT_SELECTED);
}

// A member's party screen mirrors the owner's settled modifiers into its hero as it shows the slots.
TEST_F(PartyScreenTest, AnEndlessMembersScreenMirrorsTheOwnersSettledModifiers) {
  DskCharacterInstanceBase* owner = FormEndlessParty();
  ASSERT_NE(owner, nullptr);
  Member& b = members[1];
  Vyr::StrongRef<DskEndlessModifierClass> cls(new DskEndlessModifierClass("mirrored"));
  Vyr::StrongRef<DskEndlessModifierInstance> settled(new DskEndlessModifierInstance(cls.Get(), 1, 1));
  settled->pickedUp = true;
  // The owner here is B's copy of the other hero, so the modifier is already on B's side and
  // nothing has to be sent.
  owner->InsertObject(settled.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  // Opening is enough: no event and no update follows before the modifiers are counted.
  Open(b);
  std::vector<Vyr::Object*> mirrored;
  b.hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, mirrored);
  ASSERT_EQ(mirrored.size(), 1u);
  auto* copy = Vyr::Cast<DskEndlessModifierInstance>(mirrored[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, settled.Get()) << "a copy of the hero's own";
  // The copy is another object with the same content, and it is settled as well, so later changes
  // to the owner's object do not reach it by themselves.
  EXPECT_TRUE(copy->Matches(*settled));
  EXPECT_TRUE(copy->pickedUp);
}

// Each time a teammate's modifiers arrive, the screen's refresh mirrors what the owner has settled, keeps
// the member's own unsettled pick last, and takes nothing the owner has not settled.
TEST_F(PartyScreenTest, AnEndlessMembersRefreshMirrorsWhatTheOwnerSettledAndKeepsItsOwnPick) {
  DskCharacterInstanceBase* owner = FormEndlessParty();
  ASSERT_NE(owner, nullptr);
  Member& b = members[1];
  DskGameLobbyGUIMulti* screen = Open(b);
  using Modifier = Vyr::StrongRef<DskEndlessModifierInstance>;
  Vyr::StrongRef<DskEndlessModifierClass> first(new DskEndlessModifierClass("first")),
      second(new DskEndlessModifierClass("second")), own(new DskEndlessModifierClass("own"));
  // The pick starts unsettled and is settled in the second step, while the later one is settled
  // before it is inserted.
  Modifier pick(new DskEndlessModifierInstance(first.Get(), 1, 1));
  Modifier later(new DskEndlessModifierInstance(second.Get(), 2, 2));
  later->pickedUp = true;
  Modifier mine(new DskEndlessModifierInstance(own.Get(), 2, 3));
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> held;  // the member's modifiers by class, "+" when settled
  };
  // The steps build on each other and must stay in this order: each list shows what the member
  // holds after this and the earlier changes. In the last row the owner's second pick goes in
  // front of the member's own, although it came later.
  const Step steps[] = {
      {"the owner's unsettled pick",
       [&] { owner->InsertObject(pick.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1); }, {}},
      {"the owner settles it", [&] { pick->pickedUp = true; }, {"first+"}},
      {"the member's own pick",
       [&] { b.hero->InsertObject(mine.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1); }, {"first+", "own"}},
      {"a second settled pick of the owner",
       [&] { owner->InsertObject(later.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1); },
       {"first+", "second+", "own"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    As(b, [&] {
      // The event has the owner's hero as its sender and stands for new modifiers having arrived.
      // The update after it, with no time passing, lets the screen finish any refresh it put off.
      Vyr::Event decoded(&DskCharacterEndlessModifiersDecoded, 0, owner);
      screen->ProcessEvent(&decoded);
      screen->Update(0);
    });
    std::vector<Vyr::Object*> objects;
    b.hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, objects);
    std::vector<std::string> held;
    for (Vyr::Object* object : objects) {
      auto* modifier = Vyr::Cast<DskEndlessModifierInstance>(object);
      ASSERT_NE(modifier, nullptr);
      EXPECT_NE(modifier, pick.Get()) << "a copy, never the owner's own";
      EXPECT_NE(modifier, later.Get()) << "a copy, never the owner's own";
      // Class name and settled mark become one string, so a single comparison covers content,
      // state and order.
      held.push_back(modifier->GetModifierClass()->GetName() + (modifier->pickedUp ? "+" : ""));
    }
    EXPECT_EQ(held, step.held);
  }
}

}  // namespace
namespace {

// Hears what a slot sends its parents.
class SlotParent : public Vyr::GUIWidget {
 public:
  SlotParent() : Vyr::GUIWidget("parent") {}
  // The cast to the event type that carries a parameter is made only after the kind matched. The
  // answer is 1 for other events too.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &Vyr::GUIEventActivated) activations.push_back(static_cast<Vyr::Event*>(event)->param);
    return 1;
  }
  // The parameters of the activations in the order they came, so both their number and their
  // identity can be checked.
  std::vector<int32_t> activations;
};

TEST_F(PartyOfTwoTest, ASlotPassesOneClickOnAndGivesItsButtonsBackAfterTwoSeconds) {
  Vyr::StrongRef<SlotParent> parent(new SlotParent);
  Vyr::StrongRef<DskCharacterSlotWidget> slot(new DskCharacterSlotWidget("Slot"));
  parent->InsertObject(slot.Get(), Vyr::GUIWidget::WIDGETS, 1);
  Vyr::StrongRef<Vyr::GUIWidget> row(new Vyr::GUIWidget("buttons"));
  // The slot finds its buttons in a row named "buttons", so the row is built by hand under that
  // name, and the button carries the event number expected at the parent.
  Vyr::StrongRef<Vyr::GUIButton> find(new Vyr::GUIButton("Find Btn", {0, 0, 0}, DskGameLobbyGUIMulti::FIND_PLAYERS));
  row->InsertObject(find.Get(), Vyr::GUIWidget::WIDGETS, 1);
  slot->InsertObject(row.Get(), Vyr::GUIWidget::WIDGETS, 1);
  // Behaves like a real button: a disabled one sends nothing. The event goes to the slot, which
  // has to pass it to its parent.
  auto click = [&] {
    if (!find->IsEnabled()) return;
    Vyr::Event activated(&Vyr::GUIEventActivated, find->GetEventId(), find.Get());
    slot->ProcessEvent(&activated);
  };
  click();
  slot->UpdateWidget(1.0f, {});
  // Only one second has passed, so the button is still off and this click is lost; the parent
  // still has one entry.
  click();
  EXPECT_EQ(parent->activations, std::vector<int32_t>{DskGameLobbyGUIMulti::FIND_PLAYERS});
  EXPECT_FALSE(find->IsEnabled());
  // The second step brings the total to two seconds, and the slot enables the button again.
  slot->UpdateWidget(1.0f, {});
  EXPECT_TRUE(find->IsEnabled());
  click();
  EXPECT_EQ(parent->activations.size(), 2u);
  slot->RemoveAllChildren();
}

TEST_F(PartyOfTwoTest, ASlotShowsTheReadyPlateForAReadyHeroAndWhatAnotherMemberIsDoing) {
  Member& a = members[0];
  DskCharacterInstanceMulti* remoteB = a.connection->FindCharacterInstance(members[1].Id());
  ASSERT_NE(remoteB, nullptr);
  Vyr::StrongRef<DskCharacterSlotWidget> slot(new DskCharacterSlotWidget("Slot"));
  // Ensure is used here because a hero may not have the component yet, and the flag has to be set
  // before the slot is told of the hero.
  DskCharacterLobbyComponent::Ensure(a.hero.Get())->SetReady(true);
  slot->SetLocalCharacter(a.hero.Get(), true, false);
  EXPECT_TRUE(slot->IsReadyShown());
  EXPECT_EQ(slot->GetStatusText(), "");
  As(a, [&] { remoteB->PushEnterLocationEvent(DskEnterLocationEvent::PRIZE_SELECT); });
  slot->SetRemoteCharacter(remoteB, false);
  // The status is set in a call of its own after the hero. PRIZE_SELECT, pushed above, turns into
  // the text about choosing rewards, while the local hero's slot showed none.
  slot->SetStatus(remoteB, false);
  EXPECT_FALSE(slot->IsReadyShown());
  EXPECT_EQ(slot->GetStatusText(), "lobby_choosing_rewards");
  // Going back to an empty state has to drop the hero and its banner, or the place would still
  // show a member who left.
  slot->SetEmptyState(SLOT_OPEN, false);
  EXPECT_EQ(slot->GetCharacter(), nullptr);
  EXPECT_EQ(slot->GetBanner(), nullptr);
}

}  // namespace
namespace {

TEST_F(PartyOfTwoTest, LeavingQueuesOneWayBackToTheHeroSelectionAndNoHeroChangeAfterIt) {
  Member& a = members[0];
  DskGameLobbyGUIMulti* screen = Open(a);
  // Opened as a battle's end opens it (no mode given), and even with the single-player mode, the way back leads to
  // the co-op heroes of the hero's game.
  EXPECT_EQ(screen->GetMode(), DskCharacterSelectGUIBase::COOP);
  EXPECT_EQ(screen->GetVariant(), a.hero->gameVariant);
  // Even when single-player is asked for, the constructor settles on co-op, so the way back cannot
  // lead to the wrong selection.
  EXPECT_EQ(DskGameLobbyGUIMulti("Lobby", DskCharacterSelectGUIBase::SINGLE_PLAYER).GetMode(),
            DskCharacterSelectGUIBase::COOP);
  // The queue may already hold something, so the test compares with this count and not with zero.
  const size_t before = navigator->GetQueuedCount();
  Vyr::Event leave(&Vyr::GUIEventActivated, DskGameLobbyGUI::LEAVE, screen->GetLeaveButton());
  As(a, [&] {
    screen->ProcessEvent(&leave);
    // The second leave stands for a double click: it must not queue a second way back.
    screen->ProcessEvent(&leave);
  });
  EXPECT_EQ(navigator->GetQueuedCount(), before + 1);
  EXPECT_EQ(screen->GetStopwatchState(), DskGameLobbyGUIMulti::STOPWATCH_PAUSED);
  // A screen on its way out opens no hero change.
  Vyr::Event change(&Vyr::GUIEventActivated, DskGameLobbyGUIMulti::CHANGE_CHARACTER, screen->GetSlot(1));
  As(a, [&] { screen->ProcessEvent(&change); });
  // The count is still one above the start, so the change of hero queued nothing.
  EXPECT_EQ(navigator->GetQueuedCount(), before + 1);
}

}  // namespace
namespace {

// The local hero stands before the town's first billboard, the member on the left before the second; a member in a
// battle stands darkened, and a free place's billboard shows nobody.
TEST_F(PartyOfTwoTest, TheTownBillboardsPairThePlacesAndDarkenAMemberWhoIsAway) {
  Member& a = members[0];
  Vyr::StrongRef<DskTown> town(new DskTown("town"));
  auto* billboard = new DskTownCharBillboard(DskTown::kCharactersBillboard);
  // Three figures, one for each place; they have to be there before the screen opens, as opening
  // it fills them.
  for (int i = 0; i < 3; ++i) billboard->InsertObject(new DskCharacterWidget("hero"), DskTownCharBillboard::WIDGETS, 1);
  town->InsertObject(billboard, EmwTown::BILLBOARDS, 1);
  DskCharacterInstanceMulti* remoteB = a.connection->FindCharacterInstance(members[1].Id());
  ASSERT_NE(remoteB, nullptr);
  Vyr::StrongRef<DskCharacterLook> mine(new DskCharacterLook("mine")), theirs(new DskCharacterLook("theirs"));
  mine->animObj = "animations\\knight.vyr";
  theirs->animObj = "animations\\mage.vyr";
  a.hero->SetLook(mine.Get());
  remoteB->SetLook(theirs.Get());
  const std::vector<DskCharacterWidget*>& figures = billboard->Widgets();
  // The third figure gets a path in advance, so that its empty request after opening shows that
  // the free place was cleared and not merely left alone.
  figures[2]->SetAnimObjPath("animations\\gone.vyr");
  DskGameLobbyGUIMulti* screen = Open(a);
  EXPECT_EQ(figures[0]->GetRequestedPath(), "animations\\knight.vyr");
  EXPECT_EQ(figures[1]->GetRequestedPath(), "animations\\mage.vyr");
  EXPECT_EQ(figures[2]->GetRequestedPath(), "");
  EXPECT_TRUE(figures[2]->IsSwapPending());
  EXPECT_EQ(figures[1]->currentState, 0);
  const struct {
    uint8_t place;
    bool away;
  } cases[] = {{DskEnterLocationEvent::DUNGEON, true},         {DskEnterLocationEvent::PRIZE_SELECT, true},
               {DskEnterLocationEvent::LOCATION_SCREEN, true}, {DskEnterLocationEvent::CHARACTER_CHANGE, true},
               {DskEnterLocationEvent::MATCHMAKING, false},    {DskEnterLocationEvent::LOBBY, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.place));
    As(a, [&] {
      remoteB->PushEnterLocationEvent(c.place);
      // The new location is seen only at a refresh, so each case needs one after its event.
      screen->RefreshSlots();
    });
    // The last two cases follow four dark ones, so they also prove that the figure becomes bright
    // again.
    EXPECT_EQ(figures[1]->currentState, c.away ? DskCharacterWidget::STATE_DARK : 0);
    EXPECT_EQ(figures[0]->currentState, 0) << "the local hero is here";
  }
}

// A hero the join made for this party is told of once, and the flag goes with the telling.
TEST_F(PartyScreenTest, AHeroMadeForTheJoinIsToldOfOnce) {
  Member& a = AddMember("knight");
  for (bool generated : {true, false}) {
    SCOPED_TRACE(generated ? "made for the join" : "the player's own");
    Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal(a.hero->GetName()));
    hero->generatedForLobby = generated;
    DskLobbyJoinResult result;
    result.localCharacter = hero.Get();
    screens.emplace_back(new DskGameLobbyGUIMulti("Lobby"));
    DskGameLobbyGUIMulti* screen = screens.back().Get();
    bool bound = false;
    As(a, [&] { bound = screen->InitFromJoin(result); });
    ASSERT_TRUE(bound);
    // The flag is false afterwards in both cases, so a second binding of the same hero has nothing
    // left to tell.
    EXPECT_FALSE(hero->generatedForLobby);
    auto* box = Vyr::Cast<DskMessageBox>(screen->GetGeneratedNotice());
    // The box has to exist exactly when the hero was made for the join. For the player's own hero
    // it is null, and the checks of its content are skipped.
    ASSERT_EQ(box != nullptr, generated);
    if (!box) continue;
    EXPECT_EQ(box->GetName(), "Message box");
    EXPECT_EQ(box->GetLabel(), DskGameLobbyGUIMulti::kGeneratedTitle);
    EXPECT_EQ(box->GetDescription()->GetLabel(), DskGameLobbyGUIMulti::kGeneratedText);
    EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
    // The notice only informs, so there is nothing to refuse and the cancel button stays hidden.
    EXPECT_FALSE(box->IsShown(box->GetCancelButton()));
    EXPECT_EQ(box->GetAcceptButton()->GetLabel(), DskGameLobbyGUIMulti::kGeneratedButton);
    EXPECT_NE(box->GetParentCount(), 0u) << "shown on the screen";
  }
}

// A reward or location screen still to show takes the frame's input and the ready button.
TEST_F(PartyOfTwoTest, APendingScreenBlocksTheInputAndTheReadyButton) {
  Member& a = members[0];
  DskGameLobbyGUIMulti* screen = Open(a);
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The 0 has to come last: Enter then opens the map, and a map once open would spoil the check
  // that it is absent in the passes before.
  for (uint8_t pending : {1, 2, 0}) {
    SCOPED_TRACE(int(pending));
    a.hero->locationState.pending = pending;
    // Set afresh in each pass, because a pending screen turns the button off and would otherwise
    // decide the next pass as well.
    screen->GetReadyButton()->SetEnabled(true);
    input.blocked = 0;
    PressEnter();
    As(a, [&] { screen->Update(0.016f); });
    ReleaseKeys();
    // The update itself marks the input as blocked. It was cleared above, so the mark belongs to
    // this pass.
    EXPECT_EQ(input.blocked != 0, pending != 0);
    EXPECT_EQ(screen->GetReadyButton()->IsEnabled(), pending == 0);
    EXPECT_EQ(screen->GetProgressBar() != nullptr, pending == 0) << "Enter reaches the screen only without one";
  }
  // The input state belongs to the root, outside this fixture's screen, so it is left unblocked
  // for whatever runs next.
  input.blocked = 0;
  a.hero->locationState.pending = 0;
}

// A member joining, leaving or readying rebuilds the bottom bar's sections; the bars stay on the
// screen (they once slid out for good at the first "Find players").
TEST_F(PartyOfTwoTest, AConnectionChangeRebuildsTheBottomBarAndKeepsTheBarsShown) {
  Member& a = members[0];
  Member& b = members[1];
  DskGameLobbyGUIMulti* screen = Open(a);
  Vyr::StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  DskNavigatorScreenChanged entered(SCREEN_CHARACTER_SELECTION_MULTI, SCREEN_GAME_LOBBY_MULTI);
  // The common interface is told that the lobby was entered, as the navigator would do it. The two
  // assertions further down make sure that both bars are out before the change.
  common->ProcessEvent(&entered);
  common->InsertObject(a.hero.Get(), DskGameCommonGUI::CHARACTER);
  DskGameBottomBar* bar = common->GetBottomBar();
  ASSERT_NE(bar, nullptr);
  bar->SetCharacter(a.hero.Get());
  bar->Refresh(DskGameBottomBar::REFRESH_RUN, true);
  ASSERT_TRUE(bar->IsShown());
  ASSERT_TRUE(common->IsOptionsBarShown());
  DskCharacterInstanceMulti* remoteB = a.connection->FindCharacterInstance(b.Id());
  ASSERT_NE(remoteB, nullptr);
  ASSERT_NE(bar->FindSection(remoteB), nullptr);
  // A weak reference does not keep the old section alive, so it can tell a rebuilt section from
  // one that was merely refreshed.
  Vyr::WeakRef before(bar->FindSection(remoteB));

  Vyr::Event changed(&DskLobbyConnectionChanged, 0, a.connection.Get());
  As(a, [&] { EXPECT_EQ(screen->ProcessEvent(&changed), 1); });
  EXPECT_TRUE(bar->IsShown());
  EXPECT_TRUE(common->IsOptionsBarShown());
  for (DskGameBottomBarSection* section : bar->Sections().Members()) EXPECT_TRUE(section->shown);
  // Both heroes still have a section, so the rebuild lost neither the local hero nor the member.
  EXPECT_NE(bar->FindSection(a.hero.Get()), nullptr);
  EXPECT_NE(bar->FindSection(remoteB), nullptr);
  EXPECT_FALSE(before.IsAlive()) << "the sections were built anew";
  // The hero was also put into the common interface, so that link is taken out before the
  // interface and the party go their separate ways.
  common->GetGroup(DskGameCommonGUI::CHARACTER)->Clear(common.Get(), DskGameCommonGUI::CHARACTER);
}

}  // namespace
}  // namespace CoopTest
