#include "tools/content_builder/dsk_artifact_button_content.h"

#include <filesystem>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "tools/content_builder/dsk_cards_window_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_influence_widget_content.h"

namespace Vyr::Content {

bool BuildArtifactButtonFile(std::vector<uint8_t>& out) {
  constexpr float kSize = kArtifactButtonSize;
  StrongRef<GUIButton> button(new GUIButton("Button", {0, 0, 0}, 0, 1.0f, true, false, {kSize, kSize}));
  button->SetLabel("");
  button->SetFont(nullptr);
  // A soft shadow under the icon's foot (the sprite is 64 x 24), then a glow over the whole cell,
  // hidden until the game shows it (64 x 64).
  // Children are drawn from the back of the group: the shadow first, the glow over it; the game
  // puts the icon in front.
  GUISpriteWidget* highlight =
      NamedTextureSprite("Highlight", kInfluenceHighlightSprite, {kSize / 2, kSize / 2, 0}, 0x00FFFFFFu);
  highlight->SetSize({kSize * 1.2f / 64, kSize * 1.2f / 64});
  button->InsertObject(highlight, GUIWidget::WIDGETS, 1);
  GUISpriteWidget* shadow =
      NamedTextureSprite("Shadow copy", kCardsWindowShadowSprite, {kSize / 2, kSize * 0.88f, 0}, 0xA0FFFFFFu);
  shadow->SetSize({kSize * 0.8f / 64, 1});
  button->InsertObject(shadow, GUIWidget::WIDGETS, 1);
  return TreeBytes(button.Get(), out);
}

bool BuildDskArtifactButtonContent(const std::string& dskFolder, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!BuildArtifactButtonFile(bytes)) {
    error = "cannot build the artifact button file";
    return false;
  }
  return WriteNamedFile(std::filesystem::path(dskFolder), kArtifactButtonFile, bytes, error);
}

}  // namespace Vyr::Content
