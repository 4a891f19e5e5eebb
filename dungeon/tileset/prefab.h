#pragma once
// A prefab: a named, reusable list of tileset elements, built in list order, with its reference
// points.
#include <cstdint>
#include <string>

#include "dungeon/tileset/tileset_element.h"

class EmwPrefab : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::CPreviewable, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(EmwPrefab)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum Group : Vyr::VyrGroup { ELEMENTS = 0 };

  explicit EmwPrefab(std::string name = std::string());
  ~EmwPrefab() override;

  // The elements, then version, mirror, the two reference points, an empty block and the skip flag.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AfterLoad() override;
  // A prefab dropped in becomes an instance element of it; a connector goes to the connector group.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;

  // The sum over the elements whose weight is at least 1.
  virtual float GetPathLength();
  virtual void Translate(int32_t dx, int32_t dy);

  // True for this prefab and for one any element refers to.
  bool UsesPrefab(EmwPrefab* prefab);
  // The elements in list order, each with the chance test.
  void BuildElements(EmwDungeonBuilder& builder);

  EmwPrefab* GetMirror() const { return mirror_.GetAs<EmwPrefab>(); }
  // Refuses the prefab itself with a warning.
  void SetMirror(EmwPrefab* mirror);

  Vyr::StdListDynGroup<EmwTilesetElement>& Elements() { return elements_; }

  Vyr::Point2D<int32_t> refBack{0, 0};
  Vyr::Point2D<int32_t> refFront{0, 0};
  bool skipRecord = false;

 protected:
  // The prefab's record without the group hand-over.
  bool SerializePrefabFields(Vyr::ObjectSerializator* serializator);

 private:
  Vyr::StdListDynGroup<EmwTilesetElement> elements_;
  Vyr::WeakRef mirror_;
  Vyr::Object* loadedMirror_ = nullptr;
};

namespace EmwPrefabShared {

// The element groups of prefabs and templates hold references and are saved.
constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

}  // namespace EmwPrefabShared
