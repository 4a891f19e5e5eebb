/*
 * Runs the end-turn button's highlight, shortcut tooltip and drawing around widgets taken from a
 * frame file. SetHighlighted merely sets up a fade and starts or stops the effect; UpdateWidget
 * advances the fade, adds the pulse and writes the result into the glow sprite's alpha. Text and
 * enabled state go to the inner button, whose enabled state also decides whether a highlight may
 * change.
 */
#include "game/screens/battle_gui/battle/end_turn_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "launcher/gui/gui_utils.h"

namespace {

constexpr float kPulseRate = 1.5f, kFadeSpeed = 2.0f;
constexpr float kGlowScale = 225.0f, kPulseAmplitude = 30.0f;
constexpr uint8_t kTooltipPlacement = 6;

}  // namespace

void DskEndTurnButton::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskEndTurnButton;
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, std::string>(
      "Shortcut String", 0, [](B& b) { return b.GetShortcutString(); },
      [](B& b, const std::string& v) { b.SetShortcutString(v); }));
}

VYR_CLASS(DskEndTurnButton, Vyr::GUIWidget)

DskEndTurnButton::DskEndTurnButton(std::string name)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}, std::string(), 0, false) {
  // Without a loaded frame the widget stays at the position given to the base.
  if (auto loaded = DskBattleFrame::AdoptFrame(this, kFrameFile)) SetPosition(loaded->position);
  button_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Button"));
  glow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "Glow"));
  // The frame's filter colour stays: the drawer multiplies the box, caps and caption by it, so a
  // transparent filter would leave the button without its label.
  button_->SetUseTable(true);
  // Created up front and stopped at once, so that it runs just while the highlight is on. It can
  // be null, which each use checks.
  effect_ = Vyr::EffectManager::Get()->CreateObjInstance(kEffect, "button_effect", {0, 0, 0}, false, false);
  if (effect_) effect_->Stop();
}

DskEndTurnButton::~DskEndTurnButton() {
  effect_.Reset();
  glow_.Reset();
  button_.Reset();
}

const std::string& DskEndTurnButton::GetLabel() { return button_->GetLabel(); }

void DskEndTurnButton::SetLabel(const std::string& label) {
  button_->SetLabel(label);
  DskGamepadHelpers::UpdatePadLabel(button_.Get());
}

void DskEndTurnButton::SetEnabled(bool enabled) {
  // The highlight must end before the button is disabled, because SetHighlighted returns at once
  // on a disabled button and the glow would stay lit.
  if (highlighted_ && button_->IsEnabled()) SetHighlighted(false);
  button_->SetEnabled(enabled);
}

void DskEndTurnButton::SetHighlighted(bool on) {
  if (on == highlighted_ || !button_->IsEnabled()) return;
  highlighted_ = on;
  // The level has to be read before to_ and blend_ change, since it is computed from them. A
  // fade-in interrupted at 0.4 thus fades out from 0.4 without a jump.
  from_ = GetGlowLevel();
  to_ = on ? 1.0f : 0.0f;
  speed_ = kFadeSpeed;
  blend_ = 0;
  if (!effect_) return;
  if (on)
    effect_->Reset(true);
  else
    effect_->Stop();
}

int DskEndTurnButton::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &Vyr::GUIEventTooltipRequest) {
    ShowEndTurnTooltip();
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

void DskEndTurnButton::ShowEndTurnTooltip() {
  const Vyr::GUIRect rect = button_->GetRect(GetAbsolutePosition());
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::StringTable& strings = root->GetStringTable();
  const bool pad = root->GetInputState().padMode != 0;
  const std::string title =
      Vyr::FormatString(strings.GetString("battle_gui_end_turn_ttip_title"), 1, pad ? std::string("\\sz1") : shortcut_);
  DskTooltips::ShowTitledTooltip(title, strings.GetString("battle_gui_end_turn_ttip"), std::string(), kTooltipPlacement,
                               static_cast<int>(rect.left - 10), static_cast<int>(rect.bottom));
}

int DskEndTurnButton::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  DskGamepadHelpers::UpdatePadLabel(button_.Get());
  if (Vyr::EffectInstObj* effect = effect_.Get())
    static_cast<Vyr::EffectInstanceBase*>(effect)->Update(dt, 0, GetAbsolutePosition(), 1.0f);
  // The phase is in radians: at 1.5 per second one full pulse takes about 4.2 s.
  pulse_ += kPulseRate * dt;
  blend_ = std::clamp(blend_ + dt * speed_, 0.0f, 1.0f);
  const int m = static_cast<int>(GetGlowLevel() * kGlowScale);
  // At full glow m is 225 and the pulse moves alpha between 195 and 255. The swing is limited to
  // -m, so at m = 10 it bottoms out at 0. At m = 0 there is no pulse, which keeps a faded-out glow
  // invisible.
  const int alpha = m >= 1 ? m + std::max(-m, static_cast<int>(kPulseAmplitude * std::sin(pulse_))) : m;
  const Vyr::Color colour = glow_->GetColor();
  glow_->SetColor(Vyr::Color((colour.argb & 0x00FFFFFFu) | static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24));
  const Vyr::Point3D<float> at = glow_->GetPosition();
  // The glow moves down 5 units while the button is held.
  glow_->SetPosition({at.x, button_->down ? kGlowHeldY : kGlowY, at.z});
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskEndTurnButton::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // Faded out with the battle screen: the drawer's outline does not follow the filter's alpha, and
  // would stay behind on the screens after the battle.
  if (button_ && (button_->GetFilterColor().argb >> 24) == 0) return 1;
  // This comes before DrawChildren so that the effect lies behind the button and the glow.
  if (Vyr::EffectInstObj* effect = effect_.Get()) effect->ApplyPendingTime(0, GetAbsolutePosition(), 1.0f);
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}
