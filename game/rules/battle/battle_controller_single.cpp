/*
 * Runs a single-player battle on top of the base controller. Init fills the groups with the local
 * hero, the companions and the helper controllers, then sets the first state. From then on Update
 * advances the battle clock, hands it to the arena and lets the base run its own update.
 * ProcessEvent takes the deaths and communication events first and passes on what it does not
 * consume. Victory takes two steps: an event sets victoryPending, and a later Update wins the
 * battle once the arena is idle.
 */
#include "game/rules/battle/battle_controller_single.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/edges/battle_edges.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
// A null name becomes an empty one, because std::string cannot be built from a null pointer.
Vyr::Object* MakeNamedSingle(const char* name) { return new DskBattleControllerSingle(name ? name : ""); }

Vyr::RefObj* MakeDefaultSingle() { return new DskBattleControllerSingle("unnamed"); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskBattleControllerSingle, "DskBattleControllerSingle", &MakeNamedSingle, &MakeDefaultSingle,
                    nullptr, &DskBattleControllerSingle::RegisterProperties, VYR_BASE(DskBattleControllerSingle,
                    DskBattleControllerBase))

void DskBattleControllerSingle::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskBattleControllerBase;
  cls->AddGroupProperty(new Vyr::GroupProperty("Local Character", C::GROUP_LOCAL, Vyr::Object::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Companions", C::GROUP_COMPANIONS, Vyr::Object::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Influence Controller", C::GROUP_INFLUENCES, DskInfluenceController::StaticClass()));
}

DskBattleControllerSingle::DskBattleControllerSingle(std::string name, int32_t creationValueA, int32_t creationValueB)
    : DskBattleControllerBase(std::move(name), creationValueA, creationValueB) {
  localGroup_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  companions_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  auxiliary_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(GROUP_LOCAL, &localGroup_);
  SetGroup(GROUP_COMPANIONS, &companions_);
  SetGroup(GROUP_AUXILIARY, &auxiliary_);
}

// The groups are members of this class and are destroyed before the base destructor runs, so they
// are emptied and detached here, after the state has had its exit call with the heroes still in
// place.
DskBattleControllerSingle::~DskBattleControllerSingle() {
  AbandonBattle();
  // The local reference keeps the state alive through its own exit call, even if state_ changes
  // meanwhile.
  if (Vyr::StrongRef<DskBattleState> state = state_) state->OnExitState(this);
  RemoveAllGroups(true);
  communication_.Reset();
  screen_.Reset();
  state_.Reset();
}

// Order matters: the communication controller gets its owner before it joins a group, the
// influence controller is inserted before it creates its groups, and the first state is set only
// once heroes, screen and controllers are in place.
void DskBattleControllerSingle::Init(Vyr::Object* localCharacter, Vyr::Object* screen) {
  auto* character = Vyr::Cast<IDskBattleCharacter>(localCharacter);
  if (character) character->PushEnterLocationEvent(1);
  AttachScreen(screen);
  communication_ = new DskCommunicationSingleplayerController("Unnamed object");
  communication_->SetOwner(this);
  InsertObject(communication_.Get(), GROUP_AUXILIARY, 1);
  InsertObject(localCharacter, GROUP_LOCAL, 1);
  if (character)
    for (Vyr::Object* companion : character->GetCompanions()) InsertObject(companion, GROUP_COMPANIONS, 1);
  auto* influences = new DskBattleInfluenceController("Influence Controller");
  InsertObject(influences, GROUP_INFLUENCES, 1);
  influences->CreateGroups(this);
  SetState(new DskInitializeBattleStateSingle());
  // The party size counts the local hero plus the companions, so two companions report 3.
  if (IDskBattleAnalytics* analytics = GetDskBattleEdges().Analytics.Get())
    analytics->BattleParty(DskBattleHelpers::RunHeroOf(localCharacter),
                           1 + static_cast<int32_t>(companions_.Members().size()));
}

// Appends to `out` without clearing it, the local hero first; the bottom-bar sections are matched
// to heroes in this order.
void DskBattleControllerSingle::GetCharacters(std::vector<Vyr::Object*>& out) {
  if (Vyr::Object* local = GetLocalCharacter()) out.push_back(local);
  for (Vyr::Object* companion : companions_.Members()) out.push_back(companion);
}

// The factors keep the summed card width near seven full cards: 8 x 0.89 = 7.12, 9 x 0.78 = 7.02,
// 10 x 0.69 = 6.9. Beyond ten the factor stays at 0.69, so the sum grows again.
float DskBattleControllerSingle::HandCardScaleFactor(size_t cards) {
  if (cards >= 10) return 0.69f;
  if (cards == 9) return 0.78f;
  if (cards == 8) return 0.89f;
  return 1.0f;
}

int DskBattleControllerSingle::Update(Vyr::VyrTime elapsed) {
  battleClock += static_cast<double>(elapsed) * timeScale;
  DskDungeon* arena = GetArena();
  // Written before the base update, so work done there already reads this frame's time.
  if (arena) arena->battleClock = DskBattleTiming::ToMs(battleClock);
  const int result = DskBattleControllerBase::Update(elapsed);
  IDskBattleScreen* screen = GetBattleScreen();
  auto* hero = Vyr::Cast<IDskBattleCharacter>(GetLocalCharacter());
  DskCharacterDungeonComponent* piles = hero && hero->GetRunHero() ? hero->GetDungeonComponent() : nullptr;
  if (screen && piles) screen->ScaleLocalHand(HandCardScaleFactor(piles->PileSize(PILE_HAND)));
  // The living heroes are counted again here, since one may have died between the monster's death
  // and the arena falling idle.
  if (victoryPending && arena && !arena->IsBusy() && arena->CountLivingCharacters() > 0) WinBattle();
  // Counts plain frame time, so timeScale speeds up the battle clock but not this wait.
  if (communicationCooldown > 0) communicationCooldown -= elapsed;
  return result;
}

int DskBattleControllerSingle::ProcessEvent(Vyr::VyrEvent* event) {
  auto* record = static_cast<Vyr::Event*>(event);
  DskDungeon* arena = GetArena();
  // Consumed here even when it does not set victoryPending, so the base never sees a monster's
  // death.
  if (event->kind == &DskEventMonsterDied::kKind) {
    if (record->param == 0 && arena && arena->CountLivingCharacters() > 0) victoryPending = true;
    return 1;
  }
  // Unlike a monster's death, this one goes on to the base afterwards. A battle already finished
  // still has its intents cleared but is not ended again.
  if (event->kind == &DskEventCharacterDied::kKind && record->param == 0) {
    if (arena) DskMonsterObj::ClearIntentsOn(*arena);
    if (!finished) FinishBattle(true);
  }
  // During the cooldown a request falls through to the base. The wait starts with the sent event
  // below, not with the request.
  if (event->kind == &DskEventCommunicationRequest::kKind && communicationCooldown <= 0 && communication_) {
    communication_->ProcessEvent(event);
    return 1;
  }
  if (event->kind == &DskEventCommunicationSent::kKind) {
    communicationCooldown = kCommunicationCooldown;
    return 1;
  }
  return DskBattleControllerBase::ProcessEvent(event);
}

void DskBattleControllerSingle::ExecuteCardTrigger(uint8_t kind, const DskCardContext& context) {
  RunCardTrigger(kind, context);
}
