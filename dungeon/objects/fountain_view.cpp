/*
 * Simulates and draws a fountain with liquid, glow, particle effects and a hover highlight.
 * UpdateObj eases the highlight and the liquid level and updates the figure and effects;
 * RenderBack and Render then draw from that state, back to front. The consumed flag drains the
 * level, stops the idle effect and turns hovering off. Loading restores the kind and the flag
 * first, because SetupEffects picks the effects from them.
 */
#include "dungeon/objects/fountain_view.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace {
// Creation by name yields nothing; fountains come from the default factory.
Vyr::Object* CreateNamedFountain(const char*) { return nullptr; }
Vyr::RefObj* CreateFountain() { return new EmwFountainView; }

// Per second, so the highlight takes 0.2 seconds to go fully on or off.
constexpr float kHighlightRate = 5.0f;
// Subtracting this bound keeps the clock small enough for a float to still resolve single frames.
constexpr float kTimeWrap = 10000.0f;
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;
constexpr const char* kSelectPart = "select";
constexpr const char* kConsumedState = "consumed";

// One row per fountain kind; the rows below must keep the order of the kind values, which index
// them.
struct KindEffects {
  const char* fill;
  const char* drink;  // none for rejuvenation fountains
  const char* idle;
};
constexpr KindEffects kEffects[EmwFountainView::KIND_COUNT] = {
    {"effects\\fountain_heal_fill_fx.vyr", "effects\\fountain_heal_drink_fx.vyr", "effects\\fountain_heal_idle_fx.vyr"},
    {"effects\\fountain_mana_fill_fx.vyr", "effects\\fountain_mana_drink_fx.vyr", "effects\\fountain_mana_idle_fx.vyr"},
    {"effects\\fountain_rejuv_fill_fx.vyr", nullptr, "effects\\fountain_rejuv_idle_fx.vyr"},
};
constexpr const char* kRejuvDrinkEffect = "effects\\fountain_rejuv_drink_fx.vyr";

// The liquid's clip window of each rejuvenation basin, around the fountain, and its lift.
constexpr float kBasinLeft[EmwFountainView::kBasinCount] = {-36, -36, -40};
constexpr float kBasinTop[EmwFountainView::kBasinCount] = {-140, -140, -160};
constexpr float kBasinRight[EmwFountainView::kBasinCount] = {36, 37, 36};
constexpr float kBasinBottom[EmwFountainView::kBasinCount] = {12, 32, 52};
constexpr float kBasinLift[EmwFountainView::kBasinCount] = {1, 0, -1};

using EmwView::ChannelByte;

// A running instance of the named effect, stopped when asked; none when the effect is unknown.
std::unique_ptr<Vyr::EffectInstanceBase> MakeEffect(const char* name, bool stopped) {
  std::unique_ptr<Vyr::EffectInstanceBase> instance = EmwNewEffectInstance(name);
  if (instance && stopped) instance->Stop();
  return instance;
}

// Clips drawing to a rectangle in drawing units; the clip in force before comes back at the end.
class DrawingClip {
 public:
  DrawingClip(float x1, float y1, float x2, float y2) {
    DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    // A clip counts as set when either x bound is non-zero.
    clipped_ = g.clipX1 != 0.0f || g.clipX2 != 0.0f;
    saved_[0] = g.clipX1;
    saved_[1] = g.clipY1;
    saved_[2] = g.clipX2;
    saved_[3] = g.clipY2;
    screenSpace_ = g.clipInScreenSpace != 0;
    // Sprites batched so far belong to the old clip and must be drawn before it changes.
    DX8::FlushBatch(false);
    if (screenSpace_) DX8::SetClipping(false);
    DX8::SetClipRect(x1, y1, x2, y2);
  }
  ~DrawingClip() {
    // The sprites drawn inside the clip are still batched here, so they are flushed before the
    // rectangle is reset. The clipping mode returns next and the saved rectangle last, and only if
    // there was one.
    DX8::FlushBatch(false);
    DX8::SetClipRect(0.0f, 0.0f, 0.0f, 0.0f);
    DX8::SetClipping(screenSpace_);
    if (clipped_) DX8::SetClipRect(saved_[0], saved_[1], saved_[2], saved_[3]);
  }
  DrawingClip(const DrawingClip&) = delete;
  DrawingClip& operator=(const DrawingClip&) = delete;

 private:
  float saved_[4];
  bool clipped_;
  bool screenSpace_;
};

void DrawEffect(Vyr::EffectInstanceBase* effect, float x, float y, float opacity) {
  if (!effect || !effect->GetEffect()) return;
  effect->ApplyPendingTime(0.0f, {x, y, 0.0f}, opacity);
  // An effect may leave its own blend mode behind, so the alpha mode the following sprites expect
  // is set again.
  if (!DX8::GraphicsState.deviceLost) DX8::SetBlendMode(kBlendAlpha);
}
}  // namespace

VYR_IMPLEMENT_CLASS(EmwFountainView, "EmwFountainView", &CreateNamedFountain, &CreateFountain, nullptr, nullptr,
                    VYR_BASE(EmwFountainView, EmwVisualBaseObj))

EmwFountainView::EmwFountainView() {
  radius = 20.0f;
  cellX = -1;
}

EmwFountainView::~EmwFountainView() = default;

void EmwFountainView::SetupEffects() {
  // An unknown kind falls back to the healing row rather than reading past the table.
  const KindEffects& names = kEffects[fountainKind < KIND_COUNT ? fountainKind : KIND_HEAL];
  fill_ = MakeEffect(names.fill, true);
  drink_ = MakeEffect(names.drink, true);
  rejuvDrink_ = MakeEffect(kRejuvDrinkEffect, true);
  // The fill and drink effects wait stopped, while the idle one runs at once unless the fountain
  // is already used up.
  idle_ = MakeEffect(names.idle, consumed);
}

void EmwFountainView::SetConsumed(bool value) {
  consumed = value;
  // The liquid does not vanish here: UpdateObj drains the level over the next second.
  if (consumed && idle_) idle_->Stop();
}

// Brightness of the figure as one channel: 128 when not highlighted, 255 when fully lit.
uint32_t EmwFountainView::Grey() const { return 128u + ChannelByte(Vyr::EaseInOutQuad(highlight) * 127.0f); }

bool EmwFountainView::UpdateObj(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return true;
  const bool lit = scene && scene->CanHighlight(this);
  highlight = std::clamp(highlight + (lit ? 1.0f : -1.0f) * kHighlightRate * dt, 0.0f, 1.0f);
  // At half speed the liquid's sine sway takes about 12.6 seconds for a full swing.
  time += 0.5f * dt;
  if (time > kTimeWrap) time -= kTimeWrap;

  const float step = EmwView::FrameStep(scene, dt);
  // Depth is divided by the scene's vertical scale for drawing; x is used as it is.
  const float drawY = y / EmwView::VerticalScale(scene);
  instance->Update(step, x, drawY);

  // The level fills or drains in one second and serves as the opacity of liquid and glow.
  level = std::clamp(level + (consumed ? -dt : dt), 0.0f, 1.0f);
  if (consumed)
    flags &= ~FLAG_HOVERABLE;
  else
    flags |= FLAG_HOVERABLE;

  const bool hovered = scene && scene->GetHoveredObject() == this;
  // The selection part is switched only when the hover changes, not on each frame.
  if (hovered != selected) {
    selected = hovered;
    instance->SetBodyPartShow(kSelectPart, selected, 0.0f);
  }

  for (Vyr::EffectInstanceBase* effect : {idle_.get(), fill_.get(), drink_.get(), rejuvDrink_.get()}) {
    if (!effect || !effect->GetEffect()) continue;
    effect->Update(step, 0.0f, {x, drawY - EffectLift(), 0.0f}, 1.0f);
  }
  return true;
}

void EmwFountainView::RenderBack(float dt, EmwDungeonBase* scene) {
  if (Vyr::HierHierarchyInstance* instance = GetInstance()) {
    const uint32_t g = Grey();
    instance->Render(dt, 0, Vyr::Color(0xFF000000u | g << 16 | g << 8 | g), false, x,
                     y / EmwView::VerticalScale(scene));
  }
}

void EmwFountainView::DrawLiquid(EmwDungeonBase* scene, float drawY) {
  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  // Both values index fixed tables below, so out-of-range ones draw nothing.
  if (!sprites || fountainKind >= KIND_COUNT || basin >= kBasinCount) return;
  const float v = EmwView::VerticalScale(scene);
  float lift = 0.0f;
  if (fountainKind == KIND_REJUVENATION) {
    // The clip object must live until the sprite is drawn, as its destructor flushes the batch and
    // restores the old clip. For basin 0 the window spans 72 units across and, before scaling, 152
    // in depth.
    DrawingClip clip(x + kBasinLeft[basin], (y + kBasinTop[basin]) / v, x + kBasinRight[basin],
                     (y + kBasinBottom[basin]) / v);
    lift = kBasinLift[basin];
    sprites->DrawEx(kLiquidSprites[fountainKind], x + 20.0f * std::sin(time), drawY - EffectLift() + lift, 0, 1.0f,
                    1.0f, 0, ChannelByte(level * 255.0f) << 24 | 0xFFFFFFu);
    return;
  }
  // The other kinds share one window, 85 units wide and tall enough to cut the swaying sprite only
  // at the sides.
  DrawingClip clip(x - 40.0f, (y - 400.0f) / v, x + 45.0f, (y + 400.0f) / v);
  sprites->DrawEx(kLiquidSprites[fountainKind], x + 20.0f * std::sin(time), drawY - EffectLift(), 0, 1.0f, 1.0f, 0,
                  ChannelByte(level * 255.0f) << 24 | 0xFFFFFFu);
}

void EmwFountainView::Render(float dt, EmwDungeonBase* scene) {
  Vyr::HierHierarchyInstance* instance = GetInstance();
  if (!instance) return;
  const uint32_t g = Grey();
  const Vyr::Color grey(0xFF000000u | g << 16 | g << 8 | g);
  const float drawY = y / EmwView::VerticalScale(scene);
  // The order matters: pass 1 of the figure, then the liquid, then the front sprite that covers
  // the liquid's edge, then glow and effects on top. Pass 0 was left to RenderBack.
  instance->Render(dt, 1, grey, false, x, drawY);
  DrawLiquid(scene, drawY);

  const float effectY = drawY - EffectLift();
  Vyr::HierHierarchy* hierarchy = instance->GetHierarchy();
  if (Vyr::Texture* front = hierarchy ? hierarchy->GetTexture() : nullptr)
    front->DrawEx(frontSprite, x, effectY, 0, 1.0f, 1.0f, 0, grey.argb);

  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  if (sprites && fountainKind < KIND_COUNT) {
    // The glow is added to what lies beneath it; alpha blending must return before the next
    // sprites.
    if (!DX8::GraphicsState.deviceLost) DX8::SetBlendMode(kBlendAdd);
    sprites->DrawEx(kGlowSprites[fountainKind], x, effectY, 0, 2.0f, 2.0f, 0,
                    ChannelByte(level * 255.0f) << 24 | kGlowColours[fountainKind]);
    if (!DX8::GraphicsState.deviceLost) DX8::SetBlendMode(kBlendAlpha);
  }

  // The idle effect dims with the figure and fades with the liquid: unlit and full it is drawn at
  // about half opacity. The fill and drink effects ignore both.
  DrawEffect(idle_.get(), x, effectY, static_cast<float>(g) / 255.0f * level);
  for (Vyr::EffectInstanceBase* effect : {fill_.get(), drink_.get(), rejuvDrink_.get()})
    DrawEffect(effect, x, effectY, 1.0f);
}

void EmwFountainView::OnPlaced(Vyr::Object*, EmwDungeonBase* scene, int) {
  if (!scene) return;
  const float r = radius;
  // Two blockers keep drops off the fountain: with radius 20, one of 40 by 40 at its position and
  // one of 30 by 40 placed 40 units further up.
  const float sizes[2][4] = {{x, y, 2 * r, 2 * r}, {x, y - 2 * r, 1.5f * r, 2 * r}};
  for (const auto& size : sizes) {
    Vyr::StrongRef<EmwDropColliderObj> collider(new EmwDropColliderObj);
    collider->SetPos(size[0], size[1]);
    collider->width = size[2];
    collider->height = size[3];
    scene->InsertDungObj(collider.Get(), false);
  }
}

bool EmwFountainView::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwVisualBaseObj::Serialize(s, scene)) return false;
  // The order of these fields is the record's layout, so loading and saving must go through them
  // alike.
  bool ok = s->Serialize32(&fountainKind, 1);
  ok = ok && s->Serialize32(&basin, 1);
  ok = ok && s->Serialize32(&frontSprite, 1);
  ok = ok && s->SerializeBools(&consumed, 1);
  // Range checks run on saving as well as loading and fail the record before a bad kind or basin
  // can reach the tables.
  if (!ok || fountainKind >= KIND_COUNT || basin >= kBasinCount) return false;
  if (s->IsLoading()) {
    if (consumed && GetInstance()) GetInstance()->SetState(kConsumedState, 0.0f);
    // Effects are not saved but built anew, after the kind and the consumed flag are known.
    SetupEffects();
  }
  return true;
}
