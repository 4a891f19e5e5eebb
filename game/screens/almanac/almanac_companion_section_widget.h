/*
 * The interface separates gathering from display: the static collectors need no widget, and Fill
 * accepts a group that was prepared earlier. The list's setters only store what they are given,
 * and the cards receive it at the next UpdateWidget.
 */
#pragma once
// The almanac's block of one hero class's companions: a title over a grid of companion cards, which
// it passes the enclosing list's offset and pointer state on to.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_companion_widget.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/common/scrollable_widget_base.h"

class DskAlmanacCompanionWidget;
class DskCharacterClass;
class DskCompanionClass;
class OrvWidgetGrid;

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

  // Empty until Fill has run. The reference is to the live member, so it must not outlive the
  // section.
  const std::vector<Vyr::StrongRef<DskAlmanacCompanionWidget>>& GetCompanionWidgets() const { return companions_; }

 private:
  // Null until Fill adopts the layout's grid.
  Vyr::StrongRef<OrvWidgetGrid> grid_;
  std::vector<Vyr::StrongRef<DskAlmanacCompanionWidget>> companions_;
  // This offset and the flag below keep their defaults until a setter is called, so tooltips start
  // unshifted and switched off.
  float listOffset_ = 0;
  bool mouseInList_ = false;
};
