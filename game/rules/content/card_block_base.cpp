/*
 * Default behaviour of a card block, plus the tree handling that derived blocks share. A block
 * holds child objects in groups; numbering walks that tree depth-first and gives each block the id
 * under which its cached value is later looked up in the parameter block. Lookup by id walks in
 * the same order, so numbering has to come before a search or a cache read. Insertion is delegated
 * to the group helper, except that a particle effect is first wrapped in an action effect.
 */
#include "game/rules/content/card_block_base.h"

#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"

void DskCardBlockBase::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<DskCardBlockBase, int32_t>(
      "Id", Vyr::ValueProperty::FLAG_READ_ONLY, [](DskCardBlockBase& b) { return b.GetId(); }));
}

VYR_CLASS(DskCardBlockBase, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)

DskCardBlockBase::DskCardBlockBase(std::string name) : DynGroupHelper(std::move(name)) {}

DskCardBlockBase::~DskCardBlockBase() { RemoveAllGroups(true); }

// By default a block accepts the play, so a derived block that can refuse has to override this.
bool DskCardBlockBase::Prepare(DskCardContext, uint32_t) { return true; }

void DskCardBlockBase::Execute(DskCardContext, EffectOrigin) {}

bool DskCardBlockBase::Validate() { return true; }

bool DskCardBlockBase::Serialize(Vyr::ObjectSerializator* serializator) {
  Vyr::HandOverMembersBackToFront(*this, serializator);
  return true;
}

Vyr::VyrGroup DskCardBlockBase::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                             Vyr::Object* parameter) {
  // Exactly the particle-effect class: an effect dropped from the effect browser.
  if (object && object->GetClass() == Vyr::ParticleEffect::StaticClass()) {
    // The kind is looked up by name at run time, so this file needs no dependency on the concrete
    // class. An unknown, abstract or unrelated kind ends in VYR_GROUP_NONE with nothing inserted.
    Vyr::Class* kind = Vyr::Class::FindClass(kParticleEffectKind);
    if (!kind || kind->IsAbstract() || !kind->IsKindOf(DskActionFXBase::StaticClass())) {
      Vyr::Log(Vyr::LOG_ERROR, "DskCardBlockBase::InsertObject -> no particle action effect to hold '%s'",
               object->GetName().c_str());
      return Vyr::VYR_GROUP_NONE;
    }
    Vyr::StrongRef<Vyr::Object> particle(kind->CreateObjInstance("New ParticleFX"));
    // Without such a property the action effect is still inserted, just with no path set.
    if (Vyr::ValueProperty* path = kind->FindValueProperty(kParticlePathProperty))
      path->SetText(particle.Get(), object->GetName());
    return DynGroupHelper::InsertObject(particle.Get(), group, flags, parameter);
  }
  return DynGroupHelper::InsertObject(object, group, flags, parameter);
}

std::optional<int16_t> DskCardBlockBase::GetCachedValue(const DskCardContext& context) const {
  // A context without a parameter block is treated like a missing entry: both give an empty result
  // and the warning.
  std::optional<int16_t> value = context.params ? context.params->GetCachedValue(id_) : std::nullopt;
  if (!value) Vyr::Log(Vyr::LOG_WARNING, "%s::Execute -> value not cached", GetClassName().c_str());
  return value;
}

void DskCardBlockBase::AssignIds(int32_t& counter) {
  // The id is taken before descending, so a parent's number is lower than its children's. With the
  // counter at 1, a block with children A and B, where A has one child, gets 1, A gets 2, A's
  // child 3, B 4, and the counter is left at 5.
  id_ = counter++;
  for (Vyr::VyrGroup index = 0; index < static_cast<Vyr::VyrGroup>(GetGroupCount()); ++index) {
    std::vector<Vyr::Object*> members;
    EnumObjects(index, members);
    for (Vyr::Object* member : members)
      if (auto* block = Vyr::Cast<DskCardBlockBase>(member)) block->AssignIds(counter);
  }
}

std::vector<DskCardBlockBase*> DskCardBlockBase::ChildBlocks(Vyr::VyrGroup group) {
  std::vector<DskCardBlockBase*> blocks;
  // Checked first so that EnumObjects is not asked for a group index this block does not have.
  if (group >= static_cast<Vyr::VyrGroup>(GetGroupCount())) return blocks;
  std::vector<Vyr::Object*> members;
  EnumObjects(group, members);
  for (Vyr::Object* member : members)
    if (auto* child = Vyr::Cast<DskCardBlockBase>(member)) blocks.push_back(child);
  return blocks;
}

DskCardBlockBase* DskCardBlockBase::FindById(int32_t id) {
  // Unnumbered blocks still carry id 0, so a search for 0 stops at the first such block.
  if (id_ == id) return this;
  for (Vyr::VyrGroup index = 0; index < static_cast<Vyr::VyrGroup>(GetGroupCount()); ++index) {
    std::vector<Vyr::Object*> members;
    EnumObjects(index, members);
    for (Vyr::Object* member : members)
      if (auto* block = Vyr::Cast<DskCardBlockBase>(member))
        if (DskCardBlockBase* found = block->FindById(id)) return found;
  }
  return nullptr;
}
