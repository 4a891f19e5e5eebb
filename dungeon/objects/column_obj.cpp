/*
 * Runs a column from standing to stump on one number, the collapse timer. It rests at 2 while the
 * column stands; OnHit sets it to 1.25 on the last hit, and UpdateObj then counts it down to 0 and
 * calls ScatterDebris on the way. Render, DrawTop and TopAlpha read the timer to choose between an
 * upright top, a leaning one and none. Init must have loaded a texture before anything but the
 * shadow is drawn, and Serialize calls it again on loading.
 */
#include "dungeon/objects/column_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "dungeon/objects/static_sprite_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/load_texture.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/app/app_hooks.h"
#include "engine/core/object_serializator.h"
#include "engine/gui/widget.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace {
Vyr::RefObj* CreateColumn() { return new EmwColumnObj; }

constexpr int32_t kBlendAlpha = 1;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct ColumnLook {
  const char* texture;
  uint32_t base, top, floor;
};
// Indexed by the column type, so the order of the rows is part of the save format. A floor of 0
// means the look has no floor sprite.
constexpr ColumnLook kLooks[] = {
    {"textures\\maze.tex", 935, 936, 937},
    {"textures\\cat.tex", 156, 157, 0},
    {"textures\\hell.tex", 107, 108, 0},
};

constexpr uint32_t kThemedDebris[] = {501, 502, 503, 504, 505};
constexpr uint32_t kPlainDebris[] = {747, 748, 944, 945, 946, 947};
constexpr int kDebrisTries = 10;
constexpr float kDebrisSpacing = 20.0f;
constexpr float kDebrisClearance = 25.0f;
constexpr uint32_t kDebrisFlags = EmwDungObj::FLAG_MAIN_PASS | EmwDungObj::FLAG_SAVED | EmwDungObj::FLAG_PROP;
}  // namespace

VYR_IMPLEMENT_CLASS(EmwColumnObj, "EmwColumnObj", nullptr, &CreateColumn, nullptr, nullptr,
                    VYR_BASE(EmwColumnObj, EmwDungObj))

EmwColumnObj::EmwColumnObj() {
  cellX = -1;
  flags = FLAG_BLOCKING | FLAG_MAIN_PASS | FLAG_NO_FLOOR_TEST | FLAG_SAVED | FLAG_EFFECT_STEP | FLAG_UNSCALED |
          FLAG_FLOOR_PASS;
}

EmwColumnObj::~EmwColumnObj() = default;

// The type is stored before the range check, so an unknown one is still kept and saved although
// its look is not loaded.
void EmwColumnObj::Init(uint8_t columnType, Vyr::RandomEngine& random, float posX, float posY) {
  SetPos(posX, posY);
  type = columnType;
  if (type >= std::size(kLooks)) return;
  const ColumnLook& look = kLooks[type];
  Vyr::Texture* loaded = EmwLoadTexture(look.texture);
  texture_ = loaded;
  // texture_ holds a reference of its own by now, so the one that came from the loader is given
  // back.
  if (loaded) loaded->Release();
  baseSprite = look.base;
  topSprite = look.top;
  floorSprite = look.floor;
  // The number is thrown away, but drawing it moves the caller's sequence on; without it, later
  // draws from the same engine would change.
  if (type == 2) random.Next();
}

// The damage is ignored: each call costs one hit, so with three hits the first two crack the
// column and the third topples it. Once none are left the early return keeps the collapse from
// starting again.
int EmwColumnObj::OnHit(EmwDungeonBase* scene, int32_t, uint32_t) {
  if (hitsLeft <= 0) return 0;
  --hitsLeft;
  if (hitsLeft > 0) {
    if (scene) scene->PlayDungSoundByName(kCrackSound, x, y);
    return 0;
  }
  if (scene) scene->PlayDungSoundByName(kDestroySound, x, y);
  collapse = kCollapse;
  if (scene) scene->AddFxOnPos(kDebrisEffect, x, y + 30.0f);
  flags |= FLAG_NO_MISSILES;
  // About half the columns fall the other way. The direction is not saved.
  if (EmwRandom::VisualNext() % 100 < 50) fallDirection = -1.0f;
  return 0;
}

bool EmwColumnObj::HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) {
  Vyr::Texture* texture = texture_.Get();
  return HitTestSprite(scene, px, py, broad, precise, texture, baseSprite, 80, 1.0f, 1.0f) ||
         HitTestSprite(scene, px, py, broad, precise, texture, topSprite, 70, 1.0f, 1.0f);
}

bool EmwColumnObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  hoverTimer -= dt;
  // The hit test runs about ten times a second instead of on each update. Setting the timer to 0.1
  // rather than adding to it means one long frame causes a single test, not a run of them.
  if (hoverTimer <= 0) {
    const Vyr::Point2D<float> mouse = scene ? scene->GetMouseWorldPos() : Vyr::Point2D<float>{};
    hovered = scene && HitTest(scene, mouse.x, mouse.y, true, false);
    hoverTimer = 0.1f;
  }
  // A standing column sits at exactly 2 and is left alone. From 1.25 the top stays upright for
  // 0.25 s, debris falls at 0.55 s and the top is gone at 1.25 s.
  if (collapse > 0 && collapse < kIntact) {
    const float before = collapse;
    collapse = std::max(collapse - dt, 0.0f);
    // Comparing the values before and after catches the crossing once, even if a long frame jumps
    // from 0.8 to 0. A column loaded at 0 never crosses it, so it drops no second heap.
    if (before > kDebrisAt && collapse <= kDebrisAt) ScatterDebris(scene);
  }
  highlight = std::clamp(highlight + (hovered ? 4.0f : -3.0f) * dt, 0.0f, 1.0f);
  return true;
}

// Tries to place one piece of each sprite in the set, with up to ten random spots for each; a
// piece that finds no free spot is left out.
void EmwColumnObj::ScatterDebris(EmwDungeonBase* scene) {
  if (!scene) return;
  const bool themed = scene->tilesetKind != 0;
  const uint32_t* sprites = themed ? kThemedDebris : kPlainDebris;
  const size_t count = themed ? std::size(kThemedDebris) : std::size(kPlainDebris);
  EmwRandom::VisualNext();
  std::vector<Vyr::Point2D<float>> placed;
  for (size_t i = 0; i < count; ++i) {
    for (int attempt = 0; attempt < kDebrisTries; ++attempt) {
      // Draws between 0 and 1 put the piece within 60 of x on either side, and between y - 60 and
      // y + 25.
      const float v = static_cast<float>(EmwRandom::VisualUniform());
      const float u = static_cast<float>(EmwRandom::VisualUniform());
      const float px = x + u * 120.0f - 60.0f, py = y + v * 85.0f - 60.0f;
      if (!scene->IsPointOnFloor(px, py)) continue;
      const bool crowded = std::any_of(placed.begin(), placed.end(), [&](const Vyr::Point2D<float>& p) {
        const float dx = p.x - px, dy = p.y - py;
        return dx * dx + dy * dy < kDebrisSpacing * kDebrisSpacing;
      });
      if (crowded || scene->CircleHitsWall(kDebrisClearance, px, py) ||
          scene->FindBlockingObj(kDebrisClearance, px, py))
        continue;
      Vyr::StrongRef<EmwStaticSpriteObj> piece(new EmwStaticSpriteObj);
      piece->Setup(px, py, texture_.Get(), sprites[i], 1.0f);
      piece->radius = 10.0f;
      piece->flags = kDebrisFlags;
      scene->InsertDungObj(piece.Get(), false);
      // Only pieces that were really placed take part in the spacing test for the later ones.
      placed.push_back({px, py});
      break;
    }
  }
}

// Hovering a standing column feeds 1 - 0.6 = 0.4 into the easing. Below 1 the timer weakens the
// effect: at 0.5 the input is 0.7, so a falling top turns solid again even under the cursor.
uint32_t EmwColumnObj::TopAlpha() const {
  return static_cast<uint32_t>(255.0f * Vyr::EaseInOutQuad(1.0f - 0.6f * highlight * std::min(collapse, 1.0f)));
}

void EmwColumnObj::DrawTop(float drawY) {
  const uint32_t colour = TopAlpha() << 24 | 0x00FFFFFFu;
  if (!(collapse < kLeanStart)) {
    texture_->DrawEx(topSprite, x, drawY, 0.0f, 1.0f, 1.0f, 0.0f, colour);
    return;
  }
  // The leaning top is cut at the floor line so that it never shows below the stump.
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  // A rectangle whose two x values are both 0 counts as no clipping, so there is none to put back
  // afterwards.
  const bool clipped = g.clipX1 != 0.0f || g.clipX2 != 0.0f;
  const float saved[4] = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  const bool screenSpace = g.clipInScreenSpace != 0;
  // The rectangle below uses the same coordinates as the sprite, so screen-space clipping has to
  // be off while it applies.
  if (screenSpace) DX8::SetClipping(false);
  DX8::SetClipRect(x - 300.0f, drawY - 500.0f, x + 300.0f, drawY);
  // The lean grows to an eighth of a turn: 22.5 degrees at a timer of 0.5, close to 45 just before
  // the top vanishes.
  const float lean = (1.0f - collapse) * std::numbers::pi_v<float> / 4.0f * fallDirection;
  texture_->DrawEx(topSprite, x, drawY, lean, 1.0f, 1.0f, 0.0f, colour);
  // The batch must go out while the cut is in force; flushed later, the top would be drawn with
  // the restored clipping.
  DX8::FlushBatch(false);
  DX8::SetClipRect(0.0f, 0.0f, 0.0f, 0.0f);
  DX8::SetClipping(screenSpace);
  if (clipped) DX8::SetClipRect(saved[0], saved[1], saved[2], saved[3]);
}

void EmwColumnObj::Render(float, EmwDungeonBase* scene) {
  if (!texture_) return;
  const float drawY = y / EmwView::VerticalScale(scene);
  if (floorSprite) texture_->DrawEx(floorSprite, x, drawY, 0.0f, 2.0f, 2.0f, 0.0f, kWhite);
  texture_->DrawEx(baseSprite, x, drawY, 0.0f, 1.0f, 1.0f, 0.0f, kWhite);
  if (collapse > 0) DrawTop(drawY);
}

// Turns and stretches the shadow by the direction and distance of the focus object, with the
// distance counted in hundreds and capped at 4. At 200 away d is 2, which gives an alpha of 64 +
// 32 = 96 and a length factor of 2.16.
void EmwColumnObj::RenderFloor(float, EmwDungeonBase* scene) {
  EmwDungObj* focus = scene ? scene->GetFollowedObject() : nullptr;
  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  if (!focus || !sprites || kShadowSprite >= sprites->GetSpriteCount()) return;
  const float dx = focus->x - x, dy = focus->y - y;
  const float d = std::clamp(std::sqrt(dx * dx + dy * dy) / 100.0f, 0.0f, 4.0f);
  const float angle = std::atan2(dy, dx) - std::numbers::pi_v<float> / 2.0f;
  const uint32_t alpha = static_cast<uint32_t>((1.0f - 0.25f * d) * 128.0f) + 0x20;
  Vyr::SpriteRecord& shadow = sprites->GetSprite(kShadowSprite);
  // The record belongs to the shared scene texture and is edited in place, so the old hot spot
  // must be restored after the draw or other uses of the sprite would shift.
  const int16_t hotX = shadow.hotX, hotY = shadow.hotY;
  // The shadow grows from the column's foot: for this draw its hot spot is its bottom middle.
  shadow.hotX = static_cast<int16_t>(shadow.width / 2);
  shadow.hotY = static_cast<int16_t>(shadow.height);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const float v = EmwView::VerticalScale(scene);
  // The squash is applied through the transform, not by dividing y, so that the shadow is
  // flattened after it has been rotated.
  DX8::Scale(1.0f, 1.0f / v);
  sprites->DrawEx(kShadowSprite, x, y, -angle, baseSprite == 156 ? 1.8f : 1.6f, 0.72f * d + 0.72f, 0.0f,
                  alpha << 24 | 0x141414u);
  DX8::SetTransform(saved);
  shadow.hotX = hotX;
  shadow.hotY = hotY;
  DX8::SetBlendMode(kBlendAlpha);
}

// The view's width over height stands in for the scene's vertical scale. The top is drawn upright
// and opaque whatever the collapse timer says.
void EmwColumnObj::RenderPreview(float, const Vyr::GUIRect& view) {
  const float width = view.right - view.left, height = view.bottom - view.top;
  if (!texture_ || !(width > 0 && height > 0)) return;
  const float drawY = y / (width / height);
  if (floorSprite) texture_->DrawEx(floorSprite, x, drawY, 0.0f, 2.0f, 2.0f, 0.0f, kWhite);
  texture_->DrawEx(baseSprite, x, drawY, 0.0f, 1.0f, 1.0f, 0.0f, kWhite);
  texture_->DrawEx(topSprite, x, drawY, 0.0f, 1.0f, 1.0f, 0.0f, kWhite);
}

bool EmwColumnObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  // The timer is written as its raw 32 bits. One between 1 and 1.25 is kept on loading, and the
  // collapse carries on from there.
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(&hitsLeft), 1) ||
      !s->Serialize32(reinterpret_cast<uint32_t*>(&collapse), 1) || !s->SerializeBytes(&type, 1))
    return false;
  if (s->IsLoading()) {
    // A column saved while its top fell is restored lying down.
    if (collapse < kLeanStart) collapse = 0.0f;
    // This must follow the base record, which supplies x and y, and the type read above.
    Init(type, Vyr::SharedRandomEngine(), x, y);
  }
  return true;
}
