/*
 * Keeps an influence's definition in plain fields and four groups, one of parameters and three of
 * effects, and ties it to the behaviour class it names. Setting that name through the property
 * looks the class up and has a temporary instance declare the parameters afresh, whereas loading
 * takes the name as it is read and leaves the parameters alone. Tags live in a set but pass
 * through properties and records as one joined text.
 */
#include "game/rules/content/influence_class.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/root.h"
#include "engine/core/dyn_group.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/tag_text.h"

namespace {
constexpr uint32_t kOwnedAndSaved = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
}  // namespace

VYR_IMPLEMENT_INTERFACE(IDskInfluenceBehaviour, "IDskInfluenceBehaviour", nullptr)

Vyr::Class* DskInfluenceClass::FindBehaviourClass(const std::string& name) {
  if (name.empty()) return nullptr;
  Vyr::Class* cls = Vyr::Class::FindClass(name);
  // The setter below creates an instance of the result and calls DeclareParams on it, so an
  // abstract class or one without the behaviour interface counts as not found.
  if (!cls || cls->IsAbstract() || !cls->IsKindOf(IDskInfluenceBehaviour::StaticClass())) return nullptr;
  return cls;
}

void DskInfluenceClass::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskInfluenceClass;
  cls->AddGroupProperty(new Vyr::GroupProperty("Params", C::PARAMS, ParamObject::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects on owner", C::EFFECTS_ON_OWNER, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects on target", C::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects towards target", C::EFFECTS_TOWARDS_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Sprite ID", &C::spriteId);
  Vyr::AddMemberField(cls, "Texture Override", &C::textureOverride);
  Vyr::AddMemberField(cls, "UTF Prefix", &C::utfPrefix);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, std::string>(
      "Tags", 0, [](C& c) { return c.GetTags(); }, [](C& c, const std::string& v) { c.SetTags(v); }));
  Vyr::AddMemberField(cls, "Default Counter", &C::defaultCounter);
  // Writing this property runs the full setter, so naming a valid behaviour discards parameter
  // values edited before. Set the name first, then the parameters.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, std::string>(
      "Class Name", 0, [](C& c) { return c.GetInfluenceInstanceClassName(); },
      [](C& c, const std::string& v) { c.SetInfluenceInstanceClassName(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, int32_t>(
      "Multiplicity", 0, [](C& c) { return c.GetMultiplicity(); }, [](C& c, const int32_t& v) { c.multiplicity = v; }));
  Vyr::AddMemberField(cls, "Removed at death", &C::removedAtDeath);
}

VYR_CLASS(DskInfluenceClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskInfluenceClass)

DskInfluenceClass::DskInfluenceClass(std::string name) : DynGroupHelper(name), utfPrefix(name) {
  SetGroupCount(4);
  params_.flags = kOwnedAndSaved;
  SetGroup(PARAMS, &params_);
  // Effect groups start at 1 and the array at 0: EFFECTS_ON_TARGET, which is 2, is stored in
  // effects_[1]. Effects() subtracts the same offset, so the enum order and this loop must stay in
  // step.
  for (int i = 0; i < 3; ++i) {
    effects_[i].flags = kOwnedAndSaved;
    SetGroup(EFFECTS_ON_OWNER + i, &effects_[i]);
  }
}

// The groups are members and are gone by the time the base destructor runs, so they are removed
// here, while they still exist.
DskInfluenceClass::~DskInfluenceClass() { RemoveAllGroups(true); }

bool DskInfluenceClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  std::string joinedTags = GetTags();
  // Only the current version is accepted, older ones included in the refusal. The class name is
  // passed as a bare field, not through its setter, which would replace the parameters with
  // defaults.
  bool ok = DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion && s->SerializeString(utfPrefix) &&
            s->SerializeString(textureOverride) && s->SerializeString(className_) && s->SerializeString(joinedTags);
  if (!ok) return false;
  // The set is rebuilt only after the text has been read in full; on a failure above, the tags
  // stay as they were.
  SetTags(joinedTags);
  return DskRecord::SerializeU32(s, spriteId) && DskRecord::SerializeI32(s, defaultCounter) &&
         DskRecord::SerializeI32(s, multiplicity) && DskRecord::SerializeBool(s, removedAtDeath);
}

void DskInfluenceClass::CollectResources(DskResourceList& list) {
  for (Vyr::VyrGroup group : {EFFECTS_ON_OWNER, EFFECTS_ON_TARGET, EFFECTS_TOWARDS_TARGET})
    CollectGroupResources(this, group, list);
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

// Null is tested first because a std::string key cannot be made from a null pointer.
bool DskInfluenceClass::HasTag(const char* tag) const { return tag && tags.count(tag) != 0; }

std::string DskInfluenceClass::GetTags() const { return DskTagText::Join(tags); }

void DskInfluenceClass::SetTags(const std::string& text) { tags = DskTagText::Split(text); }

void DskInfluenceClass::SetInfluenceInstanceClassName(const std::string& name) {
  className_ = name;
  Vyr::Class* cls = FindBehaviourClass(name);
  // An empty name also ends here: it is stored, the warning is logged and the parameters stay.
  if (!cls) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskInfluenceClass::SetInfluenceInstanceClassName -> Class <%s> cannot be instantiated!",
             name.c_str());
    return;
  }
  // The members are listed first and removed from that list, since removing changes the group that
  // would otherwise be walked.
  std::vector<Vyr::Object*> current;
  EnumObjects(PARAMS, current);
  for (Vyr::Object* param : current) RemoveObject(param, Vyr::VYR_GROUP_MULTIPLE);
  // The instance serves only to declare its parameters on this class and is released when the
  // method ends. The old parameters must be gone by then: new ones are appended, and FindParam
  // stops at the first match, so a leftover of the same name would hide the new one.
  Vyr::StrongRef<Vyr::Object> temp(cls->CreateObjInstance("Temp Instance"));
  if (auto* behaviour = Vyr::Cast<IDskInfluenceBehaviour>(temp.Get())) behaviour->DeclareParams(this);
}

// A null class is allowed and logs an empty name.
void DskLogParamNotFound(const DskInfluenceClass* influenceClass) {
  Vyr::Log(Vyr::LOG_ERROR, "%s -> Param not found", influenceClass ? influenceClass->GetName().c_str() : "");
}

// The vector is a copy, but its pointers are the caller's objects, and no reference is added to
// the one returned.
Vyr::Object* FindObjectByName(const char* name, std::vector<Vyr::Object*> objects) {
  if (!name) return nullptr;
  // Null entries are skipped. The comparison is of the text, not of pointers, and is
  // case-sensitive.
  for (Vyr::Object* object : objects)
    if (object && object->GetName() == name) return object;
  return nullptr;
}
