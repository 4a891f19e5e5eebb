// The single-player road played in the built program on OpenGL under SDL's offscreen driver, on a
// stepped clock, only by mouse and key input posted to the window: the direct start, the game's main
// menu, the standard game mode, the hero select screen, the creation of a hero of the sample class,
// the party screen and the run map, every battle with the cards dragged onto their targets, the
// rewards, the locations, and the run's summary with its popups back to the main menu. The player
// in the child reads widgets to know where to point and never calls what acts; on every screen it
// takes a picture and audits the widgets shown. It reports through the log; the test reads the
// reports, the pictures and the files the run left.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager.h"
#include "game/artifacts/location_gui.h"
#include "game/artifacts/location_widgets.h"
#include "game/battle/battle_controller.h"
#include "game/battle/battle_runner.h"
#include "game/battle/battle_start_states.h"
#include "game/battle/battle_state.h"
#include "game/battle/character_dungeon_component.h"
#include "game/battle/dungeon.h"
#include "game/battle/player_turn_states.h"
#include "game/battle_gui/battle/battle_card_hand.h"
#include "game/battle_gui/battle/battle_gui.h"
#include "game/battle_gui/battle/end_turn_button.h"
#include "game/battle_gui/cards/card_widget.h"
#include "game/battle_gui/cards/card_widget_binding.h"
#include "game/battle_gui/rewards/reward_layout.h"
#include "game/characters/character_create.h"
#include "game/characters/character_select_gui.h"
#include "game/characters/select_character_frame.h"
#include "game/characters/select_class_frame.h"
#include "game/content/card_class.h"
#include "game/content/card_instance.h"
#include "game/content/character_class.h"
#include "game/content/companion_class.h"
#include "game/coop/game_lobby_gui.h"
#include "game/core/duskvane_data.h"
#include "game/core/duskvane_game.h"
#include "game/core/game_layer_binding.h"
#include "game/monsters/monster_obj.h"
#include "game/run/character_instance.h"
#include "game/run/character_variants.h"
#include "game/run_screens/progress_bar_frame.h"
#include "game/run_screens/progress_bar_nodes.h"
#include "game/run_screens/reward_choice_window.h"
#include "game/run_screens/reward_screen.h"
#include "game/run_screens/rewards_summary_frame.h"
#include "game/run_screens/run_summary_frame.h"
#include "game/run_screens/run_summary_gui.h"
#include "game/run_screens/unlock_frame.h"
#include "game/screens/common_gui.h"
#include "game/screens/disclaimer_window.h"
#include "game/screens/game_mode_gui.h"
#include "game/screens/main_menu.h"
#include "game/screens/tutorial_frames.h"
#include "platform/d3d9/d3d9.h"
#include "tests/engine/render/golden_image.h"
#include "tests/game/core/game_program.h"
#include "tests/game/core/road_player.h"
#include "tests/game/core/screen_watch.h"
#include "tests/game/core/stepped_clock.h"
#include "tests/game/run/scripted_run.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/frame_script.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;
using ScreenWatch::AppScreen;
using ScreenWatch::NavigatorIdle;
using VyrTest::Frames;
using VyrTest::FrameScript;

constexpr const char* kTag = "Road player: ";
constexpr uint32_t kSeed = 20261218;
constexpr uint8_t kAimedAtAMonster = 2;
// A screen the player waits for gives up after this many frames (a minute of the stepped clock).
constexpr int kScreenWait = 3600;

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

const char* NameOf(const Vyr::Object* object) { return object ? object->GetName().c_str() : "none"; }

struct Plan {
  // The player only ends its turns, to lose the first battle.
  bool lose = false;
  // The program is killed once the first reward screen is up.
  bool killAtFirstReward = false;
  // The run goes on from a hero saved before: the select screen shows it.
  bool resumed = false;
  // The run stops on the party screen of the floor after this one (0: no limit).
  int32_t lastFloor = 0;
  // The run stops at the first location screen once an option is used there, before its way down
  // (which the bottom bar covers).
  bool stopAtLocation = false;
  // The folder below the scratch folder the screens' pictures go to.
  std::string shots = "shots";
};

// The hero's deck by card class names, in deck order.
std::string DeckOf(DskCharacterInstanceBase* hero) {
  std::string deck;
  if (hero)
    for (DskCardInstance* card : hero->GetDeckCards())
      deck += std::string(deck.empty() ? "" : " ") + NameOf(card ? card->GetCardClass() : nullptr);
  return deck;
}

class RoadPlayerWatcher : public Vyr::Object {
 public:
  RoadPlayerWatcher(Plan plan, fs::path shots)
      : Vyr::Object("road player"), plan_(plan), shots_(std::move(shots)), script_(Play()) {
    DskGameLayer::Bind();
  }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    ++frame_;
    // Until a battle's arena is up every frame takes the clock's first step (see the scripted run).
    DskBattleControllerBase* controller = Controller();
    if (!controller || Vyr::Cast<DskInitializeBattleStateSingle>(controller->GetState())) SteppedClock::Restart();
    // The options' fast monster turns are on, as the whole-run tests have them: the software drawing
    // of every frame makes each monster turn a long wait otherwise.
    if (!fastTurnsSet_)
      if (DuskvaneGame* game = DuskvaneGame::Instance()) {
        fastTurnsSet_ = true;
        game->GetDuskvaneData().settings.fastMonsterTurn = true;
      }
    if (!script_.Step()) return Quit();
    return 1;
  }

  bool finished = false;

 private:
  int Quit() {
    finished = true;
    RoadPlayer::Camera::Remove();
    Vyr::PostQuit();
    return 1;
  }

  // ---- the screens

  static DskBattleControllerBase* Controller() {
    auto* runner = AppScreen<DskBattleRunner>();
    return runner ? runner->GetBattleController() : nullptr;
  }
  static DskBattleGUI* BattleScreen() { return AppScreen<DskBattleGUI>("Battle GUI"); }
  static DskBattleCardHand* Hand() { return BattleScreen() ? BattleScreen()->GetLocalHand() : nullptr; }
  static DskEndBattleState* BattleEnd() {
    DskBattleControllerBase* controller = Controller();
    return controller ? Vyr::Cast<DskEndBattleState>(controller->GetState()) : nullptr;
  }

  // A tutorial or a notice holds the screen until its close button is clicked; true while one is up.
  FrameScript CloseHolders() {
    holding_ = false;
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    if (Vyr::Object* tutorial = common ? common->GetCurrentTutorial() : nullptr) {
      holding_ = true;
      if (auto* frame = Vyr::Cast<DskTutorialFrame>(tutorial))
        co_await pointer_.Clicked(frame->GetCloseButton(), "the tutorial's close button");
      else if (auto* popup = Vyr::Cast<DskContextualTutorialFrame>(tutorial))
        co_await pointer_.Clicked(popup, "the tutorial popup");
      co_await Frames{20};
      co_return;
    }
    if (auto* notice = AppScreen<DskDisclaimerWindow>()) {
      holding_ = true;
      co_await pointer_.Clicked(notice->GetExitButton(), "the notice's close button");
      co_await Frames{30};
    }
  }

  // Waits until `ready` answers true on an idle screen without a tutorial; ok_ tells whether it did.
  template <class Ready>
  FrameScript WaitFor(const char* what, Ready ready, int limit = kScreenWait) {
    ok_ = false;
    for (int i = 0; i < limit; ++i) {
      if (NavigatorIdle()) {
        co_await CloseHolders();
        if (!holding_ && ready()) {
          ok_ = true;
          co_return;
        }
      }
      co_await Frames{1};
    }
    Report("%s never came", what);
  }

  // A picture of the screen once it settled, and the audit of its widgets.
  FrameScript Look(const char* name) {
    // The bars slide in and the frames open over a second.
    co_await Frames{75};
    RoadPlayer::Camera* camera = RoadPlayer::Camera::Ensure(kTag, shots_);
    camera->Request(name);
    while (camera->Pending()) co_await Frames{1};
    size_t findings = 0;
    for (const std::string& finding : RoadPlayer::AuditScreen()) {
      Report("audit %s: %s", name, finding.c_str());
      ++findings;
    }
    Report("looked at %s: findings %zu, frame %d", name, findings, frame_);
  }

  // Clicks the widget; ok_ tells whether the click was made.
  FrameScript Click(Vyr::GUIWidget* widget, const char* what) {
    co_await pointer_.Clicked(widget, what);
    ok_ = pointer_.ok();
  }

  // Clicks the widget `find` answers until `done` does: a click that came while the screen still
  // ignored the mouse (a frame opening or closing blocks the input) leaves the screen as it was.
  template <class Find, class Done>
  FrameScript ClickUntil(Find find, const char* what, Done done) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      if (attempt > 0) Report("no answer to the click on %s, clicking again", what);
      co_await Click(find(), what);
      if (!ok_) co_return;
      // A screen change under way (a battle loads for a while) is the click's answer; the click is
      // made again only while the widget still waits for it.
      const auto waiting = [&find] {
        Vyr::GUIWidget* widget = find();
        auto* button = Vyr::Cast<Vyr::GUIButton>(widget);
        return widget && (!button || button->IsEnabled()) && NavigatorIdle();
      };
      for (int i = 0; i < kScreenWait && !(i >= 240 && waiting()); ++i) {
        if (NavigatorIdle()) {
          co_await CloseHolders();
          if (!holding_ && done()) {
            ok_ = true;
            co_return;
          }
        }
        co_await Frames{1};
      }
    }
    ok_ = false;
    Report("%s never answered", what);
  }

  // ---- from the main menu to the party screen

  FrameScript ToHeroSelect() {
    co_await WaitFor(
        "the main menu", [] { return AppScreen<DskMainMenuGUI>("Main Menu") != nullptr; }, 100000);
    if (!ok_) co_return;
    Report("the main menu is up");
    co_await Look("main_menu");
    DskGameModeGUI* modes = nullptr;
    co_await ClickUntil(
        []() -> Vyr::GUIWidget* {
          auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
          return menu ? menu->GetButton(DskMainMenuGUI::SINGLEPLAYER) : nullptr;
        },
        "Singleplayer",
        [&modes] {
          auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
          modes = menu ? Vyr::Cast<DskGameModeGUI>(menu->FindObject(nullptr, DskGameModeGUI::StaticClass())) : nullptr;
          return modes && !modes->GetOptions().empty();
        });
    if (!ok_) co_return;
    Report("the game modes are shown: %zu", modes->GetOptions().size());
    co_await Look("game_modes");
    modes = Vyr::Cast<DskGameModeGUI>(
        AppScreen<DskMainMenuGUI>("Main Menu")->FindObject(nullptr, DskGameModeGUI::StaticClass()));
    co_await ClickUntil([modes] { return modes ? modes->GetOptions().front()->GetPlayButton() : nullptr; },
                        "the standard mode's play", [] { return AppScreen<DskCharacterSelectGUISingle>() != nullptr; });
  }

  FrameScript CreateHero() {
    co_await ClickUntil(
        []() -> Vyr::GUIWidget* {
          auto* select = AppScreen<DskCharacterSelectGUISingle>();
          return select ? select->GetSelectFrame()->GetCreateButton() : nullptr;
        },
        "Create",
        [] {
          auto* screen = AppScreen<DskCharacterCreateGUI>();
          return screen && screen->GetCharacter() && screen->GetCharacter()->GetCharacterClass();
        });
    if (!ok_) co_return;
    auto* create = AppScreen<DskCharacterCreateGUI>();
    DskCharacterClassButton* sample = nullptr;
    for (DskCharacterClassButton* button : create->GetSelectClassFrame()->GetGrid()->GetButtons())
      if (button->GetClassName() == Vyr::Content::kSampleHeroClass) sample = button;
    if (!sample) {
      Report("no button of the sample class");
      ok_ = false;
      co_return;
    }
    co_await Look("hero_creation");
    // The run's seed, taken as the class is chosen, which starts the hero's run.
    ScriptedRun::SeedRun(kSeed);
    co_await Click(sample->GetButtonFile() ? sample->GetButtonFile() : sample, "the sample class");
    if (!ok_) co_return;
    co_await WaitFor("the sample class chosen", [sample] { return sample->IsSelected(); });
    if (!ok_) co_return;
    create = AppScreen<DskCharacterCreateGUI>();
    DskCharacterInstanceBase* hero = create->GetCharacter();
    Report("hero creation is up, class %s", hero && hero->GetCharacterClass() ? NameOf(hero->GetCharacterClass()) : "");
    co_await Look("hero_creation_class");
    co_await ClickUntil(
        []() -> Vyr::GUIWidget* {
          auto* create = AppScreen<DskCharacterCreateGUI>();
          return create ? create->GetQuickButton() : nullptr;
        },
        "the create button",
        [] {
          auto* select = AppScreen<DskCharacterSelectGUISingle>();
          return select && !AppScreen<DskCharacterCreateGUI>() && select->GetSelectedCharacter();
        });
  }

  // ---- the party screen and the run map

  FrameScript AtParty() {
    co_await Frames{10};
    auto* lobby = AppScreen<DskGameLobbyGUISingle>();
    Vyr::StrongRef<DskCharacterInstanceBase> hero(lobby->GetHero());
    const int32_t floor = hero->GetCurrentFloor();
    Report("party screen of floor %d", int(floor));
    if (plan_.lastFloor > 0 && floor > plan_.lastFloor) {
      co_await Look(("party_floor_" + std::to_string(floor)).c_str());
      Report("past floor %d: the road stops here", int(plan_.lastFloor));
      stopped_ = true;
      co_return;
    }
    if (floor == 1) co_await Look("party");
    if (lobby->GetReadyStatus() == DskGameLobbyGUI::READY_CHOOSE_DESTINATION) {
      co_await ClickUntil(
          []() -> Vyr::GUIWidget* {
            auto* lobby = AppScreen<DskGameLobbyGUISingle>();
            return lobby ? lobby->GetReadyButton() : nullptr;
          },
          "ready",
          [] {
            auto* screen = AppScreen<DskGameLobbyGUISingle>();
            return screen && screen->GetProgressBar();
          });
      if (!ok_) co_return;
      if (floor == 1) co_await Look("run_map");
      DskProgressBarFrame* bar = AppScreen<DskGameLobbyGUISingle>()->GetProgressBar();
      if (!bar || (!bar->FindRegularNode(floor) && !bar->FindBossNode(floor))) {
        Report("the run map has no node of floor %d", int(floor));
        ok_ = false;
        co_return;
      }
      co_await ClickUntil(
          [floor]() -> Vyr::GUIWidget* {
            auto* lobby = AppScreen<DskGameLobbyGUISingle>();
            DskProgressBarFrame* bar = lobby ? lobby->GetProgressBar() : nullptr;
            if (DskProgressBarRegularNode* node = bar ? bar->FindRegularNode(floor) : nullptr)
              return node->GetHalf(DskProgressBarRegularNode::LEFT);
            DskProgressBarBossNode* boss = bar ? bar->FindBossNode(floor) : nullptr;
            return boss ? boss->GetBossNode() : nullptr;
          },
          "the floor's path",
          [] {
            auto* screen = AppScreen<DskGameLobbyGUISingle>();
            return screen && screen->GetReadyStatus() == DskGameLobbyGUI::READY_PLAY;
          });
      if (!ok_) co_return;
    }
    lobby = AppScreen<DskGameLobbyGUISingle>();
    Report("floor %d's path is chosen, ready says play", int(floor));
    // The run map folds away before the ready button takes a click again.
    co_await Frames{60};
    co_await ClickUntil(
        []() -> Vyr::GUIWidget* {
          auto* lobby = AppScreen<DskGameLobbyGUISingle>();
          return lobby ? lobby->GetReadyButton() : nullptr;
        },
        "ready (play)", [] { return Controller() && BattleScreen(); });
  }

  // ---- the battle

  static bool HeroTurn() {
    DskBattleControllerBase* controller = Controller();
    auto* turn = controller ? Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState()) : nullptr;
    DskBattleGUI* screen = BattleScreen();
    return turn && !turn->endRequested && screen && screen->GetBattleBoard() && !screen->GetBattleBoard()->IsBusy() &&
           screen->IsCardFlowIdle() && Hand() && Hand()->shownFactor >= 1.0f;
  }
  static DskCharacterDungeonComponent* Piles() {
    DskBattleGUI* screen = BattleScreen();
    return screen ? screen->GetLocalComponent() : nullptr;
  }
  static bool InHand(DskCardInstance* card) {
    const std::vector<DskCardInstance*> hand = Piles() ? Piles()->Pile(PILE_HAND) : std::vector<DskCardInstance*>{};
    return std::find(hand.begin(), hand.end(), card) != hand.end();
  }
  static CardWidget* WidgetOf(DskCardInstance* card) {
    if (Hand())
      for (CardWidget* widget : Hand()->Cards())
        if (CardWidgetCardProp::GetCardInstance(widget) == card) return widget;
    return nullptr;
  }
  FrameScript WaitForTurn(int limit) {
    for (int i = 0; i < limit && !BattleEnd() && !HeroTurn(); ++i) co_await Frames{1};
  }

  FrameScript EndTurn() {
    DskEndTurnButton* button = BattleScreen()->GetEndTurnButton();
    co_await Click(button ? button->GetButton() : nullptr, "End turn");
    for (int i = 0; i < 300 && HeroTurn(); ++i) co_await Frames{1};
  }

  FrameScript PlayBattle() {
    auto* controller = Vyr::Cast<DskBattleControllerSingle>(Controller());
    Vyr::StrongRef<DskBattleControllerSingle> held(controller);
    auto* hero = Vyr::Cast<DskCharacterInstanceBase>(controller->GetLocalCharacter());
    const int32_t floor = hero ? hero->GetCurrentFloor() : -1;
    Report("battle of floor %d begins", int(floor));
    bool looked = false;
    int dragged = 0, played = 0;
    std::set<const DskCardInstance*> stuck;
    while (!BattleEnd()) {
      co_await WaitForTurn(6000);
      if (BattleEnd()) break;
      if (!HeroTurn()) {
        Report("the hero never got to act on floor %d", int(floor));
        ok_ = false;
        co_return;
      }
      if (!looked) {
        looked = true;
        co_await Look(("battle_floor_" + std::to_string(floor)).c_str());
      }
      DskCardInstance* card = nullptr;
      DskMonsterObj* target = nullptr;
      if (!plan_.lose) ScriptedRun::ChooseCard(controller, Piles(), stuck, card, target);
      CardWidget* widget = card ? WidgetOf(card) : nullptr;
      if (!widget) {
        stuck.clear();
        co_await EndTurn();
        continue;
      }
      Vyr::StrongRef<DskCardInstance> holdCard(card);
      Vyr::StrongRef<DskMonsterObj> holdTarget(target);
      const bool aimed = card->GetCardClass()->targetType == kAimedAtAMonster;
      co_await mover_.Drag(Vyr::StrongRef<CardWidget>(widget), aimed ? target : nullptr);
      ++dragged;
      co_await Frames{2};
      co_await WaitForTurn(600);
      if (InHand(card)) {
        stuck.insert(card);
      } else {
        ++played;
        Report("dragged %s onto %s: played", NameOf(card->GetCardClass()),
               aimed ? NameOf(target->GetMonsterClass()) : "the board");
      }
    }
    Report("battle of floor %d ended: kind %d, cards dragged %d, played %d", int(floor), int(BattleEnd()->kind),
           dragged, played);
  }

  // ---- the rewards

  static DskRewardLayout* ChoiceWindow(Vyr::Object* screen) {
    return screen ? Vyr::Cast<DskRewardLayout>(screen->FindObject(nullptr, DskRewardLayout::StaticClass())) : nullptr;
  }

  // The offer a player takes: the first card (or artifact, or companion) by a click on it, or by its
  // hotkey when the offer has none to click.
  FrameScript TakeOffer(DskRewardGUI* screen, const char* what) {
    co_await Frames{40};  // the offers grow in before they take a choice
    DskRewardLayout* window = ChoiceWindow(screen);
    if (!window || window->GetChoiceWidgets().empty()) {
      Report("the %s window offers nothing", what);
      ok_ = false;
      co_return;
    }
    co_await Look((std::string("reward_") + what).c_str());
    window = ChoiceWindow(screen);
    Vyr::GUIWidget* offer = window->GetChoiceWidgets().front().Get();
    std::string name = offer->GetName();
    if (auto* card = Vyr::Cast<DskCardRewardWidget>(offer)) name = NameOf(card->GetCard());
    if (auto* companion = Vyr::Cast<DskCompanionRewardWidget>(offer)) {
      name = NameOf(companion->GetCompanionClass());
      // The companion's panel holds its details button: the offer is taken by its hotkey.
      co_await pointer_.Pressed(SDL_SCANCODE_1, SDLK_1);
    } else {
      co_await Click(offer, what);
    }
    Report("reward %s: %s chosen", what, name.c_str());
    co_await WaitFor(
        "the choice window's close", [screen] { return !ChoiceWindow(screen); }, 600);
  }

  FrameScript AtRewards() {
    Vyr::StrongRef<DskRewardGUI> screen(AppScreen<DskRewardGUI>());
    DskCharacterInstanceBase* hero = screen->GetCharacter();
    co_await WaitFor("the rewards' list", [&screen] { return screen->GetSummaryFrame() != nullptr; });
    if (!ok_) co_return;
    std::string list;
    for (const DskRewardOption& reward : screen->GetRewards()) list += " " + std::to_string(int(reward.kind));
    Report("rewards of floor %d:%s; deck %s", hero ? int(hero->GetCurrentFloor()) : -1, list.c_str(),
           DeckOf(hero).c_str());
    co_await Look(("rewards_floor_" + std::to_string(hero ? hero->GetCurrentFloor() : 0)).c_str());
    if (plan_.killAtFirstReward) {
      // The player kills the game with the rewards on the screen, after its save went out.
      Vyr::SaveManager2::Get()->WaitForSaveThread();
      Report("the program is killed at the rewards");
      std::raise(SIGKILL);
    }
    for (size_t tries = 0; tries < 12; ++tries) {
      co_await WaitFor("the rewards' list",
                       [&screen] { return screen->GetSummaryFrame() && !ChoiceWindow(screen.Get()); });
      if (!ok_) co_return;
      DskBattleEndedFrame* summary = screen->GetSummaryFrame();
      const std::vector<DskRewardOption>& rewards = screen->GetRewards();
      size_t next = rewards.size();
      for (size_t i = 0; i < rewards.size() && next == rewards.size(); ++i)
        if (!rewards[i].taken && i < summary->GetRowButtons().size()) next = i;
      if (next == rewards.size()) break;
      const uint8_t kind = rewards[next].kind;
      const int32_t gems = hero ? hero->GetCharParam(CP_GEMSTONES) : 0;
      const std::string what = kind == RewardGemstones         ? "gemstones"
                               : kind == RewardCardChoice      ? "card"
                               : kind == RewardCompanionChoice ? "companion"
                               : kind == RewardArtifactChoice  ? "artifact"
                                                               : "other";
      co_await Click(summary->GetRowButtons()[next].Get(), ("the " + what + " reward").c_str());
      if (!ok_) co_return;
      // The reward is taken at once, or its choice window opens a little later.
      for (int i = 0; i < 120 && !ChoiceWindow(screen.Get()) && !screen->GetRewards()[next].taken; ++i)
        co_await Frames{1};
      if (ChoiceWindow(screen.Get()))
        co_await TakeOffer(screen.Get(), what.c_str());
      else
        Report("reward %s taken: gemstones %d -> %d", what.c_str(), gems, hero ? hero->GetCharParam(CP_GEMSTONES) : 0);
      if (!ok_) co_return;
    }
    Report("rewards left: companions %zu, deck %s", hero ? hero->GetCompanions().size() : 0, DeckOf(hero).c_str());
    co_await ClickUntil([&screen] { return screen->GetSummaryFrame()->GetSkipButton(); }, "the rewards' continue",
                        [&screen] { return screen->IsLeaving(); });
  }

  // ---- the locations

  FrameScript AtLocations() {
    Vyr::StrongRef<DskLocationGUI> screen(AppScreen<DskLocationGUI>());
    Vyr::StrongRef<DskCharacterInstanceBase> hero(screen->GetHero());
    Report("locations after floor %d", int(hero->GetCurrentFloor()));
    co_await Look(("locations_floor_" + std::to_string(hero->GetCurrentFloor())).c_str());
    // The first option the hero can take, clicked; the screen is left after it.
    DskLocationOptionButton* chosen = nullptr;
    for (DskLocationWidget* column : screen->GetColumnPointers()) {
      if (column->GetRemainingUses() <= 0) continue;
      for (DskLocationOptionButton* button : column->GetOptionButtons()) {
        if (chosen) break;
        DskLocationActionInstance* option = button->GetAction();
        if (!option || button->GetState() != DskLocationOptionButton::STATE_AVAILABLE || !option->usable ||
            !option->CanAfford(hero.Get()))
          continue;
        chosen = button;
      }
    }
    if (DskLocationOptionButton* button = chosen) {
      Vyr::StrongRef<DskLocationOptionButton> held(button);
      const int32_t gems = hero->GetCharParam(CP_GEMSTONES);
      co_await Click(button->GetInnerButton() ? button->GetInnerButton() : button, "a location's option");
      if (!ok_) co_return;
      co_await Frames{30};
      if (ChoiceWindow(screen.Get())) {
        co_await Look("location_choice");
        DskRewardLayout* window = ChoiceWindow(screen.Get());
        if (!window->GetChoiceWidgets().empty())
          co_await Click(window->GetChoiceWidgets().front().Get(), "the location's offer");
        co_await WaitFor(
            "the location's choice to close", [&screen] { return !ChoiceWindow(screen.Get()); }, 600);
      }
      Report("location option used: gemstones %d -> %d", gems, hero->GetCharParam(CP_GEMSTONES));
    }
    co_await Frames{30};
    if (plan_.stopAtLocation) {
      co_await Look("locations_after_option");
      Report("the road stops at the location screen");
      stopped_ = true;
      co_return;
    }
    co_await ClickUntil([&screen] { return screen->GetGoDownButton(); }, "the way down",
                        [&screen] { return screen->IsLeaving(); });
  }

  // ---- the run's end

  FrameScript AtSummary() {
    Vyr::StrongRef<DskRunSummaryGUI> screen(AppScreen<DskRunSummaryGUI>());
    const DskRunFinishInfo& info = screen->GetInfo();
    Report("the run summary is up: %s, class %s, score %u", info.defeated ? "defeated" : "won",
           info.character && info.character->GetCharacterClass() ? NameOf(info.character->GetCharacterClass()) : "none",
           unsigned(info.score));
    co_await Look(info.defeated ? "summary_defeat" : "summary_victory");
    // The bottom button starts the unlocks at once, then leaves; each popup the unlocks open is closed
    // by its OK button.
    int popups = 0;
    for (int step = 0; step < 40 && !screen->HasLeft(); ++step) {
      if (auto* popup = AppScreen<DskUnlockFrame>(); popup && popup->GetOkButton()) {
        co_await Frames{40};
        if (popups == 0) co_await Look("unlock_popup");
        ++popups;
        co_await Click(popup->GetOkButton(), "the popup's OK");
        co_await Frames{20};
        continue;
      }
      DskRunSummaryFrame* frame = screen->GetFrame();
      if (frame && frame->GetBottomButton() && frame->GetBottomButton()->IsEnabled())
        co_await Click(frame->GetBottomButton(), "the summary's bottom button");
      co_await Frames{60};
    }
    Report("the summary showed %d popups, left %d", popups, int(screen->HasLeft()));
    co_await WaitFor("the main menu after the summary",
                     [] { return AppScreen<DskMainMenuGUI>("Main Menu") != nullptr; });
    if (ok_) co_await Look("main_menu_after");
    Report("the summary left for the main menu: %d", int(ok_));
    Vyr::SaveManager2::Get()->WaitForSaveThread();
  }

  // ---- the road

  enum class Screen { NONE, PARTY, BATTLE, REWARDS, LOCATION, SUMMARY };

  static Screen Current() {
    if (!NavigatorIdle()) return Screen::NONE;
    if (auto* summary = AppScreen<DskRunSummaryGUI>(); summary && !summary->HasLeft()) return Screen::SUMMARY;
    if (auto* rewards = AppScreen<DskRewardGUI>(); rewards && rewards->IsOpen() && !rewards->IsLeaving())
      return Screen::REWARDS;
    if (auto* location = AppScreen<DskLocationGUI>(); location && location->GetHero() && !location->IsLeaving())
      return Screen::LOCATION;
    if (auto* lobby = AppScreen<DskGameLobbyGUISingle>(); lobby && lobby->GetHero()) return Screen::PARTY;
    if (Controller() && BattleScreen() && !BattleEnd()) return Screen::BATTLE;
    return Screen::NONE;
  }

  FrameScript Play() {
    co_await ToHeroSelect();
    if (!ok_) co_return;
    auto* select = AppScreen<DskCharacterSelectGUISingle>();
    Report("the hero select screen is up, heroes %zu", select->Characters().size());
    co_await Look(plan_.resumed ? "hero_select_saved" : "hero_select");
    select = AppScreen<DskCharacterSelectGUISingle>();
    if (plan_.resumed) {
      DskCharacterInstanceBase* hero = select->GetSelectedCharacter();
      Report("the saved hero: class %s, play button \"%s\", deck %s",
             hero && hero->GetCharacterClass() ? NameOf(hero->GetCharacterClass()) : "none",
             select->GetPlayButton() ? select->GetPlayButton()->GetLabel().c_str() : "", DeckOf(hero).c_str());
    } else {
      co_await CreateHero();
      if (!ok_) co_return;
      select = AppScreen<DskCharacterSelectGUISingle>();
      DskCharacterInstanceBase* hero = select->GetSelectedCharacter();
      Report("back on the hero select screen, heroes %zu, selected class %s", select->Characters().size(),
             hero && hero->GetCharacterClass() ? NameOf(hero->GetCharacterClass()) : "none");
      co_await Look("hero_select_hero");
    }
    co_await ClickUntil(
        []() -> Vyr::GUIWidget* {
          auto* select = AppScreen<DskCharacterSelectGUISingle>();
          return select ? select->GetPlayButton() : nullptr;
        },
        "Play", [] { return Current() != Screen::NONE; });
    if (!ok_) co_return;
    int idle = 0;
    while (!stopped_) {
      co_await CloseHolders();
      const Screen screen = holding_ ? Screen::NONE : Current();
      if (screen == Screen::PARTY)
        co_await AtParty();
      else if (screen == Screen::BATTLE)
        co_await PlayBattle();
      else if (screen == Screen::REWARDS)
        co_await AtRewards();
      else if (screen == Screen::LOCATION)
        co_await AtLocations();
      else if (screen == Screen::SUMMARY) {
        co_await AtSummary();
        break;
      } else if (++idle > kScreenWait) {
        Report("nothing follows on the road");
        break;
      } else {
        co_await Frames{1};
        continue;
      }
      if (!ok_) break;
      idle = 0;
    }
    Report("the road ends: ok %d", int(ok_));
  }

  const Plan plan_;
  const fs::path shots_;
  RoadPlayer::Pointer pointer_{kTag};
  RoadPlayer::CardMover mover_{pointer_, [] { return Hand(); },
                               [] { return BattleScreen() ? BattleScreen()->GetBattleBoard() : nullptr; }};
  FrameScript script_;
  int frame_ = 0;
  bool ok_ = false, holding_ = false, stopped_ = false, fastTurnsSet_ = false;
};

struct Resolution {
  int width, height;
};

std::string SizeOf(const Resolution& r) { return std::to_string(r.width) + "x" + std::to_string(r.height); }

VyrTest::ProgramResult RunRoad(const fs::path& scratch, const Resolution& size, const Plan& plan) {
  VyrTest::ProgramRun run;
  run.data = GameProgram::Folder();
  run.scratch = scratch;
  run.customSettings = {"skip_to_game = \"1\"", "skip_fade_transitions = \"1\""};
  run.resolution = SizeOf(size);
  const fs::path shots = scratch / plan.shots;
  fs::create_directories(shots);
  VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run,
      [plan, shots] {
        // Every frame is drawn in software: on a loaded machine the road takes longer than the ten
        // minutes a child is given otherwise.
        alarm(1800);
        d3d9::SetBackend(d3d9::Backend::OpenGL);
        SteppedClock::Use();
        return new RoadPlayerWatcher(plan, shots);
      },
      [](Vyr::Object* watcher) { return static_cast<RoadPlayerWatcher*>(watcher)->finished; });
  for (const std::string& step : result.Reported(kTag, "")) std::printf("%s\n", step.c_str());
  return result;
}

bool Has(const VyrTest::ProgramResult& result, const std::string& start) {
  return !result.Reported(kTag, start).empty();
}

// Every screen looked at was shot at the window's size, and its audit found nothing; no missing string
// was drawn or logged.
void ExpectScreensLookRight(const VyrTest::ProgramResult& result, const fs::path& shotFolder, const Resolution& size) {
  for (const std::string& finding : result.Reported(kTag, "audit ")) ADD_FAILURE() << finding;
  for (const std::string& line : result.lines) EXPECT_EQ(line.find("String not found:"), std::string::npos) << line;
  const std::vector<std::string> shots = result.Reported(kTag, "shot ");
  EXPECT_FALSE(shots.empty());
  for (const std::string& shot : shots) {
    EXPECT_NE(shot.find(": 1"), std::string::npos) << shot;
    const std::string name = shot.substr(5, shot.find(':') - 5);
    Vyr::RgbaImage image;
    ASSERT_TRUE(RenderTest::ReadPng((shotFolder / (name + ".png")).string(), image)) << name;
    EXPECT_EQ(int(image.width), size.width) << name;
    EXPECT_EQ(int(image.height), size.height) << name;
  }
}

class RoadRunEndToEndTest : public testing::TestWithParam<Resolution> {};

// The road to the first reward, where the program is killed; a restarted program shows the saved hero
// on the select screen with its reward to claim and the same deck, and the road goes on from there.
TEST_P(RoadRunEndToEndTest, KilledAtTheFirstRewardTheRestartedRoadGoesOnWithTheSavedHero) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const Resolution size = GetParam();
  const fs::path scratch = VyrTest::MakeScratchFolder("road_run_e2e_" + SizeOf(size));
  Plan plan;
  plan.killAtFirstReward = true;
  const VyrTest::ProgramResult killed = RunRoad(scratch, size, plan);
  ASSERT_FALSE(killed.exited) << killed.Tail();
  EXPECT_EQ(killed.signal, SIGKILL);
  for (const char* step :
       {"the main menu is up", "the game modes are shown", "the hero select screen is up, heroes 0",
        "hero creation is up, class wayfarer", "back on the hero select screen, heroes 1, selected class wayfarer",
        "party screen of floor 1", "floor 1's path is chosen", "battle of floor 1 begins", "dragged ",
        "battle of floor 1 ended: kind 0", "rewards of floor 1", "the program is killed at the rewards"})
    EXPECT_TRUE(Has(killed, step)) << step << "\n" << killed.Tail();
  GameProgram::ExpectNoErrorLines(killed);
  ExpectScreensLookRight(killed, scratch / plan.shots, size);
  const std::vector<std::string> rewards = killed.Reported(kTag, "rewards of floor 1");
  ASSERT_FALSE(rewards.empty());
  const std::string deck = rewards[0].substr(rewards[0].find("; deck ") + 7);

  plan = {};
  plan.resumed = true;
  plan.lastFloor = 1;
  plan.stopAtLocation = true;
  plan.shots = "shots_restarted";
  const VyrTest::ProgramResult resumed = RunRoad(scratch, size, plan);
  ASSERT_TRUE(resumed.exited) << "ended by signal " << resumed.signal << "\n" << resumed.Tail();
  EXPECT_EQ(resumed.exitCode, 0) << resumed.Tail();
  GameProgram::ExpectNoErrorLines(resumed);
  EXPECT_TRUE(Has(resumed, "the saved hero: class wayfarer, play button \"char_sel_reward_btn\", deck " + deck))
      << deck << "\n"
      << resumed.Tail();
  for (const char* step : {"rewards of floor 1", "reward gemstones taken",
                           "reward card: ", "reward companion: ", "rewards left: companions 1",
                           "locations after floor 1", "location option used", "the road stops at the location screen"})
    EXPECT_TRUE(Has(resumed, step)) << step << "\n" << resumed.Tail();
  ExpectScreensLookRight(resumed, scratch / plan.shots, size);
}

// The same player ending its turns only: the hero falls in the first battle, the defeat summary
// shows with its unlocks, and the main menu follows. The hero's file lies in the dead slot, and the
// progress holds the class's experience raised by the run's score and no victory.
TEST_P(RoadRunEndToEndTest, LosingOnPurposeReachesTheDefeatSummaryAndTheMainMenu) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const Resolution size = GetParam();
  const fs::path scratch = VyrTest::MakeScratchFolder("road_run_e2e_lose_" + SizeOf(size));
  Plan plan;
  plan.lose = true;
  const VyrTest::ProgramResult result = RunRoad(scratch, size, plan);
  ASSERT_TRUE(result.exited) << "ended by signal " << result.signal << "\n" << result.Tail();
  EXPECT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  for (const char* step : {"battle of floor 1 ended: kind 1, cards dragged 0", "the run summary is up: defeated",
                           "the summary left for the main menu: 1"})
    EXPECT_TRUE(Has(result, step)) << step << "\n" << result.Tail();
  ExpectScreensLookRight(result, scratch / plan.shots, size);
  const std::vector<std::string> summary = result.Reported(kTag, "the run summary is up: defeated, class wayfarer");
  ASSERT_EQ(summary.size(), 1u) << result.Tail();
  unsigned score = 0;
  ASSERT_EQ(std::sscanf(summary[0].c_str() + summary[0].find("score "), "score %u", &score), 1) << summary[0];
  bool dead = false;
  for (const auto& [name, bytes] : ScriptedRun::UserFiles(scratch)) dead = dead || name.ends_with(".dat_dead");
  EXPECT_TRUE(dead);
  DskDuskvaneData progress;
  ASSERT_TRUE(ScriptedRun::ReadProgress(scratch, progress));
  EXPECT_EQ(progress.classProgress[Vyr::Content::kSampleHeroClass].experience, score);
  EXPECT_FALSE(progress.gameModeFlag);
  EXPECT_EQ(progress.unlockData.maxWonTorment, 0);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, RoadRunEndToEndTest,
                         testing::Values(Resolution{1920, 1080}, Resolution{1280, 720}),
                         [](const testing::TestParamInfo<Resolution>& info) { return SizeOf(info.param); });

}  // namespace
