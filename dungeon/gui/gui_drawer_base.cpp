/*
 * Implements the part of the dungeon GUI drawer that owns fonts and atlases and decides when each
 * widget layer is painted. Widgets with two layers pass through DrawLayers, which paints the
 * background at once and, inside a frame, queues the foreground with Defer. DrawDeferred later
 * empties that queue and picks the foreground method again from the widget's type. Generic widgets
 * only recurse into their children, offset by their own position. Fonts and textures acquired in
 * the constructor stay held until the destructor releases them.
 */
#include "dungeon/gui/gui_drawer_base.h"

#include <algorithm>
#include <vector>

#include "dungeon/gui/widgets/break_widget.h"
#include "dungeon/gui/widgets/gui_widget_param.h"
#include "dungeon/gui/widgets/gui_list_box.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace {

// Both tables are parallel: one index must mean the same text role in each, since GetFont swaps
// sets without remapping. GetFontKind returns indices into them.
constexpr const char* kNormalFontFiles[EmwGUIDrawerBase::kFontCount] = {
    "fonts\\fontin11pt.vyr_fnt",       "fonts\\fontinsc28pt.vyr_fnt",    "fonts\\caudex14ptitalic.vyr_fnt",
    "fonts\\fontin11ptitalic.vyr_fnt", "fonts\\emw_card.vyr_fnt",        "fonts\\emw_card_num.vyr_fnt",
    "fonts\\emw_shortcut_num.vyr_fnt", "fonts\\fontin15ptbold.vyr_fnt",  "fonts\\fontin14pt.vyr_fnt",
    "fonts\\emw_num_huge.vyr_fnt",     "fonts\\codenr28pt.vyr_fnt",
};
// Only the body, caption and italic text fonts grow; the others are the same files.
constexpr const char* kBigFontFiles[EmwGUIDrawerBase::kFontCount] = {
    "fonts\\noto17.vyr_fnt",           "fonts\\fontinsc28pt.vyr_fnt",    "fonts\\noto20.vyr_fnt",
    "fonts\\fontin11ptitalic.vyr_fnt", "fonts\\emw_card.vyr_fnt",        "fonts\\emw_card_num.vyr_fnt",
    "fonts\\emw_shortcut_num.vyr_fnt", "fonts\\noto21.vyr_fnt",          "fonts\\noto20.vyr_fnt",
    "fonts\\emw_num_huge.vyr_fnt",     "fonts\\codenr28pt.vyr_fnt",
};

// ARGB, alpha in the top byte, so entry 3 is half-transparent black. GetColor repeats the size 21
// as a literal; change both together.
constexpr uint32_t kColours[21] = {
    0xFFCDBA92u, 0xFFFFFFFFu, 0xFF646464u, 0x80000000u, 0xFF262729u, 0xFFFFFF00u, 0xFFFF00FFu,
    0xFFFFFFFFu, 0xFF585858u, 0xFF353631u, 0xFFCDBA92u, 0xFFCDBA92u, 0xFF32353Eu, 0xFFCDBA92u,
    0xFF47272Au, 0xFFC7A29Au, 0xFF424242u, 0xFFB4B4B4u, 0xFF353631u, 0xFFB6575Du, 0xFFFCDA92u,
};
constexpr uint32_t kOtherColour = 0xFF353631u;

constexpr float kMetrics[5] = {2.25f, 3.0f, 1.5f, 1.0f, 0.25f};

// Holds the full-screen picture the frames are drawn into while they animate.
using FramePicture = OrvSharedRenderTarget<2>;

// Not an owning pointer: the constructor sets it and the destructor clears it.
EmwGUIDrawerBase* g_instance = nullptr;

// Decides whether a layer may wait: a queued layer appears only when a frame drains the queue, so
// widgets outside frames must paint at once.
bool InsideFrame(Vyr::GUIWidget* widget) {
  return widget->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true) != nullptr;
}

// The sprite when the atlas has it, else null.
const Vyr::SpriteRecord* SpriteOf(Vyr::Texture* atlas, int sprite) {
  if (!atlas || sprite < 0 || static_cast<uint32_t>(sprite) >= atlas->GetSpriteCount()) return nullptr;
  return &atlas->GetSprite(static_cast<uint32_t>(sprite));
}

}  // namespace

VYR_IMPLEMENT_CLASS(EmwGUIDrawerBase, "EmwGUIDrawerBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwGUIDrawerBase, Vyr::IGUIDrawer))

EmwGUIDrawerBase::EmwGUIDrawerBase() {
  g_instance = this;
  // Mounted before the fonts and textures are requested, so that files in the package can be
  // found.
  if (Vyr::Root* root = Vyr::Root::Instance()) root->LoadPackage(kPackage, false, true);
  // Frames fade in and out through the shared picture, which must keep their transparency.
  FramePicture::GetInstance()->alpha = 1;
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  // Files named in both tables are requested once per slot, so each slot has its own reference to
  // match its own Release in the destructor.
  for (int i = 0; i < kFontCount; ++i) normalFonts_[i] = fonts->GetFont(kNormalFontFiles[i], true);
  // Loading the big set up front lets UseBigFonts merely flip a flag.
  for (int i = 0; i < kFontCount; ++i) bigFonts_[i] = fonts->GetFont(kBigFontFiles[i], true);
  tooltipDelay_ = kDefaultTooltipDelay;
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  guiTexture_ = textures->GetTexture(kGuiTexture, true);
  paperTexture_ = textures->GetTexture(kPaperTexture, true);
  // Only the tooltip itself has default margins.
  for (Vyr::GUIMetrics::Record& record : metrics_.records) record = {0, 0, 0, 0};
  // Must follow the loop, which would otherwise zero this record too.
  metrics_.records[6] = {10, 10, 10, 10};
}

EmwGUIDrawerBase::~EmwGUIDrawerBase() {
  if (FramePicture* picture = Vyr::Singleton<FramePicture>::Instance()) picture->ReleaseTarget();
  // A newer drawer may have taken the slot. If A is built, then B, destroying A leaves B as the
  // instance.
  if (g_instance == this) g_instance = nullptr;
  deferred_.clear();
  if (paperTexture_) paperTexture_->Release();
  if (guiTexture_) guiTexture_->Release();
  for (int i = kFontCount - 1; i >= 0; --i)
    if (bigFonts_[i]) bigFonts_[i]->Release();
  for (int i = kFontCount - 1; i >= 0; --i)
    if (normalFonts_[i]) normalFonts_[i]->Release();
}

EmwGUIDrawerBase* EmwGUIDrawerBase::GetInstance() { return g_instance; }

const char* EmwGUIDrawerBase::FontFileOf(int index, bool big) {
  if (index < 0 || index >= kFontCount) return nullptr;
  return big ? kBigFontFiles[index] : kNormalFontFiles[index];
}

Vyr::Font* EmwGUIDrawerBase::GetFont(int index) {
  if (index < 0 || index >= kFontCount) index = 0;
  return bigFontsOn_ ? bigFonts_[index] : normalFonts_[index];
}

// Goes through GetFont, so the current drawer's big-font setting and its fallback to font 0 apply
// here too.
Vyr::Font* EmwGUIDrawerBase::CurrentDrawerFont(int index) {
  auto* drawer = Vyr::Cast<EmwGUIDrawerBase>(Vyr::IGUIDrawer::PeekCurrent());
  return drawer ? drawer->GetFont(index) : nullptr;
}

// Role 2, for example, gives index 7, which is fontin15ptbold in the normal set and noto21 in the
// big one.
int EmwGUIDrawerBase::GetFontKind(int role) {
  switch (role) {
    case 0: return 1;
    case 2: return 7;
    default: return 8;
  }
}

Vyr::Color EmwGUIDrawerBase::GetColor(int kind) {
  return Vyr::Color(kind >= 0 && kind < 21 ? kColours[kind] : kOtherColour);
}

// A kind outside 0 to 4 gives 0, so a size multiplied by it collapses to nothing.
float EmwGUIDrawerBase::GetScale(int kind) { return kind >= 0 && kind < 5 ? kMetrics[kind] : 0.0f; }

// The registered prototype drawer; one is made and registered, as the toolkit does when no drawer
// is current, when there is none.
Vyr::GUIProtoDrawer* EmwGUIDrawerBase::PrototypeLooks() {
  if (auto* looks = Vyr::Cast<Vyr::GUIProtoDrawer>(Vyr::IGUIDrawer::FindDrawer("GUIProtoDrawer"))) return looks;
  auto* looks = new Vyr::GUIProtoDrawer(kDefaultTooltipDelay);
  Vyr::IGUIDrawer::Register(looks);
  return looks;
}

// Keeps the offset as passed in, without the widget's own position; the drawing method adds that
// at drain time.
void EmwGUIDrawerBase::Defer(Vyr::GUIWidget* widget, Vyr::Point3D<float> offset) {
  deferred_.push_back({Vyr::WeakRef(widget), offset});
}

// The foreground pointer is used only for immediate drawing. A deferred entry stores no method, so
// a new layered widget type also needs its own branch in DrawDeferred, or only its children will
// be drawn there.
int EmwGUIDrawerBase::DrawLayers(Layer background, Layer foreground, Vyr::GUIWidget* widget, Vyr::VyrTime dt,
                                 Vyr::Point3D<float> offset, int param) {
  (this->*background)(widget, dt, offset, param);
  if (InsideFrame(widget))
    Defer(widget, offset);
  else
    (this->*foreground)(widget, dt, offset, param);
  return 1;
}

// A widget whose widget parameter lifts it above is drawn, with its children, in its frame's top layer.
int EmwGUIDrawerBase::DrawChildren(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  EmwGUIWidgetParam* look = EmwGUIWidgetParam::Of(widget);
  if (look && look->above && InsideFrame(widget)) {
    // The drain calls DrawWidgetChildren for such a widget, not this method, which would queue it
    // again without end.
    Defer(widget, offset);
    return 1;
  }
  return DrawWidgetChildren(widget, dt, offset, param);
}

int EmwGUIDrawerBase::DrawWidgetChildren(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset,
                                         int param) {
  // With offset (100, 50, 0) and position (10, 20, 0), the children render at (110, 70, 0).
  const Vyr::Point3D<float> own = widget->GetPosition();
  RenderChildrenAt(widget, dt, {offset.x + own.x, offset.y + own.y, offset.z + own.z}, param);
  return 1;
}

// Last member first, as the toolkit draws group 0, so that widgets keep their stacking whichever
// drawer is current.
void EmwGUIDrawerBase::RenderChildrenAt(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> at, int param) {
  std::vector<Vyr::Object*> children;
  widget->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  // A child's render may change the groups; each is held while it draws.
  std::vector<Vyr::StrongRef<Vyr::GUIWidget>> widgets;
  // Members A, B, C draw as C, B, A, leaving A on top. Members that are not widgets are skipped,
  // and every reference is taken before the first child renders.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (auto* childWidget = Vyr::Cast<Vyr::GUIWidget>(*it)) widgets.emplace_back(childWidget);
  for (const auto& child : widgets) child->RenderWidget(dt, at, param);
}

int EmwGUIDrawerBase::DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  return DrawLayers(&EmwGUIDrawerBase::DrawScrollbarTrack, &EmwGUIDrawerBase::DrawScrollbarThumb, widget, dt,
                    offset, param);
}

// Calls the foreground methods directly, since going through DrawLayers would defer the same
// widget again.
int EmwGUIDrawerBase::DrawDeferred(Vyr::VyrTime dt, int param) {
  while (!deferred_.empty()) {
    // Copied and popped before drawing, because drawing may queue more layers. With A and B
    // queued, B draws first; if it queues C, C comes next, then A.
    Deferred entry = deferred_.back();
    deferred_.pop_back();
    auto* widget = entry.widget.GetAs<Vyr::GUIWidget>();
    if (!widget) continue;
    if (Vyr::Cast<Vyr::GUIButton>(widget))
      DrawButtonForeground(widget, dt, entry.offset, param);
    else if (Vyr::Cast<Vyr::GUICheckbox>(widget))
      DrawCheckboxForeground(widget, dt, entry.offset, param);
    else if (Vyr::Cast<Vyr::GUISpriteWidget>(widget))
      DrawSpriteWidgetForeground(widget, dt, entry.offset, param);
    else if (Vyr::Cast<Vyr::GUIScrollbar>(widget))
      DrawScrollbarThumb(widget, dt, entry.offset, param);
    else if (Vyr::Cast<EmwBreakWidget>(widget))
      DrawBreakWidgetForeground(widget, dt, entry.offset, param);
    else if (Vyr::Cast<EmwGUIListBox>(widget))
      DrawListBoxForeground(widget, dt, entry.offset, param);
    else
      DrawWidgetChildren(widget, dt, entry.offset, param);
  }
  return 1;
}

void EmwGUIDrawerBase::DrawSpriteEx(float x0, float y0, float x1, float y1, float z, int shape, uint32_t colour,
                                    float leftExtension, float rightExtension) {
  Vyr::Texture* atlas = guiTexture_;
  // Height only sets the centre line: y0 = 10 and y1 = 50 give 30. The sprites keep a vertical
  // scale of 2 instead of stretching to the box.
  const float cy = (y0 + y1) / 2;
  // Called only after SpriteOf has found the sprite, which also proves the atlas is not null.
  auto draw = [&](int sprite, float x, float scaleX) {
    atlas->DrawEx(static_cast<uint32_t>(sprite), x, cy, 0, scaleX, 2, z, colour);
  };
  switch (shape) {
    case 2: {
      // Each end is chosen separately; an extension of zero or less gives the flat sprite, placed
      // right at the box edge.
      const bool pointedLeft = leftExtension > 0, pointedRight = rightExtension > 0;
      const int leftEnd = pointedLeft ? 114 : 116, rightEnd = pointedRight ? 115 : 117;
      const int leftHalf = pointedLeft ? 118 : 120, rightHalf = pointedRight ? 119 : 121;
      const Vyr::SpriteRecord* le = SpriteOf(atlas, leftEnd);
      const Vyr::SpriteRecord* re = SpriteOf(atlas, rightEnd);
      const Vyr::SpriteRecord* lh = SpriteOf(atlas, leftHalf);
      const Vyr::SpriteRecord* rh = SpriteOf(atlas, rightHalf);
      // All four pieces are checked before the first is drawn, so a missing sprite never leaves
      // half a banner.
      if (!le || !re || !lh || !rh) return;
      const float left = pointedLeft ? x0 + leftExtension : x0;
      const float right = pointedRight ? x1 - rightExtension : x1;
      draw(leftEnd, left, 2);
      draw(rightEnd, right, 2);
      // Inner edges of the two end pieces, measured from their hot spots at scale 2. With left =
      // 100, width 20 and hotX 4, a is 132; with right = 300 and hotX 16, b is 268. The halves
      // then meet at m = 200, and a half 10 wide is stretched by 6.8.
      const float a = left + 2 * (static_cast<float>(le->width) - le->hotX);
      const float b = right - 2 * static_cast<float>(re->hotX);
      const float m = (a + b) / 2;
      // The width test prevents a division by zero.
      if (lh->width > 0) draw(leftHalf, a, (m - a) / static_cast<float>(lh->width));
      if (rh->width > 0) draw(rightHalf, m, (b - m) / static_cast<float>(rh->width));
      return;
    }
    case 3: {
      const Vyr::SpriteRecord* first = SpriteOf(atlas, 122);
      const Vyr::SpriteRecord* last = SpriteOf(atlas, 123);
      const Vyr::SpriteRecord* middle = SpriteOf(atlas, 124);
      if (!first || !last || !middle) return;
      draw(122, x0, 2);
      draw(123, x1, 2);
      // One middle sprite is stretched over the whole gap between the ends. Shapes 3 and 4 ignore
      // both extensions.
      const float from = x0 + 2 * (static_cast<float>(first->width) - first->hotX);
      if (middle->width > 0)
        draw(124, from, (x1 - 2 * static_cast<float>(last->hotX) - from) / static_cast<float>(middle->width));
      return;
    }
    // A single sprite at fixed scale, so the box only determines its centre.
    case 4:
      if (SpriteOf(atlas, 125)) draw(125, (x0 + x1) / 2, 2);
      return;
    default: return;
  }
}
