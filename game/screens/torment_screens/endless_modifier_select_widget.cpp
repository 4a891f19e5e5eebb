/*
 * Builds, animates and draws one card of the endless draft. The constructor loads the skip layout
 * or the full one and looks up the named controls, any of which may be missing and stay null.
 * UpdateWidget moves `appear` and `hover` between 0 and 1, and RenderWidget turns the two into one
 * scale around the card's centre. A click or the card's number key starts an effect and sounds and
 * notifies the observers; the card changes to its closing animation only when the screen sets
 * `closing` and `selected`. Teammates' chooser icons are made and recognised here but placed by
 * the screen.
 */
#include "game/screens/torment_screens/endless_modifier_select_widget.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "dungeon/scene/sound_output.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_look.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/endless.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/torment_screens/endless_select_gui.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"

using namespace DskEndlessSelectGuiShared;

namespace {
constexpr int kKeyDigitOne = 0x31;
// Number keys reach this many places.
constexpr int32_t kNumberKeyPlaces = 6;
constexpr int32_t kBlendAlpha = 1;
constexpr const char* kDefaultAvatarTexture = DskCharacterLook::kDefaultAvatarTexture;
constexpr const char* kClickSound = "sound\\btn_click.ogg";
constexpr const char* kClickedSound = "sound_emw\\endless_modifier_clicked.ogg";
constexpr const char* kShowcaseSound = "sound_emw\\endless_modifier_showcase.ogg";
constexpr const char* kIconImage = "button/image";

// Once at full volume, when the output has a device and a context.
void PlayOnce(const char* name) {
  if (EmwSoundOutput* out = EmwSoundOutput::Get()) out->PlayOnce(name);
}

// The object of class T at the path below `root`, or null.
template <class T>
T* Find(Vyr::Object* root, const std::string& path) {
  return root ? Vyr::Cast<T>(GUIUtils::FindByPath(root, path)) : nullptr;
}

// The avatar the hero's look shows: its texture (the common one without a look) and sprite.
struct Avatar {
  Vyr::Texture* texture = nullptr;
  uint32_t sprite = 0;
};

Avatar AvatarOf(DskCharacterInstanceBase* hero) {
  DskCharacterLook* look = hero ? hero->GetLook() : nullptr;
  if (look) return {look->GetAvatarTexture(), look->defaultAvatar};
  return {Vyr::TextureManager::Get()->GetTexture(kDefaultAvatarTexture, false), 0};
}

// Back ease-out with the common overshoot.
float EaseOutBack(float c) {
  // Gives 0 at 0 and 1 at 1, but goes past 1 on the way: 0.5 gives about 1.088 and the peak near
  // 0.58 is 1.1, so a card swells a little before it settles.
  const float t = c - 1;
  return 1 + 2.70158f * t * t * t + 1.70158f * t * t;
}

// Quadratic ease-in-out on [0, 1].
float EaseInOutQuad(float x) {
  // The halves meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
  const float d = 2 * x;
  if (d < 1) return 0.5f * d * d;
  return -0.5f * ((d - 3) * (d - 1) - 1);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskEndlessModifierSelectWidget, "DskEndlessModifierSelectWidget",
                    &Vyr::NamedFactoryOf<DskEndlessModifierSelectWidget>,
                    &Vyr::DefaultFactoryOf<DskEndlessModifierSelectWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskEndlessModifierSelectWidget, Vyr::GUIWidget))

DskEndlessModifierSelectWidget::DskEndlessModifierSelectWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

// Without a modifier the card stays empty. A skip card has no texts to fill, but still takes
// teammates' icons. For the others the layout must be built first, since FillTexts writes into the
// controls it finds.
DskEndlessModifierSelectWidget::DskEndlessModifierSelectWidget(DskEndlessModifierInstance* modifier)
    : Vyr::GUIWidget(modifier ? modifier->GetName() : std::string("unnamed")) {
  modifier_ = modifier;
  if (!modifier) return;
  if (!modifier->IsSkip()) {
    BuildLayout();
    FillTexts();
    return;
  }
  layout_ = DskGUIHelpers::LoadVyrFile(kSkipLayoutFile);
  if (layout_) {
    layout_->Release();  // LoadVyrFile's reference is now the member's
    layout_->SetPosition({0, 0, 0});
    SetSize(layout_->GetSize());
    InsertObject(layout_.Get(), WIDGETS);
  }
  BindRemoteChoices();
}

DskEndlessModifierSelectWidget::~DskEndlessModifierSelectWidget() {
  effect_.Reset();
  remoteChoices_.Reset();
  ok_.Reset();
  floorRange_.Reset();
  details_.Reset();
  name_.Reset();
  icon_.Reset();
  layout_.Reset();
  modifier_.Reset();
}

void DskEndlessModifierSelectWidget::BuildLayout() {
  layout_ = DskGUIHelpers::LoadVyrFile(kLayoutFile);
  if (!layout_) return;
  layout_->Release();
  layout_->SetPosition({0, 0, 0});
  // The card takes its layout's size, which RenderWidget needs to find the centre it scales
  // around.
  SetSize(layout_->GetSize());
  InsertObject(layout_.Get(), WIDGETS);
  name_ = Find<Vyr::GUITextWidget>(layout_.Get(), "Modifier Name");
  // May be null; Find accepts that, and the three controls below then stay null too.
  Vyr::Object* description = GUIUtils::FindByPath(layout_.Get(), "Description");
  icon_ = Find<Vyr::GUISpriteWidget>(description, "icon");
  details_ = Find<Vyr::GUITextWidget>(description, "Details");
  floorRange_ = Find<Vyr::GUITextWidget>(description, "Floor range");
  BindRemoteChoices();
}

// Shared by both kinds of card, and for the skip card it also runs when the layout failed to load;
// both controls are then null.
void DskEndlessModifierSelectWidget::BindRemoteChoices() {
  remoteChoices_ = Find<OrvWidgetGrid>(layout_.Get(), "RemoteChoices");
  ok_ = Find<Vyr::GUIWidget>(layout_.Get(), "OK");
}

void DskEndlessModifierSelectWidget::FillTexts() {
  DskTormentInstance* torment = modifier_ ? modifier_->GetTormentInstance() : nullptr;
  DskTormentClass* cls = torment ? torment->GetTormentClass() : nullptr;
  // Without a torment class the layout keeps the texts it was loaded with.
  if (!cls) return;
  if (name_) name_->SetLabel(cls->GetLocalizedName());
  if (icon_) {
    icon_->SetTexture(Vyr::TextureManager::Get()->GetTexture(cls->GetIconTextureName(), false));
    icon_->SetSpriteId(cls->spriteId);
  }
  if (details_) details_->SetLabel(cls->GetDescription(torment->GetEffectiveParam(), cls->hasParam));
  if (floorRange_) {
    // Both ends of the range are included, hence the minus one: begin 5 with duration 3 reads "5-7
    // (3)". A modifier without a duration reads "5+".
    const int32_t begin = modifier_->GetFloorBegin();
    char range[64];
    if (const std::optional<int32_t> d = modifier_->GetDuration())
      std::snprintf(range, sizeof range, "%d-%d (%d)", begin, begin + *d - 1, *d);
    else
      std::snprintf(range, sizeof range, "%d+", begin);
    Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
    floorRange_->SetLabel(Vyr::FormatString(strings.GetString(kFloorSpreadString), 1, std::string(range)));
  }
}

// Only the card's reference goes; the control itself stays in the layout.
void DskEndlessModifierSelectWidget::DropOkControl() { ok_.Reset(); }

// Replaces any effect the card already has.
void DskEndlessModifierSelectWidget::SetEffect(const char* file, const char* instanceName) {
  effect_ = Vyr::EffectManager::Get()->CreateObjInstance(file, instanceName, GetAbsolutePosition(), false, false);
}

// Does not mark the card as selected: that is up to the screen's Close, so a player can click
// another card while the screen is still open. The observers are told last, after the effect and
// sounds have started.
void DskEndlessModifierSelectWidget::Click() {
  SetEffect(kClickedEffect, "selected");
  PlayOnce(kClickSound);
  PlayOnce(kClickedSound);
  DskEndlessEventWidgetClicked clicked(GetEventId(), this);
  NotifyObservers(&clicked);
}

// Unlike a click, the showcase does not replace a running effect, and then its sound is left out
// as well.
void DskEndlessModifierSelectWidget::AddShowcaseEffect() {
  if (effect_) {
    Vyr::Log(Vyr::LOG_WARNING, "DskEndlessModifierSelectWidget::AddShowcaseEffect: effect already exists");
    return;
  }
  PlayOnce(kShowcaseSound);
  SetEffect(kShowcaseEffect, "showcase");
}

// The icon comes with a reference that the caller must release after taking its own, as
// ShowRemoteChoice does. The user name in the tooltip and the avatar are also the icon's identity
// for IsChooserIconOf, so the two methods have to change together.
Vyr::GUIWidget* DskEndlessModifierSelectWidget::CreateChooserIcon(DskCharacterInstanceBase* hero) {
  // The root logs a missing file.
  Vyr::GUIWidget* icon = DskGUIHelpers::OpenWidgetFile(kChooserIconFile);
  if (!icon) return nullptr;
  if (auto* image = Find<Vyr::GUISpriteWidget>(icon, kIconImage)) {
    const Avatar avatar = AvatarOf(hero);
    image->SetTexture(avatar.texture);
    image->SetSpriteId(avatar.sprite);
  }
  if (hero) icon->SetTooltipText(hero->GetUsername());
  return icon;
}

// Name and avatar must both agree, so two heroes that share only one of them are kept apart. An
// icon without its image control belongs to nobody.
bool DskEndlessModifierSelectWidget::IsChooserIconOf(DskCharacterInstanceBase* hero, Vyr::GUIWidget* icon) {
  if (!hero || !icon || icon->GetTooltipText() != hero->GetUsername()) return false;
  auto* image = Find<Vyr::GUISpriteWidget>(icon, kIconImage);
  if (!image) return false;
  const Avatar avatar = AvatarOf(hero);
  return image->GetTexture() == avatar.texture && image->GetSpriteId() == avatar.sprite;
}

// A fully shown card is drawn at 1 under the mouse and at 1 - 1/32 = 0.96875 away from it, so
// hovering enlarges it slightly.
float DskEndlessModifierSelectWidget::DrawScale(float appear, float hover) {
  return EaseOutBack(appear) - EaseInOutQuad(1 - hover) / 32;
}

int DskEndlessModifierSelectWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const float step = static_cast<float>(dt);
  if (showcaseDelay > 0) {
    // Clamping makes the delay land on exactly 0, so the test below succeeds once, on the frame
    // the delay runs out. A delay that starts at 0 triggers nothing.
    showcaseDelay = std::max(0.0f, showcaseDelay - step);
    if (showcaseDelay == 0) AddShowcaseEffect();
  }
  float a = step;
  // Closing runs the same animation backwards. The selected card stands still until its timer
  // reaches kSelectedHold and then fades like the others.
  if (closing) {
    a = -step;
    if (selected) {
      selectedTimer += step;
      if (selectedTimer < kSelectedHold) a = 0;
    }
  }
  // A full appearance or fade takes 0.5 of elapsed time; a step of 0.1 moves it by 0.2.
  appear = std::clamp(appear + 2 * a, 0.0f, 1.0f);
  const bool over = IsMouseOver(offset);
  // Growing under the mouse takes 0.25, shrinking back a third, so the card reacts faster than it
  // relaxes.
  hover = std::clamp(over ? hover + 4 * step : hover - 3 * step, 0.0f, 1.0f);
  Vyr::InputState& input = Input();
  if (over && input.IsKeyPressed(kLeftButton)) {
    // Returning at once leaves the effect and the children without an update for this frame, and
    // keeps a simultaneous number key from clicking twice.
    Click();
    return 0;
  }
  const int32_t place = GetEventId();
  // Works wherever the mouse is. Place 2 tests 0x31 + 2 = 0x33, the key 3; the range check keeps
  // other event ids from reaching unrelated keys.
  if (place >= 0 && place < kNumberKeyPlaces && input.IsKeyPressed(kKeyDigitOne + place)) {
    Click();
    return 0;
  }
  // The qualified name calls the base class's own Update, not an override. The position is passed
  // on each frame so that the effect follows the card.
  if (effect_) effect_->EffectInstanceBase::Update(step, 0, GetAbsolutePosition(), 1.0f);
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskEndlessModifierSelectWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // A card that has not begun to appear, or has faded out, draws nothing.
  if (appear <= 0) return 1;
  const float scale = DrawScale(appear, hover);
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  const float cx = offset.x + p.x + size.x / 2, cy = offset.y + p.y + size.y / 2;
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // The two shifts keep the centre fixed while scaling; without them the card would slide towards
  // the origin. With the centre at x 200 and scale 0.96875, a point at 100 lands on 103.125.
  DX8::Translate(cx, cy);
  DX8::Scale(scale, scale);
  DX8::Translate(-cx, -cy);
  if (effect_) effect_->ApplyPendingTime(0, {offset.x + p.x, offset.y + p.y, offset.z + p.z}, 1.0f);
  DX8::SetBlendMode(kBlendAlpha);
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  // Without this, whatever is drawn after the card would inherit its scale.
  DX8::SetTransform(saved);
  return result;
}
