#pragma once
// One tile of the layout generator: a prefab with its outline, its connector instances on the border
// and its function groups.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/prefab_inst_element.h"
#include "dungeon/tileset/tile_function.h"

class EmwTileFunction;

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
