// Hero creation on the files the content builder writes and the sample hero's content, drawn on the
// recording device: the class buttons, the defaults a new hero gets, creating and saving it, and
// the ways off the screen.
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/companion_manager.h"
#include "game/screens/characters/character_create_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/save_manager2.h"
#include "game/screens/battle_gui/widgets/artifact_button.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_customize_frame.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/characters/outfit_list.h"
#include "game/screens/characters/outfit_list_item.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/edges/achievement_event.h"
#include "game/screens/torment_screens/torment_modifiers_frame.h"
#include "game/screens/torment_screens/torment_modifiers_gui.h"
#include "game/screens/torment_screens/torment_modifiers_widget.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "tests/game/screens/almanac/achievement_recorder.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/close_run_event.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/torment_screens/torment_selection_window.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/engine/storage/save_test_classes.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_scrollable_content.h"
#include "tools/content_builder/dsk_torment_frames.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

// Key codes the tests hand to the fixture's Press and Release to play the keyboard; 13 confirms
// the creation and 27 must not close anything.
constexpr int kKeyReturn = 13, kKeyEscape = 27;
// The slot kind of a single-player hero of the standard variant. HeroFiles and ReadBack take it to
// find the folder, so a hero saved under another kind, such as the endless one, does not show up
// here.
constexpr int kSingleStandardKind = 3;

// Keeps what the game object hands its analytics services and its achievement collector.
class Recorder : public Vyr::Object {
 public:
  Recorder() : Vyr::Object("recorder") {}
  // Two sources feed this method: the game's analytics group, where the recorder is inserted as an
  // object, and the achievement recorder's callback set up in SetUp. An analytics event is sorted
  // by its kind, and the kind is compared before each static_cast because the cast itself checks
  // nothing. The method returns 1 for every event, recorded or not.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (DuskvaneAnalyticsEvent* analytics = AsAnalyticsEvent(event)) {
      if (analytics->GetKind() == DuskvaneAnalyticsEvent::CHANGE_CHARACTER)
        heroSerials.push_back(static_cast<DuskvaneAnalyticsChangeCharacterEvent*>(analytics)->heroSerial);
      if (analytics->GetKind() == DuskvaneAnalyticsEvent::TORMENT) {
        auto* torment = static_cast<DuskvaneAnalyticsTormentEvent*>(analytics);
        // The torment's name is copied out as a string, so the list can still be compared after
        // the event object is gone.
        torments.emplace_back(torment->tormentClass->GetName(), torment->kind);
      }
      if (analytics->GetKind() == DuskvaneAnalyticsEvent::ARTIFACT) {
        auto* artifact = static_cast<DuskvaneAnalyticsArtifactEvent*>(analytics);
        artifacts.emplace_back(artifact->artifactClass->GetName(), artifact->kind);
      }
    } else if (event->kind == &DskAchievementEvents::kTag &&
               static_cast<Vyr::Event*>(event)->param == DskAchievementEvents::KIND_DECK_EVENT) {
      ++deckEvents;
    }
    return 1;
  }
  // The serial of each hero change reported, in order. A first hero made on a fresh profile gives
  // the single entry 1, the same number as its creationNumber.
  std::vector<int32_t> heroSerials;
  // Name and kind of each torment and artifact event.
  std::vector<std::pair<std::string, int32_t>> torments, artifacts;
  // Counts the achievement events whose param is KIND_DECK_EVENT. A created hero is expected to
  // raise exactly one, and leaving without a hero none.
  int deckEvents = 0;
};

// Builds a whole small game around the creation screen: a save manager on a scratch folder, a
// profile, the game object, the sample content, the built screen files in memory, the application
// and a navigator. SetUp leaves the navigator on the creation screen, but the screen object itself
// is made by Open, so a test can first add classes, artifacts or unlocks that the screen reads
// when it is built.
class CharacterCreateTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so the failure has to be
    // asked for here before the half-built world is used.
    if (HasFatalFailure()) return;
    // A fixed seed gives the same random choices in each run, which keeps the tests repeatable.
    Vyr::SharedRandomEngine().seed(1234u);
    dir = VyrTest::MakeScratchFolder("game_characters");
    saves = Vyr::SaveManager2::Get();
    saves->SetSaveOnDelete(false);
    saves->SetSavePath(dir.string());
    profile = new SaveTest::TestProfile("Player");
    saves->InsertObject(profile, Vyr::SaveManager2::PROFILES);
    // The profile is made current before the game object is built and before a hero is saved,
    // because the hero files are looked for under the current profile's path.
    saves->SetCurProfile(profile);
    game = new DuskvaneGame("Duskvane");
    recorder = new Recorder;
    game->InsertObject(recorder.Get(), DuskvaneGame::ANALYTICS, 1);
    achievements = AchievementTest::AchievementRecorder::Install(game.Get());
    // Achievement events go into the same recorder as the analytics events, so a test reads both
    // from one place.
    achievements->onEvent = [this](DskAchievementEvents::AchievementEvent& event) { recorder->ProcessEvent(&event); };
    sample = Vyr::Content::BuildDskHeroSample();
    package = new VyrTest::MemoryPackage("creation files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // The screen's files are built here and put in a memory package under the names the builder
    // gives them, so the tests run on what the content builder writes and need no files on disk.
    ASSERT_TRUE(Vyr::Content::BuildCharacterCreateFiles(files));
    for (const auto& [name, bytes] : files) package->Put(name, bytes);
    std::vector<uint8_t> gridLayout;
    ASSERT_TRUE(Vyr::Content::BuildScrollableGridLayout(gridLayout));
    package->Put(DskScrollableWidgetGrid::kLayoutFile, gridLayout);
    const std::string texts = Vyr::Content::DskCharacterCreateTexts() + Vyr::Content::DskHeroTexts();
    package->Put("strings.utf8", std::string_view(texts));
    StrongRef<Vyr::File> strings(root->OpenFile("strings.utf8"));
    // Tooltips, labels and titles are compared with real texts later on. Loading no strings at all
    // would make those checks fail in confusing ways, so it stops the test here.
    ASSERT_GT(root->GetStringTable().Load(strings.Get()), 0);
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    navigator = new DskGUINavigator("Navigator");
    // Arrive on the creation screen, as the select screen's request does.
    auto* arrive = new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_CHARACTER_CREATE);
    // The transition is only queued here; the update with zero seconds carries it out. The later
    // checks that the navigator has left the creation screen mean something only because it stood
    // there first.
    navigator->QueueTransition(arrive);
    navigator->Update(0.0);
    ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_CREATE);
    // What the setup wrote to the log is dropped, so the checks on log lines speak of the screen
    // under test alone.
    log->Clear();
  }
  // Takes the world down from the top: the screen and the navigator go before the application, and
  // the content and the game after them. GoogleTest calls this even when SetUp failed halfway,
  // which is why the application and the save manager are tested for null.
  void TearDown() override {
    screen.Reset();
    navigator.Reset();
    if (app) app->DetachFromParents();
    if (saves) {
      // The saving thread must be finished before the manager leaves the root and the scratch
      // folder is deleted, or it could still be writing there.
      saves->WaitForSaveThread();
      root->RemoveObject(saves);
    }
    sample = {};
    game.Reset();
    recorder.Reset();
    std::error_code ec;
    // The overload with an error code does not throw when something cannot be deleted, so the base
    // TearDown after it still runs.
    fs::remove_all(dir, ec);
    GuiFixture::TearDown();
  }

  // The screen as the single-player select screen opens it, in the application.
  DskCharacterCreateGUI* Open() {
    // The assignment drops the fixture's reference to an earlier screen, but the application still
    // holds that one. A test that opens twice therefore detaches the old screen first.
    screen = new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_SINGLE, false, GAME_VARIANT_STANDARD);
    app->InsertObject(screen.Get());
    return screen.Get();
  }
  // A second class, after the sample hero in the manager.
  DskCharacterClass* AddClass(const std::string& name, bool unlockedFromStart) {
    // The new class goes into the manager of the sample content, and the grid makes its buttons
    // when the screen is built, so this is called before Open. With unlockedFromStart false the
    // class shows as locked unless its progress entry says it was opened.
    auto* cls = new DskCharacterClass(name);
    cls->utfPrefix = name;
    cls->SetUnlockedFromStart(unlockedFromStart);
    sample.characters->InsertObject(cls, 0, 1);
    return cls;
  }
  // A starting artifact the sample hero may buy.
  DskArtifactClass* AddStartingArtifact(const std::string& name, uint32_t cost) {
    // Sets what the offer asks for: innate type, the sample hero's class and visible. A test that
    // wants an artifact refused changes one of these, or the unlock experience, after the call and
    // before Open.
    auto* artifact = new DskArtifactClass(name);
    artifact->type = DskArtifactClass::TYPE_INNATE;
    artifact->className = Vyr::Content::kSampleHeroClass;
    artifact->isVisible = true;
    artifact->startingCost = cost;
    sample.artifacts->InsertObject(artifact, 0, 1);
    return artifact;
  }
  // A click on a widget's button, as the toolkit reports it.
  static int Click(Vyr::Object* target, int32_t id, Vyr::Object* sender) {
    // The event goes straight to the target's ProcessEvent, with no hit test and no check that the
    // sender is enabled. Tests use this to show that the screen refuses a wrong click by itself.
    // The result is the handler's: 0 where the click was acted on, 1 from a screen that does
    // nothing with it.
    Vyr::Event click(&Vyr::GUIEventActivated, id, sender);
    return target->ProcessEvent(&click);
  }
  // Runs the navigator and the screen for `seconds` in small steps.
  void Run(float seconds) {
    // Steps are 0.05 seconds long, so Run(0.1f) makes two of them, at 0 and 0.05. In each step the
    // navigator moves first, then the screen if there is one, and EndFrame closes the step's input
    // and frame.
    for (float t = 0; t < seconds; t += 0.05f) {
      navigator->Update(0.05);
      if (screen) screen->Update(0.05);
      EndFrame(0.05f);
    }
  }
  // Looks up through the parents for the application object and compares it with the fixture's
  // own. A null object counts as not in the application.
  bool InApp(Vyr::Object* object) { return object && object->FindParent(nullptr, OrvApp::StaticClass(), false) == app; }
  // The profile's hero files of the kind, after the queued saves.
  std::vector<std::string> HeroFiles(int kind) { return DskLoaderSaver::ListFiles(kind); }
  fs::path Files() {
    // Saves are queued to a thread, so the path is handed out only when the files are really on
    // the disk.
    saves->WaitForSaveThread();
    std::string path = saves->GetCurrentProfileFilesPath();
    // The profile path may hold backslashes, which std::filesystem takes as ordinary characters
    // outside Windows. Turned into slashes, the path splits into folders on either platform.
    for (char& c : path)
      if (c == '\\') c = '/';
    return fs::path(path);
  }
  // Reads the bytes from the disk and runs them through the game's own loader, so a check on the
  // result covers both writing and reading a hero. A file that cannot be opened gives an empty
  // buffer; callers assert that the returned hero is not null before they use it.
  StrongRef<DskCharacterInstanceBase> ReadBack(int kind, const std::string& name) {
    std::ifstream in(Files() / DskLoaderSaver::SlotFolder(kind) / name, std::ios::binary);
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    bool damaged = false;
    return DskLoaderSaver::ReadCharacterFile(file.Get(), kind, name, &damaged);
  }
  // The buttons in the grid's order. These are plain pointers into the present frame, so the list
  // is fetched anew after the screen is opened again.
  std::vector<DskCharacterClassButton*> Buttons() { return screen->GetSelectClassFrame()->GetGrid()->GetButtons(); }

  fs::path dir;
  // A plain pointer to the save manager that the root holds; TearDown removes it from the root.
  // The profile, the package and the application below are likewise held by the object they were
  // inserted into.
  Vyr::SaveManager2* saves = nullptr;
  SaveTest::TestProfile* profile = nullptr;
  StrongRef<DuskvaneGame> game;
  StrongRef<Recorder> recorder;
  // Stands in for the game's achievement collector and passes each event on to the recorder above.
  Vyr::StrongRef<AchievementTest::AchievementRecorder> achievements;
  Vyr::Content::DskHeroSample sample;
  VyrTest::MemoryPackage* package = nullptr;
  OrvApp* app = nullptr;
  // Kept apart from the application: Run updates it by hand, so a test decides when a queued
  // transition happens.
  StrongRef<DskGUINavigator> navigator;
  // Null until a test opens the screen. Tests that check the screen is really destroyed reset this
  // reference themselves, since it would keep the object alive.
  StrongRef<DskCharacterCreateGUI> screen;
};

// Opens the screen on an untouched profile and checks the starting state the other tests build on:
// two class buttons, the open one selected and described in the frame, both side frames in place
// and accepting input.
TEST_F(CharacterCreateTest, TheSampleHeroIsTheSelectedClassButtonAndTheScreenDraws) {
  Open();
  // A widget that the code wants but the built file lacks is reported as "not found, creating". No
  // such line may appear, so the files must name the parts the screen looks for.
  for (const std::string& line : log->lines)
    EXPECT_EQ(line.find("not found, creating"), std::string::npos) << line;
  std::vector<DskCharacterClassButton*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u) << "the sample hero and the locked second class";
  EXPECT_EQ(buttons[1]->GetClassName(), Vyr::Content::kLockedHeroClass);
  EXPECT_TRUE(buttons[1]->IsLocked());
  DskCharacterClassButton* button = buttons[0];
  EXPECT_EQ(button->GetClassName(), Vyr::Content::kSampleHeroClass);
  EXPECT_FALSE(button->IsLocked());
  EXPECT_TRUE(button->IsSelected());
  // The highlight is shown and hidden by its alpha: 255 on the selected button, 0 on the others.
  EXPECT_EQ(button->GetHighlight()->GetColor().a(), 255);
  EXPECT_EQ(button->GetButtonFile()->GetEventId(), DskCharacterClassButton::kFileEventId);
  EXPECT_EQ(button->GetTooltipText(), "Wayfarer");
  DskSelectClassFrame* frame = screen->GetSelectClassFrame();
  EXPECT_EQ(frame->GetSelectedClass(), DskCharacterManager::FindByName(Vyr::Content::kSampleHeroClass));
  EXPECT_EQ(frame->GetClassNameText()->GetLabel(), "Wayfarer");
  EXPECT_EQ(frame->GetHpValue()->GetLabel(), "80");
  EXPECT_EQ(frame->GetResourceValue()->GetLabel(), "3");
  EXPECT_EQ(frame->GetFluff()->GetLabel(), "A lamplighter who walks the dark roads between towns.");
  // A class open from the start is recorded as unlocked.
  EXPECT_TRUE(game->GetClassProgress(Vyr::Content::kSampleHeroClass).classUnlocked);

  // The frames stand 75 pixels in from the sides of the 1280 x 720 screen.
  EXPECT_EQ(frame->GetPosition().x, 75.0f);
  // 0.14 of 720 is 100.8, which a float cannot hold exactly, so the comparison allows for
  // rounding.
  EXPECT_FLOAT_EQ(frame->GetPosition().y, 0.14f * 720);
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  // The same margin from the right side: the left edge is the screen width less the frame's own
  // width less 75, so a wider frame grows towards the middle.
  EXPECT_EQ(customize->GetPosition().x, 1280 - customize->GetSize().x - 75);
  EXPECT_EQ(screen->GetQuickButton()->GetPosition().y, 720 - 100);
  EXPECT_FALSE(frame->GetBlockInput());
  EXPECT_FALSE(customize->GetBlockInput());
  EXPECT_EQ(screen->GetBackButton()->GetEventId(), DskCharacterCreateGUI::BACK);
  EXPECT_EQ(screen->GetMenuButton()->GetEventId(), DskCharacterCreateGUI::MENU);

  // Takes out what has been recorded so far, so the check below speaks of the one Render call
  // between them.
  Drawn();
  screen->Render(0.016);
  EXPECT_FALSE(Drawn().empty());
}

// Follows one button through both animations. The frame only passes its state on to the buttons;
// each button then keeps its own time, which is why the test steps the button directly.
TEST_F(CharacterCreateTest, TheClassButtonsGrowInWithTheFrameAndShrinkOutWithIt) {
  Open();
  DskSelectClassFrame* frame = screen->GetSelectClassFrame();
  std::vector<DskCharacterClassButton*> buttons = frame->GetGrid()->GetButtons();
  ASSERT_FALSE(buttons.empty());
  // The grid drops the button at the end of the shrinking, and this reference keeps it alive while
  // the test still calls it.
  StrongRef<DskCharacterClassButton> button(buttons[0]);
  EXPECT_EQ(button->GetAnimScale(), 1.0f);

  frame->SetState(Vyr::GUIFrame::APPEARING);
  // An update of zero seconds hands the frame's state to the buttons without moving the animation,
  // so the scale can be read at its very start.
  frame->UpdateWidget(0, {0, 0, 0});
  EXPECT_EQ(button->GetAnimState(), DskCharacterClassButton::APPEARING);
  EXPECT_EQ(button->easeType, Vyr::EASE_CUBIC);
  EXPECT_EQ(button->GetAnimScale(), 0.0f);
  button->UpdateWidget(0.125, {0, 0, 0});
  // Growing takes half a second, so 0.125 seconds is a quarter of the way and the scale is the
  // cubic ease at 0.25.
  EXPECT_NEAR(button->GetAnimScale(), Vyr::Ease(Vyr::EASE_CUBIC, 0.25f), 1e-5f);
  button->UpdateWidget(0.375, {0, 0, 0});
  EXPECT_EQ(button->GetAnimState(), DskCharacterClassButton::IDLE) << "grown in after half a second";
  EXPECT_EQ(button->GetAnimScale(), 1.0f);

  // Shrinking out runs at 1.5: gone after a third of a second, still there just before.
  frame->SetState(Vyr::GUIFrame::DISAPPEARING);
  frame->UpdateWidget(0, {0, 0, 0});
  EXPECT_EQ(button->GetAnimState(), DskCharacterClassButton::DISAPPEARING);
  EXPECT_EQ(button->GetAnimScale(), 1.0f);
  // The frame is set back to open but not updated, so the button goes on shrinking in the state it
  // already has.
  frame->SetState(Vyr::GUIFrame::OPEN);
  button->UpdateWidget(0.3, {0, 0, 0});
  // 0.3 seconds at speed 1.5 over a length of 0.5 is 0.9 of the way, which leaves 0.1 to feed the
  // ease. The next 0.05 seconds bring it to 1.05, past the end, and the grid loses the button.
  EXPECT_NEAR(button->GetAnimScale(), Vyr::Ease(Vyr::EASE_CUBIC, 0.1f), 1e-5f);
  EXPECT_EQ(frame->GetGrid()->GetButtons().size(), buttons.size());
  button->UpdateWidget(0.05, {0, 0, 0});
  EXPECT_EQ(frame->GetGrid()->GetButtons().size(), buttons.size() - 1);
}

// Sets a locked, an earned and an open class side by side and tries each way of choosing: a click
// on the lock, a click on an earned class, a click with the pointer outside the grid, and steps of
// the gamepad.
TEST_F(CharacterCreateTest, ALockedClassShowsItsLockAndCannotBeChosen) {
  DskCharacterClass* locked = AddClass("gravedigger", false);
  DskCharacterClass* earned = AddClass("pilgrim", false);
  game->GetClassProgress("pilgrim").classUnlocked = true;
  // Listed first in the manager, a class open from the start still leads the grid.
  AddClass("lamplit", true);
  Open();
  std::vector<DskCharacterClassButton*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 5u);
  std::vector<std::string> names;
  for (auto* b : buttons) names.push_back(b->GetClassName());
  // Classes open from the start come first, and the others keep the order they were added in. The
  // earned pilgrim stays in the second group although it can be chosen: the order goes by the
  // class's own setting and not by the player's progress.
  EXPECT_EQ(names, (std::vector<std::string>{"wayfarer", "lamplit", "bellwarden", "gravedigger", "pilgrim"}));
  DskCharacterClassButton* lockedButton = buttons[3];
  EXPECT_TRUE(lockedButton->IsLocked());
  EXPECT_EQ(lockedButton->GetTooltipText(), "Win a run to the twelfth floor to open this class.");
  EXPECT_EQ(lockedButton->GetButtonFile()->GetEventId(), 0) << "the locked file is never a choice";
  EXPECT_FALSE(game->GetClassProgress(locked->GetName()).classUnlocked);

  // A click on the lock, even one that carries the choice id, changes nothing.
  Click(lockedButton, DskCharacterClassButton::kFileEventId, lockedButton->GetButtonFile());
  EXPECT_TRUE(buttons[0]->IsSelected());
  EXPECT_FALSE(lockedButton->IsSelected());
  EXPECT_EQ(screen->GetCharacter()->GetCharacterClass()->GetName(), "wayfarer");

  // A class the player has opened is chosen: the hero takes it and the frame shows it.
  ASSERT_FALSE(buttons[4]->IsLocked());
  Click(buttons[4], DskCharacterClassButton::kFileEventId, buttons[4]->GetButtonFile());
  EXPECT_TRUE(buttons[4]->IsSelected());
  EXPECT_FALSE(buttons[0]->IsSelected());
  EXPECT_EQ(buttons[0]->GetHighlight()->GetColor().a(), 0);
  // The hero's class is compared by pointer, so it must be the very object in the manager and not
  // another class with the same name.
  EXPECT_EQ(screen->GetCharacter()->GetCharacterClass(), earned);
  EXPECT_EQ(screen->GetSelectClassFrame()->GetHpValue()->GetLabel(), std::to_string(earned->startHp));
  // With the pointer outside the grid a click is not a choice.
  buttons[0]->pointerInGrid = false;
  // The click is sent straight to the button, so it is the flag and no hit test that makes the
  // button refuse it.
  Click(buttons[0], DskCharacterClassButton::kFileEventId, buttons[0]->GetButtonFile());
  EXPECT_TRUE(buttons[4]->IsSelected());
  // The gamepad steps the selection through the grid, clamped at both ends.
  DskSelectClassFrame* frame = screen->GetSelectClassFrame();
  // From index 4 a step of -2 lands on 2, the locked bellwarden: the gamepad may stand on a locked
  // class although a click cannot choose it. Then 2 - 9 is held at 0, and 0 + 9 at 4.
  frame->MoveSelection(-2);
  EXPECT_TRUE(buttons[2]->IsSelected());
  EXPECT_EQ(buttons[4]->GetHighlight()->GetColor().a(), 0);
  frame->MoveSelection(-9);
  EXPECT_TRUE(buttons[0]->IsSelected());
  frame->MoveSelection(9);
  EXPECT_TRUE(buttons[4]->IsSelected());
  // However the selection moved, exactly one button is left selected.
  EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), [](auto* b) { return b->IsSelected(); }), 1);
}

// The same choice as a sent click event, but through the pointer: position, press and release pass
// through the toolkit, so the hit test and the pointerInGrid flag take part.
TEST_F(CharacterCreateTest, AMouseClickOnAClassButtonChoosesTheClass) {
  DskCharacterClass* earned = AddClass("pilgrim", false);
  game->GetClassProgress("pilgrim").classUnlocked = true;
  AddClass("gravedigger", false);
  Open();
  Run(2.0f);  // the frames have appeared
  std::vector<DskCharacterClassButton*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  // The point is 50 pixels inside the button's file, well within a cell of 110. The cursor rests
  // for a moment before the press, and press and release fall in different steps, as a player's
  // click does.
  auto clickOn = [this](DskCharacterClassButton* button) {
    Vyr::Point3D<float> at = button->GetButtonFile()->GetAbsolutePosition();
    MoveCursor(static_cast<int>(at.x + 50), static_cast<int>(at.y + 50));
    Run(0.1f);
    Press();
    Run(0.05f);
    Release();
    Run(0.1f);
  };
  clickOn(buttons[3]);  // the locked one
  EXPECT_EQ(screen->GetCharacter()->GetCharacterClass()->GetName(), "wayfarer");
  clickOn(buttons[2]);
  EXPECT_TRUE(buttons[2]->IsSelected());
  EXPECT_EQ(screen->GetCharacter()->GetCharacterClass(), earned);
}

// Checks the grid's size, place and scrollbar at the class counts where they change: one row up to
// three classes, two rows up to six, and scrolling from the seventh.
TEST_F(CharacterCreateTest, TheClassGridTakesItsPlaceFromTheClassCountAndScrollsPastTwoRows) {
  // The sample hero and the locked class, then classes open from the start.
  struct Case {
    int classes;
    Vyr::Point2D<float> size;
    float x;
    // A row takes 140 pixels, 110 for the cell and 30 for the gap, after 5 at the top. Two rows
    // end at 255 and fit the height of 260; a third would start at 285, so seven classes need the
    // scrollbar.
    bool scrolls;
  } cases[] = {{3, {450, 120}, 40, false}, {4, {450, 260}, 40, false}, {6, {450, 260}, 40, false},
               {7, {450, 260}, 25, true}};
  // Starts at the two classes of the sample content. Added classes stay in the manager from one
  // case to the next, so the cases must be listed with rising counts.
  int count = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classes);
    for (; count < c.classes; ++count) AddClass("open" + std::to_string(count), true);
    // The former screen was built for fewer classes and would stay in the application beside the
    // new one.
    if (screen) screen->DetachFromParents();
    Open();
    Run(2.0f);
    DskSelectClassFrameGrid* grid = screen->GetSelectClassFrame()->GetGrid();
    EXPECT_EQ(grid->GetSize(), c.size);
    EXPECT_EQ(grid->GetPosition(), (Vyr::Point3D<float>{c.x, 111, 0}));
    ASSERT_EQ(grid->GetButtons().size(), static_cast<size_t>(c.classes));
    EXPECT_EQ(grid->IsScrollbarActive(), c.scrolls);
    // Three cells of 110 to a row, 30 apart, the rows centred in the view and 5 below its top.
    DskCharacterClassButton* first = grid->GetButtons()[0];
    EXPECT_EQ(first->GetSize(), (Vyr::Point2D<float>{110, 110}));
    EXPECT_EQ(first->GetPosition().y, 5.0f);
    const float viewWidth = grid->GetContentWidget()->GetSize().x;
    // A full row is 3 * 110 + 2 * 30 = 390 wide, and half of what the view has left over lies in
    // front of it.
    EXPECT_FLOAT_EQ(first->GetPosition().x, (viewWidth - (c.classes >= 3 ? 390.0f : 110.0f * c.classes + 30)) / 2);
    // The fourth button opens the second row, 5 + 140 = 145 down.
    if (c.classes > 3) { EXPECT_EQ(grid->GetButtons()[3]->GetPosition().y, 145.0f); }
  }
}

// Nine classes make three rows in a view of two. The test scrolls with the wheel, then lets the
// gamepad's selection pull the view along, and last checks that the scrollbar is away while the
// frame appears.
TEST_F(CharacterCreateTest, TheClassGridScrollsUnderThePointerOrForThePadAndIgnoresClicksOutOfView) {
  for (int i = 0; i < 7; ++i) AddClass("open" + std::to_string(i), true);
  Open();
  Run(2.0f);
  DskSelectClassFrame* frame = screen->GetSelectClassFrame();
  DskSelectClassFrameGrid* grid = frame->GetGrid();
  ASSERT_TRUE(grid->IsScrollbarActive()) << "three rows overflow the view of two";
  std::vector<DskCharacterClassButton*> buttons = grid->GetButtons();
  ASSERT_EQ(buttons.size(), 9u);
  Vyr::InputState& input = root->GetInputState();
  const Vyr::Point3D<float> at = grid->GetAbsolutePosition();
  auto contentOffset = [grid] { return grid->GetGrid()->GetContentOffset().y; };
  // The wheel value is written again before each of the ten steps, so it is there in every frame
  // however the frame's end treats it.
  auto wheel = [&](float notches, int x, int y) {
    MoveCursor(x, y);
    for (int i = 0; i < 10; ++i) {
      input.wheel = notches;
      Run(0.05f);
    }
    Run(1.0f);  // the smooth scrollbar settles
  };

  // The wheel beside the grid scrolls nothing; over it, the content moves up to the scrollbar's end.
  wheel(-1, static_cast<int>(at.x) - 20, static_cast<int>(at.y) + 100);
  EXPECT_EQ(contentOffset(), 0.0f);
  wheel(-1, static_cast<int>(at.x) + 200, static_cast<int>(at.y) + 100);
  const float range = static_cast<float>(grid->GetScrollbar()->GetRange());
  EXPECT_GT(range, 0.0f);
  // At the end of the bar the content stands higher by the whole range, so the offset is the range
  // with a minus sign.
  EXPECT_EQ(contentOffset(), -range);

  // The first row now lies above the grid, where a click on its drawn place is not a choice.
  Vyr::Point3D<float> second = buttons[1]->GetButtonFile()->GetAbsolutePosition();
  // The button's absolute position does not include the scrolling, so the offset is added to find
  // where it is drawn; 60 more goes to about its middle. The assertion below makes sure that this
  // point really lies above the grid.
  const int drawnY = static_cast<int>(second.y + contentOffset() + 60);
  ASSERT_LT(drawnY, static_cast<int>(at.y));
  MoveCursor(static_cast<int>(second.x + 50), drawnY);
  Run(0.1f);
  EXPECT_FALSE(buttons[1]->pointerInGrid);
  // Even with the right event id the click is refused, because the pointer is outside the grid;
  // the first class stays selected.
  Click(buttons[1], DskCharacterClassButton::kFileEventId, buttons[1]->GetButtonFile());
  EXPECT_TRUE(buttons[0]->IsSelected());
  EXPECT_FALSE(buttons[1]->IsSelected());

  // With the pad the selection is kept inside the view, wherever the pointer is.
  MoveCursor(0, 0);
  input.padMode = 1;
  const float view = grid->GetContentWidget()->GetSize().y;
  // A button counts as in view when its whole height lies between the view's top and bottom, with
  // the scroll offset added to its place in the content.
  auto inView = [&](DskCharacterClassButton* button) {
    const float top = contentOffset() + button->GetPosition().y;
    return top >= 0 && top + button->GetSize().y <= view;
  };
  // The selection goes from 0 to 0, 8, 4 and 0 again. The first step does not move it, but the
  // view is still scrolled to the end from the wheel, so it must come back up for the first
  // button.
  for (int step : {0, 8, -4, -4}) {
    SCOPED_TRACE(step);
    frame->MoveSelection(step);
    Run(1.0f);
    DskCharacterClassButton* selected = grid->GetSelectedButton();
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(inView(selected)) << "top " << contentOffset() + selected->GetPosition().y;
  }
  EXPECT_TRUE(buttons[0]->IsSelected());
  // Back to the mouse, so that the checks below do not run in pad mode.
  input.padMode = 0;

  // While the frame grows in, the grid shows no scrollbar; open again, it does.
  frame->SetState(Vyr::GUIFrame::APPEARING);
  // A zero-second update is enough for the frame to pass its state to the grid, which locks the
  // scrolling while the frame appears and frees it when open.
  frame->UpdateWidget(0, {0, 0, 0});
  EXPECT_TRUE(grid->IsScrollingLocked());
  EXPECT_FALSE(grid->IsScrollbarActive());
  frame->SetState(Vyr::GUIFrame::OPEN);
  frame->UpdateWidget(0, {0, 0, 0});
  EXPECT_FALSE(grid->IsScrollingLocked());
  EXPECT_TRUE(grid->IsScrollbarActive());
}

// The lock is checked when the screen is built: the test opens the screen, saves a won run behind
// its back, and opens it again to see the class free.
TEST_F(CharacterCreateTest, AStandardRunWonOnTheLastFloorOpensTheLockedClassesForGood) {
  Open();
  ASSERT_TRUE(Buttons()[1]->IsLocked());
  // A hero of the sample class who won the standard run on floor 12, saved as finished.
  StrongRef<DskCharacterInstanceSingle> winner(new DskCharacterInstanceSingle("winner"));
  winner->SetCharacterClass(DskCharacterManager::FindByName(Vyr::Content::kSampleHeroClass));
  ASSERT_TRUE(winner->ReInit());
  // The event carries a change and not a new value, so the present floor is taken off 12 to land
  // on 12 whatever floor the hero starts on.
  winner->PushRunEvent(new DskCharParamEvent(CP_FLOOR, 12 - winner->GetCharParam(CP_FLOOR), false, false));
  winner->PushRunEvent(new DskCloseRunEvent(DskCloseRunEvent::WIN));
  // The run is written first as a continuing one and then as finished. The wait after that makes
  // sure the second screen finds the result on the disk.
  winner->SaveContinuingRun();
  winner->SaveFinishedRun();
  saves->WaitForSaveThread();
  // Saving may have left the flag set. Cleared here, it can only be set again by the new screen,
  // which shows that the unlock is kept in the profile.
  game->SetPendingSave(false);

  screen->DetachFromParents();
  Open();
  DskCharacterClassButton* opened = Buttons()[1];
  EXPECT_EQ(opened->GetClassName(), Vyr::Content::kLockedHeroClass);
  EXPECT_FALSE(opened->IsLocked());
  EXPECT_EQ(opened->GetButtonFile()->GetEventId(), DskCharacterClassButton::kFileEventId);
  EXPECT_TRUE(game->GetClassProgress(Vyr::Content::kLockedHeroClass).classUnlocked);
  EXPECT_TRUE(game->IsPendingSave());
}

// Covers the outfit list and its tie to the hero: which looks are listed, how a click changes look
// and name, and what happens when the list names a look that does not exist or has no selection at
// all.
TEST_F(CharacterCreateTest, OwnedLooksAreOfferedByRarityAndAClickOnOneDressesTheHero) {
  // The common look is not owned; the rare one is.
  game->GetDuskvaneData().unlockData.unlocks.push_back({UNLOCK_OUTFIT, Vyr::Content::kSampleRareLook});
  Open();
  DskOutfitList* outfits = screen->GetCustomizeFrame()->GetOutfitList();
  std::vector<DskOutfitListItem*> items = outfits->GetItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetLookName(), Vyr::Content::kSampleStarterLook);
  EXPECT_EQ(items[1]->GetLookName(), Vyr::Content::kSampleRareLook);
  EXPECT_EQ(items[0]->GetNameLabel()->GetLabel(), "Lamplighter");
  EXPECT_EQ(items[1]->GetNameLabel()->GetColor().argb, DskGUIHelpers::GetColorOfRarity(2));
  ASSERT_NE(outfits->GetSelectedItem(), nullptr);
  // The test takes whichever item is not selected, so it does not depend on which outfit the
  // screen chose at the start.
  DskOutfitListItem* other = outfits->GetSelectedItem() == items[0] ? items[1] : items[0];
  Vyr::Event click(&DskOutfitItemClickedEvent, 0, other);
  EXPECT_EQ(outfits->ProcessEvent(&click), 0);
  EXPECT_EQ(outfits->GetSelectedItem(), other);
  EXPECT_EQ(screen->GetCharacter()->GetLook()->GetName(), other->GetLookName());
  // The hero's name is made of the class and the look, so a change of outfit renames the hero too.
  EXPECT_EQ(screen->GetCharacter()->GetName(), std::string(Vyr::Content::kSampleHeroClass) + " " + other->GetLookName());
  EXPECT_FALSE(log->Contains("Missing character create screen"));
  // A selection whose look is gone leaves the hero as it was.
  other->SetLookName("no_such_look");
  screen->UpdateCharacterTownWdiget();
  EXPECT_TRUE(log->Contains("DskCharacterCreateGUI::UpdateCharacterTownWdiget -> Cannot find look: no_such_look"));
  // With no item selected the list has nothing to report; it logs a logic error and the screen
  // goes on running.
  for (DskOutfitListItem* item : items) item->selected = false;
  screen->UpdateCharacterTownWdiget();
  EXPECT_TRUE(log->Contains("DskOutfitList -> Logic error: no outfit was selected"));
}

// The values every fresh hero starts from: the one look that needs no unlock, 80 hit points and a
// budget of 3 gemstones.
TEST_F(CharacterCreateTest, ANewHeroHasTheDefaultOutfitAndTheClassBudget) {
  Open();
  DskCharacterInstanceBase* hero = screen->GetCharacter();
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(Vyr::Cast<DskCharacterInstanceSingle>(hero), nullptr);
  DskCharacterLook* starter = sample.looks->FindByName(Vyr::Content::kSampleStarterLook);
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(screen->GetCustomizeFrame()->GetOutfits(), (std::vector<DskCharacterLook*>{starter}));
  EXPECT_EQ(hero->GetLook(), starter);
  EXPECT_EQ(hero->GetName(), std::string(Vyr::Content::kSampleHeroClass) + " " + Vyr::Content::kSampleStarterLook);
  EXPECT_EQ(hero->GetCharParam(CP_MAX_HP), 80);
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 3);

  // The sample hero's innate artifact is hidden: nothing to buy, the counter hidden under the lock.
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  EXPECT_TRUE(customize->GetOfferedArtifacts().empty());
  EXPECT_NE(customize->GetArtifactBar()->FindObject("No artifacts"), nullptr);
  EXPECT_EQ(customize->GetGemsValue()->GetColor().a(), 0);
  // The counter holds the full budget although it is invisible: only its alpha is 0.
  EXPECT_EQ(customize->GetGemsValue()->GetLabel(), "3");
  // A fresh profile has no torment: the section is locked, the button shows 0 points.
  EXPECT_EQ(customize->GetTormentButton()->GetLabel(), "Torments (0)");
  EXPECT_NE(customize->GetTorments()->FindObject("No modifiers"), nullptr);
}

// The locked torment section's button cannot be pressed, and the lock over it says why.
TEST_F(CharacterCreateTest, ALockedTormentSectionSaysWhyItsButtonDoesNothing) {
  Open();
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  EXPECT_FALSE(customize->GetTormentButton()->IsEnabled());
  auto* lock = Vyr::Cast<Vyr::GUIWidget>(customize->GetTorments()->FindObject("No modifiers"));
  ASSERT_NE(lock, nullptr);
  auto* text = Vyr::Cast<Vyr::GUITextWidget>(lock->FindObject("Text"));
  ASSERT_NE(text, nullptr);
  // The label is a key into the string table. A key with no entry would be shown to the player as
  // it stands.
  EXPECT_TRUE(root->GetStringTable().HasString(text->GetLabel())) << text->GetLabel();

  // Drawn in a font that writes down what it is asked to draw.
  StrongRef<GuiTest::RecordingFont> font(new GuiTest::RecordingFont);
  // Holds the text's own font while the recording one is in its place, so that it can be put back
  // before the recording font goes away with this test.
  StrongRef<Vyr::Font> own(text->GetFont());
  text->SetFont(font.Get());
  customize->GetTorments()->RenderWidget(0, {}, 0);
  text->SetFont(own.Get());
  std::vector<std::string> drawn;
  for (const GuiTest::RecordingFont::Call& call : font->calls) drawn.push_back(call.text);
  // The drawn text is compared with the translated sentence, so drawing the bare key would fail.
  const std::string why = root->GetStringTable().GetString("create_char_torments_locked");
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), why), drawn.end()) << ::testing::PrintToString(drawn);
}

// Follows one purchase from the click to the saved file: the counter in the frame, the choice the
// screen keeps, the hero's run and the analytics.
TEST_F(CharacterCreateTest, StartingArtifactsArePaidFromTheClassBudget) {
  DskArtifactClass* lamp = AddStartingArtifact("spare_lamp", 2);
  DskArtifactClass* rope = AddStartingArtifact("rope", 2);
  Open();
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  EXPECT_EQ(customize->GetOfferedArtifacts(), (std::vector<DskArtifactClass*>{lamp, rope}));
  EXPECT_EQ(customize->GetArtifactBar()->FindObject("No artifacts"), nullptr);
  // No torment is unlocked: the gamepad moves between the outfits and the two artifacts.
  EXPECT_EQ(customize->GetPadTargets(),
            (std::vector<Vyr::GUIWidget*>{customize->GetOutfitList(), customize->GetArtifactButton(lamp),
                                          customize->GetArtifactButton(rope)}));
  EXPECT_EQ(customize->GetGemsValue()->GetColor().a(), 255);
  // Each click on an artifact's button: whether it is chosen afterwards and the gemstones left.
  struct Step {
    DskArtifactClass* artifact;
    bool chosen;
    const char* left;
  };
  // With 3 gemstones and two artifacts of 2 each, the lamp leaves 1, the rope is then refused, a
  // second click on the lamp gives its 2 back, and the rope can be bought after all.
  const Step steps[] = {{lamp, true, "1"}, {rope, false, "1"}, {lamp, false, "3"}, {rope, true, "1"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.artifact->GetName());
    DskArtifactButton* button = customize->GetArtifactButton(s.artifact);
    ASSERT_NE(button, nullptr);
    // The click of the button's inner button goes through the bar to the frame.
    EXPECT_EQ(Click(button, 0, button->GetInnerButton()), 0);
    EXPECT_EQ(button->selected, s.chosen);
    EXPECT_EQ(button->GetHighlight()->GetColor().a(), s.chosen ? 255 : 0);
    EXPECT_EQ(customize->GetGemsValue()->GetLabel(), s.left);
  }
  EXPECT_TRUE(log->Contains("selected artifact is too expensive"));
  EXPECT_FALSE(customize->RemoveArtifact(lamp)) << "only a chosen artifact is given back";
  EXPECT_EQ(screen->GetChosenArtifacts(), (std::vector<DskArtifactClass*>{rope}));

  // Created, the purchase is in the saved hero's run: the artifact and the gemstones it cost.
  ASSERT_TRUE(screen->CreateCharacter());
  std::vector<std::string> files = HeroFiles(kSingleStandardKind);
  ASSERT_EQ(files.size(), 1u);
  StrongRef<DskCharacterInstanceBase> saved = ReadBack(kSingleStandardKind, files[0]);
  ASSERT_NE(saved.Get(), nullptr);
  // The budget of 3 less the rope's price of 2. The lamp was given back, so it must not be
  // charged.
  EXPECT_EQ(saved->GetCharParam(CP_GEMSTONES), 1);
  std::vector<Vyr::Object*> artifacts;
  saved->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, artifacts);
  bool hasRope = false;
  for (Vyr::Object* a : artifacts)
    if (auto* instance = Vyr::Cast<DskArtifactInstance>(a)) hasRope |= instance->GetArtifactClass() == rope;
  EXPECT_TRUE(hasRope);
  // Analytics hear of every artifact offered: bought (0) or not (1).
  EXPECT_EQ(recorder->artifacts,
            (std::vector<std::pair<std::string, int32_t>>{{"spare_lamp", 1}, {"rope", 0}}));
}

// The offer is the shared starting-artifact rule's: innate artifacts of no class or of this one, shown
// and unlocked, cheapest unlock first. A class-less one is offered whatever its unlock level.
TEST_F(CharacterCreateTest, TheOfferIsTheSharedStartingArtifactsShownAndUnlocked) {
  // The level the unlock values are measured against: 10 and 80 are within 100, and 101 is one too
  // many. The artifact without a class needs 500 and is offered all the same, which puts it last
  // in the order.
  game->GetClassProgress(Vyr::Content::kSampleHeroClass).experience = 100;
  DskArtifactClass* late = AddStartingArtifact("late_lamp", 1);
  late->unlockExp = 80;
  DskArtifactClass* early = AddStartingArtifact("early_rope", 1);
  early->unlockExp = 10;
  DskArtifactClass* classless = AddStartingArtifact("common_flint", 1);
  classless->className.clear();
  classless->unlockExp = 500;
  DskArtifactClass* locked = AddStartingArtifact("locked_bell", 1);
  locked->unlockExp = 101;
  DskArtifactClass* hidden = AddStartingArtifact("hidden_key", 1);
  // This one and the two after it each break one condition: not visible, another class's, and not
  // innate.
  hidden->isVisible = false;
  DskArtifactClass* foreign = AddStartingArtifact("foreign_charm", 1);
  foreign->className = "pilgrim";
  DskArtifactClass* found = AddStartingArtifact("found_gem", 1);
  found->type = 1;
  Open();
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  EXPECT_EQ(customize->GetOfferedArtifacts(), (std::vector<DskArtifactClass*>{early, late, classless}));
  for (DskArtifactClass* offered : customize->GetOfferedArtifacts())
    EXPECT_TRUE(customize->GetArtifactButton(offered)->GetInnerButton()->IsEnabled()) << offered->GetName();
}

// Puts texts into the counter that a loose number parser would take. A counter that cannot be read
// must stop the purchase, not count as some number.
TEST_F(CharacterCreateTest, ACounterThatIsNoNumberRefusesTheChoice) {
  // The artifact costs nothing, so even a counter read as 0 would pay for it. A refusal can only
  // come from the text not being a number.
  DskArtifactClass* lamp = AddStartingArtifact("spare_lamp", 0);
  Open();
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  for (const char* text : {"", "3x", "three", " 3"}) {
    SCOPED_TRACE(text);
    customize->GetGemsValue()->SetLabel(text);
    EXPECT_FALSE(customize->ChooseArtifact(lamp));
    EXPECT_TRUE(log->Contains("the gemstones counter is not a number"));
    EXPECT_TRUE(screen->GetChosenArtifacts().empty());
    // Nor does an artifact event that reaches the screen some other way buy it.
    DskStartingArtifact event(true, lamp, customize);
    screen->ProcessEvent(&event);
    EXPECT_TRUE(screen->GetChosenArtifacts().empty());
    EXPECT_EQ(customize->GetGemsValue()->GetLabel(), text);
  }
}

// The whole way of a confirmed hero: saved, counted, reported, and after a short delay the screen
// is gone and the navigator stands on the single-player selection.
TEST_F(CharacterCreateTest, ConfirmSavesTheHeroAndReturnsToTheSelectScreen) {
  Open();
  const std::string name = screen->GetCharacter()->GetName();
  EXPECT_EQ(Click(screen.Get(), DskCharacterCreateGUI::QUICK_CREATE, screen->GetQuickButton()), 0);
  EXPECT_TRUE(screen->IsLeaving());
  // The counter rises from 0 to 1, and that number becomes the hero's creationNumber and the
  // serial reported to analytics.
  EXPECT_EQ(game->GetDuskvaneData().creationCounters[0], 1u);
  EXPECT_EQ(screen->GetCharacter()->creationNumber, 1);
  EXPECT_TRUE(game->IsPendingSave());

  std::vector<std::string> files = HeroFiles(kSingleStandardKind);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(DskLoaderSaver::IsCharacterFileName(files[0]));
  StrongRef<DskCharacterInstanceBase> saved = ReadBack(kSingleStandardKind, files[0]);
  ASSERT_NE(saved.Get(), nullptr);
  EXPECT_NE(Vyr::Cast<DskCharacterInstanceSingle>(saved.Get()), nullptr);
  EXPECT_EQ(saved->GetCharacterClass(), DskCharacterManager::FindByName(Vyr::Content::kSampleHeroClass));
  EXPECT_EQ(saved->GetLook(), sample.looks->FindByName(Vyr::Content::kSampleStarterLook));
  EXPECT_EQ(saved->GetCharParam(CP_CURRENT_HP), 80);
  EXPECT_EQ(saved->gameVariant, GAME_VARIANT_STANDARD);

  EXPECT_EQ(recorder->heroSerials, (std::vector<int32_t>{1}));
  EXPECT_EQ(recorder->deckEvents, 1);

  // A second press while leaving makes no second hero.
  Click(screen.Get(), DskCharacterCreateGUI::QUICK_CREATE, screen->GetQuickButton());
  EXPECT_EQ(HeroFiles(kSingleStandardKind).size(), 1u);

  // After the short delay the screen is gone and the navigator stands on the select screen.
  Vyr::WeakRef weak(screen.Get());
  EXPECT_TRUE(InApp(screen.Get()));
  // After 0.2 seconds the creation screen must still be current and after another 0.2 it must not,
  // so the delay ends between the two.
  Run(0.2f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_CREATE);
  Run(0.2f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_SINGLE);
  EXPECT_FALSE(InApp(screen.Get()));
  screen.Reset();
  // With the fixture's reference dropped nothing else may hold the screen; a forgotten reference
  // in the application or the navigator would keep it alive.
  EXPECT_EQ(weak.Get(), nullptr);
}

// A failed save must leave things as they were: the player stays on the screen, no hero is
// counted, and a second try neither pays nor adds the artifact twice.
TEST_F(CharacterCreateTest, AHeroThatCannotBeSavedIsRefusedWithAMessage) {
  // The slot folder's place is taken by a file: no hero file can be written there.
  fs::create_directories(Files());
  const fs::path blocker = Files() / DskLoaderSaver::SlotFolder(kSingleStandardKind);
  std::ofstream(blocker) << "not a folder";
  DskArtifactClass* lamp = AddStartingArtifact("spare_lamp", 2);
  Open();
  // Something is bought before the failing try, so that a purchase left behind by it would show in
  // the hero saved later.
  ASSERT_TRUE(screen->GetCustomizeFrame()->ChooseArtifact(lamp));
  EXPECT_EQ(Click(screen.Get(), DskCharacterCreateGUI::QUICK_CREATE, screen->GetQuickButton()), 0);
  EXPECT_FALSE(screen->IsLeaving()) << "the player stays with the hero not kept";
  EXPECT_TRUE(log->Contains("the hero could not be saved"));
  auto* box = Vyr::Cast<DskMessageBox>(app->FindObject(nullptr, DskMessageBox::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  ASSERT_NE(box, nullptr);
  // The message is compared by its key, not by a translated text.
  EXPECT_EQ(box->GetDescription()->GetLabel(), "create_char_save_failed");
  Run(0.5f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_CREATE);
  EXPECT_TRUE(InApp(screen.Get()));
  EXPECT_EQ(game->GetDuskvaneData().creationCounters[0], 0u);

  // Once the folder can be written, another try keeps the hero, its purchase paid once.
  fs::remove(blocker);
  Click(screen.Get(), DskCharacterCreateGUI::QUICK_CREATE, screen->GetQuickButton());
  EXPECT_TRUE(screen->IsLeaving());
  std::vector<std::string> files = HeroFiles(kSingleStandardKind);
  ASSERT_EQ(files.size(), 1u);
  StrongRef<DskCharacterInstanceBase> saved = ReadBack(kSingleStandardKind, files[0]);
  ASSERT_NE(saved.Get(), nullptr);
  // 3 less one price of 2. Paid in both tries, the hero would not be left with 1.
  EXPECT_EQ(saved->GetCharParam(CP_GEMSTONES), 1);
  std::vector<Vyr::Object*> artifacts;
  saved->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, artifacts);
  size_t lamps = 0;
  for (Vyr::Object* a : artifacts)
    if (auto* instance = Vyr::Cast<DskArtifactInstance>(a)) lamps += instance->GetArtifactClass() == lamp;
  EXPECT_EQ(lamps, 1u);
  EXPECT_EQ(game->GetDuskvaneData().creationCounters[0], 1u);
}

// A co-op hero's creation goes back to the co-op hero selection; its side frames leave with it.
TEST_F(CharacterCreateTest, ACoopCreationLeavesForTheCoopSelection) {
  screen = new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_MULTI, true, GAME_VARIANT_STANDARD);
  app->InsertObject(screen.Get());
  EXPECT_NE(Vyr::Cast<DskCharacterInstanceMultiLocal>(screen->GetCharacter()), nullptr);
  // Leave is called directly here, in place of a click on the back button.
  screen->Leave();
  // The update starts the transition without any time passing, so the side frames can be seen in
  // the act of leaving.
  navigator->Update(0.0);
  EXPECT_EQ(screen->GetSelectClassFrame()->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(screen->GetCustomizeFrame()->GetState(), Vyr::GUIFrame::DISAPPEARING);
  Run(0.5f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_MULTI);
  EXPECT_FALSE(InApp(screen.Get()));
  EXPECT_NE(app->FindObject(nullptr, DskCharacterSelectGUIMulti::StaticClass(), 0), nullptr);
}

// Going back must leave no trace: no file of any slot kind, no count, no report, and the hero
// object itself destroyed.
TEST_F(CharacterCreateTest, BackLeavesWithoutAHero) {
  Open();
  Vyr::WeakRef hero(screen->GetCharacter());
  EXPECT_EQ(Click(screen.Get(), DskCharacterCreateGUI::BACK, screen->GetBackButton()), 0);
  Run(0.5f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_SINGLE);
  EXPECT_FALSE(InApp(screen.Get()));
  screen.Reset();
  EXPECT_EQ(hero.Get(), nullptr) << "the unsaved hero goes with the screen";
  for (int kind = 1; kind <= DskLoaderSaver::kSlotKinds; ++kind) EXPECT_TRUE(HeroFiles(kind).empty()) << kind;
  EXPECT_EQ(game->GetDuskvaneData().creationCounters[0], 0u);
  EXPECT_TRUE(recorder->heroSerials.empty());
  EXPECT_EQ(recorder->deckEvents, 0);
}

// Drives the screen by the keyboard. Escape is a key that windows may close on, so the test makes
// sure that it takes away neither side frame, and that Return obeys the create button.
TEST_F(CharacterCreateTest, ReturnCreatesAndEscapeLeavesTheHeroAlone) {
  Open();
  Run(2.0f);  // the frames have appeared
  auto children = [this] {
    std::vector<Vyr::Object*> controls;
    screen->EnumObjects(0, controls);
    return controls.size();
  };
  // One child for the screen's own file and one for each side frame.
  ASSERT_EQ(children(), 3u);
  Press(kKeyEscape);
  // The key is down when the screen updates and is let go only after the frame ends, so the update
  // sees the press.
  screen->Update(0.016);
  EndFrame();
  Release(kKeyEscape);
  // Time enough for a frame that had started to close to be gone, so the count below would notice
  // it.
  Run(2.0f);
  EXPECT_FALSE(screen->IsLeaving());
  EXPECT_EQ(children(), 3u) << "Escape closes neither side frame";
  EXPECT_TRUE(HeroFiles(kSingleStandardKind).empty());

  // Return with the create button disabled does nothing either.
  screen->GetQuickButton()->SetEnabled(false);
  Press(kKeyReturn);
  screen->Update(0.016);
  EndFrame();
  Release(kKeyReturn);
  EXPECT_FALSE(screen->IsLeaving());

  screen->GetQuickButton()->SetEnabled(true);
  Press(kKeyReturn);
  screen->Update(0.016);
  EndFrame();
  EXPECT_TRUE(screen->IsLeaving());
  EXPECT_EQ(HeroFiles(kSingleStandardKind).size(), 1u);
}

// A requirement turns the create button off and must also stop a click event and the Return key,
// which do not need the button to be enabled.
TEST_F(CharacterCreateTest, OutsideTheTormentRequirementTheHeroCannotBeCreated) {
  Open();
  screen->SetTormentRequirement(2, 5);
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  EXPECT_EQ(customize->GetSeparator()->GetLabel(), "Torments required: 2 to 5");
  EXPECT_EQ(Vyr::Cast<Vyr::GUISpriteWidget>(customize->GetExclamation())->GetColor().a(), 255);
  // The button's state and its tooltip are worked out in Update, so a change of the requirement
  // shows on them only after one.
  screen->Update(0.016);
  EXPECT_FALSE(screen->GetQuickButton()->IsEnabled());
  EXPECT_EQ(screen->GetQuickButton()->GetTooltipText(), "create_char_outfit_torments_satisfy");
  Click(screen.Get(), DskCharacterCreateGUI::QUICK_CREATE, screen->GetQuickButton());
  Press(kKeyReturn);
  screen->Update(0.016);
  EndFrame();
  EXPECT_FALSE(screen->IsLeaving());
  EXPECT_TRUE(HeroFiles(kSingleStandardKind).empty());

  // A range that 0 points meet lets the hero be made.
  screen->SetTormentRequirement(0, 0);
  // Where both ends of the range are equal, the text shows the one number and no range.
  EXPECT_EQ(customize->GetSeparator()->GetLabel(), "Torments required: 0");
  EXPECT_EQ(Vyr::Cast<Vyr::GUISpriteWidget>(customize->GetExclamation())->GetColor().a(), 0);
  screen->Update(0.016);
  EXPECT_TRUE(screen->GetQuickButton()->IsEnabled());
  EXPECT_EQ(screen->GetQuickButton()->GetTooltipText(), "");
  Click(screen.Get(), DskCharacterCreateGUI::QUICK_CREATE, screen->GetQuickButton());
  EXPECT_TRUE(screen->IsLeaving());
}

// The endless variant takes the torment section out, gives its room to the outfit list, and saves
// the hero under a kind of its own.
TEST_F(CharacterCreateTest, AnEndlessHeroHasNoTormentsAndItsOwnSlot) {
  screen = new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_SINGLE, false, GAME_VARIANT_ENDLESS);
  app->InsertObject(screen.Get());
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  EXPECT_EQ(customize->FindObject("Torments", nullptr, Vyr::VYR_GROUP_MULTIPLE), nullptr);
  EXPECT_EQ(customize->GetOutfitList()->GetSize().y, 210.0f + 180.0f) << "the list takes the section's room";
  EXPECT_EQ(customize->GetOutfitList()->GetList()->GetSize().y, 210.0f + 180.0f);
  // The scrollbar's length is its x size, so it is x and not y that must grow with the list to
  // 390.
  EXPECT_EQ(customize->GetOutfitList()->GetScrollbar()->GetSize().x, 210.0f + 180.0f);
  auto* title = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(screen.Get(), "Floating Elements/Title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetLabel(), "create_char_title_endless");
  EXPECT_EQ(screen->GetCharacter()->gameVariant, GAME_VARIANT_ENDLESS);
  ASSERT_TRUE(screen->CreateCharacter());
  EXPECT_TRUE(HeroFiles(kSingleStandardKind).empty());
  EXPECT_EQ(HeroFiles(11).size(), 1u);
}

// Asking for the deck of a class without starting cards must end in a log line and not in an empty
// card window.
TEST_F(CharacterCreateTest, TheCardsButtonAsksForTheDeckOfTheClass) {
  Open();
  DskSelectClassFrame* frame = screen->GetSelectClassFrame();
  Click(frame, DskSelectClassFrame::kCardsEventId, frame->GetCardsButton());
  // The sample hero's cards are not in this world: the screen says so and stays as it was.
  EXPECT_TRUE(log->Contains("selected class has no starting cards"));
  EXPECT_EQ(screen->FindObject("Cards", nullptr, 0), nullptr);
}

// A change of the interface settings throws the frames away and builds new ones. The choices must
// live on in the screen and be put back into the new frames.
TEST_F(CharacterCreateTest, NewInterfaceSettingsRebuildTheFrames) {
  DskArtifactClass* lamp = AddStartingArtifact("spare_lamp", 2);
  Open();
  // The old pointers are kept for comparison only; once the frames have been rebuilt nothing is
  // called through them.
  DskSelectClassFrame* oldFrame = screen->GetSelectClassFrame();
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  customize->ChooseArtifact(lamp);
  Vyr::Event changed(&OrvEventUISettingsChanged, 0, nullptr);
  screen->ProcessEvent(&changed);
  EXPECT_NE(screen->GetSelectClassFrame(), oldFrame);
  EXPECT_EQ(screen->GetSelectClassFrame()->GetGrid()->GetButtons().size(), 2u);
  EXPECT_EQ(screen->GetQuickButton()->GetEventId(), DskCharacterCreateGUI::QUICK_CREATE);
  std::vector<Vyr::Object*> controls;
  screen->EnumObjects(0, controls);
  EXPECT_EQ(controls.size(), 3u) << "one screen file and two frames";
  // The purchase stays and the new frame shows it: the budget cannot be spent twice.
  EXPECT_EQ(screen->GetChosenArtifacts(), (std::vector<DskArtifactClass*>{lamp}));
  DskCharacterCustomizeFrame* rebuilt = screen->GetCustomizeFrame();
  EXPECT_NE(rebuilt, customize);
  EXPECT_EQ(rebuilt->GetGemsValue()->GetLabel(), "1");
  EXPECT_TRUE(rebuilt->GetArtifactButton(lamp)->selected) << "shown as chosen: a click gives it back";
  // The rebuilt counter shows 3 - 2 = 1. Had it started again from 3, the same artifact could be
  // bought a second time.
  EXPECT_FALSE(rebuilt->ChooseArtifact(lamp)) << "the one gemstone left does not buy it again";
  EXPECT_TRUE(rebuilt->RemoveArtifact(lamp));
  EXPECT_EQ(rebuilt->GetGemsValue()->GetLabel(), "3");
  EXPECT_TRUE(screen->GetChosenArtifacts().empty());
}

// Hero creation with torments the player has unlocked: the torment button, the torment screen it
// opens, what OK and Cancel leave, the points against a requirement, the grid of chosen torments.
class CharacterCreateTormentTest : public CharacterCreateTest {
 protected:
  // Adds the torment window's files, its texts and a torment manager to the base fixture's world.
  // The manager starts empty; each test adds its own torments before it opens the screen.
  void SetUp() override {
    CharacterCreateTest::SetUp();
    if (HasFatalFailure()) return;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildTormentWindowFrame(bytes));
    package->Put(DskTormentModifiersFrame::kFrameFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildTormentListItem(bytes));
    package->Put(DskTormentModifiersWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildTormentScreen(bytes));
    package->Put(DskTormentModifiersGUI::kLayoutFile, bytes);
    ContentTest::LoadStrings(root, Vyr::Content::DskTormentFrameTexts());
    torments = new DskTormentManager("Torments");
    game->GetDuskvaneData().unlockData.maxWonTorment = 10;
  }
  void TearDown() override {
    // The screen refers to the torment classes, so it goes first, then their manager, and the base
    // fixture last.
    screen.Reset();
    torments.Reset();
    CharacterCreateTest::TearDown();
  }
  // The class belongs to the manager and the returned pointer is for comparing. Unlocking is a
  // separate entry by name in the profile, so with unlocked false the class exists but must not be
  // offered.
  DskTormentClass* Torment(const std::string& name, uint16_t points, bool unlocked = true) {
    auto* cls = new DskTormentClass(name);
    cls->utfPrefix = name;
    cls->tormentPoints = points;
    torments->InsertObject(cls, DskTormentManager::REGULAR, 1);
    if (unlocked) game->GetDuskvaneData().unlockData.unlockedTorments.push_back(name);
    return cls;
  }
  // The torment button's click, as the toolkit reports it to the customisation frame.
  int ClickTormentButton() {
    Vyr::GUIButton* button = screen->GetCustomizeFrame()->GetTormentButton();
    return Click(screen->GetCustomizeFrame(), button->GetEventId(), button);
  }
  // The open torment screen's window, shown fully.
  DskTormentModifiersFrame* Window() {
    DskTormentModifiersGUI* host = screen->GetTormentScreen();
    DskTormentModifiersFrame* window = host ? host->GetWindow() : nullptr;
    // Null when no torment screen is open. Otherwise the window is set fully open at once, so a
    // test can click its rows without waiting for it to appear.
    if (window) {
      window->SetState(Vyr::GUIFrame::OPEN);
      window->SetProgress(1);
    }
    return window;
  }
  static void ClickRow(DskTormentModifiersFrame* window, DskTormentClass* cls) {
    Click(window, 0, window->FindRow(cls));
  }
  // The torments in the order the grid shows them. Widgets in the grid that are not torment icons
  // are passed over.
  std::vector<DskTormentClass*> GridClasses() {
    std::vector<DskTormentClass*> shown;
    for (Vyr::GUIWidget* widget : screen->GetCustomizeFrame()->GetTormentGrid()->Widgets().Members())
      if (auto* icon = Vyr::Cast<DskTormentWidget>(widget)) shown.push_back(icon->GetTormentClass());
    return shown;
  }
  void Choose(const std::vector<DskTormentClass*>& chosen) {
    // Sends the choice straight to the screen, so a test can set torments without opening the
    // window and clicking its rows.
    DskTormentEventChosen event(chosen);
    screen->ProcessEvent(&event);
  }

  StrongRef<DskTormentManager> torments;
};

TEST_F(CharacterCreateTormentTest, TheTormentButtonOpensTheScreenOkSetsTheChoiceAndCancelKeepsIt) {
  DskTormentClass* pain = Torment("pain", 1);
  DskTormentClass* dread = Torment("dread", 2);
  DskTormentClass* calm = Torment("calm", 5);
  Torment("sealed", 1, false);
  Open();
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  EXPECT_TRUE(customize->GetTormentButton()->IsEnabled());
  EXPECT_EQ(customize->GetTorments()->FindObject("No modifiers"), nullptr);
  EXPECT_EQ(screen->GetTormentScreen(), nullptr);

  // The button opens the screen over the unlocked torments; a second press opens no second one.
  EXPECT_EQ(ClickTormentButton(), 0);
  EXPECT_EQ(ClickTormentButton(), 0);
  std::vector<Vyr::Object*> hosts;
  screen->EnumObjects(0, hosts);
  EXPECT_EQ(std::count_if(hosts.begin(), hosts.end(),
                          [](Vyr::Object* o) { return Vyr::Cast<DskTormentModifiersGUI>(o) != nullptr; }),
            1);
  DskTormentModifiersFrame* window = Window();
  ASSERT_NE(window, nullptr);
  std::vector<DskTormentClass*> offered;
  for (const auto& [cls, row] : window->Items()) offered.push_back(cls.Get());
  EXPECT_EQ(offered, (std::vector<DskTormentClass*>{pain, dread, calm}));

  // OK: the rows chosen become the hero's torments, the button shows their points, the grid their icons.
  ClickRow(window, dread);
  ClickRow(window, pain);
  EXPECT_EQ(Click(window, DskTormentModifiersFrame::OK_ID, window->GetOkButton()), 0);
  EXPECT_EQ(screen->GetChosenTorments(), (std::vector<DskTormentClass*>{pain, dread}));
  EXPECT_EQ(customize->GetTormentButton()->GetLabel(), "Torments (3)");
  EXPECT_EQ(GridClasses(), (std::vector<DskTormentClass*>{pain, dread}));
  // The screen closes itself and leaves the creation screen.
  Run(3.0f);
  EXPECT_EQ(screen->GetTormentScreen(), nullptr);

  // Opened again it starts from the choice; Cancel after a change keeps the choice as it was.
  ClickTormentButton();
  window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->FindRow(pain)->IsChosen());
  EXPECT_TRUE(window->FindRow(dread)->IsChosen());
  // Takes dread out in the window only. Cancel must drop this change, so both torments and their 3
  // points remain.
  ClickRow(window, dread);
  EXPECT_EQ(Click(window, DskTormentModifiersFrame::CANCEL_ID, window->GetCancelButton()), 0);
  EXPECT_EQ(screen->GetChosenTorments(), (std::vector<DskTormentClass*>{pain, dread}));
  EXPECT_EQ(customize->GetTormentButton()->GetLabel(), "Torments (3)");
  EXPECT_EQ(GridClasses().size(), 2u);
  Run(3.0f);
  EXPECT_EQ(screen->GetTormentScreen(), nullptr);

  // Created, the hero carries both torments.
  ASSERT_TRUE(screen->CreateCharacter());
  std::vector<Vyr::Object*> held;
  screen->GetCharacter()->EnumObjects(DskCharacterInstanceBase::TORMENTS, held);
  std::vector<DskTormentClass*> carried;
  for (Vyr::Object* o : held)
    if (auto* torment = Vyr::Cast<DskTormentInstance>(o)) carried.push_back(torment->GetTormentClass());
  EXPECT_EQ(carried, (std::vector<DskTormentClass*>{pain, dread}));
  EXPECT_EQ(screen->GetCharacter()->SumTormentPoints(), 3);
  // Analytics hear of the torments taken (0) and of the unlocked one left (1).
  EXPECT_EQ(recorder->torments,
            (std::vector<std::pair<std::string, int32_t>>{{"pain", 0}, {"dread", 0}, {"calm", 1}}));
}

// The purchases are paid through the run-event log, in the order chosen, before the torments and
// their linked artifacts.
TEST_F(CharacterCreateTormentTest, CreatingPaysArtifactsByRunEventsThenAddsTheTormentsLinkedArtifacts) {
  // The torment brings two artifacts of its own, which the hero gets without paying and after the
  // bought ones.
  DskTormentClass* pain = Torment("pain", 2);
  auto* chain = new DskArtifactClass("chain");
  auto* shackle = new DskArtifactClass("shackle");
  sample.artifacts->InsertObject(chain, 0, 1);
  sample.artifacts->InsertObject(shackle, 0, 1);
  pain->InsertObject(chain, DskTormentClass::ARTIFACTS, 1);
  pain->InsertObject(shackle, DskTormentClass::ARTIFACTS, 1);
  DskArtifactClass* lamp = AddStartingArtifact("spare_lamp", 1);
  DskArtifactClass* rope = AddStartingArtifact("rope", 2);
  Open();
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  // The rope is chosen first although the lamp was added first, so the log shows whether the order
  // of choosing is kept. Together they cost 2 + 1, the whole budget of 3.
  ASSERT_TRUE(customize->ChooseArtifact(rope));
  ASSERT_TRUE(customize->ChooseArtifact(lamp));
  Choose({pain});
  const size_t before = screen->GetCharacter()->GetEventLog().size();
  ASSERT_TRUE(screen->CreateCharacter());
  const DskRunEventList& log = screen->GetCharacter()->GetEventLog();
  // Two purchases make two events each, one for the artifact and one for its price, and the
  // torment's two artifacts add one each: 2 * 2 + 2 = 6.
  ASSERT_EQ(log.size(), before + 6);
  std::vector<std::string> steps;
  // Each new event is turned into a short text, so one comparison covers kind, order, amounts and
  // flags, and a failure prints a readable list.
  for (size_t i = before; i < log.size(); ++i) {
    if (auto* add = dynamic_cast<DskAddArtifactEvent*>(log[i].Get()))
      steps.push_back("add " + add->artifactClass->GetName() + (add->source.empty() ? "" : " from " + add->source));
    else if (auto* pay = dynamic_cast<DskCharParamEvent*>(log[i].Get()))
      steps.push_back("param " + std::to_string(pay->param) + " " + std::to_string(pay->change) +
                      (pay->starting ? " starting" : "") + (pay->shown ? " shown" : ""));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"add rope", "param 0 -2 starting", "add spare_lamp",
                                             "param 0 -1 starting", "add chain from pain", "add shackle from pain"}));
  std::vector<Vyr::Object*> held;
  screen->GetCharacter()->EnumObjects(DskCharacterInstanceBase::TORMENTS, held);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(Vyr::Cast<DskTormentInstance>(held[0])->GetTormentClass(), pain);
  EXPECT_EQ(screen->GetCharacter()->GetCharParam(CP_GEMSTONES), 0);
  EXPECT_EQ(HeroFiles(kSingleStandardKind).size(), 1u);
}

// Tries point sums on both sides of a range and checks that the button, the tooltip, the warning
// mark and the label agree on each.
TEST_F(CharacterCreateTormentTest, ChosenTormentsAreCheckedAgainstTheRequirement) {
  DskTormentClass* pain = Torment("pain", 1);
  DskTormentClass* dread = Torment("dread", 2);
  DskTormentClass* doom = Torment("doom", 4);
  Open();
  screen->SetTormentRequirement(2, 5);
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  auto* mark = Vyr::Cast<Vyr::GUISpriteWidget>(customize->GetExclamation());
  ASSERT_NE(mark, nullptr);
  struct Case {
    std::vector<DskTormentClass*> chosen;
    bool met;
  };
  // The range 2 to 5 includes its ends. The cases give 1, 3, 4, 5, 6 and 0 points, so 5 still
  // passes and 6 does not.
  const Case cases[] = {{{pain}, false}, {{pain, dread}, true}, {{doom}, true}, {{pain, doom}, true},
                        {{dread, doom}, false}, {{}, false}};
  for (const Case& c : cases) {
    uint32_t points = 0;
    for (DskTormentClass* cls : c.chosen) points += cls->tormentPoints;
    SCOPED_TRACE(points);
    Choose(c.chosen);
    screen->Update(0.016);
    EXPECT_EQ(screen->GetQuickButton()->IsEnabled(), c.met);
    EXPECT_EQ(screen->GetQuickButton()->GetTooltipText(), c.met ? "" : "create_char_outfit_torments_satisfy");
    EXPECT_EQ(mark->GetColor().a(), c.met ? 0 : 255);
    EXPECT_EQ(customize->GetTormentButton()->GetLabel(), "Torments (" + std::to_string(points) + ")");
  }
  // A Cancel (no list) changes nothing.
  Choose({pain, dread});
  // An absent list and an empty one differ: the empty list above is a choice of no torments and
  // sets the points to 0, while this one leaves the choice alone.
  DskTormentEventChosen cancelled(std::nullopt);
  EXPECT_EQ(screen->ProcessEvent(&cancelled), 0);
  EXPECT_EQ(screen->GetChosenTorments(), (std::vector<DskTormentClass*>{pain, dread}));
}

// The two events that refresh the customisation frame treat the torments differently: new
// interface settings keep them, a class selection clears them.
TEST_F(CharacterCreateTormentTest, ARebuildKeepsTheTormentsAndAClassChangeDropsThem) {
  DskTormentClass* pain = Torment("pain", 1);
  DskTormentClass* dread = Torment("dread", 2);
  Open();
  Choose({pain, dread});
  ClickTormentButton();
  ASSERT_NE(screen->GetTormentScreen(), nullptr);
  Vyr::Event changed(&OrvEventUISettingsChanged, 0, nullptr);
  screen->ProcessEvent(&changed);
  EXPECT_EQ(screen->GetTormentScreen(), nullptr) << "the open screen goes with the old frames";
  EXPECT_EQ(screen->GetChosenTorments(), (std::vector<DskTormentClass*>{pain, dread}));
  EXPECT_EQ(screen->GetCustomizeFrame()->GetTormentButton()->GetLabel(), "Torments (3)");
  EXPECT_EQ(GridClasses(), (std::vector<DskTormentClass*>{pain, dread}));

  // Choosing a class starts the choice over.
  DskClassSelected chosen(screen->GetCharacter()->GetCharacterClass(), screen->GetSelectClassFrame());
  screen->ProcessEvent(&chosen);
  EXPECT_TRUE(screen->GetChosenTorments().empty());
  EXPECT_TRUE(GridClasses().empty());
  EXPECT_EQ(screen->GetCustomizeFrame()->GetTormentButton()->GetLabel(), "Torments (0)");
}

TEST_F(CharacterCreateTormentTest, WithoutUnlockedTormentsOneLockCoversTheSection) {
  Torment("sealed", 1, false);
  Open();
  DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame();
  // Each selection refreshes the torment section. A lock added at every refresh would leave
  // several on top of each other, so the test counts them afterwards.
  for (int i = 0; i < 3; ++i) {
    DskClassSelected chosen(screen->GetCharacter()->GetCharacterClass(), screen->GetSelectClassFrame());
    screen->ProcessEvent(&chosen);
  }
  std::vector<Vyr::Object*> children;
  customize->GetTorments()->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  EXPECT_EQ(std::count_if(children.begin(), children.end(),
                          [](Vyr::Object* o) { return o->GetName() == "No modifiers"; }),
            1);
  EXPECT_FALSE(customize->GetTormentButton()->IsEnabled()) << "only an unlocked torment enables it";
}

// The endless variant has no torment section and so no button to press. The event is sent by hand,
// and the screen takes it with 0 but opens nothing.
TEST_F(CharacterCreateTormentTest, AnEndlessHeroOpensNoTormentScreen) {
  Torment("pain", 1);
  screen = new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_SINGLE, false, GAME_VARIANT_ENDLESS);
  app->InsertObject(screen.Get());
  Vyr::Event open(&DskOpenTormentsEvent, 0, screen->GetCustomizeFrame());
  EXPECT_EQ(screen->ProcessEvent(&open), 0);
  EXPECT_EQ(screen->GetTormentScreen(), nullptr);
}

// A screen made by name through the class registry has no hero and no variant given to it. It must
// be harmless: the create click comes back with 1 as not handled, and creating reports false.
TEST_F(CharacterCreateTest, TheRegistryMakesAnInertScreen) {
  Vyr::Class* cls = Vyr::Class::FindClass("DskCharacterCreateGUI");
  ASSERT_NE(cls, nullptr);
  StrongRef<Vyr::Object> object(cls->CreateObjInstance("unnamed"));
  auto* inert = Vyr::Cast<DskCharacterCreateGUI>(object.Get());
  ASSERT_NE(inert, nullptr);
  EXPECT_EQ(inert->GetCharacter(), nullptr);
  EXPECT_EQ(inert->GetReturnScreen(), SCREEN_CHARACTER_SELECTION_SINGLE);
  EXPECT_EQ(Click(inert, DskCharacterCreateGUI::QUICK_CREATE, nullptr), 1);
  EXPECT_FALSE(inert->CreateCharacter());
}

}  // namespace
