// The unfold transition: the frame is drawn into a full-screen picture and shown through a
// staggered grid of paper diamonds that flip open from the screen centre, each finished tile
// starting its free neighbours.
#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"

namespace {

// Half extents of a diamond 212 wide and 122 high. Rows lie half a height apart, and odd rows are
// shifted right by half a width, so the diamonds interlock.
constexpr float kHalfTileW = 106.0f, kHalfTileH = 61.0f;

// The column step depends on the parent's row parity because odd rows are shifted. Going
// down-right from column 2, row 3 leads to column 3, row 4: the centre moves from x 530 to 636,
// which is the foldX of 106.
struct Direction {
  int evenColumn, oddColumn, row;
  float foldX, foldY;
};
// Down-left, up-right, up-left, down-right of a tile, seen from the tile that starts them.
constexpr Direction kDirections[4] = {
    {-1, 0, 1, -kHalfTileW, kHalfTileH},
    {0, 1, -1, kHalfTileW, -kHalfTileH},
    {-1, 0, -1, -kHalfTileW, -kHalfTileH},
    {0, 1, 1, kHalfTileW, kHalfTileH},
};

// The two corners (of left, top, right, bottom) on the edge shared with the parent, per direction.
constexpr bool kHinge[4][4] = {
    {false, true, true, false},
    {true, false, false, true},
    {false, false, true, true},
    {true, true, false, false},
};

float TileCentreX(int column, int row) { return float(column) * 212.0f + ((row & 1) ? kHalfTileW : 0.0f); }
float TileCentreY(int row) { return float(row) * kHalfTileH; }

// The even-odd crossing test of a point against a polygon.
bool PointInPolygon(const int32_t (&xs)[4], const int32_t (&ys)[4], int32_t px, int32_t py) {
  bool inside = false;
  // Starting j at 3 closes the polygon with the edge from the last corner to the first. The first
  // test passes only when the two y values differ, so the division never meets a zero.
  for (int i = 0, j = 3; i < 4; j = i++) {
    if ((ys[i] > py) != (ys[j] > py) &&
        float(px) < float(py - ys[i]) * float(xs[j] - xs[i]) / float(ys[j] - ys[i]) + float(xs[i]))
      inside = !inside;
  }
  return inside;
}

double Random01() { return EmwRandom::VisualUniform(); }

}  // namespace

// Places outside the table count as free, as does every place once the table has been cleared.
bool EmwDungeonBase::IsUnfoldPlaceTaken(int column, int row) const {
  if (column < 0 || size_t(column) >= unfoldTable_.size()) return false;
  const std::vector<uint8_t>& rows = unfoldTable_[size_t(column)];
  return row >= 0 && size_t(row) < rows.size() && rows[size_t(row)] != 0;
}

void EmwDungeonBase::SetupUnfoldEffect() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "EmwDungeonBase::SetupUnfoldEffect()");
  // A transition that still runs is ended first, so its tiles and table are not lost.
  if (unfoldActive_ > 0 || !unfoldTiles_.empty() || !unfoldTable_.empty()) CleanupUnfoldEffect(false);
  const float screenW = EmwView::ScreenWidth(), screenH = EmwView::ScreenHeight();
  // A 1920 by 1080 screen gives 10 columns (9.06 + 1) and 18 rows (17.7 + 1), cut to whole
  // numbers.
  unfoldColumns_ = uint8_t(int32_t(screenW / 212.0f + 1.0f));
  unfoldRows_ = uint8_t(int32_t(screenH / 122.0f * 2.0f + 1.0f));
  unfoldTable_.assign(size_t(unfoldColumns_), std::vector<uint8_t>(size_t(unfoldRows_), 0));
  unfoldSpeedRamp_ = 0.4f;
  UpdateCamera(0);

  const float halfW = EmwView::HalfWidth(*this), halfH = EmwView::HalfHeight(*this);
  const float camX = float(cameraX), camY = float(cameraY);
  const float width = viewRight - viewLeft, height = viewBottom - viewTop;
  // The camera terms cancel out, leaving the middle of the view rectangle: 960 for edges at 0 and
  // 1920.
  const auto px = int32_t(width * (camX - (camX - halfW)) / (2.0f * halfW) + viewLeft);
  const auto py = int32_t(height * (camY - (camY - halfH)) / (2.0f * halfH) + viewTop);
  // Finds the tile under that middle point. For (960, 540) it is column 4, row 9, whose centre is
  // (954, 549).
  for (int row = 0; row < unfoldRows_; ++row) {
    for (int column = 0; column < unfoldColumns_; ++column) {
      const float x = TileCentreX(column, row), y = TileCentreY(row);
      const int32_t xs[4] = {int32_t(x - kHalfTileW), int32_t(x), int32_t(x + kHalfTileW), int32_t(x)};
      const int32_t ys[4] = {int32_t(y), int32_t(y - kHalfTileH), int32_t(y), int32_t(y + kHalfTileH)};
      if (!PointInPolygon(xs, ys, px, py)) continue;
      // The first tile has no parent, so its fold offsets are 0 and it starts at progress 0 with
      // speed 1.
      unfoldTiles_.push_back(new EmwUnfoldTile{x, y, 0, 0, 0, int8_t(column), int8_t(row), 0, 1.0f});
      unfoldTable_[size_t(column)][size_t(row)] = 1;
      unfoldActive_ = 1;
      return;
    }
  }
  Vyr::Log(Vyr::LOG_INFO, "unfolding point not found");
  unfoldActive_ = 0;
}

void EmwDungeonBase::UpdateUnfoldEffect(float dt) {
  if (unfoldActive_ <= 0) return;
  // The ramp starts at 0.4 and gains 0.5 a second, so it reaches full speed after 1.2 seconds.
  unfoldSpeedRamp_ = std::min(1.0f, unfoldSpeedRamp_ + dt * 0.5f);
  // Walks by index because the push_back below may move the vector's storage. The tile pointer
  // stays good, as each tile is allocated on its own.
  for (int i = int(unfoldTiles_.size()) - 1; i >= 0; --i) {
    EmwUnfoldTile* tile = unfoldTiles_[size_t(i)];
    const float before = tile->progress;
    tile->progress += dt * 8.0f * tile->speed * unfoldSpeedRamp_;
    // Only the update in which progress crosses 1 gets past here, so a tile leaves the active
    // count once and starts its neighbours once.
    if (!(before < 1.0f && tile->progress >= 1.0f)) continue;
    --unfoldActive_;
    const bool odd = (tile->row & 1) != 0;
    for (int d = 0; d < 4; ++d) {
      const Direction& dir = kDirections[d];
      const int column = tile->column + (odd ? dir.oddColumn : dir.evenColumn);
      const int row = tile->row + dir.row;
      if (column < 0 || column >= unfoldColumns_ || row < 0 || row >= unfoldRows_) continue;
      if (unfoldTable_[size_t(column)][size_t(row)]) continue;
      // With draws from 0 to 1, progress starts between -0.1 and 0 and speed lies between 0.2 and
      // 1.3. The tile stays undrawn until its progress is above 0, which staggers the opening.
      const float delay = float(Random01() * 0.1 - 0.1);
      const float speed = float(Random01() * 1.1 + 0.2);
      unfoldTiles_.push_back(new EmwUnfoldTile{tile->x + dir.foldX, tile->y + dir.foldY, delay, dir.foldX, dir.foldY,
                                               int8_t(column), int8_t(row), d, speed});
      // Marked on creation, not on completion, so another neighbour finishing later cannot start a
      // second tile here.
      unfoldTable_[size_t(column)][size_t(row)] = 1;
      ++unfoldActive_;
    }
    // Drawing follows the vector's order, so lower rows are painted over the ones above them.
    std::sort(unfoldTiles_.begin(), unfoldTiles_.end(),
              [](const EmwUnfoldTile* a, const EmwUnfoldTile* b) { return a->row < b->row; });
  }
  if (unfoldActive_ == 0) CleanupUnfoldEffect(false);
  // Input is blocked again on each update until the ramp is full, not until the last tile has
  // opened.
  if (unfoldSpeedRamp_ < 1.0f) {
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.blocked = 1;
    input.autoUnblock = 1;
  }
}

void EmwDungeonBase::RenderUnfoldEffect() {
  auto* picture = OrvSharedRenderTarget<2>::GetInstance();
  picture->End();
  Vyr::FillScreen(false, 0, 0xFF000000u);
  DX8::RenderTarget* target = picture->renderTarget;
  if (!target || !target->texture) return;
  const float screenW = EmwView::ScreenWidth(), screenH = EmwView::ScreenHeight();
  // The share of the texture that the screen covers: a 1920 wide screen in a 2048 wide texture
  // gives 0.9375.
  const float su = screenW / float(target->textureWidth), sv = screenH / float(target->textureHeight);
  DX8::SetTexture(target->texture);
  DX8::SetBlendMode(1);
  for (const EmwUnfoldTile* tile : unfoldTiles_) {
    if (tile->progress <= 0) continue;
    const float h = std::min(tile->progress, 1.0f);
    const uint32_t g = uint32_t(int32_t(h * 255.0f));
    // An easing curve from 0 to 1 that overshoots on the way: h = 0.5 gives about 1.09. The angle
    // then passes 90 degrees and drop turns negative, so the free corners rise a little above
    // their place before settling.
    const float e = (h - 1) * (h - 1) * ((h - 1) * 2.70158f + 1.70158f) + 1;
    const float angle = e * 3.14159265f / 2;
    const float shift = 1 - std::sin(angle), drop = 50 * std::cos(angle);
    const float cornerX[4] = {tile->x - kHalfTileW, tile->x, tile->x + kHalfTileW, tile->x};
    const float cornerY[4] = {tile->y, tile->y - kHalfTileH, tile->y, tile->y + kHalfTileH};
    const bool* hinge = kHinge[tile->direction & 3];
    const uint32_t grey = g << 16 | g << 8 | g;
    DX8::Quad shadow, face;
    for (int k = 0; k < 4; ++k) {
      float x = cornerX[k], y = cornerY[k];
      // Hinge corners stay on the parent's edge. Free corners start pulled back by the whole fold
      // offset and 50 lower, and reach their place as shift and drop fall to 0.
      if (!hinge[k]) {
        x -= shift * tile->foldX;
        y -= shift * tile->foldY;
        y += drop;
      }
      // Taken from the corner's final place, not the moved one, so the picture is squeezed while
      // the tile folds and fits the screen exactly once it is open.
      const float u = cornerX[k] / screenW * su, v = cornerY[k] / screenH * sv;
      const uint32_t shadowColour =
          !hinge[k] ? 0xFF000000u | grey : (tile->direction == 3 ? 0x00000000u : 0xFF000000u);
      shadow.v[k] = DX8::Vertex{x, y + 3.0f, 0, shadowColour, u, v};
      face.v[k] = DX8::Vertex{x, y, 0, !hinge[k] ? 0xFF000000u | grey : g << 24 | grey, u, v};
    }
    // The shadow is drawn without a texture, 3 units lower and before the face, so the face covers
    // all but its edge.
    DX8::SetTexture(nullptr);
    DX8::AddQuad(shadow);
    DX8::SetTexture(target->texture);
    DX8::AddQuad(face);
  }
}

void EmwDungeonBase::CleanupUnfoldEffect(bool) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "EmwDungeonBase::CleanupUnfoldEffect()");
  // The vector owns its tiles, so they are deleted before it is cleared.
  for (EmwUnfoldTile* tile : unfoldTiles_) delete tile;
  unfoldTiles_.clear();
  unfoldTable_.clear();
  unfoldActive_ = 0;
}
