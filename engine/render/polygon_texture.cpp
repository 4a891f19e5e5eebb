/*
 * Keeps shapes cut from one texture as triangle lists, draws them through the DX8 batch, tests
 * points against them and reads or writes them as a binary stream. Setting a texture builds a
 * polygon that covers it whole, at index 0, and further polygons are registered after it. The file
 * format relies on that order: loading skips the first stored record and rebuilds it from the
 * texture at hand. Drawing and hit testing share one placement rule, the box centre at the given
 * point, then scale, then rotation, so a change to one has to be mirrored in the other.
 */
#include "engine/render/polygon_texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/render/polygon_texture_manager.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
// Handed to the class registration as a function, so the manager is created only when someone asks
// for it.
Object* PolygonTextureManagerAccessor() { return PolygonTextureManager::Instance(); }

// Holds the reference taken in GetDefault; the destructor clears it, so a later GetDefault would
// build a new object instead of returning a dangling pointer.
PolygonTexture* g_defaultPolygonTexture = nullptr;

// Polygon record header: six 16-bit fields and the vertex count.
constexpr int kRecordHeaderSize = 16;
// Two 32-bit integers for the position and two 32-bit floats for the texture coordinates.
constexpr int kVertexSize = 16;
}  // namespace

void PolygonTexture::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetPointerProp<PolygonTexture, Texture>(
      "Texture", 0, Texture::StaticClass(), [](PolygonTexture& p) { return p.GetTexture(); },
      [](PolygonTexture& p, Texture* t) { p.SetTexture(t); }));
  // Read-only, because the count follows from the polygon list and has no setter.
  cls->AddValueProperty(new GetSetMemberProp<PolygonTexture, uint32_t>(
      "Polygon Count", ValueProperty::FLAG_READ_ONLY, [](PolygonTexture& p) { return p.GetPolygonCount(); }));
}

VYR_IMPLEMENT_CLASS(PolygonTexture, "PolygonTexture", &NamedFactoryOf<PolygonTexture>,
                    &DefaultFactoryOf<PolygonTexture>, &PolygonTextureManagerAccessor,
                    &PolygonTexture::RegisterProperties, VYR_BASE(PolygonTexture, Resource),
                    VYR_BASE(PolygonTexture, IExportable), VYR_BASE(PolygonTexture, IImportable))

PolygonTexture::PolygonTexture(std::string name) : Resource(std::move(name)) {}

PolygonTexture::~PolygonTexture() {
  if (g_defaultPolygonTexture == this) g_defaultPolygonTexture = nullptr;
}

// The shared default ignores deletion, since callers may still hold the pointer GetDefault gave
// them. Other objects leave their parents first, so that no parent keeps a pointer to freed
// memory.
void PolygonTexture::DeleteThis() {
  if (this == g_defaultPolygonTexture) return;
  DetachFromParents();
  delete this;
}

// The default has neither a texture nor polygons, so drawing it logs one error and draws nothing.
PolygonTexture* PolygonTexture::GetDefault() {
  if (!g_defaultPolygonTexture) {
    g_defaultPolygonTexture = new PolygonTexture("null_texture");
    g_defaultPolygonTexture->AddRef();
  }
  return g_defaultPolygonTexture;
}

// Polygons survive a change of texture only when the new one has the same size, because their
// pixel positions and texture coordinates were worked out for that size. Otherwise the list starts
// again with the whole texture. With null the list ends up empty, as RegisterPolygon refuses to
// work without a texture, while the width and height keep their last values.
void PolygonTexture::SetTexture(Texture* texture) {
  texture_ = texture;
  invalidReported_ = false;
  if (texture) {
    if (texture->GetWidth() == width_ && texture->GetHeight() == height_ && !polygons_.empty()) return;
    width_ = texture->GetWidth();
    height_ = texture->GetHeight();
  }
  polygons_.clear();
  RegisterWholeTexture();
}

// Drops the registered polygons, so indices handed out before, other than 0, are no longer valid.
void PolygonTexture::ResetPolygons() {
  polygons_.clear();
  RegisterWholeTexture();
}

void PolygonTexture::RegisterWholeTexture() {
  int32_t w = texture_ ? static_cast<int32_t>(texture_->GetWidth()) : 0;
  int32_t h = texture_ ? static_cast<int32_t>(texture_->GetHeight()) : 0;
  // Two triangles sharing the diagonal from the top left to the bottom right corner. These six
  // vertices give the record its fixed size in the file: 16 + 6 * 16 = 112 bytes.
  RegisterPolygon({{0, 0}, {0, h}, {w, h}, {0, 0}, {w, h}, {w, 0}});
}

// Takes absolute texture pixels, three points to a triangle. The first polygon registered also
// gets index 0, but since the whole texture normally holds that place, a 0 for a later polygon
// means it was refused.
uint32_t PolygonTexture::RegisterPolygon(const std::vector<PolygonPoint>& points) {
  if (!texture_) {
    return Vyr::Fail("PolygonTexture::RegisterPolygon(): set texture first");
  }
  if (points.size() < 3 || points.size() % 3 != 0) {
    Log(LOG_WARNING, "PolygonTexture::RegisterPolygon(): wrong vertices number");
    return 0;
  }
  PolygonTextureRecord record;
  int32_t left = points[0].x, top = points[0].y, right = points[0].x, bottom = points[0].y;
  // A texture without a size gives zero texture coordinates rather than a division by zero.
  float tw = static_cast<float>(texture_->GetWidth()), th = static_cast<float>(texture_->GetHeight());
  for (const PolygonPoint& p : points) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
    PolygonVertex v;
    v.x = p.x;
    v.y = p.y;
    // Texture coordinates come from the absolute position, so they have to be computed before the
    // loop below makes the positions relative to the box.
    v.u = tw > 0 ? static_cast<float>(p.x) / tw : 0.f;
    v.v = th > 0 ? static_cast<float>(p.y) / th : 0.f;
    record.vertices.push_back(v);
  }
  for (PolygonVertex& v : record.vertices) {
    v.x -= left;
    v.y -= top;
  }
  // The box is kept in 16 bits, so coordinates must lie between -32768 and 32767.
  record.left = static_cast<int16_t>(left);
  record.top = static_cast<int16_t>(top);
  record.right = static_cast<int16_t>(right);
  record.bottom = static_cast<int16_t>(bottom);
  // Rounds half of an odd size up: a width of 5 gives 3, a width of 128 gives 64. DrawPolyEx and
  // HitTest both take this as the centre, so the rounding cancels out between them.
  record.halfWidth = static_cast<int16_t>((right - left + 1) / 2);
  record.halfHeight = static_cast<int16_t>((bottom - top + 1) / 2);
  polygons_.push_back(std::move(record));
  return static_cast<uint32_t>(polygons_.size() - 1);
}

void PolygonTexture::DrawPolyEx(float x, float y, uint32_t index, float z, float angle, float scaleX, float scaleY,
                                uint32_t colour) {
  if (!texture_ || !texture_->GetDeviceTexture()) {
    // Drawn every frame: said once until another texture is set.
    if (!invalidReported_) Log(LOG_ERROR, "PolygonTexture::DrawPolyEx(): invalid texture");
    invalidReported_ = true;
    return;
  }
  DX8::SetTexture(texture_->GetDeviceTexture());
  if (index >= polygons_.size()) return;
  const PolygonTextureRecord& polygon = polygons_[index];
  // A load that stops early can leave records without vertices.
  if (polygon.vertices.empty()) return;
  float hw = static_cast<float>(polygon.halfWidth), hh = static_cast<float>(polygon.halfHeight);
  bool rotated = angle != 0.f;
  float c = rotated ? std::cos(angle) : 1.f, s = rotated ? std::sin(angle) : 0.f;
  // Must stay a multiple of three, so that a full run ends on a whole triangle.
  constexpr int kRun = 48;
  DX8::Triangle run[kRun / 3];
  int queued = 0;
  for (const PolygonVertex& v : polygon.vertices) {
    float vx = static_cast<float>(v.x), vy = static_cast<float>(v.y);
    float px, py;
    if (!rotated) {
      // With x 100, a half width of 64 and a scale of 2, a vertex at 0 lands at -28 and one at 128
      // lands at 228.
      px = x - hw * scaleX + vx * scaleX;
      py = y - hh * scaleY + vy * scaleY;
    } else {
      float dx = (vx - hw) * scaleX, dy = (vy - hh) * scaleY;
      px = x + dx * c - dy * s;
      py = y + dx * s + dy * c;
    }
    run[queued / 3].v[queued % 3] = {px, py, z, colour, v.u, v.v};
    ++queued;
    if (queued == kRun) {
      DX8::AddTriangles(run, kRun / 3);
      queued = 0;
    }
  }
  // Sends the remainder. One or two vertices left over from an incomplete triangle are dropped: 50
  // vertices give 16 triangles.
  if (queued / 3 > 0) DX8::AddTriangles(run, static_cast<uint32_t>(queued / 3));
}

// Undoes the placement of DrawPolyEx in reverse order: subtract the centre, rotate by the negative
// angle, divide by the scale, add the half size. The result is a point in the polygon's own
// pixels, which is then tested against each triangle.
bool PolygonTexture::HitTest(uint32_t index, int32_t pointX, int32_t pointY, float centreX, float centreY, float angle,
                             float scaleX, float scaleY) {
  if (!texture_ || index >= polygons_.size()) return false;
  const PolygonTextureRecord& polygon = polygons_[index];
  float dx = static_cast<float>(pointX) - centreX, dy = static_cast<float>(pointY) - centreY;
  float c = std::cos(-angle), s = std::sin(-angle);
  float lx = dx * c - dy * s, ly = dy * c + dx * s;
  // A polygon scaled to nothing cannot be hit, and the divisions below need a scale other than
  // zero.
  if (scaleX == 0.f || scaleY == 0.f) return false;
  lx = lx / scaleX + static_cast<float>(polygon.halfWidth);
  ly = ly / scaleY + static_cast<float>(polygon.halfHeight);
  // Has to come before the casts, because converting a negative float to an unsigned integer is
  // undefined.
  if (lx < 0 || ly < 0) return false;
  auto ux = static_cast<uint32_t>(lx), uy = static_cast<uint32_t>(ly);
  // A quick rejection by the box, with the right and bottom edges included.
  if (static_cast<int64_t>(ux) > polygon.right - polygon.left) return false;
  if (static_cast<int64_t>(uy) > polygon.bottom - polygon.top) return false;
  double px = ux, py = uy;
  const std::vector<PolygonVertex>& v = polygon.vertices;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    // Writes the point as the first corner plus b times one edge plus g times the other; it is
    // inside when both are at least 0 and their sum is at most 1. For the triangle (0,0), (0,10),
    // (10,10) and the point (2,5), the denominator is 10000, b is 0.3 and g is 0.2, so it hits.
    // Points on an edge count as inside.
    double ax = v[i].x, ay = v[i].y;
    double v0x = v[i + 1].x - ax, v0y = v[i + 1].y - ay;
    double v1x = v[i + 2].x - ax, v1y = v[i + 2].y - ay;
    double v2x = px - ax, v2y = py - ay;
    double d00 = v0x * v0x + v0y * v0y, d01 = v0x * v1x + v0y * v1y, d11 = v1x * v1x + v1y * v1y;
    double d20 = v2x * v0x + v2y * v0y, d21 = v2x * v1x + v2y * v1y;
    double denominator = d00 * d11 - d01 * d01;
    // A triangle without area contains nothing.
    if (denominator == 0) continue;
    double b = (d11 * d20 - d01 * d21) / denominator;
    double g = (d00 * d21 - d01 * d20) / denominator;
    if (b >= 0 && b <= 1 && g >= 0 && g <= 1 && b + g <= 1) return true;
  }
  return false;
}

// Reads what Save writes: magic, version, texture name, polygon count, texture size, then the
// records. The current content stays untouched until the texture has been found; failures after
// that leave the object with the new texture and a partial list.
bool PolygonTexture::Load(File* file) {
  if (!file) return false;
  char magic[4] = {};
  if (file->Read(magic, 4) != 4 || std::memcmp(magic, kMagic, 4) != 0)
    return Vyr::Fail("PolygonTexture::Load(): wrong file format");
  uint8_t version = 0;
  file->Read(&version, 1);
  if (version == 0) return Vyr::Fail("PolygonTexture::Load(): wrong file format");
  if (version > kVersion) return Vyr::Fail("PolygonTexture::Load(): unsupported file version %d", version);
  std::string textureName;
  if (!file->ReadString(textureName)) return Vyr::Fail("PolygonTexture::Load(): file corrupted");
  Texture* texture = TextureManager::Get()->GetTexture(textureName, false);
  if (!texture || texture == Texture::PeekNullTexture()) {
    // The null texture always comes with a reference of its own.
    if (texture) texture->Release();
    return Vyr::Fail("PolygonTexture::Load(): could not find texture '%s'", textureName.c_str());
  }
  SetTexture(texture);
  // SetTexture keeps the old polygons when the size is the same, so they have to be dropped here
  // before the stored ones come in.
  ResetPolygons();
  uint8_t header[12] = {};
  if (file->Read(header, 4) < 4) return false;
  // The two sizes serve only the mismatch warning below, so a short read here does not end the
  // load.
  file->Read(header + 4, 8);
  uint32_t count = LoadLE<uint32_t>(header);
  if (count == 0) {
    Log(LOG_WARNING, "PolygonTexture::Load(%s) -> No polygons in file->..", GetName().c_str());
    return false;
  }
  // Every polygon after the first takes at least its record header, so the count is bounded by the
  // bytes the file still holds.
  int position = file->Seek(0, File::SEEK_FROM_CURRENT);
  // The whole-texture record is taken off first, as it is skipped and not part of the bound.
  int64_t left = static_cast<int64_t>(file->GetSize()) - position - kWholeTextureRecordSize;
  if (static_cast<int64_t>(count - 1) * kRecordHeaderSize > std::max<int64_t>(left, 0))
    return Vyr::Fail("PolygonTexture::Load(): file corrupted");
  // Index 0 keeps the polygon that ResetPolygons has just built; the others start empty and are
  // filled below.
  polygons_.resize(count);
  // A placeholder stands in at a size of its own: the stored coordinates still cover it.
  if (!texture->IsPlaceholder() &&
      (LoadLE<uint32_t>(header + 4) != texture->GetWidth() || LoadLE<uint32_t>(header + 8) != texture->GetHeight()))
    Log(LOG_WARNING, "PolygonTexture::Load(%s): Texture size does not match, it needs to be rebuilt",
        GetName().c_str());
  file->Seek(kWholeTextureRecordSize, File::SEEK_FROM_CURRENT);
  for (uint32_t i = 1; i < count; ++i) {
    uint8_t bytes[kRecordHeaderSize] = {};
    file->Read(bytes, kRecordHeaderSize);
    PolygonTextureRecord& p = polygons_[i];
    // The cast back to signed restores negative coordinates: 0xFFFF becomes -1.
    p.left = static_cast<int16_t>(LoadLE<uint16_t>(bytes));
    p.top = static_cast<int16_t>(LoadLE<uint16_t>(bytes + 2));
    p.right = static_cast<int16_t>(LoadLE<uint16_t>(bytes + 4));
    p.bottom = static_cast<int16_t>(LoadLE<uint16_t>(bytes + 6));
    p.halfWidth = static_cast<int16_t>(LoadLE<uint16_t>(bytes + 8));
    p.halfHeight = static_cast<int16_t>(LoadLE<uint16_t>(bytes + 10));
    uint32_t vertexCount = LoadLE<uint32_t>(bytes + 12);
    if (vertexCount > kMaxVertices) return false;
    p.vertices.assign(vertexCount, PolygonVertex{});
    for (PolygonVertex& v : p.vertices) {
      uint8_t vb[kVertexSize] = {};
      file->Read(vb, kVertexSize);
      v.x = static_cast<int32_t>(LoadLE<uint32_t>(vb));
      v.y = static_cast<int32_t>(LoadLE<uint32_t>(vb + 4));
      v.u = std::bit_cast<float>(LoadLE<uint32_t>(vb + 8));
      v.v = std::bit_cast<float>(LoadLE<uint32_t>(vb + 12));
    }
  }
  return true;
}

// Load skips a fixed 112 bytes for the first record, so index 0 has to be the six-vertex whole
// texture, as SetTexture and ResetPolygons leave it.
bool PolygonTexture::Save(File* file) {
  if (!texture_) return Vyr::Fail("PolygonTexture::Save(): cannot save, no texture present");
  if (!file) return false;
  file->Write(kMagic, 4);
  file->Write(&kVersion, 1);
  file->WriteString(texture_->GetName());
  uint8_t header[12];
  StoreLE<uint32_t>(header, static_cast<uint32_t>(polygons_.size()));
  StoreLE<uint32_t>(header + 4, width_);
  StoreLE<uint32_t>(header + 8, height_);
  file->Write(header, sizeof header);
  for (const PolygonTextureRecord& p : polygons_) {
    uint8_t bytes[kRecordHeaderSize];
    StoreLE<uint16_t>(bytes, static_cast<uint16_t>(p.left));
    StoreLE<uint16_t>(bytes + 2, static_cast<uint16_t>(p.top));
    StoreLE<uint16_t>(bytes + 4, static_cast<uint16_t>(p.right));
    StoreLE<uint16_t>(bytes + 6, static_cast<uint16_t>(p.bottom));
    StoreLE<uint16_t>(bytes + 8, static_cast<uint16_t>(p.halfWidth));
    StoreLE<uint16_t>(bytes + 10, static_cast<uint16_t>(p.halfHeight));
    StoreLE<uint32_t>(bytes + 12, static_cast<uint32_t>(p.vertices.size()));
    file->Write(bytes, sizeof bytes);
    for (const PolygonVertex& v : p.vertices) {
      uint8_t vb[kVertexSize];
      StoreLE<uint32_t>(vb, static_cast<uint32_t>(v.x));
      StoreLE<uint32_t>(vb + 4, static_cast<uint32_t>(v.y));
      StoreLE<uint32_t>(vb + 8, std::bit_cast<uint32_t>(v.u));
      StoreLE<uint32_t>(vb + 12, std::bit_cast<uint32_t>(v.v));
      file->Write(vb, sizeof vb);
    }
  }
  Log(LOG_INFO, "PolygonTexture::Save -> Saved %d polygons", static_cast<int>(polygons_.size()));
  return true;
}

bool PolygonTexture::GetExportTypeInfo(int type, std::string& description, std::string& extension) {
  if (type != 0) return false;
  description = "Save PolygonTexture";
  extension = ".ptx";
  return true;
}

// Type 0 is the single format offered, matching the count of 1 in the class; a new format needs
// both changed.
bool PolygonTexture::Export(int type, const std::string& path) {
  if (type != 0) return false;
  StrongRef<File> file(new DiskFile(path, "wb"));
  return file->IsOpen() && Save(file.Get());
}

bool PolygonTexture::GetImportTypeInfo(int type, std::string& description, std::string& extension) {
  if (type != 0) return false;
  description = "Open PolygonTexture";
  extension = ".ptx";
  return true;
}

// Replaces the content of this object in place, so those who hold it see the new polygons.
bool PolygonTexture::Import(int type, const std::string& path) {
  if (type != 0) return false;
  StrongRef<File> file(new DiskFile(path, "rb"));
  return file->IsOpen() && Load(file.Get());
}

}  // namespace Vyr
