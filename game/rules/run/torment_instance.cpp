/*
 * Binds a torment class to one hero's run, with an id, an optional parameter value and free-form
 * text state. It gives and takes the class's artifacts by pushing run events to the hero, and
 * recognises them later because their parameter holds this instance's name. Saving stores the
 * class by name and loading resolves it through the torment manager, so the class pointer may be
 * null afterwards. Usage counts are not stored but worked out from the hero's event log.
 */
#include "game/rules/run/torment_instance.h"

#include <utility>
#include <vector>

#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/run/unlock_data.h"

VYR_CLASS(DskTormentInstance, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskTormentInstance)

void DskTormentInstance::RegisterProperties(Vyr::CppClass* cls) {
  using I = DskTormentInstance;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<I, DskTormentClass>(
      "Torment class", kReadOnly, DskTormentClass::StaticClass(), [](I& i) { return i.GetTormentClass(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, int16_t>("Id", kReadOnly, [](I& i) { return i.GetId(); }));
}

DskTormentInstance::DskTormentInstance(std::string name) : Object(std::move(name)) {}

// The instance takes its class's name, or an empty one without a class. Linked artifacts are
// matched by this name.
DskTormentInstance::DskTormentInstance(DskTormentClass* tormentClass, int16_t id, int32_t paramValue,
                                       bool hasParamValue)
    : Object(tormentClass ? tormentClass->GetName() : std::string()),
      class_(tormentClass),
      id_(id),
      paramValue_(paramValue),
      hasParamValue_(hasParamValue) {
  // The default is copied in and marked as a real value, so it is saved with the instance. With
  // paramDefault 3 and no value given, the instance holds 3 even if the class's default changes
  // later.
  if (tormentClass && tormentClass->hasParam && !hasParamValue) {
    paramValue_ = tormentClass->paramDefault;
    hasParamValue_ = true;
  }
}

DskTormentInstance::~DskTormentInstance() = default;

// The class default is still needed for instances without a value of their own, such as those
// built from a name only. Without a class the result is 0.
int32_t DskTormentInstance::GetEffectiveParam() const {
  if (hasParamValue_) return paramValue_;
  return class_ ? class_->paramDefault : 0;
}

// In endless runs the start floor belongs to the modifier that holds this very instance. The
// comparison is by pointer, so an equal copy is not recognised and gets floor 1, with an error
// logged.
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

int32_t DskTormentInstance::CountUsedLocationActions(DskCharacterInstanceBase* hero,
                                                     const std::function<bool(const std::string&)>& test) const {
  if (!hero) return 0;
  const int32_t from = GetActiveFromFloor(hero);
  // Selections do not carry their floor, so it is rebuilt by adding up the CP_FLOOR changes in log
  // order. With from = 2 and the log +1, selection, +1, selection, the first choice falls on floor
  // 1 and is skipped. The second falls on floor 2 and counts if the test accepts its action.
  int16_t floor = 0;
  int32_t count = 0;
  for (const auto& event : hero->GetEventLog()) {
    if (auto* param = Vyr::Cast<DskCharParamEvent>(event.Get())) {
      if (param->param == CP_FLOOR) floor = static_cast<int16_t>(floor + param->change);
    } else if (auto* selection = Vyr::Cast<DskAdventureSelectionEvent>(event.Get())) {
      if (floor >= from && test(selection->chosenAction)) ++count;
    }
  }
  return count;
}

bool DskTormentInstance::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  std::string className = class_ ? class_->GetName() : std::string();
  if (!s->SerializeString(className)) return false;
  if (s->IsLoading()) {
    DskTormentManager* manager = DskTormentManager::Instance();
    // An unknown class does not fail the load. The rest of the record is still read, which keeps
    // the stream in step, and the other methods check for a null class.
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
      state.clear();
      // Each entry takes at least its two 4-byte lengths.
      Vyr::File* file = s->GetFile();
      // With 24 bytes left, at most 3 entries can be real. A larger count is refused before the
      // loop starts.
      if (file && int64_t(count) * 8 > DskRecord::BytesLeft(file)) return false;
      for (uint32_t i = 0; i < count; ++i) {
        std::string key, value;
        if (!s->SerializeString(key) || !s->SerializeString(value)) return false;
        state[key] = value;
      }
    } else {
      for (auto& [key, value] : state) {
        // Map keys are const, while SerializeString takes a string it may also fill, so it works
        // on copies.
        std::string k = key, v = value;
        if (!s->SerializeString(k) || !s->SerializeString(v)) return false;
      }
    }
  }
  if (version >= 3) {
    // The value follows only when the flag is set. Without it GetEffectiveParam falls back to the
    // class default.
    bool has = hasParamValue_;
    if (!DskRecord::SerializeBool(s, has)) return false;
    if (has) {
      int32_t value = paramValue_;
      if (!DskRecord::SerializeI32(s, value)) return false;
      paramValue_ = value;
      hasParamValue_ = true;
    }
  } else if (s->IsLoading() && class_ && class_->hasParam) {
    // Older records hold no parameter, so the default is filled in as the constructor does. This
    // relies on the class having been resolved above.
    paramValue_ = class_->paramDefault;
    hasParamValue_ = true;
  }
  // The name has to follow the loaded class, because FindLinkedArtifact is given it to match
  // artifacts. With an unknown class the present name stays.
  if (s->IsLoading() && class_) SetName(class_->GetName());
  return true;
}

// A match needs the same class, the source name as parameter and the active state. The same
// artifact gained from elsewhere, or one no longer active, does not count. A null hero leaves the
// list empty and gives no id.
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

void DskTormentInstance::AddLinkedArtifacts(DskCharacterInstanceBase* hero) {
  if (!hero || !class_) return;
  // Works on a copy with strong references, so the loop does not depend on the class's list
  // staying unchanged while events are pushed.
  std::vector<Vyr::StrongRef<DskArtifactClass>> linked(class_->Artifacts().Members().begin(),
                                                       class_->Artifacts().Members().end());
  for (auto& artifact : linked) {
    // An artifact already active under this name is skipped, so calling this again does not add it
    // twice.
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
    // The id is looked up afresh for each artifact, just before its removal event is built. One
    // that is no longer active only causes a warning, and the remaining artifacts are still
    // removed.
    std::optional<uint16_t> id = FindLinkedArtifact(hero, artifact.Get(), GetName());
    if (!id) {
      Vyr::Log(Vyr::LOG_WARNING, "DskTormentInstance::RemoveLinkedArtifacts -> artifact %s not found",
               artifact->GetName().c_str());
      continue;
    }
    Vyr::StrongRef<DskRunEvent> event(new DskRemoveArtifactEvent(*id, DskRemoveArtifactEvent::LOSE));
    hero->PushRunEvent(event.Get());
  }
}
