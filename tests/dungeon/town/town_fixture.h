#pragma once
// A town made in code, linked or reloaded as the town file's loader does, and drawn on the
// recording device with small polygon textures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/town/town_billboard.h"
#include "dungeon/town/town.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/polygon_texture_manager.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "tests/dungeon/town/byte_feed.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/object_records.h"

namespace TownTest {

// The town scene has no factory of its own: a test town stands for the game's.
class TestTown : public EmwTown {
  VYR_DECLARE_CLASS(TestTown)
 public:
  explicit TestTown(std::string name = "unnamed") : EmwTown(std::move(name)) {}
  int movesDone = 0;
  void OnCameraMovesDone() override { ++movesDone; }
};

using VyrTest::SaveObjectTree;

// A tree read back by the loader: every object's after-load hook runs, the root's last.
template <class T>
Vyr::StrongRef<T> LoadTree(const std::vector<uint8_t>& bytes) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  Vyr::BasicSerializator serializator(file.Get());
  Vyr::Object* loaded = serializator.LoadHierarchy(nullptr, true);
  Vyr::StrongRef<T> out(Vyr::Cast<T>(loaded));
  if (loaded) loaded->Release();
  return out;
}

template <class T>
Vyr::StrongRef<T> Reload(Vyr::Object* object) {
  return LoadTree<T>(SaveObjectTree(object));
}

inline EmwTownCameraFrame* AddCamera(EmwTown* town, const std::string& name, Vyr::Point3D<float> at) {
  auto* frame = new EmwTownCameraFrame(name);
  frame->position = at;
  town->InsertObject(frame, EmwTown::CAMERA_FRAMES, 1);
  return frame;
}

inline EmwTownBillboardFrame* AddFrame(EmwTownBillboard* billboard, EmwTownCameraFrame* master,
                                       Vyr::Point3D<float> at, float fog = 0, float width = 100, float height = 50) {
  auto* frame = new EmwTownBillboardFrame("frame");
  frame->SetMasterFrame(master);
  frame->position = at;
  frame->fogPower = fog;
  frame->width = width;
  frame->height = height;
  billboard->InsertObject(frame, EmwTownBillboard::FRAMES, 1);
  return frame;
}

template <class T = EmwTownBillboard>
T* AddBillboard(EmwTown* town, const std::string& name) {
  auto* billboard = new T(name);
  town->InsertObject(billboard, EmwTown::BILLBOARDS, 1);
  return billboard;
}

// What the loader's after-load pass does for a tree built in code: children first, the town last.
inline void Link(EmwTown* town) {
  for (EmwTownBillboard* billboard : town->Billboards().Members()) {
    for (EmwTownBillboardFrame* frame : billboard->Frames().Members()) frame->AfterLoad();
    billboard->AfterLoad();
  }
  town->AfterLoad();
}

// A recording device, and polygon textures of small rectangles under the town's folder.
class TownRenderTest : public RenderTest::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_TRUE(Start());
  }
  // What the test made goes before the root and its managers.
  void TearDown() override {
    Forget();
    kept_.clear();
    RendererTest::TearDown();
  }
  virtual void Forget() {}
  // A texture "textures\\town_poly\\<file>" of `count` polygons after the whole-texture one: polygon
  // i is a 4 x 4 square at (4 (i - 1), 0).
  Vyr::PolygonTexture* MakePolygons(const std::string& file, int count) {
    auto* texture = new Vyr::Texture("textures\\town_poly\\" + file + ".tex");
    EXPECT_TRUE(texture->CreateEmpty(256, 16));
    Vyr::StrongRef<Vyr::PolygonTexture> polygons(new Vyr::PolygonTexture("textures\\town_poly\\" + file));
    polygons->SetTexture(texture);
    for (int i = 1; i <= count; ++i) {
      const int x = 4 * (i - 1);
      polygons->RegisterPolygon({{x, 0}, {x, 4}, {x + 4, 4}, {x, 0}, {x + 4, 4}, {x + 4, 0}});
    }
    Vyr::PolygonTextureManager::Instance()->InsertObject(polygons.Get());
    kept_.push_back(polygons);
    return polygons.Get();
  }
  // The town drawn once; the draws it made. They point into the device's log, valid until its next
  // call: the frame is ended before they are taken.
  std::vector<const d3d9::RecordedCall*> DrawTown(EmwTown* town) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    device->ClearLog();
    town->Render(0);
    DX8::FlushBatch(false);
    DX8::EndRendering();
    return device->Draws();
  }

  std::vector<Vyr::StrongRef<Vyr::PolygonTexture>> kept_;
};

}  // namespace TownTest
