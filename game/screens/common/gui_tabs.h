#pragma once
// A row of tab labels along the bottom edge of the widget: the selected tab stands taller on a
// baseline joining it to the widget's edges, the others glow under the mouse. The widget does not
// switch pages; its owner hears the activation and reads the selected tab's event id.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/common/gui_tabs_tab.h"

class DskGUITabsTab;
namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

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
