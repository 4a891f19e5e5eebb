#include "dungeon/gui/gui_drawer_base.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app_hooks.h"
#include "engine/gui/frame.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/text/font_manager.h"

namespace {
constexpr const char* kFontFiles[EmwGUIDrawerBase::kFontCount] = {
    "fonts\\fontin11pt.vyr_fnt",       "fonts\\fontinsc28pt.vyr_fnt",    "fonts\\caudex14ptitalic.vyr_fnt",
    "fonts\\fontin11ptitalic.vyr_fnt", "fonts\\emw_card.vyr_fnt",        "fonts\\emw_card_num.vyr_fnt",
    "fonts\\emw_shortcut_num.vyr_fnt", "fonts\\fontin15ptbold.vyr_fnt",  "fonts\\fontin14pt.vyr_fnt",
    "fonts\\emw_num_huge.vyr_fnt",     "fonts\\codenr28pt.vyr_fnt",
};
}  // namespace

VYR_IMPLEMENT_CLASS(EmwGUIDrawerBase, "EmwGUIDrawerBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwGUIDrawerBase, Vyr::GUIProtoDrawer))

EmwGUIDrawerBase::EmwGUIDrawerBase() = default;

EmwGUIDrawerBase::~EmwGUIDrawerBase() {
  if (atlas_) atlas_->Release();
  for (Vyr::Font* font : fonts_)
    if (font) font->Release();
}

const char* EmwGUIDrawerBase::FontFileOf(int index) {
  return index >= 0 && index < kFontCount ? kFontFiles[index] : nullptr;
}

Vyr::Font* EmwGUIDrawerBase::CurrentDrawerFont(int index) {
  auto* drawer = Vyr::Cast<EmwGUIDrawerBase>(Vyr::IGUIDrawer::PeekCurrent());
  return drawer ? drawer->GetFontByIndex(index) : nullptr;
}

Vyr::Font* EmwGUIDrawerBase::GetFontByIndex(int index) {
  const char* file = FontFileOf(index);
  if (!file) return nullptr;
  if (!fonts_[index]) fonts_[index] = Vyr::FontManager::Get()->GetFont(file, true);
  return fonts_[index];
}

int EmwGUIDrawerBase::DrawButtonLower(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                      int param) {
  return Vyr::GUIProtoDrawer::DrawButton(widget, dt, offset, param);
}

// The prototype look draws a button whole in its lower layer.
int EmwGUIDrawerBase::DrawButtonUpper(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int) { return 1; }

int EmwGUIDrawerBase::DrawScrollbarLower(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                         int param) {
  return Vyr::GUIProtoDrawer::DrawScrollbar(widget, dt, offset, param);
}

int EmwGUIDrawerBase::DrawScrollbarUpper(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int) { return 1; }

int EmwGUIDrawerBase::DrawLayered(bool scrollbar, Vyr::GUIWidget* widget, Vyr::VyrTime dt,
                                  Vyr::Point3D<float> offset, int param) {
  if (scrollbar)
    DrawScrollbarLower(widget, dt, offset, param);
  else
    DrawButtonLower(widget, dt, offset, param);
  if (widget->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true))
    DeferUpperLayer(widget, offset);
  else if (scrollbar)
    DrawScrollbarUpper(widget, dt, offset, param);
  else
    DrawButtonUpper(widget, dt, offset, param);
  return 1;
}

int EmwGUIDrawerBase::DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  return DrawLayered(false, widget, dt, offset, param);
}

int EmwGUIDrawerBase::DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                    int param) {
  return DrawLayered(true, widget, dt, offset, param);
}

int EmwGUIDrawerBase::DrawFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  int result = Vyr::GUIProtoDrawer::DrawFrame(widget, dt, offset, param);
  FlushDeferredLayers(dt);
  return result;
}

void EmwGUIDrawerBase::DeferUpperLayer(Vyr::GUIWidget* widget, Vyr::Point3D<float> offset) {
  deferred_.push_back({Vyr::WeakRef(widget), offset});
}

void EmwGUIDrawerBase::FlushDeferredLayers(Vyr::VyrTime dt) {
  std::deque<Deferred> queued;
  queued.swap(deferred_);
  for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
    auto* widget = it->widget.GetAs<Vyr::GUIWidget>();
    if (!widget) continue;
    if (Vyr::Cast<Vyr::GUIScrollbar>(widget))
      DrawScrollbarUpper(widget, dt, it->offset, 0);
    else
      DrawButtonUpper(widget, dt, it->offset, 0);
  }
}

void EmwGUIDrawerBase::DrawButtonBar(float x1, float y1, float x2, float y2, float z, int style, uint32_t colour,
                                     float length1, float length2) {
  if (style < 2 || style > 4) return;
  // Styles differ in thickness: 2 thin, 3 medium, 4 thick.
  float half = static_cast<float>(style - 1);
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  renderer.UnbindTexture();
  renderer.DrawRect(std::min(x1, x2), std::min(y1, y2) - half, std::max(x1, x2), std::max(y1, y2) + half, colour);
}

Vyr::Object* EmwGUIDrawerBase::GetAtlas() {
  if (!atlas_ && !atlasTried_) {
    atlasTried_ = true;
    atlas_ = Vyr::GetAppRenderer().LoadTexture(kAtlasTexture);
  }
  return atlas_;
}
