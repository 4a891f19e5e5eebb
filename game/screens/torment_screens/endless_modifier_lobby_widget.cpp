/*
 * Picks one icon for the hero's current floor in SetModifier and shows it unchanged until the next
 * SetModifier. SetHero only stores the hero, so it has to come before SetModifier(true), which
 * must be repeated when the hero's modifier changes. UpdateWidget turns a press on the local
 * hero's icon into an event for the parents, and RenderWidget requests the torment tooltip and
 * draws the outline and the children.
 */
#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"

// Only the address matters: it tells this event's kind from others.
const char DskEndlessEventLobbyWidgetClicked::kKind = 0;

namespace {

constexpr int kLeftButton = 1;
constexpr float kIconScale = 1.25f;
constexpr float kIconX = 30, kIconY = 35;

}  // namespace

void DskEndlessModifierLobbyWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskEndlessModifierLobbyWidget, Vyr::GUIWidget)
// The party banners' layout holds it as "EndlessWidgetArea".
VYR_BUILDABLE_FROM_STREAMS(DskEndlessModifierLobbyWidget)

DskEndlessModifierLobbyWidget::DskEndlessModifierLobbyWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskEndlessModifierLobbyWidget::~DskEndlessModifierLobbyWidget() {
  shown_.Reset();
  hero_.Reset();
  icon_.Reset();
}

// The icon on display still belongs to the earlier hero until SetModifier runs again.
void DskEndlessModifierLobbyWidget::SetHero(DskCharacterInstanceBase* hero) { hero_ = hero; }

bool DskEndlessModifierLobbyWidget::HeroIsLocal() const { return DskIsLocalHero(hero_.Get()); }

void DskEndlessModifierLobbyWidget::SetModifier(bool show) {
  // The old icon leaves the children before its reference is dropped, so repeated calls do not
  // pile up icons.
  if (icon_) RemoveObject(icon_.Get());
  icon_.Reset();
  shown_.Reset();
  if (!show) return;
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon(new Vyr::GUISpriteWidget("Modifier"));
  icon->SetSize({kIconScale, kIconScale});
  icon->SetPosition({kIconX, kIconY, 0});
  // Null without a hero or without a modifier for the floor; both end in the not-chosen mark.
  shown_ = hero_ ? hero_->FindEndlessModifierForCurrentFloor() : nullptr;
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  DskTormentInstance* torment = shown_ ? shown_->GetTormentInstance() : nullptr;
  DskTormentClass* cls = torment ? torment->GetTormentClass() : nullptr;
  // This icon gets no tooltip text, because RenderWidget shows the full torment tooltip for it.
  // The two marks below carry a plain text instead. A modifier that is neither a skip nor has a
  // torment class falls through to the not-chosen mark.
  if (shown_ && !shown_->IsSkip() && cls) {
    icon->SetTexture(textures->GetTexture(cls->GetIconTextureName(), false));
    icon->SetSpriteId(cls->spriteId);
  } else if (shown_ && shown_->IsSkip()) {
    icon->SetTexture(textures->GetTexture(kGuiTexture, false));
    icon->SetSpriteId(kSkipSprite);
    icon->SetTooltipText(strings.GetString(kSkipTooltip));
  } else {
    icon->SetTexture(textures->GetTexture(kGuiTexture, false));
    icon->SetSpriteId(kNotSelectedSprite);
    icon->SetTooltipText(strings.GetString(kNotSelectedTooltip));
  }
  icon_ = icon;
  InsertObject(icon_.Get());
}

// Without an icon, or on another player's hero, a press is left to the base class. A press that
// counts returns 0 at once, so the base update is left out for that frame.
int DskEndlessModifierLobbyWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (icon_ && HeroIsLocal() && IsMouseOver(offset) &&
      Vyr::Root::Get()->GetInputState().IsKeyPressed(kLeftButton)) {
    DskEndlessEventLobbyWidgetClicked clicked(this);
    SendEventToParents(&clicked);
    return 0;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskEndlessModifierLobbyWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // Hovering shows the tooltip on any hero's widget, not just the local one. The request is
  // repeated on each frame drawn under the mouse. With the widget's top at 500 it is placed at
  // 400.
  if (IsMouseOver(offset) && shown_ && !shown_->IsSkip() && shown_->GetTormentInstance()) {
    const Vyr::GUIRect rect = GetRect(offset);
    DskTooltips::ShowTormentEntryTooltip(DskTooltips::MakeTormentEntry(shown_->GetTormentInstance()),
                                         static_cast<int>(rect.left), static_cast<int>(rect.top - kTooltipLift));
  }
  // In pad mode the icon of any hero can get the outline, otherwise only the local hero's. The
  // icon's position is relative to this widget, so the widget's own position is added to the
  // offset first.
  if (icon_ && (Vyr::Root::Get()->GetInputState().padMode != 0 || HeroIsLocal())) {
    const Vyr::Point3D<float> p = GetPosition();
    DskGamepadHelpers::DrawSpriteOutline(icon_.Get(), dt, {offset.x + p.x, offset.y + p.y, offset.z + p.z}, param);
  }
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}
