#pragma once
// The almanac's list sections and what they share: widget-file loading, the hero classes in manager
// order, class matching and the total experience; the artifact groups, the companion groups with
// their cards, and the completion widgets with their unlocked and total counts. The Collect and Count
// functions only read (the almanac's worker calls them); the widgets are made on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/scrollable_widget_base.h"
#include "game/screens/common/scrollable_widget_list.h"


class DskCardClass;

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

class DskArtifactClass;
class DskArtifactGrid;
class DskCharacterClass;

// One group of the artifacts section: a title and a grid of artifact widgets.
class DskAlmanacArtifactsWidget : public Vyr::GUIWidget, public IListOffsetReceiver, public IListMouseReceiver {
  VYR_DECLARE_CLASS(DskAlmanacArtifactsWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_artifacts_widget.vyr";
  // Kinds 1 to 3 (artifact types) and 4 (the temporary "others").
  explicit DskAlmanacArtifactsWidget(std::string name = "unnamed");
  explicit DskAlmanacArtifactsWidget(int32_t kind);
  // The group's layout, grid and title.
  explicit DskAlmanacArtifactsWidget(const DskAlmanacArtifactGroup& group);
  ~DskAlmanacArtifactsWidget() override;

  void LoadLayout();
  // The visible artifacts of the kind, sorted.
  static std::vector<DskArtifactClass*> CollectKind(int32_t kind);
  static std::vector<DskArtifactClass*> CollectStartingArtifacts(const DskCharacterClass* heroClass);
  // By type, then by object name in byte order.
  static void Sort(std::vector<DskArtifactClass*>& artifacts);
  // The artifacts with their unlock states.
  static std::vector<DskAlmanacShown<DskArtifactClass>> WithUnlocks(const std::vector<DskArtifactClass*>& artifacts);
  void Fill(const std::vector<DskAlmanacShown<DskArtifactClass>>& artifacts);
  void SetKindTitle(int32_t kind);
  void SetClassTitle(const DskCharacterClass* heroClass);

  void SetListOffset(float offset) override { listOffset_ = offset; }
  void SetMouseOverList(bool over) override { mouseInList_ = over; }
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  DskArtifactGrid* GetGrid() const { return grid_.Get(); }

 private:
  Vyr::StrongRef<DskArtifactGrid> grid_;
  float listOffset_ = 0;
  bool mouseInList_ = false;
};

class DskArtifactGrid;
class DskCharacterWidget;
class DskCompanionClass;

// One companion's paper card.
class DskAlmanacCompanionWidget : public DskPaperWidget {
  VYR_DECLARE_CLASS(DskAlmanacCompanionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_companion_widget.vyr";
  enum DisplayState : int32_t { UNLOCKED = 0, LOCKED = 2, HIDDEN = 3 };

  explicit DskAlmanacCompanionWidget(std::string name = "unnamed");
  // Locked or unlocked as the player's experience stands now.
  explicit DskAlmanacCompanionWidget(DskCompanionClass* companion);
  DskAlmanacCompanionWidget(DskCompanionClass* companion, bool unlocked);
  ~DskAlmanacCompanionWidget() override;

  void ShowLocked(DskCompanionClass* companion);
  void ShowUnlocked(DskCompanionClass* companion);
  // Hides the portrait while the card is out of the enclosing list's band.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void SetListOffset(float offset) { listOffset_ = offset; }
  void SetMouseOverList(bool over) { mouseInList_ = over; }
  int32_t GetDisplayState() const { return displayState_; }
  DskCharacterWidget* GetPortrait() const;
  DskArtifactGrid* GetArtifactGrid() const { return grid_.Get(); }

 private:
  void BindPortrait(DskCompanionClass* companion, int32_t state);

  Vyr::WeakRef portrait_;
  Vyr::StrongRef<DskArtifactGrid> grid_;
  int32_t displayState_ = LOCKED;
  float listOffset_ = 0;
  bool mouseInList_ = false;
};

class DskCharacterClass;
class DskCompanionClass;
class OrvWidgetGrid;

// One hero class's companions.
class DskAlmanacCompanionSectionWidget : public Vyr::GUIWidget, public IListOffsetReceiver, public IListMouseReceiver {
  VYR_DECLARE_CLASS(DskAlmanacCompanionSectionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_companions_section.vyr";

  explicit DskAlmanacCompanionSectionWidget(std::string name = "unnamed");
  ~DskAlmanacCompanionSectionWidget() override;

  static std::vector<DskCompanionClass*> CollectCompanions(const DskCharacterClass* heroClass);
  static DskAlmanacCompanionGroup CollectGroup(const DskCharacterClass* heroClass);
  void Fill(const DskAlmanacCompanionGroup& group);
  void SetTitle(const DskCharacterClass* heroClass);

  void SetListOffset(float offset) override { listOffset_ = offset; }
  void SetMouseOverList(bool over) override { mouseInList_ = over; }
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  const std::vector<Vyr::StrongRef<DskAlmanacCompanionWidget>>& GetCompanionWidgets() const { return companions_; }

 private:
  Vyr::StrongRef<OrvWidgetGrid> grid_;
  std::vector<Vyr::StrongRef<DskAlmanacCompanionWidget>> companions_;
  float listOffset_ = 0;
  bool mouseInList_ = false;
};

class DskCharacterClass;

// Unlocked and total counts per kind of content, for one hero class or all together.
class DskAlmanacCompletionWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacCompletionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_content_completion_widget.vyr";
  using Count = DskAlmanacCount;

  explicit DskAlmanacCompletionWidget(std::string name = "unnamed");
  ~DskAlmanacCompletionWidget() override;

  // With the counts as they stand now.
  void Fill(const DskCharacterClass* heroClass);
  void Fill(const DskAlmanacCompletion& rows);
  void SetTitle(const DskCharacterClass* heroClass);
  void SetPortraits(const DskCharacterClass* heroClass);

  // The counts of each row; a null class counts everything.
  static DskAlmanacCompletion CountAll(const DskCharacterClass* heroClass);
  static Count CountCards(const DskCharacterClass* heroClass);
  static Count CountArtifacts(const DskCharacterClass* heroClass);
  static Count CountCompanions();
  static Count CountEmotes(const DskCharacterClass* heroClass);
  static Count CountOutfits(const DskCharacterClass* heroClass);
  static Count CountVoicelines(const DskCharacterClass* heroClass);
  static Count CountAvatars();
  static Count CountMonsters();
  // The row's translated pattern with "unlocked/total" in its placeholder.
  static std::string FormatRow(const char* stringName, Count count);
};
