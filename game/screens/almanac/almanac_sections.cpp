#include "game/screens/almanac/almanac_sections.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/text_utils.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "launcher/gui/localized_text.h"

namespace DskAlmanacContent {

namespace {

void MoveChildren(Vyr::GUIWidget* from, Vyr::VyrGroup fromGroup, Vyr::GUIWidget* into, Vyr::VyrGroup intoGroup) {
  std::vector<Vyr::Object*> children;
  from->EnumObjects(fromGroup, children);
  std::vector<Vyr::StrongRef<Vyr::Object>> kept(children.begin(), children.end());
  for (Vyr::Object* child : children) {
    from->RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
    into->InsertObject(child, intoGroup, 1);
  }
}

}  // namespace

bool LoadWidgetFile(Vyr::GUIWidget* into, const std::string& path, Vyr::VyrGroup group) {
  Vyr::StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(path));
  if (!root) return false;
  MoveChildren(root.Get(), Vyr::GUIWidget::WIDGETS, into, group);
  return true;
}

bool LoadLargeWidgetFile(Vyr::GUIWidget* into, const std::string& path, Vyr::VyrGroup fromGroup,
                         Vyr::VyrGroup intoGroup) {
  Vyr::StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(path));
  if (!root) return false;
  MoveChildren(root.Get(), fromGroup, into, intoGroup);
  return true;
}

std::vector<DskCharacterClass*> HeroClasses() {
  std::vector<DskCharacterClass*> out;
  if (DskCharacterManager* manager = DskCharacterManager::Instance())
    for (DskCharacterClass* cls : manager->Classes().Members()) out.push_back(cls);
  return out;
}

bool BelongsTo(const std::string& classField, const DskCharacterClass* heroClass) {
  return heroClass && classField == heroClass->GetName();
}

uint64_t TotalExperience() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!game) return 0;
  uint64_t sum = 0;
  for (const auto& [name, record] : game->GetDuskvaneData().classProgress) sum += record.experience;
  return sum;
}

void SetChildLabel(Vyr::GUIWidget* root, const std::string& path, const std::string& text) {
  Vyr::StrongRef<Vyr::GUITextWidget> label = Vyr::AdoptRef(GetWidgetOrCreateText(root, path));
  label->SetUseTable(false);
  label->SetLabel(text);
}

void RemoveChild(Vyr::GUIWidget* root, const std::string& path) {
  if (Vyr::Object* child = GUIUtils::FindByPath(root, path)) {
    Vyr::StrongRef<Vyr::Object> held(child);
    child->DetachFromParents();
  }
}

DskScrollableWidgetList* NewSectionList(bool stickScrolling) {
  auto* list = new DskScrollableWidgetList("Scrollable list");
  list->AddRef();
  list->SetStickScrolling(stickScrolling);
  list->SetPosition(kSectionAreaPosition);
  list->SetSize(kSectionAreaSize);
  return list;
}

bool IsCompanionUnlocked(const DskCompanionClass* companion, uint64_t totalExperience) {
  return companion && companion->GetUnlockExp() <= totalExperience;
}

}  // namespace DskAlmanacContent

using namespace DskAlmanacContent;

namespace {

// The list takes its own reference; the caller keeps the one it holds.
void AddToList(DskScrollableWidgetList* list, Vyr::GUIWidget* item) { list->AddWidget(item); }

DskArtifactGrid* GetArtifactGridChild(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<DskArtifactGrid>(root, path, "DskArtifactGrid");
}

DskCharacterWidget* GetCharacterWidgetChild(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<DskCharacterWidget>(root, path, "DskCharacterWidget");
}

// The grid sized to its arranged content plus the margin, the owner to the same width.
void SizeToGrid(Vyr::GUIWidget* owner, OrvWidgetGrid* grid, float gridMargin, float ownerMargin) {
  grid->Arrange();
  const float w = grid->GetSize().x, h = grid->GetContentSize().y;
  grid->SetSize({w, h + gridMargin});
  owner->SetSize({w, h + ownerMargin});
}

std::string Upper(std::string text) {
  Vyr::ToUpper(text);
  return text;
}

template <class Members, class Keep, class Unlocked>
DskAlmanacCompletionWidget::Count CountOf(const Members& members, Keep keep, Unlocked unlocked) {
  DskAlmanacCompletionWidget::Count count;
  for (auto* member : members) {
    if (!member || !keep(member)) continue;
    ++count.total;
    if (unlocked(member)) ++count.unlocked;
  }
  return count;
}

// A class filter: everything without a hero class, else only what names it.
bool InClass(const std::string& field, const DskCharacterClass* heroClass) {
  return !heroClass || BelongsTo(field, heroClass);
}

}  // namespace

// The sections' data and widgets

std::vector<DskAlmanacArtifactGroup> DskAlmanacContent::CollectArtifactGroups() {
  std::vector<DskAlmanacArtifactGroup> groups;
  auto kind = [&groups](int32_t k) {
    groups.push_back({k, nullptr, DskAlmanacArtifactsWidget::WithUnlocks(DskAlmanacArtifactsWidget::CollectKind(k))});
  };
  for (int32_t k : {1, 2, 3}) kind(k);
  for (DskCharacterClass* heroClass : HeroClasses()) {
    const std::vector<DskArtifactClass*> starting = DskAlmanacArtifactsWidget::CollectStartingArtifacts(heroClass);
    if (!starting.empty()) groups.push_back({0, heroClass, DskAlmanacArtifactsWidget::WithUnlocks(starting)});
  }
  kind(4);
  return groups;
}

std::vector<DskAlmanacCompanionGroup> DskAlmanacContent::CollectCompanionGroups() {
  std::vector<DskAlmanacCompanionGroup> groups;
  for (DskCharacterClass* heroClass : HeroClasses()) {
    DskAlmanacCompanionGroup group = DskAlmanacCompanionSectionWidget::CollectGroup(heroClass);
    if (!group.companions.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

std::vector<DskAlmanacCompletion> DskAlmanacContent::CollectCompletion() {
  std::vector<DskAlmanacCompletion> rows{DskAlmanacCompletionWidget::CountAll(nullptr)};
  for (DskCharacterClass* heroClass : HeroClasses()) rows.push_back(DskAlmanacCompletionWidget::CountAll(heroClass));
  return rows;
}

Vyr::GUIWidget* DskAlmanacContent::BuildArtifactsSection(const std::vector<DskAlmanacArtifactGroup>& groups) {
  DskScrollableWidgetList* list = NewSectionList(false);
  for (const DskAlmanacArtifactGroup& group : groups)
    AddToList(list, Vyr::StrongRef<Vyr::GUIWidget>(new DskAlmanacArtifactsWidget(group)).Get());
  return list;
}

Vyr::GUIWidget* DskAlmanacContent::BuildCompanionsSection(const std::vector<DskAlmanacCompanionGroup>& groups) {
  DskScrollableWidgetList* list = NewSectionList(true);
  for (const DskAlmanacCompanionGroup& group : groups) {
    Vyr::StrongRef<DskAlmanacCompanionSectionWidget> widget(new DskAlmanacCompanionSectionWidget("Companions"));
    widget->Fill(group);
    AddToList(list, widget.Get());
  }
  return list;
}

Vyr::GUIWidget* DskAlmanacContent::BuildCompletionSection(const std::vector<DskAlmanacCompletion>& rows) {
  DskScrollableWidgetList* list = NewSectionList(true);
  for (const DskAlmanacCompletion& row : rows) AddToList(list, Vyr::AdoptRef(CreateCompletionWidget(row)).Get());
  return list;
}

Vyr::GUIWidget* DskAlmanacContent::CreateCompletionWidget(const DskAlmanacCompletion& rows) {
  auto* widget = new DskAlmanacCompletionWidget("Completion");
  widget->AddRef();
  LoadWidgetFile(widget, DskAlmanacCompletionWidget::kFile);
  widget->Fill(rows);
  widget->SetSize({1440, 250});
  return widget;
}

// DskAlmanacArtifactsWidget

VYR_CLASS(DskAlmanacArtifactsWidget, Vyr::GUIWidget, IListOffsetReceiver, IListMouseReceiver)

DskAlmanacArtifactsWidget::DskAlmanacArtifactsWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacArtifactsWidget::DskAlmanacArtifactsWidget(int32_t kind)
    : DskAlmanacArtifactsWidget(DskAlmanacArtifactGroup{kind, nullptr, WithUnlocks(CollectKind(kind))}) {}

DskAlmanacArtifactsWidget::DskAlmanacArtifactsWidget(const DskAlmanacArtifactGroup& group)
    : Vyr::GUIWidget("Artifacts") {
  LoadLayout();
  Fill(group.artifacts);
  if (group.heroClass)
    SetClassTitle(group.heroClass);
  else
    SetKindTitle(group.kind);
}

DskAlmanacArtifactsWidget::~DskAlmanacArtifactsWidget() = default;

void DskAlmanacArtifactsWidget::LoadLayout() {
  LoadWidgetFile(this, kFile);
  grid_ = Vyr::AdoptRef(GetArtifactGridChild(this, "Grid"));
}

std::vector<DskArtifactClass*> DskAlmanacArtifactsWidget::CollectKind(int32_t kind) {
  std::vector<DskArtifactClass*> out;
  if (DskArtifactManager* manager = DskArtifactManager::Instance())
    for (DskArtifactClass* artifact : manager->Artifacts().Members())
      if (artifact && artifact->isVisible && artifact->type == kind && (kind != 4 || artifact->temporary))
        out.push_back(artifact);
  Sort(out);
  return out;
}

std::vector<DskArtifactClass*> DskAlmanacArtifactsWidget::CollectStartingArtifacts(const DskCharacterClass* heroClass) {
  std::vector<DskArtifactClass*> out;
  if (DskArtifactManager* manager = DskArtifactManager::Instance())
    for (DskArtifactClass* artifact : manager->Artifacts().Members())
      if (artifact && artifact->isVisible && artifact->type == DskArtifactClass::TYPE_INNATE &&
          BelongsTo(artifact->className, heroClass))
        out.push_back(artifact);
  Sort(out);
  return out;
}

void DskAlmanacArtifactsWidget::Sort(std::vector<DskArtifactClass*>& artifacts) {
  std::sort(artifacts.begin(), artifacts.end(), [](const DskArtifactClass* a, const DskArtifactClass* b) {
    if (a->type != b->type) return a->type < b->type;
    // std::string compares as unsigned bytes, a prefix first.
    return a->GetName() < b->GetName();
  });
}

std::vector<DskAlmanacShown<DskArtifactClass>> DskAlmanacArtifactsWidget::WithUnlocks(
    const std::vector<DskArtifactClass*>& artifacts) {
  std::vector<DskAlmanacShown<DskArtifactClass>> out;
  out.reserve(artifacts.size());
  for (DskArtifactClass* artifact : artifacts) out.push_back({artifact, DskUnlocks::IsArtifactUnlocked(artifact)});
  return out;
}

void DskAlmanacArtifactsWidget::Fill(const std::vector<DskAlmanacShown<DskArtifactClass>>& artifacts) {
  if (!grid_) grid_ = Vyr::AdoptRef(GetArtifactGridChild(this, "Grid"));
  for (const auto& [artifact, unlocked] : artifacts) {
    Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    Vyr::StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(artifact, 0));
    instance->SetName("tmp");
    widget->SetArtifactInstance(instance.Get());
    if (!unlocked) {
      widget->SetLocked(true);
      widget->SetLabel("locked_artifact_name");
      widget->SetUseTable(true);
      widget->SetDescription({});
    }
    grid_->InsertObject(widget.Get(), WIDGETS, 1);
  }
  SizeToGrid(this, grid_.Get(), 20, 20);
}

void DskAlmanacArtifactsWidget::SetKindTitle(int32_t kind) {
  const char* names[] = {"", "artifact_type1", "artifact_type2", "artifact_type3", "almanac_others"};
  SetChildLabel(this, "sep", OrvLocalizedText(kind >= 1 && kind <= 4 ? names[kind] : names[4]));
}

void DskAlmanacArtifactsWidget::SetClassTitle(const DskCharacterClass* heroClass) {
  SetChildLabel(this, "sep", OrvLocalizedText("almanac_starting_" + heroClass->GetName()));
}

int DskAlmanacArtifactsWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (grid_) {
    grid_->tooltipOffset = Vyr::Point3D<float>{0, listOffset_, 0};
    for (DskArtifactWidget* widget : grid_->ArtifactWidgets()) widget->showTooltip = mouseInList_;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

// DskAlmanacCompanionWidget

VYR_CLASS(DskAlmanacCompanionWidget, DskPaperWidget)

DskAlmanacCompanionWidget::DskAlmanacCompanionWidget(std::string name) : DskPaperWidget(std::move(name)) {}

DskAlmanacCompanionWidget::DskAlmanacCompanionWidget(DskCompanionClass* companion)
    : DskAlmanacCompanionWidget(companion, IsCompanionUnlocked(companion, TotalExperience())) {}

DskAlmanacCompanionWidget::DskAlmanacCompanionWidget(DskCompanionClass* companion, bool unlocked)
    : DskPaperWidget("Companion") {
  LoadLargeWidgetFile(this, kFile, ABOVE_TREATMENT, ABOVE_TREATMENT);
  style = 2;
  shadowColour = Vyr::Color(0x00FFFFFFu);
  paperTreatment = false;
  borderColour = Vyr::Color(0xffcdb991u);
  if (unlocked)
    ShowUnlocked(companion);
  else
    ShowLocked(companion);
}

DskAlmanacCompanionWidget::~DskAlmanacCompanionWidget() = default;

DskCharacterWidget* DskAlmanacCompanionWidget::GetPortrait() const { return portrait_.GetAs<DskCharacterWidget>(); }

void DskAlmanacCompanionWidget::BindPortrait(DskCompanionClass* companion, int32_t state) {
  Vyr::StrongRef<DskCharacterWidget> portrait = Vyr::AdoptRef(GetCharacterWidgetChild(this, "Anim"));
  if (DskCharacterLook* look = companion->GetCharacterLook()) portrait->SetAnimObjPath(look->animObj);
  portrait->currentState = state;
  portrait_ = portrait.Get();
}

void DskAlmanacCompanionWidget::ShowLocked(DskCompanionClass* companion) {
  displayState_ = LOCKED;
  BindPortrait(companion, LOCKED);
  SetChildLabel(this, "Companion name", "???");
  for (const char* child : {"Companion class", "HP value", "HP icon", "Grid"}) RemoveChild(this, child);
  SetChildLabel(this, "Description", OrvLocalizedText("almanac_companion_locked"));
}

void DskAlmanacCompanionWidget::ShowUnlocked(DskCompanionClass* companion) {
  displayState_ = UNLOCKED;
  BindPortrait(companion, UNLOCKED);
  SetChildLabel(this, "Companion name", companion->GetLocalizedName());
  const DskGUIHelpers::CompanionClassLabel label = DskGUIHelpers::GetCompanionClassLabel(companion);
  Vyr::StrongRef<Vyr::GUITextWidget> classLabel = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Companion class"));
  classLabel->SetUseTable(false);
  classLabel->SetLabel(label.text);
  classLabel->SetColor(Vyr::Color(label.colour));
  SetChildLabel(this, "Description", companion->GetDescription());
  DskCompanionFloorConfig* first = companion->FindFloor(1);
  SetChildLabel(this, "HP value", std::to_string(first ? first->maxHp : 0));
  grid_ = Vyr::AdoptRef(GetArtifactGridChild(this, "Grid"));
  if (!first) return;
  std::vector<DskArtifactClass*> artifacts;
  companion->ApplyFloorArtifacts(*first, 1, artifacts);
  for (DskArtifactClass* artifact : artifacts) {
    if (!artifact || !artifact->isVisible) continue;
    Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    widget->SetArtifactClass(artifact);
    grid_->InsertObject(widget.Get(), WIDGETS, 1);
  }
}

int DskAlmanacCompanionWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (grid_) {
    grid_->tooltipOffset = Vyr::Point3D<float>{0, listOffset_, 0};
    for (DskArtifactWidget* widget : grid_->ArtifactWidgets()) widget->showTooltip = mouseInList_;
  }
  if (DskCharacterWidget* portrait = GetPortrait()) {
    int32_t state = displayState_;
    Vyr::Object* enclosing = FindParent(nullptr, DskScrollableWidgetList::StaticClass(), true);
    if (auto* list = Vyr::Cast<DskScrollableWidgetList>(enclosing)) {
      const float top = list->GetAbsolutePosition().y, bottom = top + list->GetSize().y;
      const Vyr::GUIRect card = GetRect(offset);
      if (!(card.bottom >= top + 50 && card.top <= bottom - 20)) state = HIDDEN;
    }
    portrait->currentState = state;
  }
  return DskPaperWidget::UpdateWidget(dt, offset);
}

// DskAlmanacCompanionSectionWidget

VYR_CLASS(DskAlmanacCompanionSectionWidget, Vyr::GUIWidget, IListOffsetReceiver, IListMouseReceiver)

DskAlmanacCompanionSectionWidget::DskAlmanacCompanionSectionWidget(std::string name)
    : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacCompanionSectionWidget::~DskAlmanacCompanionSectionWidget() = default;

std::vector<DskCompanionClass*> DskAlmanacCompanionSectionWidget::CollectCompanions(
    const DskCharacterClass* heroClass) {
  std::vector<DskCompanionClass*> out;
  DskCompanionManager* manager = DskCompanionManager::Instance();
  if (!manager || !heroClass) return out;
  for (DskCompanionClass* companion : manager->Companions().Members())
    if (companion && DskCharacterManager::FindByName(companion->className) == heroClass) out.push_back(companion);
  return out;
}

DskAlmanacCompanionGroup DskAlmanacCompanionSectionWidget::CollectGroup(const DskCharacterClass* heroClass) {
  DskAlmanacCompanionGroup group{heroClass, {}};
  const uint64_t experience = TotalExperience();
  for (DskCompanionClass* companion : CollectCompanions(heroClass))
    group.companions.push_back({companion, IsCompanionUnlocked(companion, experience)});
  return group;
}

void DskAlmanacCompanionSectionWidget::Fill(const DskAlmanacCompanionGroup& group) {
  LoadWidgetFile(this, kFile);
  SetTitle(group.heroClass);
  grid_ = Vyr::AdoptRef(GetWidgetOrCreateGrid(this, "Grid"));
  for (const auto& [companion, unlocked] : group.companions) {
    Vyr::StrongRef<DskAlmanacCompanionWidget> card(new DskAlmanacCompanionWidget(companion, unlocked));
    grid_->InsertObject(card.Get(), WIDGETS, 1);
    companions_.push_back(card);
  }
  SizeToGrid(this, grid_.Get(), 60, 120);
}

void DskAlmanacCompanionSectionWidget::SetTitle(const DskCharacterClass* heroClass) {
  SetChildLabel(this, "sep", OrvLocalizedText("almanac_" + heroClass->utfPrefix + "_plural"));
}

int DskAlmanacCompanionSectionWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  for (const auto& card : companions_) {
    card->SetListOffset(listOffset_);
    card->SetMouseOverList(mouseInList_);
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

// DskAlmanacCompletionWidget

VYR_CLASS(DskAlmanacCompletionWidget, Vyr::GUIWidget)

DskAlmanacCompletionWidget::DskAlmanacCompletionWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacCompletionWidget::~DskAlmanacCompletionWidget() = default;

void DskAlmanacCompletionWidget::Fill(const DskCharacterClass* heroClass) { Fill(CountAll(heroClass)); }

void DskAlmanacCompletionWidget::Fill(const DskAlmanacCompletion& rows) {
  const DskCharacterClass* heroClass = rows.heroClass;
  SetTitle(heroClass);
  SetPortraits(heroClass);
  Vyr::StrongRef<Vyr::GUIWidget> stats = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Stats group"));
  auto row = [&stats](const char* child, const char* pattern, Count count) {
    SetChildLabel(stats.Get(), child, FormatRow(pattern, count));
  };
  row("Cards", "almanac_card_unlocked", rows.cards);
  row("Artifacts", "almanac_artifact_unlocked", rows.artifacts);
  if (heroClass)
    RemoveChild(stats.Get(), "Companions");
  else
    row("Companions", "almanac_companion_unlocked", rows.companions);
  row("Emote", "almanac_emote_unlocked", rows.emotes);
  row("Outfits", "almanac_outfit_unlocked", rows.outfits);
  row("VO", "almanac_voiceline_unlocked", rows.voicelines);
  if (heroClass) {
    RemoveChild(stats.Get(), "Avatars");
    RemoveChild(stats.Get(), "Monsters");
  } else {
    row("Avatars", "almanac_avatar_unlocked", rows.avatars);
    row("Monsters", "almanac_monster_unlocked", rows.monsters);
  }
}

DskAlmanacCompletion DskAlmanacCompletionWidget::CountAll(const DskCharacterClass* heroClass) {
  DskAlmanacCompletion rows;
  rows.heroClass = heroClass;
  rows.cards = CountCards(heroClass);
  rows.artifacts = CountArtifacts(heroClass);
  rows.emotes = CountEmotes(heroClass);
  rows.outfits = CountOutfits(heroClass);
  rows.voicelines = CountVoicelines(heroClass);
  // The class-wide rows only the combined widget shows.
  if (!heroClass) {
    rows.companions = CountCompanions();
    rows.avatars = CountAvatars();
    rows.monsters = CountMonsters();
  }
  return rows;
}

void DskAlmanacCompletionWidget::SetTitle(const DskCharacterClass* heroClass) {
  SetChildLabel(this, "Title",
                heroClass ? Upper(OrvLocalizedText(heroClass->GetName() + "_disp_name"))
                          : OrvLocalizedText("general_combined_title"));
}

void DskAlmanacCompletionWidget::SetPortraits(const DskCharacterClass* heroClass) {
  auto show = [this](const char* child, const DskCharacterClass* cls) {
    Vyr::StrongRef<DskCharacterWidget> portrait = Vyr::AdoptRef(GetCharacterWidgetChild(this, child));
    portrait->SetAnimObjPath(DskGUIHelpers::GetDefaultOutfitAnimObj(cls->GetName()));
  };
  if (heroClass) {
    show("Center anim", heroClass);
    RemoveChild(this, "Left anim");
    RemoveChild(this, "Right anim");
    return;
  }
  const std::vector<DskCharacterClass*> classes = HeroClasses();
  const char* slots[] = {"Center anim", "Right anim", "Left anim"};
  for (size_t i = 0; i < classes.size() && i < 3; ++i) show(slots[i], classes[i]);
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountCards(const DskCharacterClass* heroClass) {
  DskCardManager* manager = DskCardManager::Instance();
  if (!manager) return {};
  const std::vector<DskCardClass*> cards = manager->CollectAlmanacCards(heroClass ? &heroClass->GetName() : nullptr);
  return CountOf(
      cards, [](DskCardClass*) { return true; }, [](DskCardClass* c) { return DskUnlocks::IsCardUnlocked(c); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountArtifacts(const DskCharacterClass* heroClass) {
  DskArtifactManager* manager = DskArtifactManager::Instance();
  if (!manager) return {};
  return CountOf(
      manager->Artifacts().Members(),
      [heroClass](DskArtifactClass* a) { return a->unlockExp != 0 && InClass(a->className, heroClass); },
      [](DskArtifactClass* a) { return DskUnlocks::IsArtifactUnlocked(a); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountCompanions() {
  DskCompanionManager* manager = DskCompanionManager::Instance();
  if (!manager) return {};
  const uint64_t experience = TotalExperience();
  return CountOf(
      manager->Companions().Members(),
      [](DskCompanionClass* c) {
        return c->GetUnlockExp() != 0 && DskCharacterManager::FindByName(c->className) != nullptr;
      },
      [experience](DskCompanionClass* c) { return IsCompanionUnlocked(c, experience); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountEmotes(const DskCharacterClass* heroClass) {
  DskEmoticonManager* manager = DskEmoticonManager::Instance();
  if (!manager) return {};
  return CountOf(
      manager->Emoticons().Members(),
      [heroClass](DskEmoticonClass* e) { return e->rarity != 0 && InClass(e->className, heroClass); },
      [](DskEmoticonClass* e) { return DskUnlocks::IsUnlocked(6, e->GetName()); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountOutfits(const DskCharacterClass* heroClass) {
  DskCharacterLookManager* manager = DskCharacterLookManager::Instance();
  if (!manager) return {};
  return CountOf(
      manager->Looks().Members(),
      [heroClass](DskCharacterLook* l) { return l->rarity != 0 && l->rarity != 4 && InClass(l->className, heroClass); },
      [](DskCharacterLook* l) { return DskUnlocks::IsUnlocked(4, l->GetName()); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountVoicelines(const DskCharacterClass* heroClass) {
  DskVoicelineManager* manager = DskVoicelineManager::Instance();
  if (!manager) return {};
  return CountOf(
      manager->Voicelines().Members(),
      [heroClass](DskVoicelineClass* v) { return v->rarity != 0 && InClass(v->GetClassName(), heroClass); },
      [](DskVoicelineClass* v) { return DskUnlocks::IsUnlocked(5, v->GetName()); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountAvatars() {
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  if (!manager) return {};
  Count count;
  for (const OrvAvatarInfo& avatar : manager->GetGameAvatars(2)) {
    ++count.total;
    if (avatar.state == 2) ++count.unlocked;
  }
  return count;
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountMonsters() {
  DskMonsterManager* manager = DskMonsterManager::Instance();
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!manager) return {};
  const std::map<std::string, uint32_t>* kills = game ? &game->GetDuskvaneData().achievements.killCounts : nullptr;
  return CountOf(
      manager->Monsters().Members(), [](DskMonsterClass* m) { return m->GetName().rfind("dev_", 0) != 0; },
      [kills](DskMonsterClass* m) {
        if (!kills) return false;
        auto it = kills->find(m->GetName());
        return it != kills->end() && it->second != 0;
      });
}

std::string DskAlmanacCompletionWidget::FormatRow(const char* stringName, Count count) {
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "%d/%d", count.unlocked, count.total);
  return Vyr::FormatString(OrvLocalizedText(stringName), 1, std::string(numbers));
}
