// The battle screen on the recording device: what Init builds and in which drawing order, the fade,
// the refusal of widget files of the wrong kind, the keyboard shortcuts under an open overlay window
// and what a hero's death takes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/change_round_bar.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/marker_run_event.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/cards_frame_settings.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/pause_window.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/influences/influence_group.h"
#include "tests/game/screens/battle_gui/battle/influence_fixture.h"
#include "tests/game/screens/battle_gui/battle/round_widgets_fixture.h"

namespace {

using Vyr::StrongRef;

// Index into InputState::keys for the key whose shortcut string the end-turn button reports as
// "E".
constexpr int kKeyE = 0x45;

// Records the events the screen reports to its observers.
class EventRecorder : public Vyr::Object {
 public:
  EventRecorder() : Vyr::Object("recorder") {}
  // Kinds are told apart by the address of their kKind object, not by a name. Other events pass
  // through unrecorded and get the same return value.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* record = static_cast<Vyr::Event*>(event);
    if (event->kind == &DskEventEndTurnToggled::kKind) endTurns.push_back(record->param);
    return 1;
  }
  // The param of each end-turn report in order of arrival; an empty list means that no press got
  // through.
  std::vector<int32_t> endTurns;
};

// Shared set-up for the screen tests. A test first puts the widget files it wants, then calls
// MakeHero and finally MakeScreen, because Init takes the finished hero and looks for the files
// while it builds. A test that leaves out a file or the companion sees how the screen manages
// without the widget concerned.
class BattleScreenTest : public RoundWidgetsTest::RoundWidgetsFixture {
 protected:
  void SetUp() override {
    RoundWidgetsFixture::SetUp();
    // A fatal assertion in the base only leaves the base's own function, so this one has to check
    // for it before going on.
    if (HasFatalFailure()) return;
    cardClass = new DskCardClass("sample_strike");
  }
  // Releases run from the dependent to what it depends on: the screen was built on the hero, and
  // the cards were initialised from the card class. The base goes last, when the test's own
  // references are gone.
  void TearDown() override {
    screen.Reset();
    held.clear();
    hero.Reset();
    cardClass.Reset();
    RoundWidgetsFixture::TearDown();
  }

  // A hero of class T with battle values and `cards` cards in hand; with a companion when asked.
  template <class T>
  DskCharacterDungeonComponent* MakeHero(int cards, bool withCompanion) {
    // Replaces the hero of an earlier pass, so tests that loop over cases drop their screen before
    // they call this again.
    hero = new T("hero");
    StrongRef<DskCharacterDungeonComponent> piles(new DskCharacterDungeonComponent("piles"));
    hero->InsertObject(piles.Get(), DskCharacterInstanceBase::COMPONENTS, 1);
    for (int i = 0; i < cards; ++i) {
      StrongRef<DskCardInstance> card(new DskCardInstance("card" + std::to_string(i)));
      // Card numbers start at 1, not 0: with three cards, "card0" gets 1 and "card2" gets 3.
      card->Init(cardClass.Get(), uint16_t(i + 1), false);
      piles->AddCard(card.Get(), PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
      // A second reference besides the pile's, so a card outlives a move between piles; tests that
      // loop clear the list after each pass.
      held.push_back(card);
    }
    if (withCompanion) {
      StrongRef<DskCharacterInstanceCompanion> companion(new DskCharacterInstanceCompanion("companion"));
      // The companion in the party is what makes Init offer the toggle button and list a teammate.
      hero->InsertObject(companion.Get(), DskCharacterInstanceBase::PARTY, 1);
    }
    // A borrowed pointer: the local reference ends here, and the component lives on through the
    // hero. It must not be used once the hero is replaced or released.
    return piles.Get();
  }
  void PutInfluenceBar() {
    StrongRef<DskInfluenceBar> bar(new DskInfluenceBar("Global influences"));
    bar->SetSize({400, 60});
    // The x of 3 is there to be overruled: Init centres the bar, so on a screen 1920 wide it lands
    // at (1920 - 400) / 2 = 760. The y of 20 is kept.
    bar->SetPosition({3, 20, 0});
    PutWidgetFile(DskBattleGUI::kGlobalInfluencesFile, bar.Get());
  }
  void PutToggleButton() {
    // Here it is the other way round from the influence bar: the x of 900 survives Init, while the
    // y of 0 is replaced by a place 160 above the foot of the screen.
    StrongRef<Vyr::GUIButton> toggle(new Vyr::GUIButton("Toggle", {900, 0, 0}));
    PutWidgetFile(DskBattleGUI::kToggleHandFile, toggle.Get());
  }
  void MakeScreen() {
    screen = new DskBattleGUI("Battle GUI");
    screen->Init(hero.Get());
  }
  // Names from the front of the group to its back, so a comparison checks both which widgets exist
  // and their order.
  std::vector<std::string> ElementNames() {
    std::vector<Vyr::Object*> members;
    screen->EnumObjects(DskBattleGUI::GUI_ELEMENTS, members);
    std::vector<std::string> names;
    for (Vyr::Object* member : members) names.push_back(member->GetName());
    return names;
  }
  // Searches for a part of a line in what was logged since the last Clear. Tests clear the log
  // just before the step they check, so that older messages can't satisfy it.
  bool Logged(const std::string& part) {
    for (const std::string& line : log->lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  StrongRef<DskCardClass> cardClass;
  // Held by its base class, so the same member serves the single and the co-op hero.
  StrongRef<DskCharacterInstanceBase> hero;
  std::vector<StrongRef<DskCardInstance>> held;
  StrongRef<DskBattleGUI> screen;
};

TEST_F(BattleScreenTest, InitBuildsTheWidgetsInDrawingOrderAndPlacesThem) {
  PutInfluenceBar();
  PutToggleButton();
  DskCharacterDungeonComponent* piles = MakeHero<DskCharacterInstanceSingle>(2, true);
  MakeScreen();

  // Group 0 is drawn from its back: the front member is drawn last, on top.
  EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Global influences", "Change round bar", "Toggle", "End turn",
                                                      "Discard Pile", "Draw Pile", "Hand"}));
  EXPECT_EQ(screen->GetLocalCharacter(), hero.Get());
  // Init was given the hero alone; the screen has to find the piles among the hero's components
  // itself.
  EXPECT_EQ(screen->GetLocalComponent(), piles);
  std::vector<Vyr::Object*> teammates;
  screen->EnumObjects(DskBattleGUI::TEAMMATES, teammates);
  ASSERT_EQ(teammates.size(), 1u);
  EXPECT_EQ(teammates[0]->GetName(), "companion");

  // Expected places are worked out from the screen size in use, so they hold at other sizes. At a
  // height of 1080 the piles would stand at y = 758 and the buttons at y = 920.
  const Vyr::Point2D<float> size = DskInformationBar::GetScreenSize();
  DskInfluenceBar* bar = screen->GetGlobalInfluences();
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->GetPosition().x, (size.x - 400) * 0.5f);
  EXPECT_FLOAT_EQ(bar->GetPosition().y, 20);
  EXPECT_FLOAT_EQ(screen->GetDrawPile()->GetPosition().y, size.y - 322);
  EXPECT_FLOAT_EQ(screen->GetDiscardPile()->GetPosition().y, size.y - 322);
  EXPECT_FLOAT_EQ(screen->GetEndTurnButton()->GetPosition().y, size.y - 160);
  EXPECT_FLOAT_EQ(screen->GetToggleButton()->GetPosition().y, size.y - 160);
  EXPECT_FLOAT_EQ(screen->GetToggleButton()->GetPosition().x, 900);

  // The end-turn button waits for the turn; the piles show their counts and shortcuts.
  EXPECT_FALSE(screen->GetEndTurnButton()->GetButton()->IsEnabled());
  // Id 0 is the button's state for ending the turn; it becomes 1 when an ended turn may be taken
  // back.
  EXPECT_EQ(screen->GetEndTurnButton()->GetEventId(), 0);
  EXPECT_EQ(screen->GetEndTurnButton()->GetShortcutString(), "E");
  EXPECT_EQ(screen->GetDrawPile()->GetShortcutString(), "Z");
  EXPECT_EQ(screen->GetDiscardPile()->GetShortcutString(), "X");
  EXPECT_EQ(screen->GetToggleButton()->GetEventId(), 4);
  EXPECT_EQ(screen->GetToggleButton()->GetLabel(), "battle_gui_toggle_companion");

  // The toggle button fades with the screen.
  screen->Update(0.1f);
  EXPECT_EQ(Vyr::Cast<Vyr::GUIButton>(screen->GetToggleButton())->GetFilterColor().a(), 0);
  screen->visible = true;
  screen->Update(0.25f);
  // A quarter of a second gives a fade of 0.5, and 255 * 0.5 = 127.5 is cut to 127, or 0x7F.
  // Fading touches the alpha byte alone; the colour stays white.
  EXPECT_EQ(Vyr::Cast<Vyr::GUIButton>(screen->GetToggleButton())->GetFilterColor().argb, 0x7FFFFFFFu);

  // A second Init builds nothing more.
  screen->Init(hero.Get());
  EXPECT_EQ(ElementNames().size(), 7u);
}

// The tooltip names the key or the pad button that switches the hands: the left shoulder.
TEST_F(BattleScreenTest, TheToggleButtonsLabelAndTooltipFollowTheInputDevice) {
  // The table text holds the placeholder \1, which the screen fills with the name of the key or
  // pad button. The strings are loaded before MakeScreen so that the lookup can find them.
  const std::string strings =
      "battle_gui_toggle_ttip_companion = \"Companion (\\1)\"\nbattle_gui_toggle_ttip_player = \"Hero (\\1)\"\n";
  StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
  ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  PutToggleButton();
  MakeHero<DskCharacterInstanceSingle>(2, true);
  MakeScreen();
  Vyr::GUIWidget* toggle = screen->GetToggleButton();
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->GetLabel(), "battle_gui_toggle_companion");
  // The label is a string id; the tooltip, a looked-up text, shows as it is.
  EXPECT_TRUE(toggle->GetUseTable());
  EXPECT_EQ(toggle->GetDisplayTooltip(), "Companion (J)");
  root->GetInputState().padMode = 1;
  // The change of device is picked up in Update, so the label and tooltip are read after one short
  // frame.
  screen->Update(0.01f);
  // Either hand is accepted after the switch, but the label and tooltip must agree: the
  // companion's pad label goes with "Companion", the player's with "Hero".
  const bool companion = toggle->GetLabel() == "battle_gui_toggle_companion_pad";
  EXPECT_EQ(toggle->GetLabel(), companion ? "battle_gui_toggle_companion_pad" : "battle_gui_toggle_player_pad");
  EXPECT_EQ(toggle->GetDisplayTooltip(), companion ? "Companion (\\sz4)" : "Hero (\\sz4)");
  root->GetInputState().padMode = 0;
}

TEST_F(BattleScreenTest, AHeroWithoutCompanionGetsNoToggleButton) {
  // The file is present, so the missing button can only come from the missing companion.
  PutToggleButton();
  MakeHero<DskCharacterInstanceSingle>(0, false);
  MakeScreen();
  EXPECT_FALSE(screen->GetToggleButton());
  EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Change round bar", "End turn", "Discard Pile", "Draw Pile", "Hand"}));
}

TEST_F(BattleScreenTest, WidgetFilesOfTheWrongKindAreRefusedAndTheScreenWorksWithout) {
  // A text widget where the influence bar belongs, a settings record where a widget belongs.
  StrongRef<Vyr::GUITextWidget> text(new Vyr::GUITextWidget("not a bar"));
  PutWidgetFile(DskBattleGUI::kGlobalInfluencesFile, text.Get());
  StrongRef<DskCardsFrameSettings> settings(new DskCardsFrameSettings("not a widget"));
  PutWidgetFile(DskBattleGUI::kToggleHandFile, settings.Get());
  MakeHero<DskCharacterInstanceSingle>(1, true);
  // Leaves just the messages of the Init that follows.
  log->Clear();
  MakeScreen();

  EXPECT_FALSE(screen->GetGlobalInfluences());
  EXPECT_FALSE(screen->GetToggleButton());
  // Refused by the root's class, before its object was made.
  EXPECT_TRUE(Logged("defined in stream is not a DskInfluenceBar"));
  // For the toggle file the demand is a GUIWidget of some kind, not a button; the settings record
  // fails even that.
  EXPECT_TRUE(Logged("defined in stream is not a " + Vyr::GUIWidget::StaticClass()->GetName()));
  EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Change round bar", "End turn", "Discard Pile", "Draw Pile", "Hand"}));
  screen->visible = true;
  // Five frames of 0.1 s at double speed add up to a full fade, run with both optional widgets
  // missing.
  for (int i = 0; i < 5; ++i) screen->Update(0.1f);
  EXPECT_FLOAT_EQ(screen->GetFade(), 1.0f);
}

TEST_F(BattleScreenTest, FadeZeroKeepsTheHandDownAndTheWidgetsClear) {
  MakeHero<DskCharacterInstanceSingle>(2, false);
  MakeScreen();
  DskBattleCardHand* hand = screen->GetLocalHand();

  // The screen starts out not visible, so time passing leaves the fade at 0.
  screen->Update(0.1f);
  EXPECT_FLOAT_EQ(screen->GetFade(), 0.0f);
  EXPECT_FLOAT_EQ(hand->shownFactor, 0.0f);
  // The hidden hand is moved down from its home by a share of its own height, so the distance
  // follows the hand's size.
  EXPECT_FLOAT_EQ(hand->GetPosition().y, hand->home.y + hand->GetSize().y * DskBattleCardHand::kHiddenDrop);
  EXPECT_FLOAT_EQ(screen->GetDrawPile()->GetAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(screen->GetDiscardPile()->GetAlpha(), 0.0f);
  EXPECT_EQ(screen->GetEndTurnButton()->GetButton()->GetFilterColor().a(), 0);

  // "Visible" fades the screen in at twice the frame time per second.
  screen->visible = true;
  screen->Update(0.25f);
  EXPECT_FLOAT_EQ(screen->GetFade(), 0.5f);
  EXPECT_EQ(screen->GetEndTurnButton()->GetButton()->GetFilterColor().argb, 0x7FFFFFFFu);
  screen->Update(0.25f);
  EXPECT_FLOAT_EQ(screen->GetFade(), 1.0f);
  EXPECT_FLOAT_EQ(hand->shownFactor, 1.0f);
  // The easing depends on the direction: this one while the hand comes up, EaseBackInOut once the
  // screen is closing.
  EXPECT_EQ(hand->positionEasing, &Vyr::EaseInOutQuad);
  EXPECT_FLOAT_EQ(screen->GetDrawPile()->GetAlpha(), 1.0f);
  EXPECT_EQ(screen->GetEndTurnButton()->GetButton()->GetFilterColor().argb, 0xFFFFFFFFu);

  // Closing doesn't hide the screen at once; it turns the fade round, and 0.25 s takes it from 1.0
  // to 0.5.
  screen->CloseBattleUI();
  screen->Update(0.25f);
  EXPECT_FLOAT_EQ(screen->GetFade(), 0.5f);
  EXPECT_EQ(hand->positionEasing, &Vyr::EaseBackInOut);
}

TEST_F(BattleScreenTest, ShortcutEEndsTheTurnUnlessAnOverlayWindowIsOpen) {
  // Made under its instance name and never passed to the screen, so the screen has to find the
  // overlay by itself.
  StrongRef<DskGameCommonGUI> overlay(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  MakeHero<DskCharacterInstanceSingle>(0, false);
  MakeScreen();
  StrongRef<EventRecorder> recorder(new EventRecorder());
  screen->AddObserver(recorder.Get());
  Vyr::InputState& input = root->GetInputState();
  auto pressE = [&] {
    // Cleared before each press, so that its value afterwards shows whether this press claimed the
    // mouse input.
    input.blocked = 0;
    input.keys[kKeyE] = Vyr::KEY_PRESSED;
    screen->Update(0.01f);
    // Released by hand, since nothing in this test advances the input state; otherwise the next
    // frame would see the press again.
    input.keys[kKeyE] = 0;
  };

  // Disabled before the turn: nothing.
  pressE();
  EXPECT_TRUE(recorder->endTurns.empty());

  screen->turnActive = true;
  // From here on the button is enabled, so the open pause window is the one thing left to stop the
  // next press.
  screen->UpdateEndTurnButton(true);
  StrongRef<DskPauseWindow> pause(new DskPauseWindow(true));
  overlay->InsertObject(pause.Get(), DskGameCommonGUI::GUI_ELEMENTS, 0);
  pressE();
  EXPECT_TRUE(recorder->endTurns.empty());
  // A press refused because of the window must not claim the mouse either.
  EXPECT_EQ(input.blocked, 0);

  overlay->RemoveObject(pause.Get());
  pressE();
  // One entry in the list shows that the two earlier presses weren't stored up and reported late.
  EXPECT_EQ(recorder->endTurns, std::vector<int32_t>{0});
  // The key took the frame's mouse input, as a click would.
  EXPECT_EQ(input.blocked, 1);

  input.blocked = 0;
}

// The state answers an ended turn: a co-op hero, whose teammates still play, may take it back; alone
// the turn drains at once, so the button keeps its words and is disabled instead of offering nothing.
TEST_F(BattleScreenTest, AnEndedTurnIsOfferedBackOnlyToACoopHero) {
  struct Case {
    const char* name;
    bool coop;
    int32_t eventId;
    const char* label;
    bool enabled;
  };
  for (const Case& c : {Case{"co-op hero", true, 1, "battle_gui_unend_turn", true},
                        Case{"single hero", false, 0, "battle_gui_end_turn", false}}) {
    SCOPED_TRACE(c.name);
    if (c.coop)
      MakeHero<DskCharacterInstanceMultiLocal>(0, false);
    else
      MakeHero<DskCharacterInstanceSingle>(0, false);
    MakeScreen();
    screen->turnActive = true;
    screen->UpdateEndTurnButton(true);
    // The turn is opened and then ended while turnActive stays true, which is the state between a
    // player's own end and the end of the round.
    screen->UpdateEndTurnButton(false);
    DskEndTurnButton* button = screen->GetEndTurnButton();
    EXPECT_EQ(button->GetEventId(), c.eventId);
    // The id is kept both on the widget and on its inner button, and the two must not drift apart.
    EXPECT_EQ(button->GetButton()->GetEventId(), c.eventId);
    EXPECT_EQ(button->GetLabel(), c.label);
    EXPECT_EQ(button->GetButton()->IsEnabled(), c.enabled);
    // The screen goes before the next pass replaces the hero it was built on.
    screen.Reset();
    held.clear();
  }
}

TEST_F(BattleScreenTest, ADeadCoopHeroLosesHandAndInputASingleHeroKeepsItsTurn) {
  struct Case {
    const char* name;
    bool coop;
  };
  for (const Case& c : {Case{"co-op hero", true}, Case{"single hero", false}}) {
    SCOPED_TRACE(c.name);
    DskCharacterDungeonComponent* piles = c.coop ? MakeHero<DskCharacterInstanceMultiLocal>(3, false)
                                                 : MakeHero<DskCharacterInstanceSingle>(3, false);
    MakeScreen();
    screen->turnActive = true;
    screen->UpdateEndTurnButton(true);
    screen->SetCardsInteractive(true);

    // Another marker changes nothing.
    StrongRef<DskMarkerRunEvent> other(new DskMarkerRunEvent("Battle abandoned"));
    DskCharacterRunEventPushedEvent otherPushed(hero.Get(), other.Get());
    screen->ProcessEvent(&otherPushed);
    EXPECT_EQ(piles->PileSize(PILE_HAND), 3u);

    StrongRef<DskMarkerRunEvent> death(new DskMarkerRunEvent("Character Death"));
    DskCharacterRunEventPushedEvent pushed(hero.Get(), death.Get());
    screen->ProcessEvent(&pushed);
    // Both heroes lose their hand, and the three cards go to the discard pile rather than
    // vanishing. The cases differ in what follows: only the co-op hero's turn is ended.
    EXPECT_EQ(piles->PileSize(PILE_HAND), 0u);
    EXPECT_EQ(piles->PileSize(PILE_DISCARD), 3u);
    EXPECT_EQ(piles->turnEnded, c.coop);
    // The ended turn reached the screen through the hero: no more dragging, no more ending.
    EXPECT_EQ(screen->GetLocalHand()->draggable, !c.coop);
    // Id 0 means the turn can still be ended. The co-op hero's button has moved on to another id,
    // as its turn is already over.
    EXPECT_EQ(screen->GetEndTurnButton()->GetEventId() == 0, !c.coop);
    screen.Reset();
    held.clear();
  }
}

TEST_F(BattleScreenTest, ClickingThePilesOpensThemWithTheirShortcuts) {
  StrongRef<DskGameCommonGUI> overlay(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  MakeHero<DskCharacterInstanceSingle>(0, false);
  MakeScreen();
  // Sent straight to the screen with the discard pile as its source, in place of a real mouse
  // click.
  Vyr::Event click(&Vyr::GUIEventActivated, 3, screen->GetDiscardPile());
  EXPECT_EQ(screen->ProcessEvent(&click), 0);
  std::vector<Vyr::Object*> elements;
  // The window opens in the overlay's list, not among the battle screen's own elements.
  overlay->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, elements);
  ASSERT_FALSE(elements.empty());
  auto* window = Vyr::Cast<DskCardsFrame>(elements.front());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetTitle(), "discard_pile");

  // Without battle values there is nothing to show.
  StrongRef<DskBattleGUI> empty(new DskBattleGUI("Battle GUI"));
  log->Clear();
  empty->ShowCardPile(PILE_DRAW);
  EXPECT_TRUE(Logged("DskBattleGUI::ShowCardPile -> m_wpLocalCharacterDungComponent is nullptr"));
}

TEST_F(BattleScreenTest, AnOwnerlessInfluenceGroupFillsTheGlobalBarAnOwnedOneDoesNot) {
  PutInfluenceBar();
  MakeHero<DskCharacterInstanceSingle>(0, false);
  MakeScreen();
  screen->Update(0.01f);
  // One frame has cleared the flag, so the IsDirty check further down answers for the event alone.
  ASSERT_FALSE(screen->IsDirty());
  StrongRef<DskInfluenceClass> cls(new DskInfluenceClass("spikes"));
  StrongRef<InfluenceTest::TestInfluence> influence(new InfluenceTest::TestInfluence("spikes"));
  influence->Init(cls.Get(), 0);

  // The hero's group belongs to the hero's addon, not to the battle's bar.
  StrongRef<DskInfluenceGroup> owned(new DskInfluenceGroup(hero.Get()));
  ASSERT_TRUE(owned->AddInfluence(influence.Get(), 1));
  Vyr::Event ownedChange(&InfluenceGroupChanged, 0, owned.Get());
  screen->ProcessEvent(&ownedChange);
  EXPECT_TRUE(screen->GetGlobalInfluences()->Widgets().Members().empty());
  // The owned group still marks the screen for a refresh, although the global bar stays empty.
  EXPECT_TRUE(screen->IsDirty());
  // The same influence is used again below, so it leaves the first group before it joins the
  // second.
  owned->RemoveInfluence(influence.Get());

  // Made without an owner, which is what sends its influences to the global bar.
  StrongRef<DskInfluenceGroup> global(new DskInfluenceGroup());
  ASSERT_TRUE(global->AddInfluence(influence.Get(), 1));
  Vyr::Event change(&InfluenceGroupChanged, 0, global.Get());
  screen->ProcessEvent(&change);
  EXPECT_EQ(screen->GetGlobalInfluences()->Widgets().Members().size(), 1u);
}

}  // namespace
