// The single-player road played in the built program, on OpenGL under SDL's offscreen driver, with a
// fresh user folder, only through input posted to the window as a player's mouse makes it: the game's
// main menu, the standard game mode, the hero select screen, the creation of a hero of the sample
// class, the party screen with floor 1's path chosen on the progress bar, and the battle with the
// hero's hand dealt. There a hand card is hovered until its tooltip shows and the frame is captured.
// The watcher reads widgets and figures to know where to point and what the frame holds; it never
// calls what acts. It reports through the log; the test checks the reports and the captured frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/tooltip_system.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/overlay/bar_section_battle_addon.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_heart.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/characters/select_character_frame.h"
#include "game/rules/content/character_class.h"
#include "game/rules/monsters/monster_intent_icon.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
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
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/disclaimer_window.h"
#include "launcher/app/app.h"
#include "platform/d3d9/d3d9.h"
#include "platform/win32/window.h"
#include "tests/engine/render/golden_image.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/game/screens/core/stepped_clock.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "Road watch: ";
// The child's clock moves by these steps a frame, however fast the machine draws.
constexpr uint32_t kStepsPerSecond = 15;

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

using RoadPlayer::Rect;
using RoadPlayer::WidgetRect;
using ScreenWatch::AppScreen;
using ScreenWatch::NavigatorIdle;

// ---- the battle frame: what lies where, and the pixels there

struct Element {
  std::string name;
  Rect rect;
};

// The share of the rectangle's pixels that differ from the background by more than a faint shade.
float ShareDiffering(const Vyr::RgbaImage& frame, const Vyr::RgbaImage& background, const Rect& design, float scale) {
  const int x0 = std::max(0, int(std::floor(design.left * scale)));
  const int y0 = std::max(0, int(std::floor(design.top * scale)));
  const int x1 = std::min(int(frame.width), int(std::ceil(design.right * scale)));
  const int y1 = std::min(int(frame.height), int(std::ceil(design.bottom * scale)));
  size_t all = 0, differing = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all)
      if (RenderTest::ChannelDifference(frame.Pixel(x, y), background.Pixel(x, y)) > 24) ++differing;
  return all ? float(differing) / float(all) : 0.0f;
}

// The tooltip's own colours lie close to the board's dark stone wherever the hand puts it, so it is
// checked against itself: the share of its rectangle that the tooltip drawn alone over a colour no
// tooltip has covers and that shows the same in the frame (drawn there, and nothing over it).
constexpr uint32_t kUnderTooltip = 0xFFFF00FFu;

float ShareShownAlike(const Vyr::RgbaImage& frame, const Vyr::RgbaImage& alone, const Rect& design, float scale) {
  const int x0 = std::max(0, int(std::floor(design.left * scale)));
  const int y0 = std::max(0, int(std::floor(design.top * scale)));
  const int x1 = std::min(int(frame.width), int(std::ceil(design.right * scale)));
  const int y1 = std::min(int(frame.height), int(std::ceil(design.bottom * scale)));
  size_t all = 0, alike = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all)
      if (RenderTest::ChannelDifference(alone.Pixel(x, y), kUnderTooltip) > 24 &&
          RenderTest::ChannelDifference(frame.Pixel(x, y), alone.Pixel(x, y)) <= 24)
        ++alike;
  return all ? float(alike) / float(all) : 0.0f;
}

std::vector<DskMonsterObj*> LivingMonsters(DskDungeon* arena) {
  std::vector<DskMonsterObj*> monsters, living;
  DskMonsterObj::CollectOn(*arena, monsters);
  for (DskMonsterObj* m : monsters)
    if (!m->IsDead()) living.push_back(m);
  return living;
}

// Drives the road one step per frame from the root's update group, ahead of the application.
class RoadWatcher : public Vyr::Object {
 public:
  // A losing player only ends its turns once the hand is dealt, down to the run's summary and back to the
  // main menu.
  RoadWatcher(fs::path captures, bool lose)
      : Vyr::Object("road watcher"), captures_(std::move(captures)), lose_(lose) {
    DskGameLayer::Bind();
  }

  int Update(Vyr::VyrTime dt) override {
    if (finished || quit_) return 1;
    elapsed_ += dt;
    stageTime_ += dt;
    if (stageTime_ > 60) {
      Report("%sstuck at stage %d for a minute, input blocked %d; %s", VyrTest::kStallMark, int(stage_),
             int(Vyr::Root::Get()->GetInputState().blocked), ScreenWatch::Describe().c_str());
      return Quit();
    }
    if (wait_ > 0) {
      --wait_;
      return 1;
    }
    if (pointer_.Busy()) {
      pointer_.Step();
      return 1;
    }
    // A tutorial popup holds the screen's input until the player closes it.
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance(); common && stage_ != CAPTURE)
      if (Vyr::Object* tutorial = common->GetCurrentTutorial()) {
        if (auto* frame = Vyr::Cast<DskTutorialFrame>(tutorial)) {
          Click(frame->GetCloseButton(), "the tutorial's close button");
          return 1;
        }
        if (auto* popup = Vyr::Cast<DskContextualTutorialFrame>(tutorial)) {
          Report("a tutorial popup is shown at stage %d", int(stage_));
          Click(popup, "the tutorial popup");
          return 1;
        }
      }
    switch (stage_) {
      case MENU: return AtMenu();
      case MODE: return AtGameModes();
      case SELECT: return AtSelect();
      case CREATE: return AtCreate();
      case SELECT_AGAIN: return AtSelectAgain();
      case LOBBY: return AtLobby();
      case BATTLE: return AtBattle();
      case HOVER: return Hovering();
      case CAPTURE: return 1;
      case LOSING: return Losing();
      case SUMMARY: return AtSummary();
      case MENU_AGAIN: return AtMenuAgain();
    }
    return 1;
  }

  bool finished = false;

 private:
  enum Stage { MENU, MODE, SELECT, CREATE, SELECT_AGAIN, LOBBY, BATTLE, HOVER, CAPTURE, LOSING, SUMMARY, MENU_AGAIN };

  // Reads the frame the application drew, after it.
  class Inspector : public Vyr::Object {
   public:
    explicit Inspector(RoadWatcher* owner) : Vyr::Object("road frame inspector"), owner_(owner) {}
    int Update(Vyr::VyrTime) override {
      // The run skips unseen frames: the capture waits for the frame its stage asked to see.
      if (owner_->stage_ == CAPTURE && !owner_->finished && !owner_->quit_ && d3d9::FrameUnderWayWhole())
        owner_->Capture();
      return 1;
    }

   private:
    RoadWatcher* owner_;
  };

  int Quit() {
    quit_ = true;
    if (inspector_) Vyr::Root::Get()->RemoveObject(inspector_.Get());
    RoadPlayer::Camera::Remove();
    Vyr::PostQuit();
    return 1;
  }

  void Next(Stage stage) {
    before_ = stage_;
    stage_ = stage;
    stageTime_ = 0;
  }

  // A click that came while the screen still ignored the mouse (a frame opening blocks the input
  // until it is open) left the screen as it was: after a while it is clicked again.
  int Retry() {
    if (stageTime_ < 2.0f || !NavigatorIdle() || before_ == stage_) return 1;
    Report("no answer to the click at stage %d, clicking again", int(before_));
    const Stage again = before_;
    Next(again);
    return 1;
  }

  // A widget a player could not click stops the run.
  bool Click(Vyr::GUIWidget* widget, const char* what) {
    if (pointer_.Click(widget, what)) return true;
    Quit();
    return false;
  }

  int AtMenu() {
    auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
    if (!menu || !NavigatorIdle()) return 1;
    if (auto* notice = AppScreen<DskDisclaimerWindow>()) {
      Click(notice->GetExitButton(), "the notice's close button");
      return 1;
    }
    if (lose_ && !firstMenuShot_) {
      firstMenuShot_ = true;
      Camera()->Request("main_menu");
      wait_ = 2;
      return 1;
    }
    Report("the main menu is up after %.1f s", elapsed_);
    if (Click(menu->GetButton(DskMainMenuGUI::SINGLEPLAYER), "Singleplayer")) Next(MODE);
    return 1;
  }

  int AtGameModes() {
    auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
    auto* modes = menu ? Vyr::Cast<DskGameModeGUI>(menu->FindObject(nullptr, DskGameModeGUI::StaticClass())) : nullptr;
    if (!modes || modes->GetOptions().empty()) return Retry();
    Report("the game modes are shown: %zu", modes->GetOptions().size());
    if (Click(modes->GetOptions().front()->GetPlayButton(), "the standard mode's play")) Next(SELECT);
    return 1;
  }

  int AtSelect() {
    auto* select = AppScreen<DskCharacterSelectGUISingle>();
    if (!select || !NavigatorIdle()) return Retry();
    Report("the hero select screen is up, heroes %zu", select->Characters().size());
    if (Click(select->GetSelectFrame()->GetCreateButton(), "Create")) Next(CREATE);
    return 1;
  }

  int AtCreate() {
    auto* create = AppScreen<DskCharacterCreateGUI>();
    if (!create || !NavigatorIdle()) return Retry();
    DskSelectClassFrameGrid* grid = create->GetSelectClassFrame()->GetGrid();
    DskCharacterClassButton* sample = nullptr;
    for (DskCharacterClassButton* button : grid->GetButtons())
      if (button->GetClassName() == Vyr::Content::kSampleHeroClass) sample = button;
    if (!sample) {
      Report("no button of the sample class");
      return Quit();
    }
    if (!sample->IsSelected()) {
      Click(sample->GetButtonFile() ? sample->GetButtonFile() : sample, "the sample class");
      return 1;
    }
    DskCharacterInstanceBase* hero = create->GetCharacter();
    Report("hero creation is up, class %s, hero '%s'",
           hero && hero->GetCharacterClass() ? hero->GetCharacterClass()->GetName().c_str() : "none",
           hero ? hero->GetName().c_str() : "");
    if (Click(create->GetQuickButton(), "the create button")) Next(SELECT_AGAIN);
    return 1;
  }

  int AtSelectAgain() {
    auto* select = AppScreen<DskCharacterSelectGUISingle>();
    if (!select || !NavigatorIdle() || AppScreen<DskCharacterCreateGUI>()) return Retry();
    DskCharacterInstanceBase* hero = select->GetSelectedCharacter();
    Report("back on the hero select screen, heroes %zu, selected class %s", select->Characters().size(),
           hero && hero->GetCharacterClass() ? hero->GetCharacterClass()->GetName().c_str() : "none");
    if (!hero) return Quit();
    if (Click(select->GetPlayButton(), "Play")) Next(LOBBY);
    return 1;
  }

  int AtLobby() {
    auto* lobby = AppScreen<DskGameLobbyGUISingle>();
    if (!lobby || !NavigatorIdle()) return lobby ? 1 : Retry();
    if (lobby->GetReadyStatus() == DskGameLobbyGUI::READY_PLAY) {
      Report("floor 1's path is chosen, ready says play");
      if (Click(lobby->GetReadyButton(), "ready (play)")) Next(BATTLE);
      return 1;
    }
    DskProgressBarFrame* bar = lobby->GetProgressBar();
    if (!bar) {
      if (!lobby->GetReadyButton()->IsEnabled()) return 1;
      Report("the party screen is up");
      Click(lobby->GetReadyButton(), "ready");
      return 1;
    }
    if (DskProgressBarRegularNode* node = bar->FindRegularNode(1)) {
      Click(node->GetHalf(DskProgressBarRegularNode::LEFT), "floor 1's left path");
      return 1;
    }
    if (DskProgressBarBossNode* boss = bar->FindBossNode(1)) {
      Click(boss->GetBossNode(), "floor 1's path");
      return 1;
    }
    Report("the progress bar has no node of floor 1");
    return Quit();
  }

  // ---- the battle

  DskBattleGUI* Screen() const { return AppScreen<DskBattleGUI>("Battle GUI"); }
  DskBattleControllerBase* Controller() const {
    auto* runner = AppScreen<DskBattleRunner>();
    return runner ? runner->GetBattleController() : nullptr;
  }

  int AtBattle() {
    DskBattleGUI* screen = Screen();
    DskBattleControllerBase* controller = Controller();
    if (!screen || !controller || !NavigatorIdle()) return screen ? 1 : Retry();
    auto* turn = Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState());
    DskDungeon* arena = screen->GetBattleBoard();
    DskCharacterDungeonComponent* piles = screen->GetLocalComponent();
    DskBattleCardHand* hand = screen->GetLocalHand();
    if (!turn || turn->endRequested || (turnsEnded_ > 0 && controller->GetRound() <= roundEnded_) || !arena ||
        arena->IsBusy() || !piles || !hand || !screen->IsCardFlowIdle())
      return 1;
    const size_t inPile = piles->Pile(PILE_HAND).size();
    if (inPile == 0 || hand->Cards().size() != inPile) return 1;
    Report("the battle shows the hand: %zu cards in the local hand, %zu in the hand pile, after %.1f s",
           hand->Cards().size(), inPile, elapsed_);
    card_ = 0;
    point_ = 0;
    if (lose_) {
      // The monsters' turns pass quickly, as the player's options allow.
      if (DuskvaneGame* game = DuskvaneGame::Instance()) game->GetDuskvaneData().settings.fastMonsterTurn = true;
      Next(LOSING);
      return Losing();
    }
    Next(HOVER);
    return 1;
  }

  // ---- losing on purpose

  // Each of the hero's turns is ended by its button, the hand untouched, until the run's summary is up.
  int Losing() {
    if (auto* summary = AppScreen<DskRunSummaryGUI>(); summary && NavigatorIdle() && summary->GetFrame()) {
      // Shot once its frame has come in.
      if (summary->GetElapsed() < 3.0f) return 1;
      Report("the run summary is up after %d turns: %s", turnsEnded_, summary->GetInfo().defeated ? "defeated" : "won");
      Camera()->Request("run_summary");
      Next(SUMMARY);
      wait_ = 3;
      return 1;
    }
    DskBattleGUI* screen = Screen();
    DskBattleControllerBase* controller = Controller();
    if (!screen || !controller || !NavigatorIdle()) return 1;
    auto* turn = Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState());
    if (!turn || turn->endRequested || controller->GetRound() <= roundEnded_ || !screen->IsCardFlowIdle()) return 1;
    if (turnsEnded_ == 0) {
      Camera()->Request("battle");
      wait_ = 2;
    }
    ++turnsEnded_;
    roundEnded_ = controller->GetRound();
    stageTime_ = 0;  // each turn is a step of its own
    Click(screen->GetEndTurnButton() ? screen->GetEndTurnButton()->GetButton() : nullptr, "End turn");
    return 1;
  }

  // The summary's audit, then its bottom button (which first skips the wait) and the unlocks' OK until
  // the main menu is reached.
  int AtSummary() {
    if (Camera()->Pending()) return 1;
    if (!audited_) {
      audited_ = true;
      for (const std::string& finding : RoadPlayer::AuditScreen()) Report("run summary audit: %s", finding.c_str());
      Report("the run summary was audited");
    }
    if (AppScreen<DskMainMenuGUI>("Main Menu") && NavigatorIdle()) {
      Next(MENU_AGAIN);
      return 1;
    }
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
      if (auto* unlock = Vyr::Cast<DskUnlockFrame>(
              common->FindObject(nullptr, DskUnlockFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))) {
        if (stageTime_ - lastClick_ < 1.0f) return 1;
        lastClick_ = stageTime_;
        if (!unlockShot_) {
          unlockShot_ = true;
          Camera()->Request("unlock");
          for (const std::string& finding : RoadPlayer::AuditScreen()) Report("unlock audit: %s", finding.c_str());
          return 1;
        }
        Report("an unlock is shown");
        Click(unlock->GetOkButton(), "the unlock's OK");
        return 1;
      }
    auto* summary = AppScreen<DskRunSummaryGUI>();
    if (!summary || summary->HasLeft() || !summary->GetFrame() || stageTime_ - lastClick_ < 1.0f) return 1;
    lastClick_ = stageTime_;
    Click(summary->GetFrame()->GetBottomButton(), "the summary's main menu button");
    return 1;
  }

  int AtMenuAgain() {
    auto* menu = AppScreen<DskMainMenuGUI>("Main Menu");
    if (!menu || !NavigatorIdle() || Camera()->Pending()) return 1;
    // Shot once the town behind it has come in.
    if (stageTime_ < 4.0f) return 1;
    if (!menuShot_) {
      menuShot_ = true;
      Report("the main menu is up again");
      Camera()->Request("main_menu_after_run");
      return 1;
    }
    for (const std::string& finding : RoadPlayer::AuditScreen()) Report("main menu audit: %s", finding.c_str());
    finished = true;
    return Quit();
  }

  RoadPlayer::Camera* Camera() { return RoadPlayer::Camera::Ensure(kTag, captures_); }

  // Points at the hand's cards one after the other until one shows its tooltip.
  int Hovering() {
    DskBattleGUI* screen = Screen();
    DskBattleCardHand* hand = screen ? screen->GetLocalHand() : nullptr;
    if (!hand) return Quit();
    Vyr::TooltipSystem* tips = Vyr::TooltipSystem::Instance();
    CardWidget* highlighted = hand->GetHighlightedCard();
    if (highlighted && tips && tips->visible && tips->tooltip && tips->GetAlpha() >= 1.0f &&
        tips->tooltip->entries.size() > 0) {
      // Settled for a few frames: the tooltip is placed and fully faded in, and the card stopped
      // moving (the tooltip follows it a frame late while the hand still fans out).
      const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
      const CardRect b = highlighted->GetBounds();
      const Rect now{at.x + b.left, at.y + b.top, at.x + b.right, at.y + b.bottom};
      if (now.left != settledRect_.left || now.top != settledRect_.top || now.right != settledRect_.right ||
          now.bottom != settledRect_.bottom) {
        settledRect_ = now;
        settled_ = 0;
      }
      if (++settled_ >= 4) {
        Report("card %zu shows its tooltip", card_);
        // The run skips the frames nobody reads: the next one is drawn whole for the inspector.
        d3d9::SeeNextFrame();
        if (!inspector_) {
          inspector_ = new Inspector(this);
          Vyr::Root::Get()->InsertObject(inspector_.Get());
        }
        Next(CAPTURE);
      }
      return 1;
    }
    settled_ = 0;
    if (card_ >= hand->Cards().size()) {
      DskBattleControllerBase* controller = Controller();
      if (turnsEnded_ > 0 || !controller) {
        Report("no card of the hand shows a tooltip");
        return Quit();
      }
      // The deck is dealt at random: a hand without a card that explains itself is played on to
      // the next turn, whose hand holds the rest of the deck.
      Report("no card of this hand shows a tooltip, the turn is ended");
      ++turnsEnded_;
      roundEnded_ = controller->GetRound();
      if (Click(screen->GetEndTurnButton() ? screen->GetEndTurnButton()->GetButton() : nullptr, "End turn"))
        Next(BATTLE);
      return 1;
    }
    CardWidget* card = hand->Cards()[card_];
    if (highlighted == card) {
      // Highlighted: the pointer rests until the tooltip's delay ran out, then the next card.
      if (stageTime_ - hoverStart_ > 4.0f) {
        Report("card %zu lit without a tooltip: shown %d, entries %zu, alpha %.2f", card_, tips && tips->visible,
               tips && tips->tooltip ? tips->tooltip->entries.size() : 0, tips ? tips->GetAlpha() : 0.0f);
        ++card_;
        point_ = 0;
      }
      return 1;
    }
    // The hand fans its cards over one another: a few points of the card until it is the one lit.
    static constexpr float kPoints[][2] = {{0.5f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.5f}, {0.9f, 0.1f}};
    if (point_ >= std::size(kPoints)) {
      Report("card %zu is not lit by the pointer; lit: %d", card_, highlighted != nullptr);
      ++card_;
      point_ = 0;
      return 1;
    }
    const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
    const CardRect b = card->GetBounds();
    pointer_.MoveTo(at.x + b.left + b.Width() * kPoints[point_][0], at.y + b.top + b.Height() * kPoints[point_][1]);
    ++point_;
    hoverStart_ = stageTime_;
    wait_ = 2;
    return 1;
  }

  // What the frame shows where: the hand, the mana gauge, the piles, the monsters' intents and hit
  // points, the hero's heart and the tooltip, in design units.
  std::vector<Element> Elements() {
    std::vector<Element> elements;
    DskBattleGUI* screen = Screen();
    // The overlay's bottom bar is drawn over the screens: what the player sees of a card is the part
    // above the bar's top.
    float barTop = 1e9f;
    DskGameBottomBarSection* heroSection = nullptr;
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance(); common && common->GetBottomBar())
      for (DskGameBottomBarSection* section : common->GetBottomBar()->Sections().Members()) {
        barTop = std::min(barTop, WidgetRect(section).top);
        if (section->GetCharacter() == screen->GetLocalCharacter()) heroSection = section;
      }
    DskBattleCardHand* hand = screen->GetLocalHand();
    const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
    const Vyr::Point2D<float> scroll = hand->GetScrollOffset();
    for (size_t i = 0; i < hand->Cards().size(); ++i) {
      CardWidget* card = hand->Cards()[i];
      const CardRect b = card->GetBounds();
      Rect r{at.x + scroll.x + b.left, at.y + scroll.y + b.top, at.x + scroll.x + b.right, at.y + scroll.y + b.bottom};
      r.bottom = std::min(r.bottom, barTop);
      const bool hovered = card == hand->GetHighlightedCard();
      elements.push_back({(hovered ? "hovered card " : "hand card ") + std::to_string(i), r});
    }
    for (const DskBattleAddonEntry& entry : screen->GetAddons())
      if (entry.addon && entry.component.Get() == screen->GetLocalComponent())
        elements.push_back({"mana", WidgetRect(entry.addon->GetMana())});
    elements.push_back({"draw pile", WidgetRect(screen->GetDrawPile())});
    elements.push_back({"discard pile", WidgetRect(screen->GetDiscardPile())});
    // The heart's sprite is drawn at the widget's place by its hot spot.
    if (DskGameBottomBarHeart* heart = heroSection ? heroSection->GetHeart() : nullptr)
      if (Vyr::Texture* sheet = Vyr::TextureManager::Get()->GetTexture(DskGameBottomBarHeart::kTexture, true)) {
        Vyr::StrongRef<Vyr::Texture> held(sheet);
        sheet->Release();
        if (heart->GetBackgroundSprite() < sheet->GetSpriteCount()) {
          const Vyr::SpriteRecord& sprite = sheet->GetSprite(heart->GetBackgroundSprite());
          const Vyr::Point3D<float> place = heart->GetAbsolutePosition();
          const float left = place.x - sprite.hotX, top = place.y - sprite.hotY;
          elements.push_back({"hero heart", {left, top, left + sprite.width, top + sprite.height}});
        }
      }
    DskDungeon* arena = screen->GetBattleBoard();
    int index = 0;
    for (DskMonsterObj* m : LivingMonsters(arena)) {
      const Vyr::Point2D<float> foot = arena->WorldToScreen(m->x, m->y);
      const float x = foot.x, y = foot.y - m->barHeight;
      const float w = m->statusBar.GetPanelSpread();
      const Vyr::TextRect panel = m->statusBar.GetLeftPanelRect(x - w, y);
      // The number is drawn centred on the left panel, whatever the panel sprite's size.
      const float numberX = (panel.left + panel.right) / 2, numberY = (panel.top + panel.bottom) / 2;
      const float iconY = y - DskMonsterIntentIcon::kIconLift;
      const std::string name = "monster " + std::to_string(index++);
      elements.push_back({name + " intent", {x - 15, iconY - 15, x + 15, iconY + 15}});
      elements.push_back({name + " hit points", {numberX - 12, numberY - 8, numberX + 12, numberY + 8}});
    }
    if (Vyr::TooltipSystem* tips = Vyr::TooltipSystem::Instance(); tips && tips->tooltip) {
      const Vyr::Point2D<int> placed = tips->Place();
      elements.push_back({"tooltip", {float(placed.x), float(placed.y), float(placed.x + tips->width),
                                      float(placed.y + tips->height)}});
    }
    return elements;
  }

  // The frame as drawn, then the board alone without the monsters' status displays (the background
  // of everything checked), both read back; the rectangles and the share of changed pixels in each
  // are reported.
  void Capture() {
    stage_ = CAPTURE;
    finished = true;
    const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
    const int32_t width = settings.width, height = settings.height;
    const float scale = float(width) / float(settings.DesignWidth());
    const std::vector<Element> elements = Elements();
    DX8::FlushBatch(false);
    Vyr::RgbaImage frame(width, height), background(width, height), tooltip(width, height);
    bool read = DX8::CopyImageFromRenderTarget(frame, width, height);

    DskDungeon* arena = Screen()->GetBattleBoard();
    // The status displays hidden for this one drawing: panels faded out, intents shrunk away.
    struct Shown {
      DskMonsterObj* monster;
      float fadeFrom, fadeTo, appearFrom, appearTo;
    };
    std::vector<Shown> shown;
    for (DskMonsterObj* m : LivingMonsters(arena)) {
      DskMonsterIntentIcon& bar = m->statusBar;
      shown.push_back({m, bar.fadeFrom, bar.fadeTo, bar.appearFrom, bar.appearTo});
      bar.fadeFrom = bar.fadeTo = bar.appearFrom = bar.appearTo = 0;
    }
    // The run skips unseen frames: the background is drawn into whichever frame is under way.
    d3d9::DrawRestOfFrame();
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::ResetTransform();
    DX8::Clear(false, 1, 0xFF000000u);
    arena->Render(0);
    DX8::FlushBatch(false);
    read = DX8::CopyImageFromRenderTarget(background, width, height) && read;
    DX8::ResetTransform();
    DX8::Clear(false, 1, kUnderTooltip);
    if (Vyr::TooltipSystem* tips = Vyr::TooltipSystem::Instance()) tips->Render();
    DX8::FlushBatch(false);
    read = DX8::CopyImageFromRenderTarget(tooltip, width, height) && read;
    for (const Shown& was : shown) {
      DskMonsterIntentIcon& bar = was.monster->statusBar;
      bar.fadeFrom = was.fadeFrom, bar.fadeTo = was.fadeTo;
      bar.appearFrom = was.appearFrom, bar.appearTo = was.appearTo;
    }

    const std::string name = "battle_" + std::to_string(width) + "x" + std::to_string(height);
    const bool written = read && RenderTest::WritePng((captures_ / (name + ".png")).string(), frame) &&
                         RenderTest::WritePng((captures_ / (name + "_background.png")).string(), background);
    Report("captured %s: %d, design %dx%d", name.c_str(), written, settings.DesignWidth(), settings.DesignHeight());
    for (const Element& e : elements)
      Report("element %s: %.1f %.1f %.1f %.1f differing %.3f", e.name.c_str(), e.rect.left, e.rect.top, e.rect.right,
             e.rect.bottom,
             !written                ? 0.0f
             : e.name == "tooltip" ? ShareShownAlike(frame, tooltip, e.rect, scale)
                                   : ShareDiffering(frame, background, e.rect, scale));
    Quit();
  }

  const fs::path captures_;
  RoadPlayer::Pointer pointer_{kTag};
  Stage stage_ = MENU, before_ = MENU;
  float elapsed_ = 0, stageTime_ = 0, hoverStart_ = 0;
  int wait_ = 0, settled_ = 0, turnsEnded_ = 0;
  Rect settledRect_{};
  uint32_t roundEnded_ = 0;
  size_t card_ = 0, point_ = 0;
  bool quit_ = false;
  const bool lose_ = false;
  bool audited_ = false, unlockShot_ = false, menuShot_ = false, firstMenuShot_ = false;
  float lastClick_ = -10;
  Vyr::StrongRef<Vyr::Object> inspector_;
};

std::string Tail(const VyrTest::ProgramResult& result) { return result.Tail(); }

std::vector<std::string> Reports(const VyrTest::ProgramResult& result, const std::string& start) {
  return result.Reported(kTag, start);
}

struct Resolution {
  int width, height;
};

class RoadEndToEndTest : public testing::TestWithParam<Resolution> {};

TEST_P(RoadEndToEndTest, FromTheMainMenuToTheHandOfTheFirstBattleByTheMouseAlone) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const Resolution resolution = GetParam();
  const std::string size = std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
  const fs::path scratch = VyrTest::MakeScratchFolder("road_e2e_" + size);
  VyrTest::ProgramRun run{
      GameProgram::Folder(), scratch, {}, {"skip_to_game = \"1\"", "skip_fade_transitions = \"1\""}};
  run.resolution = size;
  run.skipUnseenFrames = true;
  const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run,
      [scratch] {
        d3d9::SetBackend(d3d9::Backend::OpenGL);
        SteppedClock::Use(kStepsPerSecond);
        return new RoadWatcher(scratch, false);
      },
      [](Vyr::Object* watcher) { return static_cast<RoadWatcher*>(watcher)->finished; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);

  // Every screen of the road came and the one after it was reached by a click.
  for (const char* reached : {"the main menu is up", "the game modes are shown",
                              "the hero select screen is up, heroes 0",
                              "hero creation is up, class wayfarer",
                              "back on the hero select screen, heroes 1, selected class wayfarer",
                              "the party screen is up", "floor 1's path is chosen", "the battle shows the hand"})
    EXPECT_FALSE(Reports(result, reached).empty()) << reached << "\n" << Tail(result);
  EXPECT_TRUE(result.Contains("shows its tooltip")) << Tail(result);

  const std::string name = "battle_" + size;
  ASSERT_TRUE(result.Contains(std::string(kTag) + "captured " + name + ": 1")) << Tail(result);
  Vyr::RgbaImage frame;
  ASSERT_TRUE(RenderTest::ReadPng((scratch / (name + ".png")).string(), frame));
  EXPECT_EQ(int(frame.width), resolution.width);
  EXPECT_EQ(int(frame.height), resolution.height);

  // Each element inside the design screen, drawn there, and none over another. The monsters stand
  // where the board put them: one low on the board may be covered by the interface, which is drawn
  // over the board; such a cover is listed, not a fault.
  struct Seen {
    Rect rect;
    float differing = 0;
  };
  std::map<std::string, Seen> seen;
  for (const std::string& line : Reports(result, "element ")) {
    Seen element;
    Rect& r = element.rect;
    const size_t colon = line.find(':');
    ASSERT_NE(colon, std::string::npos) << line;
    ASSERT_EQ(std::sscanf(line.c_str() + colon + 1, "%f %f %f %f differing %f", &r.left, &r.top, &r.right, &r.bottom,
                          &element.differing),
              5)
        << line;
    EXPECT_FALSE(r.Empty()) << line;
    EXPECT_GE(r.left, 0) << line;
    EXPECT_GE(r.top, 0) << line;
    EXPECT_LE(r.right, 1920) << line;
    EXPECT_LE(r.bottom, 1080) << line;
    seen[line.substr(8, colon - 8)] = element;
  }
  for (const char* needed : {"hovered card ", "hand card ", "mana", "draw pile", "discard pile", "hero heart",
                             "monster 0 intent", "monster 0 hit points", "tooltip"}) {
    size_t found = 0;
    for (const auto& [label, element] : seen) found += label.rfind(needed, 0) == 0;
    EXPECT_GE(found, 1u) << needed;
  }
  const auto inHand = [](const std::string& label) {
    return label.rfind("hand card ", 0) == 0 || label.rfind("hovered card ", 0) == 0;
  };
  const auto onBoard = [](const std::string& label) { return label.rfind("monster ", 0) == 0; };
  std::set<std::string> covered;
  for (auto a = seen.begin(); a != seen.end(); ++a)
    for (auto b = std::next(a); b != seen.end(); ++b) {
      if (!a->second.rect.Overlaps(b->second.rect)) continue;
      // The hand's cards lie over one another.
      if (inHand(a->first) && inHand(b->first)) continue;
      if (onBoard(a->first) != onBoard(b->first)) {
        covered.insert(onBoard(a->first) ? a->first : b->first);
        std::printf("covered by the interface: %s under %s\n", (onBoard(a->first) ? a : b)->first.c_str(),
                    (onBoard(a->first) ? b : a)->first.c_str());
        continue;
      }
      const auto text = [](const Rect& r) {
        return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
               std::to_string(r.bottom);
      };
      ADD_FAILURE() << a->first << " (" << text(a->second.rect) << ") overlaps " << b->first << " ("
                    << text(b->second.rect) << ")";
    }
  // Drawn where it is said to be: the frame differs from the board alone there; the tooltip's
  // rectangle shows in the frame what the tooltip drawn alone shows.
  for (const auto& [label, element] : seen) {
    if (covered.count(label)) continue;
    EXPECT_GT(element.differing, label == "tooltip" ? 0.9f : 0.2f) << label;
  }
}

TEST_P(RoadEndToEndTest, APlayerWhoOnlyEndsItsTurnsReachesTheDefeatSummaryAndTheMainMenuByTheMouseAlone) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a lost battle on OpenGL takes minutes under the address sanitizer; the road to the hand runs there";
#endif
  const Resolution resolution = GetParam();
  const std::string size = std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
  const fs::path scratch = VyrTest::MakeScratchFolder("road_e2e_lose_" + size);
  VyrTest::ProgramRun run{
      GameProgram::Folder(), scratch, {}, {"skip_to_game = \"1\"", "skip_fade_transitions = \"1\""}};
  run.resolution = size;
  run.alarmSeconds = RoadPlayer::kRoadAlarmSeconds;
  run.skipUnseenFrames = true;
  const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run,
      [scratch] {
        d3d9::SetBackend(d3d9::Backend::OpenGL);
        SteppedClock::Use(kStepsPerSecond);
        return new RoadWatcher(scratch, true);
      },
      [](Vyr::Object* watcher) { return static_cast<RoadWatcher*>(watcher)->finished; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);
  for (const char* reached : {"the main menu is up", "hero creation is up, class wayfarer", "the battle shows the hand",
                              "the run summary is up after ", "the run summary was audited",
                              "the main menu is up again"})
    EXPECT_FALSE(Reports(result, reached).empty()) << reached << "\n" << Tail(result);
  const std::vector<std::string> summary = Reports(result, "the run summary is up after ");
  ASSERT_EQ(summary.size(), 1u) << Tail(result);
  EXPECT_NE(summary[0].find(": defeated"), std::string::npos) << summary[0];
  // What the player saw on the way: each screen drawn, no text missing or cut, nothing off the screen.
  for (const char* shot : {"main_menu", "battle", "run_summary", "main_menu_after_run"}) {
    const std::string name = std::string(shot) + "_" + size;
    EXPECT_TRUE(result.Contains(std::string(kTag) + "shot " + name + ": 1")) << name << "\n" << Tail(result);
    Vyr::RgbaImage frame;
    EXPECT_TRUE(RenderTest::ReadPng((scratch / (name + ".png")).string(), frame)) << name;
    EXPECT_EQ(int(frame.width), resolution.width) << name;
  }
  for (const char* audit : {"run summary audit: ", "unlock audit: ", "main menu audit: "})
    for (const std::string& finding : Reports(result, audit)) ADD_FAILURE() << finding;
  // The dead hero's slot stays; no living hero is left.
  bool dead = false, living = false;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch)) {
    const std::string name = entry.path().filename().string();
    dead = dead || name.ends_with(".dat_dead");
    living = living || (name.find("slot_") != std::string::npos && name.ends_with(".dat"));
  }
  EXPECT_TRUE(dead);
  EXPECT_FALSE(living);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, RoadEndToEndTest,
                         testing::Values(Resolution{1920, 1080}, Resolution{1280, 720}),
                         [](const testing::TestParamInfo<Resolution>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
