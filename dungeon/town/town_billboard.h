#pragma once
// Everything painted in the town is a billboard: a flat picture made of polygons of one polygon
// texture, standing at one depth in front of the town camera. The base keeps the billboard's
// placement for every camera frame, blends position and fog between the two frames the town hands
// it, computes its quad's corners, draws its pieces tinted by fog, lets light pieces glow with the
// houses and clips itself to its quad when the town asks for it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/town/billboard.h"
#include "dungeon/town/town_billboard_frame.h"
#include "dungeon/town/town_camera_frame.h"
#include "dungeon/town/town_crow.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class PolygonTexture;
}

class EmwTown;

class EmwTownBillboard : public Vyr::DynGroupHelper<Vyr::Object>, public IEmwTownRenderable {
  VYR_DECLARE_CLASS(EmwTownBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The "Frames" group property: the billboard's placements, one per camera frame. Every billboard
  // class registers it.
  static void RegisterFrames(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr const char* kPolygonFolder = "textures\\town_poly\\";
  enum Groups : Vyr::VyrGroup { FRAMES = 0 };

  struct PolygonPiece {
    int32_t polygonIndex = 0;
    uint8_t light = 0;  // 1: drawn additively as a glow
    float scale = 1.0f;
    // Light pieces: 0 always lit, 1 to 4 follow a house (1 Healer, 2 Gypsy, 3 Barmaid, 4 cathedral).
    uint8_t lightGroup = 0;
    uint8_t hidden = 0;
  };

  explicit EmwTownBillboard(std::string name = "unnamed") : EmwTownBillboard(std::move(name), 1) {}
  ~EmwTownBillboard() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Links the billboard to its town once the whole town file is read.
  void AfterLoad() override;
  // The town calls the billboard's own update; the object protocol's does nothing.
  int Update(Vyr::VyrTime) override { return 1; }

  virtual int Update(float dt, float factor);
  virtual void SetPosition(Vyr::Point3D<float> position) { position_ = position; }
  virtual void ApplyFrames(float factor, bool snap);
  virtual void AttachToFrames();
  virtual void SetupPieces();
  virtual float GetFogPower() { return fogPower_; }

  Vyr::Point3D<float> GetPosition() override { return position_; }
  int Render(float dt) override;

  void UpdateCorners();
  void SetClipPlanes();
  void AddPolygonPiece(const std::string& file, int32_t index, uint8_t light = 0, uint8_t group = 0,
                       uint8_t hidden = 0, float scale = 1.0f);
  void SetupCrows();
  // Every crow's update, back pass and front pass (s: the draw scale).
  void UpdateCrows(float dt);
  void DrawCrowsBack(float s);
  void DrawCrowsFront(float s);
  // The point of the crow that "Crow number" names; (-1, -1, -1) when no such crow exists.
  Vyr::Point3D<float> GetCrowPoint() const;
  void SetCrowPoint(Vyr::Point3D<float> point);
  void AddFramesForAllCameraFrames();
  void RemoveAllFrames();
  // Adds a frame for camera frame `master` with the billboard's current placement and fog.
  void AddFrameFor(EmwTownCameraFrame* master);

  // Takes `source` and `target` as the frames to blend when the billboard has a frame mastered by
  // them (the last match wins); otherwise keeps the frame it had.
  void PickFrames(EmwTownCameraFrame* source, EmwTownCameraFrame* target);
  // Drops the billboard's use of a frame that leaves it.
  void ForgetFrame(EmwTownBillboardFrame* frame);

  const Vyr::StdListDynGroup<EmwTownBillboardFrame>& Frames() const { return frames_; }
  EmwTownBillboardFrame* GetSourceFrame() const { return sourceFrame_; }
  EmwTownBillboardFrame* GetTargetFrame() const { return targetFrame_; }
  EmwTown* GetTown() const { return town_; }
  Vyr::PolygonTexture* GetPolygonTexture() const { return polygonTexture_.Get(); }
  void SetPolygonTexture(Vyr::PolygonTexture* texture);
  // The texture "textures\\town_poly\\" + `file` from the polygon-texture manager.
  void LoadPolygonTexture(const std::string& file);
  const std::vector<PolygonPiece>& Pieces() const { return pieces_; }
  const std::vector<std::unique_ptr<EmwTownCrow>>& Crows() const { return crows_; }
  float GetDrawScale() const { return referenceWidth ? width / float(referenceWidth) : 0.0f; }
  float GetLastFactor() const { return lastFactor_; }
  void SetFogPower(float fog) { fogPower_ = fog; }
  // The blend from opaque black towards the town's fog colour by `fog`, opaque black without a town.
  uint32_t FogConstant(float fog) const;

  float width = 0;
  float height = 0;
  Vyr::Point3D<float> corners[4];
  uint32_t polygonNumber = 0;
  // A clock of the subclasses (wind or plain seconds); the base does not touch it.
  float windPhase = 0;
  int32_t referenceWidth = 4632;
  bool renderOn = true;
  bool updateOn = true;
  float clipPlanes[4][4] = {};
  int32_t crowNumber = 0;

 protected:
  // Billboards with groups of their own ask for the whole count here, so the frames group stays
  // group 0 (setting the count later would drop it).
  EmwTownBillboard(std::string name, uint32_t groupCount);

  // Draws polygon `index` at the billboard's place with the current state, unless the texture has no
  // such polygon.
  void DrawPolygon(int32_t index, float scale, uint32_t colour) {
    DrawPolygonAt(index, position_.x, position_.y, scale, colour);
  }
  void DrawPolygonAt(int32_t index, float x, float y, float scale, uint32_t colour);
  // Where the source and target frames put the billboard at blend t, taking their blended fog power;
  // false, with nothing changed, while either frame is missing.
  bool FrameTarget(float t, Vyr::Point3D<float>& target);
  // Sets the transform of the base drawing: reset, then the world translation to the depth.
  void BeginDraw();
  void DrawPieces();

  Vyr::Point3D<float> position_{0, 0, 0};
  std::vector<PolygonPiece> pieces_;
  Vyr::StrongRef<Vyr::PolygonTexture> polygonTexture_;
  std::vector<std::unique_ptr<EmwTownCrow>> crows_;
  float fogPower_ = -2.0f;
  EmwTownBillboardFrame* targetFrame_ = nullptr;
  EmwTownBillboardFrame* sourceFrame_ = nullptr;
  float lastFactor_ = 0;
  EmwTown* town_ = nullptr;

 private:
  Vyr::StdListDynGroup<EmwTownBillboardFrame> frames_;
};
