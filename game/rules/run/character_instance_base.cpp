/*
 * Keeps the state of one hero's run and changes it mainly through run events. PushRunEvent logs an
 * event, queues it as unsent, lets it act on the hero and then tells the parents and the
 * artifacts. InsertObject and RemoveObject turn card and artifact edits flagged kRunChange into
 * such events, and pass other accepted edits straight to the groups. Floor, location and death
 * queries read the log from its newest entry backwards, so the order in which events are pushed
 * decides their answers. ReInit needs the character class to be set first.
 */
#include "game/rules/run/character_instance_base.h"

#include <algorithm>
#include <set>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/force_starting_card_behaviour.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/class_unlock_record.h"
#include "game/rules/content/content_record.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/matchmaking.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/marker_run_event.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/rules/run/stayed_in_party_event.h"

// Events are told apart by the address of these constants, as SetLook shows, so it does not matter
// that they share the value 0.
const char DskCharacterRunEventPushed = 0;
const char DskCharacterLookChanged = 0;
const char DskCharacterSectorColorChanged = 0;
const char DskCharacterBeforeSave = 0;

namespace {

// Members of the PARTY group that are not heroes are dropped. The result holds plain pointers
// without references, so use it at once rather than storing it.
std::vector<DskCharacterInstanceBase*> PartyMembers(DskCharacterInstanceBase* hero) {
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(DskCharacterInstanceBase::PARTY, members);
  std::vector<DskCharacterInstanceBase*> party;
  for (Vyr::Object* member : members)
    if (auto* mate = Vyr::Cast<DskCharacterInstanceBase>(member)) party.push_back(mate);
  return party;
}

// Without a game the event counts as let through: 1 is also what ForwardEventToParents returns
// when no parent stopped the event.
int Post(Vyr::VyrEvent* event) {
  IDskGame* game = DskGameEdges::Game();
  return game ? game->ProcessEvent(event) : 1;
}

}  // namespace

void DskCharacterInstanceBase::RegisterProperties(Vyr::CppClass* cls) {
  using H = DskCharacterInstanceBase;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<H, DskCharacterClass>(
      "Class", 0, DskCharacterClass::StaticClass(), [](H& h) { return h.GetCharacterClass(); },
      [](H& h, DskCharacterClass* c) { h.SetCharacterClass(c); }));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<H, DskCharacterLook>(
      "Look", 0, DskCharacterLook::StaticClass(), [](H& h) { return h.GetLook(); },
      [](H& h, DskCharacterLook* l) { h.SetLook(l); }));
  cls->AddValueProperty(
      new Vyr::GetSetMemberProp<H, int32_t>("Torment points", kReadOnly, [](H& h) { return h.SumTormentPoints(); }));
  cls->AddValueProperty(
      new Vyr::GetSetMemberProp<H, uint32_t>("Sector color", kReadOnly, [](H& h) { return h.GetSectorColor(); }));
  cls->AddValueProperty(
      new Vyr::GetSetMemberProp<H, std::string>("Username", kReadOnly, [](H& h) { return h.GetUsername(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<H, std::string>("Native platform id", kReadOnly,
                                                                   [](H& h) { return h.GetNativePlatformId(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<H>("Log map", [](H& h) { h.GetRunMap().Log(); }));
}

VYR_CLASS(DskCharacterInstanceBase, Vyr::Object, IDskBattleCharacter, IDskInfluenceCharacter)

DskCharacterInstanceBase::DskCharacterInstanceBase(std::string name)
    : DynGroupHelper(std::move(name)), gameVersion(DskLobbyUtils::GetMatchmakingVersion()) {}

// The groups are members of this object, so they are taken out here, while they still exist, and
// not after the body has run.
DskCharacterInstanceBase::~DskCharacterInstanceBase() { RemoveAllGroups(true); }

void DskCharacterInstanceBase::InstallBaseGroups() {
  constexpr uint32_t kHeld = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  cards_.flags = artifacts_.flags = components_.flags = kHeld;
  SetGroup(CARDS, &cards_);
  SetGroup(ARTIFACTS, &artifacts_);
  SetGroup(COMPONENTS, &components_);
}

// The caller chooses the flags for torments and endless modifiers, while battle torments hold
// references in every case.
void DskCharacterInstanceBase::InstallTormentGroups(uint32_t tormentFlags, uint32_t endlessFlags) {
  torments_.flags = tormentFlags;
  battleTorments_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  endlessModifiers_.flags = endlessFlags;
  SetGroup(TORMENTS, &torments_);
  SetGroup(BATTLE_TORMENTS, &battleTorments_);
  SetGroup(ENDLESS_MODIFIERS, &endlessModifiers_);
}

// The class is checked before anything is cleared, so a failed call leaves the hero as it was. On
// success the groups, parameters and both event lists start afresh.
bool DskCharacterInstanceBase::ReInit() {
  if (!class_) return Vyr::Fail("DskCharacterInstanceBase::ReInit -> Character class cannot be nullptr");
  RemoveAllGroups(true);
  InitGroups();
  // The starting events below add to the parameters instead of setting them, so these must be zero
  // first: 0 plus 1 gives floor 1. On a used hero the old values would otherwise be added in.
  std::fill(std::begin(params_), std::end(params_), 0);
  eventLog_.clear();
  unsentEvents_.clear();
  creationTime = static_cast<int32_t>(std::time(nullptr));
  int32_t startHp = static_cast<int32_t>(class_->startHp);
  int32_t startGems = static_cast<int32_t>(class_->startGemstones);
  // The starting values go through PushRunEvent like later changes, so the cleared log begins with
  // them. They are marked as starting and not shown. XP has no entry and stays 0.
  for (auto [param, change] : {std::pair<uint8_t, int32_t>{CP_MAX_HP, startHp}, {CP_CURRENT_HP, startHp},
                               {CP_FLOOR, 1}, {CP_GEMSTONES, startGems}}) {
    Vyr::StrongRef<DskRunEvent> event(new DskCharParamEvent(param, change, false, true));
    PushRunEvent(event.Get());
  }
  sectorColor_ = kSectorColors[Vyr::SharedRandomEngine().Next() % 3];
  return true;
}

// A caller may pass a newly created event without holding it, as
// DskChangeCharParamBehaviour::OnPickup does, because the reference taken here keeps it alive to
// the end. A null event is ignored.
void DskCharacterInstanceBase::PushRunEvent(DskRunEvent* event) {
  if (!event) return;
  Vyr::StrongRef<DskRunEvent> held(event);
  // When a card is removed for the reason REMOVE, artifacts bound to that card are lost first. The
  // nested call logs each loss ahead of the card's own removal, while the card event has not yet
  // acted.
  if (auto* remove = Vyr::Cast<DskRemoveCardEvent>(event); remove && remove->reason == DskRemoveCardEvent::REMOVE) {
    // The loop runs over a copy with references, because the nested push may change the artifact
    // group.
    std::vector<Vyr::StrongRef<DskArtifactInstance>> artifacts(artifacts_.Members().begin(),
                                                               artifacts_.Members().end());
    for (auto& artifact : artifacts) {
      DskArtifactClass* cls = artifact->GetArtifactClass();
      if (!cls) continue;
      bool bound = false;
      for (DskArtifactBehaviour* behaviour : cls->Behaviours().Members())
        if (Vyr::Cast<DskForceStartingCardBehaviour>(behaviour) &&
            static_cast<uint16_t>(DskForceStartingCardBehaviour::GetCardId(*artifact)) == remove->instanceId)
          bound = true;
      if (bound) {
        Vyr::StrongRef<DskRunEvent> lose(new DskRemoveArtifactEvent(static_cast<uint16_t>(artifact->GetId()),
                                                                    DskRemoveArtifactEvent::LOSE));
        PushRunEvent(lose.Get());
      }
    }
  }
  // Logging comes before execution, so an event pushed from within ExecuteLogic lands after the
  // one that caused it.
  eventLog_.push_back(held);
  unsentEvents_.push_back(held);
  runEventsPending = true;
  event->ExecuteLogic(this, false);
  // Parents and artifacts are told only after the event has acted, so they find the hero already
  // changed.
  DskCharacterRunEventPushedEvent pushed(this, event);
  SendEventToParents(&pushed);
  // The list is taken anew after ExecuteLogic, so it reflects what the event did to the artifacts.
  // The copy lets a handler change the group during the loop.
  std::vector<Vyr::StrongRef<DskArtifactInstance>> artifacts(artifacts_.Members().begin(), artifacts_.Members().end());
  for (auto& artifact : artifacts) artifact->ProcessEvent(&pushed);
}

// Gemstones are held at 0 or more and the floor at 1 or more; HP and XP are stored as given. An
// index past the parameters is ignored. The achievement event carries the limited value, not the
// one asked for.
void DskCharacterInstanceBase::SetCharParam(uint8_t index, int32_t value) {
  if (index >= CP_COUNT) return;
  if (index == CP_GEMSTONES) value = std::max(value, 0);
  if (index == CP_FLOOR) value = std::max(value, 1);
  params_[index] = value;
  if (DskGameEdges::Game()) {
    DskAchievementEvents::CharacterParamChanged changed(this, index, value);
    Post(&changed);
  }
}

// The first call scans the deck and later calls count on from the stored number, so an id given
// out is not repeated even if its card has not reached the deck yet. A deck with ids 3 and 7
// yields 8, then 9; an empty deck yields 1.
uint16_t DskCharacterInstanceBase::GenerateCardInstanceId() {
  if (cardIdValid_) return ++nextCardInstanceId_;
  int16_t largest = 0;
  for (DskCardInstance* card : cards_.Members())
    largest = std::max(largest, static_cast<int16_t>(card->GetInstanceId()));
  nextCardInstanceId_ = static_cast<uint16_t>(largest + 1);
  cardIdValid_ = true;
  return nextCardInstanceId_;
}

std::string DskCharacterInstanceBase::GetHeroClassName() { return class_ ? class_->GetName() : std::string(); }

std::string DskCharacterInstanceBase::GetDungeonHierarchy() { return look_ ? look_->dungHierarchy : std::string(); }

// The limit is the experience stored for the hero's class, taken unchanged. It is 0 when there is
// no game or the class has no progress.
uint32_t DskCharacterInstanceBase::GetCardLevelLimit() {
  IDskGame* game = DskGameEdges::Game();
  const std::string cls = GetHeroClassName();
  return game && game->HasClassProgress(cls) ? game->GetClassProgress(cls).experience : 0;
}

// Takes a positive count and negates it. SetCharParam stops at 0, so taking 50 from 30 leaves 0,
// while the logged event still says -50.
void DskCharacterInstanceBase::TakeGemstones(int32_t count) {
  Vyr::StrongRef<DskRunEvent> removed(new DskCharParamEvent(CP_GEMSTONES, -count, false, false));
  PushRunEvent(removed.Get());
}

// Unlike card ids, this is worked out from the held artifacts on each call. Push the artifact
// before asking for another id, or both get the same one. A hero without artifacts gets 1.
uint16_t DskCharacterInstanceBase::GenerateArtifactInstanceId() {
  int16_t largest = 0;
  for (DskArtifactInstance* artifact : artifacts_.Members()) largest = std::max(largest, artifact->GetId());
  return static_cast<uint16_t>(largest + 1);
}

// Torments and battle torments share one range of ids, so both groups are searched: ids 1 and 2 in
// one and 5 in the other give 6.
int32_t DskCharacterInstanceBase::GenerateTormentInstanceId() {
  int32_t result = 1;
  for (DskTormentInstance* torment : torments_.Members()) result = std::max(result, torment->GetId() + 1);
  for (DskTormentInstance* torment : battleTorments_.Members()) result = std::max(result, torment->GetId() + 1);
  return result;
}

DskCardInstance* DskCharacterInstanceBase::FindCard(uint16_t id) {
  for (DskCardInstance* card : cards_.Members())
    if (card->GetInstanceId() == id) return card;
  return nullptr;
}

// Instances keep a signed id while run events carry an unsigned one, so the comparison is made on
// the unsigned form.
DskArtifactInstance* DskCharacterInstanceBase::FindArtifact(uint16_t id) {
  for (DskArtifactInstance* artifact : artifacts_.Members())
    if (static_cast<uint16_t>(artifact->GetId()) == id) return artifact;
  return nullptr;
}

// Compares class pointers and looks only at TORMENTS; a battle torment of the same class does not
// count. InsertObject relies on this to refuse duplicates.
bool DskCharacterInstanceBase::HasTorment(const DskTormentClass* tormentClass) {
  for (DskTormentInstance* torment : torments_.Members())
    if (torment->GetTormentClass() == tormentClass) return true;
  return false;
}

// Battle torments add nothing to the sum, nor does an instance without a class.
int32_t DskCharacterInstanceBase::SumTormentPoints() {
  int32_t sum = 0;
  for (DskTormentInstance* torment : torments_.Members())
    if (DskTormentClass* cls = torment->GetTormentClass()) sum += cls->tormentPoints;
  return sum;
}

// Also true for a hero with no endless modifiers at all.
bool DskCharacterInstanceBase::HasNoSkippedEndlessModifier() {
  for (DskEndlessModifierInstance* modifier : endlessModifiers_.Members())
    if (modifier->IsSkip()) return false;
  return true;
}

// Matches the floor where a modifier begins, not the floors it lasts for. Permanent modifiers are
// passed over, and one without a class counts as not permanent.
DskEndlessModifierInstance* DskCharacterInstanceBase::FindEndlessModifierForFloor(int32_t floor) {
  for (DskEndlessModifierInstance* modifier : endlessModifiers_.Members()) {
    DskEndlessModifierClass* cls = modifier->GetModifierClass();
    if (modifier->GetFloorBegin() == floor && (!cls || !cls->isPermanent)) return modifier;
  }
  return nullptr;
}

// Removing changes the group being walked, so the loop uses a copy, whose references also keep
// each torment alive during its removal.
void DskCharacterInstanceBase::ClearBattleTorments() {
  std::vector<Vyr::StrongRef<DskTormentInstance>> copy(battleTorments_.Members().begin(),
                                                       battleTorments_.Members().end());
  for (auto& torment : copy) RemoveObject(torment.Get(), BATTLE_TORMENTS, 0);
}

// The tm fields count years from 1900 and months from 0, hence the additions. Padding gives 14
// digits for a four-digit year. Local time is used, so the same moment gives different ids in
// different time zones.
std::string DskSaveIdOfTime(std::time_t time) {
  std::tm parts{};
  localtime_r(&time, &parts);
  char text[32];
  std::snprintf(text, sizeof(text), "%04d%02d%02d%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

// A hero without a stored id derives one from creationTime, so that field must stay fixed for the
// id to stay the same; ReInit sets it anew.
std::string DskCharacterInstanceBase::GetSaveId() const {
  return saveId.empty() ? DskSaveIdOfTime(creationTime) : saveId;
}

void DskCharacterInstanceBase::SetLook(DskCharacterLook* look) {
  look_ = look;
  Vyr::Event changed(&DskCharacterLookChanged, 0, this);
  SendEventToParents(&changed);
}

// Setting the same colour again sends nothing, whereas SetLook announces each call.
void DskCharacterInstanceBase::SetSectorColor(uint32_t color) {
  if (color == sectorColor_) return;
  sectorColor_ = color;
  Vyr::Event changed(&DskCharacterSectorColorChanged, 0, this);
  SendEventToParents(&changed);
}

// Floors below the split are used as they are, and the offset applies from the split on. With a
// split of 13 and an offset of 2, floor 12 stays 12 and floor 13 becomes 15. The sum is made in 64
// bits and then limited, so it cannot overflow.
int32_t DskCharacterInstanceBase::GetMapFloorIndex() {
  int64_t floor = params_[CP_FLOOR];
  int64_t index = floor < runMap_.endlessSplitFloor ? floor : floor + runMap_.endlessOffset;
  return static_cast<int32_t>(std::clamp<int64_t>(index, INT32_MIN, INT32_MAX));
}

// For a multi hero the floor parameter can lag behind the place entered, so the newest relevant
// log entry decides. If that is a floor change, the parameter is current. If it is an entry to
// somewhere other than the lobby or matchmaking, the hero counts as one floor further: floor 4
// followed by a dungeon entry gives 5. The standard variant stops at 12.
uint16_t DskCharacterInstanceBase::GetCurrentFloor() {
  uint16_t floor = static_cast<uint16_t>(params_[CP_FLOOR]);
  if (!Vyr::Cast<DskCharacterInstanceMulti>(this)) return floor;
  for (auto it = eventLog_.rbegin(); it != eventLog_.rend(); ++it) {
    if (auto* param = Vyr::Cast<DskCharParamEvent>(it->Get()); param && param->param == CP_FLOOR) return floor;
    if (auto* enter = Vyr::Cast<DskEnterLocationEvent>(it->Get())) {
      if (enter->place == DskEnterLocationEvent::LOBBY || enter->place == DskEnterLocationEvent::MATCHMAKING)
        return floor;
      uint16_t next = static_cast<uint16_t>(floor + 1);
      return gameVariant == GAME_VARIANT_STANDARD ? std::min<uint16_t>(next, 12) : next;
    }
  }
  return floor;
}

// Empty when the log holds no entry event, for example right after ReInit.
std::optional<uint8_t> DskCharacterInstanceBase::GetLastEnteredLocation() {
  for (auto it = eventLog_.rbegin(); it != eventLog_.rend(); ++it)
    if (auto* enter = Vyr::Cast<DskEnterLocationEvent>(it->Get())) return enter->place;
  return std::nullopt;
}

// The event log owns the returned event, so the pointer must not be kept past a ReInit, which
// clears the log.
DskStayedInPartyEvent* DskCharacterInstanceBase::GetLastStayedInPartyEvent() {
  for (auto it = eventLog_.rbegin(); it != eventLog_.rend(); ++it)
    if (auto* stayed = Vyr::Cast<DskStayedInPartyEvent>(it->Get())) return stayed;
  return nullptr;
}

std::vector<uint16_t> DskCharacterInstanceBase::GetPartyFloors() {
  std::vector<uint16_t> floors;
  for (DskCharacterInstanceBase* member : PartyMembers(this)) floors.push_back(member->GetCurrentFloor());
  return floors;
}

// Each member gets an entry, even an empty one, so positions match those from GetPartyFloors for
// the same party.
std::vector<Vyr::VariantId> DskCharacterInstanceBase::GetPartyPeerIds() {
  std::vector<Vyr::VariantId> ids;
  for (DskCharacterInstanceBase* member : PartyMembers(this)) {
    // A member without an id has an empty one.
    std::optional<Vyr::VariantId> id = member->GetPlayerId();
    if (id)
      ids.push_back(std::move(*id));
    else
      ids.emplace_back();
  }
  return ids;
}

// Builds the list from nothing on each call, so entries of members who have left do not linger. It
// uses the plain floor parameter, not GetCurrentFloor, to look up the selected path.
void DskCharacterInstanceBase::RebuildPartyLocations() {
  teammatePathChoices.clear();
  for (DskCharacterInstanceBase* member : PartyMembers(this)) {
    DskTeammatePathChoice choice;
    const int32_t floor = static_cast<int32_t>(member->GetCharParam(CP_FLOOR));
    if (const DskRunMapPath* path = member->GetRunMap().GetSelectedPath(floor)) {
      choice.monsterClass = path->monsterClass;
      choice.locationClass = path->locationClass;
    }
    // A death since the last battle overrides the location of the selected path, so this must come
    // after the path has been read.
    if (member->HasDiedSinceLastBattle()) choice.locationClass = DskLocationManager::FindByName("camp");
    choice.floor = static_cast<uint16_t>(floor);
    IDskCommonGUI* common = GetDskGameEdges().CommonGUI.Get();
    // Without the GUI the slot is -1, which is stored as 65535 in the unsigned field.
    const int32_t slot = common ? common->BottomBarSlotOf(member) : -1;
    choice.barSlot = static_cast<uint16_t>(slot);
    // A member without an id keeps the empty one.
    if (std::optional<Vyr::VariantId> id = member->GetPlayerId()) choice.playerId = std::move(*id);
    teammatePathChoices.push_back(std::move(choice));
  }
}

// Whichever comes first from the newest end decides: a dungeon entry means no death since that
// battle began, a death marker means one. The marker is recognised by its exact text, so code that
// pushes it must use the same words.
bool DskCharacterInstanceBase::HasDiedSinceLastBattle() const {
  for (auto it = eventLog_.rbegin(); it != eventLog_.rend(); ++it) {
    auto* entered = Vyr::Cast<DskEnterLocationEvent>(it->Get());
    if (entered && entered->place == DskEnterLocationEvent::DUNGEON) return false;
    auto* marker = Vyr::Cast<DskMarkerRunEvent>(it->Get());
    if (marker && marker->text == "Character Death") return true;
  }
  return false;
}

// Grants the innate, hidden artifacts whose class name equals the hero's. The class list is copied
// first, since pushing events runs other code during the loop.
void DskCharacterInstanceBase::AddStartingArtifacts() {
  DskArtifactManager* manager = DskArtifactManager::Instance();
  if (!manager || !class_) return;
  std::vector<Vyr::StrongRef<DskArtifactClass>> classes(manager->Artifacts().Members().begin(),
                                                        manager->Artifacts().Members().end());
  for (auto& cls : classes)
    if (cls->type == DskArtifactClass::TYPE_INNATE && !cls->isVisible && cls->className == class_->GetName()) {
      Vyr::StrongRef<DskRunEvent> event(new DskAddArtifactEvent(cls.Get(), std::string(), GenerateArtifactInstanceId()));
      PushRunEvent(event.Get());
    }
}

// An empty class name takes the cards of all groups. A card name found in several groups is
// handled once. The result counts distinct names, not copies: one card with 4 starting copies and
// another with 0 return 2, though 4 cards are added.
int32_t DskAddStartingCards(const std::string& className, DskCharacterInstanceBase* hero) {
  DskCardManager* manager = DskCardManager::Instance();
  if (!manager || !hero) return 0;
  std::set<std::string> seen;
  int32_t distinct = 0;
  std::vector<Vyr::StrongRef<DskCardGroup>> groups(manager->Groups().Members().begin(),
                                                   manager->Groups().Members().end());
  for (auto& group : groups) {
    if (!className.empty() && group->GetName() != className) continue;
    std::vector<Vyr::StrongRef<DskCardClass>> cards(group->Cards().Members().begin(), group->Cards().Members().end());
    for (auto& card : cards) {
      if (!seen.insert(card->GetName()).second) continue;
      ++distinct;
      for (uint8_t i = 0; i < card->startingCards; ++i) {
        Vyr::StrongRef<DskRunEvent> event(new DskAddCardEvent(card.Get(), hero->GenerateCardInstanceId(), true));
        hero->PushRunEvent(event.Get());
      }
    }
  }
  return distinct;
}

// The event must really be a Vyr::Event, as the cast is unchecked. Returns 0 as soon as a parent
// answers 0, and the remaining parents are then not asked.
int DskCharacterInstanceBase::ForwardEventToParents(Vyr::VyrEvent* event,
                                                    std::initializer_list<const Vyr::Class*> excluded) {
  auto* asEvent = static_cast<Vyr::Event*>(event);
  std::vector<Vyr::Object*> parents;
  // The links are copied out first, because a parent's handler may change them.
  for (const Vyr::ParentLink* link = FirstParentLink(); link; link = link->next) parents.push_back(link->parent);
  // An event sent by one of the parents is not passed up at all, which keeps it from returning to
  // its sender.
  if (Vyr::Object* sender = asEvent->sender)
    for (Vyr::Object* parent : parents)
      if (parent == sender) return 1;
  for (Vyr::Object* parent : parents) {
    bool skip = false;
    for (const Vyr::Class* cls : excluded) skip = skip || (cls && Vyr::ObjectIsKindOf(parent, cls));
    if (skip) continue;
    if (!parent->ProcessEvent(event)) return 0;
  }
  return 1;
}

// With kRunChange, cards and artifact classes become logged run events, while torments and endless
// modifiers are created and put in their group without one. Without the flag the object goes
// straight to InsertPlain. The flag is stripped before any plain insertion.
Vyr::VyrGroup DskCharacterInstanceBase::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                     Vyr::Object* extra) {
  if (!(flags & kRunChange)) return InsertPlain(object, group, flags, extra);
  uint32_t plainFlags = flags & ~kRunChange;
  auto push = [&](DskRunEvent* event) {
    Vyr::StrongRef<DskRunEvent> held(event);
    // The flag is set before the push, so the event's logic and its listeners already see it.
    event->flags |= DskRunEvent::FLAG_FROM_HERO;
    PushRunEvent(event);
  };
  if (auto* cardClass = Vyr::Cast<DskCardClass>(object)) {
    push(new DskAddCardEvent(cardClass, GenerateCardInstanceId(), true));
    return 0;
  }
  if (auto* card = Vyr::Cast<DskCardInstance>(object)) {
    if (card->GetInstanceId() != 0)
      Vyr::Log(Vyr::LOG_WARNING,
               "DskCharacterInstanceBase::InsertObject -> Inserting initialized card instance results in creating "
               "clone with new instance id");
    // Only the class of the given instance is used. The instance itself is not inserted, and the
    // new card gets an id of its own.
    if (DskCardClass* cls = card->GetCardClass()) {
      push(new DskAddCardEvent(cls, GenerateCardInstanceId(), true));
      return 0;
    }
    Vyr::Log(Vyr::LOG_ERROR,
             "DskCharacterInstanceBase::InsertObject -> Inserting card instance without linked card class");
    return Vyr::VYR_GROUP_NONE;
  }
  if (auto* artifactClass = Vyr::Cast<DskArtifactClass>(object)) {
    push(new DskAddArtifactEvent(artifactClass, std::string(), GenerateArtifactInstanceId()));
    return 1;
  }
  if (Vyr::Cast<DskArtifactInstance>(object)) {
    Vyr::Log(Vyr::LOG_ERROR,
             "DskCharacterInstanceBase::InsertObject -> Cannot insert artifact instance; insert artifact class or "
             "change params of an existing class");
    return Vyr::VYR_GROUP_NONE;
  }
  if (auto* tormentClass = Vyr::Cast<DskTormentClass>(object)) {
    // A torment class already in TORMENTS is refused, so its points are not counted twice.
    if (HasTorment(tormentClass)) return Vyr::VYR_GROUP_NONE;
    Vyr::StrongRef<DskTormentInstance> torment(
        new DskTormentInstance(tormentClass, static_cast<int16_t>(GenerateTormentInstanceId())));
    return InsertPlain(torment.Get(), group == Vyr::VYR_GROUP_DEFAULT ? TORMENTS : group, plainFlags, extra);
  }
  if (auto* modifierClass = Vyr::Cast<DskEndlessModifierClass>(object)) {
    Vyr::StrongRef<DskEndlessModifierInstance> modifier(new DskEndlessModifierInstance(
        modifierClass, GetMapFloorIndex(), static_cast<int16_t>(GenerateTormentInstanceId())));
    return InsertPlain(modifier.Get(), group == Vyr::VYR_GROUP_DEFAULT ? ENDLESS_MODIFIERS : group, plainFlags, extra);
  }
  if (static_cast<uint32_t>(group) > 3) return InsertPlain(object, group, plainFlags, extra);
  Vyr::Log(Vyr::LOG_ERROR,
           "DskCharacterInstanceBase::InsertObject -> You can only insert cards, artifacts and torments in Dev");
  return Vyr::VYR_GROUP_NONE;
}

// With kRunChange a card leaves through a REMOVE event, so PushRunEvent also drops artifacts bound
// to it, and an artifact instance is refused. Other objects, and calls without the flag, go
// directly to the group, as in ClearBattleTorments.
int DskCharacterInstanceBase::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  if (flags & kRunChange) {
    if (auto* card = Vyr::Cast<DskCardInstance>(object)) {
      Vyr::StrongRef<DskRunEvent> event(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::REMOVE));
      event->flags |= DskRunEvent::FLAG_FROM_HERO;
      PushRunEvent(event.Get());
      return 0;
    }
    if (Vyr::Cast<DskArtifactInstance>(object)) {
      Vyr::Log(Vyr::LOG_ERROR,
               "DskCharacterInstanceBase::RemoveObject -> You cannot remove artifact instance, change state to "
               "Used/Lost instead");
      return Vyr::VYR_GROUP_NONE;
    }
  }
  return DynGroupHelper::RemoveObject(object, group, flags & ~kRunChange);
}

// Returns true whatever the checks find, so the result does not tell a caller whether the hero is
// valid. The floor may go up to 12, or without a practical limit in the endless variant.
bool DskCharacterInstanceBase::Validate() {
  if (!class_) Vyr::Log(Vyr::LOG_ERROR, "DskCharacterInstanceBase::Validate -> Character class cannot be nullptr");
  const std::string& name = GetName();
  constexpr int64_t kMax = 2147483647;
  DskCheckRange(name, params_[CP_XP], 0, kMax, DskCharParamName(CP_XP));
  DskCheckRange(name, params_[CP_FLOOR], 1, gameVariant == GAME_VARIANT_ENDLESS ? kMax : 12, DskCharParamName(CP_FLOOR));
  DskCheckRange(name, params_[CP_CURRENT_HP], 0, kMax, DskCharParamName(CP_CURRENT_HP));
  DskCheckRange(name, params_[CP_MAX_HP], 0, kMax, DskCharParamName(CP_MAX_HP));
  DskCheckRange(name, params_[CP_GEMSTONES], 0, kMax, DskCharParamName(CP_GEMSTONES));
  return true;
}

// The component joins the group before it is initialised, so GetDungeonComponent can already find
// it while InitFromCharacter runs, provided no earlier one is held.
void DskCharacterInstanceBase::CreateDungeonComponent(bool locallyDriven) {
  Vyr::StrongRef<DskCharacterDungeonComponent> component(new DskCharacterDungeonComponent("Dungeon Component"));
  InsertObject(component.Get(), COMPONENTS, 1);
  component->InitFromCharacter(this, locallyDriven);
}

// Uses GetCurrentFloor, so a multi hero who has entered a dungeon gets the arena of the next floor
// even before the floor parameter changes.
bool DskCharacterInstanceBase::FillArenaDescription(EmwGenerationOptions& out) {
  return GetRunMap().FillDungeonInitParams(GetCurrentFloor(), out);
}

bool DskCharacterInstanceBase::GetFloorAndSaveTime(int32_t& floor, int32_t& saveTime) {
  floor = GetCurrentFloor();
  saveTime = lastSaveTime;
  return true;
}

// Returns the first match, or null while no dungeon component has been created.
DskCharacterDungeonComponent* DskCharacterInstanceBase::GetDungeonComponent() {
  for (Vyr::Object* component : components_.Members())
    if (auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(component)) return piles;
  return nullptr;
}

// The list is a copy, so the deck may change while a caller walks it, but the cards are not
// referenced and may go away once removed.
std::vector<DskCardInstance*> DskCharacterInstanceBase::GetDeckCards() {
  return std::vector<DskCardInstance*>(cards_.Members().begin(), cards_.Members().end());
}

std::vector<Vyr::Object*> DskCharacterInstanceBase::GetCompanions() { return {}; }

// The entry pushed here is what GetCurrentFloor, GetLastEnteredLocation and HasDiedSinceLastBattle
// later search for, so a place must be pushed when it is entered, in order with other events.
void DskCharacterInstanceBase::PushEnterLocationEvent(uint8_t place) {
  Vyr::StrongRef<DskRunEvent> event(new DskEnterLocationEvent(place));
  PushRunEvent(event.Get());
}

void DskCharacterInstanceBase::PushMarkerRunEvent(const std::string& text) {
  Vyr::StrongRef<DskRunEvent> event(new DskMarkerRunEvent(text));
  PushRunEvent(event.Get());
}

void DskCharacterInstanceBase::PushScoreRunEvent(uint32_t scoreType) {
  Vyr::StrongRef<DskRunEvent> event(new DskScoreRunEvent(scoreType));
  PushRunEvent(event.Get());
}

// The change is signed and added as it is, unlike the count of TakeGemstones, which is negated: -5
// here equals taking 5 there.
void DskCharacterInstanceBase::PushGemstonesChange(int16_t change) {
  Vyr::StrongRef<DskRunEvent> event(new DskCharParamEvent(CP_GEMSTONES, change, false, false));
  PushRunEvent(event.Get());
}
