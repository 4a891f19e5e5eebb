#pragma once
// A sprite shattered into quadrilateral pieces that fly apart, spin, scale and change colour over
// a fixed time. With "remove when done" the sprite drops its own reference once the time is out.
#include <cstdint>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/render/graphics_state.h"

namespace Vyr {

class CrumbleSprite;
class Texture;

class CrashSprite : public AppObject, public IPositionable {
  VYR_DECLARE_CLASS(CrashSprite)
 public:
  // Corners 0 to 3: top-left, top-right, bottom-right and bottom-left of the piece's cell,
  // relative to the sprite's position.
  struct Piece {
    float u[4] = {}, v[4] = {};
    float x[4] = {}, y[4] = {};
    float angle = 0;       // radians
    float scaleSpeed = 0;  // per time unit
    float scale = 1.0f;
    float velocityX = 0, velocityY = 0;  // pixels per time unit
    float angularSpeed = 0;              // radians per time unit
  };

  explicit CrashSprite(std::string name = "unnamed");
  ~CrashSprite() override;

  // Cuts sprite `id` into columns × rows pieces whose inner corners are jittered, placed with its
  // hot spot at (x, y), turned and scaled about it; each piece gets a radial velocity of a random
  // speed. False without a texture, for an id outside its table, or without columns or rows.
  bool InitFromSprite(Texture* texture, uint32_t id, int32_t columns, int32_t rows, float x, float y, float angle,
                      float scaleX, float scaleY, uint32_t colour, uint32_t flashColour, float speedMin,
                      float speedMax);
  // One piece per cell of the crumble sprite's mesh, where the mesh stands as drawn. False without
  // a texture or a built mesh.
  bool InitFromCrumble(Texture* texture, uint32_t colour, CrumbleSprite* crumble, uint32_t flashColour);
  // Runs the pieces for `duration` seconds at `timeSpeed` time units per second: random
  // velocities (unless kept), spins and target scales, the colour from start to end.
  void Start(float vxMax, float vxMin, float vyMax, float vyMin, float spinMax, float spinMin, float timeSpeed,
             float duration, uint32_t startColour, uint32_t endColour, float scaleMax, float scaleMin,
             bool keepVelocities);
  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;

  Point3D<float> GetPosition() override { return position_; }
  void SetPosition(Point3D<float> at) override { position_ = at; }

  const std::vector<Piece>& Pieces() const { return pieces_; }
  Texture* GetTexture() const { return texture_.Get(); }
  uint32_t GetColor() const { return color_; }
  float TimeLeft() const { return timeLeft_; }
  float TimeSpeed() const { return timeSpeed_; }
  bool IsRunning() const { return running_; }

  // Written by owners.
  Point2D<float> gravity{0, 0};  // pixels per time unit squared
  int32_t blendMode = 1;
  bool removeWhenDone = true;

 private:
  // Frees the old pieces and makes `count` new ones at rest.
  void ResetPieces(size_t count);

  Point3D<float> position_;
  std::vector<Piece> pieces_;
  StrongRef<Texture> texture_;
  DX8::Quad scratch_{};
  float colorDelta_[4] = {};     // alpha, red, green, blue per time unit
  float colorChannels_[4] = {};  // alpha, red, green, blue
  uint32_t color_ = 0;
  uint32_t flashColor_ = 0;
  float timeLeft_ = 0;  // time units
  float timeSpeed_ = 1.0f;
  bool running_ = false;
  bool releasedItself_ = false;
};

}  // namespace Vyr
