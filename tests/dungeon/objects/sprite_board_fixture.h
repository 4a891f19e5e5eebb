#pragma once
// A small floor board drawn on the recording device, with sprite sheets whose every sprite is a 2 x 2
// pixel cell of its own, so that each drawn quad reads back as the sprite, place, size, turn, colour
// and blending it was drawn with.
#include <cmath>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/scene/scene_render_fixture.h"

namespace DungeonTest {

// One sprite quad as drawn: the sprite (from its texture coordinates), the texture bound, the
// centre on screen (the draw's transforms applied), the sprite's scales and turn before the
// transform, the colour of its first corner, its colour operation and whether it was blended
// additively.
struct DrawnSprite {
  uint32_t sprite;
  const void* texture;
  float x, y;
  float scaleX, scaleY;
  float angle;
  uint32_t colour;
  uint32_t colorOp;
  bool additive;
};

class SpriteBoardTest : public SceneRenderTest {
 protected:
  static constexpr int kSpritesPerRow = 32;  // 2 x 2 pixel cells on a 64 pixel square: 1024 sprites
  static constexpr int kSheetSprites = kSpritesPerRow * kSpritesPerRow;

  void SetUp() override {
    SceneRenderTest::SetUp();
    sprites->Sprites().clear();
    FillSheet(sprites.Get());
    SmallBoard();
    // A view of 1000 x 500 pixels around the camera.
    scene->viewLeft = 0;
    scene->viewTop = 0;
    scene->viewRight = 1000;
    scene->viewBottom = 500;
    Vyr::SharedRandomEngine().seed(1234);
    Vyr::VisualRandomEngine().seed(1234);
  }
  void TearDown() override {
    sheets.clear();
    SceneRenderTest::TearDown();
  }
  static void FillSheet(Vyr::Texture* texture) {
    for (int i = int(texture->GetSpriteCount()); i < kSheetSprites; ++i) {
      const int c = i % kSpritesPerRow, r = i / kSpritesPerRow;
      texture->AddSprite(2 * c, 2 * r, 2 * c + 2, 2 * r + 2);
    }
  }
  // A sheet that the texture manager hands out under the name.
  Vyr::Texture* Sheet(const std::string& name) {
    Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
    texture->CreateEmpty(64, 64);
    texture->Sprites().clear();
    FillSheet(texture.Get());
    Vyr::TextureManager::Get()->InsertObject(texture.Get());
    sheets.push_back(texture);
    return texture.Get();
  }
  // Every quad drawn since the last call.
  std::vector<DrawnSprite> Drawn() {
    DX8::FlushBatch(false);
    std::vector<DrawnSprite> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      // The 2D transform rides in the view matrix, after the world matrix.
      const d3d9::D3DXMATRIX m = draw->state->world * draw->state->view;
      const bool additive = draw->state->RenderState(d3d9::D3DRS_DESTBLEND) == d3d9::D3DBLEND_ONE;
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        const d3d9::RecordedVertex* v = &draw->vertices[i];
        float minU = v[0].u, minV = v[0].v, cx = 0, cy = 0;
        for (int k = 0; k < 4; ++k) {
          minU = std::min(minU, v[k].u);
          minV = std::min(minV, v[k].v);
          cx += v[k].x / 4;
          cy += v[k].y / 4;
        }
        const auto c = uint32_t(std::lround(minU * kSpritesPerRow)), r = uint32_t(std::lround(minV * kSpritesPerRow));
        DrawnSprite d;
        d.sprite = r * kSpritesPerRow + c;
        d.texture = draw->state->textures[0];
        d.x = cx * m._11 + cy * m._21 + m._41;
        d.y = cx * m._12 + cy * m._22 + m._42;
        d.scaleX = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y) / 2;
        d.scaleY = std::hypot(v[3].x - v[0].x, v[3].y - v[0].y) / 2;
        d.angle = std::atan2(v[1].y - v[0].y, v[1].x - v[0].x);
        d.colour = v[0].color;
        d.colorOp = draw->state->StageState(0, d3d9::D3DTSS_COLOROP);
        d.additive = additive;
        out.push_back(d);
      }
    }
    device->ClearLog();
    return out;
  }
  // Draws one pass of an object in a fresh frame and returns what it drew.
  template <class Pass>
  std::vector<DrawnSprite> DrawPass(Pass pass) {
    NewFrame();
    pass();
    return Drawn();
  }
  // Only the quads of one sprite.
  static std::vector<DrawnSprite> OfSprite(const std::vector<DrawnSprite>& drawn, uint32_t sprite) {
    std::vector<DrawnSprite> out;
    for (const DrawnSprite& d : drawn)
      if (d.sprite == sprite) out.push_back(d);
    return out;
  }
  // Updates the object in steps of dt for the time given, as the scene would.
  template <class T>
  void Run(T* object, float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
      scene->lastFrameStep = dt;
      object->UpdateObj(dt, scene.Get());
    }
  }
  template <class T>
  std::vector<T*> ObjectsOf() {
    return ObjectsIn<T>(scene.Get());
  }
  // Makes an object through its class's registered factory, as a dungeon load does.
  template <class T>
  static Vyr::StrongRef<T> Made() {
    return Vyr::StrongRef<T>(Vyr::Cast<T>(T::StaticClass()->CreateRefInstance()));
  }
  // Makes a saved object's class by its registered name, as a dungeon load does.
  template <class T>
  Vyr::StrongRef<T> Made(const char* name) {
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    EXPECT_NE(cls, nullptr) << name;
    return Vyr::StrongRef<T>(cls ? Vyr::Cast<T>(cls->CreateRefInstance()) : nullptr);
  }

  std::vector<Vyr::StrongRef<Vyr::Texture>> sheets;
};

}  // namespace DungeonTest
