#include "game/screens/almanac/almanac_cosmetics_widget.h"

#include <algorithm>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "launcher/gui/localized_text.h"

using namespace DskAlmanacCosmetics;
using namespace DskAlmanacContent;

namespace {

template <class T>
void SortByRarity(std::vector<T*>& items) {
  std::sort(items.begin(), items.end(), [](const T* a, const T* b) { return a->rarity > b->rarity; });
}

// Rarity 0 is the default and counts as unlocked without asking.
bool Unlocked(uint8_t rarity, uint8_t kind, const std::string& name) {
  return rarity == 0 || DskUnlocks::IsUnlocked(kind, name);
}

// The items with their unlock states, locked seasonal ones left out.
template <class T>
std::vector<DskAlmanacShown<T>> Shown(const std::vector<T*>& items, uint8_t unlockKind) {
  std::vector<DskAlmanacShown<T>> out;
  for (T* item : items) {
    const bool unlocked = Unlocked(item->rarity, unlockKind, item->GetName());
    if (!unlocked && item->rarity == kSeasonalRarity) continue;
    out.push_back({item, unlocked});
  }
  return out;
}

void SetRarityLabel(Vyr::GUIWidget* root, const char* path, uint8_t rarity, const char* suffix) {
  Vyr::StrongRef<Vyr::GUITextWidget> label = Vyr::AdoptRef(GetWidgetOrCreateText(root, path));
  label->SetUseTable(false);
  label->SetColor(Vyr::Color(DskGUIHelpers::GetColorOfRarity(rarity)));
  label->SetLabel(DskGUIHelpers::GetLocalizedRarityLabel(rarity) + suffix);
}

// A grid or list child sized to its arranged content plus the margins, the owner to its width.
void SizeTo(Vyr::GUIWidget* owner, Vyr::GUIWidget* container, float contentHeight, float containerMargin,
            float ownerMargin) {
  const float w = container->GetSize().x;
  container->SetSize({w, contentHeight + containerMargin});
  owner->SetSize({w, contentHeight + ownerMargin});
}

float GridHeight(OrvWidgetGrid* grid) {
  grid->Arrange();
  return grid->GetContentSize().y;
}

OrvWidgetList* ListChild(Vyr::GUIWidget* root) {
  return GetWidgetOrCreate<OrvWidgetList>(root, "List", "OrvWidgetList");
}

OrvWidgetGrid* GridChild(Vyr::GUIWidget* root) { return GetWidgetOrCreateGrid(root, "Grid"); }

}  // namespace

Vyr::GUIWidget* DskAlmanacContent::BuildCosmeticsSection(const DskAlmanacCosmeticLists& cosmetics) {
  DskScrollableWidgetList* list = NewSectionList(true);
  for (int32_t kind : {OUTFITS, EMOTES, VOICELINES}) {
    Vyr::StrongRef<DskAlmanacCosmeticsWidget> widget(new DskAlmanacCosmeticsWidget("Cosmetics"));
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

void DskAlmanacCosmeticsWidget::Fill(int32_t kind) { Fill(kind, Collect()); }

void DskAlmanacCosmeticsWidget::Fill(int32_t kind, const DskAlmanacCosmeticLists& cosmetics) {
  DskAlmanacContent::LoadWidgetFile(this, kFile);
  list_ = Vyr::AdoptRef(ListChild(this));
  SetTitle(kind);
  auto add = [this](Vyr::GUIWidget* item) {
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
  list_->Arrange();
  const Vyr::Point2D<float> size{list_->GetSize().x, list_->GetContentHeight()};
  list_->SetSize(size);
  SetSize(size);
}

void DskAlmanacCosmeticsWidget::SetTitle(int32_t kind) {
  const char* names[] = {"almanac_outfits", "almanac_emotes", "almanac_texts"};
  SetChildLabel(this, "sep", OrvLocalizedText(names[kind >= 0 && kind <= 2 ? kind : 0]));
}

int DskAlmanacCosmeticsWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (e->param != kPlayId) return 1;
  Vyr::Sound* sound = Vyr::Cast<Vyr::Sound>(e->sender);
  if (!sound) {
    Vyr::Log(Vyr::LOG_ERROR, "DskAlmanacCosmeticsFrame::ProcessEvent-> no sound received");
    return 1;
  }
  Vyr::StrongRef<Vyr::Sound> next(sound);
  EmwSoundOutput* output = EmwSoundOutput::Get();
  if (sound_) output->Stop(sound_.Get(), instance_);
  sound_ = next;
  instance_ = output->Play(sound_.Get(), 1.0f, 0.0f, false, 1.0f, 2, 0.0f, false, false, Vyr::SP_MEDIUM);
  return 1;
}

// DskAlmanacVoicelinesSectionWidget

VYR_CLASS(DskAlmanacVoicelinesSectionWidget, Vyr::GUIWidget)

DskAlmanacVoicelinesSectionWidget::DskAlmanacVoicelinesSectionWidget(std::string name)
    : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacVoicelinesSectionWidget::DskAlmanacVoicelinesSectionWidget(DskCharacterClass* heroClass)
    : DskAlmanacVoicelinesSectionWidget(CollectGroup(heroClass)) {}

DskAlmanacVoicelinesSectionWidget::DskAlmanacVoicelinesSectionWidget(const DskAlmanacVoicelineGroup& group)
    : Vyr::GUIWidget("Voicelines") {
  DskAlmanacContent::LoadWidgetFile(this, kFile);
  list_ = Vyr::AdoptRef(ListChild(this));
  SetChildLabel(this, "sep", OrvLocalizedText(group.heroClass->utfPrefix + "_disp_name"));
  for (const auto& [voiceline, unlocked] : group.voicelines) {
    Vyr::StrongRef<DskAlmanacVoicelineWidget> row(new DskAlmanacVoicelineWidget("Voiceline"));
    if (unlocked)
      row->ShowUnlocked(voiceline);
    else
      row->ShowLocked();
    list_->InsertObject(row.Get(), WIDGETS, 1);
  }
  list_->Arrange();
  SizeTo(this, list_.Get(), list_->GetContentHeight(), 70, 70);
}

DskAlmanacVoicelinesSectionWidget::~DskAlmanacVoicelinesSectionWidget() = default;

std::vector<DskVoicelineClass*> DskAlmanacVoicelinesSectionWidget::CollectVoicelines(
    const DskCharacterClass* heroClass) {
  std::vector<DskVoicelineClass*> out;
  if (DskVoicelineManager* manager = DskVoicelineManager::Instance())
    for (DskVoicelineClass* voiceline : manager->Voicelines().Members())
      if (voiceline && BelongsTo(voiceline->GetClassName(), heroClass)) out.push_back(voiceline);
  SortByRarity(out);
  return out;
}

DskAlmanacVoicelineGroup DskAlmanacVoicelinesSectionWidget::CollectGroup(const DskCharacterClass* heroClass) {
  return {heroClass, Shown(CollectVoicelines(heroClass), VOICELINE_UNLOCK)};
}

// DskAlmanacEmotesSectionWidget

VYR_CLASS(DskAlmanacEmotesSectionWidget, Vyr::GUIWidget)

DskAlmanacEmotesSectionWidget::DskAlmanacEmotesSectionWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacEmotesSectionWidget::DskAlmanacEmotesSectionWidget(bool battle)
    : DskAlmanacEmotesSectionWidget(CollectGroup(battle)) {}

DskAlmanacEmotesSectionWidget::DskAlmanacEmotesSectionWidget(const DskAlmanacEmoteGroup& group)
    : Vyr::GUIWidget("Emotes") {
  DskAlmanacContent::LoadWidgetFile(this, kFile);
  grid_ = Vyr::AdoptRef(GridChild(this));
  SetChildLabel(this, "sep", OrvLocalizedText(group.battle ? "dungeon_disp_name" : "universal_disp_name"));
  Fill(group);
}

DskAlmanacEmotesSectionWidget::~DskAlmanacEmotesSectionWidget() = default;

DskAlmanacEmoteGroup DskAlmanacEmotesSectionWidget::CollectGroup(bool battle) {
  std::vector<DskEmoticonClass*> emotes;
  if (DskEmoticonManager* manager = DskEmoticonManager::Instance())
    for (DskEmoticonClass* emote : manager->Emoticons().Members())
      if (emote && emote->isBattle == battle) emotes.push_back(emote);
  SortByRarity(emotes);
  return {battle, Shown(emotes, EMOTE_UNLOCK)};
}

void DskAlmanacEmotesSectionWidget::Fill(const DskAlmanacEmoteGroup& group) {
  for (const auto& [emote, unlocked] : group.emotes) {
    Vyr::StrongRef<DskAlmanacEmoteWidget> item(new DskAlmanacEmoteWidget("Emote"));
    if (unlocked)
      item->ShowUnlocked(emote);
    else
      item->ShowLocked(emote);
    grid_->InsertObject(item.Get(), WIDGETS, 1);
  }
  SizeTo(this, grid_.Get(), GridHeight(grid_.Get()), 70, 70);
}

// DskAlmanacOutfitsSectionWidget

VYR_CLASS(DskAlmanacOutfitsSectionWidget, Vyr::GUIWidget)

DskAlmanacOutfitsSectionWidget::DskAlmanacOutfitsSectionWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacOutfitsSectionWidget::DskAlmanacOutfitsSectionWidget(DskCharacterClass* heroClass)
    : DskAlmanacOutfitsSectionWidget(CollectGroup(heroClass)) {}

DskAlmanacOutfitsSectionWidget::DskAlmanacOutfitsSectionWidget(const DskAlmanacOutfitGroup& group)
    : Vyr::GUIWidget("Outfits") {
  DskAlmanacContent::LoadWidgetFile(this, kFile);
  grid_ = Vyr::AdoptRef(GridChild(this));
  SetChildLabel(this, "sep", OrvLocalizedText(group.heroClass->utfPrefix + "_disp_name"));
  for (const auto& [outfit, unlocked] : group.outfits) {
    Vyr::StrongRef<DskAlmanacOutfitWidget> item(new DskAlmanacOutfitWidget("Outfit"));
    if (unlocked)
      item->ShowUnlocked(outfit);
    else
      item->ShowLocked(outfit);
    grid_->InsertObject(item.Get(), WIDGETS, 1);
  }
  SizeTo(this, grid_.Get(), GridHeight(grid_.Get()), 100, 200);
}

DskAlmanacOutfitsSectionWidget::~DskAlmanacOutfitsSectionWidget() = default;

DskAlmanacOutfitGroup DskAlmanacOutfitsSectionWidget::CollectGroup(const DskCharacterClass* heroClass) {
  std::vector<DskCharacterLook*> outfits;
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance())
    outfits = looks->GetLooksOfClass(heroClass->GetName());
  SortByRarity(outfits);
  std::erase_if(outfits, [](const DskCharacterLook* outfit) { return outfit->rarity == kHiddenOutfitRarity; });
  return {heroClass, Shown(outfits, OUTFIT_UNLOCK)};
}

// DskAlmanacVoicelineWidget

VYR_CLASS(DskAlmanacVoicelineWidget, Vyr::GUIWidget)

DskAlmanacVoicelineWidget::DskAlmanacVoicelineWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacVoicelineWidget::~DskAlmanacVoicelineWidget() = default;

void DskAlmanacVoicelineWidget::LoadWidgetFile() {
  DskAlmanacContent::LoadWidgetFile(this, kFile, WIDGETS);
  SetSize({1350, 20});
}

void DskAlmanacVoicelineWidget::ShowUnlocked(DskVoicelineClass* voiceline) {
  LoadWidgetFile();
  play_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Play btn"));
  play_->SetEventId(kPlayId);
  SetChildLabel(this, "Text", "\"" + OrvLocalizedText(voiceline->GetUtfPrefix()) + "\"");
  SetRarityLabel(this, "Rarity", voiceline->rarity, ":");
  sound_ = Vyr::StrongRef<Vyr::Sound>(voiceline->GetSound(std::string()));
}

void DskAlmanacVoicelineWidget::ShowLocked() {
  LoadWidgetFile();
  RemoveChild(this, "Play btn");
  RemoveChild(this, "Text");
  Vyr::StrongRef<Vyr::GUITextWidget> rarity = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Rarity"));
  rarity->SetUseTable(false);
  rarity->SetLabel(OrvLocalizedText("almanac_locked_text"));
  rarity->SetColor(Vyr::Color(kLockedInk));
}

int DskAlmanacVoicelineWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (play_) {
    const bool pad = Vyr::Root::Get()->GetInputState().padMode != 0;
    const bool inRow = play_->GetParentCount() != 0;
    if (pad && inRow)
      play_->DetachFromParents();
    else if (!pad && !inRow)
      InsertObject(play_.Get());
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskAlmanacVoicelineWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kPlayId) {
    Vyr::Event play(&Vyr::GUIEventActivated, kPlayId, sound_.Get());
    SendEventToParents(&play);
    return 1;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

// DskAlmanacEmoteWidget

VYR_CLASS(DskAlmanacEmoteWidget, Vyr::GUIWidget)

DskAlmanacEmoteWidget::DskAlmanacEmoteWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacEmoteWidget::~DskAlmanacEmoteWidget() = default;

void DskAlmanacEmoteWidget::LoadWidgetFile() { DskAlmanacContent::LoadWidgetFile(this, kFile); }

namespace {

void ShowEmoteIcon(Vyr::GUIWidget* item, DskEmoticonClass* emote, uint32_t colour) {
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon = Vyr::AdoptRef(GetWidgetOrCreateSprite(item, "icon"));
  const std::string texture = emote->textureOverride.empty() ? "textures\\dsk_gui.tex" : emote->textureOverride;
  Vyr::StrongRef<Vyr::Texture> held = Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(texture, true));
  icon->SetTexture(held.Get());
  icon->SetSpriteId(static_cast<uint32_t>(emote->spriteId));
  icon->SetColor(Vyr::Color(colour));
}

}  // namespace

void DskAlmanacEmoteWidget::ShowUnlocked(DskEmoticonClass* emote) {
  LoadWidgetFile();
  ShowEmoteIcon(this, emote, 0xFFFFFFFFu);
  SetChildLabel(this, "name", OrvLocalizedText(emote->utfPrefix + "_name"));
  SetRarityLabel(this, "rarity", emote->rarity, "");
}

void DskAlmanacEmoteWidget::ShowLocked(DskEmoticonClass* emote) {
  LoadWidgetFile();
  ShowEmoteIcon(this, emote, 0xFF000000u);
  SetChildLabel(this, "name", "???");
  RemoveChild(this, "rarity");
}

// DskAlmanacOutfitWidget

VYR_CLASS(DskAlmanacOutfitWidget, Vyr::GUIWidget)

DskAlmanacOutfitWidget::DskAlmanacOutfitWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacOutfitWidget::~DskAlmanacOutfitWidget() = default;

void DskAlmanacOutfitWidget::LoadWidgetFile() { DskAlmanacContent::LoadWidgetFile(this, kFile); }

namespace {

DskCharacterWidget* ShowOutfitAnim(Vyr::GUIWidget* item, DskCharacterLook* outfit) {
  auto* anim = GetWidgetOrCreate<DskCharacterWidget>(item, "Anim", "DskCharacterWidget");
  anim->SetAnimObjPath(outfit->animObj);
  return anim;
}

}  // namespace

void DskAlmanacOutfitWidget::ShowUnlocked(DskCharacterLook* outfit) {
  LoadWidgetFile();
  Vyr::StrongRef<DskCharacterWidget> anim = Vyr::AdoptRef(ShowOutfitAnim(this, outfit));
  SetChildLabel(this, "Name", OrvLocalizedText("outfit_" + outfit->GetName() + "_name"));
  SetRarityLabel(this, "Rarity", outfit->rarity, "");
}

void DskAlmanacOutfitWidget::ShowLocked(DskCharacterLook* outfit) {
  LoadWidgetFile();
  Vyr::StrongRef<DskCharacterWidget> anim = Vyr::AdoptRef(ShowOutfitAnim(this, outfit));
  anim->currentState = DskCharacterWidget::STATE_BLACK;
  SetChildLabel(this, "Name", "???");
  RemoveChild(this, "Rarity");
}
