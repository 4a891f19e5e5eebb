#include "tests/game/screens/core/pad_road_player.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/objects/visual_base_smoothed_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/pad_keyboard.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "engine/gui/gui_widget.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/almanac/leaderboards_frame.h"
#include "game/screens/almanac/run_history.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_completion_widget.h"
#include "game/screens/almanac/almanac_frame.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/general_statistics.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/leaderboards_frame.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/run_history_frame.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/run_sort_button.h"
#include "game/screens/almanac/statistics_frame.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/battle_controller.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/progress_bar_nodes.h"
#include "game/screens/common/select_list_widget.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/common/character_details_gui.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/screens/gamepad/almanac_state.h"
#include "game/screens/gamepad/gamepad_state_battle.h"
#include "game/screens/gamepad/character_details_state.h"
#include "game/screens/gamepad/gamepad_controller.h"
#include "game/screens/gamepad/gamepad_state_statistics.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/run_screens/reward_choice_window.h"
#include "game/screens/run_screens/rewards_summary_frame.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "game/screens/common/main_menu.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/options_window.h"
#include "game/screens/common/pause_window.h"
#include "launcher/app/app.h"
#include "launcher/core/game_base.h"
#include "launcher/gui/widget_list.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/pedestal.h"
#include "launcher/services/feedback_window.h"
#include "platform/analytics/analytics_client.h"
#include "platform/d3d9/d3d9.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/posted_input.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/game/screens/core/stepped_clock.h"
#include "tests/game/rules/run/scripted_run.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/frame_script.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/inflate.h"
#include "tools/content_builder/dsk_content.h"

namespace PadRoad {
namespace {

namespace fs = std::filesystem;

// A screen that has not come after this many frames (a minute of the stepped clock) is not coming.
constexpr int kScreenFrames = 3600;
// The feedback's description; text input carries at most 31 bytes at once.
constexpr const char* kFeedbackText = "The pad road sends this";

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

using Script = VyrTest::FrameScript;
using VyrTest::Frames;
using RoadPlayer::Rect;
using RoadPlayer::WidgetRect;
using ScreenWatch::AppScreen;
using ScreenWatch::NavigatorIdle;

using ScreenWatch::LauncherMenu;
using ScreenWatch::OwnPedestal;

bool OnScreen(int32_t screen) {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  return navigator && navigator->GetCurrentScreen() == screen && NavigatorIdle();
}

// A window the overlay holds over the screens (the pause menu, the options).
template <class T>
T* OverlayWindow() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  return common ? Vyr::Cast<T>(common->FindObject(nullptr, T::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)) : nullptr;
}

// The pad state that takes the pad: the controller's front state, once it is active.
template <class T>
T* ActivePadState() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  auto* gamepad =
      game ? Vyr::Cast<GamepadController>(game->FindObject("Gamepad", nullptr, DuskvaneGame::SERVICES)) : nullptr;
  if (!gamepad || gamepad->GetStates().empty()) return nullptr;
  auto* state = dynamic_cast<T*>(gamepad->GetStates().front().get());
  return state && state->active ? state : nullptr;
}

DskBattleGUI* BattleScreen() { return AppScreen<DskBattleGUI>("Battle GUI"); }
DskBattleControllerBase* BattleController() {
  auto* runner = AppScreen<DskBattleRunner>();
  return runner ? runner->GetBattleController() : nullptr;
}
bool BattleOver() { return BattleController() && Vyr::Cast<DskEndBattleState>(BattleController()->GetState()); }
// The companion's full hand stands where the hero's was: the left shoulder switched to it.
bool CompanionHandShown() { return RoadPlayer::CompanionHandShown(BattleScreen()); }
// The hero may act: its turn, the board still, the hand dealt and raised (the hero's, or the
// companion's in its place).
bool HeroMayAct() {
  DskBattleControllerBase* controller = BattleController();
  DskBattleGUI* screen = BattleScreen();
  auto* turn = controller ? Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState()) : nullptr;
  DskDungeon* arena = screen ? screen->GetBattleBoard() : nullptr;
  DskBattleCardHand* hand = screen ? screen->GetLocalHand() : nullptr;
  const bool raised = hand && (CompanionHandShown() ? screen->GetPlayerHandBlend() <= 0.0f : hand->shownFactor >= 1.0f);
  return turn && !turn->endRequested && arena && !arena->IsBusy() && screen->IsCardFlowIdle() && raised;
}

// Plays the road one frame at a time from the root's update group, ahead of the application.
class PadRoadPlayer : public Vyr::Object {
 public:
  // A `seed` other than 0 starts the run's generators as the hero's class is chosen (0: the machine's).
  PadRoadPlayer(fs::path shots, Goal goal, uint32_t seed = 0)
      : Vyr::Object("pad road player"), shots_(std::move(shots)), goal_(goal), seed_(seed) {
    DskGameLayer::Bind();
    script_.emplace(Road());
  }

  int Update(Vyr::VyrTime) override {
    if (done_) return 1;
    ++frame_;
    if (!script_->Step()) return Quit();
    return 1;
  }

  // The watcher ended the run itself, having reported how far the road went.
  bool finished = false;

 private:
  int Quit() {
    done_ = true;
    finished = true;
    pad_.Detach();
    RoadPlayer::Camera::Remove();
    Vyr::PostQuit();
    return 1;
  }

  // ---- waiting, seeing

  // Frames pass until `ready` holds; ok_ tells whether it did before `frames` ran out. A wait that
  // runs out reports what the screen holds.
  Script Until(std::function<bool()> ready, const char* what, int frames = kScreenFrames, bool quiet = false) {
    for (int i = 0; i < frames; ++i) {
      if (ready()) {
        ok_ = true;
        co_return;
      }
      co_await Frames{1};
    }
    ok_ = ready();
    if (!ok_ && !quiet) Stuck(what);
  }

  void Stuck(const char* what) {
    DskGUINavigator* navigator = DskGUINavigator::Instance();
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    Report("%sstuck waiting for %s: screen %d, transition %d, input blocked %d (auto unblock %d), pad mode %d, "
           "pointer %d %d",
           VyrTest::kStallMark, what, navigator ? int(navigator->GetCurrentScreen()) : -1, navigator && navigator->GetActiveTransition(),
           int(input.blocked), int(input.autoUnblock), int(input.padMode), int(input.cursorX), int(input.cursorY));
    Report("intro player %d, launcher menu %d (launching %d)", OrvGameIntroPlayer::Instance() != nullptr,
           OrvMainMenu::Instance() != nullptr, OrvMainMenu::Instance() && OrvMainMenu::Instance()->GetLaunchTarget());
    // The unlock popup found, wherever it hangs: its state and its parents.
    if (DskUnlockFrame* shown = ShownUnlock()) {
      std::string parents;
      for (const Vyr::ParentLink* link = shown->FirstParentLink(); link; link = link->next)
        parents += " " + link->parent->GetName() + " (" + link->parent->GetClass()->GetName() + ", group " +
                   std::to_string(int(link->group)) + ")";
      Report("unlock popup %s: state %d, progress %.3f, under%s", shown->GetName().c_str(), int(shown->GetState()),
             shown->GetProgress(), parents.empty() ? " nothing" : parents.c_str());
    }
    if (OrvApp* app = OrvApp::Instance()) {
      std::vector<Vyr::Object*> layers;
      app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
      for (Vyr::Object* layer : layers) {
        Report("layer %s (%s)", layer->GetName().c_str(), layer->GetClass()->GetName().c_str());
        ReportFrames(layer, 0);
      }
    }
  }
  // The frames below `object` with their state: one that never ends its transition blocks input. The
  // game-wide layer's elements are listed in the order they are updated, frames or not: one ahead of a
  // popup that ends its group's update each frame leaves the popup without input.
  void ReportFrames(Vyr::Object* object, int depth) {
    if (depth > 12) return;
    std::vector<Vyr::Object*> children;
    const bool common = Vyr::Cast<DskGameCommonGUI>(object) != nullptr;
    object->EnumObjects(common ? Vyr::VyrGroup(DskGameCommonGUI::GUI_ELEMENTS) : Vyr::GUIWidget::WIDGETS, children);
    for (Vyr::Object* child : children) {
      if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(child))
        Report("%*sframe %s (%s): state %d, progress %.3f, blocks input %d", depth * 2, "",
               frame->GetName().c_str(), frame->GetClass()->GetName().c_str(), int(frame->GetState()),
               frame->GetProgress(), int(frame->GetBlockInput()));
      else if (common)
        Report("%*selement %s (%s)", depth * 2, "", child->GetName().c_str(), child->GetClass()->GetName().c_str());
      ReportFrames(child, depth + 1);
    }
  }

  // A tutorial holds the screen's input until it is closed: a tutorial window by its close button's Y,
  // a popup by B.
  Script Tutorials() {
    for (int i = 0; i < 12; ++i) {
      DskGameCommonGUI* common = DskGameCommonGUI::Instance();
      Vyr::Object* tutorial = common ? common->GetCurrentTutorial() : nullptr;
      if (!tutorial) co_return;
      const bool window = Vyr::Cast<DskTutorialFrame>(tutorial) != nullptr;
      Report("a tutorial %s is shown after %d frames, closed by %s", tutorial->GetName().c_str(), frame_,
             window ? "Y" : "B");
      co_await Frames{20};
      co_await Tap(window ? SDL_CONTROLLER_BUTTON_Y : SDL_CONTROLLER_BUTTON_B, 20);
    }
  }

  // The screen reached: its frame photographed as "<name>_<size>.png" and its widgets audited.
  // On a whole run the floor's suffix names the screens of a floor.
  Script Reached(const char* screen) {
    const std::string name = screen + floorSuffix_;
    co_await Tutorials();
    Report("reached %s after %d frames", name.c_str(), frame_);
    for (const std::string& finding : RoadPlayer::AuditScreen())
      Report("finding on %s: %s", name.c_str(), finding.c_str());
    RoadPlayer::Camera* camera = RoadPlayer::Camera::Ensure(kTag, shots_);
    camera->Request(name.c_str());
    while (camera->Pending()) co_await Frames{1};
    co_await Frames{1};
  }

  static Vyr::Point2D<float> PointerAt() {
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    return {float(input.cursorX), float(input.cursorY)};
  }
  static bool Inside(const Rect& r, Vyr::Point2D<float> p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
  }

  // ---- the pad

  // A button pressed for a few frames and let go; the screen gets frames to answer.
  Script Tap(SDL_GameControllerButton button, int answer = 6) {
    pad_.Button(button, true);
    co_await Frames{SteppedClock::rate >= 60 ? 3 : 2};
    pad_.Button(button, false);
    co_await Frames{answer};
  }
  // A button tapped again every second until `until` holds, as a player presses again a button a
  // window opening did not take yet; ok_ says whether it held within `tries` taps.
  Script TapUntil(SDL_GameControllerButton button, std::function<bool()> until, const char* what, int tries = 8) {
    for (int i = 0; i < tries && !until(); ++i) {
      co_await Tap(button);
      co_await Until(until, what, 54, true);
    }
    ok_ = until();
    if (!ok_) Stuck(what);
  }
  // A button held until `until` holds or `frames` ran out, then let go.
  Script HoldUntil(SDL_GameControllerButton button, std::function<bool()> until, const char* what, int frames) {
    pad_.Button(button, true);
    co_await Until(std::move(until), what, frames);
    pad_.Button(button, false);
    co_await Frames{3};
  }
  // The left stick pushed one way for a moment: one step of the selection.
  Script Nudge(float x, float y) {
    // A push longer than a step would repeat on screens that repeat a held stick.
    const bool slow = SteppedClock::rate < 60;
    pad_.LeftStick(x, y);
    co_await Frames{slow ? 2 : 4};
    pad_.LeftStick(0, 0);
    co_await Frames{slow ? 3 : 6};
  }
  // The selection walked with the left stick towards `target` until the pointer lies in it; ok_ says
  // whether it got there. The pointer and the target share the units the pointer is kept in.
  Script StickTo(std::function<Rect()> target, const char* what) {
    float nearest = INFINITY;
    int stalls = 0;
    for (int step = 0; step < 32; ++step) {
      const Rect r = target();
      const Vyr::Point2D<float> at = PointerAt();
      if (!r.Empty() && Inside(r, at)) {
        ok_ = true;
        co_return;
      }
      const float dx = r.CentreX() - at.x, dy = r.CentreY() - at.y;
      const float length = std::hypot(dx, dy);
      if (r.Empty() || length == 0) break;
      if (length < nearest - 1) {
        nearest = length;
        stalls = 0;
      } else {
        ++stalls;
      }
      // A push that came while the emulator's repeat delay still ran was dropped: after one that
      // brought the pointer no nearer, the next waits the delay out, or the one-axis pushes below
      // would keep falling into it by turns.
      if (stalls > 0)
        co_await Frames{static_cast<int>(std::ceil(Vyr::VyrPadEmulator::kRepeatDelay * SteppedClock::rate)) + 1};
      // A screen may keep a push that is mostly sideways inside the row that has the focus: a push
      // that brought the pointer no nearer is made along one axis, the vertical first.
      if (stalls == 0)
        co_await Nudge(dx / length, -dy / length);
      else if (stalls % 2 == 1 && dy != 0)
        co_await Nudge(0, dy > 0 ? -1.0f : 1.0f);
      else
        co_await Nudge(dx > 0 ? 1.0f : dx < 0 ? -1.0f : 0.0f, 0);
    }
    const Rect r = target();
    ok_ = !r.Empty() && Inside(r, PointerAt());
    if (!ok_)
      Report("the pointer does not reach %s: at %.0f %.0f, target %.0f %.0f %.0f %.0f", what, PointerAt().x,
             PointerAt().y, r.left, r.top, r.right, r.bottom);
  }

  using WidgetOf = std::function<Vyr::GUIWidget*()>;
  using Condition = std::function<bool()>;

  // The selection walked onto the widget, then A: the press a player makes with the pad. A press the
  // screen did not answer (it still ignored input while it came) is made again; ok_ says whether
  // `answered` came.
  Script Press(WidgetOf widget, const char* what, Condition answered, int tries = 4) {
    for (int i = 0; i < tries; ++i) {
      co_await Tutorials();
      if (answered()) break;
      co_await StickTo([&] { return WidgetRect(widget()); }, what);
      if (ok_) {
        Report("press %s", what);
        co_await Tap(SDL_CONTROLLER_BUTTON_A);
      }
      if (!ok_) co_return;
      co_await Until(answered, what, 120, i + 1 < tries);
      if (ok_) co_return;
      Report("no answer to the press of %s, pressing again", what);
    }
    ok_ = answered();
    if (!ok_) Report("%s does not answer the pad", what);
  }

  // ---- the road

  Script Road() {
    // The system's pointer rests over the game's window, as over a full-screen game: the widgets
    // take the pad's pointer only while the system's one is over the window. The offscreen driver
    // has no pointer of its own, so it is placed there once, before the pad is plugged in.
    {
      const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
      VyrTest::PostedInput().MoveTo(screen.DesignWidth() / 2.0f, screen.DesignHeight() / 2.0f);
    }
    co_await Frames{2};
    if (!pad_.Attach()) co_return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      Report("joystick %d: %s, controller %d", i, SDL_JoystickNameForIndex(i), int(SDL_IsGameController(i)));
    co_await Launcher();
    if (!ok_) co_return;
    co_await Intro();
    if (!ok_) co_return;
    co_await GameMenu();
    if (!ok_) co_return;
    co_await NewHero();
    if (!ok_) co_return;
    if (goal_ == Goal::WHOLE_RUN) {
      co_await WholeRun();
      if (!ok_) co_return;
    } else {
      co_await PartyScreen("party");
      if (!ok_) co_return;
      co_await Battle();
      if (!ok_) co_return;
      co_await Rewards();
      if (!ok_) co_return;
      co_await Location();
      if (!ok_) co_return;
      co_await PartyScreen("party_again");
      if (!ok_) co_return;
      co_await Until([] { return BattleScreen() && HeroMayAct(); }, "the second battle");
      if (!ok_) co_return;
      co_await SideWindows();
      if (!ok_) co_return;
      co_await Abandon();
      if (!ok_) co_return;
    }
    co_await Summary();
    if (!ok_) co_return;
    if (goal_ == Goal::WHOLE_RUN) AfterTheRun();
    co_await Statistics();
    if (!ok_) co_return;
    co_await Feedback();
    if (!ok_) co_return;
    co_await BackToLauncher();
    if (!ok_) co_return;
    Report("the road is done after %d frames", frame_);
  }

  // The launcher's opening is skipped by holding A, its own pedestal opens by itself, and the pad's
  // selection is walked onto the game's logo, which A launches.
  Script Launcher() {
    co_await Until([] { return LauncherMenu() != nullptr; }, "the launcher menu");
    if (!ok_) co_return;
    Report("the launcher menu is up after %d frames, skipped %d", frame_, int(LauncherMenu()->IsSkipped()));
    // The pad's first press only wakes its pointer (the launcher's cursor follows the pad from then
    // on); the hold counts once the opening has played a while: A is held until the skip took.
    co_await Tap(SDL_CONTROLLER_BUTTON_A);
    co_await HoldUntil(SDL_CONTROLLER_BUTTON_A, [] { return LauncherMenu() && LauncherMenu()->IsSkipped(); },
                       "the opening to be skipped", kScreenFrames);
    if (!ok_) co_return;
    Report("the opening is skipped after %d frames, pad mode %d", frame_,
           int(Vyr::Root::Get()->GetInputState().padMode));
    co_await Until(
        [] {
          OrvPedestal* own = OwnPedestal();
          OrvMainMenu* menu = LauncherMenu();
          return own && own->open && menu->IsMenuShown() && menu->GetPadNavigation() &&
                 !menu->GetPadNavigation()->targets.empty() && !menu->GetDialog();
        },
        "the game's pedestal to open");
    if (!ok_) co_return;
    co_await Reached("launcher");
    // The open pedestal gives the menu's pad list one target per logo; the game's is its first.
    const auto logo = [] {
      OrvPedestal* own = OwnPedestal();
      if (!own) return Rect{};
      Vyr::PadNavigationList targets;
      own->AddPadTargets(targets);
      if (targets.targets.empty()) return Rect{};
      const Vyr::PadNavigationTarget& t = targets.targets.front();
      return Rect{t.left, t.top, t.right, t.bottom};
    };
    co_await StickTo(logo, "the game's logo");
    if (!ok_) co_return;
    co_await Tap(SDL_CONTROLLER_BUTTON_A);
    co_await Until(
        [] {
          OrvPedestal* own = OwnPedestal();
          return (own && own->launching) || OrvGameIntroPlayer::Instance() || DuskvaneGame::Instance();
        },
        "the game to launch", 600);
    if (!ok_) co_return;
    Report("the game's pedestal launches after %d frames", frame_);
  }

  // The intro movie of a first launch, skipped by holding A; then the game loads.
  Script Intro() {
    co_await Until([] { return OrvGameIntroPlayer::Instance() || DuskvaneGame::Instance(); }, "the intro");
    if (!ok_) co_return;
    if (OrvGameIntroPlayer::Instance()) {
      Report("the intro plays after %d frames", frame_);
      co_await Reached("intro");
      co_await HoldUntil(SDL_CONTROLLER_BUTTON_A, [] { return !OrvGameIntroPlayer::Instance(); },
                         "the intro to be skipped", kScreenFrames);
      if (!ok_) co_return;
      Report("the intro is skipped after %d frames", frame_);
    }
    co_await Until([] { return AppScreen<DskMainMenuGUI>("Main Menu") && NavigatorIdle(); }, "the game's main menu");
  }

  // The game's main menu, with the notice of a first start closed by its back button.
  Script GameMenu() {
    if (AppScreen<DskDisclaimerWindow>()) {
      co_await Reached("notice");
      co_await TapUntil(SDL_CONTROLLER_BUTTON_B, [] { return !AppScreen<DskDisclaimerWindow>(); }, "the notice to close");
      if (!ok_) co_return;
      Report("the notice is closed after %d frames", frame_);
    }
    co_await Reached("game_menu");
    const auto modes = []() -> DskGameModeGUI* {
      auto* main = AppScreen<DskMainMenuGUI>("Main Menu");
      auto* shown = main ? Vyr::Cast<DskGameModeGUI>(main->FindObject(nullptr, DskGameModeGUI::StaticClass())) : nullptr;
      return shown && !shown->GetOptions().empty() ? shown : nullptr;
    };
    co_await Press(
        [] {
          auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
          return menu ? menu->GetButton(DskMainMenuGUI::SINGLEPLAYER) : nullptr;
        },
        "Single Player", [&] { return modes() != nullptr; });
    if (!ok_) co_return;
    co_await Reached("game_modes");
    co_await Press([&]() -> Vyr::GUIWidget* { return modes() ? modes()->GetOptions().front()->GetPlayButton() : nullptr; },
                   "the standard mode's play", [] { return AppScreen<DskCharacterSelectGUISingle>() != nullptr; });
  }

  static std::optional<Vyr::Point3D<float>> TownCamera() {
    DskTown* town = DskTown::Instance();
    return town ? std::optional(town->cameraPosition) : std::nullopt;
  }

  // Creation turns the town's camera to the creation view: it glides off where it rested under the
  // hero select screen and comes to rest elsewhere.
  Script TownGlide(std::optional<Vyr::Point3D<float>> resting) {
    if (!resting) {
      Report("no town behind the hero select screen");
      ok_ = false;
      co_return;
    }
    const auto moved = [resting] {
      const std::optional<Vyr::Point3D<float>> now = TownCamera();
      if (!now) return 0.0f;
      const float dx = now->x - resting->x, dy = now->y - resting->y, dz = now->z - resting->z;
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    co_await Until([&] { return moved() > 1.0f && !DskTown::Instance()->IsMoving(); }, "the town camera's glide");
    if (!ok_) co_return;
    EmwTownCameraFrame* target = DskTown::Instance()->GetTargetFrame();
    Report("the town camera glided %.0f units to %s", moved(), target ? target->GetName().c_str() : "no frame");
  }

  // The hero select screen, the creation of a hero of the sample class, and back to select it.
  Script NewHero() {
    const auto select = [] { return NavigatorIdle() ? AppScreen<DskCharacterSelectGUISingle>() : nullptr; };
    const auto create = [] { return NavigatorIdle() ? AppScreen<DskCharacterCreateGUI>() : nullptr; };
    co_await Until([&] { return select() != nullptr && !AppScreen<DskCharacterCreateGUI>(); }, "the hero select screen");
    if (!ok_) co_return;
    co_await Reached("hero_select");
    const std::optional<Vyr::Point3D<float>> resting = TownCamera();
    // The run's seed starts the calendar and the shared generator before the hero is made: the
    // creation screen makes it as it opens, dated (its map's seed) and drawn (its map) from them.
    if (seed_) {
      completionBefore_ = Completion();
      ScriptedRun::SeedRun(seed_);
    }
    co_await Press([&]() -> Vyr::GUIWidget* { return select() ? select()->GetSelectFrame()->GetCreateButton() : nullptr; },
                   "Create", [&] { return create() != nullptr; });
    if (!ok_) co_return;
    co_await TownGlide(resting);
    if (!ok_) co_return;
    co_await Reached("hero_create");
    const auto sample = [&]() -> DskCharacterClassButton* {
      if (!create()) return nullptr;
      for (DskCharacterClassButton* button : create()->GetSelectClassFrame()->GetGrid()->GetButtons())
        if (button->GetClassName() == Vyr::Content::kSampleHeroClass) return button;
      return nullptr;
    };
    if (!sample()) {
      Report("no button of the sample class");
      ok_ = false;
      co_return;
    }
    if (seed_) {
      // The class is chosen by A even where it was selected already.
      co_await StickTo([&] { return WidgetRect(sample()); }, "the sample class");
      if (!ok_) co_return;
      Report("press the sample class of the seeded run");
      co_await Tap(SDL_CONTROLLER_BUTTON_A);
      co_await Until([&] { return sample() && sample()->IsSelected(); }, "the sample class to be chosen", 120);
    } else {
      co_await Press(sample, "the sample class", [&] { return sample() && sample()->IsSelected(); });
    }
    if (!ok_) co_return;
    co_await Press([&]() -> Vyr::GUIWidget* { return create() ? create()->GetQuickButton() : nullptr; },
                   "the create button", [&] {
                     return select() && select()->GetSelectedCharacter() && !AppScreen<DskCharacterCreateGUI>();
                   });
    if (!ok_) co_return;
    DskCharacterInstanceBase* hero = select()->GetSelectedCharacter();
    Report("the hero is made: class %s, heroes %zu",
           hero->GetCharacterClass() ? hero->GetCharacterClass()->GetName().c_str() : "none",
           select()->Characters().size());
    co_await Reached("hero_selected");
    ReportTownHeroes("with the new hero selected");
    co_await Press([&]() -> Vyr::GUIWidget* { return select() ? select()->GetPlayButton() : nullptr; }, "Play",
                   [] { return AppScreen<DskGameLobbyGUISingle>() != nullptr; });
  }

  // The party screen: Y opens the progress bar, LB chooses the floor's left path, Y readies the party.
  Script PartyScreen(const char* name) {
    const auto lobby = [] { return NavigatorIdle() ? AppScreen<DskGameLobbyGUISingle>() : nullptr; };
    co_await Until([&] { return lobby() && lobby()->GetReadyButton()->IsEnabled(); }, "the party screen");
    if (!ok_) co_return;
    co_await Reached(name);
    const auto barOpen = [&] {
      DskProgressBarFrame* bar = lobby() ? lobby()->GetProgressBar() : nullptr;
      return bar && bar->GetState() == Vyr::GUIFrame::OPEN;
    };
    const auto playReady = [&] { return !lobby() || lobby()->GetReadyStatus() == DskGameLobbyGUI::READY_PLAY; };
    // The ready button asks for a path first: Y opens the progress bar.
    if (!playReady() && !barOpen()) {
      co_await TapUntil(SDL_CONTROLLER_BUTTON_Y, barOpen, "the progress bar");
      if (!ok_) co_return;
      co_await Frames{20};
      co_await Reached((std::string(name) + "_path").c_str());
    }
    // The shoulders pick the current floor's left or right path (a boss floor's one path by LB).
    if (!playReady()) {
      co_await TapUntil(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, playReady, "the floor's left path");
      if (!ok_) co_return;
    }
    if (!lobby() || lobby()->GetReadyStatus() != DskGameLobbyGUI::READY_PLAY) {
      Report("the party screen does not say play");
      ok_ = false;
      co_return;
    }
    Report("floor %d's path is chosen on %s", floor_, name);
    ++floor_;
    co_await TapUntil(SDL_CONTROLLER_BUTTON_Y, [] { return !AppScreen<DskGameLobbyGUISingle>() || !NavigatorIdle(); },
                      "the party to leave for the floor");
  }

  // The hand the screen holds `piles`' cards in: the hero's own, or a companion's full hand.
  static DskBattleCardHand* Hand(const DskCharacterDungeonComponent* piles) {
    DskBattleGUI* screen = BattleScreen();
    if (!screen || !piles) return nullptr;
    auto* member = const_cast<DskCharacterDungeonComponent*>(piles);
    return member == screen->GetLocalComponent() ? screen->GetLocalHand() : screen->GetTeammateFullHand(member);
  }
  static bool InHand(const DskCardInstance* card, const DskCharacterDungeonComponent* piles) {
    if (!piles) return false;
    const std::vector<DskCardInstance*> hand = piles->Pile(PILE_HAND);
    return std::find(hand.begin(), hand.end(), card) != hand.end();
  }
  static CardWidget* CardWidgetOf(const DskCardInstance* card, const DskCharacterDungeonComponent* piles) {
    DskBattleCardHand* hand = Hand(piles);
    if (!hand) return nullptr;
    for (CardWidget* widget : hand->Cards())
      if (CardWidgetCardProp::GetCardInstance(widget) == card) return widget;
    return nullptr;
  }

  // The left shoulder taps until the hand standing raised is `piles`' (the hero's or its companion's);
  // the hands slide past each other meanwhile.
  Script ShowHandOf(const DskCharacterDungeonComponent* piles) {
    const auto shown = [piles] {
      DskBattleGUI* screen = BattleScreen();
      return !screen || CompanionHandShown() == (piles != screen->GetLocalComponent());
    };
    for (int tap = 0; tap < 3 && !shown(); ++tap) {
      co_await Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
      co_await Until(shown, "the hands to switch", SteppedClock::rate, true);
    }
    co_await Until([] { return !BattleScreen() || BattleOver() || HeroMayAct(); }, "the switched hand", 2 * SteppedClock::rate, true);
  }

  // The hand's focus walked by the stick to the card's widget; ok_ says whether it got there.
  Script FocusCard(const DskCardInstance* card, const DskCharacterDungeonComponent* piles) {
    for (int step = 0; step < 16; ++step) {
      DskBattleCardHand* hand = Hand(piles);
      CardWidget* wanted = CardWidgetOf(card, piles);
      CardWidget* focused = hand ? hand->GetHighlightedCard() : nullptr;
      if (!wanted) break;
      if (focused == wanted) {
        ok_ = true;
        co_return;
      }
      if (!focused) {
        co_await Frames{2};
        continue;
      }
      co_await Nudge(wanted->positionTarget.x < focused->positionTarget.x ? -1.0f : 1.0f, 0);
    }
    ok_ = false;
  }

  // A picked card aimed at the monster: the stick steps the state's target towards it. A target the
  // stick does not reach leaves the state's own.
  Script AimAt(Vyr::WeakRef monster) {
    for (int step = 0; step < 8; ++step) {
      auto* state = ActivePadState<GamepadStateBattle>();
      auto* wanted = monster.GetAs<EmwDungObj>();
      auto* target = state ? state->arena.target.GetAs<EmwDungObj>() : nullptr;
      if (!state || !wanted || !target || target == wanted) co_return;
      const float dx = wanted->x - target->x, dy = wanted->y - target->y, length = std::hypot(dx, dy);
      if (length == 0) co_return;
      co_await Nudge(dx / length, -dy / length);
    }
  }

  // The battle state's target is the object under the pointer.
  static bool AimHovered() {
    auto* state = ActivePadState<GamepadStateBattle>();
    DskDungeon* board = BattleScreen() ? BattleScreen()->GetBattleBoard() : nullptr;
    auto* target = state ? state->arena.target.GetAs<EmwDungObj>() : nullptr;
    return target && board && board->GetHoveredObject() == target;
  }
  static std::string AimReport() {
    auto* state = ActivePadState<GamepadStateBattle>();
    DskDungeon* board = BattleScreen() ? BattleScreen()->GetBattleBoard() : nullptr;
    auto* target = state ? state->arena.target.GetAs<EmwDungObj>() : nullptr;
    EmwDungObj* hovered = board ? board->GetHoveredObject() : nullptr;
    const Vyr::Point2D<float> at = board && target ? board->WorldToScreen(target->x, target->y) : Vyr::Point2D<float>{};
    auto* monster = Vyr::Cast<DskMonsterObj>(target);
    // Whether the figure takes the pointer where it is, and the first height above its feet (in
    // pixels) that it takes.
    int hits = -1, firstHit = -1;
    if (board && target) {
      const Vyr::Point2D<float> pointer = board->ScreenToWorld(PointerAt().x, PointerAt().y);
      hits = target->HitTest(board, pointer.x, pointer.y, true, true);
      for (int dy = 0; dy <= 200 && firstHit < 0; dy += 5) {
        const Vyr::Point2D<float> above = board->ScreenToWorld(at.x, at.y - float(dy));
        if (target->HitTest(board, above.x, above.y, true, true)) firstHit = dy;
      }
    }
    auto* figure = dynamic_cast<EmwVisualBaseSmoothedObj*>(target);
    Vyr::HierHierarchyInstance* instance = figure ? figure->GetInstance() : nullptr;
    char look[200];
    std::snprintf(look, sizeof look, "; figure %s, direction %d, at %.0f %.0f, drawn at %.0f %.0f",
                  figure ? figure->GetHierarchyName().c_str() : "none", instance ? int(instance->GetCurrentDir()) : -1,
                  figure ? figure->x : 0.0f, figure ? figure->y : 0.0f, figure ? figure->smoothed.x : 0.0f,
                  figure ? figure->smoothed.y : 0.0f);
    char text[400];
    std::snprintf(text, sizeof text,
                  ": target %p (%s, hoverable %d) at %.0f %.0f, hovered %p, pointer %.0f %.0f, focus %d, "
                  "the figure takes the pointer %d, first from %d px above its feet",
                  static_cast<void*>(target),
                  monster && monster->GetMonsterClass() ? monster->GetMonsterClass()->GetName().c_str() : "-",
                  target ? int(target->HasFlags(EmwDungObj::FLAG_HOVERABLE)) : -1, at.x, at.y,
                  static_cast<void*>(hovered), PointerAt().x, PointerAt().y, state ? int(state->focus) : -1, hits, firstHit);
    return std::string(text) + look;
  }

  // A battle by the pad: the stick walks the hand's focus to the card the scripted run would play
  // next, A picks it, the stick aims it at that card's monster and A plays it; Y ends the turn once
  // no card is left to play. A card the pad could not play is not tried again that turn.
  Script Battle() {
    co_await Until([] { return BattleScreen() && HeroMayAct(); }, "the battle's first hand");
    if (!ok_) co_return;
    // The monsters' turns pass quickly, as the player's options allow.
    if (goal_ == Goal::WHOLE_RUN)
      if (DuskvaneGame* game = DuskvaneGame::Instance()) game->GetDuskvaneData().settings.fastMonsterTurn = true;
    co_await Reached("battle");
    int plays = 0, turns = 0, aimedPlays = 0, aimedFails = 0, idleTurns = 0;
    std::set<const DskCardInstance*> stuck;
    for (int round = 0; round < 1500 && BattleScreen() && !BattleOver(); ++round) {
      co_await Until([] { return !BattleScreen() || BattleOver() || HeroMayAct(); }, "the hero's turn", 2400);
      if (!ok_ || !BattleScreen() || BattleOver()) break;
      co_await Frames{10};
      // An influence's first showing pops its tutorial over the hand.
      co_await Tutorials();
      auto* controller = Vyr::Cast<DskBattleControllerSingle>(BattleController());
      DskCharacterDungeonComponent* piles = nullptr;
      DskCardInstance* card = nullptr;
      DskMonsterObj* monster = nullptr;
      // The hero's hand first, then the companion's, each from its own mana.
      if (controller && HeroMayAct())
        for (DskCharacterDungeonComponent* hand : ScriptedRun::PartyHands(controller, BattleScreen()->GetLocalComponent())) {
          ScriptedRun::ChooseCard(controller, hand, stuck, card, monster);
          if (card) {
            piles = hand;
            break;
          }
        }
      bool played = false;
      if (card) {
        stuck.insert(card);
        Vyr::StrongRef<DskCardInstance> held(card);
        Vyr::StrongRef<DskCharacterDungeonComponent> heldPiles(piles);
        const bool aimed = card->GetCardClass() && card->GetCardClass()->targetType == 2;
        Vyr::WeakRef target(aimed ? monster : nullptr);
        co_await ShowHandOf(piles);
        if (!BattleScreen() || BattleOver()) break;
        co_await FocusCard(card, piles);
        if (!ok_) continue;
        co_await Tap(SDL_CONTROLLER_BUTTON_A);
        DskBattleCardHand* hand = Hand(piles);
        if (!hand || !hand->GetDraggedCard()) continue;
        if (hand->GetDraggedCard() != CardWidgetOf(card, piles)) {
          co_await Tap(SDL_CONTROLLER_BUTTON_B);
          continue;
        }
        co_await Frames{SteppedClock::rate >= 60 ? 30 : 10};
        if (target.Get()) co_await AimAt(target);
        // A card aimed at a monster takes the one under the pointer: a target the pointer does not
        // hover is left for another one the stick steps to.
        for (int i = 0; aimed && i < 20 && !AimHovered(); ++i) co_await Frames{1};
        const std::string aim = aimed ? AimReport() : std::string();
        for (int turn = 0; aimed && turn < 8 && !AimHovered(); ++turn) {
          co_await Nudge(std::cos(turn * 0.785398f), std::sin(turn * 0.785398f));
          for (int i = 0; i < 10 && !AimHovered(); ++i) co_await Frames{1};
        }
        if (aimed && AimReport() != aim)
          Report("the aim is not on its target%s; now%s", aim.c_str(), AimReport().c_str());
        co_await Tap(SDL_CONTROLLER_BUTTON_A);
        co_await Until([] { return !BattleScreen() || BattleOver() || HeroMayAct(); }, "the card's play", 600);
        played = !InHand(card, piles);
        if (!played && card->GetCardClass())
          Report("the card %s did not play%s", card->GetCardClass()->GetName().c_str(), aim.c_str());
        else if (played && BattleScreen() && piles != BattleScreen()->GetLocalComponent() && card->GetCardClass())
          Report("the companion's %s played", card->GetCardClass()->GetName().c_str());
        else if (played && !aim.empty() && aim.find(", hovered (nil)") != std::string::npos)
          Report("the card %s played on another target", card->GetCardClass()->GetName().c_str());
        hand = Hand(piles);
        if (!played && hand && hand->GetDraggedCard()) co_await Tap(SDL_CONTROLLER_BUTTON_B);
        if (played) {
          ++plays;
          stuck.erase(card);
        }
        if (aimed) ++(played ? aimedPlays : aimedFails);
        continue;
      }
      if (!BattleScreen() || BattleOver()) break;
      // Turns in which no card aimed at a monster reached one do not end the battle: the pad cannot
      // reach the monsters left.
      idleTurns = aimedPlays == 0 && aimedFails > 0 ? idleTurns + 1 : 0;
      aimedPlays = aimedFails = 0;
      if (idleTurns >= 6) {
        Report("the pad reached no monster for %d turns", idleTurns);
        break;
      }
      co_await Tap(SDL_CONTROLLER_BUTTON_Y);
      ++turns;
      stuck.clear();
      co_await Until([] { return !BattleScreen() || BattleOver() || !HeroMayAct(); }, "the turn to end", 600);
    }
    Report("the battle is over: %d cards played over %d turns", plays, turns);
    auto* end = BattleController() ? Vyr::Cast<DskEndBattleState>(BattleController()->GetState()) : nullptr;
    auto* hero = BattleController() ? Vyr::Cast<DskCharacterInstanceBase>(BattleController()->GetLocalCharacter()) : nullptr;
    const bool won = end && end->kind == END_VICTORY;
    Report("battle of floor %d ended: %s, run over %d, hit points %d of %d", hero ? int(hero->GetCurrentFloor()) : -1,
           won ? "won" : "not won", end ? int(end->runOver) : -1, hero ? hero->GetCharParam(CP_CURRENT_HP) : -1,
           hero ? hero->GetCharParam(CP_MAX_HP) : -1);
    ok_ = won || goal_ != Goal::WHOLE_RUN;
  }

  // The rewards after a won battle. The road presses the first reward row; a whole run presses each
  // row in turn (a companion's only while the hero has none: each brings monsters of its own to every
  // battle). A choice a row opens is answered by A on the choice the reward area focuses first; Y
  // goes on, leaving the rest.
  Script Rewards() {
    const auto rewards = [] { return OnScreen(SCREEN_BATTLE_REWARD) ? AppScreen<DskRewardGUI>() : nullptr; };
    co_await Until([&] { return rewards() && rewards()->GetSummaryFrame(); }, "the rewards");
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("rewards");
    // The next row to press, past `tried`; its reward's index, or the rewards' count.
    std::set<size_t> tried;
    const auto next = [&]() -> size_t {
      DskRewardGUI* screen = rewards();
      DskBattleEndedFrame* frame = screen ? screen->GetSummaryFrame() : nullptr;
      if (!frame) return SIZE_MAX;
      const std::vector<DskRewardOption>& options = screen->GetRewards();
      for (size_t i = 0; i < options.size() && i < frame->GetRowButtons().size(); ++i) {
        const Vyr::StrongRef<Vyr::GUIButton>& button = frame->GetRowButtons()[i];
        if (options[i].taken || tried.count(i) || !button || !button->IsEnabled()) continue;
        if (goal_ == Goal::WHOLE_RUN && options[i].kind == RewardCompanionChoice && screen->GetCharacter() &&
            !screen->GetCharacter()->GetCompanions().empty())
          continue;
        return i;
      }
      return SIZE_MAX;
    };
    for (int guard = 0; guard < 8; ++guard) {
      const size_t at = next();
      if (at == SIZE_MAX || (goal_ != Goal::WHOLE_RUN && guard > 0)) break;
      tried.insert(at);
      const uint8_t kind = rewards()->GetRewards()[at].kind;
      const int32_t gems = rewards()->GetCharacter() ? rewards()->GetCharacter()->GetCharParam(CP_GEMSTONES) : 0;
      Vyr::WeakRef row(rewards()->GetSummaryFrame()->GetRowButtons()[at].Get());
      co_await Press([&] { return row.GetAs<Vyr::GUIWidget>(); }, "a reward", [&] {
        auto* button = row.GetAs<Vyr::GUIButton>();
        return !rewards() || !button || !button->IsEnabled() || RewardChoice(rewards()) ||
               (at < rewards()->GetRewards().size() && rewards()->GetRewards()[at].taken);
      });
      if (!ok_) co_return;
      const char* name = goal_ != Goal::WHOLE_RUN          ? "reward"
                         : kind == RewardCardChoice        ? "reward_card"
                         : kind == RewardCompanionChoice   ? "reward_companion"
                         : kind == RewardArtifactChoice    ? "reward_artifact"
                                                           : "reward_other";
      const bool choice = RewardChoice(rewards()) != nullptr;
      co_await AnswerChoice([&] { return RewardChoice(rewards()); }, name);
      if (!ok_) co_return;
      co_await Frames{20};
      const bool taken = rewards() && at < rewards()->GetRewards().size() && rewards()->GetRewards()[at].taken;
      if (kind == RewardGemstones)
        Report("gemstones taken: %d more", rewards() && rewards()->GetCharacter()
                                               ? rewards()->GetCharacter()->GetCharParam(CP_GEMSTONES) - gems
                                               : -1);
      else
        Report("a reward of kind %d taken %d%s", int(kind), int(taken), choice ? " from its choice" : "");
    }
    if (DskRewardGUI* screen = rewards(); screen && screen->GetCharacter())
      Report("rewards left: companions %zu, gemstones %d", screen->GetCharacter()->GetCompanions().size(),
             screen->GetCharacter()->GetCharParam(CP_GEMSTONES));
    co_await Reached("reward_taken");
    co_await TapUntil(SDL_CONTROLLER_BUTTON_Y, [] { return !OnScreen(SCREEN_BATTLE_REWARD); }, "the rewards to be left");
  }

  static DskRewardLayout* RewardChoice(Vyr::Object* screen) {
    return screen ? Vyr::Cast<DskRewardLayout>(screen->FindObject(nullptr, DskRewardLayout::StaticClass())) : nullptr;
  }

  // A choice window (cards, artifacts) up: the reward area put the pointer on its first choice, which
  // A takes.
  Script AnswerChoice(std::function<DskRewardLayout*()> choice, const char* name) {
    if (!choice()) {
      ok_ = true;
      co_return;
    }
    co_await Frames{40};
    co_await Reached((std::string(name) + "_choice").c_str());
    // A whole run takes the strongest card offered, as the scripted run's player and the mouse do.
    DskCardRewardWidget* best = goal_ == Goal::WHOLE_RUN ? ScriptedRun::StrongestCardOffer(choice()) : nullptr;
    if (best) {
      Vyr::WeakRef offer(best);
      co_await Press([&] { return choice() ? offer.GetAs<Vyr::GUIWidget>() : nullptr; }, "the strongest card",
                     [&] { return !choice(); });
      co_return;
    }
    co_await TapUntil(SDL_CONTROLLER_BUTTON_A, [&] { return !choice(); }, "the choice to be taken");
  }

  // A message box over the screens (an option's question, leaving with options unused), with its accept.
  static DskMessageBox* MessageBox() {
    auto* box = ScreenWatch::OpenMessageBox();
    return box && box->GetAcceptButton() ? box : nullptr;
  }

  // The upgrade window over the screens, which a card chosen from a location's card window opens.
  static DskCardUpgradeFrame* UpgradeWindow() {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    return common ? Vyr::Cast<DskCardUpgradeFrame>(
                        common->FindObject(nullptr, DskCardUpgradeFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))
                  : nullptr;
  }

  // An upgrade window is backed out of by its cancel button, the question it may ask accepted.
  Script BackOutOfUpgrade() {
    ok_ = true;
    if (!UpgradeWindow()) co_return;
    co_await Frames{20};
    co_await Reached("location_upgrade");
    co_await Press([] { return UpgradeWindow() ? UpgradeWindow()->GetCancelButton() : nullptr; }, "the upgrade's cancel",
                   [] { return !UpgradeWindow() || MessageBox(); });
    if (!ok_) co_return;
    if (MessageBox())
      co_await Press([] { return MessageBox() ? MessageBox()->GetAcceptButton() : nullptr; }, "the cancel's confirmation",
                     [] { return !MessageBox(); });
    if (!ok_) co_return;
    co_await Until([] { return !UpgradeWindow(); }, "the upgrade window to close", 300);
  }

  // The location after a floor: its first available option pressed, a choice it offers answered, a
  // question it asks accepted, then Y goes on.
  Script Location() {
    const auto location = [] { return OnScreen(SCREEN_LOCATION) ? AppScreen<DskLocationGUI>() : nullptr; };
    co_await Until([&] { return location() && !location()->GetColumns().empty(); }, "the location");
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("location");
    // A card window an option opened, over the location or in the game-wide layer.
    const auto cards = [&]() -> DskCardsFrame* {
      if (!location()) return nullptr;
      auto* shown = Vyr::Cast<DskCardsFrame>(location()->FindObject(nullptr, DskCardsFrame::StaticClass()));
      if (!shown && DskGameCommonGUI::Instance())
        shown = Vyr::Cast<DskCardsFrame>(DskGameCommonGUI::Instance()->FindObject(nullptr, DskCardsFrame::StaticClass(),
                                                                                    Vyr::VYR_GROUP_MULTIPLE));
      return shown && !shown->IsClosed() ? shown : nullptr;
    };
    // The available options in order, past those already tried.
    const auto option = [&](size_t skip) -> DskLocationOptionButton* {
      if (!location()) return nullptr;
      for (const Vyr::StrongRef<DskLocationWidget>& column : location()->GetColumns())
        for (DskLocationOptionButton* button : column->GetOptionButtons())
          if (button->GetState() == DskLocationOptionButton::STATE_AVAILABLE && skip-- == 0) return button;
      return nullptr;
    };
    // An option that opens a choice from the deck is backed out of with B and the next one is taken:
    // the road needs one that is used.
    Vyr::WeakRef first;
    for (size_t skip = 0; skip < 4; ++skip) {
      first = Vyr::WeakRef(option(skip));
      if (!first.GetAs<Vyr::Object>()) break;
      co_await Press([&] { return first.GetAs<Vyr::GUIWidget>(); }, "the location's option", [&] {
        auto* button = first.GetAs<DskLocationOptionButton>();
        return !button || button->GetState() != DskLocationOptionButton::STATE_AVAILABLE ||
               RewardChoice(location()) || cards() || MessageBox();
      });
      if (!ok_) co_return;
      if (MessageBox()) {
        co_await Frames{20};
        co_await Reached("location_question");
        co_await Press([] { return MessageBox() ? MessageBox()->GetAcceptButton() : nullptr; }, "the question's accept",
                       [] { return !MessageBox(); });
        if (!ok_) co_return;
        co_await Frames{20};
      }
      co_await AnswerChoice([&] { return RewardChoice(location()); }, "location");
      if (!ok_) co_return;
      co_await BackOutOfUpgrade();
      if (!ok_) co_return;
      if (!cards()) break;
      co_await Frames{40};
      co_await Reached("location_cards");
      co_await TapUntil(SDL_CONTROLLER_BUTTON_B, [&] { return !cards(); }, "the card choice to close", 4);
      if (!ok_) co_return;
      co_await BackOutOfUpgrade();
      if (!ok_) co_return;
    }
    auto* used = first.GetAs<DskLocationOptionButton>();
    if (!used || cards()) {
      Report("the location offers no option used without a choice from the deck");
      // A whole run goes on without one.
      ok_ = goal_ == Goal::WHOLE_RUN && !cards();
      if (!ok_) co_return;
    } else {
      Report("the location's option is used: state %d", int(used->GetState()));
    }
    co_await Reached("location_used");
    // Leaving with options unused asks first: the question is accepted.
    for (int i = 0; i < 8 && OnScreen(SCREEN_LOCATION); ++i) {
      if (UpgradeWindow()) {
        co_await BackOutOfUpgrade();
        if (!ok_) co_return;
        continue;
      }
      if (MessageBox()) {
        Report("leaving the location asks first");
        co_await Press([] { return MessageBox() ? MessageBox()->GetAcceptButton() : nullptr; }, "the leave box's accept",
                       [] { return !MessageBox(); });
        if (!ok_) co_return;
        continue;
      }
      co_await Tap(SDL_CONTROLLER_BUTTON_Y);
      co_await Until([] { return !OnScreen(SCREEN_LOCATION) || MessageBox(); }, "the location to be left", 54, true);
    }
    ok_ = !OnScreen(SCREEN_LOCATION);
    if (!ok_) Stuck("the location to be left");
  }

  // ---- a whole run

  enum class At { NONE, PARTY, BATTLE, REWARDS, LOCATION, SUMMARY };

  static At Current() {
    DskGUINavigator* navigator = DskGUINavigator::Instance();
    if (!navigator || !NavigatorIdle()) return At::NONE;
    switch (navigator->GetCurrentScreen()) {
      case SCREEN_BATTLE_SUMMARY: return AppScreen<DskRunSummaryGUI>() ? At::SUMMARY : At::NONE;
      case SCREEN_BATTLE_REWARD: return AppScreen<DskRewardGUI>() ? At::REWARDS : At::NONE;
      case SCREEN_LOCATION: return AppScreen<DskLocationGUI>() ? At::LOCATION : At::NONE;
      case SCREEN_GAME_LOBBY_SINGLE: {
        auto* lobby = AppScreen<DskGameLobbyGUISingle>();
        return lobby && lobby->GetHero() ? At::PARTY : At::NONE;
      }
      case SCREEN_BATTLE_SINGLE: return BattleScreen() && BattleController() && !BattleOver() ? At::BATTLE : At::NONE;
      default: return At::NONE;
    }
  }

  // From the first party screen on, each screen of the run as it comes, until the run's summary. Floor
  // 2's battle opens the almanac, the hero's details, the pause menu and the options first.
  Script WholeRun() {
    int idle = 0;
    bool sideWindows = false;
    for (;;) {
      co_await Tutorials();
      const At at = Current();
      if (at == At::NONE) {
        if (++idle > kScreenFrames) {
          Stuck("a screen of the run");
          ok_ = false;
          co_return;
        }
        co_await Frames{1};
        continue;
      }
      idle = 0;
      if (at == At::SUMMARY) {
        ok_ = true;
        co_return;
      }
      if (at == At::PARTY) {
        floor_ = int(AppScreen<DskGameLobbyGUISingle>()->GetHero()->GetCurrentFloor());
        floorSuffix_ = "_floor" + std::to_string(floor_);
        co_await PartyScreen("party");
      } else if (at == At::BATTLE) {
        DskBattleControllerBase* controller = BattleController();
        auto* hero = controller ? Vyr::Cast<DskCharacterInstanceBase>(controller->GetLocalCharacter()) : nullptr;
        if (hero && hero->GetCurrentFloor() == 2 && !sideWindows) {
          sideWindows = true;
          co_await Until([] { return BattleScreen() && HeroMayAct(); }, "the second battle");
          // The turn's tutorials show over the hand first; they hold the pad until closed.
          co_await Frames{10};
          if (ok_) co_await Tutorials();
          if (ok_) co_await SideWindows();
        }
        if (ok_) co_await Battle();
      } else if (at == At::REWARDS) {
        co_await Rewards();
      } else if (at == At::LOCATION) {
        co_await Location();
      }
      if (!ok_) co_return;
    }
  }

  // The almanac, the hero's details, the pause menu and its options over a battle.
  Script SideWindows() {
    co_await Almanac();
    if (!ok_) co_return;
    co_await HeroDetails();
    if (!ok_) co_return;
    co_await PauseAndOptions();
  }

  // The almanac's completion counts of every class, by row.
  using Counts = std::vector<std::pair<const char*, DskAlmanacCompletionWidget::Count>>;
  static Counts Completion() {
    using W = DskAlmanacCompletionWidget;
    return {{"cards", W::CountCards(nullptr)},       {"artifacts", W::CountArtifacts(nullptr)},
            {"companions", W::CountCompanions()},    {"emotes", W::CountEmotes(nullptr)},
            {"outfits", W::CountOutfits(nullptr)},   {"voicelines", W::CountVoicelines(nullptr)},
            {"avatars", W::CountAvatars()},          {"monsters", W::CountMonsters()}};
  }

  // What the town's heroes billboard shows: each figure's look, as shown and as asked for.
  static void ReportTownHeroes(const char* when) {
    DskTownCharBillboard* billboard = DskTown::FindCharactersObject();
    if (!billboard) {
      Report("the town's heroes %s: no billboard", when);
      return;
    }
    std::string figures;
    for (DskCharacterWidget* figure : billboard->Widgets())
      figures += " [" + (figure ? figure->GetAnimObjPath() + " | " + figure->GetRequestedPath() : std::string("-")) + "]";
    DskCharacterSelectGUISingle* select = AppScreen<DskCharacterSelectGUISingle>();
    DskCharacterInstanceBase* hero = select ? select->GetSelectedCharacter() : nullptr;
    Report("the town's heroes %s: %zu figures%s; the hero's look %s", when, billboard->Widgets().size(),
           figures.c_str(), hero && hero->GetLook() ? hero->GetLook()->animObj.c_str() : "none");
  }

  // Back at the main menu after a won run: the unlocks in the almanac's completion and the town's heroes.
  void AfterTheRun() {
    const Counts now = Completion();
    int gained = 0;
    for (size_t i = 0; i < now.size(); ++i) {
      const DskAlmanacCompletionWidget::Count was =
          i < completionBefore_.size() ? completionBefore_[i].second : DskAlmanacCompletionWidget::Count{};
      gained += now[i].second.unlocked - was.unlocked;
      Report("the almanac's completion of %s: %d of %d, was %d of %d", now[i].first, int(now[i].second.unlocked),
             int(now[i].second.total), int(was.unlocked), int(was.total));
    }
    Report("the almanac's completion gained %d unlocks over the run", gained);
    ReportTownHeroes("after the run");
  }

  // D-pad up opens the almanac over the battle; RB and LB step to the next section and back, B
  // closes it and the battle's state takes the pad again.
  Script Almanac() {
    const auto almanac = [] { return OverlayWindow<DskAlmanacGUI>(); };
    co_await TapUntil(SDL_CONTROLLER_BUTTON_DPAD_UP, [&] { return almanac() != nullptr; }, "the almanac");
    if (!ok_) co_return;
    co_await Until(
        [&] { return almanac() && almanac()->IsContentReady() && ActivePadState<GamepadStateAlmanac>(); },
        "the almanac's sections");
    if (!ok_) co_return;
    const auto shown = [&]() -> Vyr::GUIWidget* {
      DskAlmanacFrame* frame = almanac() ? almanac()->GetAlmanacFrame() : nullptr;
      return frame ? frame->GetCurrentSectionWidget() : nullptr;
    };
    Report("the almanac is open after %d frames on section %d", frame_, int(almanac()->GetCurrentSection()));
    struct Shoulder {
      SDL_GameControllerButton button;
      const char* name;
      int32_t step;
    };
    static constexpr Shoulder kShoulders[] = {{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB", 1},
                                              {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB", -1}};
    for (const Shoulder& shoulder : kShoulders) {
      if (!almanac()) {
        Report("the almanac closed before %s", shoulder.name);
        ok_ = false;
        co_return;
      }
      const int32_t target = almanac()->GetCurrentSection() + shoulder.step;
      Vyr::GUIWidget* before = shown();
      co_await TapUntil(
          shoulder.button,
          [&] { return almanac() && almanac()->GetCurrentSection() == target && shown() && shown() != before; },
          "the almanac's next section");
      if (!ok_) co_return;
      Report("the almanac shows section %d after %s", int(target), shoulder.name);
    }
    co_await Frames{30};
    co_await Reached("almanac");
    co_await TapUntil(SDL_CONTROLLER_BUTTON_B, [&] { return !almanac(); }, "the almanac to close");
    if (!ok_) co_return;
    co_await Until([] { return ActivePadState<GamepadStateBattle>() != nullptr; }, "the battle to take the pad");
    if (!ok_) co_return;
    Report("the almanac is closed after %d frames, the battle has the pad", frame_);
  }

  // View opens the hero's details over the battle, B closes them.
  Script HeroDetails() {
    const auto details = [] { return OverlayWindow<DskCharacterDetailsGUI>(); };
    co_await TapUntil(SDL_CONTROLLER_BUTTON_BACK, [&] { return details() != nullptr; }, "the hero's details");
    if (!ok_) co_return;
    co_await Until([] { return ActivePadState<GamepadCharacterDetails>() != nullptr; }, "the details to take the pad");
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("character_details");
    co_await TapUntil(SDL_CONTROLLER_BUTTON_B, [&] { return !details(); }, "the hero's details to close");
    if (!ok_) co_return;
    co_await Until([] { return ActivePadState<GamepadStateBattle>() != nullptr; }, "the battle to take the pad again");
    if (!ok_) co_return;
    Report("the hero's details are closed after %d frames, the battle has the pad", frame_);
  }

  // Start opens the pause menu, its options button the options, B closes them, Start the menu.
  Script PauseAndOptions() {
    co_await TapUntil(SDL_CONTROLLER_BUTTON_START, [] { return OverlayWindow<DskPauseWindow>() != nullptr; },
                      "the pause menu");
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("pause");
    co_await Press(
        []() -> Vyr::GUIWidget* {
          DskPauseWindow* pause = OverlayWindow<DskPauseWindow>();
          return pause ? pause->GetButton(DskPauseWindow::OPTIONS) : nullptr;
        },
        "Options", [] { return OverlayWindow<DskOptionsWindow>() != nullptr; });
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("options");
    co_await TapUntil(SDL_CONTROLLER_BUTTON_B, [] { return !OverlayWindow<DskOptionsWindow>(); }, "the options to close");
    if (!ok_) co_return;
    if (OverlayWindow<DskPauseWindow>())
      co_await TapUntil(SDL_CONTROLLER_BUTTON_START, [] { return !OverlayWindow<DskPauseWindow>(); },
                        "the pause menu to close");
  }

  // The run ended quickly: Start opens the pause menu again, its abandon button asks for the hero's
  // retirement, and Y confirms it; the run summary comes.
  Script Abandon() {
    co_await TapUntil(SDL_CONTROLLER_BUTTON_START, [] { return OverlayWindow<DskPauseWindow>() != nullptr; },
                      "the pause menu again");
    if (!ok_) co_return;
    co_await Frames{30};
    const auto prompt = [] { return OverlayWindow<DskRetireCharacterFrame>(); };
    co_await Press(
        []() -> Vyr::GUIWidget* {
          DskPauseWindow* pause = OverlayWindow<DskPauseWindow>();
          return pause ? pause->GetButton(DskPauseWindow::ABANDON) : nullptr;
        },
        "Abandon", [&] { return prompt() != nullptr; });
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("abandon");
    co_await TapUntil(SDL_CONTROLLER_BUTTON_Y, [&] { return !prompt(); }, "the abandon to be confirmed");
  }

  // The unlock popup up, once it has its OK button.
  static DskUnlockFrame* ShownUnlock() {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    auto* shown = common ? Vyr::Cast<DskUnlockFrame>(
                               common->FindObject(nullptr, DskUnlockFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))
                         : nullptr;
    return shown && shown->GetOkButton() ? shown : nullptr;
  }
  // Each unlock popup up is photographed and closed by its OK, until none follows; `unlocks` counts them.
  // Over the run's details, whose focus keeps the pointer, the popup's OK is taken by Y.
  Script AnswerUnlocks(int& unlocks, std::function<bool()> pointerHeld = [] { return false; }) {
    ok_ = true;
    while (DskUnlockFrame* shown = ShownUnlock()) {
      Vyr::WeakRef frame(shown);
      co_await Frames{30};
      co_await Reached(("unlock_" + std::to_string(++unlocks)).c_str());
      // Answered once another popup shows or this one is gone: the last popup leaves none behind it,
      // and its weak reference is empty once it has faded out.
      const auto answered = [&] {
        auto* open = frame.GetAs<DskUnlockFrame>();
        return !open || ShownUnlock() != open;
      };
      if (pointerHeld())
        co_await TapUntil(SDL_CONTROLLER_BUTTON_Y, answered, "the unlock's OK over the run's details");
      else
        co_await Press([&]() -> Vyr::GUIWidget* {
          auto* open = frame.GetAs<DskUnlockFrame>();
          return open ? open->GetOkButton() : nullptr;
        }, "the unlock's OK", answered);
      if (!ok_) co_return;
      co_await Frames{10};
    }
  }

  // The run summary: its unlock popups answered, X opens the run's details, B closes them, Y goes on to
  // the menu.
  Script Summary() {
    const auto summary = [] { return OnScreen(SCREEN_BATTLE_SUMMARY) ? AppScreen<DskRunSummaryGUI>() : nullptr; };
    co_await Until([&] { return summary() && summary()->GetFrame(); }, "the run summary");
    if (!ok_) co_return;
    co_await Frames{60};
    floorSuffix_.clear();
    score_ = int32_t(summary()->GetInfo().totalScore);
    Report("the run summary is up: %s, floor %u, score %u, total score %u",
           summary()->GetInfo().defeated ? "defeated" : "won", summary()->GetInfo().floor,
           summary()->GetInfo().score, summary()->GetInfo().totalScore);
    co_await Reached("summary");
    // Unlock popups come over the summary on their own (the endless mode's with the summary itself)
    // and hold the pad until their OK: each is answered before the details open.
    int unlocks = 0;
    co_await AnswerUnlocks(unlocks);
    if (!ok_) co_return;
    const auto details = [&] {
      return summary() ? summary()->FindObject(nullptr, DskRunDetailsFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)
                       : nullptr;
    };
    co_await TapUntil(SDL_CONTROLLER_BUTTON_X, [&] { return details() != nullptr; }, "the run's details");
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("summary_details");
    for (int i = 0; i < 4 && details(); ++i) {
      co_await TapUntil(SDL_CONTROLLER_BUTTON_B, [&] { return !details() || ShownUnlock(); },
                        "the run's details to close");
      if (!ok_) co_return;
      co_await AnswerUnlocks(unlocks, [&] { return details() != nullptr; });
      if (!ok_) co_return;
    }
    if (details()) {
      ok_ = false;
      Stuck("the run's details to close");
      co_return;
    }
    // Y skips the summary's wait, then leaves it; each unlock the run earned is shown on the way.
    for (int i = 0; i < 40 && !MainMenuIdle(); ++i) {
      co_await AnswerUnlocks(unlocks);
      if (!ok_) co_return;
      if (MainMenuIdle()) break;
      if (summary()) co_await Tap(SDL_CONTROLLER_BUTTON_Y);
      co_await Until([&] { return MainMenuIdle() || ShownUnlock(); }, "the main menu after the run", 54, true);
    }
    ok_ = MainMenuIdle();
    if (!ok_) Stuck("the main menu after the run");
    Report("the main menu is up after the run, unlocks shown: %d", unlocks);
  }

  // ---- the statistics

  // The statistics screen's pad state while it is the one in front.
  static GamepadStateStatistics* StatisticsState() {
    DuskvaneGame* game = DuskvaneGame::Instance();
    auto* gamepad =
        game ? Vyr::Cast<GamepadController>(game->FindObject("Gamepad", nullptr, DuskvaneGame::SERVICES)) : nullptr;
    if (!gamepad || gamepad->GetStates().empty()) return nullptr;
    return dynamic_cast<GamepadStateStatistics*>(gamepad->GetStates().front().get());
  }
  // The frame on the statistics screen that the pad works on through a focus of this class, or null
  // while another focus (or none) has the pad.
  template <class Focus>
  static auto PadStatistics() -> decltype(std::declval<Focus&>().GetFrame()) {
    GamepadStateStatistics* state = OnScreen(SCREEN_STATISTICS) ? StatisticsState() : nullptr;
    auto* focus = state ? dynamic_cast<Focus*>(state->focus.get()) : nullptr;
    return focus ? focus->GetFrame() : nullptr;
  }
  static Vyr::Object* StatisticsMenu() {
    auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
    return menu ? menu->FindObject(nullptr, DskStatisticsFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE) : nullptr;
  }
  static bool MainMenuIdle() { return AppScreen<DskMainMenuGUI>("Main Menu") && NavigatorIdle(); }

  // The statistics from the main menu, each of their screens reached by the pad and left by B: the
  // general statistics, the run history sorted and the run's details opened from it, the
  // leaderboards with a filter changed.
  Script Statistics() {
    co_await Reached("game_menu_after_run");
    co_await StatisticsSection(DskStatisticsFrame::GENERAL, "General", true);
    if (!ok_) co_return;
    co_await Until([] { return PadStatistics<GamepadStateStatisticsGeneral>() != nullptr; }, "the general statistics");
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("statistics");
    co_await TapUntil(SDL_CONTROLLER_BUTTON_B, &MainMenuIdle, "the general statistics to close", 12);
    if (!ok_) co_return;
    co_await RunHistory();
    if (!ok_) co_return;
    co_await Leaderboards();
  }

  // The statistics menu opened over the main menu, then its section's button pressed: the statistics
  // screen is on its way.
  Script StatisticsSection(DskStatisticsFrame::EventId section, const char* name, bool shootMenu) {
    co_await Press(
        [] {
          auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
          return menu ? menu->GetButton(DskMainMenuGUI::STATISTICS) : nullptr;
        },
        "Statistics", [] { return StatisticsMenu() != nullptr; });
    if (!ok_) co_return;
    co_await Frames{30};
    if (shootMenu) co_await Reached("statistics_menu");
    co_await Press(
        [section]() -> Vyr::GUIWidget* {
          auto* menu = Vyr::Cast<DskStatisticsFrame>(StatisticsMenu());
          return menu ? menu->GetButton(section) : nullptr;
        },
        name, [] { return !NavigatorIdle() || OnScreen(SCREEN_STATISTICS); });
  }

  // The run history: RB puts the pad's mark on the next sort button and Y sorts by it, Y again turns
  // its order; A on the run's row opens its details, B closes them, B leaves the history.
  Script RunHistory() {
    co_await StatisticsSection(DskStatisticsFrame::HISTORY, "History", false);
    if (!ok_) co_return;
    const auto history = [] { return PadStatistics<GamepadStateStatisticsRunHistory>(); };
    const auto runs = [&] { return history() ? history()->GetList() : nullptr; };
    const auto row = [&]() -> Vyr::GUIWidget* {
      OrvWidgetList* list = runs() ? runs()->GetRowList() : nullptr;
      if (!list) return nullptr;
      for (Vyr::GUIWidget* child : list->Widgets().Members())
        if (auto* run = Vyr::Cast<DskRunHistoryWidget>(child)) return run->GetDetailsButton();
      return nullptr;
    };
    co_await Until([&] { return row() != nullptr; }, "the run history's rows");
    if (!ok_) co_return;
    Report("the run history holds %zu run", runs()->GetRuns(runs()->GetView()).size());
    const auto sortedBy = [&]() -> DskRunSortButton* {
      if (!history()) return nullptr;
      for (const Vyr::StrongRef<DskRunSortButton>& button : history()->GetSortButtons())
        if (button->IsActive()) return button.Get();
      return nullptr;
    };
    const auto marked = [&] { return history() ? history()->GetPadFocusedSortButton() : nullptr; };
    const std::string before = sortedBy() ? sortedBy()->GetName() : "";
    co_await TapUntil(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                      [&] { return marked() && marked()->GetName() != before; }, "the pad's mark on the next sort button");
    if (!ok_) co_return;
    co_await TapUntil(SDL_CONTROLLER_BUTTON_Y, [&] { return sortedBy() && sortedBy() == marked(); },
                      "the history to be sorted by the marked button");
    if (!ok_) co_return;
    const bool direction = sortedBy()->GetDirection();
    co_await TapUntil(SDL_CONTROLLER_BUTTON_Y, [&] { return sortedBy() && sortedBy()->GetDirection() != direction; },
                      "the history's order to turn");
    if (!ok_) co_return;
    Report("the run history is sorted by pad: by %s (was %s), direction %d then %d", sortedBy()->GetName().c_str(),
           before.c_str(), int(direction), int(sortedBy()->GetDirection()));
    co_await Frames{20};
    co_await Reached("statistics_history");

    const auto details = [] { return PadStatistics<GamepadStateStatisticsRunDetails>(); };
    co_await Press(row, "the run's details button", [&] { return details() != nullptr; });
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("statistics_details");
    co_await TapUntil(SDL_CONTROLLER_BUTTON_B, [&] { return history() != nullptr; }, "the run's details to close");
    if (!ok_) co_return;
    co_await Frames{20};
    co_await TapUntil(SDL_CONTROLLER_BUTTON_B, &MainMenuIdle, "the run history to close", 12);
  }

  // The leaderboards: the directional pad's up opens the mode box, the stick walks to its other entry
  // and A takes it; B closes the statistics.
  Script Leaderboards() {
    co_await StatisticsSection(DskStatisticsFrame::RANKING, "Ranking", false);
    if (!ok_) co_return;
    const auto boards = [] { return PadStatistics<GamepadStateStatisticsLeaderboards>(); };
    co_await Until([&] { return boards() && !boards()->IsWaiting(); }, "the leaderboards");
    if (!ok_) co_return;
    if (goal_ == Goal::WHOLE_RUN) {
      // The board the leaderboards open on holds the run's upload.
      co_await Frames{20};
      std::string scores;
      for (const DskLeaderboardRow& row : boards()->GetRows())
        scores += " " + std::to_string(row.score) + " (" + row.className + ")";
      Report("the leaderboards list %zu rows, the run's score %d:%s", boards()->GetRows().size(), int(score_),
             scores.c_str());
    }
    const auto mode = [&] { return boards() ? boards()->GetCombo(DskLeaderboardsFrame::MODE_COMBO) : nullptr; };
    const auto list = [&] { return mode() ? mode()->GetOpenList() : nullptr; };
    const int32_t before = mode() ? mode()->GetChoice() : 0;
    co_await TapUntil(SDL_CONTROLLER_BUTTON_DPAD_UP, [&] { return list() != nullptr; }, "the mode box to open");
    if (!ok_) co_return;
    const auto onOther = [&] {
      Vyr::GUIWidget* hovered = list() ? list()->GetHoveredRow() : nullptr;
      return hovered && hovered->GetEventId() != before;
    };
    for (int i = 0; i < 4 && !onOther(); ++i) {
      co_await Nudge(0, -1);
      co_await Until(onOther, "the mode box's other entry", 20, true);
    }
    if (!onOther()) {
      Stuck("the mode box's other entry");
      ok_ = false;
      co_return;
    }
    co_await TapUntil(SDL_CONTROLLER_BUTTON_A, [&] { return mode() && mode()->GetChoice() != before; },
                      "the mode filter to change");
    if (!ok_) co_return;
    Report("the leaderboards' mode filter is changed by pad: %d, was %d", int(mode()->GetChoice()), int(before));
    co_await Until([&] { return boards() && !list(); }, "the mode box to close", 120);
    if (!ok_) co_return;
    co_await Frames{30};
    co_await Reached("statistics_leaderboards");
    co_await TapUntil(SDL_CONTROLLER_BUTTON_B, &MainMenuIdle, "the statistics to close", 12);
  }

  // The feedback window from the main menu's View button, filled by the pad: A opens the topic list
  // and takes its first topic, A takes the first mood and focuses the description, which comes as
  // text input (the pad's own keyboard exists only under Steam Input); A on the submit button sends
  // the form, whose answer the window shows before it slides out.
  Script Feedback() {
    const auto window = []() -> OrvFeedbackWindow* {
      OrvFeedbackWindow* shown = OrvFeedbackWindow::Instance();
      return shown && !shown->IsClosing() ? shown : nullptr;
    };
    co_await TapUntil(SDL_CONTROLLER_BUTTON_BACK, [&] { return window() && window()->GetSlide() >= 1; },
                      "the feedback window");
    if (!ok_) co_return;
    co_await Frames{10};
    co_await Press([&]() -> Vyr::GUIWidget* { return window() ? window()->GetTopicBox() : nullptr; }, "the topic box",
                   [&] { return window() && window()->IsTopicListOpen(); });
    if (!ok_) co_return;
    co_await Frames{10};
    co_await Press([&]() -> Vyr::GUIWidget* { return window() ? window()->GetTopicRow(0) : nullptr; }, "the first topic",
                   [&] { return window() && window()->GetTopic() == 0 && !window()->IsTopicListOpen(); });
    if (!ok_) co_return;
    co_await Frames{10};
    co_await Press([&]() -> Vyr::GUIWidget* { return window() ? window()->GetMoodBox(0) : nullptr; }, "the first mood",
                   [&] { return window() && window()->GetAttitude() == 0; });
    if (!ok_) co_return;
    const auto description = [&] { return window() ? window()->GetDescriptionBox() : nullptr; };
    co_await Press([&]() -> Vyr::GUIWidget* { return description(); }, "the description",
                   [&] { return Vyr::GUIWidget::HasFocus(description()); });
    if (!ok_) co_return;
    co_await TypeOnPadKeyboard(kFeedbackText);
    if (!ok_) co_return;
    co_await Until([&] { return description() && description()->GetLabel() == kFeedbackText; }, "the description's text",
                   60);
    if (!ok_) co_return;
    co_await Reached("feedback_form");
    co_await Press(
        [&]() -> Vyr::GUIWidget* { return window() ? OrvFindChild<Vyr::GUIButton>(window(), "btnSubmit") : nullptr; },
        "Submit", [&] { return window() && window()->IsUploading(); });
    if (!ok_) co_return;
    const auto answer = [&]() -> std::string {
      Vyr::GUITextWidget* result = OrvFeedbackWindow::Instance() ? OrvFeedbackWindow::Instance()->GetResultLabel() : nullptr;
      return result && result->GetColor().a() != 0 ? result->GetLabel() : std::string();
    };
    co_await Until([&] { return !answer().empty(); }, "the feedback's answer", 1200);
    if (!ok_) co_return;
    Report("the feedback is answered: %s", answer().c_str());
    co_await Reached("feedback");
    co_await Until([] { return !OrvFeedbackWindow::Instance(); }, "the feedback window to close", 600);
  }

  // The text typed key by key on the on-screen keyboard the box opened: the d-pad walks to each key,
  // X switches the case, Y types a space, A types the key and Start hands the text to the box.
  Script TypeOnPadKeyboard(const std::string& text) {
    co_await Until([] { return Vyr::GUIPadKeyboard::Current() != nullptr; }, "the pad's keyboard");
    if (!ok_) co_return;
    Report("the pad's keyboard opened for \"%s\"", Vyr::GUIPadKeyboard::Current()->Description().c_str());
    const auto& rows = Vyr::GUIPadKeyboard::Rows();
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == ' ') {
        co_await Tap(SDL_CONTROLLER_BUTTON_Y);
        continue;
      }
      int wantRow = -1, wantCell = -1;
      bool upper = false;
      for (int row = 0; row < static_cast<int>(rows.size()) && wantRow < 0; ++row)
        for (int k = 0, cell = 0; k < static_cast<int>(rows[row].size()); cell += rows[row][k].span, ++k) {
          const Vyr::GUIPadKeyboard::Key& key = rows[row][k];
          if (key.command != Vyr::GUIPadKeyboard::TYPE || (key.lower != c && key.upper != c)) continue;
          wantRow = row;
          wantCell = cell;
          upper = key.lower != c;
          break;
        }
      if (wantRow < 0) {
        Report("no key on the pad's keyboard types '%c'", c);
        ok_ = false;
        co_return;
      }
      const auto keyboard = [] { return Vyr::GUIPadKeyboard::Current(); };
      for (int steps = 0; keyboard() && keyboard()->Row() != wantRow && steps < 10; ++steps)
        co_await Tap(keyboard()->Row() < wantRow ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
      for (int steps = 0; keyboard() && keyboard()->Cell() != wantCell && steps < 12; ++steps)
        co_await Tap(keyboard()->Cell() < wantCell ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
      if (keyboard() && keyboard()->IsUpperCase() != upper) co_await Tap(SDL_CONTROLLER_BUTTON_X);
      if (!keyboard() || keyboard()->Row() != wantRow || keyboard()->Cell() != wantCell) {
        Report("the pad's keyboard did not follow the d-pad to '%c'", c);
        ok_ = false;
        co_return;
      }
      co_await Tap(SDL_CONTROLLER_BUTTON_A);
      if (i == 2) co_await Reached("pad_keyboard");
    }
    ok_ = Vyr::GUIPadKeyboard::Current() && Vyr::GUIPadKeyboard::Current()->Text() == text;
    if (!ok_) {
      Report("the pad's keyboard holds \"%s\"",
             Vyr::GUIPadKeyboard::Current() ? Vyr::GUIPadKeyboard::Current()->Text().c_str() : "(closed)");
      co_return;
    }
    co_await Tap(SDL_CONTROLLER_BUTTON_START);
    co_await Until([] { return Vyr::GUIPadKeyboard::Current() == nullptr; }, "the pad's keyboard to close");
  }

  // The main menu's back to the launcher: the game goes and the launcher's menu comes again.
  Script BackToLauncher() {
    co_await Press(
        [] {
          auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
          return menu ? menu->GetButton(DskMainMenuGUI::BACK) : nullptr;
        },
        "Back to the Launcher", [] { return !AppScreen<DskMainMenuGUI>("Main Menu"); });
    if (!ok_) co_return;
    co_await Until([] { return !DuskvaneGame::Instance() && !OrvGameBase::Instance() && LauncherMenu(); },
                   "the launcher menu again");
    if (!ok_) co_return;
    co_await Frames{60};
    co_await Reached("launcher_again");
  }

  const fs::path shots_;
  const Goal goal_;
  const uint32_t seed_;
  // Appended to each shot's name: the floor on a whole run.
  std::string floorSuffix_;
  // The almanac's completion as the run began, and the run's total score on its summary.
  Counts completionBefore_;
  int32_t score_ = 0;
  VyrTest::VirtualPad pad_;
  std::optional<Script> script_;
  int frame_ = 0, floor_ = 1;
  bool ok_ = false, done_ = false;
};


// Made-up keys of the lengths the game takes.
constexpr const char* kAnalyticsGameKey = "padroadpadroadpadroadpadroad0032";
constexpr const char* kAnalyticsSecretKey = "padroadsecretpadroadsecretpadroadsecret4";
constexpr const char* kAnalyticsPath = "/analytics";
constexpr const char* kFeedbackPath = "/feedback";
constexpr const char* kNewsletterPath = "/newsletter";


// What the server heard: the analytics batches carry the won battle, the run's end (abandoned or won)
// and its times, and one feedback form came, with what the pad chose and the text entered.
void ExpectServicesHeard(const std::vector<VyrTest::HttpRequest>& requests, Goal goal) {
  const std::string events = std::string(kAnalyticsPath) + "/v2/" + kAnalyticsGameKey + "/events";
  std::map<std::string, double> designs;  // event id: value
  std::vector<std::string> progressions;
  std::vector<const VyrTest::HttpRequest*> forms;
  for (const VyrTest::HttpRequest& request : requests) {
    if (request.path == kFeedbackPath) {
      EXPECT_EQ(request.method, "POST");
      forms.push_back(&request);
      continue;
    }
    EXPECT_EQ(request.path, events) << "no other address is asked";
    const nlohmann::json batch = nlohmann::json::parse(VyrTest::Inflate(request.body), nullptr, false);
    ASSERT_TRUE(batch.is_array()) << "a batch is a list of events";
    for (const nlohmann::json& event : batch) {
      const std::string category = event.value("category", ""), id = event.value("event_id", "");
      if (category == "design") designs[id] = event.value("value", -1.0);
      if (category == "progression") progressions.push_back(id);
    }
  }
  const auto ending = [](const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  const auto design = [&](const std::string& start, const std::string& end) -> std::optional<double> {
    for (const auto& [id, value] : designs)
      if (id.rfind(start, 0) == 0 && ending(id, end)) return value;
    return std::nullopt;
  };
  EXPECT_TRUE(std::any_of(progressions.begin(), progressions.end(),
                          [&](const std::string& id) { return id.rfind("Complete:", 0) == 0 && ending(id, ":battle"); }))
      << "the won battle's progression";
  EXPECT_EQ(design("floorData:", ":floor_ended"), 1.0) << "the won battle's floor";
  const bool won = goal == Goal::WHOLE_RUN;
  EXPECT_EQ(design("runData:", ":retire"), won ? 0.0 : 1.0) << "the run's end: retired";
  EXPECT_EQ(design("runData:", ":win"), won ? 1.0 : 0.0) << "the run's end: won";
  for (const char* time : {"runData:runtime:playtime", "runData:runtime:waittime", "runData:runtime:totaltime"})
    EXPECT_TRUE(designs.count(time)) << time;

  ASSERT_EQ(forms.size(), 1u) << "one feedback form";
  const std::string& form = forms.front()->body;
  EXPECT_NE(forms.front()->headers.at("content-type").find("multipart/form-data"), std::string::npos);
  const auto field = [&](const std::string& name, const std::string& value) {
    const size_t at = form.find("name=\"" + name + "\"");
    return at != std::string::npos && form.find("\r\n\r\n" + value + "\r\n", at) != std::string::npos;
  };
  EXPECT_TRUE(field("topic", OrvFeedbackWindow::TopicValue(0))) << form;
  EXPECT_TRUE(field("attitude", OrvFeedbackWindow::MoodValue(0))) << form;
  EXPECT_TRUE(field("message", kFeedbackText)) << form;
}

}  // namespace

std::string SizeOf(const Resolution& r) { return std::to_string(r.width) + "x" + std::to_string(r.height); }

PadRun RunPadRoad(const fs::path& scratch, const Resolution& resolution, Goal goal,
                         uint32_t seed, unsigned alarmSeconds, uint32_t framesPerSecond) {
  PadRun played;
  played.size = SizeOf(resolution);
  played.shots = scratch / "screens";
  fs::create_directories(played.shots);
  VyrTest::ProgramRun run;
  run.data = GameProgram::Folder();
  run.scratch = scratch;
  // The player's consent to analytics is the custom setting the options' checkbox writes (on unless
  // switched off); it is given here as the settings file holds it.
  run.customSettings = {"skip_fade_transitions = \"1\"", "enable_game_analytics = \"1\""};
  run.resolution = played.size;
  run.alarmSeconds = alarmSeconds;
  // The player reads widgets, never pixels, but for the screens it photographs.
  run.skipUnseenFrames = true;
  // The services' addresses lead to a server of this process that takes everything; the settings
  // live in the child's environment only. The other service addresses are empty, whatever this
  // process was given: nothing of the run goes anywhere else.
  VyrTest::LocalHttpServer server(
      [](const VyrTest::HttpRequest&) { return std::optional<std::string>(VyrTest::LocalHttpServer::Response(200, "{}")); });
  run.environment = {
      {"DSK_ANALYTICS_GAME_KEY", kAnalyticsGameKey},
      {"DSK_ANALYTICS_SECRET_KEY", kAnalyticsSecretKey},
      {"DSK_ANALYTICS_URL", server.Url(kAnalyticsPath)},
      {"ORV_FEEDBACK_UPLOAD_URL", server.Url(kFeedbackPath)},
      {"ORV_NEWSLETTER_URL", server.Url(kNewsletterPath)},
      {"ORV_NEWSLETTER_KEY", "made-up-newsletter-key"},
      {"ORV_NEWSLETTER_LIST_ID", "made-up-list"},
      {"ORV_NEWSLETTER_PAGE_URL", server.Url(kNewsletterPath)},
      {"ORV_LAUNCHER_CONFIG_URL", ""},
      {"ORV_SUPPORTERS_LIST_URL", ""},
      {"ORV_SUPPORTERS_PORTAL_URL", ""},
      {"ORV_PRIVACY_POLICY_URL", ""},
      {"ORV_FEEDBACK_SERVICE_URL", ""},
  };
  // The client sends at once what its store kept from an earlier run, and the store's default place is
  // the program's folder, which the other size's run shares: each run keeps a fresh store of its own,
  // so that its server hears that run only.
  const fs::path store = scratch / "analytics_store";
  const fs::path shots = played.shots;
  played.result = VyrTest::RunProgramInChild(
      run,
      [shots, store, goal, seed, framesPerSecond] {
        Analytics::SetWritablePath(store.string());
        d3d9::SetBackend(d3d9::Backend::OpenGL);
        SteppedClock::Use(framesPerSecond);
        return new PadRoadPlayer(shots, goal, seed);
      },
      [](Vyr::Object* player) { return static_cast<PadRoadPlayer*>(player)->finished; });
  played.requests = server.Requests();
  return played;
}

void ExpectRoadPlayed(const PadRun& run, Goal goal) {
  const VyrTest::ProgramResult& result = run.result;
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  EXPECT_EQ(result.exitCode, 0) << result.Tail();
  for (const std::string& line : result.lines) EXPECT_EQ(line.find(" E. "), std::string::npos) << line;
  constexpr const char* kStatisticsFocus[] = {
      "Enter: GamepadStateStatisticsGeneral",     "Leave: GamepadStateStatisticsGeneral",
      "Enter: GamepadStateStatisticsRunHistory",  "Leave: GamepadStateStatisticsRunHistory",
      "Enter: GamepadStateStatisticsRunDetails",  "Leave: GamepadStateStatisticsRunDetails",
      "Enter: GamepadStateStatisticsRunHistory",  "Leave: GamepadStateStatisticsRunHistory",
      "Enter: GamepadStateStatisticsLeaderboards", "Leave: GamepadStateStatisticsLeaderboards",
      "GamepadStateStatistics deactivated"};
  size_t at = 0;
  for (const char* line : kStatisticsFocus) {
    while (at < result.lines.size() && result.lines[at].find(line) == std::string::npos) ++at;
    if (at == result.lines.size()) {
      ADD_FAILURE() << "\"" << line << "\" is not logged in its turn";
      break;
    }
    ++at;
  }
  if (const std::vector<std::string> stuck = result.Reported(kTag, "stuck "); !stuck.empty())
    std::printf("the road stopped: %s\n", stuck.front().c_str());
  for (const std::string& line : result.Reported(kTag, "reached ")) {
    const std::string name = line.substr(8, line.find(" after") - 8);
    EXPECT_TRUE(result.Contains(std::string(kTag) + "shot " + name + "_" + run.size + ": 1")) << name;
    EXPECT_TRUE(fs::exists(run.shots / (name + "_" + run.size + ".png"))) << name;
  }
  for (const std::string& finding : result.Reported(kTag, "finding on ")) ADD_FAILURE() << finding;
  ExpectServicesHeard(run.requests, goal);
}

void ExpectSteps(const VyrTest::ProgramResult& result, const Step* steps, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    EXPECT_FALSE(result.Reported(kTag, steps[i].report).empty()) << steps[i].report << "\n" << result.Tail();
    if (steps[i].state) {
      EXPECT_TRUE(result.Contains(std::string(steps[i].state) + " activated")) << steps[i].state;
    }
  }
}

}  // namespace PadRoad
