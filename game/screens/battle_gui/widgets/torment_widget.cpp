/*
 * Shows one torment as a sprite scaled to the widget's size, with a tooltip and an animated
 * appearance and disappearance. SetTorment takes the class, sprite and texts from an instance, and
 * each later size change goes through SetSize, which lays the sprite out again. UpdateWidget
 * advances the animation and decides on the gamepad outline, and RenderWidget draws from that
 * state. A tooltip request is recorded by ProcessEvent and stays readable until the next update
 * clears it.
 */
#include "game/screens/battle_gui/widgets/torment_widget.h"

#include <algorithm>
#include <list>
#include <set>

#include "engine/anim/easing.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "launcher/gui/widget_list.h"

namespace {

// The content offset of the nearest widget list among the parents and their parents; 0 without one.
float EnclosingListOffset(Vyr::Object* widget) {
  // Searches upwards level by level, so a list that is a direct parent is found before one further
  // out.
  std::list<Vyr::Object*> level;
  widget->EnumParents(level);
  std::set<Vyr::Object*> seen;
  while (!level.empty()) {
    std::list<Vyr::Object*> next;
    for (Vyr::Object* parent : level) {
      // An object can be reached through several parents; visiting it once avoids repeated work
      // and keeps a loop of parents from running forever.
      if (!seen.insert(parent).second) continue;
      if (auto* list = Vyr::Cast<OrvWidgetList>(parent)) return list->GetContentOffset();
      parent->EnumParents(next);
    }
    level = std::move(next);
  }
  return 0;
}

// "Tooltip\Position": centred across, above the widget.
constexpr uint8_t kTooltipPlacement = 9;
constexpr float kTooltipLift = 10;

}  // namespace

void DskTormentWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<DskTormentWidget>("Set default size", [](DskTormentWidget& w) { w.SetDefaultSize(); }));
}

namespace {

bool GamepadActive() { return Vyr::Root::Get()->GetInputState().padMode != 0; }

// v truncated, then halved with the division truncating toward zero.
float HalfTruncated(float v) { return static_cast<float>(static_cast<int32_t>(v) / 2); }

}  // namespace

VYR_CLASS(DskTormentWidget, Vyr::GUIWidget)

DskTormentWidget::DskTormentWidget(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {
  icon_ = new Vyr::GUISpriteWidget("icon");
  if (InsertObject(icon_.Get(), WIDGETS, 0) == Vyr::VYR_GROUP_NONE)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
  SetTooltipOffset({0, -8});
  SetTooltipPlacement(kTooltipPlacement);
}

DskTormentWidget::~DskTormentWidget() {
  class_.Reset();
  icon_.Reset();
}

void DskTormentWidget::SetTorment(DskTormentInstance* torment, int32_t tooltipMode) {
  // On a missing torment or class the widget keeps showing what it had before.
  if (!torment || !torment->GetTormentClass()) return;
  DskTormentClass* cls = torment->GetTormentClass();
  class_ = cls;
  // The manager answers its null texture for a file no package holds; its empty table leaves the
  // icon without a sprite.
  icon_->SetTexture(Vyr::TextureManager::Get()->GetTexture(cls->GetIconTextureName(), false));
  icon_->SetSpriteId(cls->spriteId);
  LayoutIcon();
  const IconRect rect = GetIconRect();
  // The widget takes the sprite's own size, so the layout that SetSize triggers ends at a scale of
  // 1. Texture and sprite id must both be set by now, since GetIconRect reads them.
  SetSize({rect.width, rect.height});
  SetUseTable(true);
  SetLabel(cls->GetLocalizedName());
  // The parameter is read once, here; if it changes later, SetTorment has to be called again to
  // renew the text.
  description_ = cls->GetDescription(torment->GetEffectiveParam(), cls->hasParam);
  name_ = cls->GetName();
  tooltipMode_ = tooltipMode;
}

void DskTormentWidget::SetTormentClass(DskTormentClass* tormentClass) {
  if (!tormentClass) return;
  // The instance is needed only during the call: the widget keeps the class and the texts, not the
  // instance, so it can be released on return.
  Vyr::StrongRef<DskTormentInstance> temporary(new DskTormentInstance(tormentClass, 0));
  SetTorment(temporary.Get(), 0);
}

DskTormentWidget::IconRect DskTormentWidget::GetIconRect() const {
  Vyr::Texture* texture = icon_ ? icon_->GetTexture() : nullptr;
  // An id past the end of the sprite table gives an empty rectangle, which LayoutIcon takes as
  // nothing to lay out.
  if (!texture || icon_->GetSpriteId() >= texture->GetSpriteCount()) return {};
  const Vyr::SpriteRecord& sprite = texture->GetSprite(icon_->GetSpriteId());
  return {static_cast<float>(sprite.width), static_cast<float>(sprite.height), static_cast<float>(sprite.hotX),
          static_cast<float>(sprite.hotY)};
}

void DskTormentWidget::LayoutIcon() {
  const IconRect r = GetIconRect();
  // Guards the divisions below.
  if (r.width == 0 || r.height == 0) return;
  const Vyr::Point2D<float> size = GetSize();
  // The sprite's size is a scale factor, not pixels: a sprite 64 wide in a widget 32 wide gets
  // 0.5.
  icon_->SetSize({size.x / r.width, size.y / r.height});
  // Puts the hot spot at its scaled place in the widget. With width 64, hotX 10 and size 32 this
  // is (10 - 32) * 0.5 + 16 = 5, half of 10. An odd width of 65 halves to 32, so at full size the
  // result is 10.5.
  icon_->SetPosition({(r.hotX - HalfTruncated(r.width)) * size.x / r.width + size.x / 2,
                      (r.hotY - HalfTruncated(r.height)) * size.y / r.height + size.y / 2, 0});
}

void DskTormentWidget::SetSize(Vyr::Point2D<float> size) {
  // The base must store the size first, because LayoutIcon reads it back through GetSize.
  Vyr::GUIWidget::SetSize(size);
  LayoutIcon();
}

void DskTormentWidget::SetDefaultSize() {
  const IconRect r = GetIconRect();
  SetSize({r.width, r.height});
}

int DskTormentWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &Vyr::GUIEventTooltipRequest) {
    // Recorded even when hover tooltips are off, so that an owner such as the torment grid can
    // answer the request itself.
    tooltipRequested_ = true;
    if (tooltipOnHover_) {
      const Vyr::Point3D<float> at = GetAbsolutePosition();
      const Vyr::Point3D<float> own = GetPosition();
      // A list scrolls what it holds by its content offset: the icon is drawn moved by it.
      const float scroll = EnclosingListOffset(this);
      // GetRect expects the offset of what holds the icon, so the icon's own position is taken off
      // the absolute one before the scroll is added.
      const Vyr::GUIRect rect = GetRect({at.x - own.x, at.y - own.y + scroll, at.z - own.z});
      DskTooltips::ShowTormentTooltip(this, static_cast<int>(rect.right), static_cast<int>(rect.top - kTooltipLift));
    }
  }
  return 1;
}

int DskTormentWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  tooltipRequested_ = false;
  const bool pad = GamepadActive();
  icon_->SetCustomTooltipDelay(pad ? 0.0f : -1.0f);
  // The timer also runs while the icon is simply shown, so a switch to DISAPPEARING must zero it,
  // or the next update could remove the icon at once.
  timer += dt * speed;
  if (state == APPEARING && timer >= kAnimationTime) {
    state = SHOWN;
    timer = 0;
  } else if (state == DISAPPEARING && timer >= kAnimationTime) {
    // Detaching may release the last reference, so nothing of the widget is touched afterwards; a
    // caller that goes on using it needs a reference of its own.
    DetachFromParents();
    return 0;
  }
  outlined_ = pad && IsMouseOver(offset);
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskTormentWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (state != SHOWN) {
    // The two directions mirror each other: a timer of 0.1 feeds 0.2 into the easing when
    // appearing and 0.8 when disappearing.
    const float s = Vyr::Ease(easeType, state == APPEARING ? 2 * timer : 1 - 2 * timer);
    const Vyr::Point3D<float> p = GetPosition();
    const Vyr::Point2D<float> size = GetSize();
    const float cx = offset.x + p.x + size.x / 2, cy = offset.y + p.y + size.y / 2;
    // Moving the centre to the origin and back around the scaling keeps the icon's centre fixed
    // while it grows or shrinks.
    DX8::Translate(cx, cy);
    DX8::Scale(s, s);
    DX8::Translate(-cx, -cy);
  }
  // Drawn before the children, so the icon covers the inner part of its outline.
  if (outlined_) {
    const Vyr::Point3D<float> p = GetPosition();
    DskGamepadHelpers::DrawSpriteOutline(icon_.Get(), dt, {offset.x + p.x, offset.y + p.y, offset.z + p.z}, param);
  }
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  // Undoes the scaling, which would otherwise affect whatever is drawn next.
  DX8::SetTransform(saved);
  return result;
}
