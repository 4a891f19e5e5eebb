// The scene's frame: background, tile layers, the board objects by pass and depth, effects, the
// unfold transition, lighting and the mixed-texture layer, over the sectors around the camera.
#include <algorithm>
#include <array>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace {

// The object lists of the frame; they keep their storage from frame to frame.
struct ObjectLists {
  // One object can stand in several lists. The pointers are not counted and the lists are cleared
  // at the next frame's gathering, not at the end of this one, so they must not be read between
  // frames.
  std::vector<EmwDungObj*> main, front, upper, overlay, floor;
};
ObjectLists& Lists() {
  static ObjectLists lists;
  return lists;
}

// Ascending y; equal y in address order, so the order is the same every frame.
bool DrawsBefore(const EmwDungObj* a, const EmwDungObj* b) {
  // A smaller y is drawn first, so an object at y 120 covers one at y 100.
  if (a->y != b->y) return a->y < b->y;
  return std::less<const EmwDungObj*>()(a, b);
}

void BindTexture(Vyr::Texture* texture) { DX8::SetTexture(texture ? texture->GetDeviceTexture() : nullptr); }

// Takes a counted reference on `texture` into `slot`, releasing what was there.
void HoldTexture(Vyr::Texture*& slot, Vyr::Texture* texture) {
  // The new reference is taken before the old one is released, so setting the texture already held
  // cannot free it in between. A null texture just empties the slot.
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

}  // namespace

void EmwDungeonBase::SetLayerTexture(int layer, Vyr::Texture* texture) {
  if (layer >= 0 && layer < EmwDungCell::kLayerCount) HoldTexture(layerTextures_[layer], texture);
}

void EmwDungeonBase::SetBackgroundTexture(Vyr::Texture* texture) { HoldTexture(backgroundTexture_, texture); }

int EmwDungeonBase::Render(Vyr::VyrTime frame) {
  MakeCurrent();
  if (!HasGrid()) {
    Vyr::FillScreen(false, 0, 0xFF000000u);
    return 1;
  }
  const float screenW = EmwView::ScreenWidth(), screenH = EmwView::ScreenHeight();
  const bool unfolding = IsUnfolding();
  // While unfolding, the passes below draw into a shared picture, which RenderUnfoldEffect takes
  // up after the effects.
  if (unfolding) {
    auto* picture = OrvSharedRenderTarget<2>::GetInstance();
    picture->Begin(uint32_t(screenW), uint32_t(screenH), DX8::IntRect{0, 0, int32_t(screenW), int32_t(screenH)});
    DX8::Clear(false, 1.0f, 0xFFFF0000u);
  }
  DX8::FlushBatch(false);
  DX8::SetClipRect(0, 0, 0, 0);
  ResetViewRect();

  const float zoomed = Zoom();
  // Puts the camera's board point at the centre of the view: with a centre of 640 and a zoom of 2,
  // a point 10 units right of the camera lands at 660. The centre is cut to whole pixels. Board y
  // is divided by verticalScale, as in the lighting pass.
  DX8::Translate(float(int32_t((viewLeft + viewRight) * 0.5f)), float(int32_t((viewTop + viewBottom) * 0.5f)));
  DX8::Scale(zoomed, zoomed);
  DX8::Translate(-float(cameraX), -float(cameraY) / verticalScale);
  DX8::FlushBatch(false);
  DX8::SetClipRect(viewLeft, viewTop, viewRight, viewBottom);
  DX8::SetClipping(true);

  const float halfW = EmwView::HalfWidth(*this), halfH = EmwView::HalfHeight(*this);
  // The window reaches past the visible edges, since an object is found by the sector that holds
  // it and not by the extent of its picture. Whatever lies outside the window is not gathered this
  // frame.
  const int x0 = EmwView::ClampSector((float(cameraX) - halfW - kSectorSize) / kSectorSize, gridWidth_);
  const int x1 = EmwView::ClampSector((float(cameraX) + halfW + kSectorSize) / kSectorSize, gridWidth_);
  const int y0 = EmwView::ClampSector((float(cameraY) - halfH - kSectorSize) / kSectorSize, gridHeight_);
  const int y1 = EmwView::ClampSector((float(cameraY) + halfH + 600.0f) / kSectorSize, gridHeight_);

  const bool phaseDrawn = DrawGround(unfolding, x0, y0, x1, y1);

  ObjectLists& lists = Lists();
  lists.main.clear();
  lists.front.clear();
  lists.upper.clear();
  lists.overlay.clear();
  lists.floor.clear();
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      for (EmwDungObj* o = Cell(cx, cy).objects; o; o = o->nextInCell) {
        // The tests are independent: an object with several pass flags is drawn once in each of
        // those passes.
        if (o->flags & EmwDungObj::FLAG_MAIN_PASS) lists.main.push_back(o);
        if (o->flags & EmwDungObj::FLAG_FRONT_PASS) lists.front.push_back(o);
        if (o->flags & EmwDungObj::FLAG_BACK_PASS) lists.upper.push_back(o);
        if (o->flags & EmwDungObj::FLAG_TOP_PASS) lists.overlay.push_back(o);
        if (o->flags & EmwDungObj::FLAG_FLOOR_PASS) lists.floor.push_back(o);
      }
    }
  }
  // The floor list is left out: it keeps the order of gathering and is walked backwards below.
  for (auto* list : {&lists.main, &lists.front, &lists.upper, &lists.overlay})
    std::sort(list->begin(), list->end(), DrawsBefore);
  // Called after the sort, so whatever it adds or moves stays where it put it.
  OnObjectListsBuilt(lists.floor, lists.upper, lists.main, lists.front, lists.overlay);

  // When DrawGround has already drawn phase 0, the path marks can be skipped as well: it does so
  // only if no sector in the window holds any.
  if (!phaseDrawn) {
    uint32_t footstepDark = 0, footstepGold = 0;
    GetFootstepColours(footstepDark, footstepGold);
    DrawPathMarks(frame, x0, y0, x1, y1, footstepDark, footstepGold, 1.0f, 1.0f, 0.0f, 0.0f);
    RenderPhase(0);
  }
  for (auto it = lists.floor.rbegin(); it != lists.floor.rend(); ++it) (*it)->RenderFloor(frame, this);
  for (int layer = 5; layer <= 8; ++layer) DrawLayer(layer, x0, y0, x1, y1);
  RenderPhase(1);
  for (EmwDungObj* o : lists.upper) o->RenderBack(frame, this);
  RenderPhase(2);
  for (EmwDungObj* o : lists.main) o->Render(frame, this);
  // Layer 7 comes a second time, now over the back and main objects but under the front ones.
  DrawLayer(7, x0, y0, x1, y1);
  for (EmwDungObj* o : lists.front) o->RenderFront(frame, this);

  // The effects of this group draw without the camera's transform. It is saved because the passes
  // after them need it again.
  d3d9::D3DXMATRIX world = DX8::GetTransform();
  DX8::ResetTransform();
  {
    // A snapshot: an effect that changes the group while it draws cannot break the walk.
    std::vector<Vyr::AppObject*> effects(effects_.Members().begin(), effects_.Members().end());
    // All references are taken before the first effect draws and dropped after the last, so an
    // effect removed by another one stays alive until the walk is over.
    for (Vyr::AppObject* e : effects) e->AddRef();
    for (Vyr::AppObject* e : effects) e->Render(frame);
    for (Vyr::AppObject* e : effects) e->Release();
  }
  DX8::SetTransform(world);

  if (unfolding) {
    RenderUnfoldEffect();
    DX8::SetTransform(world);
  }
  // Lighting multiplies over what has been drawn so far. The overlay objects and layer 9 come
  // after it and so are not darkened.
  RenderLighting(frame);
  for (EmwDungObj* o : lists.overlay) o->RenderTop(frame, this);
  // Called directly, past the visibility test in DrawLayer, hence the test here.
  if (layerVisible_[9]) DrawMixedLayer(x0, y0, x1, y1);

  DX8::FlushBatch(false);
  DX8::SetClipRect(0, 0, 0, 0);
  DX8::ResetTransform();
  return 1;
}

// Draws the backdrop, layers 0 to 4 and, where possible, phase 0, through a held picture that can
// be reused while its key stays the same. Returns true if phase 0 is already in it; otherwise the
// caller must draw the path marks and that phase.
bool EmwDungeonBase::DrawGround(bool unfolding, int x0, int y0, int x1, int y1) {
  const std::array<int, 4> window{x0, y0, x1, y1};
  bool withPhase = false;
  // withPhase is captured by reference, so the value counts that it has when the lambda runs:
  // still false on the straight path, decided further down for the held picture.
  const auto draw = [this, &window, &withPhase] {
    RenderBackground();
    for (int layer = 0; layer <= 4; ++layer) DrawLayer(layer, window[0], window[1], window[2], window[3]);
    if (withPhase) RenderPhase(0);
  };
  // The unfold draws the frame into its own picture, the rippling backdrop changes every frame, and
  // without a backdrop the whole screen is filled: those draw straight.
  if (unfolding || backgroundMode != 0 || !backgroundTexture_) {
    ground_.Release();
    draw();
    return false;
  }
  // The key has to cover everything that draw() reads. A new input to the ground must be added
  // here too, or an outdated picture stays on screen.
  EmwHeldPicture::Key& key = groundKey_;
  key.Clear();
  // The matrix carries the camera and the zoom. The camera position is in whole units, so a sway
  // of less than one unit leaves the key unchanged.
  const d3d9::D3DXMATRIX world = DX8::GetTransform();
  for (const auto& row : world.m)
    for (float value : row) key.Add(value);
  for (float value : {viewLeft, viewTop, viewRight, viewBottom, verticalScale}) key.Add(value);
  // Two 32-bit values share one entry: 3 and 5 give 0x0000000300000005. The casts to uint32_t keep
  // a negative value from spilling into the upper half.
  key.Add(uint64_t(uint32_t(gridWidth_)) << 32 | uint32_t(gridHeight_));
  key.Add(uint64_t(uint32_t(x0)) << 32 | uint32_t(y0));
  key.Add(uint64_t(uint32_t(x1)) << 32 | uint32_t(y1));
  key.Add(backgroundTexture_);
  // The device texture is keyed besides its owner, as it may be replaced while the owner stays the
  // same.
  key.Add(backgroundTexture_->GetDeviceTexture());
  for (int layer = 0; layer <= 4; ++layer) {
    key.Add(uint64_t(layerVisible_[layer]));
    key.Add(layerTextures_[layer]);
    key.Add(layerTextures_[layer] ? layerTextures_[layer]->GetDeviceTexture() : nullptr);
  }
  // The geometry in view: a sector's quads are only ever added, so its storage and count tell.
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      const EmwDungCell& cell = Cell(cx, cy);
      for (int layer = 0; layer <= 4; ++layer) {
        key.Add(cell.layerVertices[layer].data());
        key.Add(uint64_t(cell.layerVertices[layer].size()));
      }
    }
  }
  // Footprints fade in and glow between the ground and the floor phase, so they keep it out.
  bool footprints = false;
  for (int cy = y0; cy <= y1 && !footprints; ++cy)
    for (int cx = x0; cx <= x1 && !footprints; ++cx) footprints = !Cell(cx, cy).pathMarks.empty();
  // With footprints in view the phase is not even asked. Otherwise it receives the key, so that it
  // can add what its own drawing depends on.
  withPhase = !footprints && KeySteadyPhase(0, key);
  // Keeps a picture with the phase from being taken for one without it.
  key.Add(uint64_t(withPhase));
  ground_.Draw(key, viewLeft, viewTop, viewRight, viewBottom, draw);
  return withPhase;
}

void EmwDungeonBase::DrawLayer(int layer, int x0, int y0, int x1, int y1) {
  if (layer < 0 || layer >= EmwDungCell::kLayerCount || !layerVisible_[layer]) return;
  if (layer == 9) {
    DrawMixedLayer(x0, y0, x1, y1);
    return;
  }
  BindTexture(layerTextures_[layer]);
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      const std::vector<DX8::Vertex>& vertices = Cell(cx, cy).layerVertices[layer];
      // Four vertices in a row are read as one quad, and an incomplete rest is dropped: 10
      // vertices give 2 quads.
      if (vertices.size() >= 4)
        DX8::AddQuads(reinterpret_cast<const DX8::Quad*>(vertices.data()), uint32_t(vertices.size() / 4));
    }
  }
}

void EmwDungeonBase::DrawMixedLayer(int x0, int y0, int x1, int y1) {
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      EmwDungCell& cell = Cell(cx, cy);
      const auto* quads = reinterpret_cast<const DX8::Quad*>(cell.layerVertices[9].data());
      const size_t quadCount = cell.layerVertices[9].size() / 4;
      // A quad whose sector holds no (texture, blend mode) pair for it is not drawn: the pairs come
      // from the board's file and may fall short of its quads.
      const size_t drawable = std::min(quadCount, cell.layer9Textures.size());
      // 12 vertices make 3 quads; with 2 pairs the first two are drawn. They go out one by one,
      // since texture and blend mode can change from quad to quad.
      for (size_t k = 0; k < drawable; ++k) {
        Vyr::Texture* texture = cell.layer9Textures[k].first;
        // Holds the texture until its quad has been handed over.
        if (texture) texture->AddRef();
        DX8::SetBlendMode(int32_t(cell.layer9Textures[k].second));
        BindTexture(texture);
        DX8::AddQuads(&quads[k], 1);
        if (DX8::IsDeviceUsable()) DX8::SetBlendMode(1);
        if (texture) texture->Release();
      }
    }
  }
}

void EmwDungeonBase::RenderBackground() {
  if (!backgroundTexture_) {
    Vyr::FillScreen(false, 0, 0xFF000000u);
    return;
  }
  BindTexture(backgroundTexture_);
  const float texW = float(std::max<uint32_t>(1, backgroundTexture_->GetWidth()));
  const float texH = float(std::max<uint32_t>(1, backgroundTexture_->GetHeight()));
  // Mode 0 is a still picture and mode 1 the rippling grid below; any other mode draws nothing
  // here.
  if (backgroundMode == 0) {
    // The picture reaches 2000 units past the board on all sides; on the right that is the 5 extra
    // steps of 400.
    Vyr::DrawRectMapped(-2000.0f, -2000.0f, float((gridWidth_ + 5) * 400),
                        float(int32_t(float(gridHeight_) * 400.0f / verticalScale) + 2000), 0, 0xFFFFFFFFu, texW,
                        texH, 0, 0);
    return;
  }
  if (backgroundMode != 1) return;
  const float halfW = EmwView::HalfWidth(*this), halfH = EmwView::HalfHeight(*this);
  const float camX = float(cameraX), camY = float(cameraY);
  const float t = sceneTime;
  // The cast cuts towards zero, so an upper edge at -150 gives -0.5 and then row 0, which would
  // leave the strip above zero bare. The step back to row -1 covers it; for a small positive edge
  // it merely adds a row out of view.
  int rowStart = int(int32_t((camY - halfH - 50.0f) / 300.0f));
  if (rowStart <= 0) --rowStart;
  // The end is exclusive: a lower edge at 650 gives 3, so row 2 is the last and reaches to 900.
  const int rowEnd = 1 + int(int32_t((camY + halfH + 50.0f) / 300.0f));
  int columnStart = int(int32_t((camX - halfW) / 300.0f));
  if (columnStart <= 0) --columnStart;
  const int columnEnd = 1 + int(int32_t((camX + halfW) / 300.0f));
  // The same offset goes to all corners, so the texture drifts as a whole.
  const float u = -t * 15.0f / 512.0f, v = -t * 5.0f / 512.0f;
  // A corner depends only on its grid position and the time, so neighbouring quads get the same
  // point and shade and no gaps open between them. One value drives both: at -50 the corner moves
  // up by 50 and its grey falls from 200 to 150. The clamp keeps the grey within one byte, as it
  // is shifted into three colour channels.
  auto corner = [&](int c, int i, float du, float dv) {
    const float x = 300.0f * float(c), y = 300.0f * float(i) / verticalScale;
    const float value = 10.0f * Vyr::PerlinNoise3D(1.5f * t, x, y) - 100.0f * Vyr::PerlinNoise3D(x, y, 0.1f * t);
    const uint32_t grey = uint32_t(std::clamp(200 + int32_t(value), 0, 255));
    return DX8::Vertex{x, y + value, 0, 0xFF000000u | grey << 16 | grey << 8 | grey, u + du, v + dv};
  };
  for (int i = rowStart; i < rowEnd; ++i) {
    for (int c = columnStart; c < columnEnd; ++c) {
      DX8::Quad quad{{corner(c, i, 0, 0), corner(c + 1, i, 1, 0), corner(c + 1, i + 1, 1, 1), corner(c, i + 1, 0, 1)}};
      DX8::AddQuad(quad);
    }
  }
}
