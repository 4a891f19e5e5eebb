/*
 * Supplies the almanac's list sections in two stages: Collect functions read the managers and
 * progress into plain groups, and Build functions turn those groups into scrollable lists of
 * widgets. The groups are the only link between the stages, so building needs no second look at
 * the unlock state. The helpers here load widget files by moving their children into an existing
 * widget, and they set or remove children by path. Widgets are handed out as raw pointers with one
 * reference that the caller must adopt, while a list takes its own reference to what is added.
 */
#include "game/screens/almanac/almanac_sections.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/text_utils.h"
#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_artifacts_widget.h"
#include "game/screens/almanac/almanac_companion_section_widget.h"
#include "game/screens/almanac/almanac_completion_widget.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_base.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskAlmanacContent;
using namespace DskAlmanacSectionsShared;

namespace {
// The list takes its own reference; the caller keeps the one it holds.
void AddToList(DskScrollableWidgetList* list, Vyr::GUIWidget* item) { list->AddWidget(item); }
}  // namespace

namespace DskAlmanacSectionsShared {

// The result comes with a reference for the caller to adopt.
DskArtifactGrid* GetArtifactGridChild(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<DskArtifactGrid>(root, path, "DskArtifactGrid");
}

DskCharacterWidget* GetCharacterWidgetChild(Vyr::Object* root, const std::string& path) {
  return GetWidgetOrCreate<DskCharacterWidget>(root, path, "DskCharacterWidget");
}

// Both margins are added to the content height, so ownerMargin is not on top of gridMargin. A grid
// 300 wide with content 180 high and margins 20 and 60 becomes 300 by 200, and its owner 300 by
// 240.
void SizeToGrid(Vyr::GUIWidget* owner, OrvWidgetGrid* grid, float gridMargin, float ownerMargin) {
  // Has to run before the sizes are read, as the content height depends on where the items are
  // placed.
  grid->Arrange();
  const float w = grid->GetSize().x, h = grid->GetContentSize().y;
  grid->SetSize({w, h + gridMargin});
  owner->SetSize({w, h + ownerMargin});
}

}  // namespace DskAlmanacSectionsShared

namespace DskAlmanacContent {

namespace {

// Works on a copy of the group's list, because removing objects while walking the group itself
// would disturb the walk. Objects arrive in the order they were listed.
void MoveChildren(Vyr::GUIWidget* from, Vyr::VyrGroup fromGroup, Vyr::GUIWidget* into, Vyr::VyrGroup intoGroup) {
  std::vector<Vyr::Object*> children;
  from->EnumObjects(fromGroup, children);
  // Between removal and insertion a child may belong to no group, so these references keep it
  // alive until it has its new parent.
  std::vector<Vyr::StrongRef<Vyr::Object>> kept(children.begin(), children.end());
  for (Vyr::Object* child : children) {
    from->RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
    into->InsertObject(child, intoGroup, 1);
  }
}

}  // namespace

// The file's root serves only as a carrier: once its children have moved, it is released on
// return. When the file can't be opened, `into` is left as it was. Children already in `into`
// stay, so loading twice doubles them.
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

// Gives an empty list when there is no manager, so loops over it simply do nothing. The pointers
// are borrowed and carry no reference.
std::vector<DskCharacterClass*> HeroClasses() {
  std::vector<DskCharacterClass*> out;
  if (DskCharacterManager* manager = DskCharacterManager::Instance())
    for (DskCharacterClass* cls : manager->Classes().Members()) out.push_back(cls);
  return out;
}

bool BelongsTo(const std::string& classField, const DskCharacterClass* heroClass) {
  // The null test comes first so that GetName is not called on a null class.
  return heroClass && classField == heroClass->GetName();
}

uint64_t TotalExperience() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  // With no game running the total is 0, which leaves only companions that need no experience
  // unlocked.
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
    // The parents may hold the last references, so this one keeps the child alive until detaching
    // has finished.
    Vyr::StrongRef<Vyr::Object> held(child);
    child->DetachFromParents();
  }
}

DskScrollableWidgetList* NewSectionList(bool stickScrolling) {
  auto* list = new DskScrollableWidgetList("Scrollable list");
  // A new object starts without a reference; this one belongs to the caller, who has to adopt the
  // returned pointer.
  list->AddRef();
  list->SetStickScrolling(stickScrolling);
  list->SetPosition(kSectionAreaPosition);
  list->SetSize(kSectionAreaSize);
  return list;
}

bool IsCompanionUnlocked(const DskCompanionClass* companion, uint64_t totalExperience) {
  // The limit itself counts: at a total of 500, a companion needing 500 is unlocked and one
  // needing 501 is not. A null companion counts as locked.
  return companion && companion->GetUnlockExp() <= totalExperience;
}

}  // namespace DskAlmanacContent

// The sections' data and widgets

std::vector<DskAlmanacArtifactGroup> DskAlmanacContent::CollectArtifactGroups() {
  std::vector<DskAlmanacArtifactGroup> groups;
  // Adds a group even if the kind has no artifacts, unlike the starting groups below, which are
  // skipped when empty.
  auto kind = [&groups](int32_t k) {
    groups.push_back({k, nullptr, DskAlmanacArtifactsWidget::WithUnlocks(DskAlmanacArtifactsWidget::CollectKind(k))});
  };
  for (int32_t k : {1, 2, 3}) kind(k);
  for (DskCharacterClass* heroClass : HeroClasses()) {
    const std::vector<DskArtifactClass*> starting = DskAlmanacArtifactsWidget::CollectStartingArtifacts(heroClass);
    // Kind 0 marks a starting group, told apart by its class. With two heroes of whom only the
    // first has starting artifacts, the kinds run 1, 2, 3, 0, 4.
    if (!starting.empty()) groups.push_back({0, heroClass, DskAlmanacArtifactsWidget::WithUnlocks(starting)});
  }
  kind(4);
  return groups;
}

std::vector<DskAlmanacCompanionGroup> DskAlmanacContent::CollectCompanionGroups() {
  std::vector<DskAlmanacCompanionGroup> groups;
  for (DskCharacterClass* heroClass : HeroClasses()) {
    DskAlmanacCompanionGroup group = DskAlmanacCompanionSectionWidget::CollectGroup(heroClass);
    // The emptiness test has to precede the move, which gives the companion list away.
    if (!group.companions.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

std::vector<DskAlmanacCompletion> DskAlmanacContent::CollectCompletion() {
  // The null class stands for the combined counts and must stay first; four hero classes therefore
  // give five entries.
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
    // Filled first, so the list receives a finished widget.
    widget->Fill(group);
    AddToList(list, widget.Get());
  }
  return list;
}

Vyr::GUIWidget* DskAlmanacContent::BuildCompletionSection(const std::vector<DskAlmanacCompletion>& rows) {
  DskScrollableWidgetList* list = NewSectionList(true);
  // Adopted, not wrapped like the artifact widgets above, because CreateCompletionWidget already
  // returns a reference. Wrapping would add a second one that nobody releases.
  for (const DskAlmanacCompletion& row : rows) AddToList(list, Vyr::AdoptRef(CreateCompletionWidget(row)).Get());
  return list;
}

Vyr::GUIWidget* DskAlmanacContent::CreateCompletionWidget(const DskAlmanacCompletion& rows) {
  auto* widget = new DskAlmanacCompletionWidget("Completion");
  widget->AddRef();
  LoadWidgetFile(widget, DskAlmanacCompletionWidget::kFile);
  widget->Fill(rows);
  // Set last, so this size stands whatever loading and filling did; it is 11 narrower than the
  // section area's 1451.
  widget->SetSize({1440, 250});
  return widget;
}
