#pragma once
// One score kind's row: its name (with the kind's tip while the pointer is over the list) and
// "count x points".
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/common/scrollable_widget_base.h"

struct DskRunScoreEntry;

class DskRunSummaryEntryWidget : public Vyr::GUIWidget, public IListMouseReceiver {
  VYR_DECLARE_CLASS(DskRunSummaryEntryWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kTemplateFile = "frames\\run_summary\\details_entry_template.vyr";

  // Takes over the template's children, size and position.
  explicit DskRunSummaryEntryWidget(std::string name = "unnamed");
  ~DskRunSummaryEntryWidget() override;

  // A new row named "Entry" for the score kind, with one reference for the caller.
  static DskRunSummaryEntryWidget* CreateForEntry(const DskRunScoreEntry& entry);
  // Sets the label of the named child in any group; a missing child is skipped.
  void SetChildLabel(const std::string& name, const std::string& label, bool stringId);

  void SetMouseOverList(bool over) override { hovered_ = over; }
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  const std::string& GetTooltipId() const { return tooltipId_; }
  Vyr::GUIWidget* GetDescription() const { return description_.Get(); }

 private:
  bool hovered_ = false;
  Vyr::StrongRef<Vyr::GUIWidget> description_;
  std::string tooltipId_;
};
