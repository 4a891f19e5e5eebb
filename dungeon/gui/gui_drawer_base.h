#pragma once
// The dungeon layer's GUI drawer, the base of the game's drawer: its fonts, colours, metrics and
// atlases, and the split of a widget into a layer drawn in place and a top layer that waits, inside
// a frame, until the frame has drawn everything else. Looks not drawn from the atlases yet are the
// toolkit's prototype looks.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/i_gui_drawer.h"

namespace Vyr {
class Font;
class GUIProtoDrawer;
class SpriteInfoArray;
class Texture;
class ToolTipDelimiter;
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
  void NotifyWidget(Vyr::GUIWidget*, int& code, Vyr::Point3D<float>, int) override { OnGUIEvent(code); }

  // A generic widget: its children, drawn in place.
  int DrawChildren(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawSpriteWidget(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // A text widget in its own font, or in the smaller one its text-widget parameter chose, at scale 1.
  int DrawText(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // The frame, with the top layers its widgets deferred drawn last, inside its clip.
  int DrawFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawFrameBackground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawInputbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawKeySelectBox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawCheckbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // The toolkit's list box: an outlined rectangle with a corner frame scaled by its label's number.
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

  // ---- buttons, texts and parameters (drawer_buttons.cpp, drawer_texts.cpp)
  // One sprite widget drawn by the toolkit's sprite drawing, cut at the clip of the list section it
  // lies in; nothing for a sprite id outside its texture.
  int DrawSpriteWidgetClipped(Vyr::GUIWidget* widget, Vyr::Point3D<float> offset, Vyr::VyrTime dt, int param);
  // Renders every child widget of every group at `at`, with the same time step and clip value.
  static void RenderChildrenAt(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> at, int param);
  // The clip of the list section a list-box button or sprite lies in, when that section has one.
  static bool ListSectionClip(Vyr::GUIWidget* widget, Vyr::GUIRect* clip);
  // ---- end of buttons, texts and parameters
  // ---- The dungeon look's tiled runs, frames, painters and tooltips (drawer_primitives.cpp,
  // drawer_painters.cpp, drawer_tooltip.cpp). Colours are ARGB; z goes to every vertex. A sprite
  // whose size is read must lie in the atlas's table, else the operation draws nothing.

  // Pieces one tiled run draws at most: a frame's edge across a 4K screen takes a few hundred. A
  // size from a frame file could ask for millions a frame; the run stops there, logged once per
  // drawer.
  static constexpr int kMaxTiledPieces = 4096;

  // Sprite `sprite` of `texture` repeated along x over `length` from (x, y), the pattern starting
  // `startOffset` into the sprite, each piece `overlap` units into the one before it, the colour
  // running from `startColour` to `endColour`.
  void DrawTiledSprite(Vyr::Texture* texture, int sprite, float x, float y, float length, float z, float startOffset,
                       float overlap, uint32_t startColour, uint32_t endColour);
  // The same run in one colour, stretched vertically by `verticalScale` about the hot spot.
  void DrawTiledSpriteScaled(Vyr::Texture* texture, int sprite, float x, float y, float length, float z,
                             float startOffset, float overlap, float verticalScale, uint32_t colour);
  // The same run along y.
  void DrawTiledSpriteVertical(Vyr::Texture* texture, int sprite, float x, float y, float length, float z,
                               float startOffset, float overlap, uint32_t startColour, uint32_t endColour);
  // Faded tiled edges around (0, 0)-(width, height) outset by the tooltip gaps; `corners` bits 0 to 3
  // draw the top-left, top-right, bottom-right and bottom-left corners.
  void DrawTiledFrame(float width, float height, uint32_t colour, float alphaFactor, int corners);
  // Corners scaled by `scale` and stretched edges between them, a colour per corner.
  void DrawCornerFrame(float x0, float y0, float x1, float y1, float z, float scale, uint32_t topLeft,
                       uint32_t topRight, uint32_t bottomRight, uint32_t bottomLeft);
  // One quad over the rectangle mapping the texture at one texel per unit from (x0, y0) + origin.
  void DrawTexturePattern(float x0, float y0, float x1, float y1, float z, Vyr::Texture* texture, uint32_t colour,
                          float originX, float originY);
  // The paper texture multiplied over the box DrawTiledFrame frames.
  void DrawPaperTreatment(float width, float height, uint32_t colour, float alphaFactor);

  // Frame painters. Corner flags: bit 0 top left, bit 1 top right, bit 2 bottom right, bit 3 bottom left.
  void DrawScaledCornerFrame(float x0, float y0, float x1, float y1, float z, uint32_t colour);
  void DrawPaperBorder(float x0, float y0, float x1, float y1, float z, uint32_t colour, int corners);
  void DrawOrnateFrame(float x0, float y0, float x1, float y1, float z, uint32_t colour);
  // Edge patterns that flow around the box as `phase` grows.
  void DrawDecorationFrame(float x0, float y0, float x1, float y1, float z, float phase, uint32_t colour,
                           int corners);
  // Button painters. Shapes 2, 3 and 4; any other draws nothing.
  void DrawButtonFrame(float x, float y, float width, float height, float z, uint32_t colour, int corners);
  void DrawButtonBox(float x0, float y0, float x1, float y1, float z, uint32_t colour, float leftPoint,
                     float rightPoint);
  void DrawButtonBanner(float x0, float y0, float x1, float y1, float z, int shape, uint32_t colour,
                        float leftExtension, float rightExtension);
  void DrawButtonCaps(float x0, float y0, float x1, float y1, float z, int shape, uint32_t colour,
                      float leftExtension, float rightExtension);
  void DrawButtonGlowLine(float x0, float y0, float x1, float y1, float z, float phase, int shape, uint32_t colour,
                          float leftExtension, float rightExtension);
  // A run of `runLength` from x with a fade-in before it and a fade-out after it, the pattern
  // shifted by `phase` of the sprite's width.
  void DrawFadedRun(int sprite, float x, float y, float fadeIn, float fadeOut, float runLength, float z, float phase,
                    uint32_t colour);

  // Tooltips: a shadowed dark panel with a light border, then paper and a faded frame over it.
  void DrawTooltipBack(float width, float height, Vyr::Color colour, float alpha) override;
  void DrawTooltipFront(float width, float height, Vyr::Color colour, float alpha) override;
  void DrawTooltipDelimiter(const std::string& caption, int captionFontKind, float captionPosition,
                            const Vyr::GUIRect& rect, Vyr::Color colour, float alpha, bool vertical) override;
  float GetTooltipDelimiterHeight(Vyr::ToolTipDelimiter* delimiter) override;
  // ---- frames, boxes and bars (drawer_frames.cpp, drawer_boxes.cpp, drawer_bars.cpp)

  // The thin parchment frame of boxes, bars and inner frames; style 10 has its own top-left and
  // bottom-right corners.
  void DrawThinFrame(float x, float y, float width, float height, float z, int style, uint32_t colour);
  // Darkens, blurs or desaturates what lies behind a frame whose "Fade Background" is on.
  void DrawFrameBackdrop(Vyr::GUIWidget* widget);
  // One frame body: fill, custom background, border, title, children, paper, decorations, the
  // queued top layers and, while it animates, the shading of its right half.
  struct FrameBody {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
    float bandX0 = 0, bandY0 = 0, bandX1 = 0, bandY1 = 0;  // content band
    int style = 0;
    uint32_t outer = 0, inner = 0, decoration = 0, title = 0, filter = 0xFFFFFFFFu;
    Vyr::Texture* customTexture = nullptr;
    int customSprite = 0;
    uint32_t customFilter = 0xFFFFFFFFu;
    float phase = 0;
    bool paperTreatment = true, paperBorder = true, cornerDecoration = false;
    int paperBorderCorners = 15, decorationCorners = 15;
    Vyr::Font* font = nullptr;
    bool hadClip = false;
    float clip[4] = {0, 0, 0, 0};  // the clip in force before the frame
    bool appearShading = false;
  };
  void DrawFrameBody(Vyr::GUIWidget* frame, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param,
                     const FrameBody& body);
  // Thumb pieces: the caps at both ends and the run between them.
  void DrawScrollbarThumbVertical(float x, float y, float length, float z, uint32_t colour);
  void DrawScrollbarThumbHorizontal(float x, float y, float length, float z, uint32_t colour);
  // A separator's line of `length` about (cx, cy) with its text. Styles 5 to 8; alignment 0 left,
  // 1 right, 2 centre, any other only the text.
  void DrawSeparatorLine(float cx, float cy, float length, float z, uint32_t colour, int style,
                         const std::string& text, int alignment, Vyr::Font* font, Vyr::SpriteInfoArray* sprites,
                         bool vertical, bool flip, bool mirror, bool middleDecoration);
  // The interface sound of a widget event id, or null for an event without one.
  static const char* GUIEventSound(int id);
  // Plays that sound once at full volume; nothing when it has none or it cannot be loaded.
  void OnGUIEvent(int id);
  // ---- end of frames, boxes and bars
  // ---- end of the dungeon look's runs, painters and tooltips

  // ---- paper primitives (drawer_paper.cpp)
  // Simple looks for paper sheets: untextured fills and outlines where the atlas has no sheet art,
  // the torn edges from the atlas's paper-border runs.
  // A soft shadow: layered translucent fills that grow denser towards the rectangle's middle; meant
  // for rectangles of at least 90 by 90 (smaller ones are drawn scaled by the caller).
  // `hidden`: a part that something opaque drawn next covers, left out of every layer.
  void DrawPaperShadow(const Vyr::GUIRect& rect, uint32_t colour, const Vyr::GUIRect* hidden = nullptr);
  // A thin inner line inset by `size`, with a small square at each corner.
  void DrawPaperOrnament(const Vyr::GUIRect& rect, uint32_t colour, int size);
  // Two thin inner lines, 8 and 12 units in.
  void DrawPaperOrnamentAlt(const Vyr::GUIRect& rect, uint32_t colour);
  // The torn edges (atlas runs 33 to 36) around the rectangle; `variation` in [0, 1) shifts where
  // each run's pattern starts, so differently named sheets tear differently.
  void DrawPaperBorder(const Vyr::GUIRect& rect, uint32_t colour, int thickness, float variation);
  // An outline a fifth of `thickness` wide (at least one unit).
  void DrawPaperBorderFlat(float left, float top, float width, float height, uint32_t colour, int thickness);
  // A filled panel from the current origin.
  void DrawPanel(float width, float height, uint32_t colour, float scale);
  // ---- end of paper primitives

  // ---- list box and break widget
  // The break widget: nothing below, itself on top, deferred inside a frame.
  virtual int DrawBreakWidget(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  virtual int DrawBreakWidgetBackground(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int) { return 1; }
  virtual int DrawBreakWidgetForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                        int param);
  // The dungeon list box: sections now, fades and thumb on top, deferred inside a frame.
  virtual int DrawListBox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  virtual int DrawListBoxBackground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  virtual int DrawListBoxForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  // ---- end of list box and break widget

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
  bool heldRunLogged_ = false;
  // Logs, once, a run of that length cut at kMaxTiledPieces.
  void ReportHeldRun(float length);
};
