/*
 * Builds the draw or discard pile button from a frame file chosen by its kind, then on updates
 * fades the glow by hover, turns a left press into an activation event and refreshes the gamepad
 * hint. Count, opacity and shortcut text arrive through setters, which the registered properties
 * call as well. The glow's alpha is written by the update alone, apart from the rest of the
 * picture.
 */
#include "game/screens/battle_gui/battle/card_pile_widget.h"

#include <algorithm>

#include "engine/core/property.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "launcher/gui/gui_utils.h"

namespace {

constexpr int kLeftButton = 1;
constexpr uint8_t kTooltipBeside = 0, kTooltipLeft = 2;

}  // namespace

void DskCardPileWidget::RegisterProperties(Vyr::CppClass* cls) {
  using W = DskCardPileWidget;
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, int32_t>(
      "Counter", 0, [](W& w) { return w.GetCount(); }, [](W& w, const int32_t& v) { w.SetCount(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Alpha", 0, [](W& w) { return w.GetAlpha(); }, [](W& w, const float& v) { w.SetAlpha(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, std::string>(
      "Shortcut String", 0, [](W& w) { return w.GetShortcutString(); },
      [](W& w, const std::string& v) { w.SetShortcutString(v); }));
}

namespace {

bool PadActive() { return Vyr::Root::Get()->GetInputState().padMode != 0; }

// The cast truncates before the clamp: 0.5 gives 127, 2.0 gives 510 and is cut to 255, and a
// negative alpha ends at 0.
uint32_t AlphaByte(float alpha) { return static_cast<uint32_t>(std::clamp(static_cast<int>(alpha * 255), 0, 255)); }

}  // namespace

VYR_CLASS(DskCardPileWidget, Vyr::GUIWidget)

DskCardPileWidget::DskCardPileWidget(std::string name, int32_t kind)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}, std::string(), 0, false), kind_(kind) {
  // Loading belongs in the constructor because SetCount and UpdateWidget follow counter_, hint_
  // and glow_ without a null check.
  Load();
}

DskCardPileWidget::~DskCardPileWidget() {
  glow_.Reset();
  hint_.Reset();
  counter_.Reset();
}

void DskCardPileWidget::Load() {
  const bool discard = kind_ == DISCARD_PILE;
  const auto loaded = DskBattleFrame::AdoptFrame(this, discard ? kDiscardPileFile : kDrawPileFile);
  // When no frame is adopted, the widget keeps its current size and takes 0 for y and z.
  const Vyr::Point2D<float> size = loaded ? loaded->size : GetSize();
  // The frame's own x is not used; the margin is measured from the side the pile belongs to. On a
  // screen 1920 wide, a discard pile 100 wide lands at 1920 - 15 - 100 = 1805.
  const float x = discard ? DskInformationBar::GetScreenSize().x - kMargin - size.x : kMargin;
  SetSize(size);
  SetPosition({x, loaded ? loaded->position.y : 0.0f, loaded ? loaded->position.z : 0.0f});
  counter_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "counter"));
  hint_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "shortcut_hint"));
  glow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "glow"));
  // White with zero alpha: the glow starts invisible, and UpdateWidget later replaces just the
  // alpha byte.
  glow_->SetColor(Vyr::Color(0x00FFFFFFu));
  WriteShortcutHint();
}

void DskCardPileWidget::SetCount(int32_t count) {
  count_ = count;
  counter_->SetLabel(std::to_string(count));
}

void DskCardPileWidget::SetAlpha(float alpha) {
  alpha_ = alpha;
  const uint32_t a = AlphaByte(alpha) << 24;
  for (Vyr::GUIWidget* child : Widgets().Members()) {
    // Writing the glow here would make it flash at full opacity until the next update set its
    // faded alpha again.
    if (child == glow_.Get()) continue;
    if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(child)) {
      // Sprites become plain white at the new alpha, so a tint from the frame file is lost; texts
      // keep their own colour.
      sprite->SetColor(Vyr::Color(a | 0x00FFFFFFu));
    } else if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(child)) {
      text->SetColor(Vyr::Color(a | (text->GetColor().argb & 0x00FFFFFFu)));
    }
  }
}

void DskCardPileWidget::WriteShortcutHint() {
  std::string hint;
  // Without a gamepad the hint is blank. UpdateWidget calls this repeatedly, so changing the input
  // device is picked up without a reload.
  if (PadActive()) hint = kind_ == DRAW_PILE ? "\\szB" : "\\szC";
  hint_->SetLabel(hint);
}

int DskCardPileWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const bool hovered = IsMouseOver(offset);
  // The step is time multiplied by a rate. At alpha 1, a step of 0.05 under the cursor adds 0.45,
  // and the same step away from it takes off 0.3.
  glowFade_ = std::clamp(glowFade_ + dt * (hovered ? kGlowInRate : -kGlowOutRate), 0.0f, 1.0f) * alpha_;
  glow_->SetColor(Vyr::Color((glow_->GetColor().argb & 0x00FFFFFFu) | AlphaByte(glowFade_) << 24));
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // A press another widget has taken this frame blocks the input, so it never reaches the pile.
  if (hovered && FilterMouseInput(input.IsKeyPressed(kLeftButton))) {
    // Claims the press for this pile. The early return also skips the hint and the base update for
    // this frame.
    input.blocked = 1;
    input.autoUnblock = 1;
    SendWidgetEvent(&Vyr::GUIEventActivated);
    return 0;
  }
  WriteShortcutHint();
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCardPileWidget::ProcessEvent(Vyr::VyrEvent* event) {
  // A tooltip request ends here with 0, even for a kind that shows nothing; other events go to the
  // base class.
  if (event->kind != &Vyr::GUIEventTooltipRequest) return Vyr::GUIWidget::ProcessEvent(event);
  if (kind_ == DRAW_PILE || kind_ == DISCARD_PILE) ShowPileTooltip();
  return 0;
}

void DskCardPileWidget::ShowPileTooltip() {
  const bool draw = kind_ == DRAW_PILE, pad = PadActive();
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  // With a gamepad, a fixed code replaces the text from SetShortcutString, and the footer key
  // gains a suffix, as in draw_pile_ttip_pad.
  const std::string shortcut = pad ? (draw ? "\\sz2" : "\\sz8") : shortcut_;
  const std::string title = Vyr::FormatString(strings.GetString(draw ? "draw_pile" : "discard_pile"), 1, shortcut);
  const std::string footer =
      strings.GetString(std::string(draw ? "draw_pile_ttip" : "discard_pile_ttip") + (pad ? "_pad" : ""));
  // Subtracting the widget's own position leaves its parent's offset. The tooltip then starts 5 to
  // the right of the draw pile or 10 to the left of the discard pile.
  const Vyr::GUIRect rect = GetRect(GetAbsolutePosition() - GetPosition());
  if (draw)
    DskTooltips::ShowTitledTooltip(title, std::string(), footer, kTooltipBeside, static_cast<int>(rect.right + 5),
                                 static_cast<int>(rect.top));
  else
    DskTooltips::ShowTitledTooltip(title, std::string(), footer, kTooltipLeft, static_cast<int>(rect.left - 10),
                                 static_cast<int>(rect.top));
}
