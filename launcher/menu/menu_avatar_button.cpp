/*
 * Draws a round-the-clock updated portrait button for the menu and opens or closes the menu window
 * from it. Update runs first: it recomputes the position, refreshes the picture, advances the fade
 * and the shine, and turns pad, Escape or mouse input into a toggle. Render then only reads that
 * state and draws in layers, portrait, frame, shine and corner overlay. Both textures are counted
 * references, taken through Hold or straight from the texture manager and released in the
 * destructor.
 */
#include "launcher/menu/menu_avatar_button.h"

#include <algorithm>
#include <cstddef>

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/window_menu.h"

void OrvMenuAvatarButton::RegisterProperties(Vyr::CppClass* cls) {
  // Update recomputes both coordinates, so a value written through this property lasts only until
  // the next update.
  cls->AddValueProperty(new Vyr::MemberProp<Vyr::Point2D<float>>(
      "Position", 0, static_cast<uint32_t>(offsetof(OrvMenuAvatarButton, position))));
}

namespace {

constexpr int kKeyLeftButton = 0x01, kKeyEscape = 0x1B;
constexpr const char* kClickSound = "sound\\btn_click.ogg";

// The new texture gains its reference before the old one loses its own, so passing the texture
// already in the slot cannot destroy it. A null texture just empties the slot.
void Hold(Vyr::Texture*& slot, Vyr::Texture* texture) {
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

// Clamping comes before the shift because the alpha must fit the top byte; 0.5 gives 127, hence
// 0x7FFFFFFF.
uint32_t White(float alpha) {
  return (static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24) | 0xFFFFFFu;
}
}  // namespace

VYR_CLASS(OrvMenuAvatarButton, Vyr::AppObject)

OrvMenuAvatarButton::OrvMenuAvatarButton(std::string name, float scale)
    : Vyr::AppObject(std::move(name)), scale_(scale) {
  frameTexture_ = Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, true);
  UpdateLayout();
  RefreshAvatar();
}

OrvMenuAvatarButton::~OrvMenuAvatarButton() {
  Hold(frameTexture_, nullptr);
  Hold(avatarTexture_, nullptr);
}

void OrvMenuAvatarButton::UpdateLayout() {
  const int32_t w = DX8::DesignWidth(), h = DX8::DesignHeight();
  // Height left over above and below a 16:9 picture. At 1024 x 768 the picture is 576 high and the
  // band 96, so with scale 1 the button's centre lands at y = 768 - 96 + 60 = 732.
  band_ = (h - w * 9 / 16) / 2;
  const float d = (scale_ - 1.0f) * 40.0f;
  position.x = static_cast<float>(w) - 80.0f - d;
  // Wide screens keep it inside the picture band; taller ones put it into the bar under it.
  const bool wide = static_cast<float>(w) / static_cast<float>(h) > 1.34f;
  position.y = static_cast<float>(h - band_) + (wide ? -80.0f - d : 60.0f + d);
}

void OrvMenuAvatarButton::RefreshAvatar() {
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  const int32_t current = manager ? manager->currentAvatarId : 0;
  // The texture test makes the first call load a picture even when the id already matches.
  // Afterwards the lookup is repeated only when the id changes, also when the fallback is in use.
  if (current == avatarId_ && avatarTexture_) return;
  avatarId_ = current;
  auto [found, info] = manager ? manager->GetAvatar(current) : std::pair<bool, OrvAvatarInfo>{};
  if (found && info.texture && info.texture != Vyr::Texture::PeekNullTexture()) {
    Hold(avatarTexture_, info.texture);
    avatarSprite_ = info.sprite;
    return;
  }
  Vyr::Texture* fallback = Vyr::TextureManager::Get()->GetTexture(kFallbackAvatar, true);
  Hold(avatarTexture_, fallback);
  // GetTexture already gave a reference and Hold added another; dropping the first leaves the slot
  // as the one owner.
  if (fallback) fallback->Release();
  avatarSprite_ = 0;
}

void OrvMenuAvatarButton::GetRect(float (&rect)[4]) const {
  rect[0] = position.x - 32.0f * scale_;
  rect[1] = position.y - 32.0f * scale_;
  // The extra 16 units on the right and bottom take in the overlay drawn at that corner; at scale
  // 1 the area runs from -32 to +48 around the centre.
  rect[2] = position.x + 32.0f * scale_ + 16.0f;
  rect[3] = position.y + 32.0f * scale_ + 16.0f;
}

void OrvMenuAvatarButton::ToggleMenuWindow(bool withSound) {
  if (OrvWindowMenu* open = OrvWindowMenu::Instance()) {
    // Detaching may drop the parents' references, so this one keeps the window alive until the
    // call has returned.
    Vyr::StrongRef<OrvWindowMenu> held(open);
    open->DetachFromParents();
  } else if (OrvGUILayer* layer = OrvGUILayer::Instance()) {
    Vyr::StrongRef<OrvWindowMenu> menu(new OrvWindowMenu("Menu"));
    layer->InsertObject(menu.Get());
  }
  if (!withSound) return;
  if (Vyr::Audio::IsReady()) Vyr::SoundManager::Instance()->PlaySound(kClickSound, 1.0f);
  Vyr::Root::Get()->GetInputState().blocked = 1;
}

int OrvMenuAvatarButton::Update(Vyr::VyrTime dt) {
  UpdateLayout();
  RefreshAvatar();
  // A full fade takes a third of a second in either direction.
  visibility_ = std::clamp(visibility_ + (visible ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);

  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  float r[4];
  GetRect(r);
  const float x = static_cast<float>(input.cursorX), y = static_cast<float>(input.cursorY);
  const bool hovered = x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3];
  if (visible && hovered && !hovered_) {
    shining_ = true;
    shineTime_ = 0.0f;
  }
  // Recorded even while hidden, so a button that appears under a resting cursor does not start to
  // shine; the cursor has to enter it.
  hovered_ = hovered;
  if (visible) {
    const bool clicked = hovered && input.IsKeyPressed(kKeyLeftButton) &&
                         input.GetDeviceKind() != Vyr::InputState::DEVICE_TOUCH;
    // One chain of branches, so pad and keyboard pressed in the same frame toggle the window once
    // instead of opening and closing it.
    if (input.activePad && input.activePad->IsPressed(Vyr::VyrController::BUTTON_START))
      ToggleMenuWindow(true);
    else if (input.IsKeyPressed(kKeyEscape) || clicked)
      ToggleMenuWindow(false);
  }
  // Read after the input handling, so that Render sees the result of this frame's toggle.
  menuOpen_ = OrvWindowMenu::Instance() != nullptr;
  if (shining_) {
    // The sweep runs from 0 to 1 in 0.4 seconds.
    shineTime_ += 2.5f * dt;
    if (shineTime_ > 1.0f) {
      shineTime_ = 0.0f;
      shining_ = false;
    }
  }
  return 1;
}

int OrvMenuAvatarButton::ProcessEvent(Vyr::VyrEvent* event) {
  // The event kind is tested before the cast, since param is read only from that kind of event.
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == 1) {
    DetachFromParents();
    return 0;
  }
  return 1;
}

int OrvMenuAvatarButton::Render(Vyr::VyrTime) {
  if (visibility_ <= 0.0f) return 1;
  // The credits take the screen while they show.
  if (OrvMainMenu* menu = OrvMainMenu::Instance())
    if (menu->GetCredits() && menu->GetCredits()->GetReveal() > 0.001f) return 1;
  const float x = position.x, y = position.y + (menuOpen_ ? 2.0f : 0.0f);
  const uint32_t colour = White(visibility_);
  Vyr::EnsureAlphaBlend();
  if (avatarTexture_)
    avatarTexture_->DrawEx(static_cast<uint32_t>(avatarSprite_), x, y, 0, scale_ * 0.5f, scale_ * 0.5f, 0, colour);
  if (frameTexture_) frameTexture_->DrawEx(kFrameSprite, x, y, 0, scale_, scale_, 0, colour);
  if (shining_) {
    // A slanted band of light sweeping across the portrait, clipped to it.
    const float half = 32.0f * scale_;
    Vyr::ClipRectScope clip;
    clip.Narrow({x - half, y - half, x + half, y + half});
    Vyr::UnbindTexture();
    OrvDrawerParts::SetBlend(OrvDrawerParts::kBlendAdditive);
    // At scale 1 the centre travels from x - 96 to x + 160. With a half width of 16 and a slant
    // below 50, the band lies wholly outside the clip at both ends, so it slides in and out
    // without popping.
    const float centre = x - half + 256.0f * shineTime_ - 64.0f * scale_;
    const uint32_t band = (static_cast<uint32_t>(55.0f * visibility_) << 24) | 0xFFFFFFu;
    // Strips 4 units high, each shifted further right than the one above, build the slant.
    for (float step = 0; step < 2.0f * half; step += 4.0f) {
      const float slant = 50.0f * step / (2.0f * half);
      Vyr::DrawRect(centre - half * 0.5f + slant, y - half + step, centre + half * 0.5f + slant, y - half + step + 4.0f,
                    0, band);
    }
    clip.Restore();
    // Clip and blending go back to normal here, or the overlay below would be cut off at the
    // portrait's edge and drawn additively.
    Vyr::EnsureAlphaBlend();
  }
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const float px = static_cast<float>(input.cursorX), py = static_cast<float>(input.cursorY);
  // In pad mode a cursor near the button brightens the frame by adding it a second time. This area
  // is fixed in size, ignores the scale and differs from the one GetRect gives for clicks.
  if (OrvDrawerParts::PadMode() && visible && px >= x - 68 && px <= x + 64 && py >= y - 64 && py <= y + 64 &&
      frameTexture_) {
    OrvDrawerParts::SetBlend(OrvDrawerParts::kBlendAdditive);
    frameTexture_->DrawEx(kFrameSprite, x, y, 0, 1, 1, 0, colour);
    Vyr::EnsureAlphaBlend();
  }
  if (frameTexture_) frameTexture_->DrawEx(kOverlaySprite, x + 25.0f * scale_, y + 25.0f * scale_, 0, 1, 1, 0, colour);
  return 1;
}
