// The road after a won battle, in one process on the sample content: the battle's end opens the
// reward screen for the hero; the hero saved there, played again from the select screen, is offered
// the same cards; its gemstones, a card and a companion are taken, and leaving opens the location
// screen with the visit's run events in the hero's log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/rules/battle/battle_state.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/companion_class.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/run_screens/rewards_summary_frame.h"
#include "launcher/core/mod_config.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/screens/run_screens/reward_choice_window.h"
#include "game/screens/run_screens/rewards_summary_frame.h"
#include "game/rules/run/run_events.h"
#include "launcher/app/app.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

using Vyr::StrongRef;

constexpr uint32_t kSeed = 20261219;
constexpr int32_t kMaxFrames = 40000;

class RewardRoadTest : public SampleBattle::SampleBattleTest {
 protected:
  void SetUp() override {
    SampleBattleTest::SetUp();
    if (HasFatalFailure()) return;
    DuskvaneConfig::Instance()->skipFadeTransitions = 1;
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    navigator = new DskGUINavigator("Navigator");
    StrongRef<DskGUIScreenTransition> arrive(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_BATTLE_SINGLE));
    navigator->QueueTransition(arrive.Get());
    navigator->Update(0.0f);
    ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_SINGLE);
  }
  void TearDown() override {
    navigator.Reset();
    if (app) app->DetachFromParents();
    app = nullptr;
    if (DuskvaneConfig* config = DuskvaneConfig::Instance()) config->skipFadeTransitions = 0;
    SampleBattleTest::TearDown();
  }

  // The navigator's queued transitions run to their end.
  void RunTransitions() {
    for (int i = 0; i < 40 && (navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0); ++i)
      navigator->Update(0.35f);
  }
  template <class T>
  T* InApp(const char* name) {
    return Vyr::Cast<T>(app->FindObject(name, T::StaticClass()));
  }
  // The sample hero on floor 1, which always offers a companion, wins its battle; the reward screen
  // the battle's end opened.
  DskRewardGUI* WinTheBattle(StrongRef<DskCharacterInstanceSingle>& hero) {
    hero = SampleBattle::MakeHero(1);
    {
      SampleBattle::Battle battle(hero.Get(), kSeed, true);
      const SampleBattle::Result won = battle.Run(SampleBattle::Player::PlayEveryCard, kMaxFrames);
      EXPECT_EQ(won.endKind, END_VICTORY) << "after " << won.frames << " frames";
      if (won.endKind != END_VICTORY) return nullptr;
    }
    RunTransitions();
    EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_REWARD);
    return InApp<DskRewardGUI>(DskRewardGUI::kInstanceName);
  }
  static int32_t IndexOf(DskRewardGUI* screen, uint8_t kind) {
    const auto& rewards = screen->GetRewards();
    for (size_t i = 0; i < rewards.size(); ++i)
      if (rewards[i].kind == kind) return static_cast<int32_t>(i);
    ADD_FAILURE() << "no reward of kind " << int(kind);
    return -1;
  }
  static DskRewardLayout* Window(DskRewardGUI* screen) {
    for (Vyr::GUIWidget* widget : screen->Controls().Members())
      if (auto* window = Vyr::Cast<DskRewardLayout>(widget)) return window;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> Offers(DskRewardLayout* window) {
    std::vector<T*> offers;
    if (!window) return offers;
    for (const auto& widget : window->GetChoiceWidgets())
      if (auto* cast = Vyr::Cast<T>(widget.Get())) offers.push_back(cast);
    return offers;
  }
  // The names of the cards the open card window offers.
  static std::vector<std::string> OfferedCards(DskRewardGUI* screen) {
    std::vector<std::string> names;
    for (DskCardRewardWidget* offer : Offers<DskCardRewardWidget>(Window(screen)))
      names.push_back(offer->GetCard() ? offer->GetCard()->GetName() : "-");
    return names;
  }

  OrvApp* app = nullptr;
  StrongRef<DskGUINavigator> navigator;
};

// One battle for the whole road, as a player who quits at the reward and comes back would play it.
TEST_F(RewardRoadTest, AWonBattleLeadsThroughTheRewardsSavedAndPlayedAgainToTheLocationWithTheRunEvents) {
  StrongRef<DskCharacterInstanceSingle> hero;
  DskRewardGUI* first = WinTheBattle(hero);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetCharacter(), hero.Get());
  EXPECT_EQ(hero->locationState.pending, 1) << "the hero waits at its reward";
  first->TakeReward(IndexOf(first, RewardCardChoice), first->GetSummaryFrame());
  const std::vector<std::string> offered = OfferedCards(first);
  ASSERT_EQ(offered.size(), 3u);
  const std::string saveId = hero->GetSaveId();
  ASSERT_FALSE(saveId.empty()) << "saved by the battle's end";
  // The player quits at the reward: its screen goes, and the hero in memory with it.
  first->DetachFromParents();
  hero.Reset();

  // Back from the select screen, the saved hero is offered the same cards.
  navigator->QueueTransition(StrongRef<DskGUIScreenTransition>(
                                 new DskGUIScreenTransition(SCREEN_BATTLE_REWARD, SCREEN_CHARACTER_SELECTION_SINGLE))
                                 .Get());
  RunTransitions();
  StrongRef<DskCharacterSelectGUISingle> select(
      new DskCharacterSelectGUISingle(DskCharacterSelectGUIBase::SINGLE_PLAYER, GAME_VARIANT_STANDARD));
  app->InsertObject(select.Get());
  for (int i = 0; i < 5; ++i) select->Update(0.5f);
  DskCharacterInstanceBase* saved = select->GetSelectedCharacter();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetSaveId(), saveId);
  EXPECT_EQ(saved->locationState.pending, 1);
  ASSERT_EQ(select->GetPlayButton()->GetEventId(), DskCharacterSelectGUISingle::PLAY_REWARD);
  Vyr::Event play(&Vyr::GUIEventActivated, DskCharacterSelectGUISingle::PLAY_REWARD, select->GetPlayButton());
  select->ProcessEvent(&play);
  RunTransitions();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_REWARD);
  DskRewardGUI* screen = InApp<DskRewardGUI>(DskRewardGUI::kInstanceName);
  ASSERT_NE(screen, nullptr);
  StrongRef<DskCharacterInstanceBase> loaded(screen->GetCharacter());
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(loaded->GetSaveId(), saveId);
  const size_t visit = loaded->GetEventLog().size() - 1;
  auto* entered = Vyr::Cast<DskEnterLocationEvent>(loaded->GetEventLog()[visit].Get());
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->place, DskRewardGUI::kLocationKind);

  // Gemstones, the card and a companion taken.
  const int32_t gems = loaded->GetCharParam(CP_GEMSTONES);
  screen->TakeReward(IndexOf(screen, RewardGemstones), screen->GetSummaryFrame());
  EXPECT_GT(loaded->GetCharParam(CP_GEMSTONES), gems);
  screen->TakeReward(IndexOf(screen, RewardCardChoice), screen->GetSummaryFrame());
  EXPECT_EQ(OfferedCards(screen), offered);
  std::vector<DskCardRewardWidget*> cards = Offers<DskCardRewardWidget>(Window(screen));
  ASSERT_FALSE(cards.empty());
  DskCardClass* card = cards[0]->GetCard();
  cards[0]->Choose();
  screen->Update(DskRewardLayout::kCardCloseDelay + 0.1f);
  ASSERT_NE(screen->GetSummaryFrame(), nullptr) << "back at the summary";
  screen->TakeReward(IndexOf(screen, RewardCompanionChoice), screen->GetSummaryFrame());
  std::vector<DskCompanionRewardWidget*> companions = Offers<DskCompanionRewardWidget>(Window(screen));
  ASSERT_FALSE(companions.empty()) << "the sample content has a companion to offer";
  DskCompanionClass* companion = companions[0]->GetCompanionClass();
  companions[0]->Choose();
  screen->Update(0.1f);
  ASSERT_EQ(loaded->GetCompanions().size(), 1u);
  EXPECT_EQ(Vyr::Cast<DskCharacterInstanceCompanion>(loaded->GetCompanions()[0])->GetCompanionClass(), companion);
  for (const DskRewardOption& reward : screen->GetRewards()) EXPECT_TRUE(reward.taken) << int(reward.kind);

  // Leaving opens the location screen for the hero.
  screen->LeaveRewards();
  RunTransitions();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_LOCATION);
  EXPECT_EQ(InApp<DskRewardGUI>(DskRewardGUI::kInstanceName), nullptr);
  auto* location = InApp<DskLocationGUI>(DskLocationGUI::kInstanceName);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->GetHero(), loaded.Get());

  // The visit's events in the order they happened: the reward's entry, the gemstones, the card.
  const DskRunEventList& events = loaded->GetEventLog();
  ASSERT_GE(events.size(), visit + 3);
  auto* gemEvent = Vyr::Cast<DskCharParamEvent>(events[visit + 1].Get());
  ASSERT_NE(gemEvent, nullptr);
  EXPECT_EQ(gemEvent->param, CP_GEMSTONES);
  EXPECT_EQ(gemEvent->change, loaded->GetCharParam(CP_GEMSTONES) - gems);
  auto* cardEvent = Vyr::Cast<DskAddCardEvent>(events[visit + 2].Get());
  ASSERT_NE(cardEvent, nullptr);
  EXPECT_EQ(cardEvent->cardClass.Get(), card);
  EXPECT_FALSE(log->Contains("Invalid transition"));
}

}  // namespace
