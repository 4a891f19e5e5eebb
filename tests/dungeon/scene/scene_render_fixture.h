#pragma once
// A dungeon scene drawn on the recording device: board objects and hooks that draw one quad of their
// own colour each, so that the order of the passes reads straight from the recorded draws.
#include <map>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/render_fixture.h"

namespace DungeonTest {

// A small quad of one colour at a world point.
inline void MarkQuad(uint32_t colour, float x = 0, float y = 0) {
  DX8::Quad quad{{{x, y, 0, colour, 0, 0},
                  {x + 4, y, 0, colour, 1, 0},
                  {x + 4, y + 4, 0, colour, 1, 1},
                  {x, y + 4, 0, colour, 0, 1}}};
  DX8::AddQuad(quad);
}

// A board object that draws a quad of its colour (plus the pass in the low byte) in every pass.
class PaintedObj : public ProbeObj {
 public:
  PaintedObj(float px, float py, uint32_t objectFlags, uint32_t objectColour)
      : ProbeObj(px, py, objectFlags), colour(objectColour) {}
  void Render(float, EmwDungeonBase*) override { MarkQuad(colour | 0x01); }
  void RenderFront(float, EmwDungeonBase*) override { MarkQuad(colour | 0x02); }
  void RenderBack(float, EmwDungeonBase*) override { MarkQuad(colour | 0x03); }
  void RenderTop(float, EmwDungeonBase*) override {
    MarkQuad(colour | 0x04);
    if (onTop) onTop();
  }
  void RenderFloor(float, EmwDungeonBase*) override { MarkQuad(colour | 0x05); }
  void RenderLight(float, EmwDungeonBase*) override { ++lightDraws; }
  float GetLightFactor() override { return lightFactor; }
  uint32_t colour;
  int lightDraws = 0;
  float lightFactor = 1.0f;
  std::function<void()> onTop;
};

// A scene whose hooks draw marks and keep the lists they were given.
class HookedScene : public EmwDungeonBase {
 public:
  using EmwDungeonBase::EmwDungeonBase;
  static constexpr uint32_t kPhaseColour = 0xFF10FF00u;
  void RenderPhase(int phase) override {
    phases.push_back(phase);
    MarkQuad(kPhaseColour | uint32_t(phase));
  }
  void OnObjectListsBuilt(std::vector<EmwDungObj*>& floor, std::vector<EmwDungObj*>& upper,
                          std::vector<EmwDungObj*>& main, std::vector<EmwDungObj*>& front,
                          std::vector<EmwDungObj*>& overlay) override {
    lists = {floor, upper, main, front, overlay};
  }
  std::vector<int> phases;
  std::vector<std::vector<EmwDungObj*>> lists;
};

// An app object of the effect group that draws its mark.
class MarkEffect : public Vyr::AppObject {
 public:
  static constexpr uint32_t kColour = 0xFF20EE00u;
  MarkEffect() : AppObject("mark") {}
  int Render(Vyr::VyrTime) override {
    MarkQuad(kColour);
    return 1;
  }
};

class SceneRenderTest : public RenderTest::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    EmwSoundOutput::Set(&sounds);
    ASSERT_TRUE(Start());
    // The light texture with sprites up to the two light sprites.
    sprites = new Vyr::Texture(EmwDungeonBase::kSceneTexture);
    sprites->CreateEmpty(64, 64);
    for (int i = 1; i <= 6; ++i) sprites->AddSprite(0, 0, 16, 16);
    Vyr::TextureManager::Get()->InsertObject(sprites.Get());
    scene = new HookedScene("render scene");
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    scene.Reset();
    OrvSharedRenderTarget<0>::GetInstance()->ReleaseTarget();
    OrvSharedRenderTarget<2>::GetInstance()->ReleaseTarget();
    sprites.Reset();
    EmwSoundOutput::Set(nullptr);
    RendererTest::TearDown();
  }
  void FloorGrid(uint16_t width, uint16_t height) {
    scene->AllocateGrid(width, height);
    for (int cx = 0; cx < width; ++cx)
      for (int cy = 0; cy < height; ++cy) scene->GetCell(cx, cy)->floor = scene->GetCell(cx, cy)->savedFloor = 1;
  }
  // 2 x 2 floor sectors, the camera on their centre.
  void SmallBoard() {
    FloorGrid(2, 2);
    scene->cameraX = 400;
    scene->cameraY = 400;
  }
  Vyr::StrongRef<PaintedObj> Paint(float x, float y, uint32_t flags, uint32_t colour) {
    Vyr::StrongRef<PaintedObj> o(new PaintedObj(x, y, flags, colour));
    EXPECT_TRUE(scene->InsertDungObj(o.Get(), false));
    return o;
  }
  // One quad of a colour on a layer of a sector.
  void LayerQuad(int cx, int cy, int layer, uint32_t colour) {
    auto& v = scene->GetCell(cx, cy)->layerVertices[layer];
    for (int k = 0; k < 4; ++k) v.push_back(DX8::Vertex{float(k), 0, 0, colour, 0, 0});
  }
  // Ends the frame under way, if any, and begins a new one with nothing recorded.
  void NewFrame() {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    BeginFrame2D();
  }
  // Draws one frame and returns the recorded draws from it.
  std::vector<const d3d9::RecordedCall*> Frame(float frameValue = 0.016f) {
    NewFrame();
    scene->Render(frameValue);
    DX8::FlushBatch(false);
    return device->Draws();
  }
  // The colour of every quad drawn, in order, across the draws.
  static std::vector<std::pair<uint32_t, const d3d9::RecordedCall*>> Quads(
      const std::vector<const d3d9::RecordedCall*>& draws) {
    std::vector<std::pair<uint32_t, const d3d9::RecordedCall*>> out;
    for (const d3d9::RecordedCall* d : draws)
      for (size_t i = 0; i + 3 < d->vertices.size(); i += 4) out.emplace_back(d->vertices[i].color, d);
    return out;
  }

  RecordingSoundOutput sounds;
  Vyr::StrongRef<Vyr::Texture> sprites;
  Vyr::StrongRef<HookedScene> scene;
};

}  // namespace DungeonTest
