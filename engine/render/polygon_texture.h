#pragma once
// Textured shapes cut out of one texture as triangle lists, kept in ".ptx" files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/interfaces.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/resource.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class File;
class Texture;

struct PolygonVertex {
  // Relative to the polygon's left and top, in texture pixels.
  int32_t x = 0;
  int32_t y = 0;
  // The absolute position over the texture's size.
  float u = 0;
  float v = 0;
};

struct PolygonTextureRecord {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  int16_t halfWidth = 0;
  int16_t halfHeight = 0;
  // A triangle list.
  std::vector<PolygonVertex> vertices;
};

struct PolygonPoint {
  int32_t x = 0;
  int32_t y = 0;
};

class PolygonTexture : public Resource, public IExportable, public IImportable {
  VYR_DECLARE_CLASS(PolygonTexture)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr char kMagic[4] = {'V', 'P', 'T', 'X'};
  static constexpr uint8_t kVersion = 1;
  // The size of the whole-texture polygon as written: six vertices.
  static constexpr int kWholeTextureRecordSize = 112;
  // More vertices than this in one polygon mark a damaged file.
  static constexpr uint32_t kMaxVertices = 1000;

  explicit PolygonTexture(std::string name);
  ~PolygonTexture() override;
  void DeleteThis() override;

  // The shared polygon texture the manager hands out when one cannot be loaded; never deleted.
  static PolygonTexture* GetDefault();

  void SetTexture(Texture* texture);
  Texture* GetTexture() const { return texture_.Get(); }
  // The index of the new polygon, or 0 when it was refused.
  uint32_t RegisterPolygon(const std::vector<PolygonPoint>& points);
  void ResetPolygons();
  void RegisterWholeTexture();

  // Draws the polygon with the centre of its box at (x, y); an index outside the list draws nothing.
  void DrawPolyEx(float x, float y, uint32_t index, float z, float angle, float scaleX, float scaleY,
                  uint32_t colour);
  bool HitTest(uint32_t index, int32_t pointX, int32_t pointY, float centreX, float centreY, float angle,
               float scaleX, float scaleY);

  bool Load(File* file) override;
  bool Save(File* file);

  int GetExportTypeCount() override { return 1; }
  bool GetExportTypeInfo(int type, std::string& description, std::string& extension) override;
  bool Export(int type, const std::string& path) override;
  int GetImportTypeCount() override { return 1; }
  bool GetImportTypeInfo(int type, std::string& description, std::string& extension) override;
  bool Import(int type, const std::string& path) override;

  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  uint32_t GetPolygonCount() const { return static_cast<uint32_t>(polygons_.size()); }
  const PolygonTextureRecord& GetPolygon(uint32_t index) const { return polygons_[index]; }

 private:
  StrongRef<Texture> texture_;
  uint32_t width_ = 128;
  uint32_t height_ = 128;
  std::vector<PolygonTextureRecord> polygons_;
  bool invalidReported_ = false;
};

}  // namespace Vyr
