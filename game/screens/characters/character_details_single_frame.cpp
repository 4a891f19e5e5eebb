/*
 * Shows one hero in the single-player layout and adds two companion slots that are created in code
 * rather than looked up by path. Construction imports the layout and then binds its widgets. After
 * that SetCharacter fills the slots from the hero's past companions, and SetHasCharacter(false)
 * locks them again. The slots are held by weak reference, so code that reaches them through
 * GetCompanion checks for null first.
 */
#include "game/screens/characters/character_details_single_frame.h"

#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/characters/character_details_base_frame.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/companion_select_screen_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/gui/gui_utils.h"

using namespace DskCharacterDetailsFrameShared;

VYR_IMPLEMENT_CLASS(DskCharacterDetailsSingleFrame, "DskCharacterDetailsSingleFrame",
                    &Vyr::NamedFactoryOf<DskCharacterDetailsSingleFrame>,
                    &Vyr::DefaultFactoryOf<DskCharacterDetailsSingleFrame>, nullptr,
                    &RegisterCharacterDetailsFrameProperties,
                    VYR_BASE(DskCharacterDetailsSingleFrame, DskCharacterDetailsBaseFrame))

DskCharacterDetailsSingleFrame::DskCharacterDetailsSingleFrame(std::string name)
    : DskCharacterDetailsBaseFrame(std::move(name), kFile) {
  // The import has to come first, because BindWidgets looks widgets up by their path in the
  // imported layout. Inside a constructor the virtual call resolves to this class's BindWidgets.
  ImportFrameFile();
  BindWidgets();
}

DskCharacterDetailsSingleFrame::~DskCharacterDetailsSingleFrame() = default;

void DskCharacterDetailsSingleFrame::ReloadFrame() { ImportFrameFile(); }

// Each call creates and inserts a new pair of slot widgets and points the weak references at that
// pair.
void DskCharacterDetailsSingleFrame::BindWidgets() {
  DskCharacterDetailsBaseFrame::BindWidgets();
  avatar_ = Find<Vyr::GUISpriteWidget>(this, "Stats/Avatar/Class Icon");
  const float xs[2] = {kCompanion1X, kCompanion2X};
  // Pointers to the members let the loop assign companion1_ and companion2_ by index.
  Vyr::WeakRef* slots[2] = {&companion1_, &companion2_};
  for (int i = 0; i < 2; ++i) {
    // This reference keeps the new widget alive only until the end of the iteration. The member
    // set below is weak, so the widget must already be in the panel's group by then.
    Vyr::StrongRef<DskCompanionSelectScreenWidget> companion(new DskCompanionSelectScreenWidget("Companion"));
    companion->SetPosition({xs[i], kCompanionY, 0});
    InsertObject(companion.Get(), Vyr::GUIWidget::WIDGETS);
    *slots[i] = companion.Get();
  }
}

// Index 0 is the first slot and every other value gives the second. The result is null once the
// widget is gone.
DskCompanionSelectScreenWidget* DskCharacterDetailsSingleFrame::GetCompanion(int index) const {
  return (index == 0 ? companion1_ : companion2_).GetAs<DskCompanionSelectScreenWidget>();
}

void DskCharacterDetailsSingleFrame::ClearCompanions() {
  for (int i = 0; i < 2; ++i)
    if (DskCompanionSelectScreenWidget* slot = GetCompanion(i)) slot->SetLocked();
}

// The base fills the shared part for any hero; a hero that is not a single-player one stops there
// and leaves the slots as they are.
void DskCharacterDetailsSingleFrame::SetCharacter(DskCharacterInstanceBase* hero) {
  DskCharacterDetailsBaseFrame::SetCharacter(hero);
  if (!Vyr::Cast<DskCharacterInstanceSingle>(hero)) return;
  std::vector<Vyr::Object*> companions;
  hero->EnumObjects(DskCharacterInstanceBase::PAST_COMPANIONS, companions);
  // Two slots: a hero with more companions shows its first two rather than what the slots held
  // for the hero shown before.
  for (int i = 0; i < 2; ++i) {
    // With one companion, slot 0 shows it and slot 1 is locked; with three, the third is not
    // shown.
    DskCompanionSelectScreenWidget* slot = GetCompanion(i);
    if (!slot) continue;
    if (i < static_cast<int>(companions.size()))
      slot->SetCompanion(Vyr::Cast<DskCharacterInstanceCompanion>(companions[i]));
    else
      slot->SetLocked();
  }
}

// Only the loss of the hero touches the slots here; when there is one, SetCharacter decides what
// they show.
void DskCharacterDetailsSingleFrame::SetHasCharacter(bool has) {
  DskCharacterDetailsBaseFrame::SetHasCharacter(has);
  if (!has) ClearCompanions();
}

void DskCharacterDetailsSingleFrame::SetAvatar(DskCharacterInstanceBase* hero) { ShowAvatar(avatar_.Get(), hero); }
