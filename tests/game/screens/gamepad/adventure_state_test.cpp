// The navigation state of the screens between battles: which area has the focus on the location,
// reward and party screens, the buttons of the frame, the rewards of a reward layout, and the party
// screen's request to focus one of its widgets.
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/gamepad/adventure_state.h"
#include "game/screens/gamepad/almanac_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/navigator.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "game/screens/torment_screens/endless_modifier_select_widget.h"
#include "launcher/app/app.h"
#include "tests/launcher/app/startup_fixture.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;
using Pad = Vyr::VyrController;

// A party screen that records the buttons it is told were activated, and shows a modifier
// selection as the draft controller would.
class RecordingLobby : public DskGameLobbyGUI {
 public:
  RecordingLobby() : DskGameLobbyGUI("Lobby") {}
  // Returning 1 here without calling the base keeps the lobby's own ready and leave handling from
  // running, so one lobby can take several presses in a row. Any other event goes to the base as
  // usual.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event && event->kind == &Vyr::GUIEventActivated) {
      auto* activated = static_cast<Vyr::Event*>(event);
      activations.push_back(activated->param);
      // An activation whose param is not READY is expected to come from the leave button, so a
      // third kind of activation would fail here.
      EXPECT_EQ(activated->sender, activated->param == READY ? static_cast<Vyr::Object*>(GetReadyButton())
                                                             : static_cast<Vyr::Object*>(GetLeaveButton()));
      return 1;
    }
    return DskGameLobbyGUI::ProcessEvent(event);
  }
  // A selection of `count` cards side by side.
  DskEndlessModifierSelectGUI* ShowSelection(int count) {
    StrongRef<DskEndlessModifierSelectGUI> selection(new DskEndlessModifierSelectGUI("selection"));
    // The names count from zero and are what Current() reports: ShowSelection(3) makes "card 0",
    // "card 1" and "card 2", so "card 1" is the second card.
    for (int i = 0; i < count; ++i) {
      StrongRef<DskEndlessModifierSelectWidget> card(new DskEndlessModifierSelectWidget("card " + std::to_string(i)));
      selection->AddModifierWidget(card.Get());
    }
    InsertObject(selection.Get(), CONTROLS, 1);
    // Set by hand because no draft controller runs here; inserting the selection makes it a child,
    // and this member is the lobby's own record of it. The caller gets a bare pointer, good while
    // the lobby holds the selection.
    modifierSelection_ = selection.Get();
    return selection.Get();
  }
  std::vector<int32_t> activations;
};

// Runs the pad controller by hand against a bare application. No main loop turns: Frame() updates
// the controller alone, so screens, layouts and the common overlay stand still unless a test
// updates or removes them itself.
class AdventureStateTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    Vyr::GraphicsSettings screen;
    screen.width = 1920;
    screen.height = 1080;
    root->VyrInit(screen);
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    controller = new GamepadController("Gamepad");
    // As an observer of the common overlay, the controller hears the events handed to `common`;
    // the lobby's focus requests reach it this way.
    common->AddObserver(controller.Get());
    log = new VyrTest::CapturingLogOutput;
    root->InsertObject(log);
    Input().padMode = 1;
    // The input state keeps a bare pointer to the fixture's own pad, which is why TearDown clears
    // it first.
    Input().activePad = &pad;
  }
  void TearDown() override {
    Input().activePad = nullptr;
    // The controller goes before the overlay it observes, and both go before the base fixture
    // takes its own part down.
    controller.Reset();
    common.Reset();
    StartupFixture::TearDown();
  }
  static Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }
  // A frame of the controller with `buttons` pressed in it.
  void Frame(std::initializer_list<int> buttons = {}) {
    // Buttons are cleared before and after the update, so a press lasts exactly one frame and
    // nothing a test left in the pad leaks in. The sticks are not touched: a value set in
    // leftStickX stays pushed over later frames until the test resets it.
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : buttons) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    controller->Update(0.016f);
    for (uint8_t& b : pad.buttons) b = 0;
  }
  void ChangeScreen(DskScreenId to) {
    // The event goes straight to the controller, not through the overlay, and names the launcher
    // as the screen left whatever was shown before.
    DskNavigatorScreenChanged changed(SCREEN_LAUNCHER, to);
    controller->ProcessEvent(&changed);
  }
  GamepadStateAdventure* State() const {
    // The screen's state is the stack's base; an overlay's state (the almanac's) may lie over it.
    if (controller->GetStates().empty()) return nullptr;
    // The front of the list is the top state and the back is the base. The cast gives null when
    // the base is a state of another kind, so callers check it or rely on Show() having done so.
    return dynamic_cast<GamepadStateAdventure*>(controller->GetStates().back().get());
  }
  // The screen on display and its base state, active after one frame.
  template <class Screen>
  Screen* Show(StrongRef<Screen> screen, DskScreenId id) {
    // The screen is in the application before the controller hears of the change, so the first
    // frame already finds it there. It stays until a test removes it, also after another screen is
    // shown.
    app->InsertObject(screen.Get());
    ChangeScreen(id);
    Frame();
    EXPECT_NE(State(), nullptr);
    return screen.Get();
  }
  // A reward layout with two plain choices shown by `screen`.
  DskRewardLayout* ShowLayout(Vyr::Object* screen) {
    StrongRef<DskRewardLayout> layout(new DskRewardLayout("layout"));
    std::vector<Vyr::GUIWidget*> made;
    for (const char* name : {"choice 1", "choice 2"}) {
      auto* choice = new Vyr::GUIWidget(name, {0, 0, 0});
      choice->SetSize({200, 300});
      made.push_back(choice);
    }
    layout->PlaceRow(made);
    // Each choice was made with a reference of its own, given back here once the row holds the
    // widgets; releasing them before PlaceRow would destroy them.
    for (Vyr::GUIWidget* choice : made) choice->Release();
    screen->InsertObject(layout.Get());
    return layout.Get();
  }
  static std::string Current(const GamepadAreaOfInterestComponent& area) {
    const auto current = area.GetCurrent();
    // "none" means the area has no current point; "dead" means it has one whose widget is gone or
    // is no GUIWidget. Keeping them apart lets a failed comparison tell which it was.
    if (!current) return "none";
    auto* widget = current->widget.GetAs<Vyr::GUIWidget>();
    return widget ? widget->GetName() : "dead";
  }

  OrvApp* app = nullptr;
  StrongRef<DskGameCommonGUI> common;
  StrongRef<GamepadController> controller;
  VyrTest::CapturingLogOutput* log = nullptr;
  Pad pad;
};

// The layer settings are checked before any frame runs, so they must be in place as soon as the
// screen changes, not only once the state is activated.
TEST_F(AdventureStateTest, TheScreensBetweenBattlesGetTheStateWithLayersOffOnlyOnThePartyScreens) {
  struct Case {
    DskScreenId screen;
    bool layersOff;
  } cases[] = {{SCREEN_GAME_LOBBY_SINGLE, true},
               {SCREEN_GAME_LOBBY_MULTI, true},
               {SCREEN_BATTLE_REWARD, false},
               {SCREEN_LOCATION, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ChangeScreen(c.screen);
    // Still one state after each of the four changes: a new screen's state replaces the last one
    // and is not stacked on it.
    ASSERT_EQ(controller->GetStates().size(), 1u);
    GamepadStateAdventure* state = State();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->gui.points.layersOff, c.layersOff);
    EXPECT_EQ(state->gui.points.layerCount, 4);
  }
  Frame();
  EXPECT_TRUE(log->Contains("GamepadStateAdventure activated"));
  EXPECT_TRUE(log->Contains("Focus: GUI"));
  EXPECT_EQ(Input().padCursorSpeed, 0);
  // Switching to the mouse deactivates the state but leaves it on the stack; only its focus falls
  // back to none.
  Input().padMode = 0;
  Frame();
  EXPECT_TRUE(log->Contains("Left: GUI"));
  EXPECT_TRUE(log->Contains("GamepadStateAdventure deactivated"));
  EXPECT_EQ(State()->GetFocus(), GamepadStateAdventure::FOCUS_NONE);
}

// A card window over the location takes the focus from the GUI without giving it to another area,
// yet the overlay buttons still have to work from there.
TEST_F(AdventureStateTest, ALocationCardChoiceKeepsTheFocusAtNoneWhileThePadStillOpensTheAlmanac) {
  DskLocationGUI* location = Show(StrongRef<DskLocationGUI>(new DskLocationGUI("unnamed")), SCREEN_LOCATION);
  ASSERT_EQ(State()->GetFocus(), GamepadStateAdventure::FOCUS_GUI);
  StrongRef<DskCardsFrame> cards(new DskCardsFrame("Cards"));
  location->ShowCardWindow(cards.Get());
  struct Step {
    const char* label;
    std::vector<int> buttons;
    size_t overlays;
  } steps[] = {{"nothing pressed", {}, 0},
               {"the stick's own buttons do nothing here", {Pad::BUTTON_Y, Pad::BUTTON_B}, 0},
               {"up opens the almanac", {Pad::BUTTON_DPAD_UP}, 1},
               {"down asks for the deck, which needs a hero", {Pad::BUTTON_DPAD_DOWN}, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    // The same steps as Frame(), written out because the buttons come in a vector, which does not
    // convert to an initializer_list.
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : s.buttons) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    controller->Update(0.016f);
    EXPECT_EQ(State()->GetFocus(), GamepadStateAdventure::FOCUS_NONE);
    // The count adds up over the steps, as the overlay is not updated inside the loop: up makes it
    // 1, and down leaves it at 1 because no deck is queued without a hero.
    EXPECT_EQ(common->GetPendingOverlayCount(), s.overlays);
  }
  EXPECT_FALSE(location->IsLeaving()) << "PAD_Y does not leave under a card choice";
  // The almanac's own state lies over the screen's until the almanac goes.
  EXPECT_NE(dynamic_cast<GamepadStateAlmanac*>(controller->GetStates().front().get()), nullptr);
  // This update turns the pending almanac into a child of the overlay, where FindObject can reach
  // it. Its pad state was on the stack before that.
  common->Update(0);
  Vyr::Object* almanac = common->FindObject(nullptr, DskAlmanacGUI::StaticClass(), DskGameCommonGUI::GUI_ELEMENTS);
  ASSERT_NE(almanac, nullptr);
  // Both have to go: the almanac so that its state gives way to the screen's, and the card window
  // so that the location's focus is free again.
  common->RemoveObject(almanac);
  location->RemoveObject(cards.Get());
  Frame();  // from none the rewards come first, and without a layout the GUI next
  Frame();
  EXPECT_EQ(State()->GetFocus(), GamepadStateAdventure::FOCUS_GUI) << "back once the choice has gone";
}

TEST_F(AdventureStateTest, WhileARewardLayoutShowsOnlyItsRewardsAreReachableThenTheFocusGoesToTheGUI) {
  DskRewardGUI* rewards = Show(StrongRef<DskRewardGUI>(new DskRewardGUI("unnamed")), SCREEN_BATTLE_REWARD);
  GamepadStateAdventure* state = State();
  EXPECT_EQ(state->GetFocus(), GamepadStateAdventure::FOCUS_GUI);
  DskRewardLayout* layout = ShowLayout(rewards);
  Frame();
  EXPECT_EQ(state->GetFocus(), GamepadStateAdventure::FOCUS_REWARD);
  EXPECT_EQ(state->GetRewardLayout(), layout);
  struct Case {
    int area;
    bool available;
  } cases[] = {{GamepadStateAdventure::FOCUS_NONE, false},
               {GamepadStateAdventure::FOCUS_GUI, false},
               {GamepadStateAdventure::FOCUS_COMMUNICATION, false},
               {GamepadStateAdventure::FOCUS_REWARD, true}};
  // With a layout shown even none is unavailable, so the focus cannot rest outside the rewards.
  for (const Case& c : cases) EXPECT_EQ(state->IsFocusAvailable(c.area), c.available) << c.area;
  // The choices in the layout's order, then the back button; the first has the focus and the pointer.
  ASSERT_EQ(state->reward.points.points.size(), 3u);
  EXPECT_EQ(state->reward.points.points[2].widget.Get(), layout->GetBackButton());
  EXPECT_EQ(Current(state->reward.points), "choice 1");
  const GamepadFocusPoint first = state->reward.points.points[0];
  // The pointer is held in whole units, so the point's X is truncated before comparing.
  EXPECT_EQ(Input().cursorX, static_cast<int>(first.X()));
  // The stick moves once per push.
  pad.leftStickX = 1;
  // The stick stays at 1 over two frames: the first moves from "choice 1" to "choice 2", the
  // second must not move on. Back at 0, it is ready for another push.
  Frame();
  EXPECT_EQ(Current(state->reward.points), "choice 2");
  Frame();
  EXPECT_EQ(Current(state->reward.points), "choice 2");
  pad.leftStickX = 0;
  Frame();
  // PAD_Y does not leave past a layout; PAD_B backs out of it.
  Frame({Pad::BUTTON_Y});
  EXPECT_FALSE(rewards->IsLeaving());
  Frame({Pad::BUTTON_B});
  EXPECT_TRUE(layout->IsClosing());
  // Backing out only starts the closing. Nothing updates the screen here, so the layout is removed
  // by hand, and the next frame finds none and returns to the GUI.
  rewards->RemoveObject(layout);
  Frame();
  EXPECT_EQ(state->GetFocus(), GamepadStateAdventure::FOCUS_GUI);
  EXPECT_TRUE(log->Contains("Left: Reward"));
  // Without a controller only none is available.
  Input().activePad = nullptr;
  EXPECT_TRUE(state->IsFocusAvailable(GamepadStateAdventure::FOCUS_NONE));
  EXPECT_FALSE(state->IsFocusAvailable(GamepadStateAdventure::FOCUS_GUI));
}

TEST_F(AdventureStateTest, PadXOnAFocusedCompanionOfferAsksForItsDetails) {
  DskRewardGUI* rewards = Show(StrongRef<DskRewardGUI>(new DskRewardGUI("unnamed")), SCREEN_BATTLE_REWARD);
  StrongRef<DskRewardLayout> layout(new DskRewardLayout("layout"));
  StrongRef<DskCompanionRewardWidget> companion(new DskCompanionRewardWidget("companion"));
  companion->SetSize({300, 400});
  layout->PlaceRow({companion.Get()});
  rewards->InsertObject(layout.Get());
  Frame();
  ASSERT_EQ(Current(State()->reward.points), "companion");
  // PAD_Y goes first to show that the details answer to PAD_X alone, not to any press on the
  // focused offer.
  Frame({Pad::BUTTON_Y});
  EXPECT_FALSE(companion->IsDetailsRequested());
  Frame({Pad::BUTTON_X});
  EXPECT_TRUE(companion->IsDetailsRequested());
  // Asking for details must leave the offer open, unlike PAD_B, which closes the layout.
  EXPECT_FALSE(layout->IsClosing());
}

TEST_F(AdventureStateTest, ALocationThatOffersARewardLaterHandsItTheFocusEvenBesideALeavingRewardScreen) {
  // The reward screen is still in the application while the location screen takes over.
  StrongRef<DskRewardGUI> leaving(new DskRewardGUI("unnamed"));
  // Inserted before the location and never given a layout. A state that looked for rewards on this
  // screen would find nothing and stay on the GUI.
  app->InsertObject(leaving.Get());
  DskLocationGUI* location = Show(StrongRef<DskLocationGUI>(new DskLocationGUI("unnamed")), SCREEN_LOCATION);
  EXPECT_EQ(State()->GetFocus(), GamepadStateAdventure::FOCUS_GUI);
  DskRewardLayout* layout = ShowLayout(location);
  Frame();
  Frame();
  EXPECT_EQ(State()->GetFocus(), GamepadStateAdventure::FOCUS_REWARD);
  EXPECT_EQ(State()->GetRewardLayout(), layout);
  // The state and its reward area must both name the location's layout, or the focus would walk
  // the points of one while the buttons acted on another.
  EXPECT_EQ(State()->reward.GetLayout(), layout);
}

TEST_F(AdventureStateTest, ClosingTheCommunicationMenuReturnsToTheRewardsOnTheRewardScreenElseToTheGUI) {
  struct Case {
    const char* label;
    bool rewardScreen;
    int expected;
  } cases[] = {{"reward screen with its layout", true, GamepadStateAdventure::FOCUS_REWARD},
               {"location screen", false, GamepadStateAdventure::FOCUS_GUI}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StrongRef<Vyr::AppObject> screen;
    if (c.rewardScreen) {
      screen = Show(StrongRef<DskRewardGUI>(new DskRewardGUI("unnamed")), SCREEN_BATTLE_REWARD);
      ShowLayout(screen.Get());
    } else {
      screen = Show(StrongRef<DskLocationGUI>(new DskLocationGUI("unnamed")), SCREEN_LOCATION);
    }
    Frame();
    // The focus is put on the communication area although its menu was never opened, which looks
    // to the state like a menu that has just closed; the next frame has to leave it.
    State()->SetFocus(GamepadStateAdventure::FOCUS_COMMUNICATION);
    ASSERT_FALSE(common->IsCommunicationMenuOpen());
    Frame();
    EXPECT_EQ(State()->GetFocus(), c.expected);
    EXPECT_TRUE(log->Contains("Left: Communication"));
    // Without this the reward screen and its layout would still be in the application during the
    // location case.
    app->RemoveObject(screen.Get());
  }
}

TEST_F(AdventureStateTest, ThePartyScreensButtonsFollowTheSelectionItsPopupAndItsButtons) {
  StrongRef<RecordingLobby> lobby(new RecordingLobby);
  Show(lobby, SCREEN_GAME_LOBBY_SINGLE);
  ASSERT_NE(lobby->GetReadyButton(), nullptr);
  ASSERT_NE(lobby->GetLeaveButton(), nullptr);
  ASSERT_EQ(State()->GetPartyScreen(), lobby.Get());
  EXPECT_TRUE(State()->gui.points.layersOff);

  // With the endless-modifier selection open PAD_Y does nothing and PAD_B closes it unchosen.
  DskEndlessModifierSelectGUI* selection = lobby->ShowSelection(2);
  Frame({Pad::BUTTON_Y});
  EXPECT_TRUE(lobby->activations.empty());
  Frame({Pad::BUTTON_B});
  // PAD_B is taken by the selection alone: it closes without a choice, and the same press must not
  // also reach the leave button.
  EXPECT_TRUE(selection->IsClosing());
  EXPECT_FALSE(selection->IsClosingWithChoice());
  EXPECT_TRUE(lobby->activations.empty()) << "the leave button is not pressed as well";
  // The selection is only closing, so it is removed by hand; while it is there the pad's buttons
  // serve it and not the lobby's ready and leave buttons.
  lobby->RemoveObject(selection);

  struct Case {
    const char* label;
    int button;
    bool readyEnabled;
    std::vector<int32_t> activations;
  } cases[] = {
      {"PAD_Y presses the ready button", Pad::BUTTON_Y, true, {DskGameLobbyGUI::READY}},
      {"a disabled ready button is not pressed", Pad::BUTTON_Y, false, {}},
      {"PAD_B presses the leave button", Pad::BUTTON_B, true, {DskGameLobbyGUI::LEAVE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The lobby is shared by the cases, so the record starts empty each time. For the first, PAD_Y
    // activates the ready button, ProcessEvent stores READY, and the list reads {READY}; a
    // disabled button sends nothing and the list stays empty.
    lobby->activations.clear();
    lobby->GetReadyButton()->SetEnabled(c.readyEnabled);
    Frame({c.button});
    EXPECT_EQ(lobby->activations, c.activations);
  }
}

TEST_F(AdventureStateTest, TheLobbysFocusRequestMovesTheGUIFocusOnlyWhileTheGUIAreaHasIt) {
  StrongRef<RecordingLobby> lobby(new RecordingLobby);
  Show(lobby, SCREEN_GAME_LOBBY_MULTI);
  DskEndlessModifierSelectGUI* selection = lobby->ShowSelection(3);
  // Index 1 is the widget named "card 1", the name expected once the request is followed.
  Vyr::GUIWidget* second = selection->GetCards()[1].Get();
  GamepadStateAdventure* state = State();
  ASSERT_EQ(state->GetFocus(), GamepadStateAdventure::FOCUS_GUI);

  // Passed on by the common overlay, whose observer the controller is.
  DskEventLobbyFocus focus(second);
  common->ProcessEvent(&focus);
  EXPECT_EQ(Current(state->gui.points), "card 1");
  ASSERT_EQ(state->gui.points.points.size(), 3u) << "the bar's points were rebuilt: the selection's cards";

  // A widget without a point clears the current point.
  DskEventLobbyFocus unknown(lobby->GetLeaveButton());
  // The leave button has no point while the selection's cards fill the bar. The "none" this leaves
  // is also the start for the cases below: a request wrongly followed there would show as "card
  // 1".
  common->ProcessEvent(&unknown);
  EXPECT_EQ(Current(state->gui.points), "none");

  struct Case {
    const char* label;
    bool pad;
    int focus;
  } ignored[] = {{"the mouse in use", false, GamepadStateAdventure::FOCUS_GUI},
                 {"another area has the focus", true, GamepadStateAdventure::FOCUS_COMMUNICATION}};
  for (const Case& c : ignored) {
    SCOPED_TRACE(c.label);
    Input().padMode = c.pad ? 1 : 0;
    // Set directly and with no frame run afterwards, so the state cannot move the focus by itself
    // before the request arrives.
    state->SetFocus(c.focus);
    common->ProcessEvent(&focus);
    EXPECT_EQ(Current(state->gui.points), "none");
  }
  // Another top state ignores it.
  Input().padMode = 1;
  state->SetFocus(GamepadStateAdventure::FOCUS_GUI);
  // The idle state now lies on top while the adventure state stays below as the base, so `state`
  // is still valid and its points can be read.
  controller->PushState(std::make_shared<GamepadStateIdle>(controller.Get()));
  common->ProcessEvent(&focus);
  EXPECT_EQ(Current(state->gui.points), "none");
}

}  // namespace
