/*
 * Sets up a single-player battle whose influences answer as the test tells them and log their
 * calls. SetUp builds the controller over the arena and hero of the base fixture, then ties the
 * arena to the controller's influence controller, into which Push places new influences. Every
 * FlowInfluence writes to one static log, so the order of calls across influences can be compared.
 */
#include "tests/game/rules/battle/turn_flow_fixture.h"

#include "game/rules/board/battle_events.h"

#include "game/rules/edges/game_edges.h"

namespace TurnFlowTest {

// Repeats the base list of the class declaration; a hook interface added there needs its entry
// here too.
VYR_IMPLEMENT_CLASS(FlowInfluence, "TurnFlowTestInfluence", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(FlowInfluence, DskInfluenceInstanceBase),
                    VYR_BASE(FlowInfluence, IMonsterDamageModifierInfluence),
                    VYR_BASE(FlowInfluence, IModifyIncomingDamageInfluence),
                    VYR_BASE(FlowInfluence, IModifyManaInfluence), VYR_BASE(FlowInfluence, IKeepPlayerBlockInfluence),
                    VYR_BASE(FlowInfluence, IKeepCardsInHand), VYR_BASE(FlowInfluence, IOnDiscardHand),
                    VYR_BASE(FlowInfluence, ICantBePlayedInfluence), VYR_BASE(FlowInfluence, IModifyCostCheckInfluence))

std::vector<std::string>& FlowInfluence::Log() {
  // Lives as long as the program, so entries would carry over into the next test if SetUp did not
  // clear them.
  static std::vector<std::string> log;
  return log;
}

DskPredictedDamage FlowInfluence::ModifyIncomingDamage(DskDungeon*, DskCharacterObj*,
                                                       const DskPredictedDamage& predicted) {
  // Works on a copy and raises only the third amount; with incomingExtra at 0 the prediction comes
  // back unchanged.
  DskPredictedDamage changed = predicted;
  changed.amounts[2] += incomingExtra;
  return changed;
}

void FlowInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Each execution counts its steps afresh, so an influence that runs again needs the full number
  // once more.
  steps = 0;
  Record("begin " + std::to_string(execution.phase));
}

bool FlowInfluence::ExecuteStep(const DskInfluenceStep& step) {
  ++steps;
  Record("step " + std::to_string(step.phase));
  // With stepsToFinish at 3 the answers are false, false, true.
  return steps >= stepsToFinish;
}

int TurnFlowFixture::GameRecorder::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared by the tag's address, and only a match makes the cast below it valid.
  if (event->kind == &DskAchievementEvents::kTag) achievements.push_back(static_cast<Vyr::Event*>(event)->param);
  return 1;
}

void TurnFlowFixture::SetUp() {
  MonsterFixture::SetUp();
  FlowInfluence::Log().clear();
  hero->piles->hitPoints = 40;
  hero->piles->maxHitPoints = 50;
  game = new GameRecorder;
  // Bound before the controller exists, so events posted during its Init reach the recorder too.
  DskGameEvents::BindHandler(game.Get());
  controller = new DskBattleControllerSingle("Battle Controller");
  controller->SetArena(arena.Get());
  controller->Init(hero.Get(), nullptr);
  hero->hub = controller.Get();
  arena->SetServer(true);
  // A plain pointer to what the controller hands out; the fixture holds no reference of its own.
  influences = controller->GetInfluenceController();
  arena->SetInfluenceController(influences);
}

void TurnFlowFixture::TearDown() {
  // The controller goes first, while the handler is still bound; the handler is unbound before the
  // recorder it points to is released.
  controller.Reset();
  DskGameEvents::BindHandler(nullptr);
  game.Reset();
  classes.clear();
  MonsterFixture::TearDown();
}

FlowInfluence* TurnFlowFixture::Push(const std::string& name, bool global) {
  Vyr::StrongRef<DskInfluenceClass> cls(new DskInfluenceClass(name));
  cls->multiplicity = 2;
  // The fixture keeps the class referenced until TearDown, beyond this function's own reference.
  classes.push_back(cls);
  Vyr::StrongRef<FlowInfluence> influence(new FlowInfluence(name));
  influence->Init(cls.Get(), figure->id);
  influence->global = global;
  influences->PushInfluence(influence.Get(), global ? nullptr : hero.Get(), 1);
  // The local reference ends here, so the returned pointer is good only while the influence
  // controller holds the influence.
  return influence.Get();
}

Vyr::StrongRef<DskCardInstance> TurnFlowFixture::Card(uint16_t id, int16_t cost) {
  Vyr::StrongRef<DskCardInstance> card = MakeCard(id);
  card->Params().values[3] = cost;
  return card;
}

}  // namespace TurnFlowTest
