/*
 * Shows one voiceline as a row, either with text, rarity and a play button or as a locked row
 * without them. The unlocked path stores the button and the sound, and the later per-frame and
 * event methods depend on those two references. Each update takes the button out of the row or
 * puts it back to suit the input device. Pressing it doesn't play anything here: the row sends the
 * sound on to its parents.
 */
#include "game/screens/almanac/almanac_voiceline_widget.h"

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

using namespace DskAlmanacCosmetics;
using namespace DskAlmanacContent;
using namespace DskAlmanacCosmeticsWidgetShared;

VYR_CLASS(DskAlmanacVoicelineWidget, Vyr::GUIWidget)

DskAlmanacVoicelineWidget::DskAlmanacVoicelineWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacVoicelineWidget::~DskAlmanacVoicelineWidget() = default;

void DskAlmanacVoicelineWidget::LoadWidgetFile() {
  DskAlmanacContent::LoadWidgetFile(this, kFile, WIDGETS);
  // Overrides the size after loading, so both kinds of row measure the same.
  SetSize({1350, 20});
}

void DskAlmanacVoicelineWidget::ShowUnlocked(DskVoicelineClass* voiceline) {
  LoadWidgetFile();
  // Set only for unlocked rows; in a locked row it stays null, which is how UpdateWidget knows to
  // leave the button alone.
  play_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Play btn"));
  // ProcessEvent recognizes the button's activation by this id.
  play_->SetEventId(kPlayId);
  SetChildLabel(this, "Text", "\"" + OrvLocalizedText(voiceline->GetUtfPrefix()) + "\"");
  SetRarityLabel(this, "Rarity", voiceline->rarity, ":");
  sound_ = Vyr::StrongRef<Vyr::Sound>(voiceline->GetSound(std::string()));
}

void DskAlmanacVoicelineWidget::ShowLocked() {
  LoadWidgetFile();
  RemoveChild(this, "Play btn");
  RemoveChild(this, "Text");
  // The rarity label is reused to carry the locked text, so it is the one child of the three that
  // stays.
  Vyr::StrongRef<Vyr::GUITextWidget> rarity = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Rarity"));
  rarity->SetUseTable(false);
  rarity->SetLabel(OrvLocalizedText("almanac_locked_text"));
  rarity->SetColor(Vyr::Color(kLockedInk));
}

// Compares the wanted state with the actual one and acts only on a mismatch: pad active and button
// in the row detaches it, no pad and button out inserts it, and the other two cases change
// nothing. The base update follows, so it already sees the new set of children.
int DskAlmanacVoicelineWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (play_) {
    const bool pad = Vyr::Root::Get()->GetInputState().padMode != 0;
    // The parent count itself tells whether the button is shown, so no separate flag can fall out
    // of step. While detached, the button lives on through play_.
    const bool inRow = play_->GetParentCount() != 0;
    if (pad && inRow)
      play_->DetachFromParents();
    else if (!pad && !inRow)
      InsertObject(play_.Get());
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskAlmanacVoicelineWidget::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is checked before the cast, because param is read through Vyr::Event.
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kPlayId) {
    // The button's event is replaced by one with the same id that carries this row's sound. It
    // lives on the stack, so it is valid only during the send; returning 1 then skips the base
    // handling.
    Vyr::Event play(&Vyr::GUIEventActivated, kPlayId, sound_.Get());
    SendEventToParents(&play);
    return 1;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
