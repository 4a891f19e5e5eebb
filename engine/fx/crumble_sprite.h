#pragma once
// One sprite of a texture as a grid mesh whose vertices crumble away: after a random delay each
// vertex moves along its own noise direction while the mesh ramps its colour, fades, greys,
// flashes, turns and scales about its centre. Prepared backwards, the same data assembles the
// sprite. Stepped parts advance in whole frames of the step rate for a hand-drawn look. Not a scene
// member: its owner updates and draws it.
#include <cstdint>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/render/graphics_state.h"

namespace Vyr {

class Texture;

class CrumbleSprite : public AppObject, public IPositionable {
  VYR_DECLARE_CLASS(CrumbleSprite)
 public:
  struct Vertex {
    float u = 0, v = 0;
    // Relative to the mesh's top-left corner, already rotated and scaled.
    float x = 0, y = 0;
    float speed = 0;  // pixels per second
    float dirX = 0, dirY = 0;
    float delay = 0;  // counts down; negative once the vertex moves
    uint32_t color = 0xFFFFFFFFu;
  };

  // Cells along each side of the mesh at most: a sprite breaks into one cell per 30 pixels, which
  // for the figures drawn is 2 or 3. A size or scale from a file could ask for millions.
  static constexpr uint32_t kMaxMeshSide = 32;

  explicit CrumbleSprite(std::string name = "unnamed");

  // Builds the mesh of sprite `id` placed with its hot spot at (x, y); false, with nothing built,
  // without a texture or when the id is outside its sprite table. The texture is not referenced:
  // the owner keeps it alive while the sprite may draw. A duration that is not a positive number
  // makes an instant crumble: it is at its end (or, backwards, whole) at once.
  bool Init(Texture* texture, uint32_t id, float x, float y, float angle, float scaleX, float scaleY, uint32_t colour,
            float duration, uint32_t flashColour, float flashTime);
  // Every direction gets the length `power` (kept as it is for exactly 1).
  void SetCrumbleMotion(float end, float power, bool stepped);
  // Runs the sprite from its crumbled end back to the whole sprite.
  void PrepareBackwards();
  int Update(VyrTime elapsed) override;
  // Drawn by Draw with the owner's colour.
  int Render(VyrTime) override { return 1; }
  // Draws the mesh, every vertex colour modulated by `colour`.
  int Draw(uint32_t colour);

  Point3D<float> GetPosition() override { return position_; }
  void SetPosition(Point3D<float> at) override { position_ = at; }

  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  const Vertex& VertexAt(int32_t column, int32_t row) const { return mesh_[column][row]; }
  bool IsBackwards() const { return !start_.empty(); }
  Point2D<float> Pivot() const { return pivot_; }
  uint32_t CurrentColor() const { return currentColor_; }
  uint32_t CurrentFlashColor() const { return currentFlash_; }
  float Time() const { return time_; }
  // How far `time` is through the duration, held to 1; an instant crumble is at 1 once any time
  // has passed.
  float Fraction(float time) const;
  float SteppedTime() const { return steppedTime_; }
  float Duration() const { return duration_; }
  float LargestSpeed() const { return largestSpeed_; }
  float FlashFadeSpeed() const { return flashFadeSpeed_; }
  float FlashLevel() const { return flashLevel_; }
  Texture* GetTexture() const { return texture_; }

  // Settings the owner writes directly.
  float speedMultiplier = 1.0f;
  uint32_t baseColor = 0xFFFFFFFFu;
  uint32_t spriteId = 0;
  int32_t stepRate = 12;  // frames per second; 0 or less holds the stepped parts
  uint32_t colorRampTarget = 0xFF505050u;
  float colorRampStart = 0.4f, colorRampEnd = 0.6f;
  float fadeStart = 0, fadeEnd = 0;
  float scaleEndValue = 0.6f;
  float scaleStart = 0.3f, scaleEnd = 0.7f;
  float scale = 1.0f;
  float scaleStartValue = 1.0f;
  float rotationSpeed = 0;  // radians per second
  float angle = 0;
  float crumbleEnd = 0.6f;  // fraction of the duration after which vertices stop moving
  bool crumbleStepped = true;
  bool scaling = false;
  bool scalingStepped = true;
  bool rotationStepped = false;
  bool fade = false;
  bool fadeStepped = false;
  bool colorRampOn = false;  // kept for owners; the sprite itself does not read it
  bool colorRampStepped = true;

 private:
  using Mesh = std::vector<std::vector<Vertex>>;  // columns of rows
  bool FlashOn() const;

  Point3D<float> position_;
  Mesh mesh_, start_, end_;
  int32_t columns_ = 0, rows_ = 0;
  uint32_t currentColor_ = 0;
  uint32_t currentFlash_ = 0;
  uint32_t flashColor_ = 0;
  Point2D<float> pivot_;
  Texture* texture_ = nullptr;
  DX8::Quad scratch_{};
  float time_ = 0, steppedTime_ = 0;
  float duration_ = 2.0f;
  float largestSpeed_ = 0;
  float stepAccumulator_ = 0;
  float flashFadeSpeed_ = -1.0f;
  float flashLevel_ = -1.0f;  // 1 down to 0, -1 once over
};

}  // namespace Vyr
