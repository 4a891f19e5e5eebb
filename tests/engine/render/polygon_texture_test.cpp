// Polygon textures: registration, drawing, hit tests and the ".ptx" file.
#include <cmath>

#include "engine/core/property.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/polygon_texture_manager.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/missing_resources.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using TextureTest::MakeTga;
using Vyr::PolygonPoint;
using Vyr::PolygonTexture;
using Vyr::StrongRef;
using Vyr::Texture;
using Vyr::VectorFile;

// Exercises polygon textures against a device that records its draws, a package held in memory and
// a log that can be searched. SetUp loads a 64 × 32 picture; setting it on a polygon texture
// creates polygon 0, the whole picture, and only then can further shapes be registered. The
// returned index is what drawing and hit tests take. For the file format a shape is saved to
// bytes, which are loaded back whole or with a single field altered.
class PolygonTextureTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    package->files["town\\board.tga"] = MakeTga(64, 32, [](int, int) { return 0xFFFFFFFFu; });
    // The manager's answer carries a reference, which TearDown gives back.
    texture = Vyr::TextureManager::Get()->GetTexture("town\\board.tga", true);
    ASSERT_NE(texture->GetDeviceTexture(), nullptr);
  }
  void TearDown() override {
    texture->Release();
    RenderFixture::TearDown();
  }
  // An L shape: the box (10, 0)-(20, 10) without its top-right quarter.
  static std::vector<PolygonPoint> LShape() {
    // Four triangles with areas 25, 12.5, 12.5 and 25: together 75, the box of 100 less the
    // quarter of 25 at x 15 to 20, y 0 to 5.
    return {{10, 0}, {15, 0}, {10, 10}, {15, 0}, {15, 5}, {10, 10}, {15, 5}, {20, 5}, {20, 10},
            {15, 5}, {20, 10}, {10, 10}};
  }
  std::vector<uint8_t> Saved(PolygonTexture& p) {
    StrongRef<VectorFile> file(new VectorFile());
    EXPECT_TRUE(p.Save(file.Get()));
    return file->Bytes();
  }
  bool LoadBytes(PolygonTexture& p, const std::vector<uint8_t>& bytes) {
    StrongRef<VectorFile> file(new VectorFile());
    file->Write(bytes.data(), static_cast<int>(bytes.size()));
    // Writing leaves the position at the end, so without going back to the start the load would
    // find nothing to read.
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    return p.Load(file.Get());
  }

  Texture* texture = nullptr;
};

TEST_F(PolygonTextureTest, RegistrationAndTheWholeTexturePolygon) {
  StrongRef<PolygonTexture> p(new PolygonTexture("board.ptx"));
  // Index 0 also serves as the failure answer. It cannot be confused with a new shape, because
  // polygon 0 is the whole texture and the first registered one gets 1.
  EXPECT_EQ(p->RegisterPolygon(LShape()), 0u);
  EXPECT_TRUE(log->Contains("PolygonTexture::RegisterPolygon(): set texture first"));
  p->SetTexture(texture);
  ASSERT_EQ(p->GetPolygonCount(), 1u);
  // Six vertices are the two triangles that make up the full rectangle.
  EXPECT_EQ(p->GetPolygon(0).vertices.size(), 6u);
  EXPECT_EQ(p->GetPolygon(0).right, 64);
  // Five points do not divide into triangles, so nothing is added and the next registration still
  // gets index 1.
  EXPECT_EQ(p->RegisterPolygon({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}), 0u);
  EXPECT_TRUE(log->Contains("PolygonTexture::RegisterPolygon(): wrong vertices number"));
  EXPECT_EQ(p->RegisterPolygon(LShape()), 1u);
  const Vyr::PolygonTextureRecord& l = p->GetPolygon(1);
  EXPECT_EQ(l.left, 10);
  EXPECT_EQ(l.right, 20);
  EXPECT_EQ(l.halfWidth, 5);
  EXPECT_EQ(l.halfHeight, 5);
  // Positions are kept relative to the box, 15 - 10 = 5, while the texture coordinate stays
  // relative to the whole picture, 15 / 64.
  EXPECT_EQ(l.vertices[1].x, 5);
  EXPECT_FLOAT_EQ(l.vertices[1].u, 15.f / 64);
  EXPECT_EQ(p->GetClass()->FindValueProperty("Polygon Count")->GetText(p.Get()), "2");

  // The same size keeps the polygons; another size resets them.
  p->SetTexture(texture);
  EXPECT_EQ(p->GetPolygonCount(), 2u);
  package->files["other.tga"] = MakeTga(16, 16, [](int, int) { return 0xFFFFFFFFu; });
  Texture* other = Vyr::TextureManager::Get()->GetTexture("other.tga", true);
  p->SetTexture(other);
  // What remains is the whole-texture polygon made for the new size.
  EXPECT_EQ(p->GetPolygonCount(), 1u);
  p->SetTexture(nullptr);
  other->Release();
}

TEST_F(PolygonTextureTest, DrawingCentresTheBoxAndBatchesTriangles) {
  StrongRef<PolygonTexture> p(new PolygonTexture("board.ptx"));
  p->SetTexture(texture);
  uint32_t l = p->RegisterPolygon(LShape());
  DX8::SetRenderMode(3);  // triangles go through the 3D modes
  // Empties the record, so the draws counted below come from this call alone.
  device->ClearLog();
  p->DrawPolyEx(100, 100, l, 0, 0, 1, 1, 0xFFFFFFFFu);
  DX8::FlushBatch(false);
  std::vector<const d3d9::RecordedCall*> draws = device->Draws();
  ASSERT_EQ(draws.size(), 1u);
  // Four triangles of three vertices in a single draw call.
  ASSERT_EQ(draws[0]->vertices.size(), 12u);
  // Vertex (10, 0) of the texture is (0, 0) of the box, drawn at (100 - 5, 100 - 5).
  EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, 95);
  EXPECT_FLOAT_EQ(draws[0]->vertices[0].y, 95);
  EXPECT_FLOAT_EQ(draws[0]->vertices[0].u, 10.f / 64);
  device->ClearLog();

  // Vertex 0 lies at (-5, -5) from the centre. Doubled it is (-10, -10), and half a turn brings it
  // to (10, 10). The comparison is loose because π as a float is not exact.
  p->DrawPolyEx(0, 0, l, 0, static_cast<float>(M_PI), 2, 2, 0xFFFFFFFFu);
  std::vector<d3d9::RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_NEAR(v[0].x, 10, 1e-4);
  EXPECT_NEAR(v[0].y, 10, 1e-4);

  // An index outside the list draws nothing.
  p->DrawPolyEx(0, 0, 7, 0, 0, 1, 1, 0xFFFFFFFFu);
  EXPECT_TRUE(Drawn().empty());
  StrongRef<PolygonTexture> empty(new PolygonTexture("empty.ptx"));
  empty->DrawPolyEx(0, 0, 0, 0, 0, 1, 1, 0xFFFFFFFFu);
  EXPECT_TRUE(log->Contains("PolygonTexture::DrawPolyEx(): invalid texture"));
}

// One flipped bit in a picture, drawn frame after frame: one line says so, the placeholder fills the
// shape, and nothing asks for the invalid texture again.
TEST_F(PolygonTextureTest, APictureWithAFlippedBitIsSaidOnceAndDrawnAsThePlaceholderEveryFrame) {
  std::vector<uint8_t> picture = MakeTga(64, 32, [](int, int) { return 0xFFFFFFFFu; });
  // The height grows from 32 to 288 rows while the data still holds 32.
  picture[15] ^= 0x01;  // the height's high byte: the pixels no longer fill the picture
  package->files["town\\flipped.tga"] = picture;
  // The count is shared by the whole process, so the test compares it with its value beforehand
  // instead of with 1.
  const size_t damaged = Vyr::DamagedResources::Count();
  StrongRef<Texture> flipped(Vyr::TextureManager::Get()->GetTexture("town\\flipped.tga", true));
  flipped->Release();  // the manager's answer carried one reference of its own
  ASSERT_TRUE(flipped->IsPlaceholder());
  EXPECT_EQ(Vyr::DamagedResources::Count(), damaged + 1);

  StrongRef<PolygonTexture> shape(new PolygonTexture("flipped.ptx"));
  shape->SetTexture(flipped.Get());
  StrongRef<PolygonTexture> bare(new PolygonTexture("bare.ptx"));
  for (int frame = 0; frame < 120; ++frame) {
    DX8::EndRendering();
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(3);
    device->ClearLog();
    shape->DrawPolyEx(100, 100, 0, 0, 0, 1, 1, 0xFFFFFFFFu);
    flipped->Draw(0, 10, 10, 0, 0xFFFFFFFFu);
    bare->DrawPolyEx(0, 0, 0, 0, 0, 1, 1, 0xFFFFFFFFu);
    DX8::FlushBatch(false);
    const std::vector<const d3d9::RecordedCall*> draws = device->Draws();
    // Without this the loop over the draws would pass when nothing at all was drawn.
    ASSERT_FALSE(draws.empty()) << "frame " << frame;
    for (const d3d9::RecordedCall* draw : draws)
      EXPECT_EQ(draw->state->textures[0], flipped->GetDeviceTexture()) << "frame " << frame;
  }
  EXPECT_EQ(log->Count("Texture town\\flipped.tga: image town\\flipped.tga could not be decoded, drawn as a placeholder"),
            1u);
  // A shape with no texture at all is said once too, and again after it was given another.
  EXPECT_EQ(log->Count("PolygonTexture::DrawPolyEx(): invalid texture"), 1u);
  bare->SetTexture(Texture::PeekNullTexture());
  bare->DrawPolyEx(0, 0, 0, 0, 0, 1, 1, 0xFFFFFFFFu);
  // The second call must stay silent; together with the line from the frames above that makes two.
  bare->DrawPolyEx(0, 0, 0, 0, 0, 1, 1, 0xFFFFFFFFu);
  EXPECT_EQ(log->Count("PolygonTexture::DrawPolyEx(): invalid texture"), 2u);
}

TEST_F(PolygonTextureTest, HitTestsFindTheTrianglesNotTheBox) {
  StrongRef<PolygonTexture> p(new PolygonTexture("board.ptx"));
  p->SetTexture(texture);
  uint32_t l = p->RegisterPolygon(LShape());
  // The point is taken relative to the centre and shifted by the half size: 97 - 100 + 5 = 2 on
  // both axes.
  EXPECT_TRUE(p->HitTest(l, 97, 97, 100, 100, 0, 1, 1));    // box (2, 2): inside the L
  EXPECT_FALSE(p->HitTest(l, 103, 97, 100, 100, 0, 1, 1));  // box (8, 2): the missing quarter
  EXPECT_TRUE(p->HitTest(l, 104, 102, 100, 100, 0, 1, 1));
  EXPECT_FALSE(p->HitTest(l, 120, 100, 100, 100, 0, 1, 1));
  // A scale of 0 leaves the shape no width, so even its own centre is not a hit.
  EXPECT_FALSE(p->HitTest(l, 100, 100, 100, 100, 0, 0, 1));
  EXPECT_FALSE(p->HitTest(9, 100, 100, 100, 100, 0, 1, 1));
  // Rotated half a turn the missing quarter is at the bottom left.
  EXPECT_TRUE(p->HitTest(l, 103, 103, 100, 100, static_cast<float>(M_PI), 1, 1));
  // Half a turn carries (97, 103) to (103, 97), box position (8, 2), which is in the missing
  // quarter.
  EXPECT_FALSE(p->HitTest(l, 97, 103, 100, 100, static_cast<float>(M_PI), 1, 1));
  // A triangle without area contains nothing.
  uint32_t flat = p->RegisterPolygon({{0, 0}, {5, 0}, {10, 0}});
  // The point tested lies on the line itself, at box position (5, 0), and still does not count.
  EXPECT_FALSE(p->HitTest(flat, 100, 100, 100, 100, 0, 1, 1));
}

TEST_F(PolygonTextureTest, PtxFilesRoundTripThroughTheirWriter) {
  StrongRef<PolygonTexture> p(new PolygonTexture("board.ptx"));
  p->SetTexture(texture);
  p->RegisterPolygon(LShape());
  p->RegisterPolygon({{1, 2}, {30, 2}, {1, 31}});
  std::vector<uint8_t> bytes = Saved(*p);
  EXPECT_TRUE(log->Contains("PolygonTexture::Save -> Saved 3 polygons"));
  const std::string name = "town\\board.tga";
  // 21 is the size of the header without the name: 4 bytes of signature, 1 of version, 4 of name
  // length, then 4 each for the count, width and height. The record of polygon 0 takes the other
  // 112.
  ASSERT_GE(bytes.size(), 21 + name.size() + 112);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VPTX");
  EXPECT_EQ(bytes[4], 1);
  EXPECT_EQ(bytes[5], name.size());
  EXPECT_EQ(std::string(bytes.begin() + 9, bytes.begin() + 9 + static_cast<long>(name.size())), name);
  EXPECT_EQ(bytes[9 + name.size()], 3);
  EXPECT_EQ(bytes[13 + name.size()], 64);

  StrongRef<PolygonTexture> back(new PolygonTexture("back.ptx"));
  ASSERT_TRUE(LoadBytes(*back, bytes));
  EXPECT_EQ(back->GetTexture(), texture);
  ASSERT_EQ(back->GetPolygonCount(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    const auto& a = p->GetPolygon(i);
    const auto& b = back->GetPolygon(i);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.bottom, b.bottom);
    EXPECT_EQ(a.halfWidth, b.halfWidth);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (size_t k = 0; k < a.vertices.size(); ++k) {
      EXPECT_EQ(a.vertices[k].x, b.vertices[k].x);
      EXPECT_FLOAT_EQ(a.vertices[k].v, b.vertices[k].v);
    }
  }

  // Only polygon 0 in the file.
  StrongRef<PolygonTexture> single(new PolygonTexture("single.ptx"));
  single->SetTexture(texture);
  // Loads into an object that already holds three polygons; one afterwards shows that a load
  // replaces the list and does not add to it.
  ASSERT_TRUE(LoadBytes(*back, Saved(*single)));
  EXPECT_EQ(back->GetPolygonCount(), 1u);
}

TEST_F(PolygonTextureTest, DamagedAndForeignFilesAreRefused) {
  StrongRef<PolygonTexture> p(new PolygonTexture("board.ptx"));
  p->SetTexture(texture);
  p->RegisterPolygon(LShape());
  std::vector<uint8_t> good = Saved(*p);
  StrongRef<PolygonTexture> back(new PolygonTexture("back.ptx"));

  // Each case starts again from the good bytes, so just one field is wrong at a time.
  std::vector<uint8_t> bytes = good;
  bytes[0] = 'X';
  EXPECT_FALSE(LoadBytes(*back, bytes));
  EXPECT_TRUE(log->Contains("PolygonTexture::Load(): wrong file format"));
  bytes = good;
  bytes[4] = 2;
  EXPECT_FALSE(LoadBytes(*back, bytes));
  EXPECT_TRUE(log->Contains("PolygonTexture::Load(): unsupported file version 2"));
  bytes = good;
  // The highest byte of the little-endian name length, which turns 14 into more than 268 million.
  bytes[8] = 0x10;  // a name longer than the file
  EXPECT_FALSE(LoadBytes(*back, bytes));
  EXPECT_TRUE(log->Contains("PolygonTexture::Load(): file corrupted"));

  // The name has 14 characters, so the polygon count begins at byte 23, with the saved width 4
  // bytes and the height 8 bytes after it.
  const size_t countAt = 9 + std::string("town\\board.tga").size();
  bytes = good;
  bytes[countAt] = 0;
  EXPECT_FALSE(LoadBytes(*back, bytes));
  EXPECT_TRUE(log->Contains("PolygonTexture::Load(back.ptx) -> No polygons in file->.."));
  bytes = good;
  bytes[countAt + 3] = 0x40;  // a count the file cannot hold
  EXPECT_FALSE(LoadBytes(*back, bytes));
  bytes = good;
  // Unlike the other changes this one is not refused: the load succeeds with a line in the log,
  // and both polygons are there.
  bytes[countAt + 4] = 32;  // saved for another texture size
  EXPECT_TRUE(LoadBytes(*back, bytes));
  EXPECT_TRUE(log->Contains("PolygonTexture::Load(back.ptx): Texture size does not match, it needs to be rebuilt"));
  EXPECT_EQ(back->GetPolygonCount(), 2u);
  bytes = good;
  // Goes past the rest of the header (12) and polygon 0 (112) to the vertex count, 12 bytes into
  // the second record. Setting its second byte raises the count by 4096, more than the file holds.
  bytes[countAt + 12 + 112 + 12 + 1] = 0x10;  // 4096 vertices
  EXPECT_FALSE(LoadBytes(*back, bytes));

  // A name the texture manager does not have.
  bytes = good;
  bytes[9] = 'X';
  EXPECT_FALSE(LoadBytes(*back, bytes));
  EXPECT_TRUE(log->Contains("PolygonTexture::Load(): could not find texture 'Xown\\board.tga'"));
}

TEST_F(PolygonTextureTest, ManagerFallsBackToTheDefault) {
  Vyr::PolygonTextureManager* manager = Vyr::PolygonTextureManager::Instance();
  EXPECT_EQ(manager->GetName(), "PolygonTextureManager");
  EXPECT_EQ(manager->GetTeardownPriority(), 1);
  Vyr::Object* missing = manager->GetResource("none.ptx", true, nullptr);
  // A missing file yields the shared default object and not null, so callers can use the answer as
  // it is.
  EXPECT_EQ(missing, PolygonTexture::GetDefault());
  EXPECT_EQ(missing->GetName(), "null_texture");

  StrongRef<PolygonTexture> p(new PolygonTexture("x"));
  p->SetTexture(texture);
  package->files["town\\board.ptx"] = Saved(*p);
  auto* loaded = Vyr::Cast<PolygonTexture>(manager->GetResource("town\\board.ptx", true, nullptr));
  ASSERT_NE(loaded, nullptr);
  // Comparing with null is not enough here, since a failed load would answer with the default,
  // which is not null either.
  EXPECT_NE(loaded, PolygonTexture::GetDefault());
  EXPECT_EQ(loaded->GetTexture(), texture);
  loaded->Release();
}

}  // namespace
