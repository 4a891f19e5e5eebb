#pragma once
// An adventure location visited between floors: its actions and the hero class it is reserved for.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"

class DskLocationAction;

class DskLocationClass : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskLocationClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };

  explicit DskLocationClass(std::string name);
  ~DskLocationClass() override;

  // The actions as child records, then a version byte 1 and the fields; another version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  std::string GetTextId() const { return "adventure_location_" + GetName(); }

  Vyr::StdVectorDynGroup<DskLocationAction, 0>& Actions() { return actions_; }

  uint32_t backSpriteEnabled = 1;
  uint32_t backSpriteDisabled = 2;
  // The hero class the location is reserved for; empty for every class.
  std::string className;
  uint32_t iconSpriteId = 1;
  uint32_t disabledMiniatureSpriteId = 1;
  uint32_t miniatureSpriteId = 1;
  std::string utfPrefix;

 private:
  Vyr::StdVectorDynGroup<DskLocationAction, 0> actions_;
};
