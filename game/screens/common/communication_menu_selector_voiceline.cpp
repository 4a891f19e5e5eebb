/*
 * Shows one voiceline as a wrapped line of text with its shortcut letter in the left gutter, and
 * turns a left click on it into an event for its observers. SetVoiceline and SetSize both end in
 * LayOut, which looks up the text and derives the height from the width, so a height passed by a
 * caller does not last. UpdateWidget sets the focus flag from the mouse, and RenderWidget reads it
 * to draw the highlight frame.
 */
#include "game/screens/common/communication_menu_selector_voiceline.h"

#include <cstdint>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/texture.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/edges/communication_events.h"
#include "launcher/gui/widget_list.h"

using namespace DskCommunicationSelectorShared;

namespace {
constexpr int kTextColour = 13;
constexpr uint32_t kDefaultTextColour = 0xFFCDBA92u;

float SpriteWidth(Vyr::Texture* t, int sprite) { return Valid(t, sprite) ? t->GetSprite(sprite).width : 0.0f; }

uint32_t TextColour() {
  Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent();
  return drawer ? drawer->GetColor(kTextColour).argb : kDefaultTextColour;
}
}  // namespace

VYR_CLASS(DskCommunicationMenuSelectorVoiceline, Vyr::GUIWidget)

DskCommunicationMenuSelectorVoiceline::DskCommunicationMenuSelectorVoiceline(std::string name)
    : Vyr::GUIWidget(std::move(name)) {}

void DskCommunicationMenuSelectorVoiceline::SetVoiceline(DskVoicelineClass* voiceline) {
  voiceline_ = voiceline;
  LayOut();
}

DskVoicelineClass* DskCommunicationMenuSelectorVoiceline::GetVoiceline() const {
  return Vyr::Cast<DskVoicelineClass>(voiceline_.Get());
}

void DskCommunicationMenuSelectorVoiceline::SetSize(Vyr::Point2D<float> size) {
  size_ = size;
  LayOut();
}

// The insets mirror the text box in RenderWidget: 28 left plus 6 right is the 34 of kTextInset,
// and 8 above plus 2 below is the 10 added at the end. A row 300 wide wraps its text at 266.
// Without a font or text the row is 10 high.
void DskCommunicationMenuSelectorVoiceline::LayOut() {
  DskVoicelineClass* voiceline = GetVoiceline();
  text_ = voiceline ? Vyr::Root::Get()->GetStringTable().GetString(voiceline->GetUtfPrefix()) : std::string();
  float height = 0;
  if (font_ && !text_.empty())
    height = font_->GetTextHeightInRect({0, 0, size_.x - kTextInset, 100000}, 0, Vyr::TEXT_WRAP, text_.c_str(), 1.0f,
                                        0, nullptr);
  size_.y = height + 10;
}

void DskCommunicationMenuSelectorVoiceline::Choose() {
  DskVoicelineClass* voiceline = GetVoiceline();
  if (!voiceline) return;
  // The event lives on the stack, so observers must not keep its address after NotifyObservers
  // returns.
  DskEventCommunication send(DskEventCommunication::SEND_VOICELINE, {nullptr, voiceline->GetName(), {}});
  NotifyObservers(&send);
}

int DskCommunicationMenuSelectorVoiceline::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // While a gamepad is active the focus flag is left as it stands, so a value set from outside
  // survives the update.
  if (!PadActive()) {
    // Only where the list shows the row: a row scrolled out does not react.
    bool visible = true;
    auto* list = Vyr::Cast<Vyr::GUIWidget>(FindParent(nullptr, OrvWidgetList::StaticClass(), false));
    // GetRect adds the widget's own position to the offset it is given, so that position is first
    // taken off the absolute one.
    if (list) visible = Vyr::IsMouseInRect(list->GetRect(list->GetAbsolutePosition() - list->GetPosition()));
    focused = visible && Vyr::IsMouseInRect(GetRect(offset));
  }
  Vyr::InputState& input = Input();
  if (focused && GetVoiceline() && input.IsKeyPressed(kLeftButton)) {
    // An observer may drop the row in reaction to the choice; this reference keeps it alive until
    // the return.
    Vyr::StrongRef<Vyr::Object> keep(this);
    Choose();
    input.blocked = 1;
    return 1;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCommunicationMenuSelectorVoiceline::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  if (font_ && !text_.empty())
    font_->RenderTextInRect({r.left + 28, r.top + 8, r.right - 6, r.bottom - 2}, 0, Vyr::TEXT_WRAP, text_.c_str(),
                            TextColour(), 1.0f, 0, nullptr);
  if (DskVoicelineClass* voiceline = GetVoiceline())
    DrawShortcut(voiceline->shortcut, r.left, r.top + 8, r.left + kGutter, r.bottom, Vyr::TEXT_CENTER);
  if (focused && texture_) {
    // The highlight frame: corners at their size, edges stretched between them.
    Vyr::Texture* t = texture_.Get();
    // Sprite 491 sets the corner size for the whole frame. With corners 8 wide, a row 100 wide has
    // 84 left for the top and bottom edges; Stretch skips an edge with no length left.
    const float c = SpriteWidth(t, 491), ch = SpriteHeight(t, 491);
    Stretch(t, 491, r.left, r.top, c, ch);
    Stretch(t, 493, r.right - c, r.top, c, ch);
    Stretch(t, 496, r.left, r.bottom - ch, c, ch);
    Stretch(t, 498, r.right - c, r.bottom - ch, c, ch);
    Stretch(t, 492, r.left + c, r.top, r.right - r.left - 2 * c, ch);
    Stretch(t, 497, r.left + c, r.bottom - ch, r.right - r.left - 2 * c, ch);
    Stretch(t, 494, r.left, r.top + ch, c, r.bottom - r.top - 2 * ch);
    Stretch(t, 495, r.right - c, r.top + ch, c, r.bottom - r.top - 2 * ch);
  }
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}
