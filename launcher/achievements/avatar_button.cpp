/*
 * Shows an avatar's portrait as a square button centred on its position. UpdateWidget advances the
 * fade, follows the manager's current avatar and handles hover, tooltip and click; RenderWidget
 * paints from the state left by it. SetAvatar is the one place that turns an id into a texture and
 * sprite, and the constructor, the property and the tracking all go through it. Both textures are
 * held by one reference each until the destructor.
 */
#include "launcher/achievements/avatar_button.h"

#include <algorithm>
#include <utility>

#include "engine/core/cpp_class.h"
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

VYR_CLASS(OrvAvatarButton, Vyr::GUIWidget)
// Frame files name them.
VYR_BUILDABLE_FROM_STREAMS(OrvAvatarButton)

void OrvAvatarButton::RegisterProperties(Vyr::CppClass* cls) {
  using B = OrvAvatarButton;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, bool>(
      "Enabled", 0, [](B& b) { return b.enabled; }, [](B& b, const bool& v) { b.enabled = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, bool>(
      "Track selected avatar", 0, [](B& b) { return b.trackSelected; },
      [](B& b, const bool& v) { b.trackSelected = v; }));
  // The setter goes through SetAvatar so the picture changes with the id. While trackSelected is
  // on, the next update puts the manager's current avatar back, so a fixed portrait needs tracking
  // off.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Custom avatar id", 0, [](B& b) { return b.GetAvatarId(); }, [](B& b, const int32_t& v) { b.SetAvatar(v); }));
}

OrvAvatarButton::OrvAvatarButton(std::string name) : GUIWidget(std::move(name)) {
  SetSize({kSquare, kSquare});
  // The loader's reference is kept as the button's own, so no Hold is needed here.
  atlas_ = LoadTexture(OrvGUIDrawer::kAtlasName);
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  SetAvatar(manager ? manager->currentAvatarId : 0);
}

OrvAvatarButton::~OrvAvatarButton() {
  Hold<Vyr::Texture>(atlas_, nullptr);
  Hold<Vyr::Texture>(texture_, nullptr);
}

void OrvAvatarButton::SetAvatar(int32_t avatarId) {
  avatarId_ = avatarId;
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  auto [found, info] = manager ? manager->GetAvatar(avatarId) : std::pair<bool, OrvAvatarInfo>{};
  if (found && UsableTexture(info.texture)) {
    // The texture comes from the manager's record, so the button takes its own reference; the old
    // picture is released.
    Hold(texture_, info.texture);
    sprite_ = info.sprite;
    return;
  }
  Vyr::Texture* fallback = LoadTexture(kDefaultImage);
  Hold(texture_, fallback);
  // Hold has added the button's reference, so the one from the loader must go back or the texture
  // would leak.
  if (fallback) fallback->Release();
  sprite_ = 0;
}

// Nothing reaches the frame through the button's own slot; its activation goes out by
// SendWidgetEvent. It takes no reference here, so it gives none back whatever the event id.
int OrvAvatarButton::ProcessEvent(Vyr::VyrEvent*) { return 0; }

bool OrvAvatarButton::Serialize(Vyr::ObjectSerializator* s) {
  // The base widget's data is handled first, as an argument, and its result is passed on. Of the
  // button's own fields only enabled goes into the record.
  return SerializeFlagRecord(GUIWidget::Serialize(s), s, kRecordVersion, &enabled);
}

int OrvAvatarButton::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  // Fades at 3 per second, a full change in a third of a second: a step of 0.1 moves it by 0.3.
  // The clamp keeps the alpha computed in RenderWidget within a byte.
  showFade_ = std::clamp(showFade_ + (enabled ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  if (trackSelected && manager && manager->currentAvatarId != avatarId_) SetAvatar(manager->currentAvatarId);

  const Point3D<float> centre = offset + GetPosition();
  const float half = kSquare / 2;
  // The position is the centre of the square, not its corner; RenderWidget draws around the same
  // point.
  const Vyr::GUIRect square{centre.x - half, centre.y - half, centre.x + half, centre.y + half};
  // A fixed or disabled portrait counts as not hovered, so it gives no tooltip and no click. A
  // shine already running is left to finish below.
  if (!enabled || !trackSelected || !Vyr::IsMouseInRect(square)) {
    hovered_ = false;
    hoverTime_ = 0;
    pressed_ = 0;
  } else {
    hoverTime_ = std::min(hoverTime_ + dt, 2.0f);
    // Half a second of rest is needed first; after that the tooltip is requested again on each
    // update while the mouse stays.
    if (hoverTime_ >= 0.5f) ShowTooltip(centre.x, centre.y);
    // One shine per hover, as hovered_ stays set until the mouse leaves. On a return during a
    // running shine hovered_ stays false, and a new shine starts once the old one has ended.
    if (!shineRunning_ && !hovered_) {
      shineRunning_ = hovered_ = true;
      shineProgress_ = shineTimer_ = 0;
    }
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    if (input.IsKeyPressed(1)) SendWidgetEvent(&Vyr::GUIEventActivated);
    pressed_ = input.IsKeyDown(1) ? 1.0f : 0.0f;
  }
  if (shineRunning_) {
    // At 2.5 per second the shine lasts about 0.4 seconds.
    shineProgress_ += 2.5f * dt;
    shineTimer_ += 5.0f * dt;
    if (shineProgress_ > 1) {
      shineProgress_ = 0;
      shineRunning_ = false;
    }
  }
  return 1;
}

void OrvAvatarButton::ShowTooltip(float cx, float cy) {
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  OrvGUIDrawer* drawer = OrvGUIDrawer::Instance();
  if (!system) return;
  constexpr int kWidth = 350;
  const float half = kSquare / 2;
  uint8_t placement = Vyr::TooltipSystem::LEFT;
  float x = cx - half - 40;
  // The tooltip goes to the left unless its 350 width and the gaps would pass the left screen
  // edge, which happens for a centre below 439. A centre at 400 gives 400 - 64 - 20 - 350 = -34,
  // so it opens to the right at x 504.
  if (cx - half - 20 - static_cast<float>(kWidth) < 5) {
    x = cx + half + 40;
    placement = 0;
  }
  const float y = cy - half - 20;
  Vyr::ToolTip* tip =
      system->BeginTooltip(static_cast<int>(x), static_cast<int>(y), kWidth, 100, drawer, 0, placement, 128);
  // Replaces the alpha alone and keeps the colour the tooltip came with.
  tip->colour = (tip->colour & 0x00FFFFFFu) | 0xF0000000u;
  const bool large = OrvLargeInterfaceOn();
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  // The lookup is needed only for the game id; the name and the quote are found by avatar id, so
  // they appear for an unknown avatar too.
  auto [found, info] = manager ? manager->GetAvatar(avatarId_) : std::pair<bool, OrvAvatarInfo>{};
  const uint32_t title = drawer ? drawer->GetColor(0).argb : kWhite;
  tip->AddText(OrvAvatarTexts::Name(avatarId_), large ? 2 : 1, 18, title, nullptr, 0, 0, 0, 5, 1.2f);
  tip->AddText(OrvAvatarTexts::Quote(avatarId_), large ? 1 : 0, 18, kGreyText, nullptr, 0, 0, 0, 5, 1.2f);
  // An avatar the manager does not know has no origin to tell.
  if (found) tip->AddText(OrvAvatarTexts::Origin(info.gameId), large ? 1 : 0, 22, kWhite, nullptr, 10, 5, 10, 10, 1.2f);
  tip->AddDelimiter(0, 0, Vyr::ToolTipContainer::kDefaultMargin, Vyr::ToolTipContainer::kDefaultMargin,
                    Vyr::ToolTipContainer::kDefaultMargin, Vyr::ToolTipContainer::kDefaultMargin);
  // The suffix picks the hint written for the input device in use.
  const std::string hint = "avatar_ttip_click" + Vyr::Root::Get()->GetInputState().GetDeviceSuffix();
  tip->AddText(OrvLocalizedText(hint), 0, 22, kWhite, drawer ? drawer->GetInlineIcons() : nullptr,
               Vyr::ToolTipContainer::kDefaultMargin, Vyr::ToolTipContainer::kDefaultMargin,
               Vyr::ToolTipContainer::kDefaultMargin, -5, 1.2f);
}

int OrvAvatarButton::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Point3D<float> c = offset + GetPosition();
  const uint32_t alpha = static_cast<uint32_t>(showFade_ * 255.0f);
  // White with a varying alpha: the fade changes the opacity and leaves the picture's colours
  // alone.
  const uint32_t faded = (alpha << 24) | 0x00FFFFFFu;
  Vyr::EnsureAlphaBlend();
  // The order of drawing is the layering: portrait, sprite 20, shine, pad highlight, sprite 22,
  // then the children on top.
  if (texture_) texture_->DrawEx(static_cast<uint32_t>(sprite_), c.x, c.y, 0, 1, 1, 0, faded);
  if (atlas_) atlas_->DrawEx(20, c.x, c.y, 0, 1, 1, 0, faded);
  if (shineRunning_) {
    // A band of light sweeping down the square, clipped to it.
    const float half = kSquare / 2;
    Vyr::ClipRectScope clip;
    clip.Narrow({c.x - half, c.y - half, c.x + half, c.y + half});
    // The strips are plain coloured rectangles, so the texture of the draws above must not stay
    // bound.
    Vyr::UnbindTexture();
    const uint32_t band = (static_cast<uint32_t>(55.0f * showFade_) << 24) | 0x00FFFFFFu;
    // The top runs from 128 above the square to 384 below its upper edge. At progress 0.25 the two
    // strips cover 0 to 20 and 50 to 70; from 0.5 on both are past the 128 high square and the
    // clip hides them.
    const float top = c.y - half + shineProgress_ * 512.0f - 128.0f;
    for (float y = top; y < top + 100; y += 50) Vyr::DrawRect(c.x - half, y, c.x + half, y + 20, 0, band);
    // Lifts the clip before the remaining layers are drawn.
    clip.Restore();
  }
  if (hovered_ && enabled && OrvDrawerParts::PadMode() && atlas_) {
    OrvDrawerParts::SetBlend(OrvDrawerParts::kBlendAdditive);
    atlas_->DrawEx(20, c.x, c.y, 0, 1, 1, 0, faded);
    // Puts the normal blend back, or sprite 22 and the children would be added to the picture as
    // well.
    Vyr::EnsureAlphaBlend();
  }
  if (atlas_) atlas_->DrawEx(22, c.x, c.y, 0, 1, 1, 0, faded);
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}
