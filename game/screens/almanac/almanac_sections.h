#pragma once
// The almanac's list sections and what they share: widget-file loading, the hero classes in manager
// order, class matching and the total experience; the artifact, companion and completion groups and
// the section widgets made from them. The Collect and Count functions only read (the almanac's worker
// calls them); the widgets are made on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_completion_widget.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/common/scrollable_widget_list.h"

class DskAlmanacCompletionWidget;
class DskCharacterClass;
class DskCompanionClass;

namespace DskAlmanacContent {
// Where every section stands in the almanac frame, below its title.
inline const Vyr::Point3D<float> kSectionAreaPosition{71, 155, 0};
inline const Vyr::Point2D<float> kSectionAreaSize{1451, 640};
// A section's "Scrollable list" in the section area, with one reference for the caller.
DskScrollableWidgetList* NewSectionList(bool stickScrolling);
// Moves every top-level object of the widget file's root group 0 into `into`'s group, in file
// order; false (logged by the packages) when no package holds the file. Without a variant.
bool LoadWidgetFile(Vyr::GUIWidget* into, const std::string& path, Vyr::VyrGroup group = Vyr::GUIWidget::WIDGETS);
// The same through the large-interface lookup, moving the objects of the root's group `fromGroup`.
bool LoadLargeWidgetFile(Vyr::GUIWidget* into, const std::string& path, Vyr::VyrGroup fromGroup,
                         Vyr::VyrGroup intoGroup);
// The hero classes of the character manager, in its order.
std::vector<DskCharacterClass*> HeroClasses();
// Whether content's class field names this hero class (byte for byte; null matches nothing).
bool BelongsTo(const std::string& classField, const DskCharacterClass* heroClass);
// The experience recorded for every hero class in the global progress, summed.
uint64_t TotalExperience();
// Sets the label of the text child at `path` (made free-standing with a log line when missing).
void SetChildLabel(Vyr::GUIWidget* root, const std::string& path, const std::string& text);
// Removes the child at `path` from every group of its parent; nothing when it is missing.
void RemoveChild(Vyr::GUIWidget* root, const std::string& path);
// A companion is unlocked once its unlock experience is reached.
bool IsCompanionUnlocked(const DskCompanionClass* companion, uint64_t totalExperience);

// The artifacts section's groups: kinds 1 to 3, the hero classes' starting artifacts (classes
// without any left out), then kind 4.
std::vector<DskAlmanacArtifactGroup> CollectArtifactGroups();
// The hero classes that have companions, each with its companions.
std::vector<DskAlmanacCompanionGroup> CollectCompanionGroups();
// The combined counts, then each hero class's.
std::vector<DskAlmanacCompletion> CollectCompletion();

// The section widgets (main thread), each a "Scrollable list" with one reference for the caller.
Vyr::GUIWidget* BuildArtifactsSection(const std::vector<DskAlmanacArtifactGroup>& groups);
Vyr::GUIWidget* BuildCompanionsSection(const std::vector<DskAlmanacCompanionGroup>& groups);
Vyr::GUIWidget* BuildCompletionSection(const std::vector<DskAlmanacCompletion>& rows);
// One widget of the completion list, with one reference for the caller.
Vyr::GUIWidget* CreateCompletionWidget(const DskAlmanacCompletion& rows);
}  // namespace DskAlmanacContent
class DskArtifactGrid;
class DskCharacterWidget;
class OrvWidgetGrid;

namespace DskAlmanacSectionsShared {

DskArtifactGrid* GetArtifactGridChild(Vyr::Object* root, const std::string& path);
DskCharacterWidget* GetCharacterWidgetChild(Vyr::Object* root, const std::string& path);

// The grid sized to its arranged content plus the margin, the owner to the same width.
void SizeToGrid(Vyr::GUIWidget* owner, OrvWidgetGrid* grid, float gridMargin, float ownerMargin);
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

}  // namespace DskAlmanacSectionsShared
