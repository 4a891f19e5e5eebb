#include "game/screens/battle_gui/widgets/artifact_widgets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <set>
#include <utility>

#include "engine/anim/easing.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "launcher/gui/gui_utils.h"

namespace {

constexpr uint32_t kIconTint = 0xFFFFFFFFu, kLockedIconTint = 0xFF0C0C0Cu;
constexpr uint32_t kPadlockShown = 0xFFFFFFFFu, kPadlockHidden = 0x00FFFFFFu;
constexpr uint32_t kRimColour = 0x80404040u;
constexpr uint8_t kBlendNormal = 1, kBlendRim = 2;
constexpr uint8_t kTooltipPlacementAbove = 9;

}  // namespace

void DskArtifactWidget::RegisterProperties(Vyr::CppClass* cls) {
  using W = DskArtifactWidget;
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<W>("Set default size", [](W& w) { w.SetDefaultSize(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, bool>(
      "Locked", 0, [](W& w) { return w.IsLocked(); }, [](W& w, const bool& v) { w.SetLocked(v); }));
}

void DskArtifactGrid::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

// Width, height and hot spot of the icon's sprite; zero size when the sprite is not in the table.
struct IconRect {
  float w = 0, h = 0, hx = 0, hy = 0;
};

IconRect GetIconRect(Vyr::GUISpriteWidget* icon) {
  Vyr::Texture* texture = icon ? icon->GetTexture() : nullptr;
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


void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// Scales a child's drawing size and its position by one factor, so it keeps its place on the button.
void Rescale(Vyr::GUIWidget* child, float factor) {
  if (!child) return;
  const Vyr::Point2D<float> size = child->GetSize();
  const Vyr::Point3D<float> at = child->GetPosition();
  child->SetSize({size.x * factor, size.y * factor});
  child->SetPosition({at.x * factor, at.y * factor, at.z});
}

}  // namespace

const char DskArtifactEventButtonActivated = 0;
const char DskArtifactEventBarActivated = 0;

VYR_CLASS(DskArtifactWidget, Vyr::GUIWidget)

VYR_CLASS(DskArtifactGrid, OrvWidgetGrid)
// Layout files hold the grid for the companion offer's artifacts.
VYR_BUILDABLE_FROM_STREAMS(DskArtifactGrid)

VYR_IMPLEMENT_CLASS(DskArtifactButton, "DskArtifactButton", &Vyr::NamedFactoryOf<DskArtifactButton>,
                    &Vyr::DefaultFactoryOf<DskArtifactButton>, nullptr, &RegisterControls,
                    VYR_BASE(DskArtifactButton, Vyr::GUIWidget))

VYR_IMPLEMENT_CLASS(DskArtifactBar, "DskArtifactBar", &Vyr::NamedFactoryOf<DskArtifactBar>,
                    &Vyr::DefaultFactoryOf<DskArtifactBar>, nullptr, &RegisterControls,
                    VYR_BASE(DskArtifactBar, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskArtifactBar)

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

void DskArtifactWidget::SetArtifactClass(DskArtifactClass* artifactClass) {
  if (!artifactClass) return;
  const std::string& overrideName = artifactClass->textureOverride;
  const std::string textureName = overrideName.empty() ? std::string(DskArtifactClass::kDefaultTexture) : overrideName;
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(textureName, false);
  if (texture == Vyr::Texture::PeekNullTexture()) texture = nullptr;
  icon_->SetTexture(texture);
  // A sprite id outside the texture's table shows nothing rather than reading past it.
  if (texture && artifactClass->spriteId < texture->GetSpriteCount()) {
    icon_->SetSpriteId(artifactClass->spriteId);
  } else {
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
  std::set<Vyr::Object*> seen;
  for (DskArtifactBehaviour* behaviour : artifactClass->Behaviours().Members())
    CollectCardClasses(behaviour, keywordCards_, seen);
  type_ = artifactClass->type;
  artifactName_ = artifactClass->GetName();
}

void DskArtifactWidget::SetArtifactInstance(DskArtifactInstance* instance) {
  if (!instance) return;
  SetArtifactClass(instance->GetArtifactClass());
  description_ = instance->GetDescription();
  instanceId_ = static_cast<uint16_t>(instance->GetId());
}

void DskArtifactWidget::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  FitIcon();
}

void DskArtifactWidget::SetDefaultSize() {
  const IconRect r = GetIconRect(icon_.Get());
  SetSize({r.w, r.h});
}

bool DskArtifactWidget::IsLocked() { return (padlock_->GetColor().argb >> 24) != 0; }

void DskArtifactWidget::SetLocked(bool locked) {
  icon_->SetColor(Vyr::Color(locked ? kLockedIconTint : kIconTint));
  padlock_->SetColor(Vyr::Color(locked ? kPadlockShown : kPadlockHidden));
}

void DskArtifactWidget::FitIcon() {
  const Vyr::Point2D<float> size = GetSize();
  const IconRect r = GetIconRect(icon_.Get());
  if (r.w == 0 || r.h == 0) return;
  const float rx = size.x / r.w, ry = size.y / r.h;
  // A frame's size that is not a number (or infinite) gives no scale: the icon keeps its last one.
  if (!std::isfinite(rx) || !std::isfinite(ry)) return;
  const float s = rx > 1 || ry > 1 ? 1.0f : std::max(rx, ry);
  icon_->Vyr::GUIWidget::SetSize({s, s});
  icon_->SetPosition({(r.hx - HalfTruncated(r.w)) * s + size.x / 2, (r.hy - HalfTruncated(r.h)) * s + size.y / 2, 0});
  padlock_->SetPosition({size.x / 2, size.y / 2, 0});
  const float p = std::min(s, 0.5f);
  padlock_->Vyr::GUIWidget::SetSize({p, p});
}

void DskArtifactWidget::StartAnimation(int32_t state, float speed) {
  animState = state;
  animTime = 0;
  animSpeed = speed;
}

int DskArtifactWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  animTime += static_cast<float>(dt) * animSpeed;
  if (animState == DISAPPEARING && animTime >= kAnimLength && removeWhenGone) {
    Vyr::StrongRef<DskArtifactWidget> keep(this);
    DetachFromParents();
    return 0;
  }
  if (animState == APPEARING && animTime >= kAnimLength) {
    animState = SHOWN;
    animTime = 0;
  }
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
  const Vyr::GUIRect rect = GetRect({at.x - GetPosition().x, at.y - GetPosition().y, 0});
  const int top = Vyr::Saturate<int>(rect.top - 10.0);
  DskTooltips::ShowArtifactTooltip(this, Vyr::Saturate<int>(rect.right), top, Vyr::Saturate<int>(rect.left), top);
}

int DskArtifactWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (animState == APPEARING || animState == DISAPPEARING) {
    float t = animTime * 2;
    if (animState == DISAPPEARING) t = 1 - t;
    const float scale = Vyr::Ease(easingType, std::clamp(t, 0.0f, 1.0f));
    const Vyr::Point2D<float> size = GetSize();
    const float cx = offset.x + position_.x + size.x / 2, cy = offset.y + position_.y + size.y / 2;
    DX8::Translate(cx, cy);
    DX8::Scale(scale, scale);
    DX8::Translate(-cx, -cy);
  }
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
    icon_->Vyr::GUIWidget::SetSize(iconSize);
    icon_->SetColor(tint);
    icon_->SetBlendMode(blend == kBlendRim ? kBlendNormal : blend);
  }
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  DX8::SetTransform(saved);
  return result;
}

DskArtifactGrid::DskArtifactGrid(std::string name) : OrvWidgetGrid(std::move(name), {0, 0, 0}, 250, 250) {}

std::vector<DskArtifactWidget*> DskArtifactGrid::ArtifactWidgets() {
  std::vector<DskArtifactWidget*> out;
  for (Vyr::GUIWidget* child : Widgets().Members())
    if (auto* widget = Vyr::Cast<DskArtifactWidget>(child)) out.push_back(widget);
  return out;
}

void DskArtifactGrid::StartDisappear(uint16_t instanceId) {
  for (DskArtifactWidget* widget : ArtifactWidgets())
    if (widget->GetInstanceId() == instanceId && widget->animState != DskArtifactWidget::DISAPPEARING)
      widget->StartAnimation(DskArtifactWidget::DISAPPEARING, 1.0f);
}

void DskArtifactGrid::SetTooltipsEnabled(bool enabled) {
  for (DskArtifactWidget* widget : ArtifactWidgets()) widget->showTooltip = enabled;
}

int DskArtifactGrid::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (tooltipOffset)
    for (DskArtifactWidget* widget : ArtifactWidgets()) widget->tooltipOffset = tooltipOffset;
  // The base grid shifts its items by the content offset.
  return OrvWidgetGrid::UpdateWidget(dt, offset);
}

DskArtifactButton::DskArtifactButton(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Vyr::StrongRef<Vyr::GUIWidget> loaded;
  loaded = DskGUIHelpers::OpenWidgetFile(kFile);
  if (loaded) loaded->Release();
  // A missing or foreign file leaves an empty button, so the icon still has a home.
  inner_ = Vyr::Cast<Vyr::GUIButton>(loaded.Get());
  if (!inner_) {
    if (loaded)
      Vyr::Log(Vyr::LOG_WARNING, "DskArtifactButton -> %s holds no button, using an empty one", kFile);
    inner_ = new Vyr::GUIButton("Button", {0, 0, 0}, 0, 1.0f, true, false, GetSize());
  }
  inner_->SetEventId(0);
  InsertObject(inner_.Get(), WIDGETS, 1);
  Vyr::GUIWidget::SetSize(inner_->GetSize());
  shadow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(inner_.Get(), "Shadow copy"));
  // In front of the group, so it is drawn over the file's shadow and highlight.
  inner_->InsertObject(new DskArtifactWidget("Icon"), WIDGETS, 0);
  icon_ = Vyr::AdoptRef(GetWidgetOrCreate<DskArtifactWidget>(inner_.Get(), "Icon", "DskArtifactWidget"));
  icon_->Vyr::GUIWidget::SetSize(inner_->GetSize());
  highlight_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(inner_.Get(), "Highlight"));
}

DskArtifactButton::~DskArtifactButton() {
  highlight_.Reset();
  icon_.Reset();
  shadow_.Reset();
  inner_.Reset();
}

void DskArtifactButton::SetButtonSize(float w, float h) {
  // The file places the shadow and the highlight for the button's design width; they grow with it.
  const float oldWidth = GetSize().x;
  const float factor = oldWidth > 0 ? w / oldWidth : 1.0f;
  Vyr::GUIWidget::SetSize({w, h});
  inner_->SetSize({w, h});
  icon_->SetSize({w, h});
  Rescale(shadow_.Get(), factor);
  Rescale(highlight_.Get(), factor);
}

int DskArtifactButton::ProcessEvent(Vyr::VyrEvent* event) {
  auto* gui = static_cast<Vyr::Event*>(event);
  if (event->kind != &Vyr::GUIEventActivated || gui->param != 0) return 1;
  Vyr::Event activated(&DskArtifactEventButtonActivated, 0, this);
  SendEventToParents(&activated);
  return 0;
}

int DskArtifactButton::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (!selected) {
    const bool hover = inner_->IsEnabled() && Vyr::IsMouseInRect(GetRect(offset));
    const uint32_t rgb = highlight_->GetColor().argb & 0x00FFFFFFu;
    highlight_->SetColor(Vyr::Color((hover ? uint32_t{kHoverAlpha} << 24 : 0u) | rgb));
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

DskArtifactBar::DskArtifactBar(std::string name) : Vyr::GUIWidget(std::move(name)) {}

void DskArtifactBar::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  Layout();
}

void DskArtifactBar::Layout() {
  const std::list<Vyr::GUIWidget*>& children = Widgets().Members();
  if (children.empty()) return;
  if (children.size() == 1 && !Vyr::Cast<DskArtifactButton>(children.front())) return;
  const Vyr::Point2D<float> size = GetSize();
  const float cell = (size.x - (kPerRow - 1) * spacing) / kPerRow;
  const float secondRowY = size.y - cell;
  int index = 0;
  for (Vyr::GUIWidget* child : children) {
    const float x = static_cast<float>(index % kPerRow) * (cell + spacing);
    child->SetPosition({x, index < kPerRow ? 0 : secondRowY, child->GetPosition().z});
    if (auto* button = Vyr::Cast<DskArtifactButton>(child))
      button->SetButtonSize(cell, cell);
    else
      child->SetSize({cell, cell});
    ++index;
  }
}

int DskArtifactBar::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &DskArtifactEventButtonActivated) return 1;
  auto* button = Vyr::Cast<DskArtifactButton>(static_cast<Vyr::Event*>(event)->sender);
  if (!button) {
    return Vyr::Fail("DskArtifactBar -> Logic error: artifact button sevent sent by sth else than artifact button");
  }
  Vyr::Event activated(&DskArtifactEventBarActivated, button->selected ? 1 : 0, button);
  SendEventToParents(&activated);
  return 0;
}
