// Buttons in the dungeon look: a parchment banner, a body of one of several types with a caption or
// a picture, a progress split, children, a paper overlay, an outline and a hover and press glow.
// A button parameter child restyles it.
#include <algorithm>

#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/gui/widgets/drawer_params.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/proto_shapes.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"

namespace {

using namespace EmwDrawerLook;

// These values are compared with the parameter's buttonType, and 2, 3 and 4 double as the shape
// numbers handed to the painters.
constexpr int kNormalButton = 2;
constexpr int kTallButton = 3;
constexpr int kMiniButton = 4;
constexpr int kThemedButton = EmwGUIButtonParam::kThemedButton;
constexpr int kGenericButton = 13;
// Horizontal length of a pointed end. The body's straight part begins this far in from the edge,
// and the paper overlay fills the point with a triangle.
constexpr float kSharpEnd = 26;
constexpr float kPressDrop = 5;

// What one button looks like this frame.
struct ButtonLook {
  int type = kNormalButton;
  // These defaults serve a button without a parameter child: type 2 with both ends pointed.
  float leftEnd = kSharpEnd, rightEnd = kSharpEnd;
  bool paper = true;
  float progress = 0;
  Vyr::Texture* picture = nullptr;
  int32_t sprite = 0;
  Vyr::Point2D<float> scale{1, 1};
  uint32_t pictureColour = 0xFFFFFFFFu;
  uint8_t corners = 0;
  uint32_t background = 0, decoration = 0, caption = 0;
  // The left part of a progress split.
  uint32_t doneBackground = 0, doneDecoration = 0, doneCaption = 0;
  Vyr::Font* font = nullptr;
};

// The painters know shapes 2, 3 and 4; a generic button has none, and unknown types look normal.
int ShapeOf(int type) {
  // A themed button also falls to the default, but it skips the painters that take a shape, so the
  // result has no effect there.
  switch (type) {
    case kTallButton:
    case kMiniButton:
    case kGenericButton: return type;
    default: return kNormalButton;
  }
}

uint32_t Tinted(uint32_t colour, Vyr::Color filter) { return Vyr::Color::Modulate(Vyr::Color(colour), filter).argb; }

// The button's picture when its id lies inside the texture's table.
const Vyr::SpriteRecord* PictureOf(const ButtonLook& look) { return SpriteIn(look.picture, look.sprite); }

// The gamepad drives the interface: the pad is in use and no frame keeps the cursor away from it.
bool GamepadActive() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return false;
  const Vyr::InputState& input = root->GetInputState();
  return input.padMode != 0 && input.cursorUsers >= 0;
}

// A textured triangle with texture coordinates `paper` units per texel from the origin.
void PaperTriangle(const float (&x)[3], const float (&y)[3], float z, uint32_t colour, float originX,
                   float originY, float width, float height) {
  // Coordinates are measured from the paper's origin, not from the triangle: with originX 100 and
  // width 512, a vertex at x 228 gets 0.25. Pieces sharing an origin therefore join without a
  // seam.
  DX8::Triangle t{};
  for (int i = 0; i < 3; ++i)
    t.v[i] = DX8::Vertex{x[i], y[i], z, colour, (x[i] - originX) / width, (y[i] - originY) / height};
  // The triangle carries no state of its own, so the caller must have set the paper texture and
  // the blend mode first.
  Vyr::ProtoShapes::AddLoneTriangle(t);
}

}  // namespace

// The background is drawn at once; the foreground is either drawn now or, inside a frame, queued
// to come later.
int EmwGUIDrawerBase::DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  DrawButtonBackground(widget, dt, offset, param);
  EmwGUIButtonParam* look = EmwGUIButtonParam::Of(widget);
  // forceDrawBelow keeps the foreground in normal drawing order even inside a frame, so that later
  // widgets can cover it.
  const bool below = look && look->forceDrawBelow;
  if (!below && widget->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true))
    Defer(widget, offset);
  else
    DrawButtonForeground(widget, dt, offset, param);
  return 1;
}

// Gathers colours, sizes and picture into a ButtonLook, then paints from back to front: banner,
// body, children, paper, outline, glow. Each layer uses the rectangle settled before the banner.
int EmwGUIDrawerBase::DrawButtonForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                           int param) {
  auto* button = Vyr::Cast<Vyr::GUIButton>(widget);
  if (!button) return 1;
  // Two clips are nested. `before` holds the clip as the caller left it; `outer` is made after the
  // narrowing to the list section, so restoring it midway returns to the section and not to the
  // caller's wider clip.
  Vyr::ClipRectScope before;
  Vyr::GUIRect section;
  const bool inSection = ListSectionClip(widget, &section);
  if (inSection) before.Narrow(section);
  Vyr::ClipRectScope outer;

  const bool enabled = button->IsEnabled();
  const Vyr::Color filter = button->GetFilterColor();
  ButtonLook look;
  look.font = button->GetFont() ? button->GetFont() : GetFont(0);
  if (EmwGUIButtonParam* p = EmwGUIButtonParam::Of(button)) {
    look.type = p->buttonType;
    look.paper = p->paperTreatment;
    look.progress = p->GetProgress();
    look.picture = p->GetTexture();
    look.sprite = p->GetSpriteId();
    look.scale = p->GetSpriteScale();
    look.pictureColour = p->filterColour;
    look.corners = p->genericCorners;
    // A parameter child can ask for pointed ends on type 2 alone; other types get 0 and so a
    // straight-sided body.
    look.leftEnd = look.type == kNormalButton && p->sharpLeftEnd ? kSharpEnd : 0;
    look.rightEnd = look.type == kNormalButton && p->sharpRightEnd ? kSharpEnd : 0;
    // Inactive is tested first, so a button that is both inactive and disabled takes the inactive
    // colours.
    if (!p->active) {
      look.background = p->inactiveBackground, look.decoration = p->inactiveDecoration;
      look.caption = p->inactiveCaption;
    } else if (enabled) {
      look.background = p->activeBackground, look.decoration = p->activeDecoration;
      look.caption = p->activeCaption;
    } else {
      look.background = p->disabledBackground, look.decoration = p->disabledDecoration;
      look.caption = p->disabledCaption;
    }
    // The finished part of a progress split uses the inactive colours. They are tinted here
    // because the tinting further down covers just the main three.
    look.doneBackground = Tinted(p->inactiveBackground, filter);
    look.doneDecoration = Tinted(p->inactiveDecoration, filter);
    look.doneCaption = Tinted(p->inactiveCaption, filter);
    if (p->autoSelectFontSize)
      if (Vyr::Font* chosen = p->GetChosenFont()) look.font = chosen;
  } else {
    // Without a parameter child the colours come from the drawer's palette, and the caption shares
    // the decoration's colour.
    look.background = GetColor(enabled ? 12 : 16).argb;
    look.decoration = GetColor(enabled ? 13 : 17).argb;
    look.caption = look.decoration;
  }
  look.background = Tinted(look.background, filter);
  look.decoration = Tinted(look.decoration, filter);
  look.caption = Tinted(look.caption, filter);
  const int shape = ShapeOf(look.type);
  const bool themed = look.type == kThemedButton;
  // Derived from the name, so a button keeps the same piece of parchment from frame to frame while
  // differently named ones tend to differ.
  const float phase = Vyr::StringToUnitFloat(button->GetName());
  const bool pressed = button->ShowsPressed();

  // The rectangle: the widget's, moved down while pressed, with the height of its type.
  const Vyr::Point3D<float> own = button->GetPosition();
  const Vyr::Point2D<float> size = button->GetSize();
  float x0 = offset.x + own.x, y0 = offset.y + own.y + (pressed && !themed ? kPressDrop : 0);
  float w = size.x, h = size.y;
  const float z = offset.z + own.z;
  // Resizes around the centre: going from height 60 to 47 moves y0 down by 6.5.
  auto resize = [&](float newW, float newH) {
    x0 += (w - newW) / 2, y0 += (h - newH) / 2;
    w = newW, h = newH;
  };
  switch (look.type) {
    case kTallButton: resize(w, 31); break;
    case kMiniButton: resize(31, 31); break;
    case kThemedButton:
      // Without a valid picture a themed button keeps the widget's own rectangle.
      if (const Vyr::SpriteRecord* s = PictureOf(look)) resize(W(*s) * look.scale.x, H(*s) * look.scale.y);
      break;
    case kGenericButton: break;
    default: resize(w, 47); break;
  }
  float x1 = x0 + w, y1 = y0 + h;
  // A negative sprite scale turns the rectangle over. For a widget at x 100, 40 wide, a 40 wide
  // sprite at scale -1 gives x0 140 and x1 100; the swap makes that 100 to 140 again for clipping
  // and the mouse test.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);

  const float appear = button->GetAnimTimer();
  // A negative timer means the button has not begun to appear: nothing is drawn, children
  // included, but the caller's clip must still be put back.
  if (appear < 0) {
    before.Restore();
    return 1;
  }
  const uint32_t filterAlpha = filter.argb >> 24;

  if (!themed) {
    // At rest the banner hangs 10 below the body. Pressed, the body has dropped by 5 and the
    // banner sits level with it, at full instead of 166 strength. A filter alpha of 128 turns 166
    // into about 83.
    const float drop = pressed ? 0 : 10;
    const float alpha = (pressed ? 255.0f : 166.0f) * static_cast<float>(filterAlpha) / 255.0f;
    DrawButtonBanner(x0, y0 + drop, x1, y1 + drop, z, shape, WithAlpha(0xFFFFFFu, ByteOf(alpha)), look.leftEnd,
                     look.rightEnd);
  }

  auto drawPicture = [&](uint32_t colour) {
    if (!PictureOf(look)) return;
    look.picture->DrawEx(static_cast<uint32_t>(look.sprite), (x0 + x1) / 2, (y0 + y1) / 2, 0, look.scale.x,
                         look.scale.y, z, colour);
  };
  // Takes its colours as arguments because a progress split runs it twice. Themed buttons stop
  // after the picture, mini buttons show a picture in place of a caption.
  auto body = [&](uint32_t background, uint32_t decoration, uint32_t caption) {
    if (themed) {
      drawPicture(look.pictureColour);
      return;
    }
    DrawButtonBox(x0, y0, x1, y1, z, background, look.leftEnd, look.rightEnd);
    if (look.type != kGenericButton)
      DrawButtonCaps(x0, y0, x1, y1, z, shape, decoration, look.leftEnd, look.rightEnd);
    if (look.type == kMiniButton) {
      drawPicture(look.pictureColour);
      return;
    }
    if (!look.font) return;
    const std::string text = button->GetDisplayLabel();
    Vyr::SpriteInfoArray* icons = button->GetTextIcons();
    // The text rectangle reaches 2 below the body, which lowers the centred caption by 1. Just the
    // caption fades with the appear timer here, not the box.
    look.font->RenderTextInRectScaled(Vyr::TextRect{x0, y0, x1, y1 + 2}, z, Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER,
                                      text.c_str(), 1.0f, TimesAlpha(caption, appear), 1.0f,
                                      icons ? icons->GetCount() : 0, icons ? icons->GetElements() : nullptr);
  };
  if (look.progress > 0) {
    // The whole body is drawn twice at full size, each time clipped to one side, so a caption
    // crossing the split changes colour there. From 100 to 300 at progress 0.25 the split is at
    // 150.
    const float split = x0 + (x1 - x0) * look.progress;
    outer.Narrow({x0, y0, split, y1});
    body(look.doneBackground, look.doneDecoration, look.doneCaption);
    outer.Narrow({split, y0, x1, y1});
    body(look.background, look.decoration, look.caption);
    outer.Restore();
  } else {
    body(look.background, look.decoration, look.caption);
  }

  // Children sit on the body; a generic button keeps them inside it.
  if (look.type == kGenericButton)
    outer.Narrow({x0, y0, x1, y1});
  else
    outer.Restore();
  // Children are placed from the resized rectangle's corner, so they also follow the drop of a
  // pressed button.
  RenderChildrenAt(button, dt, {x0, y0, z}, param);
  // Lifts the generic button's inner clip, which would otherwise cut the outline and glow too.
  outer.Restore();

  if (look.paper && filterAlpha != 0) {
    if (Vyr::Texture* paper = GetPaperTexture()) {
      // The phase slides the button over the sheet: with a 512 wide sheet, a 200 wide button and
      // phase 0.5, the origin lies 156 left of x0. The vertical shift uses 1 - phase.
      const float tw = static_cast<float>(paper->GetWidth()), th = static_cast<float>(paper->GetHeight());
      // Each button shows its own part of the parchment.
      const float originX = x0 - (tw - w) * phase, originY = y0 - (th - h) * (1 - phase);
      const uint32_t white = WithAlpha(0xFFFFFFu, filterAlpha);
      DX8::SetTexture(paper->GetDeviceTexture());
      DX8::SetBlendMode(4);
      // Covers the straight part between the ends. Its offsets are relative to the strip's own
      // corner, which keeps the pattern in line with the end triangles.
      DrawTexturePattern(x0 + look.leftEnd, y0, x1 - look.rightEnd, y1, z, paper, white,
                         originX - (x0 + look.leftEnd), originY - y0);
      const float cy = (y0 + y1) / 2;
      if (look.leftEnd > 0) {
        const float l = x0 + look.leftEnd;
        PaperTriangle({l, l, x0}, {y0, y1, cy}, z, white, originX, originY, tw, th);
      }
      if (look.rightEnd > 0) {
        const float r = x1 - look.rightEnd;
        PaperTriangle({r, x1, r}, {y0, cy, y1}, z, white, originX, originY, tw, th);
      }
      DX8::SetBlendMode(1);
    }
  }

  const uint32_t outline = WithAlpha(0xFFFFFFu, ByteOf(appear * 255.0f));
  if (look.type == kGenericButton)
    DrawButtonFrame(x0, y0, x1 - x0, y1 - y0, z, outline, look.corners);
  else if (!themed)
    DrawButtonGlowLine(x0, y0, x1, y1, z, phase, shape, outline, look.leftEnd, look.rightEnd);

  // A disabled button gets no glow, even while it shows as pressed or hovered.
  if (enabled) {
    float glow = 0;
    if (pressed) glow = themed ? 1.0f : (button->IsToggle() ? 0.5f : appear * 0.5f);
    float hover = button->GetHighlight();
    // Doubles the hover part while the mouse is really over the button: 0.3 becomes 0.6 and adds
    // 0.36. On a pressed toggle, which starts from 0.5, that makes 0.86.
    if (hover > 0 && Vyr::IsMouseInRect({x0, y0, x1, y1})) hover = std::clamp(2 * hover, 0.0f, 1.0f);
    glow += themed ? hover : 0.6f * hover;
    if (glow > 0) {
      glow = std::min(glow, 1.0f);
      // Doubling comes after the cap, so glow can reach 2. The themed picture then gets up to 0.68
      // of its alpha, while the other branch clamps to 1 again.
      if (GamepadActive()) glow *= 2;
      DX8::SetBlendMode(2);
      if (themed)
        drawPicture(TimesAlpha(look.pictureColour, 0.34f * glow));
      else
        DrawSpriteEx(x0, y0, x1, y1, z, shape, WithAlpha(0xFFFFFFu, ByteOf(std::clamp(glow, 0.0f, 1.0f) * 255.0f)),
                     look.leftEnd, look.rightEnd);
      DX8::SetBlendMode(1);
    }
  }
  before.Restore();
  return 1;
}
