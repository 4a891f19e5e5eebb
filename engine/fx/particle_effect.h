#pragma once
// A particle effect: the shared, read-only definition that effect instances play. An effect is
// loaded once per file by the effect manager; its name is its file name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/fx/effect_element.h"

namespace Vyr {

class EffectInstObj;

// The group-owner part of an element's record: its serialized children handed over, then the
// element's version byte 1.
template <class Owner>
bool SerializeGroupElementPart(Owner& owner, ObjectSerializator* serializator) {
  HandOverMembersBackToFront(owner, serializator);
  return EffectElement::SerializeElementPart(serializator);
}

class ParticleEffect : public AppObject, public IDuplicatable {
  VYR_DECLARE_CLASS(ParticleEffect)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : VyrGroup { ELEMENTS = 0, INSTANCES = 1 };
  static constexpr uint8_t kVersion = 1;

  explicit ParticleEffect(std::string name = "unnamed");
  ~ParticleEffect() override;

  // Binds an unbound instance to this effect; one bound to another effect stays so, with a warning.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  bool Serialize(ObjectSerializator* serializator) override;
  // Effects draw only through their instances.
  int Render(VyrTime) override { return 1; }

  // Empties both groups and gives them back as a new effect has them (a reload reads into this).
  void ClearForReload();

  const std::vector<EffectElement*>& Elements() const { return elements_.Members(); }
  size_t GetElementCount() const { return elements_.Size(); }
  // Whether an instance's passes can end: with the reset time not below the effect time (or an
  // effect time not above 0) a pass could not move on, so it ends the play instead.
  bool CanLoop() const { return effectTime > 0 && effectResetTime < effectTime; }

  float effectTime = 1.0f;       // seconds of one pass
  float effectResetTime = 0.0f;  // where a further pass starts
  float speedMultiplier = 1.0f;  // scales every instance's elapsed time
  float rotationOffset = 0.0f;   // radians added to an instance's angle
  int16_t loops = -1;            // further passes after the first; negative: endless

 private:
  void SetUpGroups();

  StdVectorDynGroup<EffectElement, 0> elements_;
  StdListDynGroup<EffectInstObj> instances_;
};

}  // namespace Vyr
