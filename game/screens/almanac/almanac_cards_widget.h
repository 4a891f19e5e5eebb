#pragma once
// The almanac's cards section: one scrollable card grid per hero class (and one for the cards of no
// class) made in advance, a class selector that swaps them, three sort buttons (type, rarity, cost)
// and the upgrade window of an unlocked card that has upgrades.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_cards_filter_button.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/almanac/card_sort.h"

namespace Vyr {
class GUITextWidget;
}  // namespace Vyr
class DskAlmanacCardsFilterButton;
class DskCardClass;
class DskCharacterClass;
class DskComboWidget;
class DskScrollableWidgetCardGrid;

class DskAlmanacCardsWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacCardsWidget)
 public:
  static constexpr const char* kUpgradeInfoFile = "frames\\almanac\\almanac_card_upgrade_info.vyr";
  // The hint's text inside its file.
  static constexpr const char* kUpgradeInfoText = "Upgrade info";
  static constexpr const char* kSelectorPlaceholderFile = "frames\\almanac\\almanac_class_combobox_placeholder.vyr";
  enum SortId : int32_t { TYPE_SORT = 1001, RARITY_SORT = 1002, COST_SORT = 1003 };
  static constexpr int32_t kFirstChoiceId = 3001;
  static constexpr float kClassChangeDelay = 0.3f, kTooltipDelay = 0.5f;
  // The order the grids open in: type descending, then title.
  static constexpr DskCardSortKeys kFirstSort{{0, 1}, {3, 0}};

  explicit DskAlmanacCardsWidget(std::string name = "unnamed");
  // Over the cards as the content holds them now.
  DskAlmanacCardsWidget(DskCharacterClass* heroClass, Vyr::Point3D<float> areaPosition, Vyr::Point2D<float> areaSize);
  DskAlmanacCardsWidget(const DskAlmanacCardLists& lists, DskCharacterClass* heroClass,
                        Vyr::Point3D<float> areaPosition, Vyr::Point2D<float> areaSize);
  // Every grid's cards in the first order; makes no widget.
  static DskAlmanacCardLists CollectCardLists();
  ~DskAlmanacCardsWidget() override;

  void ApplyClassFilter();
  void OnSortButton(DskAlmanacCardsFilterButton* sender);
  // Sorts the current grid's card widgets with the sort description and lays them out again.
  void SortCurrentGrid();
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  void UpdateUpgradeWindow(Vyr::VyrTime dt);
  void UpdateGamepadControls();

  // The pending card the mouse would choose: the grid's highlighted card when it is unlocked and has
  // upgrades; the caller checks the buttons.
  DskCardClass* CardUnderPointer() const;

  DskScrollableWidgetCardGrid* GetCurrentGrid() const { return grid_.Get(); }
  DskScrollableWidgetCardGrid* GetGrid(const std::string& className) const;
  DskComboWidget* GetClassSelector() const { return selector_.Get(); }
  DskAlmanacCardsFilterButton* GetSortButton(int i) const { return sortButtons_[i].Get(); }
  Vyr::GUITextWidget* GetGamepadMark(int i) const { return marks_[i].Get(); }
  const std::string& GetCurrentClassName() const { return currentClass_; }
  const std::map<int32_t, std::string>& GetClassChoices() const { return choices_; }
  const DskCardSortKeys& GetSortKeys() const { return sort_; }
  DskCardClass* GetPendingCard() const;
  void SetPendingCard(DskCardClass* card);
  Vyr::GUIWidget* GetUpgradeWindow() const;
  Vyr::GUIWidget* GetUpgradeHintText() const { return upgradeHintText_.Get(); }
  float GetClassChangeDelay() const { return classChangeDelay_; }
  // Whether the card grid's own pad input may move over the cards; the pad's almanac state takes it
  // away while it walks the class list.
  void SetGridPadInputAllowed(bool allowed) { gridPadInputAllowed_ = allowed; }
  bool IsGridPadInputAllowed() const { return gridPadInputAllowed_; }

 private:
  void CreateSortButtons();
  void CreateClassSelector(DskCharacterClass* heroClass);
  void CreateGrids(const DskAlmanacCardLists& lists);
  void CreateGrid(const std::string& className, const std::vector<DskCardClass*>& cards);
  void CreateGamepadMarks();

  Vyr::StrongRef<DskScrollableWidgetCardGrid> grid_;
  Vyr::StrongRef<DskAlmanacCardsFilterButton> sortButtons_[3];
  Vyr::StrongRef<Vyr::GUITextWidget> marks_[4];
  Vyr::StrongRef<DskComboWidget> selector_;
  Vyr::StrongRef<Vyr::GUIWidget> upgradeHint_;
  // The hint's text, whose label follows the input device.
  Vyr::StrongRef<Vyr::GUIWidget> upgradeHintText_;
  std::map<int32_t, std::string> choices_;
  std::string currentClass_;
  float classChangeDelay_ = 0;
  Vyr::Point2D<float> areaSize_;
  Vyr::Point3D<float> areaPosition_;
  std::map<std::string, Vyr::StrongRef<DskScrollableWidgetCardGrid>> grids_;
  float tooltipDelay_ = 0;
  bool upgradeHintsEnabled_ = true;
  bool gridPadInputAllowed_ = true;
  DskCardSortKeys sort_ = kFirstSort;
  Vyr::WeakRef pending_;
  Vyr::WeakRef upgradeWindow_;
};
