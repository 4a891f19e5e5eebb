/*
 * Slides three buttons in and out and turns clicks and shortcut keys into actions. Show, Hide and
 * SetButtonsShown only prepare state; UpdateWidget then advances the timers, derives the button
 * positions from them and runs the keys. Show installs the keys but doesn't bring the buttons in,
 * which takes SetButtonsShown. Almanac and deck requests go to the parents through SendBarEvent,
 * while the menu button calls the common screen directly.
 */
#include "game/screens/battle_gui/overlay/game_options_bar.h"

#include <algorithm>
#include <list>

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

// These serve as event kinds by their address, like the kinds compared in ProcessEvent; the value
// 0 carries no meaning.
const char DskEventOpenAlmanac = 0;
const char DskEventOpenDeck = 0;

namespace {

constexpr float kSlideSpeed = 2.0f;
// The visible slide covers 0 to 1, which takes 0.5 s at a speed of 2. The room on either side is
// waiting time: a shown button rests at 1.5, a hidden one at -0.5.
constexpr float kTimerMin = -0.5f, kTimerMax = 1.5f;
// The slide that hides a button reaches past the bar's height by this much.
constexpr float kSlideOvershoot = 20;
// Hide lowers the timers to these (cards, almanac, menu): each button leaves 0.125 s after the last.
constexpr float kHideTimers[3] = {1.0f, 1.25f, 1.5f};
// Show raises them to at least these: the menu button comes first.
constexpr float kShowTimers[3] = {-0.75f, -0.5f, -0.25f};
// The controller glyphs: on the buttons, and in the tooltips' key line.
constexpr const char* kButtonGlyphs[3] = {"\\szN", "\\szD", "\\szL"};
constexpr const char* kCardsTooltipGlyph = "\\szP";
constexpr const char* kAlmanacTooltipGlyph = "\\szO";
constexpr uint8_t kTooltipAnchor = 2;
constexpr float kTooltipShiftX = -10, kTooltipShiftY = 10;

}  // namespace

void DskGameOptionsBar::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

bool GamepadInUse() { return Vyr::Root::Get()->GetInputState().padMode != 0; }

}  // namespace

VYR_CLASS(DskGameOptionsBar, Vyr::GUIWidget)

DskGameOptionsBar::DskGameOptionsBar(std::string name)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}, std::string(), 0, false) {
  // A file whose root is no widget is refused before anything of it is made; the buttons are then
  // empty stand-ins, so a broken layout shows nothing instead of failing.
  layout_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kLayoutFile));
  if (layout_) {
    layout_->SetPosition({0, 0, 0});
    SetSize(layout_->GetSize());
    if (InsertObject(layout_.Get(), Vyr::VYR_GROUP_DEFAULT, 0) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
  }
  SetPosition({static_cast<float>(OrvUtils::GetScreenWidth()) - kRightMargin - GetSize().x, 0, 0});
  // This order is also the index into kHideTimers, kShowTimers and kButtonGlyphs, so all four must
  // change together.
  const std::pair<const char*, int32_t> bindings[3] = {
      {"cards_btn", kCardsEventId}, {"almanac_btn", kAlmanacEventId}, {"menu_btn", kMenuEventId}};
  for (size_t i = 0; i < 3; ++i) {
    BindButton(buttons_[i], bindings[i].first, bindings[i].second);
    HideAllButtons();
  }
}

DskGameOptionsBar::~DskGameOptionsBar() {
  // The shortcut actions capture this as a raw pointer, so they are dropped first.
  shortcuts_ = OrvKeyShortcutList();
  for (OptionsBarButton& b : buttons_) b = OptionsBarButton();
  layout_.Reset();
}

void DskGameOptionsBar::BindButton(OptionsBarButton& b, const char* path, int32_t eventId) {
  Vyr::Object* root = layout_ ? static_cast<Vyr::Object*>(layout_.Get()) : this;
  b.button = Vyr::AdoptRef(GetWidgetOrCreateButton(root, path));
  b.button->SetEventId(eventId);
  Vyr::GUIButton* button = b.button.Get();
  b.glow = Vyr::AdoptRef(GetWidgetOrCreateSprite(button, "content/glow"));
  b.iconGlow = Vyr::AdoptRef(GetWidgetOrCreateSprite(button, "content/icon_glow"));
  b.shortcutHint = Vyr::AdoptRef(GetWidgetOrCreateText(button, "content/shortcut_hint"));
  // The hint keeps the layout's font: the controller glyphs are inline sprites of the shared table.
  b.shortcutHint->SetLabel(std::string());
}

void DskGameOptionsBar::HideAllButtons() {
  for (OptionsBarButton& b : buttons_) {
    b.shown = false;
    // -1 lies below kTimerMin; the next UpdateWidget clamps it to -0.5, which puts the button
    // fully out of view.
    b.slideTimer = -1;
  }
  shortcuts_ = OrvKeyShortcutList();
}

void DskGameOptionsBar::Hide(bool immediate) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i].shown = false;
    // Taking the smaller value lets a button caught halfway leave from where it is: 0.3 stays 0.3.
    // From rest at 1.5, cards drop to 1.0 and move at once, while the menu keeps 1.5 and waits
    // 0.25 s.
    buttons_[i].slideTimer = immediate ? -1 : std::min(buttons_[i].slideTimer, kHideTimers[i]);
  }
  shortcuts_ = OrvKeyShortcutList();
}

void DskGameOptionsBar::SetButtonsShown() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i].shown = true;
    // A hidden bar at rest has -0.5 in each timer, so only the menu is raised, to -0.25: it starts
    // to appear after 0.125 s, the other two after 0.25 s. A button already further in keeps its
    // timer.
    buttons_[i].slideTimer = std::max(buttons_[i].slideTimer, kShowTimers[i]);
  }
}

void DskGameOptionsBar::Show() {
  // These letters are what the tooltips print for the keys bound below, so the two must be kept in
  // step.
  almanacShortcut_ = "I";
  cardsShortcut_ = "Q";
  shortcuts_ = OrvKeyShortcutList();
  OrvKeyShortcut almanac("almanac", kKeyI, 0, 0);
  // The key does nothing while the communication menu is open; a click on the button has no such
  // check.
  almanac.action = [this] {
    if (!CommunicationMenuOpen()) SendBarEvent(&DskEventOpenAlmanac);
  };
  shortcuts_.Add("almanac", std::move(almanac));
  OrvKeyShortcut deck("deck", kKeyQ, 0, 0);
  deck.action = [this] {
    if (!CommunicationMenuOpen()) SendBarEvent(&DskEventOpenDeck);
  };
  shortcuts_.Add("deck", std::move(deck));
}

void DskGameOptionsBar::SendBarEvent(const void* tag) {
  Vyr::StrongRef<DskGameOptionsBar> keep(this);
  std::list<Vyr::Object*> parents;
  EnumParents(parents);
  for (Vyr::Object* parent : parents) {
    Vyr::Event event(tag, 0, nullptr);
    // A return of 0 means handled, so the first parent to give it ends the search.
    if (parent->ProcessEvent(&event) == 0) return;
  }
}

bool DskGameOptionsBar::CommunicationMenuOpen() {
  IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get();
  return common && common->IsCommunicationMenuOpen();
}

void DskGameOptionsBar::OpenPauseMenu() {
  if (IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get()) common->OpenPauseMenu();
}

void DskGameOptionsBar::ShowButtonTooltip(Vyr::GUIWidget* sender, const char* titleId, const char* glyph,
                                          const std::string& key) {
  const Vyr::Point3D<float> at = sender->GetAbsolutePosition();
  const std::string footer =
      Vyr::FormatString(OrvLocalizedText("press_key"), 1, GamepadInUse() ? std::string(glyph) : key);
  DskTooltips::ShowTitledTooltip(OrvLocalizedText(titleId), std::string(), footer, kTooltipAnchor,
                                 static_cast<int>(at.x + kTooltipShiftX), static_cast<int>(at.y + kTooltipShiftY));
}

int DskGameOptionsBar::ProcessEvent(Vyr::VyrEvent* event) {
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &Vyr::GUIEventActivated) {
    switch (e->param) {
      case kMenuEventId:
        OpenPauseMenu();
        return 0;
      case kAlmanacEventId:
        SendBarEvent(&DskEventOpenAlmanac);
        return 0;
      case kCardsEventId:
        SendBarEvent(&DskEventOpenDeck);
        return 0;
      default:
        return 1;
    }
  }
  // A request from the menu button matches neither id below and goes on to the base class.
  if (event->kind == &Vyr::GUIEventTooltipRequest) {
    auto* sender = Vyr::Cast<Vyr::GUIWidget>(e->sender);
    if (sender && e->param == kAlmanacEventId) {
      ShowButtonTooltip(sender, "almanac", kAlmanacTooltipGlyph, almanacShortcut_);
      return 0;
    }
    if (sender && e->param == kCardsEventId) {
      ShowButtonTooltip(sender, "card_deck", kCardsTooltipGlyph, cardsShortcut_);
      return 0;
    }
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

int DskGameOptionsBar::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const float height = GetSize().y;
  for (OptionsBarButton& b : buttons_) {
    b.slideTimer = std::clamp(b.slideTimer + (b.shown ? kSlideSpeed : -kSlideSpeed) * dt, kTimerMin, kTimerMax);
    const float a = std::clamp(b.slideTimer, 0.0f, 1.0f);
    const Vyr::Point3D<float> at = b.button->GetPosition();
    // At a = 1 the button sits at y 0; at a = 0 with a bar height of 80 it sits at -100, and
    // halfway at -50.
    b.button->SetPosition({at.x, (height + kSlideOvershoot) * (a - 1), at.z});
    // A highlight of 0.5 gives 127.5, cut to 127, as the alpha over white. The step through
    // int32_t matters because converting a negative float straight to unsigned is undefined.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(b.button->GetHighlight() * 255)) & 0xFFu;
    const Vyr::Color glow(alpha << 24 | 0x00FFFFFFu);
    b.glow->SetColor(glow);
    b.iconGlow->SetColor(glow);
  }
  const bool pad = GamepadInUse();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    Vyr::GUITextWidget* hint = buttons_[i].shortcutHint.Get();
    // Glyphs appear once a button is fully in and go as soon as its timer falls below 1. The label
    // is tested first so that SetLabel runs on changes, not every frame.
    if (pad && buttons_[i].slideTimer >= 1.0f) {
      if (hint->GetLabel().empty()) hint->SetLabel(kButtonGlyphs[i]);
    } else if (!hint->GetLabel().empty()) {
      hint->SetLabel(std::string());
    }
  }
  // An action can reach a parent that releases the bar, and the base call below still needs it
  // alive.
  Vyr::StrongRef<DskGameOptionsBar> keep(this);
  // The keys run from a copy: an action may hide the bar, which empties the list.
  OrvKeyShortcutList running = shortcuts_;
  running.Process();
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
