#pragma once
// The communication selector: a scrollable panel above the menu listing the emoticons as a grid of
// icons or one category's voicelines as rows of text. Its items report a choice, which it passes up
// to the overlay.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/storage/input_state.h"
#include "engine/text/font.h"
#include "game/screens/common/communication_background.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

// What both items hold: the atlas, the font and the focus flag.
class DskCommunicationMenuSelectorItem {
 public:
  static constexpr const char* kTexture = "textures\\dsk_gui.tex";
  static constexpr const char* kFont = "fonts\\fontin11pt.vyr";

  DskCommunicationMenuSelectorItem();
  virtual ~DskCommunicationMenuSelectorItem();

  bool focused = false;

 protected:
  // The shortcut letter (32 to 126) in black shifted by −2 and +2, then in white, in the box.
  void DrawShortcut(int32_t shortcut, float left, float top, float right, float bottom, uint32_t flags);

  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::Font* font_ = nullptr;  // one reference held
};

namespace DskCommunicationSelectorShared {

constexpr int kLeftButton = 1, kRightButton = 2;
Vyr::InputState& Input();
// Input counts unless a gamepad drives the interface.
bool PadActive();
bool Valid(Vyr::Texture* texture, int sprite);
float SpriteHeight(Vyr::Texture* t, int sprite);
// The sprite with its top-left corner at (x, y), stretched to the size.
void Stretch(Vyr::Texture* t, int sprite, float x, float y, float width, float height);

}  // namespace DskCommunicationSelectorShared
