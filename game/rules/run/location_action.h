#pragma once
// One action of a location: its price, text stem and action type. The action type is never null; the
// action is named after the type's id, which is how other run code finds it.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/run/location_action_type.h"

class DskLocationAction : public Vyr::Object {
  VYR_DECLARE_CLASS(DskLocationAction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // Holds a NullAction until a type is set; the name stays as given.
  explicit DskLocationAction(std::string name);
  ~DskLocationAction() override;

  // A version byte 1, "Cost", "Utf id", "Action type"; another version fails. Reading sets the type.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  std::string GetTitleId() const { return "adventure_location_" + utfId + "_title"; }

  // A new object of the registered action type class `name` replaces the type, and the action takes
  // the type's id as its name. A name that is not a concrete action type class builds nothing of it:
  // a NullAction takes its place, with an error line.
  void SetActionType(const std::string& name);
  DskLocationActionType* GetActionType() const { return actionType_.Get(); }
  // The registered class name of the current type.
  const std::string& GetActionTypeName() const { return actionTypeName_; }

  int16_t cost = 0;
  std::string utfId;

 private:
  Vyr::StrongRef<DskLocationActionType> actionType_;
  std::string actionTypeName_;
};
