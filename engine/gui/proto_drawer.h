#pragma once
// The looks of the toolkit's own drawer: frame and frame-background records and the colour scaling
// its shapes use.
#include <functional>
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"

namespace Vyr {

// What the frame look reads of a frame.
struct GUIFrameLook {
  Font* font = nullptr;
  Color filter{0xFFFFFFFFu};
  // Open progress 0-1.
  float progress = 1;
  // Closing frames shrink towards their bottom edge.
  bool disappearing = false;
  std::string title;
  // Draws the frame's contents with the body's clip rectangle in force; by default the children.
  std::function<int(VyrTime dt, Point3D<float> offset, const GUIRect& clip)> renderContents;
};

// What the frame background look reads of a frame.
struct GUIFrameBackgroundLook {
  bool fadeBackground = false;
  // The frame began a post-process capture of the scene behind it.
  bool capturing = false;
  float blur = 0;
  float desaturate = 0;
  Color postProcessColor{0xFFB9B9B9u};
  Color noShaderFadeColor{0x80000000u};
  float progress = 1;
};

// Each channel times its factor, truncated and held within 0..255.
Color ScaleColor(Color c, float red, float green, float blue, float alpha);

}  // namespace Vyr
