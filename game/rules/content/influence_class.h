#pragma once
// The definition of an influence (a status, card or artifact effect): texts, art, tags, the default
// counter, how it stacks, the parameters its behaviour reads, its visual effects and the registered
// class that implements the behaviour. The influence manager loads them from "influences".
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/content/resource_class.h"

class DskInfluenceClass;

// The behaviour an influence class names, as the class sees it: every influence instance is one
// (game/rules/influences/influence_instance.h, which also makes a class's instances).
class IDskInfluenceBehaviour {
  VYR_DECLARE_INTERFACE(IDskInfluenceBehaviour)
 public:
  // Appends the kind's parameters with their defaults to the class's "Params".
  virtual void DeclareParams(DskInfluenceClass* influenceClass) = 0;
};

class DskInfluenceClass : public Vyr::DynGroupHelper<Vyr::Object>, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskInfluenceClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { PARAMS = 0, EFFECTS_ON_OWNER = 1, EFFECTS_ON_TARGET = 2, EFFECTS_TOWARDS_TARGET = 3 };

  // The name also becomes the text prefix; a later rename leaves the prefix alone.
  explicit DskInfluenceClass(std::string name);
  ~DskInfluenceClass() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The effects' resources, then the icon texture.
  void CollectResources(DskResourceList& list) override;

  bool HasTag(const char* tag) const;
  // The tags in ascending byte order joined by ",".
  std::string GetTags() const;
  // Replaces the tags with the pieces between the commas, empty pieces included.
  void SetTags(const std::string& text);

  // Stores the behaviour's class name. A concrete influence behaviour replaces "Params" with its
  // declared defaults; any other name keeps them and logs a warning.
  void SetInfluenceInstanceClassName(const std::string& name);
  const std::string& GetInfluenceInstanceClassName() const { return className_; }
  // Stores the name as loading does: nothing is checked and "Params" stay as they are.
  void StoreInfluenceInstanceClassName(const std::string& name) { className_ = name; }
  // The registered class of a concrete behaviour of that name, or null. Its instances are made from
  // an influence class by DskInfluenceInstanceBase::Create.
  static Vyr::Class* FindBehaviourClass(const std::string& name);

  // The first parameter of that name and kind P; null when there is none.
  template <class P>
  P* FindParam(const char* name) const;
  // Its value, or the fallback with the error "<class> -> Param not found".
  template <class P>
  typename P::ValueType GetParamValue(const char* name, const typename P::ValueType& fallback) const;

  int32_t GetMultiplicity() const { return multiplicity; }
  const std::string& GetUTFPrefix() const { return utfPrefix; }

  Vyr::StdListDynGroup<ParamObject>& Params() { return params_; }
  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Group group) { return effects_[group - EFFECTS_ON_OWNER]; }

  uint32_t spriteId = 0;
  std::string textureOverride;
  std::string utfPrefix;
  std::set<std::string> tags;
  int32_t defaultCounter = 0;
  // 0: a second push of the class is dropped; 1: counters add up; 2: instances stand side by side.
  int32_t multiplicity = 0;
  bool removedAtDeath = true;

 private:
  std::string className_;
  Vyr::StdListDynGroup<ParamObject> params_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[3];
};

// The first object of the list with exactly that name, or null.
Vyr::Object* FindObjectByName(const char* name, std::vector<Vyr::Object*> objects);

template <class P>
P* DskInfluenceClass::FindParam(const char* name) const {
  if (!name) return nullptr;
  for (ParamObject* param : params_.Members())
    if (param->GetName() == name) return Vyr::Cast<P>(param);
  return nullptr;
}

void DskLogParamNotFound(const DskInfluenceClass* influenceClass);

template <class P>
typename P::ValueType DskInfluenceClass::GetParamValue(const char* name, const typename P::ValueType& fallback) const {
  if (P* param = FindParam<P>(name)) return param->value;
  DskLogParamNotFound(this);
  return fallback;
}
