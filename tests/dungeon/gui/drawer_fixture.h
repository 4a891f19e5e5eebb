#pragma once
// The dungeon drawer on the recording device, with a GUI atlas whose sprite n sits in a cell of its
// own (so a quad's texture coordinates name the sprite it came from) and a paper texture.
#include <map>
#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "engine/render/graphics_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "tests/engine/render/texture_fixture.h"

namespace DrawerTest {

struct SpriteSize {
  int width = 10, height = 10, hotX = 0, hotY = 0;
};

constexpr int kAtlasSprites = 860;
constexpr int kCell = 40, kColumns = 25;
constexpr uint32_t kAtlasSide = 2048;

struct Quad {
  d3d9::RecordedVertex v[4];
  float Left() const { return v[0].x; }
  float Top() const { return v[0].y; }
  float Right() const { return v[2].x; }
  float Bottom() const { return v[2].y; }
};

class DrawerFixture : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    atlas = new Vyr::Texture(EmwGUIDrawerBase::kGuiTexture);
    ASSERT_TRUE(atlas->CreateEmpty(kAtlasSide, kAtlasSide));
    for (int id = 1; id < kAtlasSprites; ++id) {
      auto it = sizes.find(id);
      SpriteSize s = it == sizes.end() ? SpriteSize{} : it->second;
      int x = (id % kColumns) * kCell, y = (id / kColumns) * kCell;
      ASSERT_EQ(atlas->AddSpriteEx(x, y, x + s.width, y + s.height, s.hotX, s.hotY), id);
    }
    Vyr::TextureManager::Get()->InsertObject(atlas.Get());
    paper = new Vyr::Texture("textures\\paper_treat.tex");
    ASSERT_TRUE(paper->CreateEmpty(64, 32));
    Vyr::TextureManager::Get()->InsertObject(paper.Get());
    drawer = new EmwGUIDrawerBase;
    device->ClearLog();
  }
  void TearDown() override {
    drawer.Reset();
    atlas.Reset();
    paper.Reset();
    RenderFixture::TearDown();
  }

  // The sprite whose cell holds the quad's texture coordinates, or -1.
  int SpriteOf(const Quad& q) const {
    float u = 0, v = 0;
    for (const auto& p : q.v) u += p.u / 4, v += p.v / 4;
    int column = static_cast<int>(u * kAtlasSide) / kCell, row = static_cast<int>(v * kAtlasSide) / kCell;
    int id = row * kColumns + column;
    return id >= 1 && id < kAtlasSprites ? id : -1;
  }
  // Flushes and gives the quads drawn since the last call.
  std::vector<Quad> Quads() {
    std::vector<d3d9::RecordedVertex> v = Drawn();
    std::vector<Quad> out(v.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
      for (int k = 0; k < 4; ++k) out[i].v[k] = v[i * 4 + k];
    return out;
  }
  std::vector<Quad> QuadsOf(const std::vector<Quad>& quads, int sprite) const {
    std::vector<Quad> out;
    for (const Quad& q : quads)
      if (SpriteOf(q) == sprite) out.push_back(q);
    return out;
  }
  const Vyr::SpriteRecord& Sprite(int id) { return atlas->GetSprite(static_cast<uint32_t>(id)); }
  float U(int id, float texels) { return Sprite(id).left + texels / kAtlasSide; }

  // Sizes of the atlas's sprites other than 10 × 10 with the hot spot at the top left; set before
  // SetUp.
  std::map<int, SpriteSize> sizes;
  Vyr::StrongRef<Vyr::Texture> atlas, paper;
  Vyr::StrongRef<EmwGUIDrawerBase> drawer;
};

}  // namespace DrawerTest
