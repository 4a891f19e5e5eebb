/*
 * Draws one avatar picture with the marks of its state and turns the mouse over it into activation
 * events, tooltips and a sweeping band of light. The constructor loads the fixed textures and
 * SetAvatar picks the picture. UpdateWidget then refreshes the hover and shine fields, which
 * RenderWidget reads to choose what to draw on top. The public flags and `state` are set by the
 * owner of the widget. Each texture field holds one reference, swapped through Hold and given back
 * in the destructor.
 */
#include "launcher/achievements/avatar_widget.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/achievements/achieve_list_widgets.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/game_info.h"
#include "launcher/core/meta_share.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"
#include "launcher/services/launcher_config_manager.h"

using namespace OrvAvatarWidgetsShared;
using Vyr::Point3D;

namespace {
constexpr const char* kLogoAtlas = "textures\\orv_logo.tex";
constexpr const char* kEffectsAtlas = "textures\\effects.tex";

// Key code 1 is the left mouse button in the Windows numbering.
bool LeftPressed() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  return input.IsKeyPressed(1);
}
}  // namespace

VYR_CLASS(AvatarWidget, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(AvatarWidget)

AvatarWidget::AvatarWidget(std::string name) : GUIWidget(std::move(name)) {
  // 128 by 128 is the size at which the sprites are drawn unscaled; RenderWidget scales from it.
  SetSize({128, 128});
  atlas_ = LoadTexture(OrvGUIDrawer::kAtlasName);
  default_ = LoadTexture(kDefaultImage);
  logo_ = LoadTexture(kLogoAtlas);
  effects_ = LoadTexture(kEffectsAtlas);
}

AvatarWidget::~AvatarWidget() {
  // Hold with null releases the old texture and clears the slot; a slot that was never filled is
  // left alone.
  for (Vyr::Texture** slot : {&image_, &atlas_, &default_, &logo_, &effects_}) Hold<Vyr::Texture>(*slot, nullptr);
}

// Only `unlocked` follows the base record, so the other public fields have to be set again after
// loading.
bool AvatarWidget::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeFlagRecord(GUIWidget::Serialize(s), s, kRecordVersion, &unlocked);
}

void AvatarWidget::SetAvatar(int32_t id, Vyr::Texture* texture, int32_t sprite) {
  avatarId = id;
  if (UsableTexture(texture)) {
    Hold(image_, texture);
    sprite_ = sprite;
  } else {
    Hold(image_, default_);
    sprite_ = 0;
  }
}

// Calling this during a sweep starts the band again from the left.
void AvatarWidget::StartShine() {
  shineRunning_ = true;
  shineProgress_ = 0;
}

int AvatarWidget::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  Vyr::GUIRect r = GetRect(offset);
  // The sensitive area reaches 4 units past each edge, the same margin as the pad highlight box in
  // RenderWidget.
  const Vyr::GUIRect hover{r.left - 4, r.top - 4, r.right + 4, r.bottom + 4};
  const bool inside = Vyr::IsMouseInRect(hover);
  bool clicked = false;
  // A locked avatar never counts as hovered, so it sends no event and starts no shine; its tooltip
  // depends on `inside` alone.
  hovered_ = unlocked && inside;
  if (hovered_ && LeftPressed()) {
    clicked = true;
    Vyr::StrongRef<AvatarWidget> hold(this);
    SendWidgetEvent(&Vyr::GUIEventActivated);
  }
  // One hover gives one shine. The trigger is armed again only when the pointer is away and no
  // sweep is running, so leaving and coming back during a sweep does not start another.
  if (!hovered_ && !shineRunning_) shineArmed_ = true;
  if (shineRunning_) {
    // A sweep lasts 0.4 units of dt, since 2.5 * 0.4 = 1.
    shineProgress_ += 2.5f * dt;
    if (shineProgress_ > 1) {
      shineProgress_ = 0;
      shineRunning_ = false;
    }
  }
  if (shineOnHover && hovered_ && shineArmed_) {
    StartShine();
    shineArmed_ = false;
  }
  // Unlike the hover shine, this ignores the arming flag, so each click restarts the sweep.
  if (shineOnClick && clicked) StartShine();
  if (inside && !GetTooltipText().empty())
    if (Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance()) {
      Vyr::ToolTip* tip = system->BeginTooltip(static_cast<int>(r.left - 20), static_cast<int>(r.top + 22),
                                               GetTooltipWidth(), 100, nullptr, 0, GetTooltipPlacement(), 128);
      tip->AddText(OrvLocalizedText(GetTooltipText()), 0, 22, kWhite, nullptr, Vyr::ToolTipContainer::kDefaultMargin,
                   Vyr::ToolTipContainer::kDefaultMargin, Vyr::ToolTipContainer::kDefaultMargin,
                   Vyr::ToolTipContainer::kDefaultMargin, 1.2f);
    }
  return 1;
}

void AvatarWidget::DrawSprite(Vyr::Texture* texture, uint32_t sprite, uint32_t colour, float cx, float cy,
                              float scaleX, float scaleY, int blend) {
  // A texture without a device texture is skipped, so the callers can pass whatever they hold.
  if (!texture || !texture->GetDeviceTexture()) return;
  OrvDrawerParts::SetBlend(blend);
  texture->DrawEx(sprite, cx, cy, 0, scaleX, scaleY, 0, colour);
  if (blend != OrvDrawerParts::kBlendNormal) {
    // The batch is flushed while the special blend is still set; resetting the blend first would
    // draw the queued sprite with the normal one.
    DX8::FlushBatch(false);
    OrvDrawerParts::SetBlend(OrvDrawerParts::kBlendNormal);
  }
}

// Without shaders a light grey tint replaces the greyscale effect. The overlay is drawn after the
// greyscale scope has ended and so keeps its colours.
void AvatarWidget::DrawFrame(float cx, float cy, float scale, bool overlay) {
  if (DX8::ShadersSupported()) {
    DX8::GreyscaleScope greyscale;
    DrawSprite(atlas_, 110, kWhite, cx, cy, scale, scale, OrvDrawerParts::kBlendNormal);
  } else {
    DrawSprite(atlas_, 110, 0xFFC8C8C8u, cx, cy, scale, scale, OrvDrawerParts::kBlendNormal);
  }
  if (overlay) DrawSprite(atlas_, 114, kWhite, cx, cy, scale, scale, OrvDrawerParts::kBlendNormal);
}

void AvatarWidget::DrawBadge(float left, float top, float w, float h) {
  if (!showBadge) return;
  // The game's mark sits in the lower right corner over a dark shade.
  const float cx = left + w * 0.78f, cy = top + h * 0.84f, unit = w / 128.0f;
  // Takes the wanted size in screen units and divides by the sprite's own size to get the scale.
  // For a 128 wide item, 1.28 * w is 163.84, so a sprite 64 wide would be scaled by 2.56. An empty
  // sprite is skipped because it would divide by zero.
  auto shade = [&](uint32_t tint, float width, float height) {
    if (!effects_ || 6 >= effects_->GetSpriteCount()) return;
    const Vyr::SpriteRecord& s = effects_->GetSprite(6);
    if (s.width == 0 || s.height == 0) return;
    DrawSprite(effects_, 6, tint, cx, cy, width / static_cast<float>(s.width), height / static_cast<float>(s.height),
               OrvDrawerParts::kBlendNormal);
  };
  // Factors are relative to an item 128 wide: on one 64 wide, `unit` is 0.5 and every logo is
  // drawn at half its factor.
  auto logo = [&](uint32_t sprite, float factor) {
    DrawSprite(logo_, sprite, kWhite, cx, cy, factor * unit, factor * unit, OrvDrawerParts::kBlendNormal);
  };
  // `special` wins over the game id. With neither `special` nor game id 1 or 2, no mark is drawn.
  if (special) {
    shade(0xB4000000u, 1.28f * w, 0.832f * h);
    logo(20, 0.256f * 4);
    logo(26, 0.384f * 4);
    logo(27, 1);
  } else if (gameId == 1) {
    shade(0xE1000000u, 1.28f * w, 1.28f * h);
    logo(46, 0.1408f * 4);
    logo(47, 1);
  } else if (gameId == 2) {
    logo(51, 1);
    logo(50, 1);
  }
}

int AvatarWidget::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  const Vyr::Point2D<float> size = GetSize();
  const float cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const float sx = size.x / 128.0f, sy = size.y / 128.0f;
  const int normal = OrvDrawerParts::kBlendNormal, additive = OrvDrawerParts::kBlendAdditive;
  Vyr::EnsureAlphaBlend();
  // Each state draws from back to front, so the order of the calls decides what covers what. A
  // value outside the three known states draws no picture, only the shine and the children.
  if (state == kNone) {
    DrawSprite(default_, 0, 0xB2FFFFFFu, cx, cy, sx, sy, normal);
    DrawFrame(cx, cy, sx, true);
  } else if (state == kLocked && !researched) {
    DrawSprite(default_, 0, kWhite, cx, cy, sx, sy, normal);
    DrawFrame(cx, cy, sx, false);
  } else if (state == kLocked) {
    // The real picture shows through at about a fifth of its brightness (0x32 is 50 of 255), with
    // the lock marks added on top as light.
    DrawSprite(image_, static_cast<uint32_t>(sprite_), 0xFF323232u, cx, cy, sx, sy, normal);
    DrawSprite(atlas_, 110, kWhite, cx, cy, sx, sy, normal);
    DrawBadge(r.left, r.top, size.x, size.y);
    DrawSprite(atlas_, 111, 0x50FF8040u, cx, cy, sx, sy, additive);
    DrawSprite(atlas_, 168, 0xFFFFE27Eu, cx, r.bottom - 14 * sy, sx, sy, additive);
  } else if (state == kUnlocked) {
    DrawSprite(image_, static_cast<uint32_t>(sprite_), kWhite, cx, cy, sx, sy, normal);
    DrawSprite(atlas_, 110, kWhite, cx, cy, sx, sy, normal);
    DrawBadge(r.left, r.top, size.x, size.y);
    if (selected) {
      DrawSprite(atlas_, 111, 0x5000FF00u, cx, cy, sx, sy, additive);
      DrawSprite(atlas_, 171, 0xFF38FF02u, cx, r.bottom - 14 * sy, sx, sy, additive);
    }
    // With a pad there is no visible pointer to show the target, so a box marks the hovered
    // avatar.
    if (hovered_ && OrvDrawerParts::PadMode())
      if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance())
        drawer->DrawBox(r.left - 4, r.top - 4, size.x + 8, size.y + 8, 1, 1.0f);
  }
  if (shineRunning_) {
    // A diagonal band of light across the item, clipped to it.
    Vyr::ClipRectScope clip;
    clip.Narrow(r);
    // No texture may stay bound, because the quad is filled with plain vertex colour.
    Vyr::UnbindTexture();
    // For a 128 by 128 item the band is 32 wide and its lower edge lies 128 further right. At
    // progress 0 it starts at left - 256, fully outside; at 0.5 the top edge starts at left - 64
    // and the bottom edge at left + 64; at 1 it starts at left + 128, past the right side.
    const float travel = 3.0f * shineProgress_ * size.x, band = size.x * 0.25f;
    const float x0 = r.left - 2 * size.x + travel;
    DX8::Quad quad{{{x0, r.top, 0, 0x37FFFFFFu, 0, 0},
                    {x0 + band, r.top, 0, 0x37FFFFFFu, 0, 0},
                    {x0 + band + size.y, r.bottom, 0, 0x37FFFFFFu, 0, 0},
                    {x0 + size.y, r.bottom, 0, 0x37FFFFFFu, 0, 0}}};
    DX8::AddQuad(quad);
    // The clip is lifted before the children are drawn, so they may reach outside the item.
    clip.Restore();
  }
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}
