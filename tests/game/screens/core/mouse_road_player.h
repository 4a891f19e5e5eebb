#pragma once
// A player at the window of the built program, run in a child on OpenGL under SDL's offscreen driver with
// a stepped clock and a fresh user folder, acting only through mouse and key input posted to the window:
// the main menu, the standard game mode, hero select, creation, select again, the party screen and its
// path, battles won by cards dragged onto the monsters and turns ended by the End turn button, the
// rewards, the locations, the next floor's party screen; for a whole run the floors that follow, the
// last boss, the run's summary with its unlocks and the main menu again. Every screen is shot and
// audited. The floor road and the whole-run road share it.
#include <gtest/gtest.h>


#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "game/rules/artifacts/plan.h"
#include "game/rules/artifacts/pray_together.h"
#include "game/rules/artifacts/stash.h"
#include "game/rules/artifacts/undergo_exorcism.h"
#include "game/rules/run/location_action_instance.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/rules/artifacts/upgrade_selected_card.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/run_hooks.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/progress_bar_boss_node.h"
#include "game/screens/common/progress_bar_regular_node.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/character_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/main_menu.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "engine/app/pad_emulator.h"
#include "launcher/app/app.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/pedestal.h"
#include "platform/d3d9/d3d9.h"
#include "platform/win32/window.h"
#include "tests/engine/render/golden_image.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/game/screens/core/stepped_clock.h"
#include "tests/game/rules/run/scripted_run.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/frame_script.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace MouseRoad {

namespace fs = std::filesystem;

using Script = VyrTest::FrameScript;
using ScreenWatch::AppScreen;
using ScreenWatch::LauncherMenu;
using ScreenWatch::NavigatorIdle;
using ScreenWatch::OpenMessageBox;
using ScreenWatch::OwnPedestal;
using VyrTest::Frames;

constexpr const char* kTag = "Mouse road: ";
constexpr uint8_t kAimedAtAMonster = 2;
// A card targeting a subsector of the floor.
constexpr uint8_t kPlacedOnTheFloor = 8;
// Frames of the stepped clock a second: the software renderer draws a quarter of the frames at sixty.
constexpr int kSecond = 15;
// The whole floor takes some thousands of frames; one past this is stuck.
constexpr int kMostFrames = 60 * kSecond * 6;
// A whole run is a dozen floors and the summary after them.
constexpr int kMostWholeRunFrames = 15 * kMostFrames;

inline void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

inline std::string Names(const std::vector<DskCardInstance*>& cards) {
  std::vector<std::string> names;
  for (DskCardInstance* card : cards) names.push_back(card && card->GetCardClass() ? card->GetCardClass()->GetName() : "?");
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

template <class T>
T* Find(Vyr::Object* in) {
  return in ? Vyr::Cast<T>(in->FindObject(nullptr, T::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)) : nullptr;
}

enum class Goal {
  FLOOR,          // the whole first floor, to the next floor's party screen
  KILL_AT_REWARD, // killed once the first reward screen opened
  RESUME,         // started again on that user folder: the hero waits at its reward
  WHOLE_RUN,      // every floor to the last boss, the run's summary and the main menu again
};

class MouseRoadPlayer : public Vyr::Object {
 public:
  // A `seed` other than 0 starts the run's generators as the hero's class is chosen (0: the machine's).
  MouseRoadPlayer(fs::path captures, Goal goal, uint32_t seed = 0, bool quickClicks = false)
      : Vyr::Object("mouse road player"), captures_(std::move(captures)), goal_(goal), seed_(seed), script_(Play()) {
    DskGameLayer::Bind();
    pointer_.SetQuickClicks(quickClicks);
  }

  int Update(Vyr::VyrTime) override {
    if (done_) return 1;
    if (++frame_ > (mostFrames ? mostFrames : goal_ == Goal::WHOLE_RUN ? kMostWholeRunFrames : kMostFrames)) {
      Report("%sstuck after %d frames; %s", VyrTest::kStallMark, frame_, ScreenWatch::Describe().c_str());
      return Quit();
    }
    if (!script_.Step()) return Quit();
    return 1;
  }

  bool finished = false;
  // Run after each screen is shot, with the shot's name (a crawl of the screen's windows).
  std::function<Script(const std::string& shot)> afterShot;
  // The road ends after the shot of this name.
  std::string endAt;
  // Frames after which the road is stuck, when not the goal's own.
  int mostFrames = 0;
  // Cards are played by a click on the card and a click on its target, instead of dragged there.
  bool clickThenClick = false;

 private:
  int Quit() {
    done_ = true;
    RoadPlayer::Camera::Remove();
    Vyr::PostQuit();
    return 1;
  }
  RoadPlayer::Camera* Camera() { return RoadPlayer::Camera::Ensure(kTag, captures_); }

  // ---- acting

  // A click on a widget a player could not reach stops the run.
  Script Click(Vyr::GUIWidget* widget, const char* what) {
    co_await pointer_.Clicked(widget, what);
    ok_ = pointer_.ok();
    if (!ok_) failed_ = true;
  }

  // A tutorial popup or the first start's notice holds the input until it is closed.
  Script CloseHolders() {
    if (auto* notice = AppScreen<DskDisclaimerWindow>(); notice && notice->GetExitButton()) {
      co_await Click(notice->GetExitButton(), "the notice's close button");
      co_await Frames{30};
      co_return;
    }
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    Vyr::Object* tutorial = common ? common->GetCurrentTutorial() : nullptr;
    if (auto* frame = Vyr::Cast<DskTutorialFrame>(tutorial)) {
      Report("a tutorial is shown");
      co_await Click(frame->GetCloseButton(), "the tutorial's close button");
    } else if (auto* popup = Vyr::Cast<DskContextualTutorialFrame>(tutorial)) {
      Report("a tutorial popup is shown");
      co_await Click(popup, "the tutorial popup");
    }
  }

  // Waits, closing what holds the input, until `ready` answers or `seconds` passed; ok_ tells which.
  template <class Ready>
  Script Until(Ready ready, int seconds, const char* what) {
    for (int i = 0; i < seconds * kSecond && !failed_; ++i) {
      if (ready()) {
        ok_ = true;
        co_return;
      }
      co_await CloseHolders();
      co_await Frames{1};
    }
    Report("%swaited in vain for %s; %s", VyrTest::kStallMark, what, ScreenWatch::Describe().c_str());
    ok_ = false;
    failed_ = true;
  }

  // The screen shot and its widgets audited, each finding reported under the screen's name.
  // A screen still sliding in is audited again until it settles, two seconds at most.
  Script Shoot(const char* name) {
    co_await Frames{2};
    std::vector<std::string> findings = RoadPlayer::AuditScreen();
    for (int i = 0; i < 8 && !findings.empty(); ++i) {
      co_await Frames{kSecond / 4};
      findings = RoadPlayer::AuditScreen();
    }
    const std::string shot = name + floorSuffix_;
    for (const std::string& finding : findings) Report("audit %s: %s", shot.c_str(), finding.c_str());
    Camera()->Request(shot.c_str());
    while (Camera()->Pending()) co_await Frames{1};
    co_await Frames{1};
    Report("screen %s audited", shot.c_str());
    if (afterShot) co_await afterShot(shot);
    if (shot == endAt) {
      Finish();
      Quit();
      // Nothing steps the script after the quit.
      co_await Frames{1 << 30};
    }
  }

  // ---- the launcher (where a whole run starts)

  // The opening is skipped by holding Space; the game's pedestal, open once the menu shows, is launched by
  // a click on its logo (the first of the targets it gives a pointer).
  Script Launcher() {
    co_await Until([] { return LauncherMenu() != nullptr; }, 60, "the launcher menu");
    if (!ok_) co_return;
    VyrTest::PostedInput::Key(SDL_SCANCODE_SPACE, SDLK_SPACE, true);
    for (int i = 0; i < 30 * kSecond && LauncherMenu() && !LauncherMenu()->IsSkipped(); ++i) co_await Frames{1};
    VyrTest::PostedInput::Key(SDL_SCANCODE_SPACE, SDLK_SPACE, false);
    if (!LauncherMenu() || !LauncherMenu()->IsSkipped()) {
      Report("the launcher's opening was not skipped");
      failed_ = true;
      co_return;
    }
    Report("the launcher's opening is skipped by holding Space");
    co_await Until(
        [] {
          OrvPedestal* own = OwnPedestal();
          return own && own->open && LauncherMenu()->IsMenuShown() && !LauncherMenu()->GetDialog();
        },
        60, "the game's pedestal to open");
    if (!ok_) co_return;
    co_await Frames{kSecond};
    co_await Shoot("launcher");
    const auto launched = [] {
      OrvPedestal* own = OwnPedestal();
      return (own && own->launching) || OrvGameIntroPlayer::Instance() || DuskvaneGame::Instance();
    };
    for (int attempt = 0; attempt < 4 && !launched(); ++attempt) {
      OrvPedestal* own = OwnPedestal();
      if (!own) break;
      Vyr::PadNavigationList targets;
      own->AddPadTargets(targets);
      if (targets.targets.empty()) break;
      const Vyr::PadNavigationTarget& logo = targets.targets.front();
      Report("click the game's logo at %.0f %.0f", logo.centreX, logo.centreY);
      pointer_.ClickAt(logo.centreX, logo.centreY);
      while (pointer_.Busy()) {
        co_await Frames{1};
        pointer_.Step();
      }
      for (int i = 0; i < 3 * kSecond && !launched(); ++i) co_await Frames{1};
    }
    if (!launched()) {
      Report("the game's pedestal did not launch");
      failed_ = true;
      co_return;
    }
    Report("the game's pedestal launches");
  }

  // ---- the screens before the battle

  Script ToHeroSelect() {
    co_await Until([] { return AppScreen<DskMainMenuGUI>("Main Menu") && NavigatorIdle() && !AppScreen<DskDisclaimerWindow>(); },
                   120, "the main menu");
    if (!ok_) co_return;
    co_await Frames{30};
    Report("the main menu is up");
    co_await Shoot("main_menu");
    co_await Click(AppScreen<DskMainMenuGUI>("Main Menu")->GetButton(DskMainMenuGUI::SINGLEPLAYER), "Singleplayer");
    if (!ok_) co_return;
    const auto modes = [] {
      auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
      auto* gui = menu ? Vyr::Cast<DskGameModeGUI>(menu->FindObject(nullptr, DskGameModeGUI::StaticClass())) : nullptr;
      return gui && !gui->GetOptions().empty() && NavigatorIdle() ? gui : nullptr;
    };
    co_await Until([&] { return modes() != nullptr; }, 20, "the game modes");
    if (!ok_) co_return;
    co_await Frames{30};
    Report("the game modes are shown");
    co_await Shoot("game_mode");
    co_await Click(modes()->GetOptions().front()->GetPlayButton(), "the standard mode's play");
    if (!ok_) co_return;
    co_await Until([] { return AppScreen<DskCharacterSelectGUISingle>() && NavigatorIdle(); }, 30, "hero select");
    co_await Frames{30};
  }

  Script CreateHero() {
    auto* select = AppScreen<DskCharacterSelectGUISingle>();
    Report("the hero select screen is up, heroes %zu", select->Characters().size());
    co_await Shoot("hero_select");
    // The run's seed starts the calendar and the shared generator before the hero is made: the
    // creation screen makes it as it opens, dated (its map's seed) and drawn (its map) from them.
    if (seed_) ScriptedRun::SeedRun(seed_);
    co_await Click(select->GetSelectFrame()->GetCreateButton(), "Create");
    if (!ok_) co_return;
    co_await Until([] { return AppScreen<DskCharacterCreateGUI>() && NavigatorIdle(); }, 30, "hero creation");
    if (!ok_) co_return;
    co_await Frames{30};
    DskCharacterClassButton* sample = nullptr;
    for (DskCharacterClassButton* button : AppScreen<DskCharacterCreateGUI>()->GetSelectClassFrame()->GetGrid()->GetButtons())
      if (button->GetClassName() == Vyr::Content::kSampleHeroClass) sample = button;
    if (!sample) {
      Report("no button of the sample class");
      failed_ = true;
      co_return;
    }
    if (!sample->IsSelected())
      co_await Click(sample->GetButtonFile() ? sample->GetButtonFile() : sample, "the sample class");
    co_await Frames{20};
    DskCharacterInstanceBase* hero = AppScreen<DskCharacterCreateGUI>()->GetCharacter();
    Report("hero creation is up, class %s",
           hero && hero->GetCharacterClass() ? hero->GetCharacterClass()->GetName().c_str() : "none");
    co_await Shoot("creation");
    co_await Click(AppScreen<DskCharacterCreateGUI>()->GetQuickButton(), "the create button");
    if (!ok_) co_return;
    co_await Until(
        [] {
          auto* again = AppScreen<DskCharacterSelectGUISingle>();
          return again && NavigatorIdle() && !AppScreen<DskCharacterCreateGUI>() && again->GetSelectedCharacter();
        },
        30, "hero select again");
    if (!ok_) co_return;
    co_await Frames{30};
    Report("back on the hero select screen, heroes %zu", AppScreen<DskCharacterSelectGUISingle>()->Characters().size());
    co_await Shoot("hero_select_again");
  }

  // The party screen: floor 1's path chosen on the progress bar, then ready.
  Script Party(const char* shot) {
    const auto lobby = [] {
      auto* gui = AppScreen<DskGameLobbyGUISingle>();
      return gui && NavigatorIdle() ? gui : nullptr;
    };
    co_await Until([&] { return lobby() && (lobby()->GetProgressBar() || lobby()->GetReadyButton()->IsEnabled()); }, 60,
                   "the party screen");
    if (!ok_) co_return;
    co_await Frames{30};
    Report("the party screen is up: %s", shot);
    co_await Shoot(shot);
  }

  // The left path, or on a whole run for a hero below seven tenths of its health the one whose location heals.
  DskProgressBarRegularNode::Side HealingSide(DskCharacterInstanceBase* hero, int32_t floor) const {
    if (goal_ != Goal::WHOLE_RUN || !hero || hero->GetCharParam(CP_CURRENT_HP) * 10 >= hero->GetCharParam(CP_MAX_HP) * 7)
      return DskProgressBarRegularNode::LEFT;
    DskRunMapFloor* paths = hero->GetRunMap().GetFloor(floor);
    if (paths && paths->paths.size() > 1 && !ScriptedRun::Heals(paths->paths[0].locationClass.Get()) &&
        ScriptedRun::Heals(paths->paths[1].locationClass.Get()))
      return DskProgressBarRegularNode::RIGHT;
    return DskProgressBarRegularNode::LEFT;
  }

  // The floor's path is clicked on the progress bar (the left one, or the healing one), then ready says play.
  Script ChooseFloor() {
    DskGameLobbyGUISingle* lobby = AppScreen<DskGameLobbyGUISingle>();
    const int32_t floor = lobby && lobby->GetHero() ? lobby->GetHero()->GetCurrentFloor() : 1;
    for (int attempt = 0; attempt < 6 && !failed_; ++attempt) {
      // The bar's tutorial shows as it opens, over the paths.
      co_await CloseHolders();
      lobby = AppScreen<DskGameLobbyGUISingle>();
      if (!lobby) co_return;
      if (lobby->GetReadyStatus() == DskGameLobbyGUI::READY_PLAY) {
        Report("floor %d's path is chosen", int(floor));
        co_await Shoot("party_path_chosen");
        co_await Click(lobby->GetReadyButton(), "ready (play)");
        co_return;
      }
      DskProgressBarFrame* bar = lobby->GetProgressBar();
      if (!bar) co_await Click(lobby->GetReadyButton(), "ready");
      else if (DskProgressBarRegularNode* node = bar->FindRegularNode(floor))
        co_await Click(node->GetHalf(HealingSide(lobby->GetHero(), floor)), "the floor's path");
      else if (DskProgressBarBossNode* boss = bar->FindBossNode(floor))
        co_await Click(boss->GetBossNode(), "the floor's boss path");
      co_await Frames{kSecond};
    }
    Report("floor %d's path was not chosen", int(floor));
    failed_ = true;
  }

  // ---- the battle

  static DskBattleGUI* Screen() { return AppScreen<DskBattleGUI>("Battle GUI"); }
  static DskBattleControllerBase* Controller() {
    auto* runner = AppScreen<DskBattleRunner>();
    return runner ? runner->GetBattleController() : nullptr;
  }
  static DskBattleCardHand* Hand() { return Screen() ? Screen()->GetLocalHand() : nullptr; }
  static DskDungeon* Board() { return Screen() ? Screen()->GetBattleBoard() : nullptr; }
  static bool Over() { return Controller() && Vyr::Cast<DskEndBattleState>(Controller()->GetState()); }
  static bool Ready() {
    DskBattleControllerBase* controller = Controller();
    auto* turn = controller ? Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState()) : nullptr;
    DskDungeon* board = Board();
    // A tutorial over the hand takes the clicks until it is closed.
    return turn && !turn->endRequested && board && !board->IsBusy() && Screen()->IsCardFlowIdle() && Hand() &&
           Hand()->shownFactor >= 1.0f && NavigatorIdle() && !RoadPlayer::FindShownTutorial().shown;
  }
  // Which part of Ready holds, for a stall's report.
  static std::string Readiness() {
    DskBattleControllerBase* controller = Controller();
    auto* turn = controller ? Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState()) : nullptr;
    DskDungeon* board = Board();
    char text[256];
    std::snprintf(text, sizeof text,
                  "turn %d, end requested %d, board busy %d, card flow idle %d, hand shown %.2f, navigator idle %d, "
                  "tutorial %d, dragged %d",
                  int(turn != nullptr), turn ? int(turn->endRequested) : -1, board ? int(board->IsBusy()) : -1,
                  Screen() ? int(Screen()->IsCardFlowIdle()) : -1, Hand() ? Hand()->shownFactor : -1.0f,
                  int(NavigatorIdle()), int(RoadPlayer::FindShownTutorial().shown),
                  Hand() ? int(Hand()->GetDraggedCard() != nullptr) : -1);
    return text;
  }
  static DskMonsterObj* Leftmost() {
    std::vector<DskMonsterObj*> monsters;
    if (Board()) DskMonsterObj::CollectOn(*Board(), monsters);
    DskMonsterObj::SortByPosition(monsters);
    for (DskMonsterObj* m : monsters)
      if (!m->IsDead()) return m;
    return nullptr;
  }
  static bool InHand(DskCardInstance* card, DskCharacterDungeonComponent* piles) {
    if (!piles) return false;
    const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
    return std::find(hand.begin(), hand.end(), card) != hand.end();
  }
  // The hands the player plays from: the hero's, then each companion's whose figure still stands.
  static std::vector<DskCharacterDungeonComponent*> PartyHands() {
    return Screen() ? ScriptedRun::PartyHands(Controller(), Screen()->GetLocalComponent())
                    : std::vector<DskCharacterDungeonComponent*>{};
  }
  // The hand on the screen that holds `playing_`'s cards (a companion's small or full hand).
  DskBattleCardHand* PlayingHand() const {
    auto* piles = playing_.GetAs<DskCharacterDungeonComponent>();
    return Screen() && piles ? Screen()->GetVisibleHand(piles) : nullptr;
  }

  // The arrow keys held toward the monster, so that it comes nearer the middle of the board's view.
  Script PanTowards(DskMonsterObj* monster) {
    if (!Board()) co_return;
    // Where it is drawn.
    const Vyr::Point2D<float> feet = Board()->WorldToScreen(monster->smoothed.x, monster->smoothed.y);
    const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
    const float dx = feet.x - screen.DesignWidth() / 2.0f, dy = feet.y - screen.DesignHeight() * 0.45f;
    std::vector<std::pair<SDL_Scancode, SDL_Keycode>> keys;
    if (dx < -200) keys.push_back({SDL_SCANCODE_LEFT, SDLK_LEFT});
    if (dx > 200) keys.push_back({SDL_SCANCODE_RIGHT, SDLK_RIGHT});
    if (dy < -150) keys.push_back({SDL_SCANCODE_UP, SDLK_UP});
    if (dy > 150) keys.push_back({SDL_SCANCODE_DOWN, SDLK_DOWN});
    Report("the camera pans towards a monster at %.0f %.0f", feet.x, feet.y);
    // The camera takes no keys while the pointer rests on a widget.
    pointer_.MoveTo(screen.DesignWidth() / 2.0f, screen.DesignHeight() * 0.3f);
    for (const auto& [scancode, key] : keys) VyrTest::PostedInput::Key(scancode, key, true);
    co_await Frames{kSecond};
    for (const auto& [scancode, key] : keys) VyrTest::PostedInput::Key(scancode, key, false);
    co_await Frames{kSecond / 2};
  }

  // Turn by turn, the card a player would play next from each hand of the party (the hero's first), dragged
  // onto its monster or above the hand, until none is left; a card the drag did not play is not tried
  // again this turn.
  Script PlayHand() {
    std::set<const DskCardInstance*> stuck;
    while (Ready() && Leftmost()) {
      auto* controller = Vyr::Cast<DskBattleControllerSingle>(Controller());
      DskCardInstance* instance = nullptr;
      DskMonsterObj* target = nullptr;
      DskCharacterDungeonComponent* piles = nullptr;
      for (DskCharacterDungeonComponent* hand : PartyHands()) {
        if (controller) ScriptedRun::ChooseCard(controller, hand, stuck, instance, target);
        if (instance) {
          piles = hand;
          break;
        }
      }
      if (!instance) co_return;
      stuck.insert(instance);
      playing_ = Vyr::WeakRef(piles);
      const auto widgetOf = [this, instance]() -> CardWidget* {
        DskBattleCardHand* hand = PlayingHand();
        if (!hand) return nullptr;
        for (CardWidget* card : hand->Cards()) {
          CardWidgetCommonProperties* common = GetCommonProperties(card);
          if (CardWidgetCardProp::GetCardInstance(card) == instance && common && common->draggable) return card;
        }
        return nullptr;
      };
      CardWidget* pick = widgetOf();
      if (!pick) continue;
      Vyr::StrongRef<DskCardInstance> hold(instance);
      Vyr::StrongRef<DskCharacterDungeonComponent> holdPiles(piles);
      // A card placed on the floor goes by its target; a card aimed at nothing is let go above the hand.
      const bool onTheFloor = instance->GetCardClass()->targetType == kPlacedOnTheFloor;
      if (instance->GetCardClass()->targetType != kAimedAtAMonster && !onTheFloor) target = nullptr;
      else if (!target) target = Leftmost();
      // On the floor road the first card carried onto a monster is shot as it hangs over it, the
      // monster lit as aimed at.
      if (goal_ == Goal::FLOOR && !dragShot_ && target && !onTheFloor) {
        dragShot_ = true;
        mover_.whileAimed = [this] { return Shoot("card_on_monster"); };
      }
      co_await Carry(pick, target, onTheFloor);
      mover_.whileAimed = nullptr;
      bool aimed = mover_.ok();
      for (int i = 0; i < 10 * kSecond && !Over() && !Ready(); ++i) co_await Frames{1};
      // A monster the pointer could not aim at stands off the screen or behind its bars: the arrow keys
      // bring the board's camera round to it and the card is carried there again.
      for (int pan = 0; pan < 3 && !aimed && target && Ready() && InHand(instance, piles) && Board(); ++pan) {
        Vyr::StrongRef<DskMonsterObj> aim(target);
        co_await PanTowards(target);
        if (!(pick = widgetOf()) || target->IsDead()) break;
        co_await Carry(pick, target, onTheFloor);
        aimed = mover_.ok();
        for (int i = 0; i < 10 * kSecond && !Over() && !Ready(); ++i) co_await Frames{1};
      }
      // Failing that, the leftmost monster.
      if (!aimed && target && target != Leftmost() && Leftmost() && Ready() && InHand(instance, piles)) {
        if ((pick = widgetOf())) {
          co_await Carry(pick, Leftmost(), onTheFloor);
          aimed = mover_.ok();
          for (int i = 0; i < 10 * kSecond && !Over() && !Ready(); ++i) co_await Frames{1};
        }
      }
      const bool played = !InHand(instance, piles);
      played_ += played;
      Report("%s %s%s: aimed %d, played %d", clickThenClick ? "clicked" : "dragged",
             piles == Screen()->GetLocalComponent() ? "" : "the companion's ", instance->GetCardClass()->GetName().c_str(),
             int(aimed), int(played));
      if (played) stuck.erase(instance);
    }
  }

  // The card taken to its target as this player plays cards.
  VyrTest::FrameScript Carry(CardWidget* pick, DskMonsterObj* target, bool onTheFloor) {
    return clickThenClick ? mover_.ClickThenClick(Vyr::StrongRef<CardWidget>(pick), target, onTheFloor)
                           : mover_.Drag(Vyr::StrongRef<CardWidget>(pick), target, onTheFloor);
  }

  Script WinBattle() {
    // A first battle opens its tutorial window over the hand: the first floor's road shoots and
    // audits it once open (a whole run keeps the frames it was seeded with).
    const auto tutorialOpen = [] {
      DskGameCommonGUI* common = DskGameCommonGUI::Instance();
      auto* frame = Vyr::Cast<Vyr::GUIFrame>(common ? common->GetCurrentTutorial() : nullptr);
      return frame && frame->GetState() == Vyr::GUIFrame::OPEN;
    };
    if (goal_ != Goal::WHOLE_RUN) {
      for (int i = 0; i < 90 * kSecond && !failed_ && !Ready() && !Over() && !tutorialOpen(); ++i) co_await Frames{1};
      if (tutorialOpen() && DskGameCommonGUI::Instance()->GetCurrentTutorialName() == "battle") {
        Report("the battle's tutorial is open");
        co_await Shoot("battle_tutorial");
      }
    }
    co_await Until([] { return Ready() || Over(); }, 90, "the battle's first turn");
    if (!ok_) co_return;
    // The monsters' turns pass quickly, as the player's options allow.
    if (DuskvaneGame* game = DuskvaneGame::Instance()) game->GetDuskvaneData().settings.fastMonsterTurn = true;
    Report("the battle shows the hand: %zu cards", Hand()->Cards().size());
    // The last card dealt is still flying to its place in the hand.
    co_await Frames{kSecond};
    co_await Shoot("battle");
    int turns = 0;
    while (!Over() && !failed_) {
      co_await PlayHand();
      if (Over()) break;
      co_await Frames{10};
      if (!Ready()) {
        // A right click over a lit card switches to the companion's hand: the toggle brings the
        // hero's back.
        if (RoadPlayer::CompanionHandShown(Screen()) && Screen()->GetToggleButton()) {
          Report("the companion's hand shows in the hero's place");
          co_await Click(Screen()->GetToggleButton(), "the hand toggle");
        }
        co_await Until([] { return Ready() || Over(); }, 60, "the hero's turn");
        if (!ok_) Report("the hero's turn stayed away: %s", Readiness().c_str());
        continue;
      }
      if (turns == 0) co_await Shoot("battle_turn_played");
      {
        std::vector<DskMonsterObj*> monsters;
        if (Board()) DskMonsterObj::CollectOn(*Board(), monsters);
        int living = 0, health = 0;
        for (DskMonsterObj* m : monsters)
          if (!m->IsDead()) ++living, health += m->hitPoints;
        std::string party;
        for (DskCharacterDungeonComponent* piles : PartyHands())
          party += " " + std::to_string(piles->hitPoints) + "/" + std::to_string(piles->block);
        Report("turn %d ends: party%s, monsters %d with %d hit points", turns + 1, party.c_str(), living, health);
      }
      DskEndTurnButton* button = Screen()->GetEndTurnButton();
      co_await Click(button ? button->GetButton() : nullptr, "End turn");
      ++turns;
      co_await Until([] { return !Ready() || Over(); }, 10, "the turn's end");
      if (!Over()) co_await Until([] { return Ready() || Over(); }, 90, "the hero's next turn");
    }
    if (failed_) co_return;
    auto* end = Vyr::Cast<DskEndBattleState>(Controller()->GetState());
    Report("the battle ended: %s after %d turns, %d cards played", end->kind == END_VICTORY ? "won" : "not won", turns,
           played_);
    auto* hero = Vyr::Cast<DskCharacterInstanceBase>(Controller()->GetLocalCharacter());
    Report("battle of floor %d ended: %s, run over %d, hit points %d of %d", hero ? int(hero->GetCurrentFloor()) : -1,
           end->kind == END_VICTORY ? "won" : "not won", int(end->runOver), hero ? hero->GetCharParam(CP_CURRENT_HP) : -1,
           hero ? hero->GetCharParam(CP_MAX_HP) : -1);
    if (end->kind != END_VICTORY) failed_ = true;
  }

  // ---- the rewards

  static DskRewardGUI* Rewards() {
    auto* screen = AppScreen<DskRewardGUI>(DskRewardGUI::kInstanceName);
    return screen && NavigatorIdle() ? screen : nullptr;
  }
  static DskRewardLayout* ChoiceWindow(Vyr::Object* in) { return Find<DskRewardLayout>(in); }

  Script AtRewards() {
    co_await Until([] { return Rewards() && Rewards()->GetSummaryFrame(); }, 60, "the reward screen");
    if (!ok_) co_return;
    co_await Frames{kSecond};
    DskRewardGUI* screen = Rewards();
    std::string kinds;
    for (const DskRewardOption& reward : screen->GetRewards()) kinds += std::to_string(int(reward.kind)) + " ";
    Report("the reward screen is up: rewards %s", kinds.c_str());
    Report("hero deck: %s", Names(screen->GetCharacter()->GetDeckCards()).c_str());
    co_await Shoot("rewards");
    if (goal_ == Goal::KILL_AT_REWARD) {
      co_await OfferedCards();
      // The kill comes once the battle's saves are on disk: on a busy machine the save thread may
      // still be writing the hero when the reward screen opens. Frames run far faster than a busy
      // disk syncs, so each frame that finds the saves still going also gives the thread a moment.
      co_await Until(
          [] {
            Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
            const bool written =
                !saves || (!saves->IsSaving() && saves->GetQueuedJobCount() == 0 && !saves->IsSaveThreadRunning());
            if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return written;
          },
          120, "the battle's saves to be written");
      if (failed_) co_return;
      Report("killed at the reward screen");
      std::raise(SIGKILL);
    }
    if (goal_ == Goal::RESUME) co_await OfferedCards();
    // Each reward row in turn; a choice window opened by one gets its first offer chosen.
    bool cardShot = false, companionShot = false;
    for (int guard = 0; guard < 8 && !failed_; ++guard) {
      screen = Rewards();
      if (!screen) break;
      const std::vector<DskRewardOption>& rewards = screen->GetRewards();
      // The summary is away while a choice window is open.
      DskRewardLayout* window = ChoiceWindow(screen);
      if (!window) {
        DskBattleEndedFrame* summary = screen->GetSummaryFrame();
        if (!summary) break;
        size_t next = rewards.size();
        for (size_t i = 0; i < rewards.size(); ++i)
          if (!rewards[i].taken) {
            next = i;
            break;
          }
        // A whole run takes one companion: each brings monsters of its own to every battle.
        if (goal_ == Goal::WHOLE_RUN)
          while (next < rewards.size() && (rewards[next].taken || (rewards[next].kind == RewardCompanionChoice &&
                                                                   !screen->GetCharacter()->GetCompanions().empty())))
            ++next;
        if (next == rewards.size() || next >= summary->GetRowButtons().size()) break;
        const int32_t gems = screen->GetCharacter()->GetCharParam(CP_GEMSTONES);
        chosenKind_ = rewards[next].kind;
        co_await Click(summary->GetRowButtons()[next].Get(), ("reward row " + std::to_string(next)).c_str());
        if (!ok_) co_return;
        co_await Frames{kSecond};
        if (chosenKind_ == RewardGemstones)
          Report("gemstones taken: %d more",
                 Rewards() ? Rewards()->GetCharacter()->GetCharParam(CP_GEMSTONES) - gems : -1);
        window = Rewards() ? ChoiceWindow(Rewards()) : nullptr;
        if (!window) continue;
      }
      if (window->GetChoiceWidgets().empty()) {
        Report("reward of kind %d opened an empty choice", int(chosenKind_));
        failed_ = true;
        co_return;
      }
      const bool companion = Vyr::Cast<DskCompanionRewardWidget>(window->GetChoiceWidgets().front().Get()) != nullptr;
      if (companion && !companionShot) {
        companionShot = true;
        co_await Shoot("reward_companions");
      } else if (!companion && !cardShot) {
        cardShot = true;
        co_await Shoot("reward_cards");
      }
      window = Rewards() ? ChoiceWindow(Rewards()) : nullptr;
      if (!window || window->GetChoiceWidgets().empty()) continue;
      // A whole run takes the strongest card offered, as the scripted run's player does; the floor road the first.
      Vyr::GUIWidget* offer = window->GetChoiceWidgets().front().Get();
      if (goal_ == Goal::WHOLE_RUN && !companion) {
        if (DskCardRewardWidget* best = ScriptedRun::StrongestCardOffer(window)) offer = best;
      }
      co_await Click(offer, companion ? "the first companion" : "a card");
      if (!ok_) co_return;
      co_await Until([] { return Rewards() && !ChoiceWindow(Rewards()) && Rewards()->GetSummaryFrame(); }, 10,
                     "the choice window to close");
      if (!ok_) co_return;
      Report("%s reward taken", companion ? "a companion" : "a card");
      co_await Frames{20};
    }
    screen = Rewards();
    if (failed_) co_return;
    if (!screen || !screen->GetSummaryFrame()) {
      Report("the reward screen shows no summary to leave by");
      failed_ = true;
      co_return;
    }
    size_t taken = 0;
    for (const DskRewardOption& reward : screen->GetRewards()) taken += reward.taken;
    Report("rewards taken: %zu of %zu, companions %zu", taken, screen->GetRewards().size(),
           screen->GetCharacter()->GetCompanions().size());
    co_await Shoot("rewards_taken");
    screen = Rewards();
    co_await Click(screen && screen->GetSummaryFrame() ? screen->GetSummaryFrame()->GetSkipButton() : nullptr,
                   "the rewards' continue button");
  }

  // Opens the card reward and reports what it offers.
  Script OfferedCards() {
    DskRewardGUI* screen = Rewards();
    const std::vector<DskRewardOption>& rewards = screen->GetRewards();
    for (size_t i = 0; i < rewards.size() && i < screen->GetSummaryFrame()->GetRowButtons().size(); ++i) {
      if (rewards[i].kind != RewardCardChoice) continue;
      co_await Click(screen->GetSummaryFrame()->GetRowButtons()[i].Get(), "the card reward row");
      if (!ok_) co_return;
      co_await Frames{kSecond};
      std::vector<std::string> offered;
      if (DskRewardLayout* window = Rewards() ? ChoiceWindow(Rewards()) : nullptr)
        for (const auto& widget : window->GetChoiceWidgets())
          if (auto* card = Vyr::Cast<DskCardRewardWidget>(widget.Get()))
            offered.push_back(card->GetCard() ? card->GetCard()->GetName() : "-");
      std::string joined;
      for (const std::string& name : offered) joined += name + " ";
      Report("cards offered: %s", joined.c_str());
      co_return;
    }
    Report("no card reward");
  }

  // ---- the location

  static DskLocationGUI* Location() {
    auto* screen = AppScreen<DskLocationGUI>(DskLocationGUI::kInstanceName);
    return screen && NavigatorIdle() ? screen : nullptr;
  }

  Script AtLocation() {
    co_await Until([] { return Location() != nullptr; }, 60, "the location screen");
    if (!ok_) co_return;
    co_await Frames{kSecond};
    Report("the location screen is up: %zu columns", Location()->GetColumns().size());
    co_await Shoot("location");
    // An option done at once or through a choice window comes first: a card window is drawn by
    // software under the offscreen driver at a few seconds a frame.
    DskLocationOptionButton *option = nullptr, *windowed = nullptr;
    for (DskLocationWidget* column : Location()->GetColumnPointers())
      for (DskLocationOptionButton* button : column->GetOptionButtons()) {
        if (button->GetState() != DskLocationOptionButton::STATE_AVAILABLE || !button->GetAction() ||
            triedOptions_.count(button))
          continue;
        DskLocationAction* action = button->GetAction()->action.Get();
        DskLocationActionType* type = action ? action->GetActionType() : nullptr;
        namespace Actions = DskLocationActions;
        const bool cards = Vyr::Cast<Actions::UpgradeSelectedCard>(type) || Vyr::Cast<Actions::Plan>(type) ||
                           Vyr::Cast<Actions::PrayTogether>(type) || Vyr::Cast<Actions::UndergoExorcism>(type) ||
                           Vyr::Cast<Actions::Stash>(type);
        if (cards && !windowed) windowed = button;
        if (!cards && !option) option = button;
      }
    if (goal_ == Goal::WHOLE_RUN) option = WorthiestOption();
    else if (!option) option = windowed;
    if (option) triedOptions_.insert(option);
    if (option) {
      co_await Click(option->GetInnerButton() ? option->GetInnerButton() : option, "a location option");
      if (!ok_) co_return;
      co_await Frames{kSecond};
      co_await AnswerOption();
    } else {
      Report("no location option is available");
    }
    if (failed_ || !Location()) co_return;
    // A whole run takes every option worth taking before it goes on.
    for (int more = 0; more < 6 && goal_ == Goal::WHOLE_RUN && !failed_ && Location(); ++more) {
      DskLocationOptionButton* next = WorthiestOption();
      if (!next) break;
      triedOptions_.insert(next);
      co_await Click(next->GetInnerButton() ? next->GetInnerButton() : next, "another location option");
      if (!ok_) co_return;
      co_await Frames{kSecond};
      co_await AnswerOption();
    }
    if (failed_ || !Location()) co_return;
    co_await Shoot("location_after_option");
    ReportBarArtifacts();
    if (UpgradeWindow()) co_await ChooseUpgrade();
    if (failed_) co_return;
    // A card window still open holds the screen's input: it is left by its back button first.
    if (CardsWindow()) {
      Report("a card window is still open over the location");
      co_await Click(CardsWindow()->GetBackButton(), "the card window's back button");
      co_await Until([] { return Location() && !CardsWindow(); }, 10, "the card window to close");
      if (!ok_) co_return;
    }
    // A click the screen did not take yet (a window still closing) is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      co_await CloseHolders();
      if (!Location()) co_return;
      co_await Click(Location()->GetGoDownButton(), "go down");
      if (!ok_) co_return;
      for (int i = 0; i < 5 * kSecond && !OpenMessageBox() && Location() && !Location()->IsLeaving(); ++i)
        co_await Frames{1};
      if (OpenMessageBox() || !Location() || Location()->IsLeaving()) break;
    }
    // Leaving with options unused asks first.
    if (auto* box = OpenMessageBox(); box && box->GetAcceptButton()) {
      co_await Shoot("location_leave_box");
      co_await Click(box->GetAcceptButton(), "the leave box's accept");
    }
  }

  // The bottom bar's icons against the artifacts the hero holds in sight: a battle's start takes the
  // icons away, and those held and those gained since are shown after it.
  static void ReportBarArtifacts() {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    DskCharacterInstanceBase* hero = Location() ? Location()->GetHero() : nullptr;
    DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
    DskGameBottomBarSection* section = bar ? bar->FindSection(hero) : nullptr;
    if (!section || !section->GetArtifactGrid() || !hero) {
      Report("no bar section shows the hero's artifacts");
      return;
    }
    std::vector<int> held, shown;
    for (const auto& artifact : DskRunHooks::GetArtifacts(hero))
      if (artifact->GetState() == DskArtifactInstance::STATE_ACTIVE && artifact->GetArtifactClass() &&
          artifact->GetArtifactClass()->isVisible)
        held.push_back(artifact->GetId());
    for (DskArtifactWidget* icon : section->GetArtifactGrid()->ArtifactWidgets())
      if (icon->animState != DskArtifactWidget::DISAPPEARING) shown.push_back(icon->GetInstanceId());
    std::sort(held.begin(), held.end());
    std::sort(shown.begin(), shown.end());
    Report("the bar shows %zu of the hero's %zu artifacts in sight: %s", shown.size(), held.size(),
           shown == held ? "the same" : "not the same");
  }

  // The option the scripted run's player would take (healing by how much is missing, the forge, an
  // artifact, ...; one that gains an artifact a little sooner), among those the hero can take and not tried
  // yet; none when every such option is one a player leaves.
  DskLocationOptionButton* WorthiestOption() const {
    DskLocationGUI* screen = Location();
    DskCharacterInstanceBase* hero = screen ? screen->GetHero() : nullptr;
    if (!hero) return nullptr;
    DskLocationOptionButton* best = nullptr;
    int32_t bestWorth = -1;
    for (DskLocationWidget* column : screen->GetColumnPointers()) {
      if (column->GetRemainingUses() <= 0) continue;
      for (DskLocationOptionButton* button : column->GetOptionButtons()) {
        DskLocationActionType* type = ScriptedRun::TakeableOption(button, hero);
        if (!type || triedOptions_.count(button)) continue;
        int32_t worth = ScriptedRun::OptionWorth(type, hero);
        bool artifact = false;
        for (const DskLocationOptionObject& item : button->GetItems())
          artifact = artifact || Vyr::Cast<DskArtifactClass>(item.object.Get()) != nullptr;
        if (worth >= 0 && worth < 100 && artifact) worth += 40;
        if (worth > bestWorth) {
          bestWorth = worth;
          best = button;
        }
      }
    }
    return best;
  }

  // A card window an option opened, over the location or in the game-wide layer.
  // The screen is asked for whether its navigator is idle or not: the window may hold it.
  static DskCardsFrame* CardsWindow() {
    DskCardsFrame* cards = Find<DskCardsFrame>(AppScreen<DskLocationGUI>(DskLocationGUI::kInstanceName));
    if (!cards) cards = Find<DskCardsFrame>(DskGameCommonGUI::Instance());
    return cards && !cards->IsClosed() ? cards : nullptr;
  }

  // An upgrade window an option opened (one card's upgrades to choose from), in the game-wide layer.
  static DskCardUpgradeFrame* UpgradeWindow() {
    auto* frame = Find<DskCardUpgradeFrame>(DskGameCommonGUI::Instance());
    if (!frame) frame = Find<DskCardUpgradeFrame>(AppScreen<DskLocationGUI>(DskLocationGUI::kInstanceName));
    return frame && !frame->IsUpgradeChosen() ? frame : nullptr;
  }

  // The first upgrade shown is clicked (a click on its card, where the window draws it); a cancel's question
  // still open is answered no first.
  Script ChooseUpgrade() {
    if (auto* box = OpenMessageBox(); box && box->GetCancelButton())
      co_await Click(box->GetCancelButton(), "the leave question's cancel");
    co_await Frames{kSecond};
    DskCardUpgradeFrame* frame = UpgradeWindow();
    if (!frame || frame->GetSlots().empty() || !frame->GetSlots().front().card) co_return;
    Report("the option opened an upgrade choice");
    co_await Shoot("location_upgrade");
    if (!(frame = UpgradeWindow()) || frame->GetSlots().empty() || !frame->GetSlots().front().card) co_return;
    const Vyr::Point3D<float> at = frame->GetAbsolutePosition();
    const CardRect b = frame->GetSlots().front().card->GetBounds();
    const float x = at.x + (b.left + b.right) / 2, y = at.y + (b.top + b.bottom) / 2;
    Report("click the first upgrade at %.0f %.0f", x, y);
    pointer_.ClickAt(x, y);
    while (pointer_.Busy()) {
      co_await Frames{1};
      pointer_.Step();
    }
    co_await Until([] { return !UpgradeWindow(); }, 10, "the upgrade window to close");
    if (ok_) Report("an upgrade was chosen");
  }

  // What an option opened: an artifact or card choice gets its first offer, a card window is shot and
  // left by its back button.
  Script AnswerOption() {
    DskLocationGUI* screen = Location();
    if (!screen) co_return;
    if (DskRewardLayout* window = ChoiceWindow(screen); window && !window->GetChoiceWidgets().empty()) {
      Report("the option opened a choice of %zu", window->GetChoiceWidgets().size());
      co_await Shoot("location_choice");
      window = ChoiceWindow(Location());
      if (!window) co_return;
      co_await Click(window->GetChoiceWidgets().front().Get(), "the option's first offer");
      if (!ok_) co_return;
      co_await Until([] { return Location() && !ChoiceWindow(Location()); }, 10, "the option's choice to close");
      if (ok_) Report("the option's choice was taken");
      co_return;
    }
    if (UpgradeWindow()) {
      co_await ChooseUpgrade();
      co_return;
    }
    if (CardsWindow()) {
      Report("the option opened a card window");
      co_await Shoot("location_cards");
      if (!CardsWindow()) co_return;
      co_await Click(CardsWindow()->GetBackButton(), "the card window's back button");
      if (!ok_) co_return;
      co_await Until([] { return Location() && !CardsWindow(); }, 10, "the card window to close");
      co_return;
    }
    if (auto* box = OpenMessageBox(); box && box->GetAcceptButton()) {
      co_await Shoot("location_option_box");
      co_await Click(box->GetAcceptButton(), "the option box's accept");
      co_await Frames{kSecond};
    }
    Report("the option was used");
  }

  // ---- the end of a whole run

  static DskRunSummaryGUI* Summary() {
    auto* summary = AppScreen<DskRunSummaryGUI>();
    return summary && NavigatorIdle() && summary->GetFrame() && !summary->HasLeft() ? summary : nullptr;
  }
  static DskUnlockFrame* Unlock() {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    return common ? Vyr::Cast<DskUnlockFrame>(common->FindObject(nullptr, DskUnlockFrame::StaticClass(),
                                                                  Vyr::VYR_GROUP_MULTIPLE))
                  : nullptr;
  }
  static DskMainMenuGUI* Menu() {
    auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
    return menu && NavigatorIdle() ? menu : nullptr;
  }

  // The summary is shot once its frame has come in, then its bottom button (which first skips the wait)
  // is pressed and each unlock shown is shot and closed by its OK, until the main menu is up.
  Script AtSummary() {
    co_await Until([] { return Summary() && Summary()->GetElapsed() >= 3.0f; }, 60, "the run summary");
    if (!ok_) co_return;
    Report("the run summary is up: %s, score %u", Summary()->GetInfo().defeated ? "defeated" : "won",
           Summary()->GetInfo().score);
    floorSuffix_.clear();
    co_await Shoot("run_summary");
    int unlocks = 0;
    for (int i = 0; i < 120 * kSecond && !failed_ && !Menu(); ++i) {
      if (DskUnlockFrame* unlock = Unlock(); unlock && unlock->GetOkButton()) {
        co_await Frames{kSecond};
        // An unlock's tutorial shows over it.
        co_await CloseHolders();
        floorSuffix_ = "_" + std::to_string(++unlocks);
        co_await Shoot("unlock");
        floorSuffix_.clear();
        if (Unlock()) co_await Click(Unlock()->GetOkButton(), "the unlock's OK");
        Report("an unlock was shown");
        co_await Frames{kSecond / 2};
        continue;
      }
      if (DskRunSummaryGUI* summary = Summary()) {
        co_await Click(summary->GetFrame()->GetBottomButton(), "the summary's bottom button");
        co_await Frames{kSecond};
        continue;
      }
      co_await Frames{1};
    }
    if (!Menu()) {
      Report("%swaited in vain for the main menu after the summary; %s", VyrTest::kStallMark,
             ScreenWatch::Describe().c_str());
      failed_ = true;
      co_return;
    }
    Report("unlocks shown: %d", unlocks);
    // The town behind the menu comes in.
    co_await Frames{4 * kSecond};
    Report("the main menu is up again");
    co_await Shoot("main_menu_after_run");
  }

  enum class At { NONE, PARTY, BATTLE, REWARDS, LOCATION, SUMMARY };

  static At Current() {
    if (!NavigatorIdle()) return At::NONE;
    if (AppScreen<DskRunSummaryGUI>() && !AppScreen<DskRunSummaryGUI>()->HasLeft()) return At::SUMMARY;
    if (auto* rewards = AppScreen<DskRewardGUI>(DskRewardGUI::kInstanceName);
        rewards && rewards->IsOpen() && !rewards->IsLeaving())
      return At::REWARDS;
    if (auto* location = AppScreen<DskLocationGUI>(DskLocationGUI::kInstanceName);
        location && location->GetHero() && !location->IsLeaving())
      return At::LOCATION;
    if (auto* lobby = AppScreen<DskGameLobbyGUISingle>(); lobby && lobby->GetHero()) return At::PARTY;
    if (Screen() && Controller() && !Over()) return At::BATTLE;
    return At::NONE;
  }

  // From the first party screen on, each screen as it comes, to the run's summary and the menu after it.
  Script WholeRun() {
    int idle = 0;
    while (!failed_) {
      co_await CloseHolders();
      const At at = Current();
      if (at == At::NONE) {
        if (++idle > 120 * kSecond) {
          Report("no screen of the run follows");
          failed_ = true;
        }
        co_await Frames{1};
        continue;
      }
      idle = 0;
      if (at == At::SUMMARY) {
        co_await AtSummary();
        co_return;
      }
      if (at == At::PARTY) {
        DskCharacterInstanceBase* hero = AppScreen<DskGameLobbyGUISingle>()->GetHero();
        floorSuffix_ = "_floor" + std::to_string(hero->GetCurrentFloor());
        triedOptions_.clear();
        co_await Party("party");
        if (ok_ && !failed_) co_await ChooseFloor();
      } else if (at == At::BATTLE) {
        co_await WinBattle();
      } else if (at == At::REWARDS) {
        co_await AtRewards();
      } else if (at == At::LOCATION) {
        co_await AtLocation();
      }
      if (!ok_) failed_ = true;
    }
  }

  // ---- the road

  Script Resume() {
    co_await ToHeroSelect();
    if (!ok_) co_return;
    auto* select = AppScreen<DskCharacterSelectGUISingle>();
    DskCharacterInstanceBase* hero = select->GetSelectedCharacter();
    Report("the hero select screen is up, heroes %zu", select->Characters().size());
    if (!hero) {
      failed_ = true;
      co_return;
    }
    Report("the play button says %s", select->GetPlayButton()->GetLabel().c_str());
    Report("hero deck: %s", Names(hero->GetDeckCards()).c_str());
    co_await Shoot("hero_select_reward");
    co_await Click(select->GetPlayButton(), "Play (to the reward)");
    if (!ok_) co_return;
    co_await AtRewards();
  }

  Script Play() {
    co_await Frames{1};
    if (goal_ == Goal::RESUME) {
      co_await Resume();
    } else {
      if (goal_ == Goal::WHOLE_RUN) co_await Launcher();
      if (ok_ && !failed_) co_await ToHeroSelect();
      if (ok_ && !failed_) co_await CreateHero();
      if (ok_ && !failed_) co_await Click(AppScreen<DskCharacterSelectGUISingle>()->GetPlayButton(), "Play");
      if (ok_ && !failed_) co_await Party("party");
      if (ok_ && !failed_ && goal_ == Goal::WHOLE_RUN) co_await WholeRun();
      if (ok_ && !failed_ && goal_ != Goal::WHOLE_RUN) co_await ChooseFloor();
      if (ok_ && !failed_ && goal_ != Goal::WHOLE_RUN) co_await WinBattle();
      if (ok_ && !failed_ && goal_ != Goal::WHOLE_RUN) co_await AtRewards();
      if (ok_ && !failed_ && goal_ != Goal::WHOLE_RUN) co_await AtLocation();
      if (ok_ && !failed_ && goal_ != Goal::WHOLE_RUN) co_await Party("party_next_floor");
    }
    if (failed_ || !ok_) {
      Report("the road stopped");
      co_return;
    }
    Finish();
  }

  void Finish() {
    // A text asked for that no string file holds was drawn as "String not found:<name>" (tooltips too).
    // The info bar's combined torment icon stands on a class of no texts, which it never shows (its
    // tooltip is off): the name and description of an empty prefix.
    for (const std::string& name : Vyr::Root::Get()->GetStringTable().MissingNames())
      if (name != "_name" && name != "_desc") Report("string not found: %s", name.c_str());
    Report("the road reached its end after %d frames", frame_);
    finished = true;
  }

  const fs::path captures_;
  const Goal goal_;
  const uint32_t seed_;
  // Appended to each shot's name: the floor on a whole run.
  std::string floorSuffix_;
  // The location options clicked since the last party screen: one that came to nothing is not clicked again.
  std::set<const DskLocationOptionButton*> triedOptions_;
  Script script_;
  RoadPlayer::Pointer pointer_{kTag};
  // The party member whose hand the mover drags from.
  Vyr::WeakRef playing_;
  RoadPlayer::CardMover mover_{pointer_, [this] { return PlayingHand(); }, [] { return Board(); }};
  int frame_ = 0, played_ = 0;
  uint8_t chosenKind_ = 0;
  bool ok_ = true, failed_ = false, done_ = false, dragShot_ = false;
};

struct Resolution {
  int width, height;
};

inline std::string SizeOf(const Resolution& r) { return std::to_string(r.width) + "x" + std::to_string(r.height); }

// `framesPerSecond` steps the child's clock (the player's waits stay counted in frames); with
// `quickClicks` every click lands inside one frame.
inline VyrTest::ProgramResult RunMouseRoad(const fs::path& scratch, const Resolution& resolution, Goal goal,
                                           uint32_t seed = 0, unsigned alarmSeconds = 0,
                                           uint32_t framesPerSecond = kSecond, bool quickClicks = false,
                                           const std::function<void(MouseRoadPlayer&)>& setUp = {}) {
  VyrTest::ProgramRun run;
  run.data = GameProgram::Folder();
  run.scratch = scratch;
  // A whole run starts at the launcher; the shorter roads go straight to the game.
  run.customSettings = {"skip_fade_transitions = \"1\""};
  if (goal != Goal::WHOLE_RUN) run.customSettings.push_back("skip_to_game = \"1\"");
  run.resolution = SizeOf(resolution);
  run.alarmSeconds = alarmSeconds ? alarmSeconds : RoadPlayer::kRoadAlarmSeconds;
  // The player reads widgets, never pixels, but for the screens it photographs.
  run.skipUnseenFrames = true;
  return VyrTest::RunProgramInChild(
      run,
      [scratch, goal, seed, framesPerSecond, quickClicks, setUp] {
        d3d9::SetBackend(d3d9::Backend::OpenGL);
        SteppedClock::Use(framesPerSecond);
        auto* player = new MouseRoadPlayer(scratch, goal, seed, quickClicks);
        if (setUp) setUp(*player);
        return player;
      },
      [](Vyr::Object* watcher) { return static_cast<MouseRoadPlayer*>(watcher)->finished; });
}

inline std::vector<std::string> Reports(const VyrTest::ProgramResult& result, const std::string& start) {
  return result.Reported(kTag, start);
}

// Every screen shot was written at the window's size, and no audit found anything.
inline void ExpectShotsAudited(const VyrTest::ProgramResult& result, const fs::path& scratch, const Resolution& resolution,
                        const std::vector<const char*>& shots) {
  for (const char* shot : shots) {
    const std::string name = std::string(shot) + "_" + SizeOf(resolution);
    EXPECT_TRUE(result.Contains(std::string(kTag) + "shot " + name + ": 1")) << name;
    EXPECT_FALSE(Reports(result, std::string("screen ") + shot + " audited").empty()) << shot;
    Vyr::RgbaImage frame;
    if (!RenderTest::ReadPng((scratch / (name + ".png")).string(), frame)) continue;
    EXPECT_EQ(int(frame.width), resolution.width) << name;
    EXPECT_EQ(int(frame.height), resolution.height) << name;
  }
  for (const std::string& finding : Reports(result, "audit ")) ADD_FAILURE() << finding;
  for (const std::string& line : result.Matching("String not found:")) ADD_FAILURE() << line;
  for (const std::string& name : Reports(result, "string not found: ")) ADD_FAILURE() << name;
}

// At every location the bar showed each artifact the hero held in sight, after the battle before it.
inline void ExpectBarShowsHeldArtifacts(const VyrTest::ProgramResult& result) {
  const std::vector<std::string> bars = Reports(result, "the bar shows ");
  EXPECT_FALSE(bars.empty()) << result.Tail();
  for (const std::string& line : bars) EXPECT_TRUE(line.ends_with(": the same")) << line;
}

}  // namespace MouseRoad
