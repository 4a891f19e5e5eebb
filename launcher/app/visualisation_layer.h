#pragma once
// A debugging layer that draws simple shapes (rings, discs, lines, direction wedges, rectangle
// outlines) in screen coordinates over the layers below it while "Show" is on. Other code fills
// and empties its shape set; the layer never removes shapes by itself.
#include <cstdint>
#include <set>

#include "engine/app/app_object.h"
#include "engine/core/singleton.h"

struct OrvDebugShape {
  enum Kind : int8_t { NONE = -1, RING = 0, LINE = 1, WEDGE = 2, RECT = 3 };
  // Ring: centre x, centre y, outer radius, and in d's first byte the filled flag. Line: x1, y1, x2,
  // y2. Wedge: centre x, centre y, direction x, direction y. Rectangle: left, top, right, bottom.
  float a = 0, b = 0, c = 0, d = 0;
  // Line: thickness e. Wedge: angular width e (radians) and outer radius f.
  float e = 0, f = 0;
  int8_t kind = NONE;
  uint32_t colour = 0xFFFFFFFFu;
  // Larger keys are drawn first, smaller ones on top.
  float order = 0;

  static OrvDebugShape Ring(float x, float y, float radius, bool filled, uint32_t colour, float order);
  static OrvDebugShape Line(float x1, float y1, float x2, float y2, float thickness, uint32_t colour, float order);
  static OrvDebugShape Wedge(float x, float y, float dx, float dy, float width, float radius, uint32_t colour,
                             float order);
  static OrvDebugShape Rect(float left, float top, float right, float bottom, uint32_t colour, float order);
  // The ring's filled flag, kept in the first byte of d.
  bool IsFilled() const;
};

// Larger order keys first; a multiset keeps equal keys in insertion order.
struct OrvDebugShapeOrder {
  bool operator()(const OrvDebugShape& x, const OrvDebugShape& y) const { return x.order > y.order; }
};
using OrvDebugShapeSet = std::multiset<OrvDebugShape, OrvDebugShapeOrder>;

class OrvVisualisationLayer : public Vyr::AppObject, public Vyr::SingletonEx<OrvVisualisationLayer> {
  VYR_DECLARE_CLASS(OrvVisualisationLayer)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit OrvVisualisationLayer(std::string name = "unnamed");
  ~OrvVisualisationLayer() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;

  bool GetShow() const { return show_; }
  void SetShow(bool show) { show_ = show; }
  OrvDebugShapeSet& Shapes() { return shapes_; }

 private:
  OrvDebugShapeSet shapes_;
  bool show_ = false;
};
