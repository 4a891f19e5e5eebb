#include "game/rules/battle/initialize_battle_state_single.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_flow_edges.h"
#include "game/rules/battle/battle_setup_steps.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/appear_battle_state_single.h"
#include "game/rules/board/arena_music.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/edges/rules_notices.h"

namespace {

Vyr::RefObj* MakeInitializeSingle() { return new DskInitializeBattleStateSingle(); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskInitializeBattleStateSingle, "DskInitializeBattleStateSingle", nullptr, &MakeInitializeSingle,
                    nullptr, nullptr, VYR_BASE(DskInitializeBattleStateSingle, DskBattleState))

bool DskPostConnectingScreen(const DskConnectingScreenNotice& notice) {
  DskRulesNotices& notices = GetDskRulesNotices();
  notices.ConnectingScreen(notice);
  return static_cast<bool>(notices.ConnectingScreen);
}

DskInitializeBattleStateSingle::DskInitializeBattleStateSingle() = default;

DskInitializeBattleStateSingle::~DskInitializeBattleStateSingle() {
  if (thread_) thread_->Join();
  if (screenWanted_) DskPostConnectingScreen({this, false, false});
}

void DskInitializeBattleStateSingle::OnEnterState(DskBattleControllerBase* controller) {
  DskCreateHeroDungeonComponents(controller);
  // Made but not shown over the board.
  screenWanted_ = DskPostConnectingScreen({this, true, false});

  auto* hero = Vyr::Cast<IDskBattleCharacter>(controller->GetLocalCharacter());
  DskArenaDescription description;
  if (!hero || !hero->FillArenaDescription(description)) {
    // The first update ends the battle with the error.
    return Vyr::Fail<void>("DskInitializeBattleStateSingle -> no arena description for the hero's floor");
  }
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  // The tileset (and its manager) is found here: the generation thread only reads it.
  EmwTileset* tileset = DskDungeonGenerator::FindTileset(description.tilesetName);
  seed_ = static_cast<uint32_t>(description.seed);
  thread_ = std::make_unique<DskGenerateDungeonThread>(static_cast<int32_t>(heroes.size()), description, tileset);
  thread_->Start();
}

void DskInitializeBattleStateSingle::InstallArena(DskBattleControllerBase* controller, DskDungeon* arena,
                                                  bool isServer, IDskBattleCharacter* musicHero) {
  arena->SetServer(isServer);
  arena->SetInfluenceController(controller->GetInfluenceController());
  if (!musicHero) musicHero = Vyr::Cast<IDskBattleCharacter>(controller->GetLocalCharacter());
  DskSelectArenaMusic(arena, musicHero);
  if (DskDungeon* previous = controller->GetArena(); previous && previous != arena) previous->RemoveObserver(controller);
  controller->SetArena(arena);
  if (IDskBattleScreen* screen = controller->GetBattleScreen()) screen->SetBattleBoard(arena);
  arena->SetRound(static_cast<int32_t>(controller->GetRound()));
  arena->AddObserver(controller);
  arena->NotifyStartGame(false);
  DskStartArenaMusic(arena);
}

void DskInitializeBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  DskBattleState::Update(step, controller);
  if (done_) return;
  if (!thread_) {
    done_ = true;
    controller->SetState(new DskEndBattleState(END_ERROR, kErrorNoArenaDescription));
    return;
  }
  done_ = true;
  // Taken on a fixed update, not on whichever frame the thread happens to finish: the frames before
  // the battle's start, their timers and effects, are then the same from one run of a seed to the next.
  thread_->Join();
  // The arena's looks and the battle's effects draw from here on as its frames come, alike in every
  // run of the seed; whatever drew before (menus, loading screens) followed the machine.
  Vyr::VisualRandomEngine().seed(seed_);
  // The thread planned the arena; its scene is made here, on the main thread.
  Vyr::StrongRef<DskDungeon> arena(thread_->BuildArena());
  if (!arena) {
    thread_.reset();
    controller->SetState(new DskEndBattleState(END_ERROR, kErrorNoArena));
    return;
  }
  InstallArena(controller, arena.Get(), true);
  GetDskBattleFlowEdges().PlaceFigures(controller, arena.Get());
  thread_.reset();
  controller->SetState(new DskAppearBattleStateSingle(true));
}

void DskInitializeBattleStateSingle::OnExitState(DskBattleControllerBase* controller) {
  if (thread_) thread_->Join();
  if (screenWanted_) DskPostConnectingScreen({this, false, false});
  screenWanted_ = false;
}
