// The single-player road played in the built program by a player at the keyboard: every step that a
// key takes is taken by a key posted to the window, on OpenGL under SDL's offscreen driver with a
// stepped clock and a fresh user folder. A step no key takes is clicked by posted mouse input and
// reported as "no key for <step>", so the test lists what a keyboard alone cannot do. The watcher
// reads widgets to know when a screen is ready; it never calls what acts. Every screen reached is
// shot and audited.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/root.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_camera.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/coop_screens/game_lobby_gui_single.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/common/pause_window.h"
#include "launcher/app/app.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/pedestal.h"
#include "platform/d3d9/d3d9.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/game/screens/core/stepped_clock.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "Key road: ";

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

using ScreenWatch::AppScreen;
using ScreenWatch::LauncherMenu;
using ScreenWatch::NavigatorIdle;
using ScreenWatch::OwnPedestal;

struct Key {
  SDL_Scancode scancode;
  SDL_Keycode code;
  const char* name;
};
constexpr Key kEnter{SDL_SCANCODE_RETURN, SDLK_RETURN, "Enter"};
constexpr Key kEscape{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Escape"};
constexpr Key kSpace{SDL_SCANCODE_SPACE, SDLK_SPACE, "Space"};
constexpr Key kOne{SDL_SCANCODE_1, SDLK_1, "1"};
constexpr Key kI{SDL_SCANCODE_I, SDLK_i, "I"};
constexpr Key kE{SDL_SCANCODE_E, SDLK_e, "E"};
constexpr Key kZ{SDL_SCANCODE_Z, SDLK_z, "Z"};
constexpr Key kX{SDL_SCANCODE_X, SDLK_x, "X"};
constexpr Key kJ{SDL_SCANCODE_J, SDLK_j, "J"};
constexpr Key kLeft{SDL_SCANCODE_LEFT, SDLK_LEFT, "Left"};
constexpr Key kRight{SDL_SCANCODE_RIGHT, SDLK_RIGHT, "Right"};
constexpr Key kUp{SDL_SCANCODE_UP, SDLK_UP, "Up"};
constexpr Key kDown{SDL_SCANCODE_DOWN, SDLK_DOWN, "Down"};

// A card class's target type: aimed at one monster (the rest need no aim).
constexpr uint8_t kAimedAtAMonster = 2;

// An object shown over the screens: in the common GUI or, while there is none, in the application.
template <class T>
T* Overlay() {
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    if (auto* found = Vyr::Cast<T>(common->FindObject(nullptr, T::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)))
      return found;
  return AppScreen<T>();
}

// The watchers' common steps: a key script or a click under way, screenshots and audits, the stage
// clock that stops a run stuck for a minute.
class KeyPlayer : public Vyr::Object {
 public:
  KeyPlayer(const char* name, fs::path captures) : Vyr::Object(name), captures_(std::move(captures)) {}
  bool finished = false;

 protected:
  // True while an earlier step still takes its frames.
  bool Busy(Vyr::VyrTime dt) {
    elapsed_ += dt;
    stageTime_ += dt;
    if (stageTime_ > 60) {
      Report("%sstuck at stage %d for a minute; %s", VyrTest::kStallMark, stage_, ScreenWatch::Describe().c_str());
      Quit();
      return true;
    }
    if (script_) {
      if (script_->Step()) return true;
      script_.reset();
    }
    if (pointer_.Busy()) {
      pointer_.Step();
      return true;
    }
    return camera() && camera()->Pending();
  }

  void Press(const Key& key, const char* what, int heldFrames = 2) {
    Report("key %s: %s", key.name, what);
    script_.emplace(pointer_.Pressed(key.scancode, key.code, heldFrames));
  }

  // A step that has no key: taken by the mouse, and reported.
  void ClickWithoutKey(Vyr::GUIWidget* widget, const char* what) {
    Report("no key for %s", what);
    if (!pointer_.Click(widget, what)) Quit();
  }

  // The screen drawn next is written as "<name>_<w>x<h>.png"; its widgets are audited now.
  void Shoot(const char* name) {
    RoadPlayer::Camera::Ensure(kTag, captures_)->Request(name);
    for (const std::string& finding : RoadPlayer::AuditScreen()) Report("%s audit: %s", name, finding.c_str());
  }

  void Next(int stage) {
    stage_ = stage;
    stageTime_ = 0;
  }

  int Quit() {
    quit_ = true;
    RoadPlayer::Camera::Remove();
    Vyr::PostQuit();
    return 1;
  }

  RoadPlayer::Camera* camera() { return RoadPlayer::Camera::Ensure(kTag, captures_); }

  const fs::path captures_;
  RoadPlayer::Pointer pointer_{kTag};
  std::optional<VyrTest::FrameScript> script_;
  int stage_ = 0;
  float elapsed_ = 0, stageTime_ = 0;
  bool quit_ = false;
};

// ---- the launcher's opening, skipped by holding a key

class OpeningWatcher : public KeyPlayer {
 public:
  explicit OpeningWatcher(fs::path captures) : KeyPlayer("key opening watcher", std::move(captures)) {}

  int Update(Vyr::VyrTime dt) override {
    if (finished || quit_ || Busy(dt)) return 1;
    OrvMainMenu* menu = OrvMainMenu::Instance();
    switch (stage_) {
      case WAIT:
        // The opening plays while the pedestals have not come yet.
        if (!menu || menu->GetPedestalTimer() <= 3.5f || stageTime_ < 1.0f) return 1;
        Report("the launcher opening plays, pedestals in %.1f s", menu->GetPedestalTimer());
        VyrTest::PostedInput::Key(kSpace.scancode, kSpace.code, true);
        Next(HOLD);
        return 1;
      case HOLD:
        if (!menu || !menu->IsSkipped()) return 1;
        VyrTest::PostedInput::Key(kSpace.scancode, kSpace.code, false);
        Report("the opening was skipped by holding Space for %.1f s", stageTime_);
        Next(SHOWN);
        return 1;
      case SHOWN:
        if (!menu || stageTime_ < 1.5f) return 1;
        Shoot("launcher_menu");
        Next(DONE);
        return 1;
      case DONE:
        finished = true;
        return Quit();
    }
    return 1;
  }

 private:
  enum Stage { WAIT, HOLD, SHOWN, DONE };
};

// ---- the game's road

class GameWatcher : public KeyPlayer {
 public:
  // Where the road starts: the game's main menu (the launcher skipped by a setting), or the launcher's
  // opening; and where it ends: among the run summary's unlocks, or at the first floor's hand.
  enum class Start { GAME_MENU, LAUNCHER };
  enum class Goal { SUMMARY, FIRST_FLOOR };
  GameWatcher(fs::path captures, Start start, Goal goal)
      : KeyPlayer("key road watcher", std::move(captures)), goal_(goal) {
    DskGameLayer::Bind();
    if (start == Start::LAUNCHER) Next(OPENING);
  }

  int Update(Vyr::VyrTime dt) override {
    if (finished || quit_ || Busy(dt)) return 1;
    if (wait_ > 0) {
      --wait_;
      return 1;
    }
    // A tutorial holds the screen's input until the player closes it: Escape closes a popup.
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
      if (Vyr::Object* tutorial = common->GetCurrentTutorial()) {
        if (Vyr::Cast<DskTutorialFrame>(tutorial)) {
          Press(kEscape, "closes the tutorial");
          wait_ = 10;
          return 1;
        }
        if (Vyr::Cast<DskContextualTutorialFrame>(tutorial)) {
          Press(kEscape, "closes the tutorial popup");
          wait_ = 10;
          return 1;
        }
      }
    switch (stage_) {
      case OPENING: return InOpening();
      case LAUNCH: return Launching();
      case INTRO: return InIntro();
      case MENU: return AtMenu();
      case MODE: return AtModes();
      case SELECT: return AtSelect();
      case CREATE: return AtCreate();
      case SELECT_AGAIN: return AtSelectAgain();
      case LOBBY: return AtLobby();
      case BATTLE: return AtBattle();
      case ALMANAC: return InAlmanac();
      case PAUSE: return InPause();
      case PILES: return AtPiles();
      case CAMERA: return PanningTheCamera();
      case PICK: return Picking();
      case LOSING: return Losing();
      case ABANDON: return Abandoning();
      case SUMMARY: return AtSummary();
      case MENU_AGAIN: return AtMenuAgain();
    }
    return 1;
  }

 private:
  enum Stage { MENU, MODE, SELECT, CREATE, SELECT_AGAIN, LOBBY, BATTLE, ALMANAC, PAUSE, PILES, CAMERA, PICK, LOSING,
              ABANDON, SUMMARY, MENU_AGAIN, OPENING, LAUNCH, INTRO };
  static constexpr int kTurnsEnded = 2, kUnlocksTaken = 3;

  // A step whose screen did not answer within a few seconds is taken again.
  bool Again(float after = 3.0f) {
    if (stageTime_ - lastStep_ < after) return false;
    lastStep_ = stageTime_;
    return true;
  }
  void Go(int stage) {
    Next(stage);
    lastStep_ = -10;
    shot_ = settling_ = false;
  }
  // Each screen once, a second after it is first ready: its frames fade and slide in.
  bool ShotOnce(const char* name) {
    if (shot_) return false;
    if (!settling_) {
      settling_ = true;
      wait_ = 60;
      return true;
    }
    settling_ = false;
    shot_ = true;
    Shoot(name);
    return true;
  }

  // ---- the launcher

  // The opening is skipped by holding Space, as the launcher's own road does.
  int InOpening() {
    OrvMainMenu* menu = LauncherMenu();
    if (!menu) return 1;
    if (!holding_) {
      if (menu->GetPedestalTimer() <= 3.5f || stageTime_ < 1.0f) return 1;
      VyrTest::PostedInput::Key(kSpace.scancode, kSpace.code, true);
      holding_ = true;
      return 1;
    }
    if (!menu->IsSkipped()) return 1;
    VyrTest::PostedInput::Key(kSpace.scancode, kSpace.code, false);
    holding_ = false;
    Report("the launcher opening was skipped by holding Space");
    Go(LAUNCH);
    return 1;
  }

  // The game's own pedestal opens by itself; Enter starts the game from it.
  int Launching() {
    if (OrvGameIntroPlayer::Instance() || DuskvaneGame::Instance()) {
      Report("the game is launched");
      Go(INTRO);
      return 1;
    }
    OrvMainMenu* menu = LauncherMenu();
    OrvPedestal* own = OwnPedestal();
    if (!menu || !own || !menu->IsMenuShown() || menu->GetDialog() || !own->open || own->openProgress < 1.0f) return 1;
    if (own->launching) return 1;
    if (ShotOnce("launcher_pedestal_open")) return 1;
    if (Again()) Press(kEnter, "starts the game from its pedestal");
    return 1;
  }

  // A first launch plays the game's intro, skipped by holding Space.
  int InIntro() {
    if (OrvGameIntroPlayer::Instance()) {
      if (!holding_) {
        Report("the game's intro plays");
        VyrTest::PostedInput::Key(kSpace.scancode, kSpace.code, true);
        holding_ = true;
      }
      return 1;
    }
    if (holding_) {
      VyrTest::PostedInput::Key(kSpace.scancode, kSpace.code, false);
      holding_ = false;
      Report("the game's intro was skipped by holding Space");
    }
    if (!AppScreen<DskMainMenuGUI>("Main Menu")) return 1;
    Go(MENU);
    return 1;
  }

  // ---- the game

  int AtMenu() {
    auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
    if (!menu || !NavigatorIdle()) return 1;
    if (AppScreen<DskDisclaimerWindow>()) {
      if (!noticeShot_) {
        if (ShotOnce("notice")) return 1;
        noticeShot_ = true;
        shot_ = false;
      }
      if (Again()) Press(kEscape, "closes the notice");
      return 1;
    }
    if (ShotOnce("main_menu")) {
      if (shot_) Report("the main menu is up after %.1f s", elapsed_);
      return 1;
    }
    if (Modes()) Go(MODE);
    else if (Again()) Press(kEnter, "Singleplayer");
    return 1;
  }

  // The game-mode chooser opens inside the main menu.
  static DskGameModeGUI* Modes() {
    auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
    return menu ? Vyr::Cast<DskGameModeGUI>(menu->FindObject(nullptr, DskGameModeGUI::StaticClass())) : nullptr;
  }

  int AtModes() {
    DskGameModeGUI* modes = Modes();
    if (AppScreen<DskCharacterSelectGUISingle>()) {
      Go(SELECT);
      return 1;
    }
    if (!modes || modes->GetOptions().empty() || !NavigatorIdle()) return 1;
    if (ShotOnce("game_modes")) {
      if (shot_) Report("the game modes are shown: %zu", modes->GetOptions().size());
      wait_ = 10;
      return 1;
    }
    if (Again()) Press(kEnter, "plays the standard mode");
    return 1;
  }

  int AtSelect() {
    auto* select = AppScreen<DskCharacterSelectGUISingle>();
    if (AppScreen<DskCharacterCreateGUI>()) {
      Go(CREATE);
      return 1;
    }
    if (!select || !NavigatorIdle()) return 1;
    if (ShotOnce("hero_select")) {
      if (shot_) Report("the hero select screen is up, heroes %zu", select->Characters().size());
      return 1;
    }
    if (Again()) Press(kEnter, "opens hero creation");
    return 1;
  }

  int AtCreate() {
    auto* create = AppScreen<DskCharacterCreateGUI>();
    if (!create) {
      Go(SELECT_AGAIN);
      return 1;
    }
    if (!NavigatorIdle()) return 1;
    DskCharacterClassButton* sample = nullptr;
    for (DskCharacterClassButton* button : create->GetSelectClassFrame()->GetGrid()->GetButtons())
      if (button->GetClassName() == Vyr::Content::kSampleHeroClass) sample = button;
    if (!sample) {
      Report("no button of the sample class");
      return Quit();
    }
    if (!sample->IsSelected()) {
      if (Again())
        ClickWithoutKey(sample->GetButtonFile() ? sample->GetButtonFile() : sample, "the sample class");
      return 1;
    }
    DskCharacterInstanceBase* hero = create->GetCharacter();
    if (ShotOnce("hero_creation")) {
      if (shot_) Report("hero creation is up, class %s",
             hero && hero->GetCharacterClass() ? hero->GetCharacterClass()->GetName().c_str() : "none");
      return 1;
    }
    if (Again()) Press(kEnter, "creates the hero");
    return 1;
  }

  int AtSelectAgain() {
    if (AppScreen<DskGameLobbyGUISingle>()) {
      Go(LOBBY);
      return 1;
    }
    auto* select = AppScreen<DskCharacterSelectGUISingle>();
    if (!select || !NavigatorIdle()) return 1;
    DskCharacterInstanceBase* hero = select->GetSelectedCharacter();
    if (!hero) return 1;
    if (ShotOnce("hero_select_with_hero")) {
      if (shot_) Report("back on the hero select screen, heroes %zu, selected class %s", select->Characters().size(),
             hero->GetCharacterClass() ? hero->GetCharacterClass()->GetName().c_str() : "none");
      return 1;
    }
    if (Again()) Press(kEnter, "plays the selected hero");
    return 1;
  }

  int AtLobby() {
    if (AppScreen<DskBattleGUI>("Battle GUI")) {
      Go(BATTLE);
      return 1;
    }
    auto* lobby = AppScreen<DskGameLobbyGUISingle>();
    if (!lobby || !NavigatorIdle() || !lobby->GetReadyButton()->IsEnabled()) return 1;
    if (ShotOnce("party")) {
      if (shot_) Report("the party screen is up");
      return 1;
    }
    if (!Again()) return 1;
    if (lobby->GetReadyStatus() == DskGameLobbyGUI::READY_PLAY) {
      if (!pathShot_) {
        pathShot_ = true;
        Report("floor 1's path is chosen, ready says play");
        Shoot("path_chosen");
        return 1;
      }
      Press(kEnter, "ready (play)");
    } else if (lobby->GetProgressBar() && lobby->GetProgressBar()->GetState() == Vyr::GUIFrame::OPEN) {
      Press(kOne, "floor 1's left path");
    } else if (!lobby->GetProgressBar()) {
      Press(kEnter, "ready");
    }
    return 1;
  }

  // ---- the battle

  DskBattleGUI* Screen() const { return AppScreen<DskBattleGUI>("Battle GUI"); }
  DskBattleControllerBase* Controller() const {
    auto* runner = AppScreen<DskBattleRunner>();
    return runner ? runner->GetBattleController() : nullptr;
  }
  // The hero's turn, the hand dealt and nothing moving.
  bool HandReady() {
    DskBattleGUI* screen = Screen();
    DskBattleControllerBase* controller = Controller();
    if (!screen || !controller || !NavigatorIdle()) return false;
    auto* turn = Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState());
    DskDungeon* arena = screen->GetBattleBoard();
    DskCharacterDungeonComponent* piles = screen->GetLocalComponent();
    DskBattleCardHand* hand = screen->GetLocalHand();
    if (!turn || turn->endRequested || !arena || arena->IsBusy() || !piles || !hand || !screen->IsCardFlowIdle())
      return false;
    const size_t inPile = piles->Pile(PILE_HAND).size();
    return inPile > 0 && hand->Cards().size() == inPile;
  }

  int AtBattle() {
    if (!HandReady()) return 1;
    if (ShotOnce("battle")) {
      if (shot_) Report("the battle shows the hand: %zu cards, after %.1f s", Screen()->GetLocalHand()->Cards().size(), elapsed_);

      // The monsters' turns pass quickly, as the player's options allow.
      if (DuskvaneGame* game = DuskvaneGame::Instance()) game->GetDuskvaneData().settings.fastMonsterTurn = true;
      return 1;
    }
    // The first floor's hand is where a road from the launcher ends, once its shot is written.
    if (goal_ == Goal::FIRST_FLOOR) {
      Report("the road reached the first floor's hand");
      finished = true;
      return Quit();
    }
    Press(kI, "opens the almanac");
    Go(ALMANAC);
    return 1;
  }

  int InAlmanac() {
    auto* almanac = Overlay<DskAlmanacGUI>();
    if (!almanacSeen_) {
      if (!almanac) {
        if (Again(4.0f)) Press(kI, "opens the almanac");
        return 1;
      }
      almanacSeen_ = true;
      Report("the almanac is open");
      wait_ = 30;
      return 1;
    }
    if (almanac && !almanac->IsClosing() && !shot_) {
      ShotOnce("almanac");
      return 1;
    }
    if (almanac) {
      if (!almanac->IsClosing() && Again()) Press(kI, "closes the almanac");
      return 1;
    }
    Report("the almanac is closed");
    Go(PAUSE);
    wait_ = 10;
    return 1;
  }

  int InPause() {
    auto* pause = Overlay<DskPauseWindow>();
    if (!pauseSeen_) {
      if (!pause) {
        if (Again()) Press(kEscape, "opens the pause window");
        return 1;
      }
      if (pause->GetState() != Vyr::GUIFrame::OPEN) return 1;
      pauseSeen_ = true;
      Report("the pause window is open");
      return 1;
    }
    if (pause && !shot_) {
      ShotOnce("pause");
      return 1;
    }
    if (pause) {
      if (pause->GetState() == Vyr::GUIFrame::OPEN && Again()) Press(kEscape, "closes the pause window");
      return 1;
    }
    Report("the pause window is closed");
    Go(PILES);
    return 1;
  }

  // The draw pile by Z and the discard pile by X, each shown and closed by its own key; then J, the
  // companion's hand, which a party without a companion does not have.
  int AtPiles() {
    struct Pile {
      const Key& key;
      const char* name;
    };
    static const Pile piles[] = {{kZ, "draw_pile"}, {kX, "discard_pile"}};
    if (pileStep_ / 2 < int(std::size(piles))) {
      const Pile& pile = piles[pileStep_ / 2];
      auto* shown = Overlay<DskCardsFrame>();
      const bool open = shown && shown->GetState() == Vyr::GUIFrame::OPEN && NavigatorIdle();
      if (pileStep_ % 2 == 0) {
        if (!open) {
          if (Again()) Press(pile.key, "shows the pile");
          return 1;
        }
        if (ShotOnce(pile.name)) {
          if (shot_) Report("the %s is shown by %s", pile.name, pile.key.name);
          return 1;
        }
        ++pileStep_;
        lastStep_ = -10;
        return 1;
      }
      if (shown) {
        if (open && Again()) Press(pile.key, "closes the pile");
        return 1;
      }
      Report("the %s is closed by %s", pile.name, pile.key.name);
      ++pileStep_;
      shot_ = settling_ = false;
      wait_ = 10;
      return 1;
    }
    if (!HandReady()) return 1;
    // The toggle's label names the hand it would show next.
    Vyr::GUIWidget* toggle = Screen()->GetToggleButton();
    const std::string label = toggle ? toggle->GetLabel() : "";
    if (!jPressed_) {
      jPressed_ = true;
      toggleLabel_ = label;
      Press(kJ, "toggles the companion's hand");
      wait_ = 20;
      return 1;
    }
    if (label != toggleLabel_)
      Report("J: the hands toggled, %s", label.c_str());
    else
      Report("J: the hands stay, %s", Screen()->AnyCompanionHasCards() ? "a companion has cards" : "no companion's cards");
    Go(CAMERA);
    return 1;
  }

  // The arrow keys pan the board's camera, with the pointer over the board, where the camera takes
  // them: each is held a while. The keys show in its scrolling speed and in how far it went along
  // each axis.
  DskDungeonCamera* BoardCamera() const {
    DskDungeon* board = Screen() ? Screen()->GetBattleBoard() : nullptr;
    return board ? Vyr::Cast<DskDungeonCamera>(board->GetCamera()) : nullptr;
  }
  VyrTest::FrameScript HeldArrow(Key key, int frames) {
    Report("key %s: pans the camera", key.name);
    VyrTest::PostedInput::Key(key.scancode, key.code, true);
    Vyr::Point2D<float> velocity{};
    for (int i = 0; i < frames; ++i) {
      co_await VyrTest::Frames{1};
      if (DskDungeonCamera* camera = BoardCamera()) {
        velocity = camera->velocity;
        cameraSpeed_ = std::max({cameraSpeed_, std::abs(camera->velocity.x), std::abs(camera->velocity.y)});
        cameraMoved_.x = std::max(cameraMoved_.x, std::abs(camera->x - cameraStart_.x));
        cameraMoved_.y = std::max(cameraMoved_.y, std::abs(camera->y - cameraStart_.y));
      }
    }
    // Where the key took the scrolling: the velocity at the end of the hold, along each axis.
    Report("key %s held: the camera's velocity %.2f, %.2f", key.name, velocity.x, velocity.y);
    VyrTest::PostedInput::Key(key.scancode, key.code, false);
    co_await VyrTest::Frames{3};
  }
  // How far the visible board may still go inside the camera's bounds, along each axis: none when
  // the view holds the whole board.
  Vyr::Point2D<float> CameraRoom() const {
    DskDungeon* board = Screen() ? Screen()->GetBattleBoard() : nullptr;
    DskDungeonCamera* camera = BoardCamera();
    if (!board || !camera) return {};
    const DskDungeon::WorldRect view = board->GetVisibleWorldRect();
    const DskDungeonCamera::Rect& b = camera->bounds;
    return {std::max(0.0f, (b.right - b.left) - (view.right - view.left)),
            std::max(0.0f, (b.bottom - b.top) - (view.bottom - view.top))};
  }
  int PanningTheCamera() {
    DskDungeonCamera* camera = BoardCamera();
    if (!HandReady() || !camera) return 1;
    static const Key arrows[] = {kLeft, kRight, kUp, kDown};
    if (panStep_ == 0) {
      cameraStart_ = {camera->x, camera->y};
      const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
      pointer_.MoveTo(screen.DesignWidth() / 2.0f, screen.DesignHeight() * 0.3f);
    }
    if (panStep_ < int(std::size(arrows))) {
      script_.emplace(HeldArrow(arrows[panStep_++], 30));
      return 1;
    }
    const Vyr::Point2D<float> room = CameraRoom();
    Report("the arrow keys scrolled the camera at up to %.2f, moving it by up to %.0f x %.0f units", cameraSpeed_,
           cameraMoved_.x, cameraMoved_.y);
    Report("the camera's room on the board: %.0f x %.0f units", room.x, room.y);
    Go(PICK);
    return 1;
  }

  // The hand's first card aimed at no monster, picked up by its number key (card 1 is the leftmost,
  // the last of the hand's vector). Its drop takes a click, so the turn is ended with the card held.
  int Picking() {
    if (!HandReady()) return 1;
    DskBattleCardHand* hand = Screen()->GetLocalHand();
    if (!picked_) {
      if (hand->GetDraggedCard()) {
        picked_ = true;
        Report("lifted the untargeted card %d of the hand by its key: %s", number_,
               hand->GetDraggedCard() == named_.GetAs<CardWidget>() ? "the card it names" : "another card");
        return 1;
      }
      if (number_ == 0) {
        const auto& cards = hand->Cards();
        for (size_t i = cards.size(); i-- > 0 && number_ == 0;) {
          DskCardInstance* card = CardWidgetCardProp::GetCardInstance(cards[i]);
          if (card && card->GetCardClass() && card->GetCardClass()->targetType != kAimedAtAMonster &&
              cards.size() - i <= 9) {
            number_ = int(cards.size() - i);
            named_ = cards[i];
          }
        }
        if (number_ == 0) {
          Report("the hand holds no untargeted card");
          picked_ = true;
          return 1;
        }
      }
      static const std::string names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
      const Key key{SDL_Scancode(SDL_SCANCODE_1 + number_ - 1), SDL_Keycode(SDLK_1 + number_ - 1),
                    names[number_ - 1].c_str()};
      if (Again()) Press(key, "picks the untargeted card");
      if (stageTime_ > 12) {
        Report("key %d lifted no card", number_);
        picked_ = true;
      }
      return 1;
    }
    if (hand->GetDraggedCard() && ShotOnce("card_lifted")) return 1;
    Report("no key for dropping a lifted card");
    Go(LOSING);
    return 1;
  }

  // The hero's turns are ended by E.
  int Losing() {
    if (auto* summary = AppScreen<DskRunSummaryGUI>(); summary && NavigatorIdle() && summary->GetFrame()) {
      Report("the run summary is up after %d turns: %s", turnsEnded_, summary->GetInfo().defeated ? "defeated" : "won");
      Go(SUMMARY);
      wait_ = 3;
      return 1;
    }
    if (!HandReady()) return 1;
    DskBattleControllerBase* controller = Controller();
    // Two turns show the key at work; a lost battle takes many minutes on software OpenGL, so the run is
    // abandoned from the pause window then.
    if (controller->GetRound() > roundEnded_ && turnsEnded_ >= kTurnsEnded) {
      Report("%d turns ended by E, the run is abandoned", turnsEnded_);
      Go(ABANDON);
      return 1;
    }
    if (controller->GetRound() <= roundEnded_ && !Again(5.0f)) return 1;
    if (controller->GetRound() > roundEnded_) ++turnsEnded_;
    roundEnded_ = controller->GetRound();
    lastStep_ = stageTime_;
    stageTime_ = 0;  // each turn is a step of its own
    Press(kE, "ends the turn");
    return 1;
  }

  // Escape opens the pause window; its abandon and the prompt's OK have no key.
  int Abandoning() {
    if (auto* summary = AppScreen<DskRunSummaryGUI>(); summary && NavigatorIdle() && summary->GetFrame()) {
      Report("the run summary is up after %d turns: %s", turnsEnded_, summary->GetInfo().defeated ? "defeated" : "won");
      Go(SUMMARY);
      wait_ = 3;
      return 1;
    }
    if (auto* prompt = Overlay<DskRetireCharacterFrame>()) {
      if (prompt->GetState() == Vyr::GUIFrame::OPEN && Again())
        ClickWithoutKey(prompt->GetOkButton(), "the abandon prompt's OK");
      return 1;
    }
    if (auto* pause = Overlay<DskPauseWindow>()) {
      if (pause->GetState() == Vyr::GUIFrame::OPEN && Again())
        ClickWithoutKey(pause->GetButton(DskPauseWindow::ABANDON), "Abandon Run");
      return 1;
    }
    if (Screen() && Again()) Press(kEscape, "opens the pause window");
    return 1;
  }

  // The summary, the unlocks' OK by Enter, and the summary's button, which has no key.
  int AtSummary() {
    if (ShotOnce("run_summary")) return 1;
    if (AppScreen<DskMainMenuGUI>("Main Menu") && NavigatorIdle()) {
      Report("unlocks taken by Enter: %d", unlocks_);
      Go(MENU_AGAIN);
      return 1;
    }
    if (auto* unlock = Overlay<DskUnlockFrame>()) {
      if (!unlockShot_ && unlock->GetState() == Vyr::GUIFrame::OPEN) {
        unlockShot_ = true;
        Report("an unlock is shown");
        Shoot("unlock");
        return 1;
      }
      // The unlocks come one after the other, each taken by Enter.
      if (unlock != lastUnlock_.GetAs<DskUnlockFrame>()) {
        lastUnlock_ = Vyr::WeakRef(unlock);
        // A first run's end unlocks the whole sample content, a popup each: a few show that Enter takes
        // them, all of them would take the program past its time on software OpenGL.
        if (unlocks_ == kUnlocksTaken) {
          Report("the road ends among the unlocks, %d taken by Enter", unlocks_);
          finished = true;
          return Quit();
        }
        ++unlocks_;
        stageTime_ = 0;
        lastStep_ = -10;
      }
      if (unlock->GetState() == Vyr::GUIFrame::OPEN && Again()) Press(kEnter, "takes the unlock");
      return 1;
    }
    auto* summary = AppScreen<DskRunSummaryGUI>();
    if (!summary || summary->HasLeft() || !summary->GetFrame() || !Again(1.5f)) return 1;
    ClickWithoutKey(summary->GetFrame()->GetBottomButton(), "the summary's main menu button");
    return 1;
  }

  int AtMenuAgain() {
    if (!AppScreen<DskMainMenuGUI>("Main Menu") || !NavigatorIdle()) return 1;
    if (ShotOnce("main_menu_after_run")) {
      if (shot_) Report("the main menu is up again");
      return 1;
    }
    finished = true;
    return Quit();
  }

  const Goal goal_;
  bool holding_ = false, noticeShot_ = false;
  int wait_ = 0, turnsEnded_ = 0, unlocks_ = 0, number_ = 0, pileStep_ = 0, panStep_ = 0;
  Vyr::WeakRef lastUnlock_, named_;
  Vyr::Point2D<float> cameraStart_{};
  Vyr::Point2D<float> cameraMoved_{};
  float cameraSpeed_ = 0;
  bool jPressed_ = false;
  std::string toggleLabel_;
  uint32_t roundEnded_ = 0;
  float lastStep_ = -10;
  bool shot_ = false, settling_ = false, pathShot_ = false, almanacSeen_ = false, pauseSeen_ = false, picked_ = false,
       unlockShot_ = false;
};

std::vector<std::string> Reports(const VyrTest::ProgramResult& result, const std::string& start) {
  return result.Reported(kTag, start);
}

// Each shot written at the window's size, and no audit finding.
void ExpectShots(const VyrTest::ProgramResult& result, const fs::path& scratch, const std::string& size,
                 const std::vector<const char*>& shots) {
  for (const char* shot : shots) {
    const std::string name = std::string(shot) + "_" + size;
    EXPECT_TRUE(result.Contains(std::string(kTag) + "shot " + name + ": 1")) << name;
    EXPECT_TRUE(fs::exists(scratch / (name + ".png"))) << name;
    for (const std::string& finding : Reports(result, std::string(shot) + " audit: ")) ADD_FAILURE() << finding;
  }
}

void PrintWithoutKey(const VyrTest::ProgramResult& result) {
  for (const std::string& line : Reports(result, "no key for ")) std::printf("%s\n", line.c_str());
}

enum class Road { OPENING, GAME_TO_SUMMARY, LAUNCHER_TO_FIRST_FLOOR };

VyrTest::ProgramResult RunKeyed(const fs::path& scratch, std::vector<std::string> settings, Road road,
                                const char* resolution = "1280x720") {
  VyrTest::ProgramRun run;
  run.data = GameProgram::Folder();
  run.scratch = scratch;
  run.customSettings = std::move(settings);
  run.resolution = resolution;
  run.alarmSeconds = RoadPlayer::kRoadAlarmSeconds;
  // The player reads widgets, never pixels, but for the screens it photographs.
  run.skipUnseenFrames = true;
  return VyrTest::RunProgramInChild(
      run,
      [scratch, road]() -> Vyr::Object* {
        SteppedClock::Use();
        d3d9::SetBackend(d3d9::Backend::OpenGL);
        switch (road) {
          case Road::OPENING: return new OpeningWatcher(scratch);
          case Road::GAME_TO_SUMMARY:
            return new GameWatcher(scratch, GameWatcher::Start::GAME_MENU, GameWatcher::Goal::SUMMARY);
          case Road::LAUNCHER_TO_FIRST_FLOOR:
            return new GameWatcher(scratch, GameWatcher::Start::LAUNCHER, GameWatcher::Goal::FIRST_FLOOR);
        }
        return nullptr;
      },
      [](Vyr::Object* watcher) { return static_cast<KeyPlayer*>(watcher)->finished; });
}

TEST(KeyRoadEndToEndTest, TheLauncherOpeningIsSkippedByHoldingAKey) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("key_road_opening");
  const VyrTest::ProgramResult result = RunKeyed(scratch, {"skip_fade_transitions = \"1\""}, Road::OPENING);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  ASSERT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  EXPECT_FALSE(Reports(result, "the opening was skipped by holding Space").empty()) << result.Tail();
  ExpectShots(result, scratch, "1280x720", {"launcher_menu"});
  PrintWithoutKey(result);
}

TEST(KeyRoadEndToEndTest, FromTheGamesMainMenuThroughABattleToTheRunSummaryByTheKeys) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a lost battle on OpenGL takes minutes under the address sanitizer";
#endif
  const fs::path scratch = VyrTest::MakeScratchFolder("key_road_game");
  const VyrTest::ProgramResult result =
      RunKeyed(scratch, {"skip_to_game = \"1\"", "skip_fade_transitions = \"1\""}, Road::GAME_TO_SUMMARY);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  ASSERT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  for (const char* reached :
       {"the main menu is up", "the game modes are shown", "the hero select screen is up, heroes 0",
        "hero creation is up, class wayfarer", "back on the hero select screen, heroes 1, selected class wayfarer",
        "the party screen is up", "floor 1's path is chosen", "the battle shows the hand", "the almanac is open",
        "the almanac is closed", "the pause window is open", "the pause window is closed",
        "the draw_pile is shown by Z", "the draw_pile is closed by Z", "the discard_pile is shown by X",
        "the discard_pile is closed by X", "J: the hands stay, no companion's cards",
        "lifted the untargeted card", "the run summary is up after ", "an unlock is shown",
        "the road ends among the unlocks, 3 taken by Enter"})
    EXPECT_FALSE(Reports(result, reached).empty()) << reached << "\n" << result.Tail();
  const std::vector<std::string> panned = Reports(result, "the arrow keys scrolled the camera at up to ");
  ASSERT_EQ(panned.size(), 1u) << result.Tail();
  float speed = 0, movedX = 0, movedY = 0, roomX = 0, roomY = 0;
  ASSERT_EQ(std::sscanf(panned[0].c_str(), "the arrow keys scrolled the camera at up to %f, moving it by up to %f x %f",
                        &speed, &movedX, &movedY), 3) << panned[0];
  EXPECT_GT(speed, 0.0f) << panned[0];
  const std::vector<std::string> room = Reports(result, "the camera's room on the board: ");
  ASSERT_EQ(room.size(), 1u) << result.Tail();
  ASSERT_EQ(std::sscanf(room[0].c_str(), "the camera's room on the board: %f x %f", &roomX, &roomY), 2) << room[0];
  // The first floor's arena is larger than the view on both axes: the held keys move the camera
  // along each.
  EXPECT_GE(roomX, 1.0f) << room[0];
  EXPECT_GE(roomY, 1.0f) << room[0];
  EXPECT_GT(movedX, 0.0f) << panned[0] << "; " << room[0];
  EXPECT_GT(movedY, 0.0f) << panned[0] << "; " << room[0];
  // Each arrow scrolls its own axis its own way.
  struct Arrow {
    const char* name;
    int x, y;
  };
  for (const Arrow& arrow : {Arrow{"Left", -1, 0}, Arrow{"Right", 1, 0}, Arrow{"Up", 0, -1}, Arrow{"Down", 0, 1}}) {
    SCOPED_TRACE(arrow.name);
    const std::vector<std::string> held = Reports(result, std::string("key ") + arrow.name + " held: ");
    ASSERT_EQ(held.size(), 1u) << result.Tail();
    float vx = 0, vy = 0;
    ASSERT_EQ(std::sscanf(held[0].c_str() + held[0].find("velocity"), "velocity %f, %f", &vx, &vy), 2) << held[0];
    const float along = arrow.x != 0 ? vx * float(arrow.x) : vy * float(arrow.y);
    EXPECT_GT(along, 0.0f) << held[0];
    EXPECT_EQ(arrow.x != 0 ? vy : vx, 0.0f) << "the other axis stays: " << held[0];
  }
  const std::vector<std::string> lifted = Reports(result, "lifted the untargeted card");
  ASSERT_EQ(lifted.size(), 1u) << result.Tail();
  EXPECT_TRUE(lifted[0].ends_with(": the card it names")) << lifted[0];
  const std::vector<std::string> summary = Reports(result, "the run summary is up after ");
  ASSERT_EQ(summary.size(), 1u) << result.Tail();
  EXPECT_NE(summary[0].find(": defeated"), std::string::npos) << summary[0];
  // The battle went through its turns as the keys ended them: each turn ended by E gave the monsters theirs.
  const size_t turns = std::stoul(summary[0].substr(std::string("the run summary is up after ").size()));
  EXPECT_GE(turns, 1u);
  EXPECT_GE(result.Matching("Transitioning from DskInfluenceBattleStateSingle to DskPlayerTurnBattleStateSingle").size(),
            turns);
  EXPECT_GE(result.Matching("Transitioning from DskPlayerTurnBattleStateSingle to DskInfluenceBattleStateSingle").size(),
            turns);
  EXPECT_GE(result.Matching("Transitioning from DskTransitionRoundBattleState to DskMonsterTurnBattleStateSingle").size(),
            turns - 1);
  ExpectShots(result, scratch, "1280x720",
              {"main_menu", "game_modes", "hero_select", "hero_creation", "hero_select_with_hero", "party",
               "path_chosen", "battle", "almanac", "pause", "draw_pile", "discard_pile", "card_lifted", "run_summary", "unlock"});
  PrintWithoutKey(result);
}

// A keyboard alone starts a run: from the launcher's opening, through the game's intro and every
// screen of a first start, to the first floor's hand, with no step left to the mouse.
TEST(KeyRoadEndToEndTest, FromTheLauncherToTheFirstFloorsHandWithNoStepLeftToTheMouse) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("key_road_launcher");
  const VyrTest::ProgramResult result =
      RunKeyed(scratch, {"skip_fade_transitions = \"1\""}, Road::LAUNCHER_TO_FIRST_FLOOR);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  ASSERT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  for (const char* reached :
       {"the launcher opening was skipped by holding Space", "key Enter: starts the game from its pedestal",
        "the game is launched", "key Escape: closes the notice", "the main menu is up", "key Enter: Singleplayer",
        "the game modes are shown", "key Enter: plays the standard mode", "the hero select screen is up, heroes 0",
        "key Enter: opens hero creation", "hero creation is up, class wayfarer", "key Enter: creates the hero",
        "back on the hero select screen, heroes 1, selected class wayfarer", "the party screen is up",
        "floor 1's path is chosen", "the battle shows the hand", "the road reached the first floor's hand"})
    EXPECT_FALSE(Reports(result, reached).empty()) << reached << "\n" << result.Tail();
  for (const std::string& step : Reports(result, "no key for ")) ADD_FAILURE() << step;
  ExpectShots(result, scratch, "1280x720",
              {"launcher_pedestal_open", "notice", "main_menu", "game_modes", "hero_select", "hero_creation",
               "hero_select_with_hero", "party", "path_chosen", "battle"});
}

}  // namespace
