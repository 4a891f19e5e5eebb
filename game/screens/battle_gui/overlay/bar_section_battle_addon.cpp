/*
 * Load builds the addon from a frame file and binds its parts, after which UpdateWidget fades the
 * glow with the cursor and ProcessEvent answers the mana gauge's tooltip request. The gauge is
 * recognised by the event id that Load gives it. Both methods also work before Load, when no part
 * is bound yet.
 */
#include "game/screens/battle_gui/overlay/bar_section_battle_addon.h"

#include <algorithm>

#include "engine/core/property.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

namespace {

constexpr uint8_t kAnchorBeside = 9;

}  // namespace

void DskBarSectionBattleAddon::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// The addon files carry the hero's influence bar: an empty grid that the battle fills.
VYR_BUILDABLE_FROM_STREAMS(DskInfluenceBar)

VYR_CLASS(DskBarSectionBattleAddon, Vyr::GUIWidget)

DskBarSectionBattleAddon::DskBarSectionBattleAddon(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskBarSectionBattleAddon::~DskBarSectionBattleAddon() {
  // The parts inside the mana widget are let go before the widget itself.
  manaGlow_.Reset();
  manaSprite_.Reset();
  manaText_.Reset();
  mana_.Reset();
  influences_.Reset();
}

void DskBarSectionBattleAddon::Load(const std::string& path) {
  const auto loaded = DskBattleFrame::AdoptFrame(this, path);
  // Each part is fetched or created, so the members are set even when the file supplied no
  // widgets. The mana widget has to come before the three parts that are looked up inside it.
  influences_ = Vyr::AdoptRef(GetWidgetOrCreate<DskInfluenceBar>(this, "Influences", "DskInfluenceBar"));
  mana_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Mana"));
  manaText_ = Vyr::AdoptRef(GetWidgetOrCreateText(mana_.Get(), "Text"));
  manaSprite_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(mana_.Get(), "Sprite"));
  manaGlow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(mana_.Get(), "Glow"));
  mana_->SetEventId(kManaEventId);
  // Without a loaded frame the addon keeps the position and size it already has.
  if (loaded) {
    SetPosition(loaded->position);
    SetSize(loaded->size);
  }
}

void DskBarSectionBattleAddon::NotifyShown(bool shown) {
  // The event lives on the stack, so a receiver must not keep its address.
  DskEventBattleAddonShown event(shown ? 1 : 0);
  SendEventToParents(&event);
}

int DskBarSectionBattleAddon::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (mana_) {
    // The hit area has to be worked out from the offset of this update, with the addon's own
    // position added, as the gauge is placed inside the addon.
    const Vyr::Point3D<float> at = {offset.x + position_.x, offset.y + position_.y, offset.z + position_.z};
    const bool hovered = Vyr::IsMouseInRect(mana_->GetRect(at));
    // The glow takes about 0.11 seconds to come in and 0.17 to go out.
    glowFade_ = std::clamp(glowFade_ + static_cast<float>(dt) * (hovered ? 9.0f : -6.0f), 0.0f, 1.0f);
    if (manaGlow_ && manaSprite_) {
      // The glow follows the sprite's own alpha, so it fades along with the gauge: a sprite alpha
      // of 128 at half glow gives about 64.
      const float spriteAlpha = static_cast<float>(manaSprite_->GetColor().argb >> 24);
      const int level = static_cast<int>(spriteAlpha / 255 * glowFade_ * 255);
      const auto alpha = static_cast<uint32_t>(std::clamp(level, 0, 255));
      manaGlow_->SetColor(Vyr::Color((manaGlow_->GetColor().argb & 0x00FFFFFFu) | alpha << 24));
    }
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskBarSectionBattleAddon::ProcessEvent(Vyr::VyrEvent* event) {
  auto* e = static_cast<Vyr::Event*>(event);
  if (event && event->kind == &Vyr::GUIEventTooltipRequest && e->param == kManaEventId) {
    // A gauge faded out completely shows no tooltip, and the request ends here instead of going on
    // to the base class.
    if (!manaSprite_ || (manaSprite_->GetColor().argb >> 24) == 0) return 1;
    const Vyr::Point3D<float> at = mana_->GetAbsolutePosition();
    const float w = mana_->GetSize().x;
    // Anchored at the middle of the gauge, 10 above its top edge.
    DskTooltips::ShowTitledTooltip(OrvLocalizedText("battle_gui_mana"), std::string(),
                                   OrvLocalizedText("battle_gui_mana_ttip"), kAnchorBeside,
                                   static_cast<int>(at.x + w / 2), static_cast<int>(at.y - 10));
    return 1;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
