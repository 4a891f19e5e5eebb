/*
 * Runs a window that shows a grid of cards, lets the player select some and reports the selection
 * to its observers. Settings, read from a file or sent by an event, pass through Setup, and much
 * of the layout is then changed by differences from its present state. Such changes raise
 * layoutDirty_, and the next UpdateWidget remeasures the content before it handles the wheel, the
 * selection, preview clicks and the controller. The open windows share one list, whose last entry
 * is the one HandleController serves. A click on a card can open an upgrade preview, which reports
 * back through ProcessEvent.
 */
#include "game/screens/common/cards_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/card_class.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame_settings.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/gui/gui_utils.h"

namespace {
// The parts of the window's width and height that do not stretch with it; SetSize takes them off
// before it works out how far the background has to scale.
constexpr int kMarginX = 82, kMarginY = 170;
constexpr float kButtonGap = 10;
constexpr float kUpgradesRoom = 40;
constexpr float kStickThreshold = 0.5f;
constexpr const char* kNotEnoughSelected = "cards_wnd_not_enough_celected";

// Holds plain pointers in order of construction, so each window must take itself out in its
// destructor. The last entry is the newest window still alive.
std::vector<DskCardsFrame*>& OpenList() {
  static std::vector<DskCardsFrame*> windows;
  return windows;
}

void AddTo(Vyr::GUIWidget* widget, Vyr::Point3D<float> by) {
  const Vyr::Point3D<float> p = widget->GetPosition();
  widget->SetPosition({p.x + by.x, p.y + by.y, p.z + by.z});
}

Vyr::Point2D<float> Centre(Vyr::GUIWidget* widget) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return {at.x + size.x / 2, at.y + size.y / 2};
}

// Writes the cursor straight into the shared input state, so whatever reads the pointer later sees
// the controller's focus as the mouse position. Fractions of a pixel are cut off.
void MovePointer(Vyr::Point2D<float> at) {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  input.cursorX = static_cast<int32_t>(at.x);
  input.cursorY = static_cast<int32_t>(at.y);
}
}  // namespace

// ---- settings

const char DskCardsFrameSettingsChangedEvent = 0;

// ---- window

const char DskCardsSelectedEventKind = 0;

void DskCardsFrame::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskCardsFrame;
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls below paper treatment", F::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Custom", F::CUSTOM, DskCardsFrameSettings::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controls above paper treatment", F::ABOVE_PAPER, Vyr::GUIWidget::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, std::string>(
      "Title", 0, [](F& f) { return f.title_; }, [](F& f, const std::string& v) { f.SetTitle(v, false); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, bool>(
      "Show counter in title", 0, [](F& f) { return f.showCounter_; }, [](F& f, const bool& v) { f.SetShowCounter(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, int32_t>(
      "Select No", 0, [](F& f) { return f.grid_->selectionLimit; },
      [](F& f, const int32_t& v) { f.grid_->selectionLimit = v; }));
  // The layout properties go through the window's own setters, not straight to the grid, so that a
  // change also marks the layout for remeasuring.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, float>(
      "Cards\\Width", 0, [](F& f) { return f.grid_->GetCardWidth(); }, [](F& f, const float& v) { f.SetGridWidth(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, float>(
      "Cards\\Horizontal spacing", 0, [](F& f) { return f.grid_->GetHorizontalSpacing(); },
      [](F& f, const float& v) { f.SetGridHorizontalSpacing(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, float>(
      "Cards\\Vertical spacing", 0, [](F& f) { return f.grid_->GetVerticalSpacing(); },
      [](F& f, const float& v) { f.SetGridVerticalSpacing(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<F, bool>(
      "Cards\\Show scrollbar", 0, [](F& f) { return f.scrollbarShown_; }, [](F& f, const bool& v) { f.ShowScrollbar(v); }));
}

VYR_CLASS(DskCardsFrame, DskGUIFrame)

const std::vector<DskCardsFrame*>& DskCardsFrame::OpenWindows() { return OpenList(); }

DskCardsFrame::DskCardsFrame(std::string name) : DskGUIFrame(name) {
  {
    Vyr::StrongRef<Vyr::File> layout(DskGUIHelpers::LoadFrameFile(kLayoutFile));
    ImportLayout(layout.Get());
  }

  grid_ = new CardGrid("cards");
  grid_->InsertObject(new CardSetMouseInput("mouse input"), CardSetWidget::INPUT_COMPONENTS, 1);
  auto* tooltips = new CardSetTooltipController("tooltip controller");
  tooltips->enabled = true;
  tooltips->recursive = true;
  tooltips->ignoreLock = false;
  tooltips->SetDelay(kGridTooltipDelay);
  grid_->InsertObject(tooltips, CardSetWidget::INPUT_COMPONENTS, 1);
  // A full selection refuses further picks until one is dropped.
  grid_->selectionMode = 0;

  // The grid takes over the container's place, and the container is then spread over the whole
  // window from its origin. The grid therefore stays where the layout put it, while its
  // coordinates become the window's own, which the differences in SetSize and ShowScrollbar rely
  // on.
  if (auto* container = Vyr::Cast<Vyr::GUIWidget>(FindObject("card_grid_container"))) {
    // Holds the container while it belongs to no group, between RemoveObject and InsertObject.
    Vyr::StrongRef<Vyr::GUIWidget> keep(container);
    grid_->SetPosition(container->GetPosition());
    grid_->SetSize(container->GetSize());
    container->SetPosition({0, 0, 0});
    container->SetSize(GetSize());
    container->InsertObject(grid_.Get(), Vyr::GUIWidget::WIDGETS, 1);
    RemoveObject(container, CONTROLS);
    InsertObject(container, ABOVE_PAPER, 1);
  }

  scrollbar_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(this, "scrollbar"));
  separator_ = Vyr::AdoptRef(GetWidgetOrCreateSeparator(this, "separator"));
  backButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "btn_back"));
  confirmButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "btn_confirm"));
  background_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "background"));
  bottomShadow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "bottom_shadow"));
  upgradesInfo_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "upgrades_info"));
  backButton_->SetEventId(kBackEventId);
  confirmButton_->SetEventId(kConfirmEventId);

  const Vyr::Color hint = upgradesInfo_->GetColor();
  // Clears only the alpha, so the hint starts invisible but keeps its colour: 0xFF102030 would
  // become 0x00102030. Remeasure brings the alpha back when upgrades are shown on click.
  upgradesInfo_->SetColor(Vyr::Color(hint.argb & 0x00FFFFFFu));
  DskGamepadHelpers::UpdatePadLabel(backButton_.Get());

  SetCloseOnEscape(true);
  grid_->InsertObject(new CardGridGamepadInput("gamepad input"), CardSetWidget::INPUT_COMPONENTS, 1);

  // Joins the list last, once all the widgets that HandleController works with exist.
  OpenList().push_back(this);
}

DskCardsFrame::~DskCardsFrame() {
  std::vector<DskCardsFrame*>& open = OpenList();
  // Searches the whole list, since windows need not be destroyed in the reverse order of their
  // opening.
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

void DskCardsFrame::LoadSettings(const std::string& path) {
  IDskScreensGame* game = DskScreenEdges::Game();
  // Without a running game the size counts as 0. Sizes 1 and 2 both pass true to the lookup of the
  // interface file, any other size passes false.
  const uint8_t cardSize = game ? game->GetDuskvaneData().settings.CurrentProfile().cardUiSize : 0;
  const std::string file = GUIUtils::GetCurrentUIFilePath(path, ".vyr", cardSize == 1 || cardSize == 2);
  Vyr::StrongRef<DskCardsFrameSettings> settings;
  // A file no package has is logged by the root's lookup.
  Vyr::StrongRef<Vyr::File> opened(Vyr::Root::Get()->OpenFile(file, true));
  if (opened) {
    Vyr::BasicSerializator reader(opened.Get());
    // The root's class is checked before any object of the file is made.
    reader.SetExpectedRootClass(DskCardsFrameSettings::StaticClass());
    Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
    settings = Vyr::Cast<DskCardsFrameSettings>(root);
    // The StrongRef above holds its own reference by now, so the loader's is given back here. This
    // also frees a root that failed the cast.
    if (root) root->Release();
  }
  if (settings) InsertObject(settings.Get(), CUSTOM, 1);
  // Called even when nothing was loaded: Setup then logs the failure and leaves the window as it
  // was built.
  Setup(settings.Get());
}

// The order matters. The scrollbar, the confirm button and the hint's room are settled first,
// because SetSize comes last, reads confirmPresent_ to place the buttons, and turns the settings'
// size into differences from whatever the earlier steps left.
void DskCardsFrame::Setup(DskCardsFrameSettings* settings) {
  if (!settings) {
    return Vyr::Fail<void>("DskCardsFrame::Setup -> null settings");
  }
  Vyr::StrongRef<DskCardsFrameSettings> hold(settings);
  SetTitle(settings->title, settings->translateTitle);
  showCounter_ = settings->cardCountInTitle;
  RefreshTitle();
  SetGridWidth(static_cast<float>(settings->cardWidth));
  grid_->Layout(true);
  SetGridHorizontalSpacing(static_cast<float>(settings->horizontalSpacing));
  SetGridVerticalSpacing(static_cast<float>(settings->verticalSpacing));
  grid_->selectionLimit = settings->cardsToSelect;
  ShowScrollbar(settings->showScrollbar);
  confirmPresent_ = settings->confirmPresent;
  // A detached button stays alive through confirmButton_, so later settings can bring it back. It
  // is inserted only when no widget is its parent, which keeps a repeated Setup from adding it
  // twice.
  if (!confirmPresent_)
    confirmButton_->DetachFromParents();
  else if (!Vyr::Cast<Vyr::GUIWidget>(confirmButton_->FirstParentLink() ? confirmButton_->FirstParentLink()->parent
                                                                        : nullptr))
    InsertObject(confirmButton_.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
  SetShowUpgradesOnClick(settings->showUpgradesOnClick);
  SetSize(settings->size);
  Vyr::Log(Vyr::LOG_INFO, "Cards window setup complete");
}

void DskCardsFrame::SetTitle(const std::string& title, bool translate) {
  title_ = title;
  translateTitle_ = translate;
  RefreshTitle();
}

void DskCardsFrame::SetShowCounter(bool on) {
  showCounter_ = on;
  RefreshTitle();
}

void DskCardsFrame::RefreshTitle() {
  // The label gets finished text, so the frame must not look it up in the string table again.
  SetUseTable(false);
  if (!translateTitle_) {
    SetLabel(title_);
    return;
  }
  const std::string pattern = Vyr::Root::Get()->GetStringTable().GetString(title_);
  // Counts zero cards while the grid has not been made yet.
  const std::string count = std::to_string(static_cast<uint32_t>(grid_ ? grid_->Cards().size() : 0));
  SetLabel(Vyr::FormatString(pattern, 1, count));
}

void DskCardsFrame::SetGridWidth(float width) {
  // The grid divides its row by the card width.
  if (!(width >= 1)) {
    return Vyr::Fail<void>("DskCardsFrame::SetGridWidth -> card width %g below 1, kept %g",
                           static_cast<double>(width), static_cast<double>(grid_->GetCardWidth()));
  }
  grid_->SetCardWidth(width);
  layoutDirty_ = true;
}

void DskCardsFrame::SetGridHorizontalSpacing(float spacing) {
  if (grid_->GetHorizontalSpacing() != spacing) grid_->SetHorizontalSpacing(spacing);
  layoutDirty_ = true;
}

void DskCardsFrame::SetGridVerticalSpacing(float spacing) {
  grid_->SetVerticalSpacing(spacing);
  grid_->Layout(true);
  layoutDirty_ = true;
}

void DskCardsFrame::ShowScrollbar(bool show) {
  // The steps below are relative, so showing an already shown bar would shift it and narrow the
  // grid a second time.
  if (show == scrollbarShown_) return;
  scrollbarShown_ = show;
  // Showing moves the bar left into the window and takes its room from the grid's width; hiding
  // undoes both by the same amounts.
  const float s = show ? -1.0f : 1.0f;
  AddTo(scrollbar_.Get(), {s * kScrollbarAway, 0, 0});
  const Vyr::Point2D<float> grid = grid_->GetSize();
  grid_->SetSize({grid.x + s * kScrollbarRoom, grid.y});
  // A resize to the same size has zero differences, so it moves neither grid nor bar. It still
  // centres the buttons anew and marks the layout dirty.
  SetSize(GetSize());
}

void DskCardsFrame::SetShowUpgradesOnClick(bool on) {
  if (on == showUpgrades_) return;
  showUpgrades_ = on;
  const float d = on ? kUpgradesRoom : -kUpgradesRoom;
  const Vyr::Point2D<float> size = GetSize();
  // Goes past the window's own SetSize on purpose of the result: the grid keeps its height and
  // only the window's lower edge and the buttons move. In Setup, a window 600 high grows to 640
  // here, and SetSize back to 600 then lifts the buttons by 40 again and shortens the grid by 40,
  // which leaves the room for the hint.
  Vyr::GUIWidget::SetSize({size.x, size.y + d});
  AddTo(backButton_.Get(), {0, d, 0});
  AddTo(confirmButton_.Get(), {0, d, 0});
  layoutDirty_ = true;
}

// A ratio of body sizes; a body that had no size keeps its scale instead of dividing by zero.
static float BodyRatio(float now, float before, int margin) {
  // With a margin of 82, a window going from 482 to 682 gives 600 / 400 = 1.5, more than the 1.41
  // of the outer widths, because the margin itself does not stretch.
  const float old = before - static_cast<float>(margin);
  return old > 0 ? (now - static_cast<float>(margin)) / old : 1.0f;
}

void DskCardsFrame::SetSize(Vyr::Point2D<float> size) {
  // The old size has to be read before the base class stores the new one, as everything below
  // moves by the difference.
  const Vyr::Point2D<float> old = GetSize();
  const float dW = size.x - old.x, dH = size.y - old.y;
  DskGUIFrame::SetSize(size);
  const Vyr::Point2D<float> grid = grid_->GetSize();
  grid_->SetSize({grid.x + dW, grid.y + dH});

  const Vyr::Point2D<float> bar = scrollbar_->GetSize();
  // The bar's length is its x size, so the change in the window's height goes there and its y size
  // stays.
  scrollbar_->SetSize({bar.x + dH, bar.y});
  AddTo(scrollbar_.Get(), {dW, 0, 0});
  for (Vyr::GUIWidget* line : {static_cast<Vyr::GUIWidget*>(separator_.Get()), static_cast<Vyr::GUIWidget*>(upgradesInfo_.Get())}) {
    const Vyr::Point2D<float> s = line->GetSize();
    line->SetSize({s.x + dW, s.y});
    AddTo(line, {0, dH, 0});
  }
  for (Vyr::GUIButton* button : {backButton_.Get(), confirmButton_.Get()}) {
    const Vyr::Point3D<float> p = button->GetPosition();
    // The x position is computed afresh, not shifted, so the offsets applied below do not pile up
    // over repeated resizes.
    button->SetPosition({(size.x - button->GetSize().x) / 2, p.y + dH, 0});
  }
  // Two buttons stand side by side around the middle. In a window 800 wide with buttons 200 wide,
  // both start at 300; the back button moves to 190 and the confirm button to 410, which leaves a
  // gap of 20, twice kButtonGap.
  if (confirmPresent_) {
    AddTo(backButton_.Get(), {-(backButton_->GetSize().x / 2 + kButtonGap), 0, 0});
    AddTo(confirmButton_.Get(), {confirmButton_->GetSize().x / 2 + kButtonGap, 0, 0});
  }
  const float widthRatio = BodyRatio(size.x, old.x, kMarginX);
  AddTo(background_.Get(), {dW / 2, dH / 2, 0});
  const Vyr::Point2D<float> body = background_->GetSize();
  background_->SetSize({body.x * widthRatio, body.y * BodyRatio(size.y, old.y, kMarginY)});
  const Vyr::Point3D<float> shadow = bottomShadow_->GetPosition();
  bottomShadow_->SetPosition({size.x / 2 - 12, shadow.y + dH, 0});
  const Vyr::Point2D<float> shadowSize = bottomShadow_->GetSize();
  bottomShadow_->SetSize({shadowSize.x * widthRatio, shadowSize.y});
  layoutDirty_ = true;
}

void DskCardsFrame::Remeasure() {
  const int32_t viewH = static_cast<int32_t>(grid_->GetSize().y);
  const int32_t contentH = static_cast<int32_t>(grid_->GetContentHeight());
  // The resolution is kept at 1 or more even for an empty grid. With content 1500 high in a view
  // of 600 the bar gets 1500 and 600 and is shown; with content of 400 it gets 400 and 400 and is
  // hidden.
  scrollbar_->SetResolution(static_cast<uint32_t>(std::max(contentH, 1)));
  scrollbar_->SetDisplayed(static_cast<uint32_t>(std::max(std::min(contentH, viewH), 0)));
  const uint32_t range = scrollbar_->GetRange();
  // During a smooth drag the stored position is not used; the smooth one is turned into whole
  // pixels instead, going up from a fraction of 0.625: 99.7 gives 100, 99.5 gives 99.
  const uint32_t position = scrollbar_->IsDragging() && scrollbar_->IsSmooth()
                                ? static_cast<uint32_t>(std::max(scrollbar_->GetSmoothPosition(), 0.0f) + 0.375f)
                                : scrollbar_->GetStoredPos();
  // Content that became shorter can leave the position past the end, so it is pulled back to the
  // last valid one.
  if (position > range) scrollbar_->SetScrollPos(range);
  grid_->Layout(true);
  ShowScrollbar(contentH > viewH);
  RefreshTitle();
  const Vyr::Color hint = upgradesInfo_->GetColor();
  upgradesInfo_->SetColor(Vyr::Color((hint.argb & 0x00FFFFFFu) | (showUpgrades_ ? 0xFF000000u : 0u)));
  // Cleared last, because ShowScrollbar raises the flag again through SetSize whenever the bar
  // appears or disappears.
  layoutDirty_ = false;
}

void DskCardsFrame::ScrollBy(float pixels) {
  const float range = static_cast<float>(scrollbar_->GetRange());
  // Positive pixels scroll down. The clamp comes before the conversion to unsigned, which a
  // negative float would not survive: from 20, a step of -50 ends at 0.
  const float target = std::clamp(static_cast<float>(scrollbar_->GetStoredPos()) + pixels, 0.0f, range);
  scrollbar_->SetScrollPos(static_cast<uint32_t>(target));
}

int DskCardsFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Observers called during the update may drop their references to the window; this one keeps it
  // alive until the method returns.
  Vyr::StrongRef<DskCardsFrame> hold(this);
  // Comes before any scrolling, so that the wheel is limited by the range of the present content.
  if (layoutDirty_) Remeasure();
  shortcuts_.Process();

  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (!input.blocked) {
    const int notches = static_cast<int>(input.wheel);
    // A positive wheel value scrolls towards the top, hence the minus sign. The step grows with
    // the frame time.
    if (notches != 0) ScrollBy(-(dt * kWheelSpeed * static_cast<float>(notches)));
  }
  grid_->SetScrollOffset(-static_cast<float>(scrollbar_->GetScrollPos()));

  // Zero is the observers' answer to a finished selection and ends the update before the window is
  // used any further.
  if (CheckSelection() == 0) return 0;
  DskGamepadHelpers::UpdatePadLabel(backButton_.Get());
  // Has to run before the frame's own update: it blocks the input when it opens a preview, and the
  // widgets updated below must already see that.
  PreviewClickedCard();

  const int result = DskGUIFrame::UpdateWidget(dt, offset);
  // A scroll made here reaches the grid with the next update, since the scroll offset was already
  // handed over above.
  HandleController();

  const bool gamepad = CardSetInput::GamepadInUse();
  CardWidget* highlighted = grid_->GetHighlightedCard();
  // Every card is set anew on each update, so the glow leaves the former card as soon as the
  // highlight moves or the player returns to the mouse.
  for (CardWidget* card : grid_->Cards()) {
    if (gamepad && card == highlighted)
      DskCardEffects::EnableGlow(card, 0);
    else
      DskCardEffects::DisableGlow(card, 0);
  }
  return result;
}

// Copies the selection into strong references, so the event's cards stay valid even if an observer
// changes the selection or closes the window.
std::vector<Vyr::StrongRef<CardWidget>> SelectedCards(CardSetWidget* set) {
  std::vector<Vyr::StrongRef<CardWidget>> cards;
  for (CardWidget* card : set->GetSelection()) cards.emplace_back(card);
  return cards;
}

int DskCardsFrame::NotifySelected() {
  DskCardsSelectedEvent selected(GetEventId(), this);
  selected.cards = SelectedCards(grid_.Get());
  return NotifyObservers(&selected);
}

// With a confirm button this only switches the button; without one, reaching the limit finishes
// the window by itself.
int DskCardsFrame::CheckSelection() {
  const int32_t n = static_cast<int32_t>(grid_->GetSelection().size());
  const int32_t k = grid_->selectionLimit;
  if (confirmPresent_) {
    // The count must match exactly. With a limit of 2, one selected card leaves the button
    // disabled with its tooltip; with a limit of 0, an empty selection is already complete.
    const bool complete = n == k;
    confirmButton_->SetEnabled(complete);
    confirmButton_->SetTooltipText(complete ? "" : kNotEnoughSelected);
    return 1;
  }
  // A limit of 0 never finishes the window this way. The closed_ test keeps the event from being
  // sent again if the window is still updated while it closes.
  if (k > 0 && n == k && !closed_) {
    DskCardsSelectedEvent selected(GetEventId(), this);
    // The cards are collected before the window starts to close, and the observers hear of them
    // only afterwards.
    selected.cards = SelectedCards(grid_.Get());
    SwapBack(false);
    return NotifyObservers(&selected);
  }
  return 1;
}

bool DskCardsFrame::PreviewClickedCard() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // A closing window previews nothing: the preview would stand alone over the screen below, holding
  // its input, once the window is gone.
  if (closed_ || !showUpgrades_ || input.blocked ||
      !(input.IsKeyPressed(kLeftButton) || input.IsKeyPressed(kRightButton)))
    return false;
  DskCardInstance* card = DskGUIHelpers::GetCardOfWidget(grid_->GetHighlightedCard());
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  // A card without upgrades leaves the click unblocked, so it can still reach the grid and select
  // the card.
  if (!cls || cls->GetAvailableUpgrades().empty()) return false;
  ShowUpgrades(cls);
  // No other widget answers the same click.
  input.blocked = 1;
  return true;
}

// The reference is weak, so this turns null once the preview is destroyed, and HandleController
// then serves this window again.
DskCardUpgradeFrame* DskCardsFrame::GetUpgradePreview() const { return upgradePreview_.GetAs<DskCardUpgradeFrame>(); }

void DskCardsFrame::ShowUpgrades(DskCardClass* card) {
  if (!card) return;
  Vyr::StrongRef<DskCardUpgradeFrame> preview(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_VIEW));
  // The card comes before the centring, because setting it imports the layout for its number of
  // upgrades.
  preview->SetCard(card);
  preview->CenterOnScreen();
  preview->SetBlockInput(true);
  // Brings the player's choice in the preview to this window's ProcessEvent.
  preview->AddObserver(this);
  if (DskGameCommonGUI* overlay = DskGameCommonGUI::Instance()) overlay->AddOverlay(preview.Get());
  // Noted weakly, so the window does not prolong the preview's life. A further drill-down replaces
  // the note with the newest preview.
  upgradePreview_.Assign(preview.Get());
}

int DskCardsFrame::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are told apart by the address of their constant; the value, 0 for both kinds
  // defined above, says nothing.
  if (event && event->kind == &Vyr::GUIEventActivated) {
    auto* record = static_cast<Vyr::Event*>(event);
    // Going back closes the window without sending a selection.
    if (record->sender == backButton_.Get() && record->param == kBackEventId) {
      SwapBack(false);
      return 0;
    }
    if (record->sender == confirmButton_.Get() && record->param == kConfirmEventId) {
      // An observer may release the window when it hears of the selection, and SwapBack still
      // needs it.
      Vyr::StrongRef<DskCardsFrame> hold(this);
      NotifySelected();
      SwapBack(false);
      return 0;
    }
  }
  if (event && event->kind == &DskCardsFrameSettingsChangedEvent) {
    // A sender that is not a settings object becomes null here, which Setup logs without changing
    // the window.
    Setup(Vyr::Cast<DskCardsFrameSettings>(static_cast<Vyr::Event*>(event)->sender));
    return 0;
  }
  if (event && event->kind == &DskCardUpgradeChosenEventKind) {
    // The preview drills down into an upgrade's upgrades, or back up.
    auto* chosen = static_cast<DskCardUpgradeChosenEvent*>(event);
    // The class is empty when the player left the preview, and a class without upgrades has
    // nothing to show; neither opens a new preview.
    if (chosen->chosenClass && !chosen->chosenClass->GetAvailableUpgrades().empty())
      ShowUpgrades(chosen->chosenClass.Get());
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

void DskCardsFrame::SwapBack(bool force) {
  // Set before anything else, so that updates during the closing neither finish the selection
  // again nor open a preview.
  closed_ = true;
  // The cards turn away as the window closes.
  DskGUIHelpers::StartCardFrameRotation(grid_.Get());
  Vyr::GUIFrame::SwapBack(force);
}

void DskCardsFrame::AddCloseShortcut(int32_t key, const std::string& label) {
  OrvKeyShortcut shortcut(label, key & 0xFF, 0, 0);
  shortcut.label = label;
  // The action is stored in the window's own shortcuts_, so a strong reference here would make the
  // window keep itself alive.
  Vyr::WeakRef window(this);
  shortcut.action = [window]() {
    // The key may be typed into the emote and voiceline panel.
    DskGameCommonGUI* overlay = DskGameCommonGUI::Instance();
    if (overlay && overlay->IsCommunicationMenuOpen()) return;
    if (auto* frame = window.GetAs<DskCardsFrame>()) frame->SwapBack(false);
  };
  // Only the low eight bits of the key count: 27 and 283 both give the name "close_27".
  shortcuts_.Add("close_" + std::to_string(key & 0xFF), std::move(shortcut));
}

void DskCardsFrame::AddCard(const std::vector<DskCardInstance*>& cards) {
  // A null entry is logged and skipped, and the rest of the list is still added.
  for (DskCardInstance* card : cards) {
    if (!card) {
      Vyr::Log(Vyr::LOG_ERROR, "DskCardsFrame::AddCard -> null card instance");
      continue;
    }
    InsertCard(CreateCardWidget(card, nullptr));
  }
  // Done once after the whole batch, so the highlight goes to the grid's first card, not to the
  // last one added.
  if (CardSetInput::GamepadInUse()) FocusFirstCard();
}

void DskCardsFrame::AddCard(std::span<DskCardClass* const> classes) {
  for (DskCardClass* cardClass : classes) {
    if (!cardClass) {
      Vyr::Log(Vyr::LOG_ERROR, "DskCardsFrame::AddCard -> null card class");
      continue;
    }
    // The widget adopts the instance it is made with.
    InsertCard(CreateCardWidgetForClass(cardClass));
  }
  if (CardSetInput::GamepadInUse()) FocusFirstCard();
}

void DskCardsFrame::InsertCard(CardWidget* widget) {
  if (!widget) return;
  // Keeps the new widget alive until the grid holds it.
  Vyr::StrongRef<CardWidget> hold(widget);
  if (CardWidgetCommonProperties* flags = GetCommonProperties(widget)) {
    flags->highlightable = true;
    flags->selectable = true;
    flags->draggable = false;
  }
  grid_->InsertObject(widget, CardSetWidget::CARDS, 1);
}

void DskCardsFrame::FocusFirstCard() {
  if (grid_->Cards().empty()) return;
  // The pointer goes to the grid along with the highlight, and clearing the button focus hands the
  // controller back to the cards.
  MovePointer(Centre(grid_.Get()));
  grid_->SetHighlighted(grid_->Cards().front());
  padFocusButton_.Assign(nullptr);
}

void DskCardsFrame::HandleController() {
  const std::vector<DskCardsFrame*>& open = OpenList();
  // With several windows open, only the newest one reacts; the others must not scroll or move the
  // shared pointer.
  if (open.empty() || open.back() != this) return;
  // The almanac over the window takes the controller.
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance(); common && common->ShowsAlmanac()) return;
  DskGamepadHelpers::UpdatePadLabel(upgradesInfo_.Get());
  if (GetUpgradePreview()) {
    // While the preview is open no card behind it stays highlighted, so none glows there.
    grid_->SetHighlighted(nullptr);
    return;
  }
  if (!CardSetInput::GamepadInUse()) return;
  if (CardWidget* card = grid_->GetHighlightedCard()) {
    const float cardHeight = grid_->GetMaxCardSize().y, spacing = grid_->GetVerticalSpacing();
    // The band in which a card's centre may lie with the whole card and half a spacing in view.
    // For a grid at 100, 600 high, with cards of 200 and a spacing of 20, it runs from 210 to 590;
    // a centre at 700 scrolls down by 110.
    const float top = grid_->GetAbsolutePosition().y + cardHeight / 2 + spacing / 2;
    const float bottom = top + grid_->GetSize().y - cardHeight - spacing;
    // Uses the position the card is heading for, so a card still on its way does not cause
    // scrolling back and forth.
    const float y = card->positionTarget.y + grid_->GetAbsolutePosition().y + grid_->GetScrollOffset().y;
    if (y < top)
      ScrollBy(y - top);
    else if (y > bottom)
      ScrollBy(y - bottom);
  } else {
    NavigateButtons();
  }
  // Read only now, since NavigateButtons may have changed it. The pointer then rests on that
  // button, or on the middle of the grid when there is none.
  Vyr::GUIButton* focus = GetPadFocusButton();
  MovePointer(Centre(focus ? static_cast<Vyr::GUIWidget*>(focus) : grid_.Get()));
}

// Runs only while no card is highlighted, and moves the focus among the enabled buttons, one step
// for each tilt of the stick.
void DskCardsFrame::NavigateButtons() {
  std::vector<Vyr::GUIButton*> candidates;
  for (Vyr::GUIWidget* child : Widgets().Members())
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(child); button && button->IsEnabled()) candidates.push_back(button);
  Vyr::GUIButton* focus = GetPadFocusButton();
  if (!focus) {
    // Without a focus the last enabled button gets it; the stick is looked at from the next update
    // on.
    if (!candidates.empty()) padFocusButton_.Assign(candidates.back());
    return;
  }
  const Vyr::VyrController* pad = Vyr::Root::Get()->GetInputState().activePad;
  if (!pad) return;
  const float x = pad->leftStickX, y = pad->leftStickY;
  // Both axes must fall below the threshold to allow another step. A tilt to 0.6 moves once and
  // holding it does nothing more, until the stick is back at, say, 0.3.
  if (std::fabs(x) < kStickThreshold && std::fabs(y) < kStickThreshold) {
    stickLatch_ = false;
    return;
  }
  if (stickLatch_) return;
  stickLatch_ = true;
  // The stronger axis decides, and an exact diagonal counts as sideways. A downward tilt uses up
  // the step without moving the focus.
  if (std::fabs(y) > std::fabs(x)) {
    if (y > 0) {
      // Up: the focus returns to the cards.
      padFocusButton_.Assign(nullptr);
      // Released together with the focus, because this method does not run while a card is
      // highlighted and so could not see the stick return to the middle.
      stickLatch_ = false;
    }
    return;
  }
  const float fx = focus->GetPosition().x;
  for (Vyr::GUIButton* button : candidates) {
    const float bx = button->GetPosition().x;
    // The first button in widget order that lies on the tilted side takes the focus; if none does,
    // the focus stays.
    if ((x < 0 && bx < fx) || (x > 0 && bx > fx)) {
      padFocusButton_.Assign(button);
      return;
    }
  }
}
