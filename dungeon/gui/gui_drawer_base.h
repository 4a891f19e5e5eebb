#pragma once
// The dungeon layer's GUI drawer, the base of the game's drawer: buttons and scroll bars in two
// layers, the upper one of controls inside a frame deferred until the frame's own drawing is done,
// and the atlas helpers the game's looks use. The shapes come from the prototype drawer.
#include <deque>
#include <string>

#include "engine/gui/proto_drawer.h"

namespace Vyr {
class Font;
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
  // Atlas sprite `sprite` repeated along `length` pixels from (x, y) at `scale`.
  void DrawTiledSpriteScaled(int sprite, float x, float y, float length, float scale, uint32_t colour);
  // The outline of a rectangle from the atlas's corner sprites 138 to 141 and edge sprites 144 to 147.
  void DrawSpriteFrame(float left, float top, float right, float bottom, uint32_t colour);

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
};
