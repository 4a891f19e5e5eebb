/*
 * Shows an artifact as an icon with a padlock over it, both of them child sprites laid out from
 * the widget's size. Setting an instance goes through setting its class, which picks the sprite,
 * resets the size and so runs FitIcon. StartAnimation only records a state; UpdateWidget advances
 * the clock, ends the animation and may detach the widget, while RenderWidget turns the same clock
 * into a scale. The hover result of an update is kept in focusHighlight for the following render.
 */
#include "game/screens/battle_gui/widgets/artifact_widget.h"

#include <algorithm>
#include <set>

#include "engine/anim/easing.h"
#include "engine/core/cpp_class.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/tooltips.h"

namespace {

// The top byte is alpha. The two padlock colours differ only there and IsLocked reads that byte,
// so the hidden colour must keep alpha 0 and the shown one must not.
constexpr uint32_t kIconTint = 0xFFFFFFFFu, kLockedIconTint = 0xFF0C0C0Cu;
constexpr uint32_t kPadlockShown = 0xFFFFFFFFu, kPadlockHidden = 0x00FFFFFFu;
constexpr uint32_t kRimColour = 0x80404040u;
constexpr uint8_t kBlendNormal = 1, kBlendRim = 2;
constexpr uint8_t kTooltipPlacementAbove = 9;

// Width, height and hot spot of the icon's sprite; zero size when the sprite is not in the table.
struct IconRect {
  float w = 0, h = 0, hx = 0, hy = 0;
};

IconRect GetIconRect(Vyr::GUISpriteWidget* icon) {
  Vyr::Texture* texture = icon ? icon->GetTexture() : nullptr;
  // Valid ids end one below the count: with 10 sprites, id 9 passes and id 10 gives the empty
  // rectangle that makes FitIcon return early.
  if (!texture || icon->GetSpriteId() >= texture->GetSpriteCount()) return {};
  const Vyr::SpriteRecord& s = texture->GetSprite(icon->GetSpriteId());
  return {static_cast<float>(s.width), static_cast<float>(s.height), static_cast<float>(s.hotX),
          static_cast<float>(s.hotY)};
}

// Halved with integer division after truncation, as the layout has always rounded.
float HalfTruncated(float v) { return static_cast<float>(Vyr::Saturate<int32_t>(v) / 2); }

// Card classes reachable from the behaviours: a card class is taken, anything else is searched
// through its groups, depth first. Each object is visited once, so a cycle in the tree ends.
void CollectCardClasses(Vyr::Object* object, std::vector<DskCardClass*>& out, std::set<Vyr::Object*>& seen) {
  if (!object || !seen.insert(object).second) return;
  if (auto* card = Vyr::Cast<DskCardClass>(object)) {
    out.push_back(card);
    return;
  }
  std::vector<Vyr::Object*> members;
  object->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, members);
  for (Vyr::Object* member : members) CollectCardClasses(member, out, seen);
}

}  // namespace

VYR_CLASS(DskArtifactWidget, Vyr::GUIWidget)

void DskArtifactWidget::RegisterProperties(Vyr::CppClass* cls) {
  using W = DskArtifactWidget;
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<W>("Set default size", [](W& w) { w.SetDefaultSize(); }));
  // No lock flag is stored, so the property goes through the accessors, and writing it recolours
  // both sprites at once.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, bool>(
      "Locked", 0, [](W& w) { return w.IsLocked(); }, [](W& w, const bool& v) { w.SetLocked(v); }));
}

DskArtifactWidget::DskArtifactWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  icon_ = new Vyr::GUISpriteWidget("icon", nullptr, 0, {0, 0, 0}, Vyr::Color(kIconTint));
  padlock_ =
      new Vyr::GUISpriteWidget("padlock", kPadlockTexture, kPadlockSprite, {0, 0, 0}, Vyr::Color(kPadlockHidden));
  // Children are drawn from the back of the group: the padlock goes in front so it lands on the icon.
  const std::pair<Vyr::GUIWidget*, int> children[] = {{icon_.Get(), 1}, {padlock_.Get(), 0}};
  for (const auto& [child, mode] : children)
    if (InsertObject(child, WIDGETS, mode) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
  SetTooltipOffset({0, -8});
  SetTooltipPlacement(kTooltipPlacementAbove);
}

DskArtifactWidget::~DskArtifactWidget() {
  padlock_.Reset();
  icon_.Reset();
}

// Null leaves the widget showing what it had. Otherwise sprite, size, label, description, cards,
// type and name are replaced, while instanceId_ is left alone.
void DskArtifactWidget::SetArtifactClass(DskArtifactClass* artifactClass) {
  if (!artifactClass) return;
  const std::string& overrideName = artifactClass->textureOverride;
  const std::string textureName = overrideName.empty() ? std::string(DskArtifactClass::kDefaultTexture) : overrideName;
  Vyr::Texture* texture = Vyr::TextureManager::FindTexture(textureName);
  icon_->SetTexture(texture);
  // A sprite id outside the texture's table shows nothing rather than reading past it.
  if (texture && artifactClass->spriteId < texture->GetSpriteCount()) {
    icon_->SetSpriteId(artifactClass->spriteId);
  } else {
    // Without a texture GetIconRect reports zero, so SetDefaultSize below makes the widget 0 by 0;
    // the label and texts are still filled in.
    icon_->SetSpriteId(0);
    icon_->SetTexture(nullptr);
    Vyr::Log(Vyr::LOG_WARNING, "DskArtifactWidget::SetArtifactClass -> no sprite %u in %s",
             artifactClass->spriteId, textureName.c_str());
  }
  FitIcon();
  SetDefaultSize();
  SetLabel(artifactClass->utfPrefix + "_name");
  description_ = artifactClass->GetDescription();
  keywordCards_.clear();
  // One set serves all behaviours, so a card class that two of them reach is listed once.
  std::set<Vyr::Object*> seen;
  for (DskArtifactBehaviour* behaviour : artifactClass->Behaviours().Members())
    CollectCardClasses(behaviour, keywordCards_, seen);
  type_ = artifactClass->type;
  artifactName_ = artifactClass->GetName();
}

// The class has to be applied first: SetArtifactClass writes the class's text into description_,
// which the instance's own text then replaces.
void DskArtifactWidget::SetArtifactInstance(DskArtifactInstance* instance) {
  if (!instance) return;
  SetArtifactClass(instance->GetArtifactClass());
  description_ = instance->GetDescription();
  instanceId_ = static_cast<uint16_t>(instance->GetId());
}

// The base must store the size before FitIcon reads it back through GetSize, or the icon would be
// laid out for the previous size.
void DskArtifactWidget::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  FitIcon();
}

void DskArtifactWidget::SetDefaultSize() {
  const IconRect r = GetIconRect(icon_.Get());
  SetSize({r.w, r.h});
}

// The padlock's alpha is the lock state: 0xFFFFFFFF shifted by 24 gives 255, locked, and
// 0x00FFFFFF gives 0, unlocked. Changing that alpha elsewhere changes this answer.
bool DskArtifactWidget::IsLocked() { return (padlock_->GetColor().argb >> 24) != 0; }

void DskArtifactWidget::SetLocked(bool locked) {
  icon_->SetColor(Vyr::Color(locked ? kLockedIconTint : kIconTint));
  padlock_->SetColor(Vyr::Color(locked ? kPadlockShown : kPadlockHidden));
}

void DskArtifactWidget::FitIcon() {
  const Vyr::Point2D<float> size = GetSize();
  const IconRect r = GetIconRect(icon_.Get());
  // Guards the divisions below when there is no sprite to measure.
  if (r.w == 0 || r.h == 0) return;
  const float rx = size.x / r.w, ry = size.y / r.h;
  // A frame's size that is not a number (or infinite) gives no scale: the icon keeps its last one.
  if (!std::isfinite(rx) || !std::isfinite(ry)) return;
  const float s = rx > 1 || ry > 1 ? 1.0f : std::max(rx, ry);
  // For the two sprites the size holds a scale factor, not pixels. The qualified call picks the
  // GUIWidget version directly, without virtual dispatch.
  icon_->Vyr::GUIWidget::SetSize({s, s});
  // Centres the middle of the sprite, not its hot spot. A 200 by 200 sprite in a 100 by 100 widget
  // has s = 0.5; with hot spot 0 its x is (0 - 100) * 0.5 + 50 = 0, and with hot spot 100 it is
  // 50.
  icon_->SetPosition({(r.hx - HalfTruncated(r.w)) * s + size.x / 2, (r.hy - HalfTruncated(r.h)) * s + size.y / 2, 0});
  padlock_->SetPosition({size.x / 2, size.y / 2, 0});
  const float p = std::min(s, 0.5f);
  padlock_->Vyr::GUIWidget::SetSize({p, p});
}

// The clock also runs while the icon is simply shown, so without the reset a leftover time could
// end the new animation at once. At speed 2 the length of 0.5 is reached after 0.25 of frame time.
void DskArtifactWidget::StartAnimation(int32_t state, float speed) {
  animState = state;
  animTime = 0;
  animSpeed = speed;
}

int DskArtifactWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  animTime += static_cast<float>(dt) * animSpeed;
  if (animState == DISAPPEARING && animTime >= kAnimLength && removeWhenGone) {
    // Detaching may drop the last outside reference, so the widget holds itself until it has
    // returned.
    Vyr::StrongRef<DskArtifactWidget> keep(this);
    DetachFromParents();
    return 0;
  }
  if (animState == APPEARING && animTime >= kAnimLength) {
    animState = SHOWN;
    animTime = 0;
  }
  // Worked out anew in each update, so the highlight ends once the pointer leaves. Only a pad
  // cursor sets it, while the tooltip appears for either kind of pointer.
  focusHighlight = false;
  const Vyr::Point3D<float> at = offset;
  if (Vyr::IsMouseInRect(GetRect(at))) {
    focusHighlight = Vyr::Root::Get()->GetInputState().IsPadCursor();
    if (showTooltip) ShowArtifactTooltip();
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

void DskArtifactWidget::ShowArtifactTooltip() {
  Vyr::Point3D<float> at = GetAbsolutePosition();
  if (tooltipOffset) at = {at.x + tooltipOffset->x, at.y + tooltipOffset->y, at.z + tooltipOffset->z};
  // GetRect expects the parent's offset, as in UpdateWidget, so the widget's own position is taken
  // off first. With an absolute x of 110 and a position of 30 it gets 80.
  const Vyr::GUIRect rect = GetRect({at.x - GetPosition().x, at.y - GetPosition().y, 0});
  const int top = Vyr::Saturate<int>(rect.top - 10.0);
  DskTooltips::ShowArtifactTooltip(this, Vyr::Saturate<int>(rect.right), top, Vyr::Saturate<int>(rect.left), top);
}

int DskArtifactWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // The scaling below alters the shared transform; unless it is put back at the end, later drawing
  // would be scaled too.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (animState == APPEARING || animState == DISAPPEARING) {
    // Doubling maps the length of 0.5 onto 0 to 1: at time 0.125 an appearing icon has t = 0.25, a
    // disappearing one 0.75. The factor has to follow any change to kAnimLength.
    float t = animTime * 2;
    if (animState == DISAPPEARING) t = 1 - t;
    const float scale = Vyr::Ease(easingType, std::clamp(t, 0.0f, 1.0f));
    const Vyr::Point2D<float> size = GetSize();
    const float cx = offset.x + position_.x + size.x / 2, cy = offset.y + position_.y + size.y / 2;
    // Scaling between the two translations keeps the widget's centre fixed, so it grows and
    // shrinks about its middle.
    DX8::Translate(cx, cy);
    DX8::Scale(scale, scale);
    DX8::Translate(-cx, -cy);
  }
  // Focus wins over the lock: a locked icon under the pad cursor gets the outline, not the dark
  // rim. Either is drawn before the children, so the normal icon covers its centre.
  if (focusHighlight) {
    DskGamepadHelpers::DrawSpriteOutline(icon_.Get(), dt, {offset.x + position_.x, offset.y + position_.y,
                                                          offset.z + position_.z}, param);
  } else if (IsLocked()) {
    // A dark rim: the icon drawn a little larger, once shifted a pixel each way.
    const Vyr::Point2D<float> iconSize = icon_->GetSize();
    const Vyr::Color tint = icon_->GetColor();
    const uint8_t blend = icon_->GetBlendMode();
    icon_->SetColor(Vyr::Color(kRimColour));
    icon_->SetBlendMode(kBlendRim);
    icon_->Vyr::GUIWidget::SetSize({iconSize.x * 1.05f, iconSize.y * 1.05f});
    const Vyr::Point3D<float> base = {offset.x + position_.x, offset.y + position_.y, offset.z + position_.z};
    for (const auto& d : {Vyr::Point2D<float>{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
      icon_->RenderWidget(dt, {base.x + d.x, base.y + d.y, base.z}, param);
    // The rim passes borrowed the icon itself, so its size and colour must be back before
    // DrawChildren draws it.
    icon_->Vyr::GUIWidget::SetSize(iconSize);
    icon_->SetColor(tint);
    icon_->SetBlendMode(blend == kBlendRim ? kBlendNormal : blend);
  }
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  DX8::SetTransform(saved);
  return result;
}
