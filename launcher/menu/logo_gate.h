#pragma once
// A sprite revealed along its "NavPoints" path as strokes of two points each.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "launcher/menu/pedestals.h"

namespace Vyr {
class Texture;
}  // namespace Vyr
class OrvGPoint;

class OrvLogoGate : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvLogoGate)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit OrvLogoGate(std::string name = "unnamed");
  ~OrvLogoGate() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AfterLoad() override;
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;

  void Setup(Vyr::Texture* texture, int32_t sprite, float scale, float x, float y, const std::string& dustEffect,
             const std::string& tracerEffect);
  void Play();
  void SetPosition(float x, float y);
  Vyr::StdVectorDynGroup<OrvGPoint>& NavPoints() { return navPoints_; }

  float time = 0, duration = 2.0f, pathLength = 0, particlePathLength = 0;
  float spriteRect[4] = {0, 0, 0, 0};  // left, right, top, bottom in gate space
  int32_t sprite = 0;
  Vyr::Point2D<float> position{0, 0}, tracer{0, 0};
  float dustAlpha = 1.0f;
  bool loading = false, playing = false;
  OrvPedestalEffect dust, tracerEffect;
  // The strokes drawn by the last render, for the drawing's callers: corner quads in gate space.
  int lastStrokes = 0;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference
  float scale_ = 1.0f;
  Vyr::StdVectorDynGroup<OrvGPoint> navPoints_;
  Vyr::StdVectorDynGroup<OrvGPoint> particlePath_;
};
