/*
 * Builds a small battle around one hero and supplies test doubles whose answers a test can set and
 * whose calls it can read back. SetUp creates the arena, hero, figure and battle and wires them
 * together; AddClass and AddCard then fill the managers with content. When the battle asks its
 * influences something, the test influence appends to one log shared by the whole process, which
 * SetUp empties first. TearDown releases the objects, after which the fixture's raw pointers must
 * not be used.
 */
#include "tests/game/rules/influences/influence_fixture.h"

#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/battle_influence_controller.h"

namespace InfluenceTest {

// Hero and Battle register without the factories that RecordingEffect passes; the fixture and
// tests create them with new.
VYR_IMPLEMENT_CLASS(Hero, "InfluenceTestHero", nullptr, nullptr, nullptr, nullptr, VYR_BASE(Hero, Vyr::Object),
                    VYR_BASE(Hero, IDskBattleCharacter), VYR_BASE(Hero, IDskInfluenceCharacter))
VYR_IMPLEMENT_CLASS(Battle, "InfluenceTestBattle", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(Battle, DskBattleControllerBase))
VYR_CLASS(HookInfluence, DskInfluenceInstanceBase, IKeepCardsInHand, IOnDiscardHand, ICantBePlayedInfluence,
          IModifyCostCheckInfluence, IModifyManaInfluence, IKeepPlayerBlockInfluence, IFilterCardAddInfluence)

VYR_IMPLEMENT_CLASS(RecordingEffect, "InfluenceTestRecordingEffect", &Vyr::NamedFactoryOf<RecordingEffect>,
                    &Vyr::DefaultFactoryOf<RecordingEffect>, nullptr, nullptr,
                    VYR_BASE(RecordingEffect, DskActionFXBase))

namespace {
// An object that is not a DskMultiplayerObj gives "?" instead of an id.
std::string FigureText(EmwDungObj* object) {
  auto* figure = Vyr::Cast<DskMultiplayerObj>(object);
  return figure ? std::to_string(figure->id) : "?";
}
}  // namespace

void RecordingEffect::SpawnDungObj(EmwDungeonBase*, EmwDungObj* target, float, float) {
  spawns.push_back("on " + FigureText(target));
}

void RecordingEffect::SpawnDependentDungObj(EmwDungeonBase*, EmwDungObj* target, float, float,
                                            Vyr::RefObj* dependent) {
  spawns.push_back("bound on " + FigureText(target) + (dependent ? "" : " without owner object"));
}

// The direction is cut to whole numbers towards zero, so 1.9 is recorded as 1 and -0.5 as 0.
void RecordingEffect::SpawnDungObjInTargetDirection(EmwDungeonBase*, EmwDungObj* from, float, float, float dirX,
                                                    float dirY) {
  spawns.push_back("from " + FigureText(from) + " towards " + std::to_string(int(dirX)) + "," +
                   std::to_string(int(dirY)));
}

// The group has to be in place before the piles are inserted into it. The piles are then held
// twice, by the member and as a child.
Hero::Hero(std::string name) : DynGroupHelper(std::move(name)) {
  SetGroupCount(1);
  children_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(0, &children_);
  piles = new DskCharacterDungeonComponent("Dungeon Component");
  InsertObject(piles.Get(), 0, 1);
}

// Empties the groups while children_ still exists; it is destroyed before the base class that
// points to it.
Hero::~Hero() { RemoveAllGroups(true); }

std::vector<DskCardInstance*> Hero::GetDeckCards() {
  std::vector<DskCardInstance*> cards;
  for (const auto& card : deck) cards.push_back(card.Get());
  return cards;
}

// landingsOf starts as null, so nothing is recorded until a test names a component.
void HookInfluence::OnCardAddedToPile(DskCharacterDungeonComponent* owner, DskCardInstance* card, uint8_t pile) {
  if (owner == landingsOf) landings.push_back(std::to_string(card->GetInstanceId()) + " -> " + std::to_string(pile));
}

Battle::Battle(Hero* hero) : DskBattleControllerBase("battle", 0, 0), hero_(hero) {}

std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

// Notes the state before the base class handles the event, since handling may change it. Each
// event adds one entry to both vectors, so equal indexes belong together; without a parent group
// the flag is false.
int HookInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  received.push_back(event->kind);
  bool inGroup = false;
  if (auto* group = Vyr::Cast<DskInfluenceGroup>(FindParent(nullptr, DskInfluenceGroup::StaticClass(), false)))
    for (DskInfluenceInstanceBase* member : group->Influences()) inGroup = inGroup || member == this;
  inGroupWhenReceived.push_back(inGroup);
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

int32_t HookInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj*, int32_t mana) {
  Log("ModifyTurnMana");
  if (duringCall) {
    auto call = std::move(duringCall);
    // A moved-from std::function has no guaranteed state, so it is cleared explicitly. Doing this
    // before the call keeps a nested ModifyTurnMana from running the callback again.
    duringCall = nullptr;
    call();
  }
  return mana * manaFactor + manaAdd;
}

// A write fits whole or not at all: with room for 10, a write of 6 leaves 4, then a write of 5
// returns 0 and leaves the 4 untouched.
int TightFile::Write(const void* buffer, int count) {
  if (count > room) return 0;
  room -= count;
  return VectorFile::Write(buffer, count);
}

void InfluenceFixture::SetUp() {
  FreshRootTest::SetUp();
  HookLog().clear();
  arena = new DskDungeon();
  hero = new Hero();
  figure = arena->CreateCharacterObj(hero.Get());
  // The hero creates its piles before any figure exists, so the link is made here; helpers that
  // start from the piles need it to find the figure.
  hero->piles->SetCharacterObj(figure.Get());
  battle = new Battle(hero.Get());
  battle->SetArena(arena.Get());
  influences = new DskBattleInfluenceController("Influence Controller");
  battle->InsertObject(influences, DskBattleControllerBase::GROUP_INFLUENCES, 1);
  influences->CreateGroups(battle.Get());
  arena->SetInfluenceController(influences);
  manager = new DskInfluenceManager("Influences");
  cards = new DskCardManager("Cards");
  heroCards = new DskCardGroup("knight_cards");
  // Must equal what Hero::GetHeroClassName returns, so that the cards belong to this hero's class.
  heroCards->className = "knight";
  cards->InsertObject(heroCards, DskCardManager::GROUPS, 1);
}

// The battle keeps a plain pointer to the hero, so it is released first.
void InfluenceFixture::TearDown() {
  battle.Reset();
  figure.Reset();
  hero.Reset();
  arena.Reset();
  manager.Reset();
  cards.Reset();
  FreshRootTest::TearDown();
}

DskInfluenceClass* InfluenceFixture::AddClass(const std::string& name, const std::string& behaviour,
                                              int32_t multiplicity, int32_t defaultCounter) {
  auto* cls = new DskInfluenceClass(name);
  cls->SetInfluenceInstanceClassName(behaviour);
  cls->multiplicity = multiplicity;
  cls->defaultCounter = defaultCounter;
  manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  return cls;
}

// Splits the tags at commas: "fire,ice" gives "fire" from 0 to 4, then "ice" from 5 to the end. An
// empty string adds no tag. The returned pointer is borrowed from the card group.
DskCardClass* InfluenceFixture::AddCard(const std::string& name, uint8_t type, const std::string& tags) {
  auto* card = new DskCardClass(name);
  card->type = type;
  size_t start = 0;
  while (!tags.empty()) {
    const size_t comma = tags.find(',', start);
    card->tags.insert(tags.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  heroCards->InsertObject(card, DskCardGroup::CARDS, 1);
  return card;
}

DskCardContext InfluenceFixture::Context(DskCardClass* cardClass) {
  DskCardContext context;
  context.dungeon = arena.Get();
  context.character = figure.Get();
  context.cardClass = cardClass;
  return context;
}

}  // namespace InfluenceTest
