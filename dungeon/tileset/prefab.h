#pragma once
// Prefabs: named, reusable lists of tileset elements. A connector marks where two tile templates can
// be joined; a tile template is one tile of the generator, with its outline, its connector instances
// on the border and its function groups.
#include <cstdint>
#include <vector>

#include "dungeon/tileset/basic_elements.h"
#include "dungeon/tileset/prefab_elements.h"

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

class EmwConnector : public EmwPrefab {
  VYR_DECLARE_CLASS(EmwConnector)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kConnectorVersion = 1;
  using EmwPrefab::EmwPrefab;
  ~EmwConnector() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AfterLoad() override;

  EmwConnector* GetOtherSide() const { return otherSide_.GetAs<EmwConnector>(); }
  // Refuses the connector itself with a warning.
  void SetOtherSide(EmwConnector* other);

  Vyr::Point2D<int32_t> refPoint{0, 0};

 private:
  Vyr::WeakRef otherSide_;
  Vyr::Object* loadedOtherSide_ = nullptr;
};

class EmwTileFunction : public EmwGroupElement {
  VYR_DECLARE_CLASS(EmwTileFunction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kFunctionVersion = 1;
  using EmwGroupElement::EmwGroupElement;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  uint8_t function = 0;
};

class EmwTileTemplate : public EmwPrefab {
  VYR_DECLARE_CLASS(EmwTileTemplate)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kTemplateVersion = 2;
  static constexpr uint8_t kFunctionsTile = 10;
  enum Group : Vyr::VyrGroup { CONNECTORS = 1, FUNCTIONS = 2 };

  explicit EmwTileTemplate(std::string name = std::string());
  ~EmwTileTemplate() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // The elements' path length times the multiplier.
  float GetPathLength() override;
  // The elements, the outline, the connector instances and the function groups.
  void Translate(int32_t dx, int32_t dy) override;
  // Negates every outline x and mirrors the elements, connector instances and function groups.
  void Mirror();
  // The outline's bounding corners; (0, 0) twice without outline points.
  void GetBoundingRect(Vyr::Point2D<int32_t>& min, Vyr::Point2D<int32_t>& max) const;

  Vyr::StdListDynGroup<EmwPrefabInstElement>& Connectors() { return connectors_; }
  Vyr::StdListDynGroup<EmwTileFunction>& Functions() { return functions_; }

  std::vector<Vyr::Point2D<int32_t>> outline;
  uint8_t tileFunction = 0;
  float pathLengthMultiplier = 1.0f;

 private:
  Vyr::StdListDynGroup<EmwPrefabInstElement> connectors_;
  Vyr::StdListDynGroup<EmwTileFunction> functions_;
};
