/*
 * Links one hero's piles to the battle so that influences can be driven phase by phase. PileRelay
 * passes the pile events on to the battle, whose state is a RecordingState that notes draw
 * requests and counts uses instead of serving them. SetUp() builds both after the base fixture has
 * made the battle and hero they hang on, and TearDown() releases them before the base fixture
 * goes.
 */
#include "tests/game/rules/influences/turn_rule_fixture.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/content/influence_events.h"

namespace InfluenceTest {

VYR_IMPLEMENT_CLASS(PileRelay, "InfluenceTestPileRelay", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(PileRelay, Vyr::Object))

PileRelay::PileRelay(DskBattleControllerBase* battle, DskCharacterDungeonComponent* piles)
    : DynGroupHelper("relay"), battle_(battle) {
  // The group has to exist and be bound to held_ before the piles are inserted into it as group 0.
  SetGroupCount(1);
  held_.flags = 0;
  SetGroup(0, &held_);
  InsertObject(piles, 0, 1);
}

// A destructor's body runs before the members are destroyed, so the groups are emptied while held_
// still exists.
PileRelay::~PileRelay() { RemoveAllGroups(true); }

int PileRelay::ProcessEvent(Vyr::VyrEvent* event) { return battle_->ProcessEvent(event); }

void RecordingState::ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase*) {
  if (event->kind == &DskEventDrawCards::kKind) {
    auto* draw = static_cast<DskEventDrawCards*>(event);
    drawRequests.emplace_back(draw->characterId, draw->count);
  } else if (event->kind == &InfluenceInstanceUsed) {
    ++used;
  }
}

void TurnRuleFixture::SetUp() {
  InfluenceFixture::SetUp();
  arena->SetArenaReady(true);
  arena->SetRound(1);
  hero->piles->hitPoints = 40;
  hero->piles->maxHitPoints = 50;
  relay = new PileRelay(battle.Get(), hero->piles.Get());
  recorder = new RecordingState();
  battle->SetState(recorder.Get());
}

void TurnRuleFixture::TearDown() {
  battle->SetState(nullptr);
  relay.Reset();
  recorder.Reset();
  InfluenceFixture::TearDown();
}

DskCardInstance* TurnRuleFixture::AddCardTo(DskCardClass* cls, uint8_t pile, uint16_t id) {
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cls->GetName()));
  card->Init(cls, id, false);
  hero->piles->AddCard(card.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  // The local reference ends here, so the returned pointer is good only while something else, such
  // as the pile, holds the card.
  return card.Get();
}

Vyr::StrongRef<DskMonsterObj> TurnRuleFixture::AddMonster(float x, float y) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  monster->x = x;
  monster->y = y;
  monster->hitPoints = monster->maxHitPoints = 50;
  return monster;
}

TurnRuleFixture::Ally TurnRuleFixture::AddAlly(const std::string& name, int16_t hp) {
  Ally ally;
  ally.hero = new Hero(name);
  ally.figure = arena->CreateCharacterObj(ally.hero.Get());
  ally.hero->piles->SetCharacterObj(ally.figure.Get());
  ally.hero->piles->hitPoints = hp;
  ally.hero->piles->maxHitPoints = 50;
  return ally;
}

int TurnRuleFixture::RunPhase(DskInfluenceInstanceBase* influence, int32_t phase) {
  influence->BeginExecute({phase, battle.Get(), influence->GetLinkedCharacterId()});
  // Counts ExecuteStep() calls, so 1 means the first call finished. An influence that never
  // finishes is given up after 1000 calls, 100 s of frames.
  int steps = 1;
  while (!influence->ExecuteStep({{phase, battle.Get(), influence->GetLinkedCharacterId()}, 0.1f}) && steps < 1000)
    ++steps;
  return steps;
}

int TurnRuleFixture::TakeUsed() {
  const int used = recorder->used;
  recorder->used = 0;
  return used;
}

}  // namespace InfluenceTest
