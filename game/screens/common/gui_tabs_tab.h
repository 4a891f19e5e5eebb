#pragma once
// One tab of the tabs widget: its label and placement, the event id its activation carries, and the
// small widgets drawn inside it.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskGUITabs;

class DskGUITabsTab : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskGUITabsTab)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;
  enum Group : Vyr::VyrGroup { CONTENT = 0 };

  explicit DskGUITabsTab(std::string name = "unnamed");
  ~DskGUITabsTab() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The label's alignment as text layout flags.
  std::string label;
  int32_t labelAlign = 2;
  // Negative: measured from the label.
  float width = -1;
  Vyr::Color activeBackground{0xffcdba92u};
  Vyr::Color inactiveBackground{0x80cdba92u};
  Vyr::Color disabledBackground{0x80282828u};
  Vyr::Color activeForeground{0xffffffffu};
  Vyr::Color inactiveForeground{0x80ffffffu};
  Vyr::Color disabledForeground{0x80646464u};
  Vyr::Color activeFrame{0xffcdba92u};
  Vyr::Color inactiveFrame{0x80cdba92u};
  Vyr::Color disabledFrame{0x80646464u};
  Vyr::Point2D<float> labelOffset;
  float paddingLeft = 0;
  float paddingRight = 0;
  bool enabled = true;
  int32_t eventId = 0;
  // Not stored.
  bool tooltipFromTable = false;
  std::string tooltipText;
  int32_t tooltipWidth = 300;
  float GetHoverFactor() const { return hoverFactor_; }
  float GetTooltipTimer() const { return tooltipTimer_; }

  // Widgets drawn inside the tab; the tab itself neither updates nor draws them.
  Vyr::StdListDynGroup<Vyr::GUIWidget>& Content() { return content_; }

 private:
  friend class DskGUITabs;
  // Kept in [0, 1].
  float hoverFactor_ = 0;
  float tooltipTimer_ = 0;
  Vyr::StdListDynGroup<Vyr::GUIWidget> content_;
};
