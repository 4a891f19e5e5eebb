#pragma once
// One sprite drawn as a grid mesh whose vertices wobble with noise while the sprite glides between
// two offsets and two colours along an ease-in-out curve over a fixed time; then it rests at the
// end, or drops its own reference with "remove when done".
#include <cstdint>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/render/graphics_state.h"

namespace Vyr {

class Texture;

class CloakSprite : public AppObject, public IPositionable {
  VYR_DECLARE_CLASS(CloakSprite)
 public:
  explicit CloakSprite(std::string name = "unnamed");
  ~CloakSprite() override;

  // Shows sprite `id` as a grid of columns × rows vertices, every vertex offset at rest. False,
  // with nothing changed, without a texture, for an id outside its table or for an empty grid.
  bool Setup(Texture* texture, uint32_t id, uint32_t columns, uint32_t rows);
  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;

  Point3D<float> GetPosition() override { return position_; }
  void SetPosition(Point3D<float> at) override { position_ = at; }

  Texture* GetTexture() const { return texture_.Get(); }
  uint32_t SpriteId() const { return spriteId_; }
  uint32_t Columns() const { return columns_; }
  uint32_t Rows() const { return rows_; }
  // Row after row: entry row × columns + column.
  const std::vector<Point2D<float>>& VertexOffsets() const { return offsets_; }
  float Time() const { return time_; }

  Point3D<float> startOffset{0, 0, 0}, endOffset{0, 0, 0};  // added to the position; z is the depth
  uint32_t startColor = 0xFFFFFFFFu, endColor = 0xFFFFFFFFu;
  float startAmplitude = 0, endAmplitude = 0;  // pixels of noise displacement
  float noiseExtent = 1.0f;                     // noise coordinates the grid spans
  float duration = 1.0f;                        // seconds
  float noiseSpeed = 1.0f;
  int32_t blendMode = 1;
  bool removeWhenDone = false;
  bool alphaPulse = false;

 private:
  Point3D<float> position_;
  StrongRef<Texture> texture_;
  uint32_t spriteId_ = 0;
  uint32_t columns_ = 0, rows_ = 0;
  std::vector<Point2D<float>> offsets_;
  DX8::Quad scratch_{};
  float time_ = 0;
  bool releasedItself_ = false;
};

}  // namespace Vyr
