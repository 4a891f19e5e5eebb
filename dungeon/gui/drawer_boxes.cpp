// The drawer base's thin parchment frame and the text-entry boxes drawn inside it: dark translucent
// boxes with their text, drawn at once rather than deferred.
#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "engine/gui/gui_key_select_box.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"

using namespace EmwDrawerLook;

namespace {

// Black with alpha 0x4D, that is 77 of 255 or about 30 percent, so whatever lies under the box
// still shows through.
constexpr uint32_t kBoxFill = 0x4D000000u;
constexpr int kBoxFrameStyle = 9;
constexpr uint32_t kFlashColour = 0xFFFF6464u, kPromptColour = 0xFFFFCDCDu, kKeyColour = 0xFFFFFFFFu;

// The toolkit's box fill: untextured, normal alpha blending.
void FillBox(float x0, float y0, float x1, float y1, float z) {
  // The rectangle carries colour alone; a texture left bound by an earlier draw would otherwise be
  // mixed into it.
  Vyr::UnbindTexture();
  Vyr::EnsureAlphaBlend();
  Vyr::DrawRect(x0, y0, x1, y1, z, kBoxFill);
}

// The gamepad drives the interface: its last input was the pad's and no open screen counts the
// pad as a mouse below zero.
bool GamepadActive() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return false;
  const Vyr::InputState& input = root->GetInputState();
  return input.padMode != 0 && input.cursorUsers >= 0;
}

// Without a root there is no string table, so the id itself is returned and the caller still has
// something to show.
std::string Lookup(const std::string& id) {
  Vyr::Root* root = Vyr::Root::Instance();
  return root ? root->GetStringTable().GetString(id) : id;
}

// Holds one reference on the widget's font, else on the drawer's font 0.
class HeldFont {
 public:
  // The reference keeps the font alive for the whole draw. Both sources can be null, so users of
  // get() must be ready for null.
  HeldFont(Vyr::Font* own, EmwGUIDrawerBase* drawer) : font_(own ? own : drawer->GetFont(0)) {
    if (font_) font_->AddRef();
  }
  ~HeldFont() {
    if (font_) font_->Release();
  }
  // A copy would release the font a second time for the single reference taken, so copying is
  // ruled out.
  HeldFont(const HeldFont&) = delete;
  HeldFont& operator=(const HeldFont&) = delete;
  Vyr::Font* get() const { return font_; }

 private:
  Vyr::Font* font_;
};

}  // namespace

void EmwGUIDrawerBase::DrawThinFrame(float x, float y, float width, float height, float z, int style,
                                     uint32_t colour) {
  Vyr::Texture* texture = GetGuiTexture();
  // 147 is the highest sprite id used below, so this one check covers each corner and edge lookup.
  if (!HasSprites(texture, 147)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  // Style 10 swaps just the top-left and bottom-right corners; the other two corners and the four
  // edges are the same for each style.
  const int topLeft = style == 10 ? 142 : 138, bottomRight = style == 10 ? 143 : 140;
  const int topRight = 139, bottomLeft = 141;
  texture->Draw(static_cast<uint32_t>(topLeft), x, y, z, colour);
  texture->Draw(static_cast<uint32_t>(topRight), x + width, y, z, colour);
  texture->Draw(static_cast<uint32_t>(bottomRight), x + width, y + height, z, colour);
  texture->Draw(static_cast<uint32_t>(bottomLeft), x, y + height, z, colour);
  // Edges fill the gap between two corners. With a width of 200 and corners 12 and 10 wide, the
  // top run starts at x + 12 and is 178 long.
  DrawTiledSprite(texture, 144, x + W(s[topLeft]), y, width - W(s[topLeft]) - W(s[topRight]), z, 0, 0, colour,
                  colour);
  DrawTiledSpriteVertical(texture, 145, x + width, y + H(s[topRight]), height - H(s[topRight]) - H(s[bottomRight]),
                          z, 0.4f * W(s[145]), 0, colour, colour);
  DrawTiledSprite(texture, 146, x + W(s[bottomLeft]), y + height, width - W(s[bottomLeft]) - W(s[bottomRight]), z,
                  0, 0, colour, colour);
  DrawTiledSpriteVertical(texture, 147, x, y + H(s[topLeft]), height - H(s[topLeft]) - H(s[bottomLeft]), z,
                          0.6f * W(s[147]), 0, colour, colour);
}

// Draws fill, frame and text in that order, then uses the rectangle the text was drawn in to turn
// a click into a cursor position.
int EmwGUIDrawerBase::DrawInputbox(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* box = Vyr::Cast<Vyr::GUIInputbox>(widget);
  if (!box) return 1;
  HeldFont font(box->GetFont(), this);
  const uint32_t colour = box->GetFilterColor().argb;
  const Vyr::GUIRect r = box->GetRect(offset);
  const float z = offset.z + box->GetPosition().z;
  FillBox(r.left, r.top, r.right, r.bottom, z);
  DrawThinFrame(r.left, r.top, r.right - r.left, r.bottom - r.top, z, kBoxFrameStyle, colour);
  if (GamepadActive()) {
    // With the pad in use the same frame is drawn again in blend mode 2, its alpha scaled by the
    // highlight. Mode 1 is set again before the text, which would otherwise be drawn in mode 2 as
    // well.
    DX8::SetBlendMode(2);
    DrawThinFrame(r.left, r.top, r.right - r.left, r.bottom - r.top, z, kBoxFrameStyle,
                  TimesAlpha(colour, box->GetHighlight()));
    DX8::SetBlendMode(1);
  }
  const std::string text = GetInputboxDisplayText(box);
  const Vyr::GUIRect textRect = DrawInputboxText(r, font.get(), text, box->GetCursorOffset(), box->IsEnabled(),
                                                 Vyr::GUIWidget::HasFocus(box), box->GetBlinkTime());
  // The click is measured against the same string, font and rectangle that were just drawn; any
  // other combination would pick the wrong character. The cursor was already drawn by now, so its
  // new place shows from the next draw on.
  if (box->WasClickedWhileFocused() && box->GetTextNavigation()) {
    const Vyr::Point2D<float> click = box->GetClickPosition();
    box->SetCursorOffset(GetCharIndexAt(textRect, font.get(), text, click.x, click.y));
  }
  return 1;
}

// Paints the box, then one line of text whose content and colour depend on focus, on the feedback
// timer and on whether the last key was refused.
int EmwGUIDrawerBase::DrawKeySelectBox(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* box = Vyr::Cast<Vyr::GUIKeySelectBox>(widget);
  if (!box) return 1;
  HeldFont font(box->GetFont(), this);
  const uint32_t colour = box->GetFilterColor().argb;
  const Vyr::Point3D<float> at = box->GetPosition();
  const Vyr::Point2D<float> size = box->GetSize();
  const float x0 = offset.x + at.x, y0 = offset.y + at.y, x1 = x0 + size.x, y1 = y0 + size.y;
  const float z = offset.z + at.z;
  FillBox(x0, y0, x1, y1, z);
  DrawThinFrame(x0, y0, size.x, size.y, z, kBoxFrameStyle, colour);
  // Fill and frame are already down, so a box without a font still appears, just empty.
  if (!font.get()) return 1;

  // A box too narrow for the margins keeps its text up to its right edge.
  const Vyr::TextRect textRect{x0 + 5, y0, x0 + 5 >= x1 - 4 ? x1 : x1 - 5, y1};
  // A refused key flashes the refusal; otherwise the box shows its key's name.
  const bool flashing = box->GetFeedbackTime() > 0, refused = box->IsRefused();
  // The feedback text is a string id and goes through the table, while the label is shown as it
  // stands.
  const std::string text = flashing && refused ? Lookup(box->GetFeedbackText()) : box->GetLabel();
  auto draw = [&](const std::string& shown, uint32_t c) {
    font.get()->RenderTextInRect(textRect, z, Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER, shown.c_str(), c, 1.2f, 0,
                                 nullptr);
  };
  // With focus, the prompt replaces the label unless a refusal is flashing. Without focus, a
  // running timer colours the text even when the key was accepted: feedback time 0.5 and not
  // refused gives the label in kFlashColour.
  if (Vyr::GUIWidget::HasFocus(box)) {
    if (flashing && refused)
      draw(text, kFlashColour);
    else
      draw(Lookup("emw_select_key"), kPromptColour);
  } else {
    draw(text, flashing ? kFlashColour : kKeyColour);
  }
  return 1;
}
