#pragma once
// The drawer of all of the game's windows: controls inside the game's frames draw their upper layer
// at once (and again after the frame), sliders get the game's look, and new widgets get the game's
// sprite information for inline icons.
#include "dungeon/gui/gui_drawer_base.h"

class DskDuskvaneGUIDrawer : public EmwGUIDrawerBase {
  VYR_DECLARE_CLASS(DskDuskvaneGUIDrawer)
 public:
  static constexpr uint32_t kButtonBarColour = 0xFF00FFFFu;

  DskDuskvaneGUIDrawer() = default;

  int DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawSlider(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // The game's sprite-information table, or null.
  Vyr::SpriteInfoArray* GetTextIcons() override;
  void DrawButtonBar(float x1, float y1, float x2, float y2, float z, int style, uint32_t colour, float length1,
                     float length2) override;

 private:
  enum class Layer { BUTTON, SCROLLBAR };
  int DrawTwoLayers(Layer layer, Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
};
