#pragma once
// The dungeon layer's GUI drawer, the base of the game's drawer: its fonts, colours, metrics and
// atlases, and the split of a widget into a layer drawn in place and a top layer that waits, inside
// a frame, until the frame has drawn everything else. Looks not drawn from the atlases yet are the
// toolkit's prototype looks.
#include <cstdint>
#include <deque>

#include "engine/core/ref_obj.h"
#include "engine/gui/drawer.h"

namespace Vyr {
class Font;
class GUIProtoDrawer;
class Texture;
}  // namespace Vyr

class EmwGUIDrawerBase : public Vyr::IGUIDrawer {
  VYR_DECLARE_CLASS(EmwGUIDrawerBase)
 public:
  static constexpr const char* kGuiTexture = "textures\\gui_emw.tex";
  static constexpr const char* kPaperTexture = "textures\\paper_treat.tex";
  static constexpr const char* kPackage = "dsk";
  static constexpr int kFontCount = 11;
  static constexpr float kDefaultTooltipDelay = 0.5f;

  // Mounts the package, loads every font and both atlases and becomes the instance.
  EmwGUIDrawerBase();
  ~EmwGUIDrawerBase() override;

  // The most recently constructed dungeon drawer; null once that one is gone.
  static EmwGUIDrawerBase* GetInstance();

  // Fonts by index 0 to 10, from the big set while big fonts are on.
  bool UsesBigFonts() override { return bigFontsOn_; }
  void UseBigFonts(bool big) override { bigFontsOn_ = big; }
  // An index outside the table answers font 0.
  Vyr::Font* GetFont(int index) override;
  // Frame titles 1, button captions 7, every other text 8.
  int GetFontKind(int role) override;
  // The file of a font index in either set; null outside the table.
  static const char* FontFileOf(int index, bool big = false);
  // That font of the current drawer when the current drawer is one of the dungeon's; else null.
  static Vyr::Font* CurrentDrawerFont(int index);

  Vyr::Color GetColor(int kind) override;
  float GetScale(int kind) override;
  float GetTooltipDelay() override { return tooltipDelay_; }
  void SetTooltipDelay(float seconds) override { tooltipDelay_ = seconds; }
  int GetTooltipOffsetX() override { return 8; }
  int GetTooltipOffsetY() override { return 8; }
  void OnActivate(int) override {}
  void NotifyWidget(Vyr::GUIWidget*, int&, Vyr::Point3D<float>, int) override {}

  // A generic widget: its children, drawn in place.
  int DrawChildren(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawSpriteWidget(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // The frame, with the top layers its widgets deferred drawn last, inside its clip.
  int DrawFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawFrameBackground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawInputbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawKeySelectBox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawCheckbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawListbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawSlider(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawProgressbar(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int) override { return 1; }
  int DrawSeparator(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawInnerFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  int UpdateButton(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateTextWidget(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateSpriteWidget(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateInputbox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateKeySelectBox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateFrame(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateCheckbox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateListbox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateScrollbar(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateReserved(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateSlider(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateSeparator(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateInnerFrame(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }
  int UpdateProgressbar(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>) override { return 1; }

  // Tooltip looks: the prototype's.
  void DrawTooltipBack(float width, float height, Vyr::Color colour, float fade) override;
  void DrawTooltipFront(float width, float height, Vyr::Color colour, float fade) override;
  void DrawTooltipDelimiter(const std::string& caption, int captionFontKind, float captionPosition,
                            const Vyr::GUIRect& rect, Vyr::Color colour, float alpha, bool vertical) override;
  float GetTooltipDelimiterHeight(Vyr::ToolTipDelimiter* delimiter) override;

  // The children of every group, each rendered at the widget's position.
  virtual int DrawWidgetChildren(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  // The layers of a button, a sprite widget, a check box and a scroll bar: the first drawn in
  // place, the second deferred inside a frame.
  virtual int DrawButtonBackground(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int) { return 1; }
  virtual int DrawButtonForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  virtual int DrawSpriteWidgetBackground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                         int param);
  virtual int DrawSpriteWidgetForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                         int param);
  virtual int DrawCheckboxBackground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                     int param);
  virtual int DrawCheckboxForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                     int param);
  virtual int DrawScrollbarTrack(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  virtual int DrawScrollbarThumb(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  // Draws the deferred top layers, last queued first, until the queue is empty.
  virtual int DrawDeferred(Vyr::VyrTime dt, int param);
  // A banner of shape 2, 3 or 4 across (x0, y0)-(x1, y1) from the atlas, at scale 2; the extensions
  // move the ends of shape 2 inwards and give them their pointed sprites.
  virtual void DrawSpriteEx(float x0, float y0, float x1, float y1, float z, int shape, uint32_t colour,
                            float leftExtension, float rightExtension);

  // The deferred queue. Entries hold their widget weakly: one that died before the drain is skipped.
  void Defer(Vyr::GUIWidget* widget, Vyr::Point3D<float> offset);
  // Drops every entry without drawing it.
  void ClearDeferredLayers() { deferred_.clear(); }
  size_t GetDeferredCount() const { return deferred_.size(); }

  // The atlas every sprite id of the drawing is taken from, and the parchment overlay; either may
  // be the texture manager's stand-in when the file is missing.
  Vyr::Texture* GetGuiTexture() const { return guiTexture_; }
  Vyr::Texture* GetPaperTexture() const { return paperTexture_; }

  // Atlas sprite `sprite` repeated along `length` pixels from (x, y) at `scale`.
  void DrawTiledSpriteScaled(int sprite, float x, float y, float length, float scale, uint32_t colour);
  // The outline of a rectangle from the atlas's corner sprites 138 to 141 and edge sprites 144 to 147.
  void DrawSpriteFrame(float left, float top, float right, float bottom, uint32_t colour);

 protected:
  // The toolkit's prototype drawer, whose looks stand in where the atlas looks are not drawn yet;
  // never null.
  static Vyr::GUIProtoDrawer* PrototypeLooks();
  using Layer = int (EmwGUIDrawerBase::*)(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int);
  // Draws `background` now, then `foreground` now or, when the widget is inside a frame, deferred.
  int DrawLayers(Layer background, Layer foreground, Vyr::GUIWidget* widget, Vyr::VyrTime dt,
                 Vyr::Point3D<float> offset, int param);

 private:
  struct Deferred {
    Vyr::WeakRef widget;
    Vyr::Point3D<float> offset;
  };

  Vyr::Font* normalFonts_[kFontCount] = {};  // one reference each
  Vyr::Font* bigFonts_[kFontCount] = {};     // one reference each
  bool bigFontsOn_ = false;
  float tooltipDelay_ = 0;
  Vyr::Texture* guiTexture_ = nullptr;    // one reference
  Vyr::Texture* paperTexture_ = nullptr;  // one reference
  std::deque<Deferred> deferred_;
};
