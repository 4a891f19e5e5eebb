// The co-op selection's running join: the popup's status and buttons frame by frame, the second
// button once quick play passes 99, the cancel, and a finished join leaving for the party screen with
// its sound; and the screen's other ways: retiring a hero, creating one, the out-of-date prompt, the
// interface reload and the town's billboard.
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"

#include <gtest/gtest.h>

#include "game/screens/characters/character_create_gui.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/coop_screens/join_popups.h"
#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "engine/storage/input_state.h"
#include "engine/storage/string_table.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/character_details_multi_frame.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_list_widget.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/run/loader_saver.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/coop_screens/character_select_custom_popup.h"
#include "game/screens/coop_screens/character_select_join_popup.h"
#include "game/screens/coop_screens/character_select_quickplay_popup.h"
#include "game/screens/services/game_version_check.h"
#include "game/screens/services/out_of_date_widget.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "launcher/app/app.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/pause_window.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/coop_net/party_fixture.h"
#include "tools/content_builder/dsk_character_details_content.h"
#include "tools/content_builder/dsk_character_select_content.h"
#include "tools/content_builder/dsk_join_popup_frames.h"
#include "tools/content_builder/dsk_character_select_multi_content.h"

namespace {

using Vyr::StrongRef;

// A flow whose state the test sets.
class ScriptedJoin : public DskLobbyJoin {
 public:
  // All scripted joins share the name "scripted"; the tests tell them apart by the pointer that
  // Begin returns.
  explicit ScriptedJoin(Vyr::Multiplayer& multiplayer) : DskLobbyJoin(multiplayer, "scripted") {}
  void Start() override { ++starts; }
  // Ignores the elapsed time and only counts the call, so a scripted join never moves on by
  // itself. The cancel test reads the counter to show that the screen stops driving a join it has
  // let go.
  int Update(Vyr::VyrTime) override {
    ++updates;
    return 1;
  }
  int32_t GetState() const override { return state; }
  bool IsAcknowledging() const override { return acknowledging; }
  std::string GetStatusTextId() const override { return "quickplay_join_searching"; }
  DskLobbyJoinResult GetResult() override { return result; }
  // Plain exactly while no progress is set. Giving progress a value therefore changes two answers
  // at once: the status stops being plain and GetProgressText has something to show.
  bool IsStatusPlain() const override { return !progress; }
  std::optional<std::string> GetProgressText() const override { return progress; }

  // Starts as running, so the screen merely shows the join until a test sets STATE_FINISHED. No
  // test needs to pass through other states.
  int32_t state = STATE_RUNNING;
  bool acknowledging = false;
  std::optional<std::string> progress;
  // Handed out as it stands when the screen asks. A test that cares about the result fills it
  // before it sets the finished state, because the screen takes the result in the update that sees
  // that state.
  DskLobbyJoinResult result;
  int starts = 0, updates = 0;
};

// A version check whose answer the test sets.
class StaleVersion : public DskGameVersionCheck {
 public:
  StaleVersion() : DskGameVersionCheck("Version checker") {}
  bool NeedsUpdate() override { return stale; }
  // Tests set this before they build a screen, since the prompt is looked for right after
  // construction, without an update in between.
  bool stale = true;
};

// Puts the selection screen into a running app on top of the co-op party fixture. Most tests drive
// the screen directly with Update and ProcessEvent. Several replace it with a new one after saving
// heroes; that replacement is held by the test alone and is not in the app's layers, while the one
// from SetUp still is.
class CharacterSelectMultiTest : public CoopTest::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    // A fatal assertion inside the base SetUp only returns from that function, so it has to be
    // asked for here before the fixture's objects are used.
    if (HasFatalFailure()) return;
    // The screen's own files, so that its lists pass their items' events on as in the game.
    auto* package = new VyrTest::MemoryPackage();
    // The package goes in before the screen is built, because the screen's controls come from
    // these files.
    Vyr::Root::Get()->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildCoopSelectFrame(bytes));
    package->Put(Vyr::Content::kCoopSelectFrame, bytes);
    ASSERT_TRUE(Vyr::Content::BuildCoopSelectButtons(bytes));
    package->Put(Vyr::Content::kCoopSelectButtons, bytes);
    ASSERT_TRUE(Vyr::Content::BuildCharacterListItem(bytes));
    package->Put(Vyr::Content::kCharacterListItem, bytes);
    // Both popup layouts are stored, as Begin can open either one: the plain frame for a custom
    // join and the advanced one for quick play.
    for (bool advanced : {false, true}) {
      ASSERT_TRUE(Vyr::Content::BuildJoinPopupFrame(advanced, false, bytes));
      package->Put(advanced ? Vyr::Content::kJoinPopupAdvancedFrame : Vyr::Content::kJoinPopupFrame, bytes);
    }
    app = new OrvApp("Duskvane");
    Vyr::Root::Get()->InsertObject(app);
    // Makes the selection the navigator's current screen, which is why the transitions queued
    // later carry it as their origin.
    GoToScreen(SCREEN_CHARACTER_SELECTION_MULTI);
    screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
    // Being among the active layers lets the tests see the screen disappear from the app when the
    // navigator switches.
    app->InsertObject(screen.Get(), Vyr::App::ACTIVE_LAYERS);
  }
  void TearDown() override {
    // Takes the fixture down from the inside out: the test's reference to the screen, the app's
    // layers, the app itself, then the party below it. The app is still null when SetUp gave up
    // early, hence the check.
    screen.Reset();
    if (app) {
      app->RemoveAllGroups(true);
      Vyr::Root::Get()->RemoveObject(app);
    }
    PartyFixture::TearDown();
  }
  // The transition the screen queued, once the navigator has taken it up.
  DskGUIScreenTransition* Queued() {
    // An already active transition is returned untouched. Otherwise one update of zero length lets
    // the navigator take up the queued one without using any of its fade time. The result is null
    // when nothing is queued or the active transition has another type.
    auto* transition = dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition());
    if (transition) return transition;
    navigator->Update(0.0f);
    return dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition());
  }
  // Saves a hero of each class in the co-op slots, one a second apart.
  void SaveHeroes(const std::vector<std::string>& classes) {
    // Save ids are time stamps written as digits. Counting up gives 20240101000000, 20240101000001
    // and so on, so each hero gets an id of its own.
    int64_t stamp = 20240101000000ll;
    for (const std::string& cls : classes) {
      Member& owner = AddMember(cls);
      // A failed assertion here leaves only this helper, not the calling test. The callers notice
      // it through their own checks of the hero count or the selection.
      ASSERT_TRUE(DskLoaderSaver::SaveCharacter(owner.hero.Get(), 1, std::to_string(stamp++)));
    }
    // Saving runs on its own thread. Without the wait a screen built next could read the slots
    // before the heroes are in them.
    saves->WaitForSaveThread();
  }
  // A town with the camera frames the screen moves to, standing at the character-select view.
  StrongRef<DskTown> MakeTown() {
    StrongRef<DskTown> town(new DskTown("town"));
    // Raised by 1000 before each use, so the four frames stand at 1000, 2000, 3000 and 4000 and no
    // two share a position.
    float x = 0;
    for (const char* name : {"Select Char", "Create Char", "Town Mid", "Town Mid 1610"}) {
      auto* frame = new EmwTownCameraFrame(name);
      frame->position = {x += 1000, 0, 0};
      town->InsertObject(frame, EmwTown::CAMERA_FRAMES, 1);
    }
    EmwTownCameraFrame* select = town->FindCameraFrame("Select Char");
    // Start and target are the same frame, so a later change of the target can only come from the
    // transition under test.
    town->SetCameraFrames(select, select, true, 1.0f);
    return town;
  }
  std::vector<Vyr::Object*> Screens() {
    std::vector<Vyr::Object*> layers;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
    return layers;
  }
  // Opens the popup with a new scripted join and returns a plain pointer. The screen holds the
  // join and drops it on cancel or finish, so a test that reads the join afterwards must take a
  // StrongRef of its own first.
  ScriptedJoin* Begin(bool quickplayPopup) {
    auto* join = new ScriptedJoin(multiplayer);
    screen->ShowJoinPopup(join, quickplayPopup);
    return join;
  }

  // A plain pointer, inserted into the root by SetUp and removed by TearDown. It stays null if
  // SetUp stops before the app is made.
  OrvApp* app = nullptr;
  StrongRef<DskCharacterSelectGUIMulti> screen;
};

// Pins the edges of the parser: a leading minus is accepted but a plus or a space is not, and one
// stray character spoils the whole text. 2147483647 is the largest 32-bit value and passes;
// 2147483648 no longer fits and gives no value instead of wrapping round.
TEST(CharacterSelectMultiProgress, OnlyAWholeDecimalNumberCounts) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {{"99", 99}, {"100", 100}, {"-5", -5}, {"0", 0}, {"", std::nullopt}, {"-", std::nullopt},
               {"12a", std::nullopt}, {" 12", std::nullopt}, {"+12", std::nullopt},
               {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(DskCharacterSelectGUIMulti::ParseProgress(c.text), c.value) << c.text;
}

TEST_F(CharacterSelectMultiTest, TheSecondButtonAppearsOnceQuickPlayPasses99) {
  ScriptedJoin* join = Begin(true);
  // Showing the popup is what starts the join, once and before any update.
  EXPECT_EQ(join->starts, 1);
  auto* popup = Vyr::Cast<DskCharacterSelectQuickplayPopup>(screen->GetPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetName(), "Join Popup");
  // Three texts that must not bring up the button: one that is no number, one too large for 32
  // bits, and 99 itself, since the button needs more than 99.
  for (const char* progress : {"abc", "99999999999", "99"}) {
    join->progress = progress;
    screen->Update(0.05f);
    EXPECT_FALSE(popup->IsSecondShown()) << progress;
  }
  join->progress = "40";
  screen->Update(0.05f);
  // With progress set the status is no longer plain, so the label shows finished text and must not
  // look it up in the string table.
  EXPECT_EQ(popup->GetLabel()->GetUseTable(), false) << "the progress fills the status text";
  // The first value above the limit; a single update is enough to show the button.
  join->progress = "100";
  screen->Update(0.05f);
  EXPECT_TRUE(popup->IsSecondShown());

  // While a joiner is acknowledged both buttons wait.
  join->acknowledging = true;
  screen->Update(0.05f);
  EXPECT_FALSE(popup->GetCancelButton()->IsEnabled());
  EXPECT_FALSE(popup->GetSecondButton()->IsEnabled());
  // The wait lasts only as long as the flag is set: the next update gives Cancel back.
  join->acknowledging = false;
  screen->Update(0.05f);
  EXPECT_TRUE(popup->GetCancelButton()->IsEnabled());
}

TEST_F(CharacterSelectMultiTest, CancellingClosesThePopupAndLetsTheJoinGo) {
  // The test holds the join and the popup itself, because cancelling makes the screen drop both
  // and the checks below still read them.
  StrongRef<ScriptedJoin> join(Begin(false));
  StrongRef<DskCharacterSelectJoinPopup> popup(screen->GetPopup());
  ASSERT_NE(popup.Get(), nullptr);
  EXPECT_NE(Vyr::Cast<DskCharacterSelectCustomPopup>(popup.Get()), nullptr);
  // The event is built by hand with the id and source of a real click, so no mouse input or layout
  // is involved.
  Vyr::Event cancel(&Vyr::GUIEventActivated, DskCharacterSelectJoinPopup::kCancelId, popup->GetCancelButton());
  popup->ProcessEvent(&cancel);
  EXPECT_EQ(screen->GetJoin(), nullptr);
  EXPECT_EQ(screen->GetPopup(), nullptr);
  // No parent left means the popup was taken out of the screen, not just forgotten by its pointer.
  EXPECT_EQ(popup->GetParentCount(), 0u);
  // Read after the cancel, so that any further call would show. The following screen update must
  // leave the count as it is.
  const int updates = join->updates;
  screen->Update(0.05f);
  EXPECT_EQ(join->updates, updates);
}

// The join popup is modal though it lives in the screen: Escape under it leaves it to the popup and
// opens no pause window; once it is gone, Escape pauses again.
TEST_F(CharacterSelectMultiTest, EscapeWithAJoinPopupOpenDoesNotPause) {
  StrongRef<DskGameCommonGUI> gui(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  auto pauseWindow = [&] { return gui->FindObject(nullptr, DskPauseWindow::StaticClass()); };
  // Plays one frame with Escape freshly pressed. The input's block is lifted first so that the
  // overlay can see the key, and the key is cleared afterwards so that the next frame does not
  // count it again.
  auto pressEscape = [&] {
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.blocked = 0;
    input.keys[27] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    gui->Update(0.016f);
    input.keys[27] = 0;
  };
  // Both kinds are tried because each popup is a class of its own and either one must hold the
  // pause window back.
  for (bool quickplay : {false, true}) {
    SCOPED_TRACE(quickplay ? "quick play popup" : "custom join popup");
    Begin(quickplay);
    StrongRef<DskCharacterSelectJoinPopup> popup(screen->GetPopup());
    ASSERT_NE(popup.Get(), nullptr);
    EXPECT_FALSE(popup->IsAbandoned());
    EXPECT_FALSE(gui->CanOpenPauseMenu());
    pressEscape();
    EXPECT_EQ(pauseWindow(), nullptr);
    // Only the overlay was updated, so a popup that is still there shows that the pause handling
    // did not close it.
    EXPECT_EQ(screen->GetPopup(), popup.Get());
    // Cancelled at the end of each round, so the next one starts without a popup and the check
    // after the loop sees a free screen.
    Vyr::Event cancel(&Vyr::GUIEventActivated, DskCharacterSelectJoinPopup::kCancelId, popup->GetCancelButton());
    popup->ProcessEvent(&cancel);
    ASSERT_EQ(screen->GetPopup(), nullptr);
  }
  EXPECT_TRUE(gui->CanOpenPauseMenu());
  // The same key press now opens the window. This proves that the nulls in the loop came from the
  // popup and not from a key that never arrived.
  pressEscape();
  EXPECT_NE(pauseWindow(), nullptr);
}

// Follows one join from running to the switch of screens: the result is kept, the join dropped,
// the transition queued, and only the navigator's run takes the selection off the app.
TEST_F(CharacterSelectMultiTest, AFinishedJoinQueuesThePartyScreenWithItsResult) {
  StrongRef<DskTown> town = MakeTown();
  Member& player = AddMember("knight");
  ScriptedJoin* join = Begin(false);
  // Set while the join still runs, so the next update also shows that a result is not taken before
  // the finished state.
  join->result.localCharacter = player.hero.Get();
  screen->Update(0.05f);
  EXPECT_EQ(screen->GetFinishedResult(), nullptr) << "a running join is only shown";
  // The join pointer must not be used after the next update, which makes the screen let the join
  // go.
  join->state = DskLobbyJoin::STATE_FINISHED;
  screen->Update(0.05f);
  EXPECT_EQ(screen->GetJoin(), nullptr) << "the finished join is let go";
  ASSERT_NE(screen->GetFinishedResult(), nullptr);
  EXPECT_EQ(screen->GetFinishedResult()->localCharacter.Get(), player.hero.Get());
  EXPECT_TRUE(screen->IsLeaving());
  auto* transition = dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition());
  if (!transition) {
    navigator->Update(0.0f);
    transition = dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition());
  }
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->from, SCREEN_CHARACTER_SELECTION_MULTI);
  EXPECT_EQ(transition->to, SCREEN_GAME_LOBBY_MULTI);
  EXPECT_EQ(transition->fade, FADE_TIMED);
  EXPECT_FLOAT_EQ(transition->fadeOutTime, 0.6f);
  EXPECT_FLOAT_EQ(transition->fadeInTime, 0.0f);
  // Two seconds cover the fade-out of 0.6 s and the fade-in of zero, so the switch has happened
  // afterwards.
  RunNavigator(2.0f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_GAME_LOBBY_MULTI);
  // The town has a separate middle frame for narrow displays, and the test picks by the same
  // aspect check, so it holds on either shape.
  EXPECT_EQ(town->GetTargetFrame(), town->FindCameraFrame(IsNarrowAspectRatio() ? "Town Mid 1610" : "Town Mid"));
  EXPECT_EQ(screen->GetPopup(), nullptr);
  std::vector<Vyr::Object*> layers;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
  // The test's own reference keeps the screen alive here, so its pointer can still be compared
  // with the layers.
  EXPECT_EQ(std::count(layers.begin(), layers.end(), screen.Get()), 0) << "the selection leaves at the switch";
}

TEST_F(CharacterSelectMultiTest, AFinishedJoinPlaysItsSoundOnceWhileTheSoundDeviceIsUp) {
  StrongRef<Vyr::Sound> joined = DungeonTest::ManagedSound(DskCharacterSelectGUIMulti::kJoinedSound);
  DungeonTest::RecordingSoundOutput sounds;
  // Replaces the global sound output with a local recorder, which has to be unset again before the
  // recorder goes out of scope.
  EmwSoundOutput::Set(&sounds);
  // Both rounds use the same screen, so the second also shows that a screen which has finished one
  // join accepts another.
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    sounds.ready = ready;
    sounds.plays.clear();
    ScriptedJoin* join = Begin(false);
    screen->Update(0.05f);
    EXPECT_TRUE(sounds.plays.empty()) << "a running join is silent";
    join->state = DskLobbyJoin::STATE_FINISHED;
    screen->Update(0.05f);
    // A second update after the finish would repeat the sound if the screen did not play it only
    // once.
    screen->Update(0.05f);
    // With the device up there is exactly one play; with it down the finish stays silent and
    // nothing is kept for later.
    ASSERT_EQ(sounds.plays.size(), ready ? 1u : 0u);
    if (ready) {
      EXPECT_EQ(sounds.plays[0].sound, joined.Get());
      EXPECT_FLOAT_EQ(sounds.plays[0].volume, 1.0f);
      EXPECT_FALSE(sounds.plays[0].loop);
    }
  }
  EmwSoundOutput::Set(nullptr);
}

TEST_F(CharacterSelectMultiTest, RetiringAHeroWithoutAScoreTakesItOffTheList) {
  SaveHeroes({"knight", "mage"});
  // The screen from SetUp was built while the slots were still empty, so a new one is needed to
  // list the saved heroes.
  screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
  ASSERT_EQ(screen->Characters().size(), 2u);
  DskCharacterInstanceBase* retired = screen->GetSelectedCharacter();
  ASSERT_NE(retired, nullptr);
  // A precondition, not the result: the hero has to be a fresh one for the retirement to stay on
  // this screen.
  ASSERT_EQ(retired->GetCharParam(CP_XP), 0);
  // Copied as a string, since the hero object may be gone once it is retired.
  const std::string retiredId = retired->GetSaveId();
  Vyr::Event retire(&Vyr::GUIEventActivated, DskCharacterSelectGUIMulti::RETIRE_LEGACY, screen->GetCustomButton());
  EXPECT_EQ(screen->ProcessEvent(&retire), 0);
  EXPECT_FALSE(screen->IsLeaving());
  ASSERT_EQ(screen->Characters().size(), 1u);
  EXPECT_NE(screen->Characters().front()->GetSaveId(), retiredId);
  // The list widget is checked as well as the characters, because the two are separate and have to
  // shrink together.
  ASSERT_EQ(screen->GetSelectFrame()->GetList()->Items().size(), 1u);
  EXPECT_EQ(screen->GetSelectedCharacter(), screen->Characters().front()) << "the next hero is selected";

  // The details frame's retire asks first; the confirmed prompt retires the selected hero.
  screen->OpenRetirePrompt();
  auto* prompt =
      Vyr::Cast<DskRetireCharacterFrame>(screen->FindObject(nullptr, DskRetireCharacterFrame::StaticClass()));
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetName(), "Retire");
  // Retires the one hero left, which covers the step to an empty screen: no characters, no
  // selection.
  prompt->Confirm();
  EXPECT_TRUE(screen->Characters().empty());
  EXPECT_FALSE(screen->HasCharacters());
  EXPECT_EQ(screen->GetSelectedCharacter(), nullptr);

  // Cleared so that the message can only come from the next call, made with nothing selected.
  log->Clear();
  screen->OpenRetirePrompt();
  EXPECT_TRUE(log->Contains("CharacterSelectGUIMulti -> no character selected for retirement"));
}

// The counterpart of the test above: with a score of 40 the hero stays listed and the screen
// leaves, where a hero without a score is removed on the spot.
TEST_F(CharacterSelectMultiTest, RetiringAScoredHeroLeavesForItsRunSummary) {
  SaveHeroes({"knight"});
  screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
  ASSERT_NE(screen->GetSelectedCharacter(), nullptr);
  screen->GetSelectedCharacter()->AddToScore(40);
  screen->RetireLegacyCharacter();
  EXPECT_TRUE(screen->IsLeaving());
  EXPECT_EQ(screen->Characters().size(), 1u) << "the run summary takes the hero from here";
  // Leaving is set at once, but the buttons follow on the next update; from then on no join can be
  // begun from them.
  screen->Update(0.05f);
  EXPECT_FALSE(screen->GetCustomButton()->IsEnabled());
  EXPECT_FALSE(screen->GetQuickButton()->IsEnabled());
}

TEST_F(CharacterSelectMultiTest, CreateLeavesForTheCreationScreenThatComesBackHere) {
  StrongRef<DskTown> town = MakeTown();
  screen->GetSelectFrame()->SetState(Vyr::GUIFrame::OPEN);
  Vyr::Event create(&Vyr::GUIEventActivated, DskSelectCharacterFrame::CREATE,
                    screen->GetSelectFrame()->GetCreateButton());
  // Sent to the frame, not to the screen, so the test also covers the way by which the frame
  // passes the request on.
  screen->GetSelectFrame()->ProcessEvent(&create);
  EXPECT_TRUE(screen->IsLeaving());
  DskGUIScreenTransition* transition = Queued();
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->from, SCREEN_CHARACTER_SELECTION_MULTI);
  EXPECT_EQ(transition->to, SCREEN_CHARACTER_CREATE);
  EXPECT_EQ(transition->fade, FADE_TIMED);
  EXPECT_FLOAT_EQ(transition->fadeOutTime, 0.3f);
  EXPECT_FLOAT_EQ(transition->fadeInTime, 0.0f);
  // Longer than the 0.3 s fade-out, so the creation screen is in place afterwards.
  RunNavigator(2.0f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_CREATE);
  EXPECT_EQ(town->GetTargetFrame(), town->FindCameraFrame("Create Char")) << "the town's camera went along";
  std::vector<Vyr::Object*> layers = Screens();
  EXPECT_EQ(std::count(layers.begin(), layers.end(), screen.Get()), 0);
  DskCharacterCreateGUI* creation = nullptr;
  for (Vyr::Object* layer : layers)
    if (auto* found = Vyr::Cast<DskCharacterCreateGUI>(layer)) creation = found;
  ASSERT_NE(creation, nullptr);
  // The creation screen serves more than one caller, so it has to be told to come back to the
  // co-op selection.
  EXPECT_EQ(creation->GetReturnScreen(), SCREEN_CHARACTER_SELECTION_MULTI);
}

TEST_F(CharacterSelectMultiTest, AnOutOfDateGameShowsThePromptWhoseBackLeavesForTheMenu) {
  StrongRef<StaleVersion> version(new StaleVersion());
  // Registered among the game's services before a screen is built. The screens below pick it up
  // from there.
  game->InsertObject(version.Get(), DuskvaneGame::SERVICES, 1);
  for (bool stale : {false, true}) {
    SCOPED_TRACE(stale);
    version->stale = stale;
    screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
    DskOutOfDateWidget* prompt = screen->GetOutOfDatePrompt();
    ASSERT_EQ(prompt != nullptr, stale);
    // With a current version there is no prompt to press, so the second round ends here and never
    // meets the transition queued in the first.
    if (!prompt) continue;
    EXPECT_EQ(prompt->GetName(), "Out of date prompt");
    Vyr::Event back(&Vyr::GUIEventActivated, DskOutOfDateWidget::BACK, prompt->GetBackButton());
    prompt->ProcessEvent(&back);
    EXPECT_TRUE(screen->IsLeaving());
    DskGUIScreenTransition* transition = Queued();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->to, SCREEN_MAIN_MENU);
  }
  game->RemoveObject(version.Get(), DuskvaneGame::SERVICES);
}

TEST_F(CharacterSelectMultiTest, AnInterfaceReloadBuildsTheControlsAgainAndKeepsTheSelectedHero) {
  SaveHeroes({"knight", "mage", "rogue"});
  screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
  DskCharacterSelectListWidget* list = screen->GetSelectFrame()->GetList();
  ASSERT_EQ(list->Items().size(), 3u);
  // Picks the last of three heroes, so that a reload which merely selected the first one again
  // would fail.
  Vyr::Event pick(&DskCharacterSelectedEvent, 0, list->Items()[2]);
  list->ProcessEvent(&pick);
  const std::string chosen = screen->GetSelectedCharacter()->GetSaveId();
  // Keeps the old frame alive across the reload. Otherwise the new frame could be given the same
  // address and the comparison of pointers would mean nothing.
  StrongRef<DskSelectCharacterFrame> before(screen->GetSelectFrame());

  // A running join keeps its popup, its only way to cancel.
  StrongRef<ScriptedJoin> join(Begin(false));
  StrongRef<DskCharacterSelectJoinPopup> popup(screen->GetPopup());
  ASSERT_NE(popup.Get(), nullptr);

  Vyr::Event reload(&OrvEventUISettingsChanged, 0, nullptr);
  screen->ProcessEvent(&reload);
  EXPECT_EQ(screen->GetPopup(), popup.Get());
  // Exactly one parent: the popup was neither dropped with the old controls nor inserted a second
  // time.
  EXPECT_EQ(popup->GetParentCount(), 1u);
  EXPECT_EQ(screen->GetJoin(), join.Get());
  EXPECT_NE(screen->GetSelectFrame(), before.Get());
  EXPECT_EQ(before->GetParentCount(), 0u) << "the old controls are gone";
  ASSERT_NE(screen->GetSelectedCharacter(), nullptr);
  EXPECT_EQ(screen->GetSelectedCharacter()->GetSaveId(), chosen);
  EXPECT_EQ(screen->GetCustomButton()->GetEventId(), DskCharacterSelectGUIMulti::CUSTOM_GAME);
  EXPECT_EQ(screen->GetQuickButton()->GetEventId(), DskCharacterSelectGUIMulti::QUICK_PLAY);
}

TEST_F(CharacterSelectMultiTest, TheTownShowsTheSelectedHeroAloneAndSelectAllFollowsTheTicks) {
  StrongRef<DskTown> town(new DskTown("town"));
  auto* billboard = new DskTownCharBillboard(DskTown::kCharactersBillboard);
  for (int i = 0; i < 3; ++i) billboard->InsertObject(new DskCharacterWidget("hero"), DskTownCharBillboard::WIDGETS, 1);
  town->InsertObject(billboard, EmwTown::BILLBOARDS, 1);
  // Each class gets a path of its own, so that a change of hero shows up as a change of path.
  for (DskCharacterLook* look : looks->GetLooksOfClass("knight")) look->animObj = "animations\\knight.anim";
  for (DskCharacterLook* look : looks->GetLooksOfClass("mage")) look->animObj = "animations\\mage.anim";
  // A leftover path on the second widget. The screen has to empty it, since only the selected hero
  // may stand in the town.
  billboard->Widgets()[1]->RequestAnimObjPath("animations\\someone.anim");
  SaveHeroes({"knight", "mage"});
  screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
  const auto shown = [&] {
    std::vector<std::string> paths;
    for (DskCharacterWidget* widget : billboard->Widgets()) paths.push_back(widget->GetRequestedPath());
    return paths;
  };
  const std::string first = screen->GetSelectedCharacter()->GetLook()->animObj;
  // The selected hero takes the first widget and the other two are asked for an empty path.
  EXPECT_EQ(shown(), (std::vector<std::string>{first, "", ""}));

  DskCharacterSelectListWidget* list = screen->GetSelectFrame()->GetList();
  // The second item is the hero not selected at first, as the differing paths below confirm.
  Vyr::Event pick(&DskCharacterSelectedEvent, 0, list->Items()[1]);
  list->ProcessEvent(&pick);
  const std::string second = screen->GetSelectedCharacter()->GetLook()->animObj;
  EXPECT_NE(second, first);
  EXPECT_EQ(shown(), (std::vector<std::string>{second, "", ""}));

  // The selected hero is always ticked; ticking the other ticks "Select All".
  Vyr::GUICheckbox* all = screen->GetSelectFrame()->GetSelectAllCheckbox();
  EXPECT_FALSE(all->IsChecked());
  // Ticking the box and announcing it are separate steps here: the event that makes the screen
  // count the ticks is sent by hand.
  list->Items()[0]->GetCheckbox()->SetChecked(true);
  Vyr::Event ticked(&DskCharacterListCheckboxEvent, 0, list->Items()[0]);
  screen->ProcessEvent(&ticked);
  EXPECT_TRUE(all->IsChecked());
  // The label carries the number of ticked heroes, here 2, filled into the table's text.
  EXPECT_EQ(screen->GetQuickButton()->GetLabel(),
            Vyr::FormatString(Vyr::Root::Get()->GetStringTable().GetString("quickplay"), 1, std::string_view("2")));
  list->Items()[0]->GetCheckbox()->SetChecked(false);
  screen->ProcessEvent(&ticked);
  EXPECT_FALSE(all->IsChecked());
}

TEST_F(CharacterSelectMultiTest, TheButtonsFollowCoopsAvailability) {
  Member& player = AddMember("knight");
  ASSERT_TRUE(DskLoaderSaver::SaveCharacter(player.hero.Get(), 1, "20240101000000"));
  saves->WaitForSaveThread();
  As(player, [&] {
    screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
    // Written as plain numbers on purpose of the check: renumbering the screen's event ids makes
    // these four lines fail.
    EXPECT_EQ(screen->GetQuickButton()->GetEventId(), 11);
    EXPECT_EQ(screen->GetCustomButton()->GetEventId(), 12);
    EXPECT_EQ(screen->GetBackButton()->GetEventId(), 16);
    EXPECT_EQ(screen->GetMenuButton()->GetEventId(), 17);
    screen->Update(0.05f);
    EXPECT_TRUE(screen->HasCharacters());
    EXPECT_TRUE(screen->GetCustomButton()->IsEnabled());
    EXPECT_TRUE(screen->GetQuickButton()->IsEnabled());
    EXPECT_EQ(screen->GetCustomButton()->GetTooltipText(), "custom_game_tooltip");

    // Marks the relay network as failed. The screen asks again on each update, so the buttons turn
    // off without a rebuild.
    check->relayStatus.m_eAvail = Steam::k_ESteamNetworkingAvailability_Failed;
    screen->Update(0.05f);
    EXPECT_FALSE(screen->GetCustomButton()->IsEnabled());
    EXPECT_FALSE(screen->GetQuickButton()->IsEnabled());
    // The custom button holds the string's id, while the quick button below holds the text already
    // looked up. The two are therefore compared differently.
    EXPECT_EQ(screen->GetCustomButton()->GetTooltipText(), "mainmenu_multiplayer_no_sdr");
    EXPECT_EQ(screen->GetQuickButton()->GetTooltipText(),
              Vyr::Root::Get()->GetStringTable().GetString("mainmenu_multiplayer_no_sdr"));
  });
}

TEST_F(CharacterSelectMultiTest, EnterWithoutATickedHeroStartsNothing) {
  // This hero is never saved, so the new screen lists nobody and nothing can be ticked.
  Member& player = AddMember("knight");
  As(player, [&] {
    screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
    ASSERT_TRUE(screen->GetSelectFrame()->GetCheckedCharacters().empty());
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.Reset();
    // Enter, as a fresh press. With no ticked hero it must not begin a join.
    input.keys[13] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    screen->Update(0.05f);
    EXPECT_EQ(screen->GetJoin(), nullptr);
    // The input state belongs to the root, so the press is cleared before anything else reads it.
    input.Reset();
  });
}

TEST_F(CharacterSelectMultiTest, MoreThanEightHeroesScrollTheList) {
  // Eight heroes still fit and leave the scrollbar off; the ninth turns it on.
  for (int count : {8, 9}) {
    SCOPED_TRACE(count);
    for (int i = 0; i < count; ++i) {
      Member& owner = AddMember("knight");
      // The count is part of the id, so the rounds never share one: the first uses 20240101000800
      // to 20240101000807, the second 20240101000900 to 20240101000908.
      ASSERT_TRUE(DskLoaderSaver::SaveCharacter(owner.hero.Get(), 1, std::to_string(20240101000000ll + count * 100 + i)));
    }
    saves->WaitForSaveThread();
    ASSERT_EQ(DskLoaderSaver::ListSaveIds(1).size(), static_cast<size_t>(count));
    StrongRef<DskCharacterSelectGUIMulti> list(new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0));
    ASSERT_EQ(list->Characters().size(), static_cast<size_t>(count));
    EXPECT_EQ(list->GetSelectFrame()->GetScrollbar()->IsEnabled(), count > 8);
    // Empties the slots so that the next round starts from none; its check of the number of saved
    // ids depends on this.
    for (const std::string& id : DskLoaderSaver::ListSaveIds(1)) DskLoaderSaver::DeleteCharacter(id);
    saves->WaitForSaveThread();
  }
}

TEST_F(CharacterSelectMultiTest, AReconnectWithoutTheCookiesHeroSaysSo) {
  Member& player = AddMember("knight");
  ASSERT_TRUE(DskLoaderSaver::SaveCharacter(player.hero.Get(), 1, "20240101000000"));
  saves->WaitForSaveThread();
  As(player, [&] {
    screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
    ASSERT_EQ(screen->Characters().size(), 1u);
    // The cookie's save id is one that no saved hero has, while its lobby id is filled in. What
    // stops the join is therefore the hero alone.
    DskReconnectCookie cookie{"19990101000000", Vyr::VariantId(uint64_t{0x0186000000000042ull}), 0};
    screen->BeginReconnectJoin(cookie);
    EXPECT_EQ(screen->GetJoin(), nullptr);
    DskMessageBox* box = screen->GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), "quickplay_join_error");
    EXPECT_EQ(box->GetDescription()->GetLabel(), "reconnect_no_character");
    // There is nothing to choose, so the box offers only its accept button.
    EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
    EXPECT_FALSE(box->IsShown(box->GetCancelButton()));

    // The cookie's own hero rejoins its lobby alone.
    cookie.saveId = screen->Characters().front()->GetSaveId();
    screen->BeginReconnectJoin(cookie);
    auto* join = dynamic_cast<DskLobbyWithIDJoin*>(screen->GetJoin());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->GetLobbyId(), cookie.lobbyId);
  });
}

// Runs through the three states that take the button away from its custom game role. For example,
// a pending value of 1 gives event 13 with the reward label, and a value of 0 with the legacy flag
// gives event 15 with its own tooltip.
TEST_F(CharacterSelectMultiTest, TheCustomButtonFollowsTheSelectedHero) {
  Member& player = AddMember("knight");
  const struct {
    uint8_t pending;
    bool legacy;
    int32_t id;
    const char* label;
    const char* tooltip;
  } cases[] = {{1, false, 13, "char_sel_reward_btn", ""},
               {2, false, 14, "char_sel_loc_btn", ""},
               {0, true, 15, "char_sel_legacy_retire_btn", "char_sel_legacy_retire_tooltip"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Set before the screen is built and its update runs, because the button's role is worked out
    // from the hero's state.
    player.hero->locationState.pending = c.pending;
    player.hero->earlierEndless = c.legacy;
    As(player, [&] {
      screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
      // Adds the hero straight to the frame without a save. Each round has a new screen, so the
      // front item below is this hero.
      screen->GetSelectFrame()->AddCharacter(player.hero.Get());
      screen->GetSelectFrame()->GetList()->Items().front()->SetSelected(true);
      ASSERT_EQ(screen->GetSelectedCharacter(), player.hero.Get());
      screen->Update(0.05f);
      EXPECT_EQ(screen->GetCustomButton()->GetEventId(), c.id);
      EXPECT_EQ(screen->GetCustomButton()->GetLabel(), c.label);
      EXPECT_EQ(screen->GetCustomButton()->GetTooltipText(), c.tooltip);
      EXPECT_FALSE(screen->GetQuickButton()->IsEnabled()) << "quick play waits for the hero's screen";
    });
  }
}

TEST_F(CharacterSelectMultiTest, APickedLobbyNeedsARunningQuickPlayThatIsNotAcknowledging) {
  DskLobbyAdvancedSearch::Entry entry;
  entry.result = std::make_shared<CoopTest::ScriptedSearchResult>(Vyr::VariantId(uint64_t{0x0186000000000077ull}));
  // A scripted join is no quick play join, so a well-formed entry is turned down because of the
  // join.
  Begin(false);
  screen->OnQuickplayLobbySelected(entry);
  EXPECT_TRUE(log->Contains("DskCharacterSelectGUIMulti::OnQuickplayLobbySelected -> Current join is not quickplay"));
  // An entry without a result, offered while the same join runs. The different message shows that
  // such an entry is refused for its own sake.
  DskLobbyAdvancedSearch::Entry empty;
  screen->OnQuickplayLobbySelected(empty);
  EXPECT_TRUE(log->Contains("OnQuickplayLobbySelected -> Cannot select or create character"));
}

TEST_F(CharacterSelectMultiTest, TheDetailsPanelFollowsTheListedHeroes) {
  // The package from SetUp has no file for the details panel, so the first screen was built
  // without this one. A second package adds the file and a new screen then loads it.
  auto* package = new VyrTest::MemoryPackage("details panel");
  Vyr::Root::Get()->InsertObject(package, Vyr::Root::PACKAGES);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::BuildCharacterDetailsFrame(true, bytes));
  package->Put(Vyr::Content::kCharacterDetailsMulti, bytes);
  screen = new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, 0);
  DskCharacterDetailsMultiFrame* details = screen->GetDetailsFrame();
  ASSERT_NE(details, nullptr);
  ASSERT_NE(details->GetFloorValue(), nullptr);
  EXPECT_EQ(details->GetFloorValue()->GetLabel(), "-") << "no hero yet";
  EXPECT_FALSE(details->GetCardsButton()->IsEnabled());

  Member& player = AddMember("knight", 6);
  // Puts the hero in without a save, so the list has to be refreshed by hand before the hero is
  // announced as selected.
  screen->InsertObject(player.hero.Get(), DskCharacterSelectGUIBase::CHARACTERS, 1);
  screen->RefreshCharacterList();
  Vyr::Event selected(&DskCharacterSelectedEvent, 0, player.hero.Get());
  screen->ProcessEvent(&selected);
  // The 6 given to AddMember above replaces the dash as soon as the selection event arrives.
  EXPECT_EQ(details->GetFloorValue()->GetLabel(), "6");
  EXPECT_TRUE(details->GetCardsButton()->IsEnabled());

  // The panel's Retire asks first; its Cards opens the hero's full details over the game-wide overlay.
  Vyr::Event retire(&DskRetireCharacterRequestedEvent, 0, details);
  EXPECT_EQ(screen->ProcessEvent(&retire), 0);
  EXPECT_NE(screen->FindObject(nullptr, DskRetireCharacterFrame::StaticClass()), nullptr);
  Vyr::StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  Vyr::Event cards(&DskShowCharacterDetailsEvent, 0, details);
  EXPECT_EQ(screen->ProcessEvent(&cards), 0);
  // The details do not have to be there straight after the event; an overlay update of zero length
  // brings them up.
  common->Update(0);
  auto* shown = Vyr::Cast<DskCharacterDetailsGUI>(common->FindObject(nullptr, DskCharacterDetailsGUI::StaticClass()));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetCurrent(), player.hero.Get());
  // Empties the overlay and then the list while the hero and the screen are both still alive.
  common->RemoveAllGroups(true);
  screen->GetSelectFrame()->GetList()->Clear();
}

}  // namespace
