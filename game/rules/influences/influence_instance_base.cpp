/*
 * Carries one influence through its life: it is made from its class, linked to a figure by id,
 * ticked during battle and written to or restored from a record. The figure is looked up by id at
 * each use instead of being held, so each user handles an owner that is gone. Changes to the
 * counter and the highlight are announced to the parents as events, and setters skip the event
 * when nothing changed. Tick draws the hover outline and starts the owner's dependent effects
 * once. EncodeState and DecodeState must keep the same field order.
 */
#include "game/rules/influences/influence_instance_base.h"

#include <cstring>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/action_fx_spawn.h"

namespace {
// Succeeds only when the whole word was transferred, so a stream that ends early is reported as a
// failure.
bool ReadU32(Vyr::File* stream, uint32_t& value) { return stream->ReadU32Array(&value, 1) == 1; }

bool ReadFloat(Vyr::File* stream, float& value) {
  uint32_t word = 0;
  if (!ReadU32(stream, word)) return false;
  // The float travels as its 32-bit pattern through the integer calls; memcpy moves the bits
  // without converting the number. On a failed read `value` keeps what it had.
  std::memcpy(&value, &word, 4);
  return true;
}

bool WriteU32(Vyr::File* stream, uint32_t value) { return stream->WriteU32Array(&value, 1) == 1; }

bool WriteFloat(Vyr::File* stream, float value) {
  uint32_t word;
  std::memcpy(&word, &value, 4);
  return WriteU32(stream, word);
}

// The board object of that figure id, or null.
EmwDungObj* FindOwner(DskDungeon* arena, uint32_t id) { return arena ? arena->GetObjectById(id) : nullptr; }

// The outline that marks the owner of an influence whose widget the pointer is on; the entry is
// renewed every frame of the hover and expires soon after it.
constexpr uint32_t kHoverOutlineColor = 0xFFC81414u;
constexpr uint32_t kHoverOutlineEntry = 0;
constexpr float kHoverOutlineTime = 0.1f;

// A copy of one of the class's effect lists: spawning may change the class's lists.
std::vector<Vyr::StrongRef<DskActionFXBase>> CopyEffects(DskInfluenceClass* cls, DskInfluenceClass::Group group) {
  if (!cls) return {};
  // The copied strong references also keep the effects alive until the caller's loop is done, even
  // if the class drops them meanwhile.
  return {cls->Effects(group).Members().begin(), cls->Effects(group).Members().end()};
}
}  // namespace

// Abstract: every behaviour registers its own factory.
VYR_CLASS(DskInfluenceInstanceBase, Vyr::Object, IDskInfluenceBehaviour)

void DskInfluenceInstanceBase::RegisterProperties(Vyr::CppClass* cls) {
  using I = DskInfluenceInstanceBase;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  // Shown as a signed number, so an id of 0x80000000 or more appears negative.
  cls->AddValueProperty(
      new Vyr::GetSetMemberProp<I, int32_t>("Id", kReadOnly, [](I& i) { return int32_t(i.GetInstanceId()); }));
  // Writing goes through the setter, so an edit here marks the influence dirty and notifies the
  // parents like any change in play.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, int32_t>(
      "Counter", 0, [](I& i) { return i.GetCounter(); }, [](I& i, const int32_t& v) { i.SetCounter(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, bool>(
      "Active", 0, [](I& i) { return i.GetActive(); }, [](I& i, const bool& v) { i.SetActive(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, uint32_t>("Linked character id", kReadOnly,
                                                               [](I& i) { return i.GetLinkedCharacterId(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, bool>("Is executed by local player", kReadOnly,
                                                           [](I& i) { return i.IsExecutedLocally(); }));
}

DskInfluenceInstanceBase::DskInfluenceInstanceBase(std::string name) : Object(std::move(name)) {}

DskInfluenceInstanceBase::~DskInfluenceInstanceBase() = default;

// Returns null without a class, when its behaviour class is not found, or when the created object
// is not an influence. Otherwise the caller receives a raw pointer together with a reference that
// it has to release.
DskInfluenceInstanceBase* DskInfluenceInstanceBase::Create(DskInfluenceClass* influenceClass, uint32_t linkedValue) {
  Vyr::Class* cls =
      influenceClass ? DskInfluenceClass::FindBehaviourClass(influenceClass->GetInfluenceInstanceClassName()) : nullptr;
  if (!cls) return nullptr;
  Vyr::StrongRef<Vyr::Object> object(cls->CreateObjInstance(influenceClass->GetName().c_str()));
  auto* instance = Vyr::Cast<DskInfluenceInstanceBase>(object.Get());
  if (!instance) return nullptr;
  // The local `object` drops its reference on return; this one outlives it and goes to the caller.
  instance->AddRef();
  instance->Init(influenceClass, linkedValue);
  return instance;
}

void DskInfluenceInstanceBase::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  class_ = influenceClass;
  linkedCharacterId_ = linkedCharacterId;
  if (influenceClass) {
    // Assigned directly rather than through SetCounter, so the starting value neither sends a
    // change event nor marks the influence dirty.
    counter_ = influenceClass->defaultCounter;
    SetName(influenceClass->GetName());
  }
}

void DskInfluenceInstanceBase::SetCounter(int32_t value) {
  if (value == counter_) return;
  counter_ = value;
  // Set before the event goes out, so a parent that handles it already finds the new counter and
  // the dirty mark.
  dirty_ = true;
  SendToParents(InfluenceInstanceChanged);
}

void DskInfluenceInstanceBase::DeclareParams(DskInfluenceClass*) {}

void DskInfluenceInstanceBase::DeclareParam(DskInfluenceClass* influenceClass, ParamObject* param) {
  // Without a class the parameter is inserted nowhere; `held` still takes a reference and gives it
  // up on return.
  Vyr::StrongRef<ParamObject> held(param);
  if (influenceClass) influenceClass->InsertObject(param, DskInfluenceClass::PARAMS, 1);
}

// `kind` is taken by reference because its address is the event's identity; a char passed by value
// would have another address and match no receiver. The event is a local object and ends with this
// call.
void DskInfluenceInstanceBase::SendToParents(const char& kind) {
  Vyr::Event event(&kind, int32_t(instanceId_), this);
  SendEventToParents(&event);
}

// Only records whether the pointer is on the widget; Tick acts on it. Every event gets the same
// answer, 1, including kinds not handled here.
int DskInfluenceInstanceBase::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &InfluenceHoverBegin) hovered_ = true;
  if (event->kind == &InfluenceHoverEnd) hovered_ = false;
  return 1;
}

bool DskInfluenceInstanceBase::GetActive() {
  std::optional<bool> forced = GetActiveOverride();
  return forced ? *forced : active_;
}

void DskInfluenceInstanceBase::SetActive(bool active) {
  // While a behaviour forces the state, the requested value is ignored: `active_` stays as it was,
  // no event is sent, and only the highlight time follows the forced value.
  if (std::optional<bool> forced = GetActiveOverride()) {
    highlightTime_ = *forced ? kHighlightTime : 0.0f;
    return;
  }
  // Renewed even when the influence is already active, so repeated pulses extend the highlight but
  // send just the first event.
  if (active) highlightTime_ = kHighlightTime;
  if (active != active_) {
    active_ = active;
    SendToParents(InfluenceInstanceChanged);
  }
}

// Ends a pulse when its time runs out. With 0.05 left and steps of 0.02 the time goes 0.03, 0.01,
// then below zero: it is reset to 0, `active_` is cleared and one event is sent. Further calls
// return at the first line.
void DskInfluenceInstanceBase::UpdateHighlight(float frameTime) {
  if (highlightTime_ <= 0.0f) return;
  highlightTime_ -= frameTime;
  if (highlightTime_ > 0.0f) return;
  highlightTime_ = 0.0f;
  if (std::optional<bool> forced = GetActiveOverride()) {
    // A state forced on starts the time again, so the forced value is checked anew at each expiry.
    if (*forced) highlightTime_ = kHighlightTime;
    return;
  }
  if (active_) {
    active_ = false;
    SendToParents(InfluenceInstanceChanged);
  }
}

void DskInfluenceInstanceBase::NotifyUsed() { SendToParents(InfluenceInstanceUsed); }

// Any multiplicity other than 1 answers false, as does a missing class.
bool DskInfluenceInstanceBase::IsStackable() { return class_ && class_->GetMultiplicity() == 1; }

bool DskInfluenceInstanceBase::ShouldBeRemoved(DskDungeon* arena) {
  // A linked id of 0 means no figure, so no death can remove such an influence. Without an arena
  // the owner cannot be looked up, and that must not count as its death.
  if (!class_ || !class_->removedAtDeath || linkedCharacterId_ == 0 || !arena) return false;
  EmwDungObj* owner = FindOwner(arena, linkedCharacterId_);
  // An owner that is no longer on the board counts as dead.
  return !owner || owner->IsDead();
}

void DskInfluenceInstanceBase::Tick(IDskRunningBattle* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  if (!arena) return;
  EmwDungObj* owner = FindOwner(arena, linkedCharacterId_);
  auto* monster = Vyr::Cast<DskMonsterObj>(owner);
  if (monster) SetActive(monster->HasFlags(EmwDungObj::FLAG_DRAW_ON_TOP));  // a hovered monster shows its influences
  // Only a hovered influence outlines its owner: the hero cast is not paid every frame.
  if (hovered_ && monster) {
    monster->outlines.active = true;
    monster->outlines.Set(Vyr::Color(kHoverOutlineColor), kHoverOutlineEntry, false, kHoverOutlineTime);
  } else if (auto* hero = hovered_ ? Vyr::Cast<DskCharacterObj>(owner) : nullptr) {
    IDskBattleCharacter* runState = hero->GetCharacter();
    // A hero without a character falls back to the highlight of colour 0.
    const uint32_t color = DskSectorColorHelper::GetHighlightColor(runState ? runState->GetSectorColor() : 0);
    hero->outlines.Set(Vyr::Color(color), kHoverOutlineEntry, false, kHoverOutlineTime);
  }
  // A tick without an arena returns earlier and leaves the flag set, so the effects wait for the
  // first tick that has one. Afterwards it is cleared even if no owner was found, so the failure
  // is not reported every frame.
  if (ownerEffectsPending_) {
    AddDependentOwnerEffects(arena);
    ownerEffectsPending_ = false;
  }
}

// A null arena is ignored quietly, while a missing owner is reported as a failure.
void DskInfluenceInstanceBase::TriggerOwnerEffects(DskDungeon* arena) {
  if (!arena) return;
  EmwDungObj* owner = FindOwner(arena, linkedCharacterId_);
  if (!owner) {
    return Vyr::Fail<void>(
        "DskInfluenceInstanceBase::TriggerOwnerEffects -> Cannot trigger owner effect, owner not found");
  }
  // Dependent effects live with the influence: they were spawned once, bound to it.
  for (auto& effect : CopyEffects(class_.Get(), DskInfluenceClass::EFFECTS_ON_OWNER))
    effect->Spawn(arena, owner, 0.0f, 0.0f, false, 0.0f, 0.0f);
}

void DskInfluenceInstanceBase::TriggerTargetEffects(DskDungeon* arena, const std::vector<EmwDungObj*>& targets) {
  if (!arena) return;
  // Both lists are copied before anything spawns, so all targets get the same effects whatever a
  // spawn does to the class.
  const auto onTarget = CopyEffects(class_.Get(), DskInfluenceClass::EFFECTS_ON_TARGET);
  const auto towards = CopyEffects(class_.Get(), DskInfluenceClass::EFFECTS_TOWARDS_TARGET);
  for (EmwDungObj* target : targets)
    if (target)
      for (auto& effect : onTarget) effect->Spawn(arena, target, 0.0f, 0.0f, false, 0.0f, 0.0f);
  // Looked up only after the effects on the targets have spawned: a missing owner costs just the
  // effects that start from it.
  EmwDungObj* owner = FindOwner(arena, linkedCharacterId_);
  if (!owner) return;
  for (EmwDungObj* target : targets) {
    if (!target) continue;
    const Vyr::Point2D<float> to = target->GetPos();
    for (auto& effect : towards) effect->Spawn(arena, owner, to.x, to.y, true, 0.0f, 0.0f);
  }
}

void DskInfluenceInstanceBase::AddDependentOwnerEffects(DskDungeon* arena) {
  if (!arena) return;
  EmwDungObj* owner = FindOwner(arena, linkedCharacterId_);
  if (!owner) {
    return Vyr::Fail<void>(
        "DskInfluenceInstanceBase::AddDependentOwnerEffects -> Cannot trigger owner effect, owner not found");
  }
  for (auto& effect : CopyEffects(class_.Get(), DskInfluenceClass::EFFECTS_ON_OWNER)) {
    if (!effect->IsDependent()) continue;
    // An effect without delay spawns at once, and not at all for a dead owner; one with a delay of
    // 0.5 goes to the delay spawner below.
    if (effect->delay <= 0.0f) {
      if (!owner->IsDead()) effect->SpawnDependentDungObj(arena, owner, 0.0f, 0.0f, this);
      continue;
    }
    // A delayed one waits on the board, bound to this influence, and spawns only while it lives.
    DskActionFX::InsertDelaySpawner(arena, effect.Get(), owner, owner->GetPos(), 0.0f, 0.0f, false, 0.0f, 0.0f, this);
  }
}

int32_t DskInfluenceInstanceBase::GetParamInt(const char* name, int32_t fallback) const {
  return class_ ? class_->GetParamValue<ParamObjectInt>(name, fallback) : fallback;
}

int32_t DskInfluenceInstanceBase::CounterRuns() {
  return DskContentBounds::Count(GetCounter(), GetInfluenceClassName(), "counter");
}

// The product is formed in 64 bits before it is bounded: 100000 times a counter of 50000 is
// 5000000000, which would overflow an int32_t before Amount saw it.
int32_t DskInfluenceInstanceBase::ParamTimesCounter(const char* name, int32_t fallback) {
  return DskContentBounds::Amount(int64_t(GetParamInt(name, fallback)) * GetCounter(), GetInfluenceClassName(), name);
}

float DskInfluenceInstanceBase::GetParamFloat(const char* name, float fallback) const {
  return class_ ? class_->GetParamValue<ParamObjectFloat>(name, fallback) : fallback;
}

bool DskInfluenceInstanceBase::GetParamBool(const char* name, bool fallback) const {
  return class_ ? class_->GetParamValue<ParamObjectBool>(name, fallback) : fallback;
}

std::string DskInfluenceInstanceBase::GetParamString(const char* name, const std::string& fallback) const {
  return class_ ? class_->GetParamValue<ParamObjectString>(name, fallback) : fallback;
}

std::string DskInfluenceInstanceBase::GetInfluenceClassName() const {
  // Without a class the placeholder name is returned, and EncodeState writes it into the record as
  // well.
  return class_ ? class_->GetName() : std::string(kNoClassName);
}

// Writes the name's length and bytes, the instance id, the linked id, the counter, an anchor flag
// and, only if the flag is 1, the anchor's x and y. A 5-letter name gives 4 + 5 + 12 + 1 = 22
// bytes, or 30 with an anchor. The chain stops at the first failed write, so a false result can
// leave part of a record in the stream.
bool DskInfluenceInstanceBase::EncodeState(Vyr::File* stream) {
  const std::string name = GetInfluenceClassName();
  const uint8_t hasAnchor = hasAnchorPoint_ ? 1 : 0;
  bool ok = WriteU32(stream, uint32_t(name.size())) && stream->Write(name.data(), int(name.size())) == int(name.size()) &&
            WriteU32(stream, instanceId_) && WriteU32(stream, linkedCharacterId_) && WriteU32(stream, uint32_t(counter_)) &&
            stream->Write(&hasAnchor, 1) == 1;
  if (ok && hasAnchorPoint_) ok = WriteFloat(stream, anchorPoint_.x) && WriteFloat(stream, anchorPoint_.y);
  if (!ok)
    Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceInstanceBase::EncodeState -> write failed for %s, id %u", name.c_str(),
             instanceId_);
  return ok;
}

bool DskInfluenceInstanceBase::DecodeState(Vyr::File* stream) {
  std::string name;
  if (!DskRecord::ReadBoundedString(stream, name)) return false;
  // A record of another influence would turn this instance into one it was never made as.
  if (class_ && name != class_->GetName()) {
    return Vyr::Fail("DskInfluenceInstanceBase::DecodeState -> a record of '%s' for an instance of '%s'", name.c_str(),
                     class_->GetName().c_str());
  }
  SetName(name);
  // Only an instance without a class takes one from the record, and the lookup needs the manager;
  // failing that, the missing class is reported further down.
  if (!class_)
    if (DskInfluenceManager* manager = DskInfluenceManager::Instance()) class_ = manager->FindByName(name.c_str());
  uint32_t id = 0, linked = 0, counter = 0;
  // All three are read before any is applied, so a record cut short here leaves the ids and the
  // counter untouched.
  if (!ReadU32(stream, id) || !ReadU32(stream, linked) || !ReadU32(stream, counter)) return false;
  instanceId_ = id;
  SetLinkedCharacterId(linked);
  // Comes after the id is set, because the change event carries that id. The cast restores
  // negative counters: -1 is written as 0xFFFFFFFF and comes back as -1.
  SetCounter(int32_t(counter));
  if (!class_) return Vyr::Fail("DskInfluenceInstanceBase::DecodeState -> class is nullptr");
  uint8_t hasAnchor = 0;
  if (stream->Read(&hasAnchor, 1) != 1) return false;
  if (hasAnchor == 1) {
    anchorPoint_ = {0.0f, 0.0f};
    hasAnchorPoint_ = true;
    if (!ReadFloat(stream, anchorPoint_.x) || !ReadFloat(stream, anchorPoint_.y)) return false;
  }
  return true;
}
