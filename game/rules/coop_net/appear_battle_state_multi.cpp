/*
 * Runs the appearing of monsters and heroes at the start of a multiplayer battle in step with the
 * other peers. Update goes through an opening barrier, the timed appear steps and a closing
 * barrier, then hands over to the next state. ProcessMessage feeds barrier messages to the current
 * barrier and takes the length of the appear schedule. Once ended_ is set, by a timeout or the
 * handover, Update moves nothing further on.
 */
#include "game/rules/coop_net/appear_battle_state_multi.h"

#include <cmath>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "game/rules/battle/end_battle_state.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_appear_controller.h"
#include "game/rules/board/controller_stream.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_partition_renderer_obj.h"

namespace {

Vyr::RefObj* MakeDefault() { return new DskAppearBattleStateMulti(); }

// Gives null for a controller of another kind, so callers test the result before use.
DskBattleControllerMulti* Multi(DskBattleControllerBase* controller) {
  return Vyr::Cast<DskBattleControllerMulti>(controller);
}

// The hero figures this peer runs.
std::vector<DskCharacterObj*> OwnFigures(DskDungeon* arena) {
  std::vector<DskCharacterObj*> figures;
  if (arena)
    for (DskCharacterObj* figure : arena->GetCharacters())
      if (figure->authoritative) figures.push_back(figure);
  return figures;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskAppearBattleStateMulti, "DskAppearBattleStateMulti", nullptr, &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskAppearBattleStateMulti, DskAppearBattleStateBase))

DskAppearBattleStateMulti::DskAppearBattleStateMulti()
    : barrier_(std::make_unique<DskBattleBarrier>(kOpeningTimeout, kOpeningBarrier)) {}

DskAppearBattleStateMulti::~DskAppearBattleStateMulti() = default;

// Answers true only in the call in which the barrier passes; waiting, a timeout and a wrong
// controller all give false.
bool DskAppearBattleStateMulti::RunStage(Stage& stage, float step, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller || !barrier_) return false;
  // Update comes here again and again while waiting, but the peer announces itself only once per
  // stage.
  if (!stage.sent) {
    barrier_->Send(controller);
    stage.sent = true;
  }
  switch (barrier_->Update(controller, step)) {
    case DskBattleBarrier::PASSED:
      stage.passed = true;
      return true;
    case DskBattleBarrier::TIMED_OUT:
      Vyr::Log(Vyr::LOG_ERROR, "DskAppearBattleStateMulti::RunStage -> Timeouted");
      // Set before the state change, so a later Update of this object cannot go on with the battle
      // opening.
      ended_ = true;
      controller->SetState(new DskEndBattleState(END_ERROR, BATTLE_ERROR_APPEAR_BARRIER));
      return false;
    default:
      return false;
  }
}

void DskAppearBattleStateMulti::Update(float step, DskBattleControllerBase* controller) {
  // SetState may drop the controller's reference to this state. The extra reference keeps the
  // object alive until the method returns.
  Vyr::StrongRef<DskAppearBattleStateMulti> held(this);
  PrepareScreen(controller);
  if (ended_) return;
  if (!opening.passed) {
    if (!RunStage(opening, step, controller)) return;
    // The same pointer serves both stages, so the closing barrier replaces the opening one as soon
    // as that has passed. The appear steps then start within the same call.
    barrier_ = std::make_unique<DskBattleBarrier>(kClosingTimeout, kClosingBarrier);
  }
  // The closing barrier is not announced before this peer's own steps are finished; the call that
  // finishes them still returns here, and the next one announces it.
  if (!finished) {
    elapsed += step;
    AdvanceSteps(step, controller);
    return;
  }
  if (!closing.passed && RunStage(closing, step, controller)) {
    ended_ = true;
    Vyr::Class* next = Vyr::Class::FindClass(kNextState);
    // The class is looked up by name, so its kind is checked first; the static_cast below depends
    // on that check.
    Vyr::RefObj* made = next && next->IsKindOf(DskBattleState::StaticClass()) ? next->CreateRefInstance() : nullptr;
    if (!made) {
      return Vyr::Fail<void>("DskAppearBattleStateMulti::Update -> no state %s to go on with", kNextState);
    }
    controller->SetState(static_cast<DskBattleState*>(made));
  }
}

void DskAppearBattleStateMulti::OnMonsterScheduleReady(DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller) return;
  Vyr::MultiplayerMessage message(STATE_MESSAGE_APPEAR_SCHEDULE, controller->GetLocalPeerId());
  // The length is sent with loop-back, so the sending peer also takes it through ProcessMessage
  // and follows the same path as the others.
  DskControllerStream::WriteFloat(message.GetStream(), stepTimer);
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
}

float DskAppearBattleStateMulti::StartHeroesAppear(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  for (DskCharacterObj* figure : OwnFigures(arena)) {
    Vyr::StrongRef<DskCharacterAppearController> appear(new DskCharacterAppearController());
    // Figures appear one after another by id: the one with id 3 starts three intervals after the
    // current battle clock.
    appear->startTime = arena->battleClock + kHeroAppearInterval * figure->id;
    figure->PushController(appear.Get());
  }
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  // Counts all of the controller's characters, not just the figures started here. Four heroes give
  // 0.4 * 4 - 0.5 = 1.1.
  return 0.4f * static_cast<float>(heroes.size()) - 0.5f;
}

int32_t DskAppearBattleStateMulti::ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  // The first byte tells the kind of message, so an empty one is turned away before it is read.
  if (!controller || message->GetBytes().empty()) return MESSAGE_NOT_MINE;
  Vyr::StrongRef<DskAppearBattleStateMulti> held(this);
  switch (message->GetBytes()[0]) {
    case STATE_MESSAGE_BARRIER:
      if (barrier_) barrier_->ProcessMessage(*message, controller);
      // A zero step lets a barrier completed by this message take effect at once without advancing
      // time.
      Update(0, controller);
      return MESSAGE_HANDLED;
    case STATE_MESSAGE_APPEAR_SCHEDULE: {
      // The schedule fits only step 1; at any other step nothing is read from the message and it
      // is answered with MESSAGE_KEEP.
      if (appearStep != 1) return MESSAGE_KEEP;
      float length = 0;
      // Counting down never brings an infinite or NaN value to an end, so such a length must not
      // reach stepTimer. The wait for a schedule then stays as it was.
      if (!DskControllerStream::ReadFloat(message->GetStream(), length) || !std::isfinite(length)) {
        Vyr::Log(Vyr::LOG_WARNING,
                 "DskAppearBattleStateMulti::ProcessMessage -> appear schedule cut short or not a "
                 "number, ignored");
        return MESSAGE_HANDLED;
      }
      stepTimer = length;
      waitingForSchedule = false;
      return MESSAGE_HANDLED;
    }
    default:
      return MESSAGE_NOT_MINE;
  }
}

void DskAppearBattleStateMulti::OnExitState(DskBattleControllerBase* controller) {
  DskAppearBattleStateBase::OnExitState(controller);
  DskDungeon* arena = controller->GetArena();
  if (!arena) return;
  for (DskCharacterObj* figure : OwnFigures(arena)) {
    // Picks up own figures that have neither a state nor a controller yet, so that none leaves
    // this state without its appearance started. Those already given a controller are passed over.
    if (figure->state != DskCharacterObj::STATE_NONE || figure->HasControllers()) continue;
    Vyr::StrongRef<DskCharacterAppearController> appear(new DskCharacterAppearController());
    appear->startTime = figure->GetControllersEndTime();
    figure->PushController(appear.Get());
  }
  DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer();
  if (!renderer) return;
  // Goes over all figures, not only this peer's own, so the sectors under other players' heroes
  // are shown too.
  for (DskCharacterObj* figure : arena->GetCharacters()) {
    const int32_t sector = arena->GetSpace().GetSectorIndex(figure->x, figure->y);
    // A negative index means no sector, and the cast would turn -1 into 4294967295.
    if (sector >= 0) renderer->GetSectorState(static_cast<uint32_t>(sector)).shown = true;
  }
}
