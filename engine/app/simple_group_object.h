#pragma once
// A plain layer holding other app objects, with an optional background fill.
#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

// A plain container layer with an optional background fill.
class SimpleGroupObject : public AppObject, public IDuplicatable {
  VYR_DECLARE_CLASS(SimpleGroupObject)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit SimpleGroupObject(std::string name = "unnamed");
  ~SimpleGroupObject() override;

  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;
  bool Serialize(ObjectSerializator* serializator) override;

  AppObjectList& Objects() { return objects_; }
  Color background{0x80, 0x80, 0x80, 0};

 private:
  AppObjectList objects_{IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED};
};

}  // namespace Vyr
