/*
 * Keeps an effect's elements and playing instances in two groups and stores its settings.
 * SetUpGroups gives the groups their flags and slots; the constructor runs it once and
 * ClearForReload again after emptying them. InsertObject ties an unbound instance to the effect,
 * and Serialize hands over the members before the effect's own fields.
 */
#include "engine/fx/particle_effect.h"

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

namespace {
// Registered by address, so the manager is asked for when this is called and not during class
// registration.
Object* EffectManagerAccessor() { return EffectManager::Get(); }
}  // namespace

ParticleEffect::ParticleEffect(std::string name) : AppObject(std::move(name)) { SetUpGroups(); }

// The groups are members and are destroyed before the AppObject base, so they are emptied here
// while they still exist.
ParticleEffect::~ParticleEffect() { RemoveAllGroups(true); }

void ParticleEffect::SetUpGroups() {
  // The serialized flag is on the elements alone, which keeps instances out of the record; the
  // update flag is on the instances alone.
  elements_.flags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
  instances_.flags = IDynGroup::FLAG_UPDATE | IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(2);
  SetGroup(ELEMENTS, &elements_);
  SetGroup(INSTANCES, &instances_);
}

void ParticleEffect::ClearForReload() {
  // Emptying comes first, as SetUpGroups sets the slots anew. The timing fields keep their values
  // until a Serialize reads over them.
  RemoveAllGroups(true);
  SetUpGroups();
}

VyrGroup ParticleEffect::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  VyrGroup result = AppObject::InsertObject(object, group, flags, parameter);
  // A refused insert leaves before the binding, so the instance is not tied to an effect that does
  // not hold it.
  if (result == VYR_GROUP_NONE) return result;
  if (auto* instance = Cast<EffectInstObj>(object)) {
    if (!instance->GetEffect()) {
      instance->SetEffect(this);
    } else if (instance->GetEffect() != this) {
      Log(LOG_WARNING, "Inserting instance %s into effect %s (effect mismatch)", instance->GetName().c_str(),
          GetName().c_str());
    }
  }
  return result;
}

bool ParticleEffect::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  return FxRecord::ExactVersion(s, kVersion) && FxRecord::F32(s, effectTime) && FxRecord::F32(s, effectResetTime) &&
         FxRecord::F32(s, speedMultiplier) && FxRecord::F32(s, rotationOffset) && FxRecord::I16(s, loops);
}

void ParticleEffect::RegisterProperties(CppClass* cls) {
  AddMemberField<ParticleEffect>(cls, "Effect Time", &ParticleEffect::effectTime);
  AddMemberField<ParticleEffect>(cls, "Effect Reset Time", &ParticleEffect::effectResetTime);
  AddMemberField<ParticleEffect>(cls, "Speed Multiplier", &ParticleEffect::speedMultiplier);
  AddMemberField<ParticleEffect>(cls, "Rotation Offset", &ParticleEffect::rotationOffset);
  AddMemberField<ParticleEffect>(cls, "Loops", &ParticleEffect::loops);
  cls->AddGroupProperty(new GroupProperty("Elements", ParticleEffect::ELEMENTS, EffectElement::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Instances", ParticleEffect::INSTANCES, EffectInstObj::StaticClass()));
}

VYR_IMPLEMENT_CLASS(ParticleEffect, "ParticleEffect", &NamedFactoryOf<ParticleEffect>,
                    &DefaultFactoryOf<ParticleEffect>, &EffectManagerAccessor, &ParticleEffect::RegisterProperties,
                    VYR_BASE(ParticleEffect, AppObject), VYR_BASE(ParticleEffect, IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(ParticleEffect)

}  // namespace Vyr
