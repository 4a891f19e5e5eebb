#pragma once
// The base of every element of the GUI: a positioned, sized, labelled node of a widget tree that
// updates its children, tests the pointer, asks for its tooltip and reports use to its parents.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/gui/events.h"
#include "engine/gui/widget.h"

namespace Vyr {

class SpriteInfoArray;
class VyrTouchInputSource;

class GUIWidget : public AppObject, public IPositionable, public IDuplicatable {
  VYR_DECLARE_CLASS(GUIWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : VyrGroup { WIDGETS = 0, OBJECTS = 1 };
  // Tooltip position flags.
  enum TooltipPlacement : uint8_t {
    TOOLTIP_CENTER_X = 0x01,
    TOOLTIP_LEFT = 0x02,
    TOOLTIP_CENTER_Y = 0x04,
    TOOLTIP_ABOVE = 0x08,
    TOOLTIP_AT_POINTER = 0x80,
  };
  static constexpr uint8_t kRecordVersion = 4;

  explicit GUIWidget(std::string name = "unnamed", Point3D<float> position = {}, std::string label = {},
                     int32_t eventId = 0, bool useTable = false);
  ~GUIWidget() override;

  int Update(VyrTime dt) override;
  int ProcessEvent(VyrEvent* event) override;
  bool Serialize(ObjectSerializator* serializator) override;
  int Render(VyrTime dt) override;

  virtual int32_t GetEventId() { return eventId_; }
  virtual void SetEventId(int32_t id) { eventId_ = id; }
  virtual void SetSize(Point2D<float> size) { size_ = size; }
  virtual Point2D<float> GetSize() { return size_; }
  virtual const std::string& GetLabel() { return label_; }
  virtual void SetLabel(const std::string& label) { label_ = label; }
  // Children first, then hover and tooltip; 0 when the tree changed and the caller must stop.
  virtual int UpdateWidget(VyrTime dt, Point3D<float> offset);
  virtual int RenderWidget(VyrTime dt, Point3D<float> offset, int param);
  virtual GUIRect GetRect(Point3D<float> offset);
  // An animated state for drawers to read; 0 for a plain widget.
  virtual float GetHighlight() { return 0; }
  virtual void OnFocusGained(GUIWidget* previous);
  virtual void OnFocusLost(GUIWidget* next);
  virtual bool CanReleaseFocus(GUIWidget* next) { return true; }
  virtual bool IsMouseOver(Point3D<float> offset);
  // Mouse input counts unless the player uses touch without mouse emulation.
  virtual bool FilterMouseInput(bool value);
  virtual bool IsTouchGesture(int kind);

  Point3D<float> GetPosition() override { return position_; }
  void SetPosition(Point3D<float> position) override { position_ = position; }

  // Moves the focus; false when a widget held it before (also when it refused to let go).
  static bool SetFocus(GUIWidget* widget);
  static GUIWidget* GetFocus();
  // True when exactly this widget holds the focus.
  static bool HasFocus(GUIWidget* widget) { return widget && GetFocus() == widget; }

  // A left or right press this frame outside the widget (or a tap outside it).
  bool IsPressedOutside(Point3D<float> offset);
  // The position plus the absolute position of the first parent while that is a widget.
  Point3D<float> GetAbsolutePosition();
  // Asks the parents, then the tooltip system, for this frame's tooltip.
  void ShowTooltip(Point3D<float> offset);
  // Sends {type, event id, this} to the parents; 0 when one of them consumed it.
  int SendWidgetEvent(const void* type);
  // Editor actions: fit the size around the children; hand the children to the parent.
  void FitToChildren();
  void UngroupChildren();

  bool GetUseTable() const { return useTable_; }
  void SetUseTable(bool useTable) { useTable_ = useTable; }
  // The label as shown: looked up in the string table when "Table" is set.
  std::string GetDisplayLabel();
  const std::string& GetTooltipText() const { return tooltipText_; }
  // A string id when "Table" is set, else the text itself.
  void SetTooltipText(const std::string& text) {
    tooltipText_ = text;
    tooltipLiteral_ = false;
  }
  // A text already looked up (or made of looked-up parts): shown as it is whatever "Table" says,
  // since the label of the same widget may still be a string id.
  void SetLiteralTooltip(const std::string& text) {
    tooltipText_ = text;
    tooltipLiteral_ = true;
  }
  // The tooltip as shown.
  std::string GetDisplayTooltip() const;
  int32_t GetTooltipWidth() const { return tooltipWidth_; }
  void SetTooltipWidth(int32_t width) { tooltipWidth_ = width; }
  uint8_t GetTooltipPlacement() const { return tooltipPlacement_; }
  void SetTooltipPlacement(uint8_t flags) { tooltipPlacement_ = flags; }
  Point2D<float> GetTooltipOffset() const { return tooltipOffset_; }
  void SetTooltipOffset(Point2D<float> offset) { tooltipOffset_ = offset; }
  float GetCustomTooltipDelay() const { return customTooltipDelay_; }
  void SetCustomTooltipDelay(float delay) { customTooltipDelay_ = delay; }
  float GetHoverTime() const { return hoverTime_; }
  SpriteInfoArray* GetTextIcons() const { return textIcons_; }

  StdListDynGroup<GUIWidget>& Widgets() { return widgets_; }
  StdListDynGroup<Object>& Objects() { return objects_; }

 protected:
  // The touch source of the root's input, or null.
  static VyrTouchInputSource* TouchSource();

  Point3D<float> position_;
  Point2D<float> size_{100, 100};
  Point2D<float> tooltipOffset_;
  std::string label_;
  bool useTable_ = false;
  StdListDynGroup<GUIWidget> widgets_;
  StdListDynGroup<Object> objects_;
  SpriteInfoArray* textIcons_ = nullptr;  // one reference held
  std::string tooltipText_;
  bool tooltipLiteral_ = false;
  float hoverTime_ = 0;
  int32_t tooltipWidth_ = 300;
  float customTooltipDelay_ = -1;
  uint8_t tooltipPlacement_ = TOOLTIP_AT_POINTER;
  int32_t eventId_ = 0;
};

}  // namespace Vyr
