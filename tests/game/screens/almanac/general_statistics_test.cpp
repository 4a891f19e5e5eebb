// The general statistics: the figures over chosen runs, the blocks the frame builds once its worker
// has loaded, the view and torment filters, and a frame closed while its worker loads.
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/screens/almanac/combined_characters_statistics_widget.h"
#include "game/screens/almanac/general_statistics.h"
#include "game/screens/almanac/general_statistics_frame.h"
#include "game/screens/almanac/general_statistics_widget.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_scrollbar.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/almanac/statistics_fixture.h"

namespace {

using namespace DskGeneralStatistics;
using Vyr::StrongRef;
using Heroes = std::vector<StrongRef<DskCharacterInstanceBase>>;

// Checks the run statistics at two levels: ComputeStatistics and AssignCharacters on plain lists
// of runs, and the frame that shows their figures in blocks. Open creates a frame and passes its
// run list and worker to the fixture's Load, after which the blocks can be read; Figure fetches
// one label's text by its figure id. View 0 is the standard view and view 1 the endless one, each
// with its own blocks. Two tests go round the figures: one closes frames without waiting for the
// worker, the other follows the close button's event to the parent.
class GeneralStatisticsTest : public StatisticsTest::StatisticsFixture {
 protected:
  // The result borrows its pointers, so the list of strong references has to outlive it.
  static std::vector<DskCharacterInstanceBase*> Plain(const Heroes& heroes) {
    std::vector<DskCharacterInstanceBase*> out;
    for (const auto& hero : heroes) out.push_back(hero.Get());
    return out;
  }
  StrongRef<DskGeneralStatisticsFrame> Open(const Heroes& runs) {
    StrongRef<DskGeneralStatisticsFrame> frame(new DskGeneralStatisticsFrame("General Statistics"));
    Load(frame.Get(), runs, frame->GetRuns(), frame->GetWorker());
    return frame;
  }
  static std::string Figure(DskGeneralStatisticsWidget* block, int32_t id) { return Text(block->GetLabel(id)); }
};

// The fixture has two classes, the knight and the mage, so each view holds three blocks: one for
// all classes and one for each class. With no runs there is no fastest victory, and the figure
// reads as a zero time instead of staying blank.
TEST_F(GeneralStatisticsTest, WithoutSavedRunsEveryFigureIsZeroAndTheDurationsAreZeroTimes) {
  StrongRef<DskGeneralStatisticsFrame> frame = Open({});
  EXPECT_EQ(frame->GetWorker(), nullptr);
  EXPECT_EQ(frame->GetSpinner()->GetParentCount(), 0u) << "the spinner goes once the runs are in";
  // The all-classes block, then one per class, in each view; the list shows the standard blocks.
  ASSERT_EQ(frame->GetBlocks(0).size(), 3u);
  ASSERT_EQ(frame->GetBlocks(1).size(), 3u);
  EXPECT_EQ(DskStatisticsHelpers::ListItems(frame->GetList()).size(), 3u);
  EXPECT_NE(Vyr::Cast<DskCombinedCharactersStatisticsWidget>(frame->GetBlocks(0)[0].Get()), nullptr);
  EXPECT_EQ(frame->GetBlocks(0)[1]->GetHeroClass(), knight);
  EXPECT_EQ(Text(frame->GetBlocks(0)[1]->GetTitle()), "KNIGHT");
  DskGeneralStatisticsWidget* all = frame->GetBlocks(0)[0].Get();
  EXPECT_EQ(Figure(all, FASTEST), "Fastest victory: 00:00:00");
  EXPECT_EQ(Figure(all, TIME_PLAYED), "Time played: 00:00:00");
  EXPECT_EQ(Figure(all, VICTORIES), "Victories: 0");
  EXPECT_EQ(Figure(all, HIGHEST_TORMENT), "Highest torment: 0");
  // A block has labels just for the figures of its view. GetLabel gives null for the others, so
  // the id has to suit the view before Figure is used on it.
  EXPECT_EQ(all->GetLabel(HIGHEST_ENDLESS), nullptr) << "the endless floor is only in the endless view";
  EXPECT_EQ(Figure(frame->GetBlocks(1)[0].Get(), HIGHEST_ENDLESS), "Highest endless floor: 0");
  EXPECT_EQ(frame->GetBlocks(1)[0]->GetLabel(VICTORIES), nullptr);
  EXPECT_FALSE(log->Contains("not found, creating")) << "the built layouts hold every widget";
}

// The arguments after the runs are the torment sum (-1 for all), the view (0 or 1) and the class
// (null for all). Runs 0 to 4 differ in outcome, variant, class and co-op, so a figure that
// counted the wrong kind of run would change its value.
TEST_F(GeneralStatisticsTest, TheFiguresFollowTheRunsTheViewAndTheTormentFilter) {
  Heroes runs = {
      // A won standard run with torment 2.
      MakeRun({.score = 100, .floor = 12, .battleTime = 600.7f, .locationTime = 100.0f, .tormentPoints = {2}}),
      // A lost standard run with torment 3 still counts for the highest torment and the defeats.
      MakeRun({.outcome = DskCloseRunEvent::DEATH, .score = 40, .floor = 4, .battleTime = 90, .tormentPoints = {1, 2}}),
      // A run without a close event counts as not won.
      MakeRun({.outcome = -1, .score = 0, .floor = 2, .battleTime = 10}),
      // A won endless run with the torment sum 2: never the highest torment, fastest or a victory.
      MakeRun({.variant = GAME_VARIANT_ENDLESS, .score = 500, .floor = 17, .battleTime = 5, .tormentPoints = {2}}),
      // A lost co-op run of the mage.
      MakeRun({.heroClass = mage, .coop = true, .outcome = DskCloseRunEvent::DEATH, .score = 7, .battleTime = 30}),
  };
  runs[0]->PushRunEvent(new DskAdventureSelectionEvent);
  // The card and artifact events carry no object, and still count as one card and one artifact.
  runs[0]->PushRunEvent(new DskAddCardEvent(nullptr, 3, false));
  runs[0]->PushRunEvent(new DskAddArtifactEvent(nullptr, "reward", 4));
  auto* kill = new DskScoreRunEvent;
  // Two score events with different types go into the same run; 102 adds to the enemies and 104
  // does not.
  kill->scoreType = 102;
  runs[0]->PushRunEvent(kill);
  auto* other = new DskScoreRunEvent;
  other->scoreType = 104;
  runs[0]->PushRunEvent(other);
  runs[4]->PushRunEvent(new DskAdventureSelectionEvent);

  const auto heroes = Plain(runs);
  const Result all = ComputeStatistics(heroes, -1, 0, nullptr);
  EXPECT_EQ(all.size(), 15u);
  // Run 1 has the torment points 1 and 2, which add up to 3. The highest torment is thus a sum
  // over the run's points, and a lost run can set it.
  EXPECT_EQ(all.at(HIGHEST_TORMENT), 3);
  // Battle and location time are added before the fraction is dropped: 600.7 + 100.0 = 700.7,
  // shown as 700. The endless run took 5 seconds but does not compete here.
  EXPECT_EQ(all.at(FASTEST), 700) << "whole seconds of the won standard run";
  EXPECT_EQ(all.at(BEST_SCORE), 500) << "endless runs add to the scores";
  // All five runs add up: 100 + 40 + 0 + 500 + 7 = 647.
  EXPECT_EQ(all.at(TOTAL_SCORE), 647);
  EXPECT_EQ(all.at(TIME_PLAYED), 700 + 90 + 10 + 5 + 30);
  EXPECT_EQ(all.at(VICTORIES), 1);
  // The defeats are runs 1, 2 and 4: two deaths and the run without a close event. The endless run
  // is neither a victory nor a defeat.
  EXPECT_EQ(all.at(DEFEATS), 3);
  // One encounter comes from run 0, a single-player run, and one from run 4, the co-op run.
  EXPECT_EQ(all.at(ENCOUNTERS), 2);
  EXPECT_EQ(all.at(SINGLE_ENCOUNTERS), 1);
  EXPECT_EQ(all.at(MULTI_ENCOUNTERS), 1);
  EXPECT_EQ(all.at(CARDS), 1);
  EXPECT_EQ(all.at(ARTIFACTS), 1);
  EXPECT_EQ(all.at(ENEMIES), 1) << "only kill scores";
  EXPECT_EQ(all.at(HIGHEST_ENDLESS), 17);

  // The torment filter matches the sum exactly, also for endless runs.
  const Result two = ComputeStatistics(heroes, 2, 0, nullptr);
  // Runs 0 and 3 both have the sum 2, which gives 100 + 500 = 600, but the endless one adds no
  // victory.
  EXPECT_EQ(two.at(TOTAL_SCORE), 600);
  EXPECT_EQ(two.at(VICTORIES), 1);
  // Run 1 has a single point entry of 1 but the sum 3, so the filter 1 finds no run at all.
  EXPECT_EQ(ComputeStatistics(heroes, 1, 0, nullptr).at(TIME_PLAYED), 0);
  // The endless view takes the endless runs only, whatever the torment.
  const Result endless = ComputeStatistics(heroes, 3, 1, nullptr);
  // The filter asks for torment 3 while the endless run has 2; its 500 points are still there
  // because this view ignores the torment.
  EXPECT_EQ(endless.at(TOTAL_SCORE), 500);
  EXPECT_EQ(endless.at(DEFEATS), 0);
  // A class filter.
  EXPECT_EQ(ComputeStatistics(heroes, -1, 0, mage).at(TOTAL_SCORE), 7);
  EXPECT_EQ(AssignCharacters(heroes, -1, 0, nullptr).coop.size(), 1u);
}

TEST_F(GeneralStatisticsTest, TheEndlessViewHidesTheTormentSelectorAndTheStandardViewComesBackUnfiltered) {
  StrongRef<DskGeneralStatisticsFrame> frame =
      Open({MakeRun({.score = 10, .battleTime = 60, .tormentPoints = {2}}),
            MakeRun({.variant = GAME_VARIANT_ENDLESS, .score = 30, .floor = 9, .battleTime = 60})});
  DskTormentSelectorWidget* torment = frame->GetTormentSelector();
  // The first list item is fetched anew on each call, because a change of view puts other blocks
  // into the list and a kept pointer would still show the old view's block.
  auto all = [&] { return Vyr::Cast<DskGeneralStatisticsWidget>(DskStatisticsHelpers::ListItems(frame->GetList())[0]); };
  EXPECT_EQ(Figure(all(), TOTAL_SCORE), "Total score: 40");

  DskTormentEventLevelChanged level(2);
  EXPECT_EQ(frame->ProcessEvent(&level), 0);
  // The total drops from 40 to 10: the filter keeps the standard run with torment 2, and the
  // endless run with its 30 points falls out.
  EXPECT_EQ(Figure(all(), TOTAL_SCORE), "Total score: 10");

  frame->GetViewSelector()->SetChoice(DskStatisticsHelpers::kEndlessChoice, true);
  EXPECT_EQ(frame->GetView(), 1);
  // The selector is taken out of its parent, not just made invisible, so its parent count tells
  // whether it is shown.
  EXPECT_EQ(torment->GetParentCount(), 0u);
  EXPECT_EQ(all(), frame->GetBlocks(1)[0].Get());
  EXPECT_EQ(Figure(all(), TOTAL_SCORE), "Total score: 30");
  EXPECT_EQ(Figure(all(), HIGHEST_ENDLESS), "Highest endless floor: 9");

  frame->GetViewSelector()->SetChoice(DskStatisticsHelpers::kStandardChoice, true);
  EXPECT_EQ(frame->GetView(), 0);
  EXPECT_EQ(torment->GetParentCount(), 1u);
  // The level 2 chosen before the switch is forgotten. If it were kept, the total would be 10
  // again instead of 40.
  EXPECT_EQ(torment->GetSelected(), DskTormentSelectorWidget::kAllLevels);
  EXPECT_EQ(Figure(all(), TOTAL_SCORE), "Total score: 40") << "back to all levels";
}

TEST_F(GeneralStatisticsTest, OnlyKnownClassNamesGetAPortraitInTheCombinedBlockButEveryClassHasItsBlock) {
  // The third class has to exist before Open, since the frame builds its blocks from the classes
  // it finds.
  Hero("rogue");
  StrongRef<DskGeneralStatisticsFrame> frame = Open({});
  auto* all = Vyr::Cast<DskCombinedCharactersStatisticsWidget>(frame->GetBlocks(0)[0].Get());
  ASSERT_NE(all, nullptr);
  // The mage and the rogue have their portrait slots; the knight has none.
  ASSERT_EQ(all->GetClassPortraits().size(), 2u);
  EXPECT_EQ(all->GetClassPortraits()[0]->GetName(), "MageWidget");
  EXPECT_EQ(all->GetClassPortraits()[1]->GetName(), "RogueWidget");
  EXPECT_EQ(frame->GetBlocks(0).size(), 4u) << "every class has its block";
}

TEST_F(GeneralStatisticsTest, AFrameClosedWhileItsWorkerLoadsGoesOnTheMainThread) {
  // Repeated because the worker may be at a different point of its loading each time the frame is
  // closed.
  for (int i = 0; i < 20; ++i) {
    StrongRef<DskGeneralStatisticsFrame> frame(new DskGeneralStatisticsFrame("General Statistics"));
    // The weak reference does not keep the frame alive. It reads null right after Reset only if
    // `frame` held the last strong reference, so a worker with its own reference would be noticed
    // here.
    Vyr::WeakRef watch(frame.Get());
    frame.Reset();
    EXPECT_EQ(watch.Get(), nullptr) << "the worker holds the runs, not the frame";
  }
}

TEST_F(GeneralStatisticsTest, TheCloseButtonAsksTheScreenToLeave) {
  StrongRef<DskGeneralStatisticsFrame> frame = Open({});
  ASSERT_NE(frame->GetCloseButton(), nullptr);
  // Takes the place of the almanac screen: it notes the parameter of an activation event that the
  // frame passes up.
  struct Parent : Vyr::GUIWidget {
    Parent() : Vyr::GUIWidget("parent") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // The kind is compared before the cast, since the parameter belongs to Vyr::Event and not to
      // the base event.
      if (event->kind == &Vyr::GUIEventActivated) last = static_cast<Vyr::Event*>(event)->param;
      return 1;
    }
    int32_t last = 0;
  };
  StrongRef<Parent> parent(new Parent);
  parent->InsertObject(frame.Get());
  Vyr::Event click(&Vyr::GUIEventActivated, DskGeneralStatisticsFrame::kCloseId, frame->GetCloseButton());
  frame->ProcessEvent(&click);
  // The parent sees the general back request, not the frame's own kCloseId that the click carried.
  EXPECT_EQ(parent->last, DskGUIFrame::kBackRequestId);
  parent->RemoveObject(frame.Get());
}

}  // namespace
