#pragma once
// A crow sitting on a town billboard, drawn from five polygons of the billboard's polygon texture: it
// turns its head and bobs, blinks, opens its beak when it caws and puffs musical notes when it sings
// a right note of the town's melody. Numbered crows 0 to 5 sing the melody's notes; unnumbered crows
// (-1) sit on the trees and burst into feathers when pestered with a quick series of clicks.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class EffectInstanceBase;
class PolygonTexture;
}  // namespace Vyr

class EmwTown;
class EmwTownBillboard;

class EmwTownCrow {
 public:
  static constexpr const char* kNoteEffect = "effects\\town_crow_note.vyr";
  static constexpr const char* kFeathersEffect = "effects\\town_feathers.vyr";
  // The click of a series at which an unnumbered crow bursts (its eleventh: the first opens the
  // series without counting).
  static constexpr uint8_t kBurstCount = 10;
  // The notes rise from a little above the crow.
  static constexpr float kNoteLift = 30.0f;
  // Rate of the head's and the body's springs, per second.
  static constexpr float kSpringOmega = 40.0f;

  EmwTownCrow();
  ~EmwTownCrow();
  EmwTownCrow(const EmwTownCrow&) = delete;
  EmwTownCrow& operator=(const EmwTownCrow&) = delete;

  // Stores the owner and, with one, the point, the polygon and crow numbers and the texture's path.
  void Setup(EmwTownBillboard* owner, Vyr::Point3D<float> point, int32_t polygon, int8_t crowNumber,
             const std::string& texturePath);
  // Takes the town, the polygon texture of the path and the note effect: done when the owner links to
  // its town, so reading a town file loads nothing for its crows.
  void Link(EmwTown* town);

  int Update(float dt);
  // The pass before the owner's own polygons (notes, click test, body and eyes), and the one after
  // (the front part over the owner's picture); s is the owner's draw scale.
  int DrawBack(float s);
  int DrawFront(float s);
  // The reaction to a click on the crow.
  void Caw();
  // The caw of the winter sequence: the beak opens and the notes puff, as after a right note.
  void Sing();

  const std::string& GetTexturePath() const { return texturePath_; }
  Vyr::PolygonTexture* GetPolygonTexture() const { return polygonTexture_.Get(); }
  Vyr::EffectInstanceBase* GetNoteEffect() const { return noteEffect_.get(); }
  // The crow's rectangle on the screen under the current transform: left, top, right, bottom of its
  // body polygon at draw scale s (top above bottom on the screen).
  bool ScreenRect(float s, Vyr::Point2D<float>& a, Vyr::Point2D<float>& b) const;

  int32_t polygonIndex = 0;
  float lookTimer = 0;
  Vyr::Point3D<float> point{0, 0, 0};
  float blinkTimer = 0;
  float beakTimer = -1.0f;
  EmwTownBillboard* owner = nullptr;
  bool shown = true;
  bool eyeOverlay = false;
  int8_t number = 0;
  float headAngle = 0;
  float scaleY = 1.0f;
  float headVelocity = 0;
  float headTarget = 0;
  float scaleYVelocity = 0;
  float scaleYTarget = 1.0f;
  uint8_t clickCount = 0;
  float clickWindow = -1.0f;
  EmwTown* town = nullptr;

 private:
  // Binds a new instance to the effect of `file` (none when it cannot be loaded).
  void BindEffect(const char* file, bool stopped);
  // The two colours of a fogged drawing: the vertex colour and the stage's constant colour.
  void FogColours(uint32_t& draw, uint32_t& constant) const;
  void DrawPolygon(int32_t index, float rotation, float s, float sy, uint32_t colour);
  void OpenBeak();

  std::string texturePath_;
  Vyr::StrongRef<Vyr::PolygonTexture> polygonTexture_;
  std::unique_ptr<Vyr::EffectInstanceBase> noteEffect_;
};
