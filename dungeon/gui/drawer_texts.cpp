// Text widgets, sprite widgets and check boxes in the dungeon look.
#include <cmath>
#include <optional>

#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "dungeon/gui/widgets/gui_text_widget_param.h"
#include "engine/render/sprite_clip_scope.h"
#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/gui/widgets/gui_sprite_param.h"
#include "dungeon/gui/widgets/gui_list_box_button.h"
#include "dungeon/gui/widgets/gui_list_box_section.h"
#include "dungeon/gui/widgets/gui_list_box_sprite.h"
#include "engine/core/saturate.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/graphics.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

namespace {

using namespace EmwDrawerLook;

constexpr float kCheckSide = 22;
// Measured from the box's left side, so 8 units stay free between the 22-unit box and its label.
constexpr float kLabelIndent = 30;
constexpr int kCheckFrameStyle = 9;
constexpr int kCheckMark = 148;
// Black at an alpha of 0x4D, or 77 of 255: about 30 per cent, so the background shows through.
constexpr uint32_t kCheckFill = 0x4D000000u;

bool GamepadActive() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return false;
  const Vyr::InputState& input = root->GetInputState();
  return input.padMode != 0 && input.cursorUsers >= 0;
}

bool SpriteAbove(Vyr::GUIWidget* widget) {
  // A widget without these parameters counts as not above and is drawn in place.
  EmwGUISpriteParam* look = EmwGUISpriteParam::Of(widget);
  return look && look->above;
}

// The box's top-left corner.
Vyr::Point2D<float> CheckBoxAt(Vyr::GUICheckbox* box, Vyr::Point3D<float> offset) {
  // Centres the box in the widget's height: a height of 30 puts it 4 down, 27 gives 2.5 and so 2.
  // A widget lower than the box gets a negative shift, so the box sticks out: a height of 10 gives
  // -6. Both checkbox passes call this, which keeps the mark on its box.
  const Vyr::Point3D<float> own = box->GetPosition();
  const float height = box->GetSize().y;
  // Rounded towards zero to whole pixels; a frame file's height may lie past an int's range.
  return {offset.x + own.x, offset.y + own.y + static_cast<float>(Vyr::Saturate<int>((height - kCheckSide) * 0.5f))};
}

}  // namespace

int EmwGUIDrawerBase::DrawText(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* text = Vyr::Cast<Vyr::GUITextWidget>(widget);
  if (!text) return 1;
  // The font is settled in steps: the widget's own, else the default, and over both the one chosen
  // by the parameters. A null choice leaves the earlier result standing.
  Vyr::Font* font = text->GetFont() ? text->GetFont() : GetDefaultFont();
  // A local copy, so that setting the scale below does not alter the widget's own options.
  Vyr::GUITextOptions options = text->GetTextOptions();
  EmwGUITextWidgetParam* look = EmwGUITextWidgetParam::Of(text);
  if (look && look->autoSelect) {
    // A chosen size is drawn as it is; the widget's own scale would undo the choice.
    options.fontScale = 1;
    if (Vyr::Font* chosen = look->GetChosenFont()) font = chosen;
  }
  if (!font) return 1;
  Vyr::RenderWidgetText(text->GetDisplayLabel(), font, options, text->GetRect(offset));
  return 1;
}

int EmwGUIDrawerBase::DrawSpriteWidget(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  return DrawLayers(&EmwGUIDrawerBase::DrawSpriteWidgetBackground, &EmwGUIDrawerBase::DrawSpriteWidgetForeground,
                    widget, dt, offset, param);
}

// A sprite is drawn exactly once: in place, or with "Above" in the frame's top layer.
int EmwGUIDrawerBase::DrawSpriteWidgetBackground(Vyr::GUIWidget* widget, Vyr::VyrTime dt,
                                                 Vyr::Point3D<float> offset, int param) {
  // The two passes test the same condition with opposite sense; changing one alone would draw a
  // sprite twice or not at all.
  if (!SpriteAbove(widget)) DrawSpriteWidgetClipped(widget, offset, dt, param);
  return 1;
}

int EmwGUIDrawerBase::DrawSpriteWidgetForeground(Vyr::GUIWidget* widget, Vyr::VyrTime dt,
                                                 Vyr::Point3D<float> offset, int param) {
  if (SpriteAbove(widget)) DrawSpriteWidgetClipped(widget, offset, dt, param);
  return 1;
}

int EmwGUIDrawerBase::DrawSpriteWidgetClipped(Vyr::GUIWidget* widget, Vyr::Point3D<float> offset, Vyr::VyrTime dt,
                                              int param) {
  auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(widget);
  // An id from a file may lie outside the texture's table.
  if (!sprite || !sprite->HasValidSprite()) return 1;
  Vyr::ClipRectScope before;
  Vyr::GUIRect section;
  const bool clipped = ListSectionClip(widget, &section);
  if (clipped) before.Narrow(section);
  // The call names the base class on purpose: an unqualified call would reach this class's
  // DrawSpriteWidget and come round to this method again without end.
  Vyr::IGUIDrawer::DrawSpriteWidget(widget, dt, offset, param);
  // Quads wait in a batch, so they must be sent out while the narrowed clip still holds. Restoring
  // first would let the sprite be drawn outside its list section.
  DX8::FlushBatch(false);
  if (clipped) before.Restore();
  return 1;
}

bool EmwGUIDrawerBase::ListSectionClip(Vyr::GUIWidget* widget, Vyr::GUIRect* clip) {
  // Only list box buttons and list box sprites are clipped to a section. `clip` is written only
  // when the result is true, so the caller must not read it otherwise.
  if (!Vyr::Cast<EmwGUIListBoxButton>(widget) && !Vyr::Cast<EmwGUIListBoxSprite>(widget)) return false;
  const Vyr::GUIRect* section = EmwGUIListBoxSection::ClipOf(widget);
  if (!section) return false;
  *clip = *section;
  return true;
}

int EmwGUIDrawerBase::DrawCheckbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  return DrawLayers(&EmwGUIDrawerBase::DrawCheckboxBackground, &EmwGUIDrawerBase::DrawCheckboxForeground, widget, dt,
                    offset, param);
}

int EmwGUIDrawerBase::DrawCheckboxBackground(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset,
                                             int) {
  auto* box = Vyr::Cast<Vyr::GUICheckbox>(widget);
  if (!box) return 1;
  Vyr::Font* font = box->GetFont() ? box->GetFont() : GetFont(0);
  const bool enabled = box->IsEnabled();
  const bool shaders = DX8::ShadersSupported();
  // The optional holds the scope open until the method returns, so fill, frame, glow and label of
  // a disabled box all turn grey. Without shaders the label is darkened instead, by a multiplier
  // of 200 in 255.
  std::optional<DX8::GreyscaleScope> greyscale;
  if (!enabled && shaders) greyscale.emplace();
  const uint32_t multiplier = !enabled && !shaders ? 0xFFC8C8C8u : 0xFFFFFFFFu;

  const Vyr::Point2D<float> at = CheckBoxAt(box, offset);
  const float z = offset.z + box->GetPosition().z;
  const uint32_t filter = box->GetFilterColor().argb;
  // The fill is plain colour, so no texture may be bound from earlier drawing.
  if (DX8::IsDeviceUsable()) DX8::SetTexture(nullptr);
  Vyr::DrawRect(at.x, at.y, at.x + kCheckSide, at.y + kCheckSide, z, kCheckFill);
  DrawThinFrame(at.x, at.y, kCheckSide, kCheckSide, z, kCheckFrameStyle, filter);

  // The hover glow is the filter colour at half strength in one pass. With a gamepad it is white
  // at full strength in two: at a highlight of 0.5 the alpha factor is 0.25 once, or 0.5 twice.
  float strength = 0.5f;
  uint32_t glow = filter;
  if (GamepadActive()) strength = 1, glow = 0xFFFFFFFFu;
  const float hover = box->GetHighlight();
  if (hover > 0) {
    DX8::SetBlendMode(2);
    const uint32_t colour = TimesAlpha(glow, hover * strength);
    for (int pass = strength == 1 ? 2 : 1; pass > 0; --pass)
      DrawThinFrame(at.x, at.y, kCheckSide, kCheckSide, z, kCheckFrameStyle, colour);
    // Mode 1 has to be back before the label, which is drawn normally first and gets its own glow
    // pass.
    DX8::SetBlendMode(1);
  }

  if (font) {
    const Vyr::Point3D<float> own = box->GetPosition();
    const Vyr::Point2D<float> size = box->GetSize();
    // The rectangle spans the widget's whole height, not the box's. The box is centred in that
    // same height, so the vertically centred label lines up with it.
    const Vyr::TextRect rect{at.x + kLabelIndent, offset.y + own.y, at.x + size.x, offset.y + own.y + size.y};
    const std::string label = box->GetDisplayLabel();
    Vyr::SpriteInfoArray* icons = box->GetTextIcons();
    const uint32_t iconCount = icons ? icons->GetCount() : 0;
    const Vyr::SpriteInfo* iconTable = icons ? icons->GetElements() : nullptr;
    const uint32_t colour = Vyr::Color::Modulate(Vyr::Color(filter), Vyr::Color(multiplier)).argb;
    font->RenderTextInRect(rect, z, Vyr::TEXT_VCENTER, label.c_str(), colour, 1.2f, iconCount, iconTable);
    // The same text is drawn again in the same place, fading in with the highlight. It keeps the
    // label's colour; only the strength follows the gamepad.
    if (hover > 0) {
      DX8::SetBlendMode(2);
      font->RenderTextInRect(rect, z, Vyr::TEXT_VCENTER, label.c_str(), TimesAlpha(colour, hover * strength), 1.2f,
                             iconCount, iconTable);
      DX8::SetBlendMode(1);
    }
  }
  return 1;
}

int EmwGUIDrawerBase::DrawCheckboxForeground(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset,
                                             int) {
  auto* box = Vyr::Cast<Vyr::GUICheckbox>(widget);
  const uint32_t filter = box ? box->GetFilterColor().argb : 0;
  // The mark is skipped for a filter colour with alpha 0, since the modulated colour would be
  // invisible anyway.
  if (!box || !box->IsChecked() || (filter >> 24) == 0) return 1;
  Vyr::Texture* atlas = GetGuiTexture();
  if (!SpriteIn(atlas, kCheckMark)) return 1;
  const bool enabled = box->IsEnabled();
  const bool shaders = DX8::ShadersSupported();
  // This pass runs apart from the background, whose greyscale scope ended with that method, so a
  // disabled mark needs a scope of its own.
  std::optional<DX8::GreyscaleScope> greyscale;
  if (!enabled && shaders) greyscale.emplace();
  const uint32_t mark = !enabled && !shaders ? 0xFFC0C0C0u : 0xFFFFFFFFu;
  const Vyr::Point2D<float> at = CheckBoxAt(box, offset);
  const float half = kCheckSide / 2;
  // The mark sits on the middle of the box, rounded down to whole pixels so that it stays sharp: a
  // box at x 10.5 has its middle at 21.5 and the mark at 21.
  atlas->DrawEx(kCheckMark, std::floor(at.x + half), std::floor(at.y + half), 0, 1, 1,
                offset.z + box->GetPosition().z, Vyr::Color::Modulate(Vyr::Color(mark), Vyr::Color(filter)).argb);
  return 1;
}
