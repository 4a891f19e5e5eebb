#pragma once
// The drawer of all of the game's windows: controls inside the game's frames draw their top layer
// at once, sliders get the game's look, banners are cyan, and new widgets get the game's sprite
// information for inline icons.
#include "dungeon/gui/gui_drawer_base.h"

class DskDuskvaneGUIDrawer : public EmwGUIDrawerBase {
  VYR_DECLARE_CLASS(DskDuskvaneGUIDrawer)
 public:
  static constexpr uint32_t kBannerColour = 0xFF00FFFFu;

  DskDuskvaneGUIDrawer() = default;

  int DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawSlider(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // The game's sprite-information table, or null.
  Vyr::SpriteInfoArray* GetTextIcons() override;
  void DrawSpriteEx(float x0, float y0, float x1, float y1, float z, int shape, uint32_t colour,
                    float leftExtension, float rightExtension) override;

 private:
  int DrawTwoLayers(Layer background, Layer foreground, Vyr::GUIWidget* widget, Vyr::VyrTime dt,
                    Vyr::Point3D<float> offset, int param);
};
