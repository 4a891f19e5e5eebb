/*
 * Stacks sections of varying height under title bands and scrolls them with a linked scroll bar.
 * UpdateWidget measures the sections, lays out the bar when their total changes, applies wheel and
 * drag, then updates the sections at the scrolled position. RenderWidget hands the list to the
 * dungeon drawer; DrawBackground paints sections and titles, and DrawForeground paints the fades.
 * Both derive the sticky title's place from the bar's position, so their arithmetic must agree.
 * The scroll position lives in the bar, and a layout resets it.
 */
#include "dungeon/gui/widgets/gui_list_box.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/gui/widgets/gui_list_box_section.h"
#include "dungeon/gui/widgets/widget_input.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace {
// The alpha byte is left empty because DrawFadeBand fills it in for each edge.
constexpr uint32_t kFadeInk = 0x353631u;
constexpr int kTitleColourKind = 11;

// Content heights add up sizes from frame files: a height past 32 bits (or infinite) holds at the
// top, what is not a positive number gives 0.
uint32_t WholePixels(float value) { return Vyr::Saturate<uint32_t>(value); }
}  // namespace

VYR_CLASS(EmwGUIListBox, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUIListBox)

void EmwGUIListBox::RegisterProperties(Vyr::CppClass* cls) {
  using W = EmwGUIListBox;
  cls->AddGroupProperty(new Vyr::GroupProperty("Sections", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Section Header Height", 0, [](W& w) { return w.headerHeight; }, [](W& w, const float& v) { w.headerHeight = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Fading Area Height", 0, [](W& w) { return w.fadeHeight; }, [](W& w, const float& v) { w.fadeHeight = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Section Header Right Margin", 0, [](W& w) { return w.headerRightMargin; },
      [](W& w, const float& v) { w.headerRightMargin = v; }));
  // The two bar margins go through setters so that the bar moves at once; the heights above are
  // plain fields that the next update or draw picks up.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Scrollbar top margin", 0, [](W& w) { return w.GetScrollbarTopMargin(); },
      [](W& w, const float& v) { w.SetScrollbarTopMargin(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Scrollbar bottom margin", 0, [](W& w) { return w.GetScrollbarBottomMargin(); },
      [](W& w, const float& v) { w.SetScrollbarBottomMargin(v); }));
}

EmwGUIListBox::EmwGUIListBox(std::string name, Vyr::Point3D<float> position, Vyr::Point2D<float> size)
    : Vyr::GUIWidget(std::move(name), position, std::string(), 0, false) {
  font_ = Vyr::FontManager::Get()->GetFont(kTitleFont, true);
  paperTexture_ = Vyr::TextureManager::Get()->GetTexture(EmwGUIDrawerBase::kPaperTexture, true);
  // The list keeps its own reference besides the link, so the pointer stays valid until the
  // destructor releases it. The separate group keeps the bar out of Sections(). The bar must exist
  // before LayoutScrollbar runs, which does nothing without it.
  scrollbar_ = new Vyr::GUIScrollbar("sb", {10, 10, 0}, {150, 15});
  scrollbar_->AddRef();
  LinkChild(scrollbar_, kScrollbarGroup, false);
  Vyr::GUIWidget::SetSize(size);
  LayoutScrollbar();
}

EmwGUIListBox::~EmwGUIListBox() {
  UnlinkChild(scrollbar_, kScrollbarGroup);
  scrollbar_->Release();
  scrollbar_ = nullptr;
  if (paperTexture_) paperTexture_->Release();
  SetFont(nullptr);
}

void EmwGUIListBox::SetFont(Vyr::Font* font) {
  // The new font gains its reference before the old one loses its own, so setting the font already
  // held cannot destroy it in between.
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

void EmwGUIListBox::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  LayoutScrollbar();
}

void EmwGUIListBox::SetPosition(Vyr::Point3D<float> position) {
  Vyr::GUIWidget::SetPosition(position);
  // Moving or resizing the list lays out the bar again and so scrolls back to the top; a caller
  // that does this on each update would undo the user's scrolling.
  LayoutScrollbar();
}

void EmwGUIListBox::SetScrollbarTopMargin(float margin) {
  scrollbarTop_ = margin;
  LayoutScrollbar();
}

void EmwGUIListBox::SetScrollbarBottomMargin(float margin) {
  scrollbarBottom_ = margin;
  LayoutScrollbar();
}

std::vector<Vyr::GUIWidget*> EmwGUIListBox::Sections() {
  // This copies the pointers, so a loop over the result does not walk the group's own container.
  // It takes no references; loops that run section code hold one for the current section.
  return std::vector<Vyr::GUIWidget*>(Widgets().Members().begin(), Widgets().Members().end());
}

void EmwGUIListBox::LayoutScrollbar() {
  if (!scrollbar_) return;
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  scrollbar_->SetPosition({p.x + size.x + 3, p.y + scrollbarTop_, 0});
  // The bar's length comes first and its thickness second. A 250 high list with margins of 10 and
  // 20 gets a bar 220 long.
  scrollbar_->SetSize({size.y - scrollbarTop_ - scrollbarBottom_, 22});
  // With layout off the bar is placed and disabled, but its range and position stay as they were.
  if (!layoutOn_) {
    scrollbar_->SetEnabled(false);
    return;
  }
  // Content shorter than the list needs no scrolling, so the bar gets a neutral range and is
  // disabled. Otherwise the range is in pixels: 400 of content in a 250 high list gives resolution
  // 400 with 250 displayed.
  if (size.y > contentHeight_) {
    scrollbar_->SetDisplayed(0);
    scrollbar_->SetResolution(1);
    scrollbar_->SetStoredPos(0);
    scrollbar_->SetEnabled(false);
  } else {
    scrollbar_->SetEnabled(true);
    scrollbar_->SetStoredPos(0);
    scrollbar_->SetResolution(WholePixels(contentHeight_));
    scrollbar_->SetDisplayed(WholePixels(size.y));
  }
  scrollbar_->SetStoredPos(0);
  scrollbar_->SetSmoothActive(scrollbar_->IsSmooth());
}

void EmwGUIListBox::ScrollBy(int64_t delta) {
  const int64_t range = scrollbar_->GetRange();
  // The sum is signed and 64 bits wide so that scrolling above the top cannot wrap the unsigned
  // position: from 50, a step of -75 gives -25, which is held at 0.
  const int64_t next = std::clamp<int64_t>(static_cast<int64_t>(scrollbar_->GetScrollPos()) + delta, 0, range);
  scrollbar_->SetStoredPos(static_cast<uint32_t>(next));
  scrollbar_->SetSmoothActive(scrollbar_->IsSmooth());
}

// The fades continue the paper pattern of the frame around the list.
void EmwGUIListBox::UpdatePaperOrigin(Vyr::Point3D<float> offset) {
  auto* frame = Vyr::Cast<Vyr::GUIFrame>(FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true));
  if (!frame || !paperTexture_) return;
  // The phase depends on the frame's name alone, so a frame keeps its pattern from one update to
  // the next. With phase 0.25, a paper 512 wide and a frame at x 100, the origin's x is 100 - 10 +
  // 128 = 218.
  const float phase = Vyr::StringToUnitFloat(frame->GetName());
  const Vyr::Point3D<float> at = frame->GetAbsolutePosition();
  const float noise = Vyr::PerlinNoise3D(0.13f, 0.7f, phase);
  paperOrigin_ = {at.x - 10 + static_cast<float>(paperTexture_->GetWidth()) * phase,
                  at.y - 10 + static_cast<float>(paperTexture_->GetHeight()) * (1 + noise)};
  (void)offset;
}

int EmwGUIListBox::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  UpdatePaperOrigin(offset);
  const std::vector<Vyr::GUIWidget*> sections = Sections();
  float content = 0;
  for (Vyr::GUIWidget* section : sections) {
    // Sections are placed through the offset passed to them, so their own position is held at zero
    // or it would be added on top. The qualified call skips an override of SetPosition.
    section->Vyr::GUIWidget::SetPosition({0, 0, 0});
    content += section->GetSize().y + headerHeight;
  }
  // Layout returns the list to its top, so it must run only on a real change; run on every update,
  // it would make scrolling impossible. The tolerance absorbs rounding in the sum.
  if (std::fabs(content - contentHeight_) > 0.01f) {
    contentHeight_ = content;
    LayoutScrollbar();
  }

  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  const Vyr::GUIRect input{offset.x + p.x, offset.y + p.y, offset.x + p.x + size.x - 18, offset.y + p.y + size.y};
  Vyr::Root* root = Vyr::Root::Instance();
  const Vyr::InputState* state = root ? &root->GetInputState() : nullptr;

  if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true)); frame && state) {
    const Vyr::Point3D<float> at = frame->GetAbsolutePosition(), own = frame->GetPosition();
    // GetRect is given the parent's offset, found as absolute less own position. The wheel
    // therefore works anywhere over the enclosing frame, not just over the list.
    const Vyr::GUIRect area = frame->GetRect({at.x - own.x, at.y - own.y, at.z - own.z});
    // Parts of a notch are dropped: 0.6 does nothing, while 2 scrolls up by 150 pixels.
    const float notches = std::trunc(state->wheel);
    if (!state->blocked && notches != 0 &&
        area.Contains(static_cast<float>(state->cursorX), static_cast<float>(state->cursorY))) {
      if (contentHeight_ > size.y)
        ScrollBy(-static_cast<int64_t>(kWheelStep * notches));
      else
        LayoutScrollbar();
    }
  }

  const OrvWidgetInput& pointer = OrvWidgetInput::Get();
  if (pointer.hasPointer) {
    const Vyr::Point2D<float> at = pointer.GetPointerOffset();
    if (input.Contains(at.x, at.y)) {
      // Blocked input counts as no drag, but the position is still clamped to the current range
      // and stored again.
      const bool still = pointer.blocked || (state && state->blocked);
      const float drag = still ? 0.0f : pointer.dragX + pointer.dragY;
      // A positive drag scrolls towards the top: from 100, a drag of 40 moves by 6 and gives 94.
      const float moved = std::trunc(static_cast<float>(scrollbar_->GetScrollPos()) - kDragFactor * drag);
      const int64_t range = scrollbar_->GetRange();
      scrollbar_->SetStoredPos(static_cast<uint32_t>(std::clamp<int64_t>(static_cast<int64_t>(moved), 0, range)));
      scrollbar_->SetSmoothActive(scrollbar_->IsSmooth());
    }
  }

  // The bar is updated after the input and before the sections, so these are placed by the
  // position that results from this pass.
  scrollbar_->UpdateWidget(dt, offset);

  if (layoutOn_) {
    // A section's body starts below its title band. With the list at y 10, scroll 30 and headers
    // of 40, the first body is at 20; if it is 100 high, the next is at 160.
    float y = p.y - static_cast<float>(scrollbar_->GetScrollPos()) + headerHeight;
    for (Vyr::GUIWidget* section : sections) {
      // The reference keeps the section alive through its own update, since its size is read
      // afterwards.
      Vyr::StrongRef<Vyr::GUIWidget> held(section);
      // A section that returns 0 ends the pass at once, and the list reports 0 in turn.
      if (!section->UpdateWidget(dt, {offset.x + p.x, offset.y + y, offset.z + p.z})) return 0;
      y += section->GetSize().y + headerHeight;
    }
  }
  return 1;
}

int EmwGUIListBox::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (EmwGUIDrawerBase* drawer = EmwGUIDrawerBase::GetInstance()) drawer->DrawListBox(this, dt, offset, param);
  return 1;
}

float EmwGUIListBox::StickyHeaderY(float top, bool* visible) {
  const float scroll = static_cast<float>(scrollbar_->GetScrollPos());
  const float height = GetSize().y;
  float y = top - scroll, content = 0;
  float sticky = top;
  bool found = false;
  for (Vyr::GUIWidget* section : Sections()) {
    const float h = section->GetSize().y + headerHeight;
    if (content < scroll + height && content + h > scroll) {
      // The first section in view owns the sticky title, and the next one's title pushes it up.
      // With top 0, scroll 120, headers of 40 and bodies of 100, the second title is at 20, so the
      // sticky one moves to -20. Later titles lie lower and do not change it.
      if (!found)
        found = true;
      else if (y < sticky + headerHeight)
        sticky = y - headerHeight;
    }
    y += h;
    content += h;
  }
  if (visible) *visible = found;
  return sticky;
}

void EmwGUIListBox::DrawBackground(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (DX8::IsDeviceUsable()) DX8::SetTexture(nullptr);
  DX8::SetBlendMode(1);
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  const float x0 = offset.x + p.x, y0 = offset.y + p.y, z = offset.z + p.z;
  const Vyr::GUIRect listRect{x0, y0, x0 + size.x, y0 + size.y};

  Vyr::ClipRectScope listClip;
  const Vyr::ClipRect list = listClip.Narrow(listRect);
  Vyr::GUIRect contentRect{list.x1, list.y1, list.x2, list.y2};
  // Sections are cut off below the list's top by the header less the fade, 40 - 13 = 27 by
  // default. They therefore show beneath the last 13 pixels of the sticky band, where the
  // foreground fade blends them out.
  contentRect.top += headerHeight - fadeHeight;
  Vyr::ClipRectScope contentClip;
  const Vyr::ClipRect inside = contentClip.Narrow(contentRect);

  const float scroll = static_cast<float>(scrollbar_->GetScrollPos());
  float y = y0 - scroll, content = 0;
  Vyr::GUIWidget* sticky = nullptr;
  float stickyY = y0;
  for (Vyr::GUIWidget* section : Sections()) {
    Vyr::StrongRef<Vyr::GUIWidget> held(section);
    const float h = section->GetSize().y + headerHeight;
    if (content < scroll + size.y && content + h > scroll) {
      if (!sticky) {
        // The first visible section's title is left for after the loop, so that it lies over the
        // sections; the others are drawn in place.
        sticky = section;
      } else {
        // The title needs the wider list clip, as the content clip would cut it near the top.
        // Flushing before each clip change keeps queued drawing under the clip it was meant for.
        DX8::FlushBatch(false);
        DX8::SetClipRect(list.x1, list.y1, list.x2, list.y2);
        DrawSectionHeader({x0, y, z}, section->GetDisplayLabel());
        DX8::FlushBatch(false);
        DX8::SetClipRect(inside.x1, inside.y1, inside.x2, inside.y2);
        if (y < stickyY + headerHeight) stickyY = y - headerHeight;
      }
    }
    const Vyr::Point3D<float> at{x0, y + headerHeight, z};
    // A list section is handed the content clip explicitly. Sections out of view are rendered too
    // and rely on clipping, as the visibility test above governs titles only.
    if (auto* listSection = Vyr::Cast<EmwGUIListBoxSection>(section))
      listSection->RenderClipped(dt, at, param, {inside.x1, inside.y1, inside.x2, inside.y2});
    else
      section->RenderWidget(dt, at, param);
    y += h;
    content += h;
  }

  // The sticky header draws over the whole list; the list's clip is put back last.
  contentClip.Restore();
  DX8::FlushBatch(false);
  DX8::SetClipRect(list.x1, list.y1, list.x2, list.y2);
  if (sticky) {
    DrawSectionHeader({x0, stickyY, z}, sticky->GetDisplayLabel());
    // The further the title is pushed out, the darker the band over it: 20 of 40 pixels gives
    // alpha 0.5 at the list's top, fading to 0 at the title's lower edge.
    const float pushed = y0 - stickyY;
    if (pushed > 0 && headerHeight > 0)
      DrawFadeBand(x0, y0, x0 + size.x, stickyY + headerHeight, 0, pushed / headerHeight, 0);
  }
  // The bar stands to the right of the list's rectangle, so the list's clip must be lifted before
  // its track is drawn.
  listClip.Restore();
  if (EmwGUIDrawerBase* drawer = EmwGUIDrawerBase::GetInstance())
    drawer->DrawScrollbarTrack(scrollbar_, dt, offset, param);
}

void EmwGUIListBox::DrawForeground(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  const float x0 = offset.x + p.x, y0 = offset.y + p.y, x1 = x0 + size.x, y1 = y0 + size.y;
  Vyr::ClipRectScope clip;
  clip.Narrow({x0, y0, x1, y1});
  bool visible = false;
  // The same y that DrawBackground gave the title, so the fade stays attached to its lower edge.
  // With no section in view just the bottom fade is drawn.
  const float stickyY = StickyHeaderY(y0, &visible);
  if (visible) {
    DrawFadeBand(x0, stickyY + headerHeight - fadeHeight, x1, stickyY + headerHeight, 0, 1, 0);
    const float edge = stickyY + headerHeight - fadeHeight;
    const float span = headerHeight - fadeHeight;
    // While the title is being pushed out, a second band covers what is left of it above the fade.
    // With the title 20 above the list's top, edge is 7 and span 27, so d is about 0.74 and the
    // alpha runs from 0.74 to 0.56. The span test also prevents a division by zero.
    if (stickyY < y0 && edge > y0 && span > 0) {
      const float d = 1 - (edge - y0) / span;
      DrawFadeBand(x0, y0, x1, edge, 0, d, 0.75f * d);
    }
  }
  DrawFadeBand(x0, y1 - fadeHeight, x1, y1, 0, 0, 1);
  clip.Restore();
  if (EmwGUIDrawerBase* drawer = EmwGUIDrawerBase::GetInstance())
    drawer->DrawScrollbarThumb(scrollbar_, dt, offset, param);
}

void EmwGUIListBox::DrawFadeBand(float x0, float y0, float x1, float y1, float z, float a0, float a1) {
  if (!paperTexture_) return;
  const float w = static_cast<float>(paperTexture_->GetWidth()), h = static_cast<float>(paperTexture_->GetHeight());
  if (!(w > 0) || !(h > 0)) return;
  DX8::SetTexture(paperTexture_->GetDeviceTexture());
  // The range is tested before the cast, because converting a negative or too large float to an
  // unsigned integer is undefined. 0.5 gives 127, and a value that is not a number gives 0.
  auto alpha = [](float a) {
    const float v = a * 255.0f;
    return v > 0 ? (v >= 255.0f ? 255u : static_cast<uint32_t>(v)) : 0u;
  };
  const uint32_t top = (alpha(a0) << 24) | kFadeInk, bottom = (alpha(a1) << 24) | kFadeInk;
  // Texture coordinates are measured from the shared paper origin rather than from the band's
  // corner, so the pattern stays still while a band moves with its title.
  Vyr::DrawRectGradient(x0, y0, x1, y1, z, top, top, bottom, bottom, (x0 - paperOrigin_.x) / w,
                        (y0 - paperOrigin_.y) / h, (x1 - paperOrigin_.x) / w, (y1 - paperOrigin_.y) / h);
}

// The title centred over the list less its right margin, in the drawer's title ink at half alpha.
void EmwGUIListBox::DrawSectionHeader(Vyr::Point3D<float> position, const std::string& label) {
  if (headerHeight <= 0) return;
  EmwGUIDrawerBase* drawer = EmwGUIDrawerBase::GetInstance();
  if (!drawer) return;
  // The drawer's own alpha is masked off first; otherwise it would mix with the 128 put in its
  // place.
  const uint32_t colour = (drawer->GetColor(kTitleColourKind).argb & 0x00FFFFFFu) | (128u << 24);
  // At the default width of 250 and margin of 13 the title gets 237 pixels, centred at 118.5 from
  // the left edge.
  const float width = GetSize().x - headerRightMargin;
  drawer->DrawSeparatorLine(position.x + width / 2, position.y + 10, width, position.z, colour, 7, label, 2, font_,
                            nullptr, false, false, false, false);
}

bool EmwGUIListBox::Serialize(Vyr::ObjectSerializator* s) {
  if (!Vyr::GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version == 0) return false;
  uint8_t layout = layoutOn_ ? 1 : 0;
  if (!s->SerializeBytes(&layout, 1)) return false;
  layoutOn_ = layout != 0;
  uint8_t hasFont = font_ ? 1 : 0;
  if (!s->SerializeBytes(&hasFont, 1)) return false;
  if (hasFont) {
    std::string name = font_ ? font_->GetName() : std::string();
    if (!s->SerializeString(name)) return false;
    if (s->IsLoading()) {
      // The lookup returns a reference and SetFont takes another, so the first is released here.
      // If no font is found, the list is left without one.
      Vyr::Font* font = Vyr::FontManager::Get()->GetFont(name, true);
      SetFont(font);
      if (font) font->Release();
    }
  }
  // The float's bits travel through a 32-bit word, copied in before the call and out after it, so
  // one helper serves both loading and saving without changing the value.
  auto floatField = [s](float& value) {
    uint32_t word = 0;
    std::memcpy(&word, &value, 4);
    if (!s->Serialize32(&word, 1)) return false;
    std::memcpy(&value, &word, 4);
    return true;
  };
  // Version 2 added these four values and version 3 the right margin. An older record leaves the
  // members as they are, so new fields belong at the end behind their own version test.
  if (version >= 2) {
    if (!floatField(headerHeight) || !floatField(fadeHeight) || !floatField(scrollbarTop_) ||
        !floatField(scrollbarBottom_))
      return false;
  }
  if (version >= 3 && !floatField(headerRightMargin)) return false;
  // The loaded margins and layout flag went straight into the members, past the setters, so the
  // bar has to be placed again.
  if (s->IsLoading()) LayoutScrollbar();
  return true;
}
