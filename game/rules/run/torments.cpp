/*
 * Carries torments from content to run state: the class record with its artifacts, modifiers and
 * optional parameter, the manager that holds the classes, and the instance a hero takes.
 * References are stored by name and resolved on load, so artifact classes must be present before
 * torment classes are read, and torment classes before the instances. During a run an instance
 * gives and takes its linked artifacts by pushing events to the hero, and counts the hero's
 * location actions by replaying the event log.
 */
#include "game/rules/run/torments.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/run/character_instance.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/unlock_data.h"
#include "game/rules/run/endless.h"

void DskTormentManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskTormentManager;
  cls->AddGroupProperty(new Vyr::GroupProperty("Regular Torments", M::REGULAR, DskTormentClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Special Torments", M::SPECIAL, DskTormentClass::StaticClass()));
  DskManagerHelper::RegisterSaveAndReload<M>(cls, DskManagerHelper::RELOAD_FIRST);
}

void DskTormentInstance::RegisterProperties(Vyr::CppClass* cls) {
  using I = DskTormentInstance;
  // Both properties have a getter and no setter: the class and id are set by the constructor or by
  // Serialize.
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<I, DskTormentClass>(
      "Torment class", kReadOnly, DskTormentClass::StaticClass(), [](I& i) { return i.GetTormentClass(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, int16_t>("Id", kReadOnly, [](I& i) { return i.GetId(); }));
}

VYR_IMPLEMENT_CLASS(DskTormentModifier, "DskTormentModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskTormentModifier, Vyr::Object), VYR_BASE(DskTormentModifier, Vyr::IDuplicatable))
VYR_CLASS(DskModifyMonstersModifierBase, DskTormentModifier)

void DskTormentClass::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskTormentClass;
  cls->AddGroupProperty(new Vyr::GroupProperty("Artifacts", T::ARTIFACTS, DskArtifactClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Modifiers", T::MODIFIERS, DskTormentModifier::StaticClass()));
  Vyr::AddMemberField(cls, "Sprite ID", &T::spriteId);
  Vyr::AddMemberField(cls, "Texture Override", &T::textureOverride);
  Vyr::AddMemberField(cls, "UTF Prefix", &T::utfPrefix);
  Vyr::AddMemberField(cls, "Torment points", &T::tormentPoints);
  Vyr::AddMemberField(cls, "Is unlocked first", &T::isUnlockedFirst);
  Vyr::AddMemberField(cls, "Can be chosen by companion", &T::canBeChosenByCompanion);
  Vyr::AddMemberField(cls, "Has param", &T::hasParam);
  Vyr::AddMemberField(cls, "Param min", &T::paramMin);
  Vyr::AddMemberField(cls, "Param max", &T::paramMax);
  Vyr::AddMemberField(cls, "Param default", &T::paramDefault);
}

VYR_CLASS(DskTormentClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskTormentClass)

VYR_CLASS(DskTormentManager, Vyr::Object)

VYR_CLASS(DskTormentInstance, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskTormentInstance)

DskTormentClass::DskTormentClass(std::string name) : DynGroupHelper(std::move(name)) {
  // The artifacts belong to the artifact manager: the record names them.
  artifacts_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // The modifiers are saved as children of the class, so Serialize writes no entry for them in its
  // record.
  modifiers_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // The group indexes must agree with the Group enum, through which the group properties reach
  // them.
  SetGroupCount(2);
  SetGroup(ARTIFACTS, &artifacts_);
  SetGroup(MODIFIERS, &modifiers_);
}

// Empties the groups while they still exist: they are members here, destroyed before the base
// class that points to them.
DskTormentClass::~DskTormentClass() { RemoveAllGroups(true); }

// Loading and saving run through the same calls, so the order of the calls is the record's format.
// Later additions stand at the end behind version tests, and an older record leaves those members
// as they were. A version above kVersion is refused, since its layout is unknown here.
bool DskTormentClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  if (!s->SerializeString(utfPrefix) || !s->SerializeString(textureOverride) || !DskRecord::SerializeU32(s, spriteId) ||
      !s->Serialize16(&tormentPoints, 1) || !DskRecord::SerializeBool(s, isUnlockedFirst))
    return false;
  // Holds the group's size for saving; when loading, the next call overwrites it with the stored
  // number.
  uint32_t count = static_cast<uint32_t>(artifacts_.Size());
  if (!s->Serialize32(&count, 1)) return false;
  if (s->IsLoading()) {
    // Each name takes at least its 4-byte length.
    Vyr::File* file = s->GetFile();
    // The product is taken in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits
    // and pass the test. A count of 1000 needs at least 4000 bytes left.
    if (file && int64_t(count) * 4 > DskRecord::BytesLeft(file)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      std::string name;
      if (!s->SerializeString(name)) return false;
      // An unknown name is logged and left out while reading goes on, so one missing artifact does
      // not cost the whole class.
      if (DskArtifactClass* artifact = DskArtifactManager::FindArtifactClass(name))
        InsertObject(artifact, Vyr::VYR_GROUP_DEFAULT, 0);
      else
        Vyr::Log(Vyr::LOG_ERROR, "DskTormentClass::Serialize -> Failed to load artifact: %s", name.c_str());
    }
  } else {
    for (DskArtifactClass* artifact : artifacts_.Members()) {
      std::string name = artifact->GetName();
      if (!s->SerializeString(name)) return false;
    }
  }
  // Read and written back as it stands; dropping it would shift the fields behind it.
  if (version >= 2 && !s->SerializeString(reservedText)) return false;
  if (version >= 3 && !DskRecord::SerializeBool(s, canBeChosenByCompanion)) return false;
  if (version >= 4 && !(DskRecord::SerializeBool(s, hasParam) && DskRecord::SerializeI32(s, paramMin) &&
                        DskRecord::SerializeI32(s, paramMax) && DskRecord::SerializeI32(s, paramDefault)))
    return false;
  return true;
}

void DskTormentClass::CollectResources(DskResourceList& list) {
  // Passes the override itself and not GetIconTextureName, so the default sheet is not reported
  // from here.
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

// A class without a text id (the torment grid's combined icon) has neither name nor description.
std::string DskTormentClass::GetLocalizedName() const {
  if (utfPrefix.empty()) return {};
  return Vyr::Root::Get()->GetStringTable().GetString(utfPrefix + "_name");
}

std::string DskTormentClass::GetDescription(int32_t value, bool useValue) const {
  if (utfPrefix.empty()) return {};
  const std::string pattern = Vyr::Root::Get()->GetStringTable().GetString(utfPrefix + "_desc");
  return Vyr::FormatString(pattern, 1, useValue ? std::to_string(value) : std::string("0"));
}

const std::string& DskTormentClass::GetIconTextureName() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kDefault = kDefaultTexture;
  return textureOverride.empty() ? kDefault : textureOverride;
}

Vyr::Texture* DskTormentClass::GetIconTexture() const {
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(GetIconTextureName(), true);
  // The texture manager can answer with its null texture in place of the one asked for. That
  // counts as no icon, and its reference is released here because the caller gets nothing to
  // release.
  if (texture && texture == Vyr::Texture::PeekNullTexture()) {
    texture->Release();
    return nullptr;
  }
  return texture;
}

// sprites_ is created before the body runs, so a rebuild finds a table to fill from the first
// insertion on.
DskTormentManager::DskTormentManager(std::string name)
    : DynGroupHelper(std::move(name)), sprites_(new Vyr::SpriteInfoArray) {
  regular_.flags = special_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(2);
  SetGroup(REGULAR, &regular_);
  SetGroup(SPECIAL, &special_);
}

DskTormentManager::~DskTormentManager() { RemoveAllGroups(true); }

Vyr::VyrGroup DskTormentManager::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                              Vyr::Object* parameter) {
  Vyr::VyrGroup result = DynGroupHelper::InsertObject(object, group, flags, parameter);
  RebuildSpriteTable();
  return result;
}

int DskTormentManager::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  int result = DynGroupHelper::RemoveObject(object, group, flags);
  // Rebuilt after the removal, since the removed class may have held an entry and those behind it
  // move up.
  RebuildSpriteTable();
  return result;
}

int DskTormentManager::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskObjectChangedEvent::kKind &&
      Vyr::Cast<DskTormentClass>(static_cast<DskObjectChangedEvent*>(event)->changed))
    RebuildSpriteTable();
  // The answer is 1 for every event, whether or not it led to a rebuild.
  return 1;
}

std::vector<DskTormentClass*> DskTormentManager::ClassesWithIcons() const {
  std::vector<DskTormentClass*> out;
  // The group order and the test for an icon must stay the same as in RebuildSpriteTable, or
  // GetIconCode would return the code of another class's icon.
  for (const auto* group : {&regular_, &special_})
    for (DskTormentClass* cls : group->Members())
      if (Vyr::Texture* texture = cls->GetIconTexture()) {
        texture->Release();
        out.push_back(cls);
      }
  return out;
}

void DskTormentManager::RebuildSpriteTable() {
  // Counts every class, with or without an icon, so the array is large enough if all of them load.
  // No classes at all give a null array with a count of 0.
  const uint32_t count = static_cast<uint32_t>(regular_.Size() + special_.Size());
  Vyr::SpriteInfo* entries = count ? new Vyr::SpriteInfo[count] : nullptr;
  uint32_t next = 0;
  for (const auto* group : {&regular_, &special_})
    for (DskTormentClass* cls : group->Members()) {
      Vyr::Texture* texture = cls->GetIconTexture();
      if (!texture) continue;
      Vyr::SpriteInfo& entry = entries[next++];
      entry.SetTexture(texture);
      // Gives back the reference that GetIconTexture handed out, once the entry has been given the
      // texture.
      texture->Release();
      entry.sprite = cls->spriteId;
      entry.colour = 0xFFFFFFFFu;
      entry.rotation = 0;
      entry.scale = 0.5f;
      entry.padBefore = 0;
      entry.padAfter = 0;
      entry.offsetX = 0;
      entry.offsetY = 10.0f;
      entry.alpha = -1.0f;
    }
  // Passes the full count and not next: of three classes with one icon missing, entries 0 and 1
  // are filled and entry 2 stays as constructed.
  sprites_->SetElements(entries, count);
}

// The index counts only classes with a loadable icon. If regular A has none, regular B has one and
// special C has one, B gets index 0 and C index 1. The code holds only while the groups and icons
// stay as they are, so it should be asked for again after a change.
std::string DskTormentManager::GetIconCode(const DskTormentClass* tormentClass) const {
  const std::vector<DskTormentClass*> classes = ClassesWithIcons();
  for (size_t i = 0; i < classes.size(); ++i)
    if (classes[i] == tormentClass) return DskSpriteInfoObject::GetIdText(static_cast<int32_t>(i));
  return std::string();
}

void DskTormentManager::ReloadAll() {
  DskManagerHelper::ReloadAll(this, REGULAR, kRegularFolder);
  DskManagerHelper::ReloadAll(this, SPECIAL, kSpecialFolder);
  // Comes last so that the table is built from both groups as reloaded.
  RebuildSpriteTable();
}

bool DskTormentManager::SaveAll() {
  bool regular = DskManagerHelper::SaveAll(this, REGULAR, kRegularFolder);
  bool special = DskManagerHelper::SaveAll(this, SPECIAL, kSpecialFolder);
  return regular && special;
}

// A regular class hides a special one of the same name. Instances resolve their class with
// regularOnly false, so a special torment can be found on load too.
DskTormentClass* DskTormentManager::FindTormentClass(const std::string& name, bool regularOnly) const {
  for (DskTormentClass* cls : regular_.Members())
    if (cls->GetName() == name) return cls;
  if (regularOnly) return nullptr;
  for (DskTormentClass* cls : special_.Members())
    if (cls->GetName() == name) return cls;
  return nullptr;
}

uint16_t DskTormentManager::GetTotalTormentPoints() const {
  uint16_t total = 0;
  // Special classes add nothing to the total, and the sum is kept to 16 bits at each step.
  for (DskTormentClass* cls : regular_.Members()) total = static_cast<uint16_t>(total + cls->tormentPoints);
  return total;
}

int32_t DskTormentManager::GetPointsCap() {
  DskTormentManager* manager = DskTormentManager::Instance();
  IDskGame* game = DskGameEdges::Game();
  const int32_t total = manager ? manager->GetTotalTormentPoints() : 0;
  // Without a game the highest win counts as 0, so the cap is then 1 at most.
  const int32_t won = game ? game->GetDuskvaneData().unlockData.maxWonTorment : 0;
  return std::min(total, won + 1);
}

// Leaves class_ null and the parameter unset until Serialize fills them.
DskTormentInstance::DskTormentInstance(std::string name) : Object(std::move(name)) {}

DskTormentInstance::DskTormentInstance(DskTormentClass* tormentClass, int16_t id, int32_t paramValue,
                                       bool hasParamValue)
    : Object(tormentClass ? tormentClass->GetName() : std::string()),
      class_(tormentClass),
      id_(id),
      paramValue_(paramValue),
      hasParamValue_(hasParamValue) {
  // A value passed without the flag is replaced when the class has a parameter: with a default of
  // 3, passing 7 and false gives 3, passing 7 and true keeps 7. For a class without a parameter
  // the flag stays false, and GetEffectiveParam ignores the passed value.
  if (tormentClass && tormentClass->hasParam && !hasParamValue) {
    paramValue_ = tormentClass->paramDefault;
    hasParamValue_ = true;
  }
}

DskTormentInstance::~DskTormentInstance() = default;

int32_t DskTormentInstance::GetEffectiveParam() const {
  if (hasParamValue_) return paramValue_;
  // The class can be null when its name was not found on load; the parameter is then 0.
  return class_ ? class_->paramDefault : 0;
}

// The endless modifiers are searched for the one whose torment is this very object, compared by
// address, so another instance of the same class does not match.
int32_t DskTormentInstance::GetActiveFromFloor(DskCharacterInstanceBase* hero) const {
  if (!hero || hero->gameVariant != GAME_VARIANT_ENDLESS) return 1;
  std::vector<Vyr::Object*> modifiers;
  hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, modifiers);
  for (Vyr::Object* object : modifiers) {
    auto* modifier = Vyr::Cast<DskEndlessModifierInstance>(object);
    if (modifier && modifier->GetTormentInstance() == this) return modifier->GetFloorBegin();
  }
  Vyr::Log(Vyr::LOG_ERROR, "DskInflationTormentModifier: Endless modifier not found");
  return 1;
}

// Replays the log from its start, rebuilding the floor as it goes, so the events must be in the
// order they happened. With a start floor of 3, the log +1, +1, use, +1, use counts only the
// second use, made on floor 3; the first was made on floor 2.
int32_t DskTormentInstance::CountUsedLocationActions(DskCharacterInstanceBase* hero,
                                                     const std::function<bool(const std::string&)>& test) const {
  if (!hero) return 0;
  const int32_t from = GetActiveFromFloor(hero);
  // Starts at 0 because the log holds changes of the floor and not its value.
  int16_t floor = 0;
  int32_t count = 0;
  for (const auto& event : hero->GetEventLog()) {
    if (auto* param = Vyr::Cast<DskCharParamEvent>(event.Get())) {
      if (param->param == CP_FLOOR) floor = static_cast<int16_t>(floor + param->change);
    } else if (auto* selection = Vyr::Cast<DskAdventureSelectionEvent>(event.Get())) {
      // The floor is checked first, so the test is not called for uses below the start floor.
      if (floor >= from && test(selection->chosenAction)) ++count;
    }
  }
  return count;
}

// The class is stored by name and the rest by value. An instance whose class is not found still
// loads, with an error line and a null class_; the id, state and parameter are read all the same,
// so what follows in the stream stays aligned. Methods that use the class check for null.
bool DskTormentInstance::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  std::string className = class_ ? class_->GetName() : std::string();
  if (!s->SerializeString(className)) return false;
  if (s->IsLoading()) {
    DskTormentManager* manager = DskTormentManager::Instance();
    class_ = manager ? manager->FindTormentClass(className, false) : nullptr;
    if (!class_)
      Vyr::Log(Vyr::LOG_ERROR, "DskTormentInstance::Serialize -> failed to load torment instance (%s)",
               className.c_str());
  }
  if (!DskRecord::SerializeI16(s, id_)) return false;
  if (version >= 2) {
    uint32_t count = static_cast<uint32_t>(state.size());
    if (!s->Serialize32(&count, 1)) return false;
    if (s->IsLoading()) {
      // Drops earlier entries so that the state ends up as the stored one and not a mix of both.
      state.clear();
      // Each entry takes at least its two 4-byte lengths.
      Vyr::File* file = s->GetFile();
      // Widened to 64 bits before multiplying: 0x20000000 entries times 8 would wrap to 0 in 32
      // bits. The test comes before the loop, so a damaged count fails at once.
      if (file && int64_t(count) * 8 > DskRecord::BytesLeft(file)) return false;
      for (uint32_t i = 0; i < count; ++i) {
        std::string key, value;
        if (!s->SerializeString(key) || !s->SerializeString(value)) return false;
        state[key] = value;
      }
    } else {
      for (auto& [key, value] : state) {
        // SerializeString takes a string it may change, while a map key is const, so copies are
        // passed.
        std::string k = key, v = value;
        if (!s->SerializeString(k) || !s->SerializeString(v)) return false;
      }
    }
  }
  if (version >= 3) {
    // The flag is stored ahead of the value, and the value only when the flag is set. Without one,
    // GetEffectiveParam falls back on the class's default at the time it is asked.
    bool has = hasParamValue_;
    if (!DskRecord::SerializeBool(s, has)) return false;
    if (has) {
      int32_t value = paramValue_;
      if (!DskRecord::SerializeI32(s, value)) return false;
      paramValue_ = value;
      hasParamValue_ = true;
    }
  } else if (s->IsLoading() && class_ && class_->hasParam) {
    // Records before version 3 hold no parameter, so the class's present default is fixed in the
    // instance, as the constructor does.
    paramValue_ = class_->paramDefault;
    hasParamValue_ = true;
  }
  // The linked artifacts are matched by this object's name, so it must equal the class's name
  // after loading as it does after construction.
  if (s->IsLoading() && class_) SetName(class_->GetName());
  return true;
}

std::vector<std::vector<DskTormentClass*>> DskTormentManager::FindTormentCombinations(
    uint16_t target, std::vector<DskTormentClass*> candidates) {
  // Sorting lets the search stop at the first candidate that is too dear. The list was passed by
  // value, so the caller's order is untouched; the order among equal points is not fixed.
  std::sort(candidates.begin(), candidates.end(),
            [](DskTormentClass* a, DskTormentClass* b) { return a->tormentPoints < b->tormentPoints; });
  std::vector<std::vector<DskTormentClass*>> result;
  std::vector<DskTormentClass*> current;
  // The lambda receives itself as self because it cannot name itself while being defined. current
  // holds the path taken so far; each push is undone after its nested call. For target 3 with A
  // and B of 1 point and C of 2, sorted in that order, A with B leaves 1 and C is too dear; A with
  // C fits, then B with C.
  auto search = [&](auto& self, size_t start, uint32_t remaining) -> void {
    if (remaining == 0) {
      // Stores a copy of the path. A target of 0 arrives here at once and gives one empty
      // combination, while a target that cannot be reached gives an empty result.
      result.push_back(current);
      return;
    }
    for (size_t i = start; i < candidates.size(); ++i) {
      if (remaining < candidates[i]->tormentPoints) break;
      if (i > start && candidates[i] == candidates[i - 1]) continue;
      current.push_back(candidates[i]);
      // Going on from i + 1 uses each list position once at most and yields a combination in one
      // order only.
      self(self, i + 1, remaining - candidates[i]->tormentPoints);
      current.pop_back();
    }
  };
  search(search, 0, target);
  return result;
}

// Class, source and active state must all match. An artifact of the same class from another source
// is passed over, and so is one that is no longer active; a null hero gives no result.
std::optional<uint16_t> DskTormentInstance::FindLinkedArtifact(DskCharacterInstanceBase* hero,
                                                                DskArtifactClass* artifactClass,
                                                                const std::string& source) {
  std::vector<Vyr::Object*> artifacts;
  if (hero) hero->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, artifacts);
  for (Vyr::Object* object : artifacts)
    if (auto* artifact = Vyr::Cast<DskArtifactInstance>(object);
        artifact && artifact->GetArtifactClass() == artifactClass && artifact->GetParameter() == source &&
        artifact->GetState() == DskArtifactInstance::STATE_ACTIVE)
      return static_cast<uint16_t>(artifact->GetId());
  return std::nullopt;
}

// The torment's name is the link: it goes into the event as the source and is what
// FindLinkedArtifact compares later. A second call passes over the artifacts that are still active
// and gives again those that are not.
void DskTormentInstance::AddLinkedArtifacts(DskCharacterInstanceBase* hero) {
  if (!hero || !class_) return;
  // Works on a copy with strong references, so the loop does not depend on the class's group while
  // events are pushed.
  std::vector<Vyr::StrongRef<DskArtifactClass>> linked(class_->Artifacts().Members().begin(),
                                                       class_->Artifacts().Members().end());
  for (auto& artifact : linked) {
    // Tested before an id is generated, so an artifact already held uses up no id.
    if (FindLinkedArtifact(hero, artifact.Get(), GetName())) continue;
    Vyr::StrongRef<DskRunEvent> event(
        new DskAddArtifactEvent(artifact.Get(), GetName(), hero->GenerateArtifactInstanceId()));
    hero->PushRunEvent(event.Get());
  }
}

void DskTormentInstance::RemoveLinkedArtifacts(DskCharacterInstanceBase* hero) {
  if (!hero || !class_) return;
  std::vector<Vyr::StrongRef<DskArtifactClass>> linked(class_->Artifacts().Members().begin(),
                                                       class_->Artifacts().Members().end());
  for (auto& artifact : linked) {
    // The id is looked up in the hero's artifacts because the instance keeps no record of the ids
    // given out by AddLinkedArtifacts.
    std::optional<uint16_t> id = FindLinkedArtifact(hero, artifact.Get(), GetName());
    if (!id) {
      Vyr::Log(Vyr::LOG_WARNING, "DskTormentInstance::RemoveLinkedArtifacts -> artifact %s not found",
               artifact->GetName().c_str());
      // A missing artifact, such as one no longer active, does not stop the removal of the others.
      continue;
    }
    Vyr::StrongRef<DskRunEvent> event(new DskRemoveArtifactEvent(*id, DskRemoveArtifactEvent::LOSE));
    hero->PushRunEvent(event.Get());
  }
}
