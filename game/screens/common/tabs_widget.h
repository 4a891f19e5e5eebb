#pragma once
// A row of tab labels along the bottom edge of the widget: the selected tab stands taller on a
// baseline joining it to the widget's edges, the others glow under the mouse. The widget does not
// switch pages; its owner hears the activation and reads the selected tab's event id. Each tab may
// carry small widgets of its own, drawn inside it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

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

class DskGUITabs : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGUITabs)
 public:
  static constexpr uint8_t kRecordVersion = 1;
  static constexpr const char* kTexture = "textures\\gui_emw.tex";
  static constexpr const char* kActiveFont = "fonts\\fontin15ptbold.vyr_fnt";
  static constexpr const char* kInactiveFont = "fonts\\fontin14pt.vyr_fnt";
  static constexpr const char* kClickSound = "sound_emw\\other_click.ogg";
  enum Group : Vyr::VyrGroup { TABS = 1 };
  // Sprites of the texture's table.
  enum Sprite : uint32_t {
    BASELINE_LEFT = 338,
    BASELINE_RIGHT = 339,
    BASELINE_MIDDLE = 340,
    FRAME_TOP = 341,
    FRAME_LEFT = 80,
    FRAME_RIGHT = 79,
    SELECTED_BACKGROUND = 353,
    OTHER_BACKGROUND = 354,
  };

  explicit DskGUITabs(std::string name = "unnamed");
  ~DskGUITabs() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // The stored width when not negative, else the label's width in the font of its state plus the
  // label margins and paddings.
  float GetTabWidth(DskGUITabsTab* tab);
  // Each tab in order with its rectangle below the widget placed at `offset`.
  void ForEachTab(Vyr::Point3D<float> offset, const std::function<void(DskGUITabsTab*, const Vyr::GUIRect&)>& visit);

  DskGUITabsTab* GetSelectedTab() const { return selected_.Get(); }
  void SetSelectedTab(DskGUITabsTab* tab) { selected_ = tab; }
  // -1 without a selected tab.
  int32_t GetSelectedTabEventId() const { return selected_ ? selected_->eventId : -1; }
  // Gives every other tab the selected tab's nine colours; nothing without a selected tab.
  void CopyColorsToOtherTabs();

  Vyr::Texture* GetTexture() const { return texture_.Get(); }
  void SetTexture(Vyr::Texture* texture);
  Vyr::Font* GetActiveFont() const { return activeFont_.Get(); }
  Vyr::Font* GetInactiveFont() const { return inactiveFont_.Get(); }
  // Null stands for the debug font.
  void SetActiveFont(Vyr::Font* font);
  void SetInactiveFont(Vyr::Font* font);

  Vyr::StdListDynGroup<DskGUITabsTab>& Tabs() { return tabs_; }

  float activeTabHeight = 36;
  float inactiveTabHeight = 30;
  float leftTabOffset = 20;
  float spaceBetweenTabs = 10;

 private:
  void UpdateTab(DskGUITabsTab* tab, const Vyr::GUIRect& r, Vyr::VyrTime dt);
  void DrawTab(DskGUITabsTab* tab, const Vyr::GUIRect& r, Vyr::VyrTime dt, int param);
  void DrawBaseline(const Vyr::GUIRect& selected, Vyr::Point3D<float> offset, uint32_t colour);
  void DrawFrame(const Vyr::GUIRect& r, bool selected, uint32_t colour);
  void DrawLabel(DskGUITabsTab* tab, const Vyr::GUIRect& r, bool selected, uint32_t colour);

  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::StrongRef<DskGUITabsTab> selected_;
  Vyr::StrongRef<Vyr::Font> activeFont_;
  Vyr::StrongRef<Vyr::Font> inactiveFont_;
  Vyr::StdListDynGroup<DskGUITabsTab> tabs_;
};
