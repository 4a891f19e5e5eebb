/*
 * Fills one cell of the emote grid in one of two looks. Both ways in load the layout file first
 * and then set its children by name, so neither needs another call before it. They share the icon
 * code and differ in its tint, in the name and in whether a rarity label stays.
 */
#include "game/screens/almanac/almanac_emote_widget.h"

#include <cstdint>
#include <utility>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_cosmetics_widget.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskAlmanacContent;
using namespace DskAlmanacCosmeticsWidgetShared;

namespace {
// Takes the sprite from the emote's own texture if it names one, otherwise from the general GUI
// texture; spriteId is applied to whichever was picked.
void ShowEmoteIcon(Vyr::GUIWidget* item, DskEmoticonClass* emote, uint32_t colour) {
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon = Vyr::AdoptRef(GetWidgetOrCreateSprite(item, "icon"));
  const std::string texture = emote->textureOverride.empty() ? "textures\\dsk_gui.tex" : emote->textureOverride;
  // The reference that comes with the texture is given back when held goes out of scope.
  Vyr::StrongRef<Vyr::Texture> held = Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(texture, true));
  icon->SetTexture(held.Get());
  icon->SetSpriteId(static_cast<uint32_t>(emote->spriteId));
  icon->SetColor(Vyr::Color(colour));
}
}  // namespace

VYR_CLASS(DskAlmanacEmoteWidget, Vyr::GUIWidget)

DskAlmanacEmoteWidget::DskAlmanacEmoteWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacEmoteWidget::~DskAlmanacEmoteWidget() = default;

void DskAlmanacEmoteWidget::LoadWidgetFile() { DskAlmanacContent::LoadWidgetFile(this, kFile); }

void DskAlmanacEmoteWidget::ShowUnlocked(DskEmoticonClass* emote) {
  LoadWidgetFile();
  ShowEmoteIcon(this, emote, 0xFFFFFFFFu);
  // The label is built from the emote's prefix: a prefix of "wave" would look up "wave_name".
  SetChildLabel(this, "name", OrvLocalizedText(emote->utfPrefix + "_name"));
  SetRarityLabel(this, "rarity", emote->rarity, "");
}

void DskAlmanacEmoteWidget::ShowLocked(DskEmoticonClass* emote) {
  LoadWidgetFile();
  // Opaque black as the tint blots out the picture's colours and leaves its shape.
  ShowEmoteIcon(this, emote, 0xFF000000u);
  SetChildLabel(this, "name", "???");
  // Even the rarity is withheld, so the label is taken out and not just left unset.
  RemoveChild(this, "rarity");
}
