// The selection screens' pad state on the built single-player screen, driven by pad states fed to the
// XInput stand-in: one move per push over the back button, the slot list, the create button, the main
// buttons and the details buttons; the face and shoulder buttons; windows that take the pad.
#include "game/screens/gamepad/character_selection_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/x_input_source.h"
#include "engine/gui/events.h"
#include "game/screens/characters/character_details_base_frame.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "game/screens/coop_screens/character_select_quickplay_popup.h"
#include "platform/xinput/xinput.h"
#include "tests/game/screens/characters/character_select_fixture.h"
#include "tools/content_builder/dsk_join_popup_frames.h"

namespace {

using State = GamepadCharacterSelection;
using Item = DskCharacterSelectListItemWidget;

constexpr int16_t kFull = 32767;

// The single-player screen offering three main buttons of its own, the middle one disabled and the
// right-most listed first, so that their order comes from their places.
class ThreeButtonScreen : public DskCharacterSelectGUISingle {
 public:
  ThreeButtonScreen() : DskCharacterSelectGUISingle(SINGLE_PLAYER, 0) {
    float x = 900;
    for (auto& button : buttons) {
      button = new Vyr::GUIButton("pad button", {x, 950, 0});
      button->SetSize({100, 50});
      x -= 300;
    }
    buttons[1]->SetEnabled(false);
  }
  std::vector<Vyr::WeakRef> GetPadButtons() override {
    return {Vyr::WeakRef(buttons[0].Get()), Vyr::WeakRef(buttons[1].Get()), Vyr::WeakRef(buttons[2].Get())};
  }
  // From the right: x 900, 600 (disabled), 300.
  Vyr::StrongRef<Vyr::GUIButton> buttons[3];
};

class SelectionPadTest : public CharacterSelectTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    if (HasFatalFailure()) return;
    XInput::SetBackend(&feed);
    source = new Vyr::XInputSource("xinput");
    root->InsertObject(source, Vyr::Root::INPUT_SOURCES, 1);
    source->Attach();
    // The join popups' own frames, which the quick play popup loads.
    for (bool advanced : {false, true}) {
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(Vyr::Content::BuildJoinPopupFrame(advanced, false, bytes));
      package->Put(advanced ? Vyr::Content::kJoinPopupAdvancedFrame : Vyr::Content::kJoinPopupFrame, bytes);
    }
  }
  void TearDown() override {
    state.reset();
    controller.Reset();
    root->GetInputState().activePad = nullptr;
    Fixture::TearDown();
    XInput::SetBackend(nullptr);
  }
  // `heroes` saved heroes (the most recent first in the list), the screen (or the three-button one)
  // settled and the state the controller builds for it, active after the first pad frame.
  void OpenWithPad(int heroes, bool threeButtons = false) {
    for (int i = 0; i < heroes; ++i) {
      auto hero = Hero(i + 2);
      if (i == unusableHero) hero->locationState.pending = 1;
      WriteHero(hero.Get(), "2024010112000" + std::to_string(i), 1700000900 - i);
    }
    if (threeButtons) {
      screen = new ThreeButtonScreen;
      app->InsertObject(screen.Get());
    } else {
      Open();
    }
    Settle();
    Input().padMode = 1;
    controller = new GamepadController("Gamepad");
    controller->BuildStateForScreen(SCREEN_CHARACTER_SELECTION_SINGLE);
    state = std::dynamic_pointer_cast<State>(controller->GetStates().back());
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetScreen(), screen.Get());
    Neutral();
    ASSERT_TRUE(state->active);
  }
  // One frame: the pad read through the stand-in, the screen, the controller, the end of the frame.
  void PadFrame(XInput::WORD buttons = 0, int16_t x = 0, int16_t y = 0) {
    XInput::XINPUT_GAMEPAD gamepad;
    gamepad.wButtons = buttons;
    gamepad.sThumbLX = x;
    gamepad.sThumbLY = y;
    feed.Set(0, gamepad);
    source->Poll();
    Vyr::StrongRef<DskCharacterSelectGUISingle> held(screen);
    held->Update(0.016f);
    controller->Update(0.016f);
    root->GetInputState().Update(0.016f);
  }
  void Neutral() { PadFrame(); }
  // A push of the stick held for a few frames, then let go.
  void Push(int16_t x, int16_t y, int frames = 3) {
    for (int i = 0; i < frames; ++i) PadFrame(0, x, y);
    Neutral();
  }
  void Left() { Push(-kFull, 0); }
  void Right() { Push(kFull, 0); }
  void Up() { Push(0, kFull); }
  void Down() { Push(0, -kFull); }
  void Tap(XInput::WORD button) {
    PadFrame(button);
    Neutral();
  }

  std::vector<Item*> Items() { return screen->GetSelectFrame()->GetList()->Items(); }
  int Highlighted() { return screen->GetSelectFrame()->GetHighlightedIndex().value_or(-1); }
  Vyr::GUIButton* Create() { return screen->GetSelectFrame()->GetCreateButton(); }
  DskCharacterDetailsBaseFrame* Details() { return screen->GetDetailsFrame(); }
  // Where the pointer is, and the centre of a widget as the state computes it.
  std::pair<int32_t, int32_t> Pointer() { return {Input().cursorX, Input().cursorY}; }
  static std::pair<int32_t, int32_t> CentreOf(Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return {static_cast<int32_t>(at.x + size.x * 0.5f), static_cast<int32_t>(at.y + size.y * 0.5f)};
  }
  std::pair<int32_t, int32_t> ListPointer() {
    DskSelectCharacterFrame* frame = screen->GetSelectFrame();
    const Vyr::Point3D<float> at = frame->GetAbsolutePosition();
    return {static_cast<int32_t>(at.x + frame->GetSize().x * 0.5f), static_cast<int32_t>(at.y + State::kListPointerY)};
  }
  static Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

  int unusableHero = -1;
  XInput::Feed feed;
  Vyr::XInputSource* source = nullptr;
  Vyr::StrongRef<GamepadController> controller;
  std::shared_ptr<State> state;
};

TEST_F(SelectionPadTest, EachPushMovesOnceAndTheListsEdgesLeadToTheBackAndCreateButtons) {
  OpenWithPad(3);
  // Activation starts on the play button.
  EXPECT_EQ(state->GetFocus(), State::FOCUS_MAIN);
  EXPECT_EQ(state->GetFocused(), screen->GetPlayButton());
  EXPECT_TRUE(log->Contains("GamepadCharacterSelection activated"));
  EXPECT_TRUE(log->Contains("focus 4 -> 4"));
  EXPECT_EQ(Pointer(), CentreOf(screen->GetPlayButton()));

  // Held for many frames, left moves once: to the create button, not on past it.
  for (int i = 0; i < 10; ++i) PadFrame(0, -kFull, 0);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_CREATE);
  EXPECT_EQ(state->GetFocused(), Create());
  Neutral();
  EXPECT_EQ(Pointer(), CentreOf(Create()));

  // Up enters the list on the selected hero; a held push walks one item only.
  Up();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_LIST);
  EXPECT_EQ(Highlighted(), 0);
  EXPECT_EQ(Pointer(), ListPointer());
  for (int i = 0; i < 10; ++i) PadFrame(0, 0, -kFull);
  EXPECT_EQ(Highlighted(), 1);
  Neutral();
  Down();
  EXPECT_EQ(Highlighted(), 2);
  EXPECT_TRUE(Items()[0]->IsSelected()) << "the highlight does not choose a hero";
  // Down on the last item leaves for the create button and clears the highlight.
  Down();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_CREATE);
  EXPECT_EQ(Highlighted(), -1);
  EXPECT_TRUE(log->Contains("focus 2 -> 3"));
  // Coming back, the highlight starts on the selected hero again; up on the first item reaches back.
  Up();
  EXPECT_EQ(Highlighted(), 0);
  Up();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_BACK);
  EXPECT_EQ(state->GetFocused(), screen->GetBackButton());
  EXPECT_EQ(Pointer(), CentreOf(screen->GetBackButton()));
  EXPECT_EQ(Highlighted(), -1);
  // From the back button right or down enters the list; right from the list reaches the play button.
  Down();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_LIST);
  Up();
  Right();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_LIST);
  Right();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_MAIN);
  EXPECT_EQ(state->GetFocused(), screen->GetPlayButton());
}

TEST_F(SelectionPadTest, TheMainButtonsGoByTheirPlacesSkipDisabledOnesAndLeadToTheDetailsButtons) {
  OpenWithPad(1, true);
  auto* custom = static_cast<ThreeButtonScreen*>(screen.Get());
  Vyr::GUIButton* cards = Details()->GetCardsButton();
  Vyr::GUIButton* retire = Details()->GetRetireButton();
  ASSERT_TRUE(cards->IsEnabled());
  ASSERT_TRUE(retire->IsEnabled());
  ASSERT_EQ(state->GetMainButtons().size(), 2u) << "the disabled button is left out";
  Vyr::GUIButton* leftMost = custom->buttons[2].Get();
  Vyr::GUIButton* rightMost = custom->buttons[0].Get();
  EXPECT_EQ(state->GetFocused(), leftMost);
  EXPECT_EQ(Pointer(), CentreOf(leftMost));
  Right();
  EXPECT_EQ(state->GetFocused(), rightMost) << "one push passes the disabled button";
  Left();
  EXPECT_EQ(state->GetFocused(), leftMost);
  Left();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_CREATE);
  Right();
  Right();
  Right();
  // Past the last main button: the lower of the details buttons first.
  ASSERT_EQ(state->GetFocus(), State::FOCUS_DETAILS);
  Vyr::GUIButton* upper = cards->GetPosition().y < retire->GetPosition().y ? cards : retire;
  Vyr::GUIButton* lower = upper == cards ? retire : cards;
  EXPECT_EQ(state->GetFocused(), lower);
  EXPECT_EQ(Pointer(), CentreOf(lower));
  Up();
  EXPECT_EQ(state->GetFocused(), upper);
  Up();
  EXPECT_EQ(state->GetFocused(), upper) << "the top stops the walk";
  Down();
  Down();
  EXPECT_EQ(state->GetFocused(), lower);
  // Left returns to the main buttons on the right-most one.
  Left();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_MAIN);
  EXPECT_EQ(state->GetFocused(), rightMost);
}

TEST_F(SelectionPadTest, WithoutHeroesNothingToTheRightHoldsTheFocusAndTheCreateButtonTakesIt) {
  OpenWithPad(0);
  // No main button is enabled and neither are the details buttons: over two frames the focus
  // passes the main buttons and the details to rest on the create button.
  ASSERT_FALSE(screen->GetPlayButton()->IsEnabled());
  ASSERT_FALSE(Details()->GetCardsButton()->IsEnabled());
  ASSERT_FALSE(Details()->GetRetireButton()->IsEnabled());
  Neutral();
  Neutral();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_CREATE);
  EXPECT_EQ(state->GetFocused(), Create());
  EXPECT_TRUE(log->Contains("focus 5 -> 3"));
  Right();
  Neutral();
  Neutral();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_CREATE);
  // The empty list passes the stick straight on.
  Up();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_LIST);
  EXPECT_EQ(Pointer(), ListPointer());
  Up();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_BACK);
  Down();
  Down();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_CREATE);
}

TEST_F(SelectionPadTest, XTicksOnlyAUsableHighlightedHeroAndUnticksAndRBTicksEveryUsableOne) {
  unusableHero = 2;
  OpenWithPad(3);
  ASSERT_FALSE(Items()[2]->IsUsable());
  Tap(XInput::XINPUT_GAMEPAD_X);
  EXPECT_FALSE(Items()[1]->GetCheckbox()->IsChecked()) << "without a highlight X does nothing";
  Left();
  Up();
  Down();
  ASSERT_EQ(Highlighted(), 1);
  // The frame passes its items' box events up, here to a recorder beside the screen.
  Vyr::StrongRef<CharacterSelectTest::Recorder> recorder(new CharacterSelectTest::Recorder);
  recorder->InsertObject(screen->GetSelectFrame(), 0);
  Tap(XInput::XINPUT_GAMEPAD_X);
  EXPECT_TRUE(Items()[1]->GetCheckbox()->IsChecked());
  EXPECT_EQ(recorder->LastSender(&DskCharacterListCheckboxEvent), Items()[1])
      << "the screen hears of the tick as of a click, to count the ticked heroes";
  Tap(XInput::XINPUT_GAMEPAD_X);
  EXPECT_FALSE(Items()[1]->GetCheckbox()->IsChecked()) << "a second press clears the box";
  EXPECT_EQ(recorder->Count(&DskCharacterListCheckboxEvent), 2u);
  recorder->RemoveObject(screen->GetSelectFrame(), 0);
  Down();
  ASSERT_EQ(Highlighted(), 2);
  Tap(XInput::XINPUT_GAMEPAD_X);
  EXPECT_FALSE(Items()[2]->GetCheckbox()->IsChecked()) << "a hero that cannot play is never ticked";

  Tap(XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER);
  EXPECT_TRUE(screen->GetSelectFrame()->GetSelectAllCheckbox()->IsChecked());
  EXPECT_TRUE(Items()[1]->GetCheckbox()->IsChecked());
  EXPECT_FALSE(Items()[2]->GetCheckbox()->IsChecked());
  Tap(XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER);
  EXPECT_FALSE(screen->GetSelectFrame()->GetSelectAllCheckbox()->IsChecked());
  EXPECT_FALSE(Items()[1]->GetCheckbox()->IsChecked());
}

TEST_F(SelectionPadTest, BGoesBackAndYPlaysOnlyThroughEnabledButtons) {
  struct Case {
    const char* name;
    int heroes;
    XInput::WORD button;
    bool leaves;
  } cases[] = {{"play without a hero", 0, XInput::XINPUT_GAMEPAD_Y, false},
               {"back", 0, XInput::XINPUT_GAMEPAD_B, true},
               {"play", 1, XInput::XINPUT_GAMEPAD_Y, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen each time, on the heroes saved so far.
    if (screen) app->RemoveObject(screen.Get(), Vyr::VYR_GROUP_MULTIPLE);
    screen.Reset();
    OpenWithPad(c.heroes);
    if (HasFatalFailure()) return;
    Tap(c.button);
    EXPECT_EQ(screen->IsLeaving(), c.leaves);
  }
}

TEST_F(SelectionPadTest, ARetirePromptOrAJoinPopupTakesThePadFromTheState) {
  struct Case {
    const char* name;
    std::function<Vyr::StrongRef<Vyr::Object>(DskCharacterSelectGUISingle&)> open;
  } cases[] = {{"retire prompt",
                [](DskCharacterSelectGUISingle& s) {
                  Vyr::Event request(&DskRetireCharacterRequestedEvent, 0, s.GetDetailsFrame());
                  s.ProcessEvent(&request);
                  return Vyr::StrongRef<Vyr::Object>(
                      s.FindObject(nullptr, DskRetireCharacterFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
                }},
               {"quick play popup", [](DskCharacterSelectGUISingle& s) {
                  Vyr::StrongRef<DskCharacterSelectQuickplayPopup> popup(new DskCharacterSelectQuickplayPopup);
                  s.InsertObject(popup.Get(), DskCharacterSelectGUIBase::CONTROLS);
                  return Vyr::StrongRef<Vyr::Object>(popup.Get());
                }}};
  OpenWithPad(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<Vyr::Object> window = c.open(*screen);
    ASSERT_TRUE(window);
    Left();
    EXPECT_EQ(state->GetFocus(), State::FOCUS_MAIN) << "the stick does not move the focus";
    Input().cursorX = 3;
    Input().cursorY = 4;
    Neutral();
    EXPECT_EQ(Pointer(), (std::pair<int32_t, int32_t>{3, 4})) << "the pointer stays where it was";
    screen->RemoveObject(window.Get(), Vyr::VYR_GROUP_MULTIPLE);
    Neutral();
    EXPECT_EQ(Pointer(), CentreOf(screen->GetPlayButton()));
  }
  Left();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_CREATE);
}

TEST_F(SelectionPadTest, BackOnThePadTheFocusReturnsWhereItWas) {
  OpenWithPad(3);
  Left();
  Up();
  Down();
  Down();
  ASSERT_EQ(Highlighted(), 2);
  // The mouse takes over: the state lets go and the pointer rules the highlight.
  Input().padMode = 0;
  controller->Update(0.016f);
  ASSERT_FALSE(state->active);
  log->Clear();
  Input().padMode = 1;
  Neutral();
  ASSERT_TRUE(state->active);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_LIST);
  EXPECT_EQ(Highlighted(), 0) << "the list starts again on the selected hero";
  EXPECT_TRUE(log->Contains("focus 2 -> 2"));

  // On the details buttons the focused one is kept.
  Right();
  Right();
  ASSERT_EQ(state->GetFocus(), State::FOCUS_DETAILS);
  Up();
  Vyr::GUIWidget* focused = state->GetFocused();
  Input().padMode = 0;
  controller->Update(0.016f);
  Input().padMode = 1;
  Neutral();
  EXPECT_EQ(state->GetFocus(), State::FOCUS_DETAILS);
  EXPECT_EQ(state->GetFocused(), focused);

  // Without its screen the state rests with no focus.
  Input().padMode = 0;
  controller->Update(0.016f);
  app->RemoveObject(screen.Get(), Vyr::VYR_GROUP_MULTIPLE);
  screen.Reset();
  ASSERT_EQ(state->GetScreen(), nullptr);
  Input().padMode = 1;
  controller->Update(0.016f);
  EXPECT_EQ(state->GetFocus(), State::FOCUS_NONE);
}

}  // namespace
