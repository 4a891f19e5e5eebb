#pragma once
// Board objects drawn by a hierarchy instance: the visual base, the tileset's animated prop and the
// game's light-emitting prop.
#include <cstdint>
#include <string>

#include "dungeon/scene/dung_obj.h"

namespace Vyr {
class HierHierarchyInstance;
}

class EmwVisualBaseObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwVisualBaseObj)
 public:
  EmwVisualBaseObj() = default;
  ~EmwVisualBaseObj() override;

  // Replaces the instance by a new one of the named hierarchy facing `direction`; false, with no
  // instance, when the hierarchy is missing or makes no instance.
  bool SetHierarchy(const char* name, uint8_t direction);
  Vyr::HierHierarchyInstance* GetInstance() const { return instance_; }
  const std::string& GetHierarchyName() const { return hierarchyName_; }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The base record, the hierarchy's file name and, with one, the facing.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

 private:
  Vyr::HierHierarchyInstance* instance_ = nullptr;  // owned
  std::string hierarchyName_;
};

class EmwHierPropObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwHierPropObj)
 public:
  EmwHierPropObj() = default;
};

class EmwLightPropObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwLightPropObj)
 public:
  static constexpr uint8_t kGameTag = 255;
  EmwLightPropObj() = default;
  // The visual record, then the tag and the lit flag.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  uint8_t tag = 0;
  bool lit = true;
};
