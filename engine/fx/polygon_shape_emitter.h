#pragma once
// An emitter whose particles are born at random points of a polygon, inside it or on its outline.
// The polygon is the emitter's own or, when it expects one, the one its effect instance provides
// (a lightning bolt's outline, an animated body's): then a linked rate follows the provided size.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/fx/particle_emitter.h"

namespace Vyr {

class PolygonShapeEmitter : public ParticleEmitter {
  VYR_DECLARE_CLASS(PolygonShapeEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // "Emit type" 0: inside the polygon; any other: on its outline; 2 also leaves the own outline open.
  static constexpr uint32_t kEmitInside = 0;
  static constexpr uint32_t kEmitOpenOutline = 2;
  // The help of a polygon point editor, kept for one that may be built; nothing shows it.
  static constexpr const char* kEditorHelp =
      "LMB         - drag points, polygon boundaries, select points in area\n"
      "CTRL + LMB  - add point\n"
      "DEL         - remove selected points\n"
      "CTRL + A    - select all points\n"
      "ARROW KEYS  - move selected points\n"
      "    [mod] SHIFT - translate by 10 instead of one\n"
      "CTRL + Z    - undo\n"
      "CTRL + Y    - redo";

  explicit PolygonShapeEmitter(std::string name = "unnamed") : ParticleEmitter(std::move(name)) {}

  // Movers are kept but do not shift the emission origin.
  int Emit(float dt, Point3D<float> origin, float angle, ParticleList* list, EffectInstanceBase* instance) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // The own polygon in the emitter's space; its bounds and perimeter follow.
  void SetPoints(std::vector<Point2D<float>> points);
  const std::vector<Point2D<float>>& Points() const { return points_; }
  float Perimeter() const { return perimeter_; }
  Point2D<float> BoundsMin() const { return boundsMin_; }
  Point2D<float> BoundsMax() const { return boundsMax_; }
  // Bounds and perimeter of the own polygon; with no points the corners are (-1, -1).
  void UpdateOwnExtents();

  Point2D<float> speed{0, 0};
  Point2D<float> speedVariation{0, 0};
  uint32_t emitType = kEmitInside;
  bool expectPolyProvider = false;

 private:
  std::vector<Point2D<float>> points_;
  float perimeter_ = 0;
  Point2D<float> boundsMin_{0, 0};
  Point2D<float> boundsMax_{0, 0};
};

}  // namespace Vyr
