#pragma once
// The dungeon layer's GUI drawer, the base of the game's drawer: buttons and scroll bars in two
// layers, the upper one of controls inside a frame deferred until the frame's own drawing is done,
// and the atlas helpers the game's looks use. The shapes come from the prototype drawer.
#include <deque>
#include <string>

#include "engine/gui/proto_drawer.h"

namespace Vyr {
class Font;
class Texture;
class ToolTipDelimiter;
}

class EmwGUIDrawerBase : public Vyr::GUIProtoDrawer {
  VYR_DECLARE_CLASS(EmwGUIDrawerBase)
 public:
  static constexpr const char* kAtlasTexture = "textures\\gui_emw.tex";

  EmwGUIDrawerBase();
  ~EmwGUIDrawerBase() override;

  // The layers of a button and of a scroll bar.
  virtual int DrawButtonLower(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  virtual int DrawButtonUpper(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  virtual int DrawScrollbarLower(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  virtual int DrawScrollbarUpper(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);

  // Inside any frame the upper layer waits for the frame; elsewhere both layers are drawn now.
  int DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // The frame, then the upper layers its controls deferred.
  int DrawFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // Queues the upper layer of a button or scroll bar.
  void DeferUpperLayer(Vyr::GUIWidget* widget, Vyr::Point3D<float> offset);
  // Draws the queued upper layers, last queued first, and empties the queue.
  void FlushDeferredLayers(Vyr::VyrTime dt);
  void ClearDeferredLayers() { deferred_.clear(); }
  size_t GetDeferredCount() const { return deferred_.size(); }

  // A bar between two points across a button (styles 2, 3 and 4), in one colour.
  virtual void DrawButtonBar(float x1, float y1, float x2, float y2, float z, int style, uint32_t colour,
                             float length1, float length2);
  // The atlas, loaded on first use; null when no package has it.
  Vyr::Object* GetAtlas();

  // The font of a font index 0 to 10, loaded through the font manager on first use and held; null
  // for an index outside the table.
  static constexpr int kFontCount = 11;
  Vyr::Font* GetFontByIndex(int index);
  // That font of the current drawer when the current drawer is one of the dungeon's; else null.
  static Vyr::Font* CurrentDrawerFont(int index);
  // The file a font index names; null outside the table.
  static const char* FontFileOf(int index);


  // ---- The dungeon look's tiled runs, frames, painters and tooltips (drawer_primitives.cpp,
  // drawer_painters.cpp, drawer_tooltip.cpp). Colours are ARGB; z goes to every vertex. A sprite
  // whose size is read must lie in the atlas's table, else the operation draws nothing.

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
  // ---- end of the dungeon look's runs, painters and tooltips

  // ---- Interim, until the drawer's own tables and textures land (gui_drawer_interim.cpp).
  Vyr::Texture* GetGuiTexture();
  Vyr::Texture* GetPaperTexture();
  int GetTooltipOffsetX() override { return 8; }
  int GetTooltipOffsetY() override { return 8; }
  Vyr::Color GetColor(int kind) override;
  // ---- end of interim

 private:
  // The lower layer now; the upper one deferred inside a frame, else now.
  int DrawLayered(bool scrollbar, Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);

  struct Deferred {
    Vyr::WeakRef widget;
    Vyr::Point3D<float> offset;
  };
  std::deque<Deferred> deferred_;
  Vyr::Object* atlas_ = nullptr;  // one reference
  Vyr::Font* fonts_[kFontCount] = {};  // one reference each, once loaded
  bool atlasTried_ = false;
  // Interim: the atlases, loaded on first use.
  Vyr::StrongRef<Vyr::Texture> guiTexture_, paperTexture_;
  bool guiTried_ = false, paperTried_ = false;
};
