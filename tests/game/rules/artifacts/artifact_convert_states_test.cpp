// The battle-start artifact conversion: the battle-deck changes at its entry, the pacing of the icon
// and influence steps, and the hand-over to the torments, driven frame by frame through its update.
#include "game/rules/coop_net/artifact_convert_battle_state_single.h"

#include <cmath>

#include "game/rules/coop_net/artifact_convert_battle_state_base.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/rules/artifacts/battle_deck_add_card_operation.h"
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"
#include "game/rules/artifacts/influence_push_behaviour.h"
#include "game/rules/artifacts/tinker_behaviour.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/rules/blocks/influence_push_card_block.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/rules/blocks/influence_blocks.h"
#include "game/rules/content/influence_controller.h"
#include "game/screens/common/game_common_gui.h"
#include "game/rules/run/run_events.h"
#include "game/screens/common/navigator.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/torments/torment_influences_battle_state.h"
#include "tests/game/rules/artifacts/battle_start_fixture.h"
#include "tests/game/screens/common/run_bottom_bar.h"
#include "tools/content_builder/dsk_influences.h"

namespace BattleStartTest {
namespace {

using Vyr::Content::kPaddedShieldInfluence;
using Vyr::Content::kWickBurnInfluence;

class ConvertStateTest : public BattleStartTest {
 protected:
  DskInfluencePushBehaviour* Push(std::vector<const char*> influences, const char* name = "push") {
    auto* push = new DskInfluencePushBehaviour(name);
    for (const char* influence : influences)
      push->InsertObject(Influence(influence), DskInfluencePushBehaviour::INFLUENCES, 1);
    return push;
  }
  // Two visible artifacts granting three influences, and a hidden one adding a card to the draw pile.
  void GiveFiveSteps() {
    Give(Artifact("vest", true, {Push({kPaddedShieldInfluence, kWickBurnInfluence})}));
    auto* deck = new DskModifyBattleDeckBehaviour("wicks");
    auto* add = new DskBattleDeckAddCardOperation("add");
    add->InsertObject(Card("wayfarer_strike_honed"), DskBattleDeckAddCardOperation::CARD, 1);
    deck->InsertObject(add, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
    Give(Artifact("satchel", false, {deck}));
    Give(Artifact("charm", true, {Push({kPaddedShieldInfluence})}));
  }
  int32_t HeroInfluences(const char* name) const {
    return Controller()->GetInfluenceController()->CountInfluence(name, Figure()->id, 1);
  }
  bool HandedOver() const {
    return dynamic_cast<DskTormentInfluencesBattleState*>(Controller()->GetState()) != nullptr;
  }
  void Drive(float seconds) { state->Update(seconds, Controller()); }
};

TEST_F(ConvertStateTest, TheStepIntervalShrinksPastFifteenStepsToKeepTheSequenceShort) {
  struct Case {
    int32_t disappear, push;
    float interval, duration;
  };
  for (const Case& c : {Case{2, 3, 0.1f, 1.5f}, Case{0, 0, 0.1f, 1.0f}, Case{15, 0, 0.1f, 2.5f},
                        Case{12, 8, 0.075f, 2.5f}, Case{0, 40, 0.0375f, 2.5f}}) {
    SCOPED_TRACE(testing::Message() << c.disappear << " + " << c.push);
    StrongRef<DskArtifactConvertBattleStateSingle> paced(new DskArtifactConvertBattleStateSingle());
    paced->disappearSteps = c.disappear;
    paced->pushSteps = c.push;
    paced->SetPacing();
    EXPECT_NEAR(paced->stepInterval, c.interval, 1e-6);
    EXPECT_NEAR(paced->duration, c.duration, 1e-5);
  }
}

// Five steps of 0.1 s: the icons go at 0.1 and 0.2 s, the influences begin after the 0.5 s pause and
// follow a step apart; the battle deck was changed before any of it.
TEST_F(ConvertStateTest, FiveStepsRunOverASecondAndAHalfWithTheDeckChangedFirst) {
  GiveFiveSteps();
  StartBattle();
  ASSERT_NE(state.Get(), nullptr);
  EXPECT_EQ(state->disappearSteps, 2);
  EXPECT_EQ(state->pushSteps, 3);
  EXPECT_FLOAT_EQ(state->stepInterval, 0.1f);
  EXPECT_FLOAT_EQ(state->duration, 1.5f);
  EXPECT_EQ(CountInPile(PILE_DRAW, "wayfarer_strike_honed"), 1u);
  EXPECT_EQ(HeroInfluences(kPaddedShieldInfluence) + HeroInfluences(kWickBurnInfluence), 0);

  constexpr double kFrame = 0.05;
  double now = kFirstFrame;
  std::vector<double> iconSteps, pushSteps;
  for (int frame = 0; frame < 100 && !HandedOver(); ++frame) {
    const int32_t icons = state->disappearStepsDone, pushes = state->pushStepsDone;
    Drive(float(kFrame));
    now += kFrame;
    for (int32_t i = icons; i < state->disappearStepsDone; ++i) iconSteps.push_back(now);
    for (int32_t i = pushes; i < state->pushStepsDone; ++i) pushSteps.push_back(now);
    if (state->pushStepsDone == 0) { EXPECT_EQ(HeroInfluences(kWickBurnInfluence), 0) << now; }
  }
  ASSERT_TRUE(HandedOver());
  ASSERT_EQ(iconSteps.size(), 2u);
  EXPECT_NEAR(iconSteps[0], 0.1, 1e-4);
  EXPECT_NEAR(iconSteps[1], 0.2, 1e-4);
  ASSERT_EQ(pushSteps.size(), 3u);
  EXPECT_GE(pushSteps[0], iconSteps[1] + 0.5 - 1e-4);
  EXPECT_LE(pushSteps[0], iconSteps[1] + 0.5 + 0.1 + kFrame + 1e-4);
  EXPECT_NEAR(pushSteps[1] - pushSteps[0], 0.1, 1e-4);
  EXPECT_NEAR(pushSteps[2] - pushSteps[1], 0.1, 1e-4);
  EXPECT_LE(now, state->duration + kFrame + 1e-4);
  // The visible artifacts' icons went in the hero's order; the influences are on the hero.
  std::vector<int16_t> visible;
  for (const auto& artifact : DskRunHooks::GetArtifacts(hero.Get()))
    if (artifact->GetArtifactClass()->isVisible) visible.push_back(artifact->GetId());
  EXPECT_EQ(state->disappeared, visible);
  EXPECT_GT(HeroInfluences(kPaddedShieldInfluence), 0);
  EXPECT_GT(HeroInfluences(kWickBurnInfluence), 0);
  EXPECT_FALSE(log->Contains("not all influences were pushed"));
}

// On the game's screens: the hero's artifact grid in the bottom bar is frozen while the icons of the
// visible artifacts leave one per step, and the influence bar gets its item size back at the end.
TEST_F(ConvertStateTest, TheBottomBarIconsLeaveInTheirStepsAndTheBarsAreGivenBackAfterwards) {
  GiveFiveSteps();
  StrongRef<DskGameCommonGUI> common = VyrTest::CommonGUIWithBottomBar(hero.Get());
  DskGameBottomBar* bottom = common->GetBottomBar();
  ASSERT_NE(bottom, nullptr);
  bottom->screenId = SCREEN_BATTLE_SINGLE;
  DskGameBottomBarSection* section = bottom->FindSection(hero.Get());
  ASSERT_NE(section, nullptr);
  // The frame after the refresh, as the game draws it before the battle begins.
  section->UpdateWidget(0.0, {0, 0, 0});
  section->RebuildArtifacts();
  DskArtifactGrid* grid = section->GetArtifactGrid();
  ASSERT_NE(grid, nullptr);
  std::vector<DskArtifactWidget*> icons = grid->ArtifactWidgets();
  ASSERT_EQ(icons.size(), 2u) << "the two visible artifacts";
  for (DskArtifactWidget* icon : icons) icon->StartAnimation(DskArtifactWidget::SHOWN, 1.0f);

  ASSERT_NO_FATAL_FAILURE(StartBattle(true));
  DskInfluenceBar* bar = battle->Screen()->GetInfluenceBar(Piles());
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(state->localBarItemSize, bar->maxCellSize) << "kept when the state began";
  EXPECT_FALSE(section->artifactsEnabled) << "no icons are added meanwhile";
  EXPECT_TRUE(grid->GetLockControls());
  const float kept = bar->maxCellSize;
  // The screen shrinks the bar's items while the influences arrive.
  bar->maxCellSize = kept / 2;
  bar->minCellSize = kept + 10;

  auto states = [&] {
    std::vector<int32_t> out;
    for (const auto& entry : state->disappearEntries)
      for (DskArtifactWidget* icon : icons)
        if (icon->GetInstanceId() == static_cast<uint16_t>(entry.artifact->GetId())) out.push_back(icon->animState);
    return out;
  };
  ASSERT_EQ(state->disappearEntries.size(), 2u);
  EXPECT_EQ(states(), (std::vector<int32_t>{1, 1}));
  Drive(0.05f);
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 1})) << "the first icon in the first step";
  EXPECT_FLOAT_EQ(icons[0]->animSpeed, 1.0f);
  Drive(0.1f);
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 2}));
  for (int frame = 0; frame < 100 && !HandedOver(); ++frame) Drive(0.05f);
  ASSERT_TRUE(HandedOver());

  EXPECT_FLOAT_EQ(bar->maxCellSize, kept);
  EXPECT_FLOAT_EQ(bar->minCellSize, kept) << "lowered to the restored size";
  EXPECT_FALSE(grid->GetLockControls());

  // The icons that left are gone once their animation ends; the rewards come:
  // the icons are back, and an artifact gained there or at the location that follows is added to the
  // bar with its effect.
  auto shownIcons = [&](double dt) {
    std::vector<uint16_t> ids;
    DskGameBottomBarSection* shown = bottom->FindSection(hero.Get());
    if (!shown || !shown->GetArtifactGrid()) return ids;
    shown->UpdateWidget(dt, {0, 0, 0});
    for (DskArtifactWidget* icon : shown->GetArtifactGrid()->ArtifactWidgets()) ids.push_back(icon->GetInstanceId());
    return ids;
  };
  // A frame lets one leaving icon go.
  for (size_t frame = 0; frame < icons.size(); ++frame) shownIcons(DskArtifactWidget::kAnimLength);
  EXPECT_EQ(shownIcons(0), std::vector<uint16_t>{}) << "the icons left as the battle began";
  icons.clear();
  std::vector<uint16_t> visibleIds;
  for (const auto& entry : state->disappearEntries) visibleIds.push_back(static_cast<uint16_t>(entry.artifact->GetId()));
  // A won battle that the run goes on from gives the heroes' sections their icons back.
  battle->Controller()->MarkCharacterSectionsDirty();
  battle.reset();
  for (const auto& [from, to] : {std::pair{SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_REWARD},
                                 std::pair{SCREEN_BATTLE_REWARD, SCREEN_LOCATION}}) {
    DskNavigatorScreenChanged next(from, to);
    common->ProcessEvent(&next);
    EXPECT_EQ(shownIcons(0), visibleIds) << "on screen " << to;
  }
  DskArtifactClass* gained = Artifact("crystal", true, {});
  hero->PushRunEvent(new DskAddArtifactEvent(gained, "", hero->GenerateArtifactInstanceId()));
  const DskArtifactInstance* added = DskRunHooks::GetArtifacts(hero.Get()).back().Get();
  ASSERT_EQ(added->GetArtifactClass(), gained);
  visibleIds.push_back(static_cast<uint16_t>(added->GetId()));
  EXPECT_EQ(shownIcons(0), visibleIds) << "the gained artifact is shown";
}

TEST_F(ConvertStateTest, OneLongFrameTakesEveryStepWhoseTimeHasCome) {
  GiveFiveSteps();
  StartBattle();
  ASSERT_NE(state.Get(), nullptr);
  EXPECT_EQ(state->disappearStepsDone, 0);
  Drive(1.0f);
  EXPECT_EQ(state->disappearStepsDone, 2);
  EXPECT_EQ(state->pushStepsDone, 0);
  Drive(1.0f);
  EXPECT_EQ(state->pushStepsDone, 3);
  EXPECT_FALSE(HandedOver());
  Drive(0.0f);
  EXPECT_TRUE(HandedOver());
}

// Without artifacts to show or influences to push, the state hands over once the pause has passed.
TEST_F(ConvertStateTest, WithNothingToDoTheStateHandsOverAfterThePause) {
  StartBattle();
  ASSERT_NE(state.Get(), nullptr);
  EXPECT_EQ(state->disappearSteps + state->pushSteps, 0);
  Drive(0.25f);
  EXPECT_FALSE(HandedOver());
  Drive(0.25f);
  EXPECT_TRUE(HandedOver());
}

TEST_F(ConvertStateTest, AUsedOrLostArtifactNeitherPushesNorShowsItsIcon) {
  Give(Artifact("spent", true, {Push({kPaddedShieldInfluence})}), DskArtifactInstance::STATE_USED);
  Give(Artifact("gone", true, {Push({kWickBurnInfluence})}), DskArtifactInstance::STATE_LOST);
  DskArtifactInstance* live = Give(Artifact("charm", true, {Push({kWickBurnInfluence})}));
  StartBattle();
  ASSERT_NE(state.Get(), nullptr);
  ASSERT_EQ(state->pushEntries.size(), 1u);
  EXPECT_EQ(state->pushEntries[0].influence->GetInfluenceClassName(), kWickBurnInfluence);
  ASSERT_EQ(state->disappearEntries.size(), 1u);
  EXPECT_EQ(state->disappearEntries[0].artifact.Get(), live);
  EXPECT_EQ(log->Count("Artifact 'spent' is 'used', so it won't perform"), 1u);
  EXPECT_EQ(log->Count("Artifact 'gone' is 'lost', so it won't perform"), 1u);
}

// An artifact's listed influences take the first push steps, then those of its tinkered card.
TEST_F(ConvertStateTest, TinkeredInfluencesFollowTheListedOnes) {
  auto* block = new DskInfluencePushCardBlock("burn");
  block->influence = kWickBurnInfluence;
  Card("wayfarer_shutter")->InsertObject(block, DskCardClass::ON_DRAW, 1);
  Give(Artifact("cog", false, {new DskTinkerBehaviour("tinker"), Push({kPaddedShieldInfluence}, "listed")}),
       DskArtifactInstance::STATE_ACTIVE, "wayfarer_shutter");
  Give(Artifact("blank", false, {new DskTinkerBehaviour("tinker")}));
  StartBattle();
  ASSERT_NE(state.Get(), nullptr);
  ASSERT_EQ(state->pushEntries.size(), 2u);
  EXPECT_EQ(state->pushEntries[0].influence->GetInfluenceClassName(), kPaddedShieldInfluence);
  EXPECT_EQ(state->pushEntries[1].influence->GetInfluenceClassName(), kWickBurnInfluence);
  EXPECT_EQ(state->pushEntries[1].step, 1);
  EXPECT_EQ(state->pushSteps, 2);
  EXPECT_TRUE(log->Contains("DskTinkerBehaviour::GetCard (blank) -> missing instance param"));
}

TEST_F(ConvertStateTest, LeavingBeforeEveryInfluenceIsPushedSaysHowMany) {
  GiveFiveSteps();
  StartBattle();
  ASSERT_NE(state.Get(), nullptr);
  Drive(0.15f);
  EXPECT_EQ(state->disappearStepsDone, 2);
  Drive(0.45f);
  EXPECT_EQ(state->pushStepsDone, 0);
  Drive(0.12f);
  EXPECT_EQ(state->pushStepsDone, 1);
  log->Clear();
  state->OnExitState(Controller());
  EXPECT_EQ(log->Count("DskArtifactConvertBattleStateBase::OnExitState -> not all influences were pushed (1/3)"), 1u);
}

}  // namespace
}  // namespace BattleStartTest
