#pragma once
// The base of every tileset element: the pieces that templates, prefabs and populators are made of.
// An element builds its share of a board into the tile builder when its tileset's build modifier lies
// inside the element's build window.
#include <cstdint>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"

class EmwDungeonBuilder;
class EmwPrefab;
class EmwTileset;

class EmwTilesetElement : public Vyr::Object, public Vyr::CPreviewable, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(EmwTilesetElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;

  explicit EmwTilesetElement(std::string name = std::string());
  ~EmwTilesetElement() override;

  // The base record: version, weight and the two window bytes.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  virtual void Build(EmwDungeonBuilder& builder) = 0;
  virtual bool UsesPrefab(EmwPrefab* prefab);
  // Mirrors the content about the vertical axis (x becomes -x).
  virtual void Mirror() {}
  virtual void Translate(int32_t dx, int32_t dy) {}
  virtual float GetPathLength() { return 0.0f; }

  // The window in which the element builds, as fractions of the build modifier.
  float GetStartModNorm() const { return windowStart / 200.0f; }
  float GetEndModNorm() const { return windowEnd / 200.0f; }
  // Stores trunc(value x 200), at most 200; negative values store 0.
  void SetStartModNorm(float value) { windowStart = WindowByte(value); }
  void SetEndModNorm(float value) { windowEnd = WindowByte(value); }
  // True when the builder's tileset has a build modifier inside the window.
  bool InWindow(const EmwDungeonBuilder& builder) const;
  bool InWindow(float modifier) const;
  // The chance test: a weight of 1 or more always passes; below, one draw of the builder's generator.
  bool PassesChance(EmwDungeonBuilder& builder) const;

  // The nearest tileset among the ancestors, breadth-first over the parent links.
  EmwTileset* FindTileset();

  float weight = 1.0f;
  uint8_t windowStart = 0;
  uint8_t windowEnd = 200;

 private:
  static uint8_t WindowByte(float value);
};

// The elements of a group in list order, each built with the chance test.
void EmwBuildElements(Vyr::StdListDynGroup<EmwTilesetElement>& elements, EmwDungeonBuilder& builder);
// The nearest ancestor of `object` of class T, breadth-first over the parent links (not the object).
Vyr::Object* EmwFindAncestor(Vyr::Object* object, const Vyr::Class* cls);

