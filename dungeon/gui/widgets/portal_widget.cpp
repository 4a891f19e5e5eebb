/*
 * Shows one effect instance, created and stepped once in the constructor. UpdateWidget tests the
 * mouse against GetRect, advances the effect and moves the glow between 0 and 1; RenderWidget
 * turns that glow into a halo drawn before the normal effect. The effect can be null, and then the
 * widget still tracks hover and glow but draws no portal.
 */
#include "dungeon/gui/widgets/portal_widget.h"

#include <algorithm>

#include "engine/fx/effect_manager.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace {
constexpr float kWidth = 129.0f, kHeight = 159.0f;
constexpr float kFirstStep = 0.017f;
constexpr int32_t kBlendAlpha = 1;
}  // namespace

VYR_CLASS(EmwPortalWidget, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwPortalWidget)

EmwPortalWidget::EmwPortalWidget(std::string name, Vyr::Point3D<float> position)
    : Vyr::GUIWidget(std::move(name), position, std::string(), 0, false) {
  SetSize({kWidth, kHeight});
  effect_ = Vyr::EffectManager::Get()->CreateObjInstance(kEffect, "portal", {0, 0, 0}, false, false);
  if (effect_) effect_->Update(kFirstStep);
}

EmwPortalWidget::~EmwPortalWidget() { effect_.Reset(); }

Vyr::GUIRect EmwPortalWidget::GetRect(Vyr::Point3D<float> offset) {
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  // With a zero offset, position (100, 100) and size 129 x 159, this gives left 35.5, top -49,
  // right 164.5 and bottom 110.
  const float left = offset.x + p.x - size.x / 2, top = offset.y + p.y - (size.y - 10);
  return {left, top, left + size.x, top + size.y};
}

int EmwPortalWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  hovered_ = Vyr::IsMouseInRect(GetRect(offset));
  if (effect_) effect_->Update(dt);
  // The glow fills in 1/8 of a time unit and fades in 1/4: a step of 0.05 adds 0.4 or takes off
  // 0.2.
  glow_ = std::clamp(glow_ + (hovered_ ? kGlowInRate : -kGlowOutRate) * dt, 0.0f, 1.0f);
  return 1;
}

int EmwPortalWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int) {
  DX8::FlushBatch(false);
  DX8::SetClipRect(0, 0, 0, 0);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const Vyr::Point3D<float> p = GetPosition();
  DX8::Translate(offset.x + p.x, offset.y + p.y);
  Vyr::EffectInstObj* effect = effect_.Get();
  if (effect && glow_ > 0) {
    // Four copies half a pixel off centre make the halo; drawn without a step, so they do not
    // advance the effect.
    effect->power = glow_;
    // The shifts add up, each starting from the last: the copies land at (-0.5, 0), (0.5, 0), (0,
    // -0.5) and (0, 0.5), and the fifth shift only returns to the centre.
    static constexpr float kShifts[5][2] = {{-0.5f, 0}, {1, 0}, {-0.5f, -0.5f}, {0, 1}, {0, -0.5f}};
    for (int i = 0; i < 5; ++i) {
      DX8::Translate(kShifts[i][0], kShifts[i][1]);
      if (i < 4 && effect->GetEffect())
        effect->UpdateElements(0, effect->rotation + effect->GetEffect()->rotationOffset, effect->position, glow_,
                               true);
    }
    DX8::SetBlendMode(kBlendAlpha);
    // Power goes back to full here, or the main render below would run with the glow's value.
    effect->power = 1.0f;
  }
  if (effect) effect->Render(dt);
  DX8::SetTransform(saved);
  DX8::FlushBatch(false);
  DX8::SetClipRect(0, 0, 0, 0);
  DX8::SetBlendMode(kBlendAlpha);
  return 1;
}
