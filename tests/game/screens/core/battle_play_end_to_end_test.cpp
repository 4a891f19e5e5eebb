// The seeded debug battle of the built program ("skip_to_game" 1, "debug_battle" 9), played to its end
// by a player at the window: the watcher in the child reads the battle screen (the hand's cards, the
// monsters on the board, the end-turn button, the piles) and acts only through mouse and key events
// posted for the program's window, which its frame loop turns into the root's input. Frames are
// drawn on the recording device, on a stepped clock, so a run takes the same steps on any machine.
// It reports what it saw through the log; the test reads the reports.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/root.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/run/character_instance_single.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/change_round_bar.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/program/debug_battle.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/screens/common/disclaimer_window.h"
#include "launcher/app/app.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_variants.h"
#include "platform/d3d9/recording_device.h"
#include "platform/win32/window.h"
#include "tests/engine/render/golden_image.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/stepped_clock.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/game/screens/core/screen_watch.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/frame_script.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "Battle player: ";
constexpr uint8_t kAimedAtAMonster = 2;
constexpr const char* kStrike = "wayfarer_strike";
// A battle played by hand takes a few thousand frames; one that runs past this is stuck.
constexpr int kMostFrames = 30000;

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

using Script = VyrTest::FrameScript;
using VyrTest::Frames;

struct Point {
  float x, y;
};

const char* ClassName(DskCardInstance* card) {
  return card && card->GetCardClass() ? card->GetCardClass()->GetName().c_str() : "?";
}

// What the player does in the debug battle.
enum class Plan {
  PLAY_CARDS,       // every card it can on the leftmost monster before it ends each turn, to the end
  END_TURNS,        // only ends its turns, to the end
  BEHIND_THE_HAND,  // scrolls the board until a monster stands behind the hand, drags a strike
                    // straight from the hand onto it, shot on the way, and ends
  OFF_THE_WINDOW,   // carries a card off the window, lets go of it there, ends the turn and ends
};

// Plays the debug battle through the window's input, by its plan; the shots go to `captures`.
class PlayerWatcher : public Vyr::Object {
 public:
  explicit PlayerWatcher(Plan plan, fs::path captures = {})
      : Vyr::Object("battle player"), plan_(plan), captures_(std::move(captures)), script_(Play()) {
    DskGameLayer::Bind();
  }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    // Nothing reads the recorded draws: they are let go every frame.
    if (d3d9::RecordingDevice* device = d3d9::RecordingDevice::Current()) device->ClearLog();
    ++frame_;
    WatchBanner();
    if (!script_.Step()) return Quit();
    if (frame_ > kMostFrames) {
      Report("%sstuck after %d frames; %s", VyrTest::kStallMark, frame_, ScreenWatch::Describe().c_str());
      return Quit();
    }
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

  // ---- reading the screen
  static DskDebugBattle* Battle() { return DskDebugBattle::Instance(); }
  static DskBattleControllerSingle* Controller() { return Battle() ? Battle()->GetController() : nullptr; }
  static DskBattleGUI* Screen() { return Battle() ? Battle()->GetScreen() : nullptr; }
  static DskBattleCardHand* Hand() { return Screen() ? Screen()->GetLocalHand() : nullptr; }
  static DskCharacterDungeonComponent* Piles() {
    return Battle() && Battle()->GetHero() ? Battle()->GetHero()->GetDungeonComponent() : nullptr;
  }
  static bool Over() { return Controller() && Vyr::Cast<DskEndBattleState>(Controller()->GetState()); }
  static bool HeroTurn() {
    DskBattleControllerSingle* controller = Controller();
    auto* turn = controller ? Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState()) : nullptr;
    return turn && !turn->endRequested && controller->GetArena() && !controller->GetArena()->IsBusy();
  }
  // The hero may act, the screen has dealt the hand and raised it, and no tutorial covers it.
  static bool Ready() {
    return HeroTurn() && Screen()->IsCardFlowIdle() && Hand() && Hand()->shownFactor >= 1.0f &&
           !RoadPlayer::FindShownTutorial().shown;
  }
  // A living monster whose body stands on the screen inside the hand's rectangle, where the hand is
  // drawn over it: its middle, some way above its feet.
  static DskMonsterObj* BehindTheHand() {
    constexpr float kBodyLift = 60.0f;
    DskDungeon* board = Controller() ? Controller()->GetArena() : nullptr;
    if (!board || !Hand()) return nullptr;
    const RoadPlayer::Rect hand = RoadPlayer::WidgetRect(Hand());
    std::vector<DskMonsterObj*> monsters;
    DskMonsterObj::CollectOn(*board, monsters);
    for (DskMonsterObj* m : monsters) {
      const Vyr::Point2D<float> feet = board->WorldToScreen(m->smoothed.x, m->smoothed.y);
      if (!m->IsDead() && hand.Contains({feet.x, feet.y - kBodyLift})) return m;
    }
    return nullptr;
  }
  static DskMonsterObj* Leftmost() {
    std::vector<DskMonsterObj*> monsters;
    if (Controller() && Controller()->GetArena()) DskMonsterObj::CollectOn(*Controller()->GetArena(), monsters);
    DskMonsterObj::SortByPosition(monsters);
    for (DskMonsterObj* m : monsters)
      if (!m->IsDead()) return m;
    return nullptr;
  }
  static bool InHand(DskCardInstance* card) {
    const std::vector<DskCardInstance*> hand = Piles() ? Piles()->Pile(PILE_HAND) : std::vector<DskCardInstance*>{};
    return std::find(hand.begin(), hand.end(), card) != hand.end();
  }
  // The hero's mana and piles as the battle keeps them and as the pile widgets show them.
  static void DescribePiles(const char* when) {
    DskCharacterDungeonComponent* piles = Piles();
    DskBattleGUI* screen = Screen();
    if (!piles || !screen) return;
    Report("piles %s: mana %d, hand %zu, draw %zu, discard %zu, widgets draw %d discard %d, hit points %d", when,
           int(piles->mana), piles->Pile(PILE_HAND).size(), piles->Pile(PILE_DRAW).size(),
           piles->Pile(PILE_DISCARD).size(), screen->GetDrawPile() ? screen->GetDrawPile()->GetCount() : -1,
           screen->GetDiscardPile() ? screen->GetDiscardPile()->GetCount() : -1, int(piles->hitPoints));
  }

  // The banner of the battle's outcome, once it shows.
  void WatchBanner() {
    DskChangeRoundBar* bar = Screen() ? Screen()->GetChangeRoundBar() : nullptr;
    if (!bar || bannerSeen_ || bar->outcome == DskChangeRoundBar::TURN_CHANGE ||
        bar->GetState() == DskInformationBar::HIDDEN)
      return;
    bannerSeen_ = true;
    Report("banner: outcome %d, state %d", int(bar->outcome), int(bar->GetState()));
  }

  // ---- input, as the window receives it
  void MoveTo(Point p) { pointer_.MoveTo(p.x, p.y); }
  void LeftButton(bool down) { pointer_.LeftButton(down); }
  static void KeyE(bool down) { VyrTest::PostedInput::Key(SDL_SCANCODE_E, SDLK_e, down); }

  // ---- acting: each sets ok_
  Script HoverCard(Vyr::StrongRef<CardWidget> card) {
    co_await mover_.Hover(std::move(card));
    ok_ = mover_.ok();
  }
  Script PointAt(DskMonsterObj* monster) {
    co_await mover_.PointAt(monster);
    ok_ = mover_.ok();
  }
  Script Drag(Vyr::StrongRef<CardWidget> card, DskMonsterObj* target) {
    co_await mover_.Drag(std::move(card), target);
    ok_ = mover_.ok();
  }
  // A click picks the card up, the pointer carries it onto the target, the next click puts it down.
  Script ClickPick(Vyr::StrongRef<CardWidget> card, DskMonsterObj* target) {
    co_await HoverCard(card);
    if (!ok_) co_return;
    LeftButton(true);
    co_await Frames{2};
    LeftButton(false);
    co_await Frames{3};
    const bool picked = Hand() && Hand()->GetDraggedCard() == card.Get();
    Report("a click picked the card up: %d", int(picked));
    if (!picked) {
      ok_ = false;
      co_return;
    }
    co_await PointAt(target);
    LeftButton(true);
    co_await Frames{2};
    LeftButton(false);
    co_await Frames{3};
  }
  // A tutorial that shows meanwhile is closed as a player would.
  Script WaitUntilReady(int limit) {
    for (int i = 0; i < limit && !Over() && !Ready(); ++i) {
      if (RoadPlayer::FindShownTutorial().shown) co_await RoadPlayer::CloseTutorials(pointer_, kTag);
      co_await Frames{1};
    }
  }
  // Plays the card by a drag or a click and waits for the screen to settle; reports whether the card
  // left the hand.
  Script PlayCard(Vyr::StrongRef<CardWidget> card, bool byClick) {
    DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(card.Get());
    Vyr::StrongRef<DskCardInstance> hold(instance);
    DskMonsterObj* target = instance->GetCardClass()->targetType == kAimedAtAMonster ? Leftmost() : nullptr;
    const uint32_t targetId = target ? target->id : 0;
    if (byClick) co_await ClickPick(card, target);
    else co_await Drag(card, target);
    const bool aimed = ok_;
    co_await Frames{2};
    co_await WaitUntilReady(600);
    const bool played = !InHand(instance);
    if (played) ++played_;
    Report("%s %s onto monster %u: aimed %d, played %d", byClick ? "click-picked" : "dragged", ClassName(instance),
           targetId, int(aimed), int(played));
    ok_ = played;
  }

  // Hovers the hand's cards in turn until one shows its tooltip.
  Script ShowTooltip() {
    std::vector<Vyr::StrongRef<CardWidget>> cards;
    for (CardWidget* card : Hand()->Cards()) cards.emplace_back(card);
    for (Vyr::StrongRef<CardWidget>& card : cards) {
      co_await HoverCard(card);
      if (!ok_) continue;
      Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
      const bool before = system && system->GetTooltip();
      int waited = 0;
      while (waited < 60 && system && !system->GetTooltip()) {
        co_await Frames{1};
        ++waited;
      }
      Vyr::ToolTip* tip = system ? system->GetTooltip() : nullptr;
      const CardRect b = card->GetBounds();
      const float cardLeft = Hand()->GetAbsolutePosition().x + b.left;
      Report("tooltip over %s: shown %d after %d frames (none before %d), entries %zu, %s the card",
             ClassName(CardWidgetCardProp::GetCardInstance(card.Get())), int(tip != nullptr), waited, int(!before),
             tip ? tip->entries.size() : 0u, tip && tip->x + tip->width >= cardLeft ? "beside" : "away from");
      if (tip) {
        tooltipSeen_ = true;
        co_return;
      }
    }
  }

  // Ends the turn by the button or the "E" key, by turns, and waits until the monsters' turn.
  Script EndTurn() {
    const uint32_t round = Controller()->GetRound();
    DescribePiles("before the turn ends");
    if (endByKey_) {
      KeyE(true);
      co_await Frames{2};
      KeyE(false);
    } else {
      DskEndTurnButton* button = Screen()->GetEndTurnButton();
      const Vyr::GUIRect r = button->GetButton()->GetRect(button->GetAbsolutePosition());
      MoveTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      co_await Frames{3};
      LeftButton(true);
      co_await Frames{2};
      LeftButton(false);
    }
    int waited = 0;
    while (waited < 300 && HeroTurn()) {
      co_await Frames{1};
      ++waited;
    }
    Report("turn of round %u ended by %s: %d", round, endByKey_ ? "the E key" : "the button", int(!HeroTurn()));
    endByKey_ = !endByKey_;
  }

  // The Up key, held with the pointer over the board, scrolls the camera up until a monster stands
  // behind the hand; a strike is dragged straight from the hand onto it and let go there.
  Script DragBehindTheHand() {
    const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
    // The camera takes no keys while the pointer rests on a widget.
    MoveTo({screen.DesignWidth() / 2.0f, screen.DesignHeight() * 0.3f});
    co_await Frames{2};
    VyrTest::PostedInput::Key(SDL_SCANCODE_UP, SDLK_UP, true);
    for (int i = 0; i < 600 && !BehindTheHand(); ++i) co_await Frames{1};
    VyrTest::PostedInput::Key(SDL_SCANCODE_UP, SDLK_UP, false);
    // The camera slows to rest.
    co_await Frames{60};
    DskMonsterObj* target = BehindTheHand();
    CardWidget* strike = nullptr;
    for (CardWidget* card : Hand()->Cards()) {
      DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(card);
      CardWidgetCommonProperties* common = GetCommonProperties(card);
      if (instance && instance->GetCardClass() && instance->GetCardClass()->GetName() == kStrike && common &&
          common->draggable)
        strike = card;
    }
    if (!target || !strike) {
      Report("no monster behind the hand %d, no strike %d", int(!target), int(!strike));
      co_return;
    }
    Vyr::StrongRef<DskMonsterObj> hold(target);
    DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(strike);
    Vyr::StrongRef<DskCardInstance> holdCard(instance);
    const RoadPlayer::Rect hand = RoadPlayer::WidgetRect(Hand());
    bool aimedInside = false;
    mover_.whileAimed = [this, hand, &aimedInside]() -> Script {
      aimedInside = hand.Contains(pointer_.At());
      RoadPlayer::Camera::Ensure(kTag, captures_)->Request("drag_behind_the_hand");
      while (RoadPlayer::Camera::Ensure(kTag, captures_)->Pending()) co_await Frames{1};
    };
    co_await mover_.Drag(Vyr::StrongRef<CardWidget>(strike), target, false, true);
    const bool aimed = mover_.ok();
    co_await WaitUntilReady(600);
    Report("dragged %s straight onto monster %u behind the hand: aimed %d, inside the hand %d, played %d, its hit "
           "points %d",
           ClassName(instance), target->id, int(aimed), int(aimedInside), int(!InHand(instance)), target->hitPoints);
  }

  // A card lifted from the hand is carried off the window's right edge and let go of there: the
  // button is up again, the card back in the hand, and the End turn button's click ends the turn.
  Script LetGoOffTheWindow() {
    Vyr::StrongRef<CardWidget> card(Hand()->Cards().front());
    co_await HoverCard(card);
    if (!ok_) co_return;
    LeftButton(true);
    co_await Frames{20};
    const bool lifted = Hand()->GetDraggedCard() == card.Get();
    const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
    for (float x : {screen.DesignWidth() * 0.8f, screen.DesignWidth() + 100.0f, screen.DesignWidth() + 300.0f}) {
      MoveTo({x, screen.DesignHeight() * 0.4f});
      co_await Frames{2};
    }
    LeftButton(false);
    co_await Frames{10};
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    Report("a lifted card let go of off the window: lifted %d, the button held %d, a card carried %d", int(lifted),
           int(input.IsKeyDown(1)), int(Hand()->GetDraggedCard() != nullptr));
    co_await WaitUntilReady(600);
    if (Ready()) co_await EndTurn();
  }

  // Every playable card of the hand, the first two of the battle by a drag (a strike) and a click.
  Script PlayHand() {
    std::vector<DskCardInstance*> tried;
    for (;;) {
      // A tutorial may show between two cards.
      if (!Ready()) co_await WaitUntilReady(600);
      if (!Ready()) co_return;
      CardWidget* pick = nullptr;
      for (CardWidget* card : Hand()->Cards()) {
        DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(card);
        CardWidgetCommonProperties* common = GetCommonProperties(card);
        if (!instance || !instance->GetCardClass() || !common || !common->draggable) continue;
        if (std::find(tried.begin(), tried.end(), instance) != tried.end()) continue;
        // The battle's first card is a strike dragged onto a monster.
        if (played_ == 0 && instance->GetCardClass()->GetName() != kStrike) continue;
        pick = card;
        break;
      }
      if (!pick || !Leftmost()) co_return;
      tried.push_back(CardWidgetCardProp::GetCardInstance(pick));
      // The second card of the battle is picked up by a click.
      co_await PlayCard(Vyr::StrongRef<CardWidget>(pick), played_ == 1);
      if (ok_) {
        tried.clear();
        DescribePiles("after the card");
      }
    }
  }

  static DskDisclaimerWindow* Notice() {
    OrvApp* app = OrvApp::Instance();
    return app ? Vyr::Cast<DskDisclaimerWindow>(app->FindObject(nullptr, DskDisclaimerWindow::StaticClass())) : nullptr;
  }
  // A first start of the game shows its notice over the menu, and so over the battle: it holds the
  // mouse until its close button is clicked.
  Script CloseNotice() {
    for (int i = 0; i < 120 && !Notice(); ++i) co_await Frames{1};
    DskDisclaimerWindow* notice = Notice();
    if (!notice || !notice->GetExitButton()) {
      Report("no notice to close");
      co_return;
    }
    // The notice opens over a moment; the button is clicked until it closes, a few times at most.
    for (int attempt = 0; attempt < 8 && Notice(); ++attempt) {
      co_await Frames{30};
      notice = Notice();
      if (!notice || !notice->GetExitButton()) break;
      Vyr::GUIButton* button = notice->GetExitButton();
      // The rectangle from the button's parent's place on the screen.
      const Vyr::Point3D<float> at = button->GetAbsolutePosition(), own = button->GetPosition();
      const Vyr::GUIRect r = button->GetRect({at.x - own.x, at.y - own.y, at.z - own.z});
      MoveTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      co_await Frames{3};
      LeftButton(true);
      co_await Frames{2};
      LeftButton(false);
      for (int i = 0; i < 60 && Notice(); ++i) co_await Frames{1};
    }
    Report("the notice was closed by its button: %d", int(!Notice()));
  }

  Script Play() {
    while (!Controller()) co_await Frames{1};
    Report("the battle screen is up: %d", int(Screen() != nullptr));
    co_await CloseNotice();
    while (!Over()) {
      co_await WaitUntilReady(3000);
      if (Over()) break;
      if (!Ready()) {
        Report("the hero never got to act in round %u", Controller()->GetRound());
        co_return;
      }
      DescribePiles("dealt");
      if (plan_ == Plan::BEHIND_THE_HAND) {
        co_await DragBehindTheHand();
        co_return;
      }
      if (plan_ == Plan::OFF_THE_WINDOW) {
        co_await LetGoOffTheWindow();
        co_return;
      }
      if (plan_ == Plan::PLAY_CARDS) {
        if (!tooltipSeen_) co_await ShowTooltip();
        co_await PlayHand();
      }
      if (Over()) break;
      co_await WaitUntilReady(600);
      if (Ready()) co_await EndTurn();
    }
    auto* end = Vyr::Cast<DskEndBattleState>(Controller()->GetState());
    Report("the battle ended: kind %d, after round %u, monsters left %d, cards played %d", int(end->kind),
           Controller()->GetRound(), Leftmost() ? 1 : 0, played_);
    // The banner runs on a little after the end.
    for (int i = 0; i < 240 && !bannerSeen_; ++i) co_await Frames{1};
    if (!bannerSeen_) Report("no banner");
  }

  const Plan plan_;
  const fs::path captures_;
  Script script_;
  int frame_ = 0, played_ = 0;
  RoadPlayer::Pointer pointer_{kTag};
  RoadPlayer::CardMover mover_{pointer_, [] { return Hand(); }, [] {
                                 return Controller() ? Controller()->GetArena() : nullptr;
                               }};
  bool ok_ = false, endByKey_ = false, tooltipSeen_ = false, bannerSeen_ = false;
};

std::string Tail(const VyrTest::ProgramResult& result) { return result.Tail(); }

// `resolution` (as "1920x1080") draws on OpenGL at that size, for the frames the player shoots;
// without one the frames are recorded, unread.
VyrTest::ProgramResult RunPlayer(const fs::path& scratch, Plan plan, const std::string& resolution = {}) {
  fs::create_directories(scratch);
  VyrTest::ProgramRun run{GameProgram::Folder(),
                          scratch,
                          {},
                          {"skip_to_game = \"1\"", "debug_battle = \"9\"", "skip_fade_transitions = \"1\""}};
  if (!resolution.empty()) run.resolution = resolution;
  // The player reads widgets and the battle's state, and the frames it shoots.
  run.skipUnseenFrames = true;
  return VyrTest::RunProgramInChild(
      run,
      [plan, resolution, scratch] {
        d3d9::SetBackend(resolution.empty() ? d3d9::Backend::Recording : d3d9::Backend::OpenGL);
        SteppedClock::Use();
        return new PlayerWatcher(plan, scratch);
      },
      [](Vyr::Object* watcher) { return static_cast<PlayerWatcher*>(watcher)->finished; });
}

std::vector<std::string> Reports(const VyrTest::ProgramResult& result, const std::string& start) {
  return result.Reported(kTag, start);
}

struct PileCounts {
  int mana = 0, hand = 0, draw = 0, discard = 0, drawWidget = 0, discardWidget = 0;
};

// The pile report that follows the report `after` (the first pile report of the run when empty).
bool PilesAfter(const VyrTest::ProgramResult& result, const std::string& after, PileCounts& out,
                std::string* line = nullptr) {
  bool passed = after.empty();
  for (const std::string& l : result.lines) {
    if (!passed) {
      passed = l.find(std::string(kTag) + after) != std::string::npos;
      continue;
    }
    const size_t at = l.find(std::string(kTag) + "piles ");
    if (at == std::string::npos) continue;
    const size_t colon = l.find(": mana", at);
    if (colon == std::string::npos) return false;
    if (line) *line = l;
    return std::sscanf(l.c_str() + colon, ": mana %d, hand %d, draw %d, discard %d, widgets draw %d discard %d",
                       &out.mana, &out.hand, &out.draw, &out.discard, &out.drawWidget, &out.discardWidget) == 6;
  }
  return false;
}

void ExpectWidgetsShowThePiles(const PileCounts& p, const std::string& line) {
  EXPECT_EQ(p.drawWidget, p.draw) << line;
  EXPECT_EQ(p.discardWidget, p.discard) << line;
}

void ExpectTurnsEndedByBothInputs(const VyrTest::ProgramResult& result) {
  const std::vector<std::string> ends = Reports(result, "turn of round ");
  ASSERT_GE(ends.size(), 2u) << Tail(result);
  EXPECT_NE(ends[0].find("by the button: 1"), std::string::npos) << ends[0];
  EXPECT_NE(ends[1].find("by the E key: 1"), std::string::npos) << ends[1];
  for (const std::string& line : ends) EXPECT_NE(line.find(": 1"), std::string::npos) << line;
}

// The debug battle is the profile's first: its tutorial window covers the hand until the player
// closes it by its button, and it shows once.
void ExpectTheBattleTutorialClosedByItsButton(const VyrTest::ProgramResult& result) {
  EXPECT_EQ(Reports(result, "a tutorial shows: battle").size(), 1u) << Tail(result);
  EXPECT_TRUE(result.Contains(std::string(kTag) + "the tutorial battle was closed by the tutorial's close button"))
      << Tail(result);
  EXPECT_TRUE(Reports(result, "the tutorial battle stays").empty()) << Tail(result);
}

TEST(BattlePlayEndToEndTest, CardsPlayedByMouseOnTheMonstersWinTheBattle) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("battle_play_win");
  const VyrTest::ProgramResult result = RunPlayer(scratch, Plan::PLAY_CARDS);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);
  EXPECT_TRUE(result.Contains(std::string(kTag) + "the battle screen is up: 1"));
  EXPECT_TRUE(result.Contains(std::string(kTag) + "the notice was closed by its button: 1")) << Tail(result);
  ExpectTheBattleTutorialClosedByItsButton(result);

  // A card with something to explain shows its tooltip beside it once the pointer rests on it.
  const std::vector<std::string> tooltips = Reports(result, "tooltip over ");
  ASSERT_FALSE(tooltips.empty()) << Tail(result);
  EXPECT_NE(tooltips.back().find("shown 1 after"), std::string::npos) << tooltips.back();
  EXPECT_NE(tooltips.back().find("(none before 1)"), std::string::npos) << tooltips.back();
  EXPECT_EQ(tooltips.back().find("entries 0,"), std::string::npos) << tooltips.back();
  EXPECT_NE(tooltips.back().find("beside the card"), std::string::npos) << tooltips.back();

  // The first card: a strike dragged onto a monster; the second picked up by a click and put down on
  // one. Each costs mana and moves from the hand to the discard pile, and the pile widgets follow.
  const std::vector<std::string> dragged = Reports(result, "dragged ");
  ASSERT_FALSE(dragged.empty()) << Tail(result);
  EXPECT_EQ(dragged[0].rfind(std::string("dragged ") + kStrike + " onto monster ", 0), 0u) << dragged[0];
  EXPECT_NE(dragged[0].find("aimed 1, played 1"), std::string::npos) << dragged[0];
  const std::vector<std::string> clicked = Reports(result, "click-picked ");
  ASSERT_EQ(clicked.size(), 1u) << Tail(result);
  EXPECT_TRUE(result.Contains(std::string(kTag) + "a click picked the card up: 1"));
  EXPECT_NE(clicked[0].find("aimed 1, played 1"), std::string::npos) << clicked[0];

  PileCounts dealt, afterDrag, afterClick;
  std::string dealtLine, dragLine, clickLine;
  ASSERT_TRUE(PilesAfter(result, "", dealt, &dealtLine)) << Tail(result);
  ASSERT_TRUE(PilesAfter(result, "dragged ", afterDrag, &dragLine)) << Tail(result);
  ASSERT_TRUE(PilesAfter(result, "click-picked ", afterClick, &clickLine)) << Tail(result);
  EXPECT_EQ(dealt.mana, 3) << dealtLine;
  EXPECT_GT(dealt.hand, 0) << dealtLine;
  EXPECT_EQ(dealt.discard, 0) << dealtLine;
  for (const auto& [before, after, line] : {std::tuple{dealt, afterDrag, dragLine}, {afterDrag, afterClick, clickLine}}) {
    EXPECT_LT(after.mana, before.mana) << line;
    EXPECT_EQ(after.hand, before.hand - 1) << line;
    EXPECT_EQ(after.discard, before.discard + 1) << line;
    EXPECT_EQ(after.draw, before.draw) << line;
    ExpectWidgetsShowThePiles(after, line);
  }
  ExpectWidgetsShowThePiles(dealt, dealtLine);

  ExpectTurnsEndedByBothInputs(result);
  const std::vector<std::string> piles = Reports(result, "piles ");
  ASSERT_FALSE(piles.empty());
  EXPECT_EQ(piles.back().find("hit points -"), std::string::npos) << "the hero stands: " << piles.back();
  // Cards were played by input on every turn until the monsters fell.
  EXPECT_GT(Reports(result, "dragged ").size(), 3u);
  const std::vector<std::string> banners = Reports(result, "banner: ");
  ASSERT_EQ(banners.size(), 1u) << Tail(result);
  EXPECT_EQ(banners[0].rfind("banner: outcome 1,", 0), 0u) << banners[0];
  const std::vector<std::string> ends = Reports(result, "the battle ended: ");
  ASSERT_EQ(ends.size(), 1u) << Tail(result);
  EXPECT_EQ(ends[0].rfind("the battle ended: kind 0,", 0), 0u) << ends[0];
  EXPECT_NE(ends[0].find("monsters left 0"), std::string::npos) << ends[0];
  EXPECT_FALSE(result.Contains(std::string(kTag) + "stuck after"));
}

TEST(BattlePlayEndToEndTest, OnlyEndingTheTurnsByInputLosesTheBattle) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("battle_play_lose");
  const VyrTest::ProgramResult result = RunPlayer(scratch, Plan::END_TURNS);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);

  EXPECT_TRUE(Reports(result, "dragged ").empty());
  ExpectTheBattleTutorialClosedByItsButton(result);
  ExpectTurnsEndedByBothInputs(result);
  // Each turn ended with the hand untouched: the mana stays full.
  for (const std::string& line : Reports(result, "piles before the turn ends: "))
    EXPECT_NE(line.find("mana 3,"), std::string::npos) << line;
  const std::vector<std::string> banners = Reports(result, "banner: ");
  ASSERT_EQ(banners.size(), 1u) << Tail(result);
  EXPECT_EQ(banners[0].rfind("banner: outcome 2,", 0), 0u) << banners[0];
  const std::vector<std::string> ends = Reports(result, "the battle ended: ");
  ASSERT_EQ(ends.size(), 1u) << Tail(result);
  EXPECT_EQ(ends[0].rfind("the battle ended: kind 1,", 0), 0u) << ends[0];
  EXPECT_EQ(ends[0].find("monsters left 0"), std::string::npos) << ends[0];
  EXPECT_FALSE(result.Contains(std::string(kTag) + "stuck after"));
}

// The debug battle's board is larger than the view: scrolled up, a monster stands behind the hand,
// and a strike dragged straight from the hand onto it (never lifted above the hand first) is played
// on it. The drag is shot as the card hangs over the monster, at each size.
class BattlePlayBehindTheHandTest : public testing::TestWithParam<const char*> {};

TEST_P(BattlePlayBehindTheHandTest, ACardDraggedStraightFromTheHandIsPlayedOnAMonsterBehindIt) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const std::string resolution = GetParam();
  const fs::path scratch = VyrTest::MakeScratchFolder("battle_play_behind_the_hand_" + resolution);
  const VyrTest::ProgramResult result = RunPlayer(scratch, Plan::BEHIND_THE_HAND, resolution);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);
  EXPECT_TRUE(Reports(result, "no monster behind the hand").empty()) << Tail(result);
  const std::vector<std::string> dragged = Reports(result, "dragged ");
  ASSERT_EQ(dragged.size(), 1u) << Tail(result);
  EXPECT_EQ(dragged[0].rfind(std::string("dragged ") + kStrike + " straight onto monster ", 0), 0u) << dragged[0];
  EXPECT_NE(dragged[0].find("behind the hand: aimed 1, inside the hand 1, played 1"), std::string::npos)
      << dragged[0];
  const std::string shot = "drag_behind_the_hand_" + resolution;
  EXPECT_TRUE(result.Contains(std::string(kTag) + "shot " + shot + ": 1")) << Tail(result);
  Vyr::RgbaImage frame;
  ASSERT_TRUE(RenderTest::ReadPng((scratch / (shot + ".png")).string(), frame)) << shot;
  EXPECT_EQ(std::to_string(frame.width) + "x" + std::to_string(frame.height), resolution);
}

// A card carried off the window and let go of there lets go of the button: the clicks after it count.
TEST(BattlePlayEndToEndTest, ACardLetGoOfOffTheWindowLeavesNoButtonHeldAndTheTurnEndsByItsButton) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("battle_play_off_the_window");
  const VyrTest::ProgramResult result = RunPlayer(scratch, Plan::OFF_THE_WINDOW);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);
  const std::vector<std::string> let = Reports(result, "a lifted card let go of off the window: ");
  ASSERT_EQ(let.size(), 1u) << Tail(result);
  EXPECT_TRUE(let[0].ends_with("lifted 1, the button held 0, a card carried 0")) << let[0];
  const std::vector<std::string> ends = Reports(result, "turn of round ");
  ASSERT_EQ(ends.size(), 1u) << Tail(result);
  EXPECT_TRUE(ends[0].ends_with("ended by the button: 1")) << ends[0];
}

INSTANTIATE_TEST_SUITE_P(Resolutions, BattlePlayBehindTheHandTest, testing::Values("1920x1080", "1280x720"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
