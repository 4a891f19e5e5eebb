/*
 * Builds a small battle world for tests and logs what happens in it. SetUp links a floor grid, a
 * hero with its figure and piles, and a card class with one recording block per trigger list;
 * MakeCard and Fill then supply cards of that class. Blocks write to one static log, while states
 * write to a log the test passes in.
 */
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {

VYR_IMPLEMENT_CLASS(TestHero, "BattleTestHero", nullptr, nullptr, nullptr, nullptr, VYR_BASE(TestHero, Vyr::Object),
                    VYR_BASE(TestHero, IDskBattleCharacter))
VYR_IMPLEMENT_CLASS(RecordingBlock, "BattleTestRecordingBlock", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RecordingBlock, DskCardBlockBase))

TestHero::TestHero(std::string name) : DynGroupHelper(std::move(name)) {
  // The groups must be registered before the piles can go into group 0.
  SetGroupCount(2);
  children_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  artifacts_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(0, &children_);
  SetGroup(1, &artifacts_);
  piles = new DskCharacterDungeonComponent("Dungeon Component");
  InsertObject(piles.Get(), 0, 1);
}

// Emptied here because the two group members are destroyed before the base class destructor runs.
TestHero::~TestHero() { RemoveAllGroups(true); }

int TestHero::ProcessEvent(Vyr::VyrEvent* event) { return hub ? hub->ProcessEvent(event) : 1; }

std::vector<std::string>& RecordingBlock::Runs() {
  static std::vector<std::string> runs;
  return runs;
}

void RecordingBlock::Execute(DskCardContext context, EffectOrigin) {
  // A run from list 2 with 5 in values[8] logs "5:2"; without params it logs "-1:2".
  Runs().push_back(std::to_string(context.params ? context.params->values[8] : -1) + ":" + std::to_string(list));
}

void TestState::Update(float step, DskBattleControllerBase* controller) {
  DskBattleState::Update(step, controller);
  if (next) {
    Vyr::StrongRef<DskBattleState> successor = next;
    // Cleared before the switch, so a later update of this state does not switch again.
    next.Reset();
    // The controller drops this state here; the call must survive it.
    controller->SetState(successor.Get());
    log->push_back(name + " after SetState");
  }
}

void BattleFixture::SetUp() {
  FreshRootTest::SetUp();
  // The static log outlives each test, so earlier runs must be dropped.
  RecordingBlock::Runs().clear();
  arena = new DskDungeon();
  arena->AllocateGrid(4, 4);
  for (int cx = 0; cx < 4; ++cx)
    for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
  arena->GetSpace().Init(3, arena.Get(), 7, 800, 800);
  hero = new TestHero();
  figure = arena->CreateCharacterObj(hero.Get());
  hero->piles->SetCharacterObj(figure.Get());
  cardClass = new DskCardClass("Strike");
  for (int list = DskCardClass::ON_DRAW; list <= DskCardClass::ON_EXHAUST; ++list) {
    auto* block = new RecordingBlock();
    block->list = list;
    // The group index equals the block's list number, so a logged number names the list that ran.
    cardClass->InsertObject(block, list, 1);
  }
}

void BattleFixture::TearDown() {
  // Released before the base teardown, since the fixture's members would otherwise hold on until
  // its destructor.
  figure.Reset();
  hero.Reset();
  arena.Reset();
  cardClass.Reset();
  FreshRootTest::TearDown();
}

Vyr::StrongRef<DskCardInstance> BattleFixture::MakeCard(uint16_t id) {
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance("Strike"));
  card->Init(cardClass.Get(), id, false);
  return card;
}

void BattleFixture::Fill(int hand, int draw, uint16_t first) {
  // Ids run on from hand to draw pile: Fill(2, 3) gives 1 and 2, then 3 to 5.
  for (int i = 0; i < hand; ++i) hero->piles->InsertObject(MakeCard(first++).Get(), PILE_HAND, 1);
  for (int i = 0; i < draw; ++i) hero->piles->InsertObject(MakeCard(first++).Get(), PILE_DRAW, 1);
  hero->piles->UpdateHandPositions();
}

}  // namespace BattleTest
