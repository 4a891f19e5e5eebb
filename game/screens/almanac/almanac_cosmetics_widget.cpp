/*
 * Builds the almanac's cosmetics page from one widget each for outfits, emotes and voicelines, and
 * plays a voiceline when its button is activated. Collect gathers the groups of all three kinds,
 * and Fill turns the groups of one kind into section widgets stacked in a list. The shared helpers
 * at the top handle unlock tests, rarity labels, child lookup and sizing. Playback state is kept
 * per cosmetics widget as a sound and its instance, so a new sound first stops the previous one.
 */
#include "game/screens/almanac/almanac_cosmetics_widget.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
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
#include "game/screens/almanac/almanac_emotes_section_widget.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_outfits_section_widget.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/almanac/almanac_voicelines_section_widget.h"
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

namespace DskAlmanacCosmeticsWidgetShared {

// Rarity 0 counts as unlocked without consulting the unlock data. For anything else, kind must be
// the number under which the unlock data files that sort of item.
bool Unlocked(uint8_t rarity, uint8_t kind, const std::string& name) {
  return rarity == 0 || DskUnlocks::IsUnlocked(kind, name);
}

// The suffix is appended to the localized rarity text unchanged and must not be null; pass an
// empty string for none.
void SetRarityLabel(Vyr::GUIWidget* root, const char* path, uint8_t rarity, const char* suffix) {
  Vyr::StrongRef<Vyr::GUITextWidget> label = Vyr::AdoptRef(GetWidgetOrCreateText(root, path));
  label->SetUseTable(false);
  label->SetColor(Vyr::Color(DskGUIHelpers::GetColorOfRarity(rarity)));
  label->SetLabel(DskGUIHelpers::GetLocalizedRarityLabel(rarity) + suffix);
}

// Only heights change: the container keeps its width and the owner takes it over. With a content
// height of 300 and margins of 20 and 60, the container becomes 320 high and the owner 360.
void SizeTo(Vyr::GUIWidget* owner, Vyr::GUIWidget* container, float contentHeight, float containerMargin,
            float ownerMargin) {
  const float w = container->GetSize().x;
  container->SetSize({w, contentHeight + containerMargin});
  owner->SetSize({w, contentHeight + ownerMargin});
}

float GridHeight(OrvWidgetGrid* grid) {
  // Arranging first makes the content size reflect the items now in the grid.
  grid->Arrange();
  return grid->GetContentSize().y;
}

// The returned pointer carries a reference for the caller to take over, as Fill does with
// AdoptRef.
OrvWidgetList* ListChild(Vyr::GUIWidget* root) {
  return GetWidgetOrCreate<OrvWidgetList>(root, "List", "OrvWidgetList");
}

OrvWidgetGrid* GridChild(Vyr::GUIWidget* root) { return GetWidgetOrCreateGrid(root, "Grid"); }

}  // namespace DskAlmanacCosmeticsWidgetShared

Vyr::GUIWidget* DskAlmanacContent::BuildCosmeticsSection(const DskAlmanacCosmeticLists& cosmetics) {
  DskScrollableWidgetList* list = NewSectionList(true);
  // This order is the order of the blocks on the page.
  for (int32_t kind : {OUTFITS, EMOTES, VOICELINES}) {
    Vyr::StrongRef<DskAlmanacCosmeticsWidget> widget(new DskAlmanacCosmeticsWidget("Cosmetics"));
    // Filling settles the widget's size, so it is done before the list receives the widget.
    widget->Fill(kind, cosmetics);
    list->AddWidget(widget.Get());
  }
  return list;
}

// DskAlmanacCosmeticsWidget

VYR_CLASS(DskAlmanacCosmeticsWidget, Vyr::GUIWidget)

DskAlmanacCosmeticsWidget::DskAlmanacCosmeticsWidget(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {}

DskAlmanacCosmeticsWidget::~DskAlmanacCosmeticsWidget() = default;

std::vector<DskCharacterClass*> DskAlmanacCosmeticsWidget::CollectCharacterClasses() { return HeroClasses(); }

// Outfit and voicelines groups follow the order of the hero classes, while emotes have exactly two
// groups, the battle one first.
DskAlmanacCosmeticLists DskAlmanacCosmeticsWidget::Collect() {
  DskAlmanacCosmeticLists cosmetics;
  const std::vector<DskCharacterClass*> classes = CollectCharacterClasses();
  for (DskCharacterClass* cls : classes) cosmetics.outfits.push_back(DskAlmanacOutfitsSectionWidget::CollectGroup(cls));
  for (bool battle : {true, false}) cosmetics.emotes.push_back(DskAlmanacEmotesSectionWidget::CollectGroup(battle));
  // A class with voicelines gets its list even when every one of them is a locked seasonal line.
  for (DskCharacterClass* cls : classes)
    if (!DskAlmanacVoicelinesSectionWidget::CollectVoicelines(cls).empty())
      cosmetics.voicelines.push_back(DskAlmanacVoicelinesSectionWidget::CollectGroup(cls));
  return cosmetics;
}

// Collects all three kinds even though it shows one. To build several widgets, collect once and
// share the lists, as BuildCosmeticsSection does.
void DskAlmanacCosmeticsWidget::Fill(int32_t kind) { Fill(kind, Collect()); }

void DskAlmanacCosmeticsWidget::Fill(int32_t kind, const DskAlmanacCosmeticLists& cosmetics) {
  DskAlmanacContent::LoadWidgetFile(this, kFile);
  list_ = Vyr::AdoptRef(ListChild(this));
  SetTitle(kind);
  auto add = [this](Vyr::GUIWidget* item) {
    // Holds the new section during insertion and lets go when the lambda returns, leaving the
    // list's own reference to keep it alive.
    Vyr::StrongRef<Vyr::GUIWidget> held(item);
    list_->InsertObject(item, WIDGETS, 1);
  };
  if (kind == OUTFITS) {
    for (const DskAlmanacOutfitGroup& group : cosmetics.outfits) add(new DskAlmanacOutfitsSectionWidget(group));
  } else if (kind == EMOTES) {
    for (const DskAlmanacEmoteGroup& group : cosmetics.emotes) add(new DskAlmanacEmotesSectionWidget(group));
  } else {
    for (const DskAlmanacVoicelineGroup& group : cosmetics.voicelines)
      add(new DskAlmanacVoicelinesSectionWidget(group));
  }
  // The content height is read only after arranging, once every section is in. The list and this
  // widget then get the same size, so the block is as tall as its content.
  list_->Arrange();
  const Vyr::Point2D<float> size{list_->GetSize().x, list_->GetContentHeight()};
  list_->SetSize(size);
  SetSize(size);
}

void DskAlmanacCosmeticsWidget::SetTitle(int32_t kind) {
  const char* names[] = {"almanac_outfits", "almanac_emotes", "almanac_texts"};
  // The kind is used as an index, so the names must stay in the order of the kind values. A kind
  // outside 0 to 2 falls back to the first name, which keeps the access in bounds.
  SetChildLabel(this, "sep", OrvLocalizedText(names[kind >= 0 && kind <= 2 ? kind : 0]));
}

// Returns 1 on every path, whether or not the event was used. Only an activation whose param is
// kPlayId goes further, and its sender must be the sound to play.
int DskAlmanacCosmeticsWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  // This cast is unchecked and relies on the kind test above it.
  auto* e = static_cast<Vyr::Event*>(event);
  if (e->param != kPlayId) return 1;
  Vyr::Sound* sound = Vyr::Cast<Vyr::Sound>(e->sender);
  if (!sound) {
    Vyr::Log(Vyr::LOG_ERROR, "DskAlmanacCosmeticsFrame::ProcessEvent-> no sound received");
    return 1;
  }
  Vyr::StrongRef<Vyr::Sound> next(sound);
  EmwSoundOutput* output = EmwSoundOutput::Get();
  // sound_ is null until something has been played, so instance_ is not read before it has been
  // set.
  if (sound_) output->Stop(sound_.Get(), instance_);
  sound_ = next;
  // The instance belongs to the sound stored just above; the two must change together, because
  // Stop needs both.
  instance_ = output->Play(sound_.Get(), 1.0f, 0.0f, false, 1.0f, 2, 0.0f, false, false, Vyr::SP_MEDIUM);
  return 1;
}
