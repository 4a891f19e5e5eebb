// The game object's lighting: the hub exists only when "peripheral.txt" was there the first time
// the process looked, and only then does the game clear and send the device grids, hand battle
// events to the hub and let the hub follow the navigator.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/peripheral_fx.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/card_class.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/navigator.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/lighting/peripheral_hub.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/run_screens/reward_choice_window.h"
#include "game/rules/run/run_events.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/settings.h"
#include "tests/game/screens/core/child_check.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class CountingDevice : public Vyr::PeripheralImplInterface {
 public:
  bool Init() override { return true; }
  void SetKey(uint32_t, uint32_t) override {}
  void SetGridCell(uint32_t, uint32_t, uint8_t, uint8_t, uint8_t) override {}
  uint32_t GetGridCell(uint32_t, uint32_t) override { return 0; }
  void SetAll(uint32_t) override {}
  uint32_t GetColumns() override { return 22; }
  void Clear() override { ++clears; }
  void Apply() override { ++applies; }
  int GetKind() override { return 7; }
  int clears = 0, applies = 0;
};

// Each case runs in a freshly started child process, since the lighting file is looked up once per
// process. The child reports the first broken expectation on stderr and exits with 1.
class GameLightingTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("game_lighting");
    previous = fs::current_path();
    fs::current_path(dir);
    OrvSettings::SetFolder(dir.string());
    OrvModConfig::SetFolder(dir.string());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  void TearDown() override {
    fs::current_path(previous);
    OrvModConfig::SetFolder("");
    FreshRootTest::TearDown();
  }

  fs::path dir, previous;
};

TEST_F(GameLightingTest, WithoutTheFileThereIsNoHubAndNoLightingCall) {
  EXPECT_EXIT(
      {
        auto device = std::make_shared<CountingDevice>();
        Vyr::VyrPeripheralFx::Instance()->AddImpl(device);
        Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame("game"));
        game->SetUpLighting();
        CHILD_CHECK(game->GetLightingHub() == nullptr);
        CHILD_CHECK(!game->FindObject(nullptr, DskPeripheralHub::StaticClass()));

        game->Update(0.016f);
        CHILD_CHECK(device->clears == 0 && device->applies == 0);
        DskEventRoundTransition inner(1);
        DskEventGameNotify notify(&inner);
        CHILD_CHECK(game->ProcessEvent(&notify) == 0);

        // The answer was taken: a file that appears later changes nothing in this process.
        std::ofstream("peripheral.txt") << "on";
        game.Reset();
        Vyr::StrongRef<DuskvaneGame> second(new DuskvaneGame("second"));
        second->SetUpLighting();
        CHILD_CHECK(second->GetLightingHub() == nullptr);
        CHILD_CHECK(!log->Contains("DskPeripheralHub -> Loader init"));
        second.Reset();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(GameLightingTest, WithTheFileTheHubJoinsTheServicesAndFollowsTheNavigator) {
  std::ofstream("peripheral.txt") << "on";
  EXPECT_EXIT(
      {
        auto device = std::make_shared<CountingDevice>();
        Vyr::VyrPeripheralFx::Instance()->AddImpl(device);
        Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame("game"));
        game->SetUpLighting();
        DskPeripheralHub* hub = game->GetLightingHub();
        CHILD_CHECK(hub != nullptr);
        CHILD_CHECK(hub->GetName() == "Peripheral hub");
        CHILD_CHECK(game->FindObject("Peripheral hub", DskPeripheralHub::StaticClass(), DuskvaneGame::SERVICES) ==
                    hub);
        CHILD_CHECK(log->Count("DskPeripheralHub -> Loader init") == 1);

        // The grids are cleared before the children paint and sent after.
        game->Update(0.016f);
        CHILD_CHECK(device->clears == 1 && device->applies == 1);

        // Battle and run events handed on to the game reach the hub.
        Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
        hero->SetCharParam(CP_MAX_HP, 50);
        hero->SetCharParam(CP_CURRENT_HP, 21);
        Vyr::StrongRef<DskCharParamEvent> change(new DskCharParamEvent(CP_CURRENT_HP, -4, true, false));
        DskCharacterRunEventPushedEvent pushed(hero.Get(), change.Get());
        DskEventGameNotify notify(&pushed);
        CHILD_CHECK(game->ProcessEvent(&notify) == 0);
        CHILD_CHECK(hub->GetHP() == 21);
        DskEventRoundTransition banner(2);
        CHILD_CHECK(game->ProcessEvent(&banner) == 0);
        CHILD_CHECK(hub->GetEffects().size() == 1);
        // A card taken from a reward offer is told to the hub, which only logs it.
        Vyr::StrongRef<DskCardClass> card(new DskCardClass("strike"));
        Vyr::StrongRef<DskCardRewardWidget> offer(new DskCardRewardWidget("card"));
        offer->SetCard(card.Get());
        offer->Choose();
        CHILD_CHECK(log->Count("DskPeripheralHub -> card chosen") == 1);
        CHILD_CHECK(hub->GetEffects().size() == 1);

        // Completion makes the hub an observer of the navigator: a screen change reaches it.
        game->OnLoaderComplete(nullptr);
        DskGUINavigator* navigator = DskGUINavigator::Instance();
        CHILD_CHECK(navigator != nullptr);
        hub->SetMana(3);
        DskNavigatorScreenChanged changed(SCREEN_LAUNCHER, SCREEN_MAIN_MENU);
        navigator->NotifyObservers(&changed);
        CHILD_CHECK(hub->GetMana() == -1);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
