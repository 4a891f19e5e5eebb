#pragma once
// The view measures that the scene's drawing, lighting, camera and unfold passes share.
#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/facing.h"
#include "engine/gui/widget.h"
#include "engine/storage/root.h"

namespace EmwView {

// The current screen size: the override size when set, else the display mode's.
inline float ScreenWidth() { return static_cast<float>(Vyr::Root::Get()->GetSettings().DesignWidth()); }
inline float ScreenHeight() { return static_cast<float>(Vyr::Root::Get()->GetSettings().DesignHeight()); }

// Half the world extent the view shows around the camera: x in world units, y in world units
// before the vertical scale is taken out.
inline float HalfWidth(const EmwDungeonBase& s) {
  return (s.viewRight - s.viewLeft) * 0.5f / (s.zoom * s.zoomMultiplier);
}
inline float HalfHeight(const EmwDungeonBase& s) {
  return (s.viewBottom - s.viewTop) * 0.5f / (s.zoom * s.zoomMultiplier) * s.verticalScale;
}

// The factor a board y is divided by when drawn; 1 without a scene (or with a scale of 0).
inline float VerticalScale(const EmwDungeonBase* s) { return s && s->verticalScale != 0 ? s->verticalScale : 1.0f; }
// The same factor for a preview, which has no scene: its rectangle's width over its height; 1 for an
// empty rectangle.
inline float PreviewScale(const Vyr::GUIRect& view) {
  const float width = view.right - view.left, height = view.bottom - view.top;
  return width > 0 && height > 0 ? width / height : 1.0f;
}

// The scene's frame step (the frame's time times its game speed); `dt` without a scene.
inline float FrameStep(const EmwDungeonBase* s, float dt) { return s ? s->lastFrameStep * s->GetGameSpeed() : dt; }

// A colour channel from a float: truncated toward zero, low eight bits kept.
inline uint32_t ChannelByte(float value) { return static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFFu; }

// A sector index truncated toward zero and clamped to 0 .. count - 1.
inline int ClampSector(float value, int count) {
  int index = static_cast<int>(value);
  if (index < 0) return 0;
  return index > count - 1 ? count - 1 : index;
}

}  // namespace EmwView
