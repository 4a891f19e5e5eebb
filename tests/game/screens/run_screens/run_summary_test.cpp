// The run summary screen on the layouts the content builder writes: the record it is opened with,
// the leaderboard uploads of a won, lost and endless run, the frame's statistics and score rows, and
// the bottom button that first skips the wait and then leaves for the main menu (through the final
// torment victory frame after a win at the highest torment level).
#include "game/screens/run_screens/octopus_voicelines.h"
#include "game/screens/run_screens/run_summary_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/almanac/achievement_collector.h"
#include "engine/gui/events.h"
#include "engine/render/video_player2.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/edges/achievement_event.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/floor_widget.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_list_item_widget.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/rules/content/character_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/unlock_sequence.h"
#include "game/rules/run/run_events.h"
#include "game/screens/run_screens/octopus_voiceline_class.h"
#include "game/screens/run_screens/octopus_voiceline_manager.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/run_screens/run_summary_entry_widget.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"
#include "game/screens/torment_screens/final_torment_victory_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tools/content_builder/dsk_card_list_content.h"
#include "tools/content_builder/dsk_statistics_layouts.h"
#include "tools/content_builder/dsk_run_summary_content.h"
#include "tools/content_builder/dsk_scrollable_content.h"
#include "tools/content_builder/dsk_torment_victory_frames.h"

namespace {

using Vyr::StrongRef;

// Keeps the run-complete achievement events the game hands to its collector.
class Recorder : public DskAchievementCollector {
 public:
  // The name only labels this collector. The fixture hands the recorder to the game in SetUp, so
  // events sent to the game's collector arrive in ProcessEvent below.
  Recorder() : DskAchievementCollector("recorder") {}
  // Copies the run-complete events into runs and then forwards whatever came in to the base class,
  // so the game sees the same return value as with a plain collector. An event of another kind
  // fails the cast, leaves runs unchanged and is still forwarded.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (auto* complete = dynamic_cast<DskAchievementEvents::RunComplete*>(DskAchievementEvents::AsAchievementEvent(event)))
      runs.push_back({complete->time, complete->tormentPoints, complete->won});
    return DskAchievementCollector::ProcessEvent(event);
  }
  // The three facts of a finished run that the upload test compares: play time in seconds, summed
  // torment points and whether it was won.
  struct Run {
    float time;
    int32_t torment;
    bool won;
  };
  // Grows by one entry per run-complete event and is not emptied here; a test that loops over
  // cases clears it before each case.
  std::vector<Run> runs;
};

// Fixture that puts the built layouts in an in-memory package, creates the game, its torments, a
// hero class and the app, and brings the navigator to the summary screen. A test then makes a hero
// with Hero, opens the screen with Open, passes time with Run and sends button activations with
// Press.
class RunSummaryTest : public GuiTest::GuiFixture {
 protected:
  // Builds each layout into the one shared buffer and stores it under the file name that the
  // screen's classes ask for, then creates the objects in the order they depend on each other. An
  // ASSERT that fails ends SetUp at that point, so TearDown has to cope with members that are
  // still null.
  void SetUp() override {
    GuiFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // code below would go on with a half-made root.
    if (HasFatalFailure()) return;
    package = new VyrTest::MemoryPackage("summary files");
    // The files can be replaced later through the plain pointer, as the unlock widget test does
    // with the single-player frame before it opens the screen.
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    // The same bytes are stored for the single-player and the multiplayer frame, so both file
    // names resolve to one layout.
    ASSERT_TRUE(Vyr::Content::BuildRunSummaryFrame(bytes));
    package->Put(DskRunSummaryFrame::kSingleFrameFile, bytes);
    package->Put(DskRunSummaryFrame::kMultiFrameFile, bytes);
    // The flag selects the outcome: false builds the victory banner, true the defeat banner. The
    // run details frames below take the same flag.
    ASSERT_TRUE(Vyr::Content::BuildRunSummaryTop(false, bytes));
    package->Put(DskRunSummaryFrame::kTopVictoryFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildRunSummaryTop(true, bytes));
    package->Put(DskRunSummaryFrame::kTopDefeatFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildScrollableListLayout(bytes));
    package->Put(DskScrollableWidgetList::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildRunSummaryEntryTemplate(bytes));
    package->Put(DskRunSummaryEntryWidget::kTemplateFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildRunDetailsFrame(false, bytes));
    package->Put(DskRunDetailsFrame::kVictoryFrameFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildRunDetailsFrame(true, bytes));
    package->Put(DskRunDetailsFrame::kDefeatFrameFile, bytes);
    // The details' deck and floor list.
    ASSERT_TRUE(Vyr::Content::BuildCardListLayout(bytes));
    package->Put(DskCardList::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildCardListItemLayout(false, bytes));
    package->Put(DskCardListItemWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildFloorList(bytes));
    package->Put(DskFloorList::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildFloorListItem(bytes));
    package->Put(DskFloorWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildFinalTormentVictoryFrame(false, bytes));
    package->Put(DskFinalTormentVictoryFrame::kFrameFile, bytes);
    ContentTest::LoadStrings(root, Vyr::Content::DskRunSummaryTexts() + Vyr::Content::DskTormentVictoryTexts());
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    // The recorder is installed before any screen exists, so the run-complete event that a summary
    // sends while it is set up is caught.
    game->SetAchievements(recorder.Get());
    torments = new DskTormentManager("Torments");
    // Two torments worth 2 and 3 points. Tests name them by index: {0, 1} gives 5 points, which is
    // the highest level here, {1} gives 3, and an empty list gives none.
    for (uint16_t points : {2, 3}) {
      StrongRef<DskTormentClass> cls(new DskTormentClass("torment_" + std::to_string(points)));
      cls->tormentPoints = points;
      torments->InsertObject(cls.Get(), DskTormentManager::REGULAR, 1);
      // A reference is kept beside the manager's so that Hero can pick a class by its index.
      tormentClasses.push_back(cls);
    }
    knight = new DskCharacterClass("knight");
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    navigator = new DskGUINavigator("Navigator");
    // Arrive on the summary, as the end of a run does.
    navigator->QueueTransition(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_BATTLE_SUMMARY));
    // A step of zero seconds is enough to carry out the queued transition. The assertion after it
    // stops a test that would otherwise start from the wrong screen.
    navigator->Update(0.0);
    ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_SUMMARY);
    // Drops what the setup logged, so that the tests that search the log see just the messages of
    // their own screen.
    log->Clear();
  }
  // Releases the screen and the navigator first, then what they use, and the root last through the
  // base class. It also runs after a SetUp that ended early.
  void TearDown() override {
    screen.Reset();
    navigator.Reset();
    voicelines.Reset();
    // The sounds go before the root and its sound manager.
    voices.clear();
    // The recording output is a member of this fixture. Leaving it installed would keep a global
    // pointer to it after the fixture is destroyed.
    EmwSoundOutput::Set(nullptr);
    // Null when SetUp stopped before the app was made. The pointer is a plain one, so the app is
    // taken out of the root here while the root still exists.
    if (app) app->DetachFromParents();
    heroes.clear();
    knight.Reset();
    tormentClasses.clear();
    torments.Reset();
    game.Reset();
    GuiFixture::TearDown();
  }

  // A finished hero: floor, score, play times, the torments of the given classes and its score events.
  DskCharacterInstanceBase* Hero(int32_t variant, std::vector<int> tormentIndexes,
                                 std::vector<std::pair<uint32_t, int32_t>> scores) {
    // Makes a single-player hero from fixed values plus the given variant, torments and score
    // events. The returned pointer is plain; the heroes list keeps the hero alive until TearDown,
    // so a test may use it after the screen is gone.
    StrongRef<DskCharacterInstanceBase> hero(new DskCharacterInstanceSingle("hero"));
    hero->SetCharacterClass(knight.Get());
    hero->gameVariant = variant;
    hero->SetCharParam(CP_FLOOR, 7);
    // Counts towards the run's score next to the score events: with a single event of 20 points
    // the score is 480 + 20 = 500.
    hero->SetCharParam(CP_XP, 480);
    // The two play times are added up: 50.5 + 9.4 = 59.9 seconds. The fraction tells rounding from
    // cutting off, as the frame shows 00:01:00 while the leaderboards get 59.
    hero->battleTime = 50.5f;
    hero->locationTime = 9.4f;
    // Gives the hero's torment instances the distinct ids 1, 2 and so on.
    int16_t id = 1;
    for (int index : tormentIndexes)
      hero->InsertObject(new DskTormentInstance(tormentClasses[static_cast<size_t>(index)].Get(), id++),
                         DskCharacterInstanceBase::TORMENTS, 1);
    // The events are pushed in the order given. Grouping and sorting by kind are left to the
    // summary record, so a test can pass kinds out of order to check them.
    for (const auto& [type, points] : scores) {
      StrongRef<DskScoreRunEvent> score(new DskScoreRunEvent(type));
      score->points = points;
      hero->PushRunEvent(score.Get());
    }
    heroes.push_back(hero);
    return hero.Get();
  }
  // Opens the screen the way the game does and keeps a reference to it; the app holds it as well.
  // A record without a hero falls back to variant 0. The loops that open several screens take each
  // one out of the app and reset the member before the next.
  DskRunSummaryGUI* Open(const DskRetireSummary& info) {
    screen = DskRunSummaryGUI::Open(info, false, info.character ? info.character->gameVariant : 0);
    return screen.Get();
  }
  // Returns a copy of the board's pending uploads, so a later clear of the board does not change a
  // list that a test already took.
  std::vector<DskLeaderboardUpload> Uploads(int board) { return game->GetLeaderboards()->GetBoard(board)->PendingUploads(); }
  // Sends the activation straight to the target's handler without moving the cursor or hitting a
  // button. The result is the handler's: 0 when it took the event, 1 when the id is not one of its
  // own.
  static int Press(Vyr::Object* target, int32_t id) {
    Vyr::Event click(&Vyr::GUIEventActivated, id, nullptr);
    return target->ProcessEvent(&click);
  }
  // Label of the widget at the path below the summary frame. A widget that is not there gives a
  // marker text, so a comparison fails with a readable message instead of dereferencing null. A
  // screen has to be open.
  std::string Text(const char* path) {
    auto* text = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(screen->GetFrame(), path));
    return text ? text->GetLabel() : "<missing>";
  }
  // Passes time in steps of a tenth of a second, updating the navigator, then the screen, then
  // ending the frame. Run(0.1f) makes one step and Run(1.0f) ten, so a moment inside a step is
  // reached at the step's end.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) {
      navigator->Update(0.1);
      // Some tests release the screen and go on with the navigator alone.
      if (screen) screen->Update(0.1);
      EndFrame(0.1f);
    }
  }
  // True when the object's OrvApp parent is the fixture's app; false for null and for an object
  // that has been taken out of it.
  bool InApp(Vyr::Object* object) { return object && object->FindParent(nullptr, OrvApp::StaticClass(), false) == app; }
  template <class T>
  T* ScreenOf() {
    // Looks through the app's objects of every group and gives the first one that casts to T, or
    // null if there is none.
    std::vector<Vyr::Object*> objects;
    app->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, objects);
    for (Vyr::Object* object : objects)
      if (auto* found = Vyr::Cast<T>(object)) return found;
    return nullptr;
  }

  // The narrator's lines of the test, heard through a recording sound device.
  DskOctopusVoicelineClass* AddLine(const char* name, uint8_t category, uint8_t occurrence) {
    // The manager and the recording output come with the first line, so a test that adds none runs
    // without either. Lines have to be added before Open, because the screen picks its line while
    // it opens.
    if (!voicelines) {
      voicelines = new DskOctopusVoicelineManager("Octopus voicelines");
      EmwSoundOutput::Set(&sounds);
    }
    auto* line = new DskOctopusVoicelineClass(name);
    line->category = category;
    line->occurrence = occurrence;
    voicelines->InsertObject(line, 0, 1);
    // Registers a sound under the line's path, where the screen and the tests look it up, and
    // holds it for the rest of the test. It has no samples, hence length zero, until a test loads
    // some into it.
    voices.push_back(DungeonTest::ManagedSound(line->GetSoundPath()));
    return line;
  }
  bool LogHas(const std::string& text) {
    // Matches any part of a logged line, so a test can pass just the telling words.
    return std::any_of(log->lines.begin(), log->lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // The frame's members of one of its groups.
  static bool InGroup(Vyr::Object* frame, Vyr::VyrGroup group, Vyr::Object* widget) {
    // Tells whether the widget is in that one group. The tests use it on the summary frame and on
    // the screen itself, and ask for two groups to show that a widget has moved rather than been
    // added twice.
    std::vector<Vyr::Object*> members;
    frame->EnumObjects(group, members);
    return std::find(members.begin(), members.end(), widget) != members.end();
  }

  // Plain pointer; the package is held by the root it was inserted into.
  VyrTest::MemoryPackage* package = nullptr;
  // Stays null until the first AddLine.
  StrongRef<DskOctopusVoicelineManager> voicelines;
  std::vector<StrongRef<Vyr::Sound>> voices;
  // Stands in for the sound device. It notes plays and stops, and a test sets result and playing
  // to decide what the screen is told about a sound it started.
  DungeonTest::RecordingSoundOutput sounds;
  StrongRef<DuskvaneGame> game;
  StrongRef<Recorder> recorder{new Recorder};
  StrongRef<DskTormentManager> torments;
  std::vector<StrongRef<DskTormentClass>> tormentClasses;
  StrongRef<DskCharacterClass> knight;
  // Keeps the heroes of a test alive, since Hero returns plain pointers.
  std::vector<StrongRef<DskCharacterInstanceBase>> heroes;
  OrvApp* app = nullptr;
  StrongRef<DskGUINavigator> navigator;
  StrongRef<DskRunSummaryGUI> screen;
};

TEST_F(RunSummaryTest, TheRecordGroupsScoreEventsByKindInAscendingOrder) {
  // Kind 200 comes first on purpose, so the ascending order has to come from the record. The three
  // events of kind 100 add up to 20 + 25 + 20 = 65, and with kind 200 the total is 165.
  DskCharacterInstanceBase* hero = Hero(GAME_VARIANT_STANDARD, {0, 1}, {{200, 100}, {100, 20}, {100, 25}, {100, 20}});
  const DskRetireSummary info = DskRetireSummary::FromHero(hero, true, false);
  EXPECT_EQ(info.singlePlayer, 1);
  EXPECT_EQ(info.defeated, 0);
  EXPECT_EQ(info.character.Get(), hero);
  EXPECT_EQ(info.floor, 7u);
  // Torments of 2 and 3 points make 5.
  EXPECT_EQ(info.tormentPoints, 5u);
  // The score is the hero's 480 plus the event total of 165, while totalScore below holds the 165
  // alone.
  EXPECT_EQ(info.score, 480u + 165u);
  EXPECT_FLOAT_EQ(info.time, 59.9f);
  ASSERT_EQ(info.scoreEntries.size(), 2u);
  EXPECT_EQ(info.scoreEntries[0].kind, 100u);
  EXPECT_EQ(info.scoreEntries[0].points, 65u);
  EXPECT_EQ(info.scoreEntries[0].count, 3u);
  EXPECT_EQ(info.scoreEntries[1].kind, 200u);
  EXPECT_EQ(info.scoreEntries[1].points, 100u);
  EXPECT_EQ(info.scoreEntries[1].count, 1u);
  EXPECT_EQ(info.totalScore, 165u);
  // A missing hero is accepted: the record has no character and no entries but still carries the
  // outcome it was given.
  const DskRetireSummary none = DskRetireSummary::FromHero(nullptr, false, true);
  EXPECT_FALSE(none.character);
  EXPECT_TRUE(none.scoreEntries.empty());
  EXPECT_EQ(none.defeated, 1);
}

// The highest-torment upload happens in each of the four cases. The best-run and speedrun uploads
// need a victory, in the endless variant too, and the endless floor is uploaded just for an
// endless defeat.
TEST_F(RunSummaryTest, UploadsFollowTheOutcomeAndTheVariant) {
  struct Case {
    const char* name;
    int32_t variant;
    bool defeated;
    size_t bestRuns, speedruns, endlessFloors;
  };
  const Case cases[] = {
      {"victory", GAME_VARIANT_STANDARD, false, 1, 1, 0},
      {"defeat", GAME_VARIANT_STANDARD, true, 0, 0, 0},
      {"endless defeat", GAME_VARIANT_ENDLESS, true, 0, 0, 1},
      {"endless victory", GAME_VARIANT_ENDLESS, false, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The boards and the recorder are shared by all cases, so both are emptied before each one.
    for (int b = 0; b < DskLeaderboardCollection::COUNT; ++b)
      game->GetLeaderboards()->GetBoard(b)->PendingUploads().clear();
    recorder->runs.clear();
    DskCharacterInstanceBase* hero = Hero(c.variant, {0, 1}, {{100, 20}});
    StrongRef<DskRunSummaryGUI> summary(new DskRunSummaryGUI(false, c.variant));
    // The uploads and the run-complete event come from Setup itself; the screen is neither opened
    // in the app nor updated.
    summary->Setup(DskRetireSummary::FromHero(hero, true, c.defeated));
    const auto highest = Uploads(DskLeaderboardCollection::HIGHEST_TORMENT);
    ASSERT_EQ(highest.size(), 1u);
    EXPECT_EQ(highest[0].boardName, "highest_torment_singl_knight");
    EXPECT_EQ(highest[0].score, 5);
    EXPECT_EQ(highest[0].details.size(), 4u);
    const auto best = Uploads(DskLeaderboardCollection::BEST_RUN);
    const auto speed = Uploads(DskLeaderboardCollection::SPEEDRUN);
    ASSERT_EQ(best.size(), c.bestRuns);
    ASSERT_EQ(speed.size(), c.speedruns);
    // The speedrun entry is read under this check too. That holds because the table gives both
    // boards the same count in each case and both sizes were asserted above.
    if (!best.empty()) {
      EXPECT_EQ(best[0].score, 500);
      // 59.9 seconds upload as 59: truncated, not rounded.
      ASSERT_EQ(best[0].details.size(), 6u);
      EXPECT_EQ(best[0].details[4], 5);
      EXPECT_EQ(best[0].details[5], 59);
      EXPECT_EQ(speed[0].score, 59);
      ASSERT_EQ(speed[0].details.size(), 5u);
      EXPECT_EQ(speed[0].details[4], 5);
    }
    const auto floors = Uploads(DskLeaderboardCollection::ENDLESS_FLOOR_V2);
    ASSERT_EQ(floors.size(), c.endlessFloors);
    // An endless run is ranked by the floor it reached, 7 for this hero.
    if (!floors.empty()) { EXPECT_EQ(floors[0].score, 7); }
    // Exactly one run-complete event per summary; a repeated one would make the achievements count
    // the run twice.
    ASSERT_EQ(recorder->runs.size(), 1u);
    EXPECT_EQ(recorder->runs[0].won, !c.defeated);
    EXPECT_EQ(recorder->runs[0].torment, 5);
  }
}

TEST_F(RunSummaryTest, TheFrameShowsTheRunAndOneRowPerScoreKind) {
  DskCharacterInstanceBase* hero = Hero(GAME_VARIANT_STANDARD, {1}, {{100, 20}, {100, 20}, {100, 20}, {209, 100}});
  // The last argument marks the run as defeated, which decides which of the two banners is looked
  // up below.
  Open(DskRetireSummary::FromHero(hero, true, true));
  ASSERT_TRUE(screen);
  EXPECT_TRUE(InApp(screen.Get()));
  // No message of this kind may appear, so the built layouts have to contain the widgets that the
  // screen looks up.
  for (const std::string& line : log->lines) EXPECT_EQ(line.find("not found, creating"), std::string::npos) << line;
  DskRunSummaryFrame* frame = screen->GetFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GetName(), "Run Summary");
  // The hero carries just the torment with index 1, which is worth 3 points.
  EXPECT_EQ(Text("Basic/Chasm Value"), "3");
  EXPECT_EQ(Text("Basic/Floor Value"), "7");
  // 59.9 seconds round up to 60, shown as one minute.
  EXPECT_EQ(Text("Basic/Time Value"), "00:01:00");
  // 480 plus 3 x 20 plus 100 gives 640, wrapped in the colour markup of the text.
  EXPECT_EQ(Text("Score/Separator Score Value"), "\\^FFFFFF640\\^^");
  EXPECT_TRUE(GUIUtils::FindByPath(frame, "top_defeat"));
  EXPECT_FALSE(GUIUtils::FindByPath(frame, "top_victory"));
  std::vector<Vyr::Object*> torments;
  frame->GetTormentGrid()->EnumObjects(DskTormentGrid::ITEMS, torments);
  EXPECT_EQ(torments.size(), 1u);
  std::vector<Vyr::Object*> rows;
  frame->GetScoreList()->GetList()->EnumObjects(Vyr::GUIWidget::WIDGETS, rows);
  ASSERT_EQ(rows.size(), 2u);
  std::vector<std::pair<std::string, std::string>> shown;
  for (Vyr::Object* row : rows)
    shown.emplace_back(Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(row, "Description"))->GetLabel(),
                       Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(row, "Value"))->GetLabel());
  // The rows stand in ascending kind order, top to bottom.
  EXPECT_LT(Vyr::Cast<Vyr::GUIWidget>(rows[0])->GetPosition().y, Vyr::Cast<Vyr::GUIWidget>(rows[1])->GetPosition().y);
  // A row shows how many events its kind had and the sum of their points: three events of 20 read
  // as "3x 60".
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"score_name_100", "3x 60"},
                                                                    {"score_name_209", "1x 100"}}));
  // The row's tip is set only while the pointer is over the list.
  auto* row = Vyr::Cast<DskRunSummaryEntryWidget>(rows[0]);
  ASSERT_TRUE(row && row->GetDescription());
  // Setting the flag does not change the tip by itself. The widget's next update does, so each
  // change of the flag is followed by one.
  row->SetMouseOverList(true);
  row->UpdateWidget(0.1, {});
  EXPECT_EQ(row->GetDescription()->GetTooltipText(), row->GetTooltipId());
  row->SetMouseOverList(false);
  row->UpdateWidget(0.1, {});
  EXPECT_EQ(row->GetDescription()->GetTooltipText(), "");
}

// Without its videos the screen is black under the frame: what earlier screens left in the frame
// buffer (their last images, nothing clears them) does not show beside the summary.
TEST_F(RunSummaryTest, WithoutItsVideosTheScreenDrawsABlackBackdropUnderEverythingElse) {
  for (bool defeated : {false, true}) {
    SCOPED_TRACE(defeated);
    Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, {0}, {{100, 20}}), true, defeated));
    // The package holds no movies, so neither clip can open, which is the situation this test
    // needs.
    ASSERT_FALSE(screen->GetVideo(false)->Opened);
    Run(1.5f);
    // The result is dropped on purpose: it discards the quads recorded while time passed, so the
    // next call returns just those of this one Render.
    DrawnQuads();
    screen->Render(0);
    const std::vector<Quad> quads = DrawnQuads();
    // More than one quad, so something is drawn over the backdrop.
    ASSERT_GT(quads.size(), 1u);
    const Vyr::GraphicsSettings& settings = root->GetSettings();
    EXPECT_EQ(quads.front(), (Quad{0, 0, static_cast<float>(settings.DesignWidth()),
                                   static_cast<float>(settings.DesignHeight()), DskRunSummaryGUI::kBackdropColour}));
    EXPECT_EQ(DskRunSummaryGUI::kBackdropColour >> 24, 0xFFu) << "opaque";
    // A later quad in the backdrop's colour that starts at the top left corner and spans the width
    // would cover the frame, so none may follow the first.
    for (size_t i = 1; i < quads.size(); ++i)
      EXPECT_FALSE(quads[i].x1 <= 0 && quads[i].y1 <= 0 && quads[i].x2 >= settings.DesignWidth() &&
                   quads[i].colour == DskRunSummaryGUI::kBackdropColour)
          << "one backdrop, drawn first";
  }
}

TEST_F(RunSummaryTest, TheWheelOverTheScoreRowsScrollsThemWithinTheirHeight) {
  std::vector<std::pair<uint32_t, int32_t>> scores;
  // Twelve different kinds, because events of one kind share a row and would not fill the list.
  for (uint32_t kind : {100, 101, 102, 103, 104, 105, 106, 200, 201, 202, 203, 204}) scores.emplace_back(kind, 10);
  Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, {}, scores), true, false));
  DskRunSummaryFrame* frame = screen->GetFrame();
  DskScrollableWidgetList* scroll = frame->GetScoreList();
  OrvWidgetList* list = scroll->GetList();
  // How far the rows can scroll: the height of all rows less the height of the view. The offset
  // runs from 0 at the top to about minus this value at the end.
  const float room = list->GetContentHeight() - list->GetSize().y;
  ASSERT_GT(room, 0);
  EXPECT_TRUE(scroll->IsScrollbarActive()) << "twelve rows overflow the view";
  Run(1.0f);  // the frame has opened
  const Vyr::Point3D<float> at = scroll->GetAbsolutePosition();
  // One turn of the wheel at a cursor position. The cursor is placed first, then a short update
  // takes the wheel in, and thirty steps of 0.05 seconds give the rows 1.5 seconds to come to
  // rest.
  auto wheel = [&](float notches, int x, int y) {
    MoveCursor(x, y);
    Input().wheel = notches;
    screen->Update(0.01);
    EndFrame(0.01f);
    // The rows glide to where the scrollbar went.
    for (int i = 0; i < 30; ++i) {
      screen->Update(0.05);
      EndFrame(0.05f);
    }
  };
  const int insideX = int(at.x) + 20, insideY = int(at.y) + 20;
  // One notch down moves the rows up, which shows as a negative offset.
  wheel(-1, insideX, insideY);
  EXPECT_LT(list->GetContentOffset(), 0);
  // Far more notches than there are rows, so this checks the limit at the end of the list; the 100
  // notches upwards below check the one at the top.
  wheel(-100, insideX, insideY);
  // At the end the last row is in view, and the rows never leave the view altogether.
  EXPECT_LE(list->GetContentOffset(), -room);
  EXPECT_GT(list->GetContentOffset(), -list->GetContentHeight() + list->GetSize().y / 2);
  wheel(100, insideX, insideY);
  EXPECT_FLOAT_EQ(list->GetContentOffset(), 0);
  // The pad's stick scrolls the rows once the pad state asks for it.
  frame->SetPadScrolling(true);
  // The frame passes the setting on to the list during its update, so one is needed before the
  // list can be asked.
  screen->Update(0.01);
  EXPECT_TRUE(scroll->GetStickScrolling());
}

TEST_F(RunSummaryTest, AnEndlessRunShowsNoTormentValueAndNoTorments) {
  // The hero does carry both torments, so their absence below comes from the endless variant and
  // not from an empty hero. It has no score events, which leaves the score list without rows.
  DskCharacterInstanceBase* hero = Hero(GAME_VARIANT_ENDLESS, {0, 1}, {});
  Open(DskRetireSummary::FromHero(hero, true, true));
  DskRunSummaryFrame* frame = screen->GetFrame();
  EXPECT_FALSE(GUIUtils::FindByPath(frame, "Basic/Chasm Value"));
  EXPECT_FALSE(GUIUtils::FindByPath(frame, "Basic/Chasm Icon"));
  EXPECT_TRUE(GUIUtils::FindByPath(frame, "Basic/Floor Value"));
  std::vector<Vyr::Object*> torments, rows;
  frame->GetTormentGrid()->EnumObjects(DskTormentGrid::ITEMS, torments);
  EXPECT_TRUE(torments.empty());
  frame->GetScoreList()->GetList()->EnumObjects(Vyr::GUIWidget::WIDGETS, rows);
  EXPECT_TRUE(rows.empty());
}

// The one button has two meanings. During the wait a press jumps to the end of the wait; after
// that a press leaves. Its label changes from skip to continue once the unlock sequence has
// finished.
TEST_F(RunSummaryTest, ContinueFirstSkipsTheWaitThenLeavesForTheMainMenu) {
  // A defeat at any level goes straight to the menu.
  Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, {0, 1}, {{100, 20}}), true, true));
  DskRunSummaryFrame* frame = screen->GetFrame();
  EXPECT_EQ(frame->GetBottomButton()->GetLabel(), "run_summary_skip");
  Run(1.0f);
  EXPECT_FALSE(frame->IsStarted());
  // Before the wait is over the press only skips it.
  EXPECT_EQ(Press(frame, DskRunSummaryFrame::BOTTOM), 0);
  EXPECT_TRUE(frame->IsStarted());
  // The skip sets the clock forward to the end of the delay instead of letting the time pass.
  EXPECT_FLOAT_EQ(screen->GetElapsed(), DskRunSummaryGUI::kVoicelineDelay);
  EXPECT_FALSE(screen->HasLeft());
  // The sequence runs fast, below the paper; once it has played out the button offers to leave.
  EXPECT_EQ(frame->GetUnlocks()->state, DskUnlockSequenceWidget::RUNNING);
  // At most a hundred steps, about ten seconds, so a sequence that never finishes fails at the
  // assertion below instead of hanging the test.
  for (int i = 0; i < 100 && frame->GetUnlocks()->state != DskUnlockSequenceWidget::FINISHED; ++i) Run(0.1f);
  ASSERT_EQ(frame->GetUnlocks()->state, DskUnlockSequenceWidget::FINISHED);
  // The button takes its new label in an update after the sequence has finished.
  Run(0.1f);
  EXPECT_EQ(frame->GetBottomButton()->GetLabel(), "rewards_summary_continue");
  EXPECT_EQ(Press(frame, DskRunSummaryFrame::BOTTOM), 0);
  EXPECT_TRUE(screen->HasLeft());
  // Both torments make the highest level, so it is the defeat that keeps the victory frame away.
  EXPECT_FALSE(screen->GetFinalTormentFrame());
  // A second press queues nothing more.
  EXPECT_EQ(Press(frame, DskRunSummaryFrame::BOTTOM), 0);
  // Keeps the screen alive after the member is released, so that the end of the test can check
  // that it is no longer in the app.
  StrongRef<DskRunSummaryGUI> held = screen;
  screen.Reset();
  // Runs until no transition is active or queued, for at most 40 steps of a tenth of a second. A
  // transition that gets stuck shows up as the wrong screen below.
  for (int i = 0; i < 40 && (navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0); ++i) {
    navigator->Update(0.1);
    EndFrame(0.1f);
  }
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
  EXPECT_FALSE(InApp(held.Get()));
  EXPECT_TRUE(ScreenOf<DskMainMenuGUI>());
}

// Two conditions have to meet: a victory, and torment points equal to the highest level, here 2 +
// 3 = 5. The other two cases each miss one of them and leave at the first press.
TEST_F(RunSummaryTest, AVictoryAtTheHighestTormentShowsTheFinalTormentFrameFirst) {
  struct Case {
    const char* name;
    std::vector<int> torments;
    bool defeated;
    bool finalFrame;
  };
  const Case cases[] = {
      {"highest victory", {0, 1}, false, true},
      {"lower victory", {1}, false, false},
      {"highest defeat", {0, 1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, c.torments, {}), true, c.defeated));
    // Waits past the delay instead of skipping it, so the single press below already counts as
    // leaving.
    Run(DskRunSummaryGUI::kVoicelineDelay + 0.5f);
    ASSERT_TRUE(screen->GetFrame()->IsStarted());
    EXPECT_EQ(Press(screen->GetFrame(), DskRunSummaryFrame::BOTTOM), 0);
    EXPECT_EQ(screen->GetFinalTormentFrame() != nullptr, c.finalFrame);
    // While the victory frame is up the screen has not left; the frame's closed event completes
    // that.
    EXPECT_EQ(screen->HasLeft(), !c.finalFrame);
    if (c.finalFrame) {
      // Closing the victory frame leaves.
      DskFinalTormentEventClosed closed;
      EXPECT_EQ(screen->ProcessEvent(&closed), 0);
      EXPECT_TRUE(screen->HasLeft());
    }
    // The app holds the screen too, so it is removed there as well as released here before the
    // next case opens a new one.
    app->RemoveObject(screen.Get(), Vyr::VYR_GROUP_MULTIPLE);
    screen.Reset();
  }
}

TEST_F(RunSummaryTest, PlayTimesReadAsHoursMinutesAndSecondsRounded) {
  // 59.5 rounds to 60 and 86399.4 down to 86399, the last second of a day. 90061 is 86400 + 3600 +
  // 60 + 1, so a day part appears. Negative times show as zero, and a huge value is held at
  // 2147483647 seconds, which is 24855 days, 3 hours, 14 minutes and 7 seconds.
  const std::pair<float, const char*> cases[] = {
      {59.5f, "00:01:00"}, {86399.4f, "23:59:59"}, {90061.0f, "1d 01:01:01"},
      {-5.0f, "00:00:00"}, {1e30f, "24855d 03:14:07"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(DskGUIHelpers::FormatTime(seconds), text) << seconds;
}

TEST_F(RunSummaryTest, TheNarratorSpeaksTheOutcomesLineAtFourSecondsAndTheContinueEventSkipsIt) {
  using Line = DskOctopusVoicelineClass;
  // Both a first-time and a later-time victory line exist, so the choice between them is tested.
  // The defeat line fits any time.
  DskOctopusVoicelineClass* firstWin = AddLine("octo_first_win", Line::RUN_VICTORY, Line::FIRST_TIME);
  AddLine("octo_later_win", Line::RUN_VICTORY, Line::LATER_TIMES);
  DskOctopusVoicelineClass* loss = AddLine("octo_loss", Line::RUN_DEFEAT, Line::ANY_TIME);
  struct Case {
    const char* name;
    bool defeated;
    bool skipFirst;
    DskOctopusVoicelineClass* line;
  };
  const Case cases[] = {
      {"first victory", false, false, firstWin},
      {"defeat", true, false, loss},
      {"skipped before it plays", false, true, firstWin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sounds.plays.clear();
    // The names of played lines are stored in the game's data, which outlives the screen, so the
    // list is emptied for each case.
    game->GetDuskvaneData().octopusVoicelines.clear();
    Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, {0}, {{100, 20}}), true, c.defeated));
    // The line is chosen while the screen opens, well before it is spoken.
    EXPECT_EQ(screen->GetVoiceline(), c.line);
    // A line whose sound holds no samples adds nothing to the unlock wait.
    EXPECT_FLOAT_EQ(screen->GetVoicelineLength(), 0.0f);
    EXPECT_FLOAT_EQ(screen->GetFrame()->GetCountdown(), DskRunSummaryGUI::kVoicelineDelay);
    if (c.skipFirst) {
      // Pressed during the wait, the button drops the line. The clock then stands at the end of
      // the delay, but nothing is left to play.
      Run(1.0f);
      EXPECT_EQ(Press(screen->GetFrame(), DskRunSummaryFrame::BOTTOM), 0);
      EXPECT_FALSE(screen->GetVoiceline());
    }
    // Together with the next second this brackets the moment of speaking: nothing after 3.5
    // seconds, one play by 4.5.
    Run(3.5f);
    EXPECT_TRUE(sounds.plays.empty()) << "nothing before four seconds";
    Run(1.0f);
    if (c.skipFirst) {
      EXPECT_TRUE(sounds.plays.empty());
      EXPECT_TRUE(game->GetDuskvaneData().octopusVoicelines.empty());
    } else {
      ASSERT_EQ(sounds.plays.size(), 1u);
      EXPECT_EQ(sounds.plays[0].sound, Vyr::SoundManager::Instance()->GetSound(c.line->GetSoundPath(), false));
      EXPECT_EQ(sounds.plays[0].group, 2u);
      // A line is noted as heard when it plays; the skipped case above leaves the list empty.
      EXPECT_EQ(game->GetDuskvaneData().octopusVoicelines, std::vector<std::string>{c.line->GetName()});
    }
    app->RemoveObject(screen.Get(), Vyr::VYR_GROUP_MULTIPLE);
    screen.Reset();
  }
}

TEST_F(RunSummaryTest, WithoutAHeroClassNoLineIsChosenAndTheWaitIsTheBareDelay) {
  // A defeat line that would fit this run, so that the missing class is what prevents the choice.
  AddLine("octo_loss", DskOctopusVoicelineClass::RUN_DEFEAT, DskOctopusVoicelineClass::ANY_TIME);
  DskCharacterInstanceBase* hero = Hero(GAME_VARIANT_STANDARD, {}, {});
  hero->SetCharacterClass(nullptr);
  Open(DskRetireSummary::FromHero(hero, true, true));
  EXPECT_FALSE(screen->GetVoiceline());
  EXPECT_TRUE(LogHas("DskOctopusVoicelineSystem::GetVoicelineForRunFinish -> nullptr class provided, returning nullptr"));
  EXPECT_FLOAT_EQ(screen->GetFrame()->GetCountdown(), DskRunSummaryGUI::kVoicelineDelay);
  // Long enough to pass the moment at which a chosen line would have been spoken.
  Run(4.5f);
  EXPECT_TRUE(sounds.plays.empty());
}

TEST_F(RunSummaryTest, TheDetailsButtonOpensTheRunDetailsFrameWhichItsCloseButtonCloses) {
  for (bool defeated : {false, true}) {
    SCOPED_TRACE(defeated);
    Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, {0}, {{100, 20}}), true, defeated));
    // From here on the log holds just what opening the details writes, which the check for created
    // widgets below relies on.
    log->Clear();
    EXPECT_EQ(Press(screen->GetFrame(), DskRunSummaryFrame::DETAILS), 0);
    auto* details = Vyr::Cast<DskRunDetailsFrame>(screen->GetDetailsFrame());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->GetName(), "Run Summary");
    EXPECT_TRUE(InGroup(screen.Get(), DskRunSummaryGUI::CONTROLS, details));
    EXPECT_EQ(details->GetLabel(), defeated ? "run_details_title_defeat" : "run_details_title_victory");
    EXPECT_FALSE(LogHas("not found, creating"));
    ASSERT_TRUE(details->GetCloseButton());
    EXPECT_EQ(Press(details, DskRunDetailsFrame::kCloseEventId), 0);
    // Closing starts the frame's way out; it is not removed in the same call.
    EXPECT_EQ(details->GetState(), Vyr::GUIFrame::DISAPPEARING);
    EXPECT_EQ(Press(details, 7), 1) << "other activations are not the frame's";
    app->RemoveObject(screen.Get(), Vyr::VYR_GROUP_MULTIPLE);
    screen.Reset();
  }
  // Only a won or a lost run has details.
  DskRunDetailsData data = DskRunDetailsData::FromCharacter(Hero(GAME_VARIANT_STANDARD, {}, {}));
  // A won run has result 0 and a lost one 1. For 2, Init logs the problem and stops before it has
  // a close button.
  data.result = 2;
  StrongRef<DskRunDetailsFrame> refused(new DskRunDetailsFrame("Run Summary"));
  refused->Init(data);
  EXPECT_TRUE(LogHas("DskRunDetailsFrame::Init -> Unexpected battle result value"));
  EXPECT_FALSE(refused->GetCloseButton());
}

TEST_F(RunSummaryTest, TheDetailsRecordCarriesTheSummarysRun) {
  DskCharacterInstanceBase* hero = Hero(GAME_VARIANT_STANDARD, {0, 1}, {{100, 20}, {100, 20}, {209, 100}});
  const DskRunDetailsData data = DskRunDetailsData::FromFinishInfo(DskRetireSummary::FromHero(hero, true, true));
  EXPECT_TRUE(data.singlePlayer);
  EXPECT_EQ(data.hero.Get(), hero);
  EXPECT_EQ(data.result, 1);
  EXPECT_EQ(data.floor, 7);
  EXPECT_EQ(data.tormentPoints, 5);
  // The hero's 480 plus 20 + 20 + 100 from the events.
  EXPECT_EQ(data.score, 620);
  EXPECT_FLOAT_EQ(data.time, 59.9f);
  ASSERT_EQ(data.scoreEntries.size(), 2u);
  EXPECT_EQ(data.scoreEntries[0].scoreType, 100u);
  EXPECT_EQ(data.scoreEntries[0].count, 2);
  // Unlike the summary record, which keeps the sum of a kind, this one gives the points of a
  // single event: two events of 20 stay 20 with a count of 2. The total below still counts each
  // event, 20 + 20 + 100 = 140.
  EXPECT_EQ(data.scoreEntries[0].points, 20);
  EXPECT_EQ(data.totalScore, 140);
}

// The unlock widget sits below the paper treatment until the wait is over, above it while it plays,
// and goes back below as the player leaves; pressed before the wait ends it starts below.
TEST_F(RunSummaryTest, TheUnlockWidgetMovesAboveTheTreatmentWhileItPlays) {
  // Reads the built frame into a plain GUI frame, adds a widget named "Unlocks" and writes it back
  // in place of the single-player file. The summary then works with an unlock widget that comes
  // from its layout.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Vyr::Content::BuildRunSummaryFrame(bytes));
  StrongRef<Vyr::GUIFrame> layout(new Vyr::GUIFrame("run_summary", {0, 0, 0}, true, true, true));
  StrongRef<Vyr::File> in(new Vyr::MemoryFile(bytes.data(), static_cast<int>(bytes.size()), nullptr));
  ASSERT_TRUE(layout->Import(0, in.Get()));
  layout->InsertObject(new Vyr::GUIWidget("Unlocks", {20, 20, 0}), Vyr::GUIWidget::WIDGETS, 1);
  StrongRef<Vyr::VectorFile> out(new Vyr::VectorFile());
  ASSERT_TRUE(layout->Export(0, out.Get()));
  package->Put(DskRunSummaryFrame::kSingleFrameFile, out->Bytes());
  for (bool early : {false, true}) {
    SCOPED_TRACE(early);
    Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, {0}, {{100, 20}}), true, false));
    DskRunSummaryFrame* frame = screen->GetFrame();
    Vyr::GUIWidget* unlocks = frame->GetUnlocks();
    ASSERT_TRUE(unlocks);
    // Both cases start with the widget in the group below the paper.
    EXPECT_TRUE(InGroup(frame, DskGUIFrame::CONTROLS, unlocks));
    if (early) {
      Run(1.0f);
      EXPECT_EQ(Press(frame, DskRunSummaryFrame::BOTTOM), 0);
      EXPECT_TRUE(frame->IsStarted());
      // Long enough that the normal wait would have ended as well, so the widget must not move up
      // late after an early press.
      Run(4.0f);
      EXPECT_TRUE(InGroup(frame, DskGUIFrame::CONTROLS, unlocks));
      EXPECT_FALSE(InGroup(frame, DskGUIFrame::ABOVE_PAPER, unlocks));
    } else {
      // 3.8 seconds lie just before the end of the wait and the 0.4 after them just behind it, so
      // the move is caught between the two checks.
      Run(3.8f);
      EXPECT_TRUE(InGroup(frame, DskGUIFrame::CONTROLS, unlocks));
      Run(0.4f);
      EXPECT_TRUE(frame->IsStarted());
      EXPECT_TRUE(InGroup(frame, DskGUIFrame::ABOVE_PAPER, unlocks));
      EXPECT_FALSE(InGroup(frame, DskGUIFrame::CONTROLS, unlocks));
      // The wait is over, so this press leaves, and the widget goes back below in the same call.
      EXPECT_EQ(Press(frame, DskRunSummaryFrame::BOTTOM), 0);
      EXPECT_TRUE(InGroup(frame, DskGUIFrame::CONTROLS, unlocks));
      EXPECT_FALSE(InGroup(frame, DskGUIFrame::ABOVE_PAPER, unlocks));
      EXPECT_TRUE(screen->HasLeft());
    }
    app->RemoveObject(screen.Get(), Vyr::VYR_GROUP_MULTIPLE);
    screen.Reset();
  }
}

// A retired hero's run counts as lost: the defeat banner, no best-run or speedrun upload, and an
// endless hero's floor on its board.
TEST_F(RunSummaryTest, ARetiredHeroIsShownAndUploadedAsDefeated) {
  for (int32_t variant : {GAME_VARIANT_STANDARD, GAME_VARIANT_ENDLESS}) {
    SCOPED_TRACE(variant);
    for (int b = 0; b < DskLeaderboardCollection::COUNT; ++b)
      game->GetLeaderboards()->GetBoard(b)->PendingUploads().clear();
    DskCharacterInstanceBase* hero = Hero(variant, {0}, {{100, 20}});
    // Built from the hero alone, without an outcome; this form marks the run as defeated.
    const DskRetireSummary info(hero);
    EXPECT_EQ(info.defeated, 1);
    Open(info);
    EXPECT_TRUE(GUIUtils::FindByPath(screen->GetFrame(), "top_defeat"));
    // The torment level is uploaded for a retired hero as well.
    EXPECT_EQ(Uploads(DskLeaderboardCollection::HIGHEST_TORMENT).size(), 1u);
    EXPECT_TRUE(Uploads(DskLeaderboardCollection::BEST_RUN).empty());
    EXPECT_TRUE(Uploads(DskLeaderboardCollection::SPEEDRUN).empty());
    EXPECT_EQ(Uploads(DskLeaderboardCollection::ENDLESS_FLOOR_V2).size(), variant == GAME_VARIANT_ENDLESS ? 1u : 0u);
    app->RemoveObject(screen.Get(), Vyr::VYR_GROUP_MULTIPLE);
    screen.Reset();
  }
}

// A line's sound lengthens the unlock wait by its length; a continue while it plays stops it, and the
// wait is over at once.
TEST_F(RunSummaryTest, TheLinesLengthDelaysTheUnlocksAndAContinueWhileItPlaysStopsIt) {
  DskOctopusVoicelineClass* line =
      AddLine("octo_long_loss", DskOctopusVoicelineClass::RUN_DEFEAT, DskOctopusVoicelineClass::ANY_TIME);
  // A tone of about 1.5 seconds. The length check below allows for a small difference, and the
  // later checks use the sound's own length instead of 1.5.
  const std::string tone = VyrTest::MakeOggTone(1, 22050, 1.5f);
  StrongRef<Vyr::File> file(new Vyr::MemoryFile(tone.data(), static_cast<int>(tone.size()), nullptr));
  Vyr::Sound* sound = Vyr::SoundManager::Instance()->GetSound(line->GetSoundPath(), false);
  // The samples have to be in the sound before the screen opens, because the opening screen reads
  // the length and sets the countdown from it.
  ASSERT_TRUE(sound && sound->Load(file.Get()));
  ASSERT_GT(sound->GetLength(), 1.4);
  Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, {0}, {{100, 20}}), true, true));
  DskRunSummaryFrame* frame = screen->GetFrame();
  EXPECT_FLOAT_EQ(screen->GetVoicelineLength(), static_cast<float>(sound->GetLength()));
  EXPECT_FLOAT_EQ(frame->GetCountdown(), screen->GetVoicelineLength() + DskRunSummaryGUI::kVoicelineDelay);
  // The value the device returns when it starts a sound. The screen has to pass the same 3 back
  // when it stops it, so it is set before the line plays.
  sounds.result = 3;
  // Past the moment at which the line starts, but before the delay plus its length of about 1.5
  // seconds is over.
  Run(4.5f);
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound, sound);
  EXPECT_FALSE(frame->IsStarted()) << "the unlocks wait for the line";
  // Makes the device report the line as still playing, so the press has something to stop.
  sounds.playing = true;
  EXPECT_EQ(Press(frame, DskRunSummaryFrame::BOTTOM), 0);
  EXPECT_EQ(sounds.stops, (std::vector<std::pair<Vyr::Sound*, int32_t>>{{sound, 3}}));
  EXPECT_FALSE(screen->GetVoiceline());
  EXPECT_FLOAT_EQ(screen->GetVoicelineLength(), 0.0f);
  // With the line gone the wait is the bare delay, and the clock is set to exactly that, so the
  // wait counts as over. The press is used up by this and does not leave.
  EXPECT_FLOAT_EQ(screen->GetElapsed(), DskRunSummaryGUI::kVoicelineDelay);
  EXPECT_FALSE(screen->HasLeft());
  // The next press leaves.
  Run(0.2f);
  EXPECT_EQ(Press(frame, DskRunSummaryFrame::BOTTOM), 0);
  EXPECT_TRUE(screen->HasLeft());
  // Stopping the line must not lead to it being played again.
  EXPECT_EQ(sounds.plays.size(), 1u);
}

// Leaving for the main menu queues the outcome's full tutorial once the transition is over.
TEST_F(RunSummaryTest, LeavingQueuesTheOutcomesTutorial) {
  StrongRef<DskTutorialManager> tutorials(new DskTutorialManager("Tutorials"));
  // One tutorial per outcome, so the name in the queue shows which of them was chosen.
  for (const char* name : {"run_victorious", "run_defeated"})
    tutorials->InsertObject(new DskTutorialClass(name), DskTutorialManager::FULL, 1);
  for (bool defeated : {false, true}) {
    SCOPED_TRACE(defeated);
    // Made anew for each outcome, so its queue starts empty and the size checked below is that of
    // one run.
    StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    // Just the torment worth 3 points. At the highest level a victory would show the final torment
    // frame first, and the single press below would not leave.
    Open(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD, {1}, {{100, 20}}), true, defeated));
    Run(DskRunSummaryGUI::kVoicelineDelay + 0.5f);
    EXPECT_EQ(Press(screen->GetFrame(), DskRunSummaryFrame::BOTTOM), 0);
    ASSERT_TRUE(screen->HasLeft());
    screen.Reset();
    // The tutorial is queued at the end of the transition, so the navigator has to run until it is
    // idle before the queue is checked.
    for (int i = 0; i < 40 && (navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0); ++i) {
      navigator->Update(0.1);
      EndFrame(0.1f);
    }
    EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
    ASSERT_EQ(common->GetTutorialQueue().size(), 1u);
    EXPECT_EQ(common->GetTutorialQueue().front().tutorial->GetName(), defeated ? "run_defeated" : "run_victorious");
    common->RemoveAllGroups(true);
    common.Reset();
    // Back on the summary for the next outcome.
    navigator->QueueTransition(new DskGUIScreenTransition(SCREEN_MAIN_MENU, SCREEN_BATTLE_SUMMARY));
    for (int i = 0; i < 40 && navigator->GetCurrentScreen() != SCREEN_BATTLE_SUMMARY; ++i) navigator->Update(0.1);
  }
}

// The narrator's line is a first one unless another saved hero finished a run of the same class at
// the same torment points with the same outcome.
TEST_F(RunSummaryTest, AnotherHerosRunOfTheSameClassTormentAndOutcomeMakesTheLineALaterOne) {
  DskCharacterInstanceBase* hero = Hero(GAME_VARIANT_STANDARD, {0, 1}, {});
  // The save id is what tells the heroes apart. The second case below is a separate object with
  // this same id and must count as the hero itself.
  hero->saveId = "hero-1";
  const DskRetireSummary won = DskRetireSummary::FromHero(hero, true, false);
  StrongRef<DskCharacterClass> rogue(new DskCharacterClass("rogue"));
  struct Case {
    const char* name;
    const char* saveId;
    std::vector<int> torments;
    bool otherClass;
    uint8_t outcome;
    bool same;
  };
  // The first case matches in class, torment points and outcome under another save id. Each of the
  // others differs from it in one respect, and that alone has to turn the answer to false.
  const Case cases[] = {
      {"another hero's equal win", "hero-2", {0, 1}, false, DskCloseRunEvent::WIN, true},
      {"the hero's own save", "hero-1", {0, 1}, false, DskCloseRunEvent::WIN, false},
      {"other torment points", "hero-2", {1}, false, DskCloseRunEvent::WIN, false},
      {"another class", "hero-2", {0, 1}, true, DskCloseRunEvent::WIN, false},
      {"a loss", "hero-2", {0, 1}, false, DskCloseRunEvent::DEATH, false},
      {"a retirement", "hero-2", {0, 1}, false, DskCloseRunEvent::RETIRE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DskCharacterInstanceBase* other = Hero(GAME_VARIANT_STANDARD, c.torments, {});
    other->saveId = c.saveId;
    if (c.otherClass) other->SetCharacterClass(rogue.Get());
    // The other hero's outcome is read from the close event of its run. A retirement is its own
    // kind and does not count as a win.
    StrongRef<DskRunEvent> close(new DskCloseRunEvent(c.outcome));
    other->PushRunEvent(close.Get());
    EXPECT_EQ(DskRunSummaryGUI::IsSameFinish(other, won), c.same);
  }
  EXPECT_FALSE(DskRunSummaryGUI::IsSameFinish(hero, won)) << "the hero itself";
  // A null hero is accepted and matches nothing.
  EXPECT_FALSE(DskRunSummaryGUI::IsSameFinish(nullptr, won));
}

}  // namespace
