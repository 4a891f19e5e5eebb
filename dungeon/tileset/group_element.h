#pragma once
// The tileset element that holds other elements and builds them all, in list order.
#include <cstdint>
#include <string>

#include "dungeon/tileset/tileset_element.h"

class EmwGroupElement : public Vyr::DynGroupHelper<EmwTilesetElement> {
  VYR_DECLARE_CLASS(EmwGroupElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { ELEMENTS = 0 };
  explicit EmwGroupElement(std::string name = std::string());
  ~EmwGroupElement() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // A prefab dropped in becomes an instance element of it.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  void Build(EmwDungeonBuilder& builder) override;
  bool UsesPrefab(EmwPrefab* prefab) override;
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override;
  float GetPathLength() override;

  Vyr::StdListDynGroup<EmwTilesetElement>& Elements() { return elements_; }

 protected:
  // The group's part of a record: the children handed over, the base record and the group's version.
  bool SerializeGroup(Vyr::ObjectSerializator* serializator);

 private:
  Vyr::StdListDynGroup<EmwTilesetElement> elements_;
};
