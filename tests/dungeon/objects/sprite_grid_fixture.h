#pragma once
// A scene whose sprite texture holds a grid of small sprites, each at a place of its own, so that a
// recorded quad tells which sprite was drawn, where, how big and in what colour.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/dungeon/scene/scene_render_fixture.h"

namespace DungeonTest {

// One sprite quad as drawn: the sprite's id (decoded from its texture coordinates), its centre,
// its width in sprite pixels times the scale, and its colour and colour operation.
struct DrawnSprite {
  uint32_t sprite;
  float x, y, scale;
  uint32_t colour;
  uint32_t colorOp;
};

class SpriteGridTest : public SceneRenderTest {
 protected:
  static constexpr int kSpritesPerRow = 32;  // 2 x 2 pixel sprites on a 64 pixel wide texture
  static constexpr int kSpriteCount = 700;

  void SetUp() override {
    SceneRenderTest::SetUp();
    for (int i = int(sprites->GetSpriteCount()); i < kSpriteCount; ++i) {
      const int c = i % kSpritesPerRow, r = i / kSpritesPerRow;
      sprites->AddSprite(2 * c, 2 * r, 2 * c + 2, 2 * r + 2);
    }
    SmallBoard();
    scene->viewRight = 1000;
    scene->viewBottom = 500;
  }
  // The sprite quads drawn since the last call; the log is cleared.
  std::vector<DrawnSprite> Drawn() {
    DX8::FlushBatch(false);
    std::vector<DrawnSprite> out;
    for (const d3d9::RecordedCall* draw : device->Draws())
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        const d3d9::RecordedVertex* v = &draw->vertices[i];
        float minU = v[0].u, minV = v[0].v, minX = v[0].x, maxX = v[0].x, sx = 0, sy = 0;
        for (int k = 0; k < 4; ++k) {
          minU = std::min(minU, v[k].u);
          minV = std::min(minV, v[k].v);
          minX = std::min(minX, v[k].x);
          maxX = std::max(maxX, v[k].x);
          sx += v[k].x / 4;
          sy += v[k].y / 4;
        }
        const auto c = uint32_t(std::lround(minU * kSpritesPerRow)), r = uint32_t(std::lround(minV * kSpritesPerRow));
        out.push_back({r * kSpritesPerRow + c, sx, sy, (maxX - minX) / 2, v[0].color,
                       draw->state->StageState(0, d3d9::D3DTSS_COLOROP)});
      }
    device->ClearLog();
    return out;
  }
  // The sprite quads of one draw call of an object.
  template <class T>
  std::vector<DrawnSprite> DrawnBy(T* object, void (T::*pass)(float, EmwDungeonBase*)) {
    NewFrame();
    (object->*pass)(0.0f, scene.Get());
    return Drawn();
  }
  template <class T>
  std::vector<T*> ObjectsOf() {
    return ObjectsIn<T>(scene.Get());
  }
  // Points at the view centre and lets the scene pick the object under the pointer.
  void HoverCentre() {
    root->GetInputState().cursorX = 500;
    root->GetInputState().cursorY = 250;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    scene->UpdateHoveredObject();
  }
};

}  // namespace DungeonTest
