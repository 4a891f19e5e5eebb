/*
 * Sets up a battle with a recording screen and state, so tests can deal, move, drag and play cards
 * and then read back how the influences reacted. Deal and Move change the hero's piles first and
 * then send the matching event through the battle, so listeners see the piles already updated. The
 * drag and use helpers send events whose context comes from Play. SetUp has to run first, since
 * the helpers rely on the battle, the screen and the main hero.
 */
#include "tests/game/rules/influences/card_side_fixture.h"

#include "engine/storage/random_engine.h"
#include "game/rules/content/card_params.h"

namespace InfluenceTest {

VYR_IMPLEMENT_CLASS(RecordingScreen, "InfluenceTestRecordingScreen", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RecordingScreen, Vyr::Object), VYR_BASE(RecordingScreen, IDskBattleScreenCardCalls))

void RecordingScreen::ShowReplayCard(DskCardInstance* card, Vyr::Point2D<float> position, int32_t) {
  // The casts drop fractions, so card 7 at (120.9, 340.0) is recorded as "7 at 120,340".
  replays.push_back(std::to_string(card->GetInstanceId()) + " at " + std::to_string(int(position.x)) + "," +
                    std::to_string(int(position.y)));
}

int RecordingScreen::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are compared by the address of kKind, not by a value.
  if (event->kind == &DskEventCardPlayabilityChanged::kKind) ++playabilityChanges;
  return 1;
}

int RecordingState::Count(const void* kind) const {
  int n = 0;
  for (const void* k : kinds) n += k == kind;
  return n;
}

void CardSideFixture::SetUp() {
  InfluenceFixture::SetUp();
  arena->SetArenaReady(true);
  screen = new RecordingScreen();
  battle->SetScreen(screen.Get());
  state = new RecordingState();
  battle->SetState(state);
}

void CardSideFixture::TearDown() {
  battle->SetState(nullptr);
  dealt.clear();
  otherFigures.clear();
  otherHeroes.clear();
  screen.Reset();
  InfluenceFixture::TearDown();
}

DskCardInstance* CardSideFixture::Deal(DskCardClass* cardClass, int16_t cost, uint8_t pile, Hero* owner) {
  Hero* to = owner ? owner : hero.Get();
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cardClass->GetName()));
  card->Init(cardClass, to->GenerateCardInstanceId(), false);
  // Written after Init, so the test's cost stands whatever Init put there.
  card->Params().values[DskCardParams::kCostChannel] = cost;
  to->piles->AddCard(card.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  // This strong reference keeps the returned raw pointer valid until TearDown, even after the card
  // has left its piles.
  dealt.push_back(card);
  DskEventCardAdded added(to->piles.Get(), card.Get(), pile);
  Send(&added);
  return card.Get();
}

void CardSideFixture::Move(DskCardInstance* card, uint8_t to, Hero* owner) {
  Hero* from = owner ? owner : hero.Get();
  // The source pile must be looked up before the move, because the event reports it afterwards. A
  // card found in no pile is reported as coming from pile 0.
  uint8_t was = 0;
  for (uint8_t pile = 0; pile < DskCharacterDungeonComponent::kPileCount; ++pile)
    for (DskCardInstance* held : from->piles->Pile(pile))
      if (held == card) was = pile;
  from->piles->MoveCardFromAnyPile(card, to, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  DskEventCardMoved moved(from->piles.Get(), card, was, to);
  Send(&moved);
}

std::vector<int16_t> CardSideFixture::HandCosts(Hero* owner) {
  std::vector<int16_t> costs;
  for (DskCardInstance* card : (owner ? owner : hero.Get())->piles->Pile(PILE_HAND))
    costs.push_back(card->Params().values[DskCardParams::kCostChannel]);
  return costs;
}

DskCharacterObj* CardSideFixture::AddHero(const std::string& name) {
  Vyr::StrongRef<Hero> other(new Hero(name));
  Vyr::StrongRef<DskCharacterObj> otherFigure = arena->CreateCharacterObj(other.Get());
  other->piles->SetCharacterObj(otherFigure.Get());
  Vyr::StrongRef<DskInfluenceGroup> group(new DskInfluenceGroup(other.Get()));
  group->SetExecutedLocally(true);
  influences->InsertObject(group.Get(), DskInfluenceController::GROUPS, 1);
  otherHeroes.push_back(other);
  otherFigures.push_back(otherFigure);
  return otherFigure.Get();
}

DskCardContext CardSideFixture::Play(DskCardInstance* card, DskCharacterObj* by) {
  DskCardContext context = Context(card ? card->GetCardClass() : nullptr);
  if (by) context.character = by;
  // Points into the card itself, so the card must outlive the context. A null card gives null
  // params as well as a null class.
  context.params = card ? &card->Params() : nullptr;
  return context;
}

void CardSideFixture::RunPhase(DskInfluenceInstanceBase* influence, int32_t phase) {
  // Keeps the influence alive if its own phase removes it from its group.
  Vyr::StrongRef<DskInfluenceInstanceBase> held(influence);
  influence->BeginExecute({phase, battle.Get(), influence->GetLinkedCharacterId()});
  // At most 100 steps of 0.1 s, so an influence that never ends fails the test instead of hanging
  // it.
  for (int step = 0; step < 100; ++step)
    if (influence->ExecuteStep({{phase, battle.Get(), influence->GetLinkedCharacterId()}, 0.1f})) return;
  ADD_FAILURE() << "the influence never finished its phase " << phase;
}

void CardSideFixture::DragBegin(DskCardInstance* card, DskCharacterObj* by) {
  DskEventCardDragBegin drag(screen.Get(), card, Play(card, by));
  Send(&drag);
}

void CardSideFixture::Use(DskCardInstance* card, DskCharacterObj* by) {
  DskEventPlayCard use(screen.Get(), card, Play(card, by), false);
  use.dropPosition = {120.0f, 340.0f};
  Send(&use);
}

void CardSideFixture::DragEnd(DskCardInstance* card) {
  DskEventCardDragEnd end(screen.Get(), card);
  Send(&end);
}

}  // namespace InfluenceTest
