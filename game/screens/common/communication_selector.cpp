/*
 * Provides what the selector's emoticon and voiceline items share: access to the input state,
 * sprite drawing that tolerates a missing atlas or index, and the base class that fetches the
 * atlas and font. The items call these helpers from their own update and render methods.
 */
#include "game/screens/common/communication_selector.h"

#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/voiceline_class.h"
#include "game/screens/common/communication_center.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskCommunicationSelectorShared;

namespace DskCommunicationSelectorShared {

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// Input counts unless a gamepad drives the interface.
bool PadActive() { return Input().padMode != 0; }

// A null texture or an index out of range yields false, which SpriteHeight turns into 0 and
// Stretch into drawing nothing.
bool Valid(Vyr::Texture* texture, int sprite) {
  return texture && sprite >= 0 && static_cast<uint32_t>(sprite) < texture->GetSpriteCount();
}

float SpriteHeight(Vyr::Texture* t, int sprite) { return Valid(t, sprite) ? t->GetSprite(sprite).height : 0.0f; }

// The sprite with its top-left corner at (x, y), stretched to the size.
void Stretch(Vyr::Texture* t, int sprite, float x, float y, float width, float height) {
  if (!Valid(t, sprite) || width <= 0 || height <= 0) return;
  const auto& s = t->GetSprite(static_cast<uint32_t>(sprite));
  if (s.width == 0 || s.height == 0) return;
  const float sx = width / s.width, sy = height / s.height;
  // DrawEx places the sprite's hot spot at the given point, so the scaled hot spot is added to get
  // the corner to (x, y). A sprite 20 wide with hotX 10, stretched to 40, has sx 2 and is drawn at
  // x + 20.
  t->DrawEx(static_cast<uint32_t>(sprite), x + s.hotX * sx, y + s.hotY * sy, 0, sx, sy, 0, 0xFFFFFFFFu);
}

}  // namespace DskCommunicationSelectorShared

// ---- items

DskCommunicationMenuSelectorItem::DskCommunicationMenuSelectorItem() {
  texture_ = Vyr::TextureManager::FindTexture(kTexture);
  if (Vyr::FontManager* fonts = Vyr::FontManager::Get()) font_ = fonts->GetFont(kFont, true);
}

DskCommunicationMenuSelectorItem::~DskCommunicationMenuSelectorItem() {
  if (font_) font_->Release();
}

void DskCommunicationMenuSelectorItem::DrawShortcut(int32_t shortcut, float left, float top, float right,
                                                    float bottom, uint32_t flags) {
  // The range is printable ASCII, so the cast to char below loses nothing. Key hints are left out
  // while a gamepad is active.
  if (!font_ || PadActive() || shortcut < 32 || shortcut > 126) return;
  const char text[2] = {static_cast<char>(shortcut), 0};
  // Both dark copies come before the white one, which has to end up on top.
  for (float shift : {-2.0f, 2.0f})
    font_->RenderTextInRect({left + shift, top + shift, right + shift, bottom + shift}, 0, flags, text, 0xFF000000u,
                            1.2f, 0, nullptr);
  font_->RenderTextInRect({left, top, right, bottom}, 0, flags, text, 0xFFFFFFFFu, 1.2f, 0, nullptr);
}

// ---- selector
