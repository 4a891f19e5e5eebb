/*
 * Turns a companion class into a run state, grows it floor by floor and picks the cards it plays
 * in battle. CreateInstance sets the classes and the look, then ReInit fills the state for floor
 * 1; CreateInstanceForCharacter adds torments on top, and LevelUpTo continues from the stored
 * floor. Health, floor, deck and artifact changes at these steps are run events pushed on the
 * companion itself, so later steps read the values the earlier ones left. Card choice works on the
 * hand in the dungeon component and yields nothing without one.
 */
#include "game/rules/run/character_instance_companion.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_artifact_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/companion_deck_changes.h"
#include "game/rules/edges/communication_events.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/rules/run/endless_companion_behaviour.h"
#include "game/rules/run/endless_modifier_instance.h"

void DskCharacterInstanceCompanion::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCharacterInstanceCompanion;
  using H = DskCharacterInstanceBase;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<C, DskCompanionClass>(
      "Companion class", 0, DskCompanionClass::StaticClass(), [](C& c) { return c.GetCompanionClass(); },
      [](C& c, DskCompanionClass* cls) { c.SetCompanionClass(cls); }));
  // The group numbers come from the hero's Group enum and must match the groups that InitGroups
  // installs: a companion has the first six, but neither a party nor past companions of its own.
  cls->AddGroupProperty(new Vyr::GroupProperty("Torments", H::TORMENTS, DskTormentInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Battle Torments", H::BATTLE_TORMENTS, DskTormentInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", H::CARDS, DskCardInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Artifacts", H::ARTIFACTS, DskArtifactInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Character Dung Component", H::COMPONENTS, Vyr::Object::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Endless Modifiers", H::ENDLESS_MODIFIERS, DskEndlessModifierInstance::StaticClass()));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<C>("Retire", [](C& c) { c.Retire(); }));
}

namespace {

// The reference spans the whole call, so a freshly made event stays alive while it is applied, and
// is released afterwards if nothing else took hold of it.
void Push(DskCharacterInstanceBase* hero, DskRunEvent* event) {
  Vyr::StrongRef<DskRunEvent> held(event);
  hero->PushRunEvent(event);
}

// The value is a difference, not the new total: a floor step pushes 1, and ReInit can pass whole
// amounts because the parameters were emptied before.
void PushParam(DskCharacterInstanceBase* hero, uint8_t param, int32_t change, bool shown, bool starting) {
  Push(hero, new DskCharParamEvent(param, change, shown, starting));
}

// Picks the path of a floor from a generator seeded with the creation time and the floor.
void ChoosePath(DskCharacterInstanceBase* hero, int32_t floor) {
  // The same creation time and floor give the same seed, so choosing again for a floor lands on
  // the same path as long as its number of paths is unchanged. An unknown floor or one without
  // paths leaves the selection alone, which also keeps the remainder below from dividing by zero.
  Vyr::RandomEngine random(static_cast<uint32_t>(hero->creationTime + floor));
  DskRunMapFloor* record = hero->GetRunMap().IsValidFloor(floor) ? hero->GetRunMap().GetFloor(floor) : nullptr;
  if (!record || record->paths.empty()) return;
  hero->SetSelectedPath(floor, static_cast<int32_t>(random() % record->paths.size()));
}

}  // namespace

VYR_CLASS(DskCharacterInstanceCompanion, DskCharacterInstanceBase)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterInstanceCompanion)

DskCharacterInstanceCompanion::DskCharacterInstanceCompanion(std::string name)
    : DskCharacterInstanceBase(std::move(name)) {
  // A virtual call in a constructor runs this class's own version, so a class derived from this
  // one would have to install its further groups itself.
  InitGroups();
}

// The group containers are members of the base class, so they still exist while this body runs and
// are destroyed after it.
DskCharacterInstanceCompanion::~DskCharacterInstanceCompanion() { RemoveAllGroups(true); }

void DskCharacterInstanceCompanion::InitGroups() {
  SetGroupCount(6);
  InstallBaseGroups();
  constexpr uint32_t kSaved = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  InstallTormentGroups(kSaved, kSaved);
}

int DskCharacterInstanceCompanion::ProcessEvent(Vyr::VyrEvent* event) {
  // A companion hangs below its hero, not below the common screen: its run events reach its section
  // of the bottom bar only through the common screen, which is asked first (and once).
  IDskCommonGUI* commonGUI = GetDskGameEdges().CommonGUI.Get();
  // A zero from the screen ends the event here. Otherwise it goes on to the parents, leaving out
  // heroes and the screen's class, so the screen does not get it a second time.
  if (Vyr::Object* common = commonGUI ? commonGUI->GetScreen() : nullptr)
    if (!common->ProcessEvent(event)) return 0;
  return ForwardEventToParents(event, {DskCharacterInstanceBase::StaticClass(),
                                       commonGUI ? commonGUI->GetScreenClass() : nullptr});
}

void DskCharacterInstanceCompanion::SaveContinuingRun() {
  Vyr::Log(Vyr::LOG_WARNING, "DskCharacterInstanceCompanion -> SaveAlive called, ignoring");
}

void DskCharacterInstanceCompanion::SaveFinishedRun() { SaveContinuingRun(); }

bool DskCharacterInstanceCompanion::Serialize(Vyr::ObjectSerializator* s) {
  if (!SerializeBaseRecord(s)) return false;
  uint8_t version = kVersion;
  // When loading, the byte is overwritten from the record, so the comparison refuses any version
  // but the current one. The base record has already been applied by then.
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  std::string name = companionClass_ ? companionClass_->GetName() : std::string();
  if (!s->IsLoading() && !companionClass_)
    Vyr::Log(Vyr::LOG_ERROR, "DskCharacterInstanceCompanion::Serialize -> Serializing nullptr companion class");
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    DskCompanionManager* manager = DskCompanionManager::Instance();
    // A name that is empty or no longer known leaves the class null while loading still succeeds;
    // Validate and ReInit are where a missing class is reported.
    companionClass_ = manager && !name.empty() ? manager->FindByName(name) : nullptr;
    if (!companionClass_ && !name.empty())
      Vyr::Log(Vyr::LOG_ERROR, "DskCharacterInstanceCompanion::Serialize -> Companion class (%s) not found",
               name.c_str());
  }
  return true;
}

bool DskCharacterInstanceCompanion::ReInit() {
  if (!companionClass_) {
    return Vyr::Fail("DskCharacterInstanceCompanion::ReInit -> cannot initialize instance with nullptr companion class");
  }
  if (!DskCharacterInstanceBase::ReInit()) return false;
  // The pushes below are differences and additions, so they need empty parameters, cards and
  // artifacts to start from.
  ResetRunContent();
  // A class without a floor-1 configuration starts with no health; the validator refuses such data.
  if (DskCompanionFloorConfig* first = companionClass_->FindFloor(1)) {
    // The maximum goes first, so the current health does not stand above it between the two
    // events.
    PushParam(this, CP_MAX_HP, first->maxHp, false, true);
    PushParam(this, CP_CURRENT_HP, first->maxHp, false, true);
  }
  PushParam(this, CP_FLOOR, 1, false, true);
  for (DskCardClass* card : companionClass_->GetStartCards())
    Push(this, new DskAddCardEvent(card, GenerateCardInstanceId(), true));
  std::vector<DskArtifactClass*> artifacts;
  if (DskCompanionFloorConfig* first = companionClass_->FindFloor(1))
    companionClass_->ApplyFloorArtifacts(*first, 1, artifacts);
  for (DskArtifactClass* artifact : artifacts)
    Push(this, new DskAddArtifactEvent(artifact, std::string(), GenerateArtifactInstanceId()));
  // ChoosePath looks up the floor's record in the run map, so the map has to be generated before
  // it.
  GetRunMap().Generate(this);
  ChoosePath(this, GetCharParam(CP_FLOOR));
  return true;
}

bool DskCharacterInstanceCompanion::Validate() {
  // The base check runs even when the companion class is missing, so its log lines are written in
  // either case.
  bool result = DskCharacterInstanceBase::Validate();
  if (companionClass_) return result;
  return Vyr::Fail("DskCharacterInstanceCompanion::Validate -> Nullptr companion class");
}

void DskCharacterInstanceCompanion::LevelUpTo(int32_t targetFloor) {
  // Each pass makes one step from the floor to the next. From floor 3 to target 5 it applies the
  // changes 3 to 4, then 4 to 5, and announces cards in the second step alone, where 4 + 1 equals
  // the target. A target at or below the current floor does nothing.
  for (int32_t floor = GetCharParam(CP_FLOOR); floor < targetFloor; ++floor) {
    DskCompanionFloorConfig* from = companionClass_ ? companionClass_->FindFloor(static_cast<uint16_t>(floor)) : nullptr;
    DskCompanionFloorConfig* to = companionClass_ ? companionClass_->FindFloor(static_cast<uint16_t>(floor + 1)) : nullptr;
    // A step lacking either configuration brings no changes from the class, but the floor still
    // rises, a path is chosen and the artifacts' growth below is applied.
    if (from && to) ApplyFloorLevelUp(*from, *to, floor + 1 == targetFloor);
    PushParam(this, CP_FLOOR, 1, false, false);
    ChoosePath(this, floor + 1);
    // Maximum and current health rise by the same amount, so the health the companion is missing
    // stays the same.
    DskRunHooks::ForEachArtifactBehaviour<DskEndlessCompanionBehaviour>(
        this, DskRunHooks::LOG_SKIPPED, [this](DskArtifactInstance*, DskEndlessCompanionBehaviour* growth) {
          PushParam(this, CP_MAX_HP, growth->maxHpChange, true, false);
          PushParam(this, CP_CURRENT_HP, growth->maxHpChange, true, false);
        });
    Vyr::Log(Vyr::LOG_INFO, "Companion %s leveled to floor %d", GetName().c_str(), floor);
  }
}

void DskCharacterInstanceCompanion::ApplyFloorLevelUp(DskCompanionFloorConfig& from, DskCompanionFloorConfig& to,
                                                      bool announce) {
  int32_t change = int32_t(to.maxHp) - int32_t(from.maxHp);
  PushParam(this, CP_MAX_HP, change, false, false);
  // Despite its name this can end up negative, and it relies on the new maximum being applied
  // already. With 35 of 40 health, a new maximum of 50 heals 10, giving 45 of 50; a new maximum of
  // 30 gives 0 at first, then 30 - 35 = -5, giving 30 of 30.
  int32_t heal = std::max(change, 0);
  if (GetCharParam(CP_CURRENT_HP) + heal > GetCharParam(CP_MAX_HP))
    heal = GetCharParam(CP_MAX_HP) - GetCharParam(CP_CURRENT_HP);
  PushParam(this, CP_CURRENT_HP, heal, false, false);

  // Removals and upgrades in the order of the companion's cards (an upgrade's new card right after
  // the removal of the old one), then additions. The last step of a level-up tells the player, in the
  // companion's balloon, what changed.
  const std::vector<DskCardInstance*> deck = GetDeckCards();
  // The changes point at card instances by plain pointer. These references keep the instances
  // alive while earlier removals take cards out of the deck.
  const std::vector<Vyr::StrongRef<DskCardInstance>> held(deck.begin(), deck.end());
  for (const DskCompanionDeckChange& change : BuildCompanionDeckChanges(to, deck)) {
    if (announce) AnnounceCardChange(change);
    // A replacement carries both an instance and a class, so it passes through both conditions; a
    // plain removal or addition passes through one.
    if (change.instance)
      Push(this, new DskRemoveCardEvent(change.instance->GetInstanceId(), DskRemoveCardEvent::COMPANION_LEVEL_UP));
    if (change.cardClass) Push(this, new DskAddCardEvent(change.cardClass, GenerateCardInstanceId(), false));
  }

  for (DskCompanionArtifactConfig* entry : to.Artifacts().Members()) {
    DskArtifactClass* cls = entry->FindArtifactClass();
    if (!cls) continue;
    if (entry->IsAdded()) {
      Push(this, new DskAddArtifactEvent(cls, std::string(), GenerateArtifactInstanceId()));
      continue;
    }
    // An entry that is not an addition removes the first held artifact of its class, so with
    // duplicates one entry takes one copy. If none is held, a warning is logged and the level-up
    // goes on.
    DskArtifactInstance* held = nullptr;
    std::vector<Vyr::Object*> artifacts;
    EnumObjects(ARTIFACTS, artifacts);
    for (Vyr::Object* object : artifacts)
      if (auto* artifact = Vyr::Cast<DskArtifactInstance>(object); artifact && artifact->GetArtifactClass() == cls) {
        held = artifact;
        break;
      }
    if (held) Push(this, new DskRemoveArtifactEvent(static_cast<uint16_t>(held->GetId()), DskRemoveArtifactEvent::LOSE));
    else Vyr::Log(Vyr::LOG_WARNING, "Companion level up -> could not remove artifact %s", cls->GetName().c_str());
  }
}

void DskCharacterInstanceCompanion::AnnounceCardChange(const DskCompanionDeckChange& change) {
  IDskCommonGUI* commonGUI = GetDskGameEdges().CommonGUI.Get();
  Vyr::Object* common = commonGUI ? commonGUI->GetScreen() : nullptr;
  if (!common) return;
  const DskCardClass* dropped = change.instance ? change.instance->GetCardClass() : nullptr;
  const std::string droppedName = dropped ? dropped->GetName() : std::string();
  const std::string addedName = change.cardClass ? change.cardClass->GetName() : std::string();
  // The notice starts out as an addition; the two branches below change it for a removal or a
  // replacement.
  int32_t kind = DskEventCommunication::INCOMING_CARD_ADDED;
  DskCommunicationItem item{this, addedName, {}};
  if (change.kind == DskCompanionDeckChange::REMOVE) {
    kind = DskEventCommunication::INCOMING_CARD_REMOVED;
    item.text = droppedName;
  } else if (change.kind == DskCompanionDeckChange::REPLACE) {
    kind = DskEventCommunication::INCOMING_CARD_UPGRADED;
    item = {this, droppedName, addedName};
  }
  // The notice lives on the stack and is valid for the length of this call.
  DskEventCommunication notice(kind, std::move(item));
  common->ProcessEvent(&notice);
}

int64_t DskCharacterInstanceCompanion::GetCardPlayWeight(const DskCardInstance* card) {
  const DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  if (!cls) return 1;
  static constexpr int64_t kRarityBonus[] = {20, 30, 40, 10, 10};
  const int64_t cost = card->Params().values[DskCardParams::kCostChannel];
  // With base score 10, rarity 1, a class cost of 2 and a current cost of 0 the weight is 10 + 30
  // + 5 * 2 + 2 = 52. A cost above the class's subtracts 5 per point, and a rarity beyond the
  // table adds nothing.
  int64_t weight = cls->companionBaseScore + (cls->rarity < std::size(kRarityBonus) ? kRarityBonus[cls->rarity] : 0) +
                   5 * (int64_t(cls->values[DskCardParams::kCostChannel]) - cost) + (cost == 0 ? 2 : 0);
  // The draw in ChooseCardToPlay relies on this lower bound: two or more candidates then total at
  // least 2.
  return std::max<int64_t>(weight, 1);
}

void DskCharacterInstanceCompanion::ShowCompanionPair() {
  if (DskCharacterDungeonComponent* piles = GetDungeonComponent()) {
    // Style 1 is tried first and may fall back to style 0, so the first card can come from the
    // style the second is drawn from; excluding it keeps the pair from showing one card twice. The
    // second pick has no fallback and may be null.
    DskCardInstance* first = ChooseCardToPlay(1, nullptr, true);
    piles->SetCompanionPair(first, ChooseCardToPlay(0, first, false));
  }
}

DskCardInstance* DskCharacterInstanceCompanion::ChooseCardToPlay(uint8_t style, DskCardInstance* excluded,
                                                                 bool mayFallBack) {
  DskCharacterDungeonComponent* piles = GetDungeonComponent();
  if (!piles) return nullptr;
  std::vector<DskCardInstance*> candidates;
  std::vector<int64_t> weights;
  int64_t total = 0;
  for (DskCardInstance* card : piles->Pile(PILE_HAND)) {
    DskCardClass* cls = card->GetCardClass();
    if (!cls || cls->companionStyle != style || card == excluded) continue;
    DskCardContext context;
    context.dungeon = DskDungeon::GetCurrentArena();
    context.params = &card->Params();
    context.character = piles->GetCharacterObj();
    context.cardClass = cls;
    // Zero means the card can be played now; any other result drops it from the draw.
    if (context.CheckPlayable() != 0) continue;
    candidates.push_back(card);
    weights.push_back(GetCardPlayWeight(card));
    total += weights.back();
  }
  // The expression swaps the two styles: 1 becomes 0, and 0 becomes -1, whose lowest bit is 1.
  // Passing false ends the search after this one change of style.
  if (candidates.empty())
    return mayFallBack ? ChooseCardToPlay(static_cast<uint8_t>((style - 1) & 1), excluded, false) : nullptr;
  // A lone candidate must leave here: with a weight of 1 the total less one would be zero, and the
  // remainder below would divide by it.
  if (candidates.size() == 1) return candidates.front();
  // Drawn below the total less one, so the last weight's top value is never reached.
  auto r = static_cast<int64_t>(Vyr::SharedRandomEngine().Next() % static_cast<uint64_t>(total - 1));
  // Walks the weights as adjoining ranges. With weights 20, 52 and 40 a draw of 60 is past the
  // first, becomes 40, and falls within 52, so the second card is chosen.
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (r < weights[i]) return candidates[i];
    r -= weights[i];
  }
  return candidates.front();
}

void DskCharacterInstanceCompanion::Retire() {
  Vyr::StrongRef<Vyr::Object> hero(FindParent(nullptr, DskCharacterInstanceSingle::StaticClass(), false));
  if (!hero) {
    return Vyr::Fail<void>("Could not retire companion -> no parent found");
  }
  // Keeps the companion alive through the move. It enters the past group before leaving the party,
  // so the hero holds it throughout; the flags of 0 lack the run-change bit, so both are plain
  // group operations.
  Vyr::StrongRef<DskCharacterInstanceCompanion> self(this);
  hero->InsertObject(this, PAST_COMPANIONS, 0);
  hero->RemoveObject(this, PARTY, 0);
}

Vyr::StrongRef<DskCharacterInstanceCompanion> DskCompanionClass::CreateInstance() {
  DskCompanionClass* companionClass = this;
  Vyr::StrongRef<DskCharacterInstanceCompanion> companion(new DskCharacterInstanceCompanion(companionClass->GetName()));
  // ReInit refuses to run without a companion class and a character class, so both have to be set
  // before it.
  companion->SetCompanionClass(companionClass);
  companion->SetCharacterClass(DskCharacterManager::FindByName(companionClass->className));
  companion->SetLook(companionClass->GetCharacterLook());
  companion->ReInit();
  return companion;
}

Vyr::StrongRef<DskCharacterInstanceCompanion> DskCompanionClass::CreateInstanceForCharacter(DskCharacterInstanceBase* hero,
                                                                                          Vyr::RandomEngine& random) {
  auto target = static_cast<uint16_t>(hero ? hero->SumTormentPoints() : 0);
  Vyr::StrongRef<DskCharacterInstanceCompanion> companion = CreateInstance();
  if (!companion) return nullptr;
  if (hero) companion->gameVariant = hero->gameVariant;
  std::vector<DskTormentClass*> candidates;
  for (DskTormentClass* cls : DskUnlocks::GetUnlockedTormentClasses())
    if (cls->canBeChosenByCompanion) candidates.push_back(cls);
  // Searches downwards from the hero's torment points for the highest total that the allowed
  // torments can make. With 5 points and no combination for 5 or 4, one of those for 3 is drawn
  // and the search stops. A hero without torment points, or no hero, leaves the companion without
  // torments.
  for (uint32_t points = target; points >= 1; --points) {
    auto combinations = DskTormentManager::FindTormentCombinations(static_cast<uint16_t>(points), candidates);
    if (combinations.empty()) continue;
    const auto& chosen = combinations[random() % combinations.size()];
    for (DskTormentClass* cls : chosen) {
      // Torments come after CreateInstance because its ReInit empties the artifacts, which would
      // drop the ones linked here.
      Vyr::StrongRef<DskTormentInstance> torment(
          new DskTormentInstance(cls, static_cast<int16_t>(companion->GenerateTormentInstanceId())));
      companion->InsertObject(torment.Get(), DskCharacterInstanceBase::TORMENTS, 0);
      torment->AddLinkedArtifacts(companion.Get());
    }
    break;
  }
  return companion;
}
