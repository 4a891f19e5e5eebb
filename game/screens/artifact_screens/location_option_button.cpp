/*
 * Shows one location option as a button: its title with the price, its description, the items it
 * concerns and the player icons. Setup loads the frame, finds the named parts inside it and must
 * run before the other calls have anything to work on. SetState, SetItems and SetPayment then
 * change the look as the offer changes, and each frame UpdateWidget handles hovering and the
 * hotkey while RenderWidget draws. The inner button carries the event id and the enabled state, so
 * this widget passes both through to it.
 */
#include "game/screens/artifact_screens/location_option_button.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_screen_state.h"
#include "game/screens/artifact_screens/location_option_player_icons.h"
#include "game/screens/artifact_screens/location_text_helpers.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"

using namespace DskLocationWidgetsShared;

namespace {
constexpr int32_t kBlendNormal = 1, kBlendAdditive = 2;
constexpr float kHighlightAlphaScale = 128;
// Gap kept between the player icons and the top and right edges of the button.
constexpr float kIconCorner = 4;

// What an option shows when no package has its frame: an empty button with an empty title and
// description, so the texts still have their labels.
Vyr::StrongRef<Vyr::GUIWidget> OptionStandIn() {
  // The child names must match the ones Setup searches for. There is no inner frame or glow here,
  // so those lookups find nothing and the code that uses them has to check for null.
  Vyr::StrongRef<Vyr::GUIWidget> button(new Vyr::GUIButton("button"));
  InsertChild(button.Get(), new Vyr::GUITextWidget("title", ""));
  InsertChild(button.Get(), new Vyr::GUITextWidget("description", ""));
  return button;
}
}  // namespace

VYR_CLASS(DskLocationOptionButton, Vyr::GUIWidget)

DskLocationOptionButton::DskLocationOptionButton(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskLocationOptionButton::~DskLocationOptionButton() = default;

// The order matters: the labels are looked up before RefreshTitle, which fails without a title
// label, and the action is stored before it because the title and price are read from there. The
// index becomes the event id of the inner button.
void DskLocationOptionButton::Setup(DskLocationActionInstance* action, int32_t index) {
  Vyr::StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kFrameFile));
  if (!root) root = OptionStandIn();
  root->SetPosition({0, 0, 0});
  root->SetEventId(index);
  InsertChild(this, root.Get());
  // Takes the frame's size, which the icon placement at the end of this method relies on.
  SetSize(root->GetSize());
  innerButton_ = root.Get();
  title_ = FindChild<Vyr::GUITextWidget>(root.Get(), "title");
  description_ = FindChild<Vyr::GUITextWidget>(root.Get(), "description");
  innerFrame_ = FindChild<Vyr::GUIInnerFrame>(root.Get(), "inner_frame");
  backgroundGlow_ = FindChild<Vyr::GUISpriteWidget>(root.Get(), "background_glow");

  action_ = action;
  RefreshTitle();
  descriptionText_ = action ? action->GetDescriptionId() : std::string();
  descriptionIsTextId_ = 1;
  alternativeDescriptionText_ = action ? action->GetAlternativeDescriptionId() : std::string();
  alternativeIsTextId_ = 1;
  // The description is not built here but on the first update, or earlier if SetItems is called,
  // so the items can still arrive before the text is formatted.
  descriptionOutdated_ = 1;
  items_.reserve(4);

  auto* icons = new DskLocationOptionPlayerIcons("player_icons");
  // Aligned to the right edge: with a button 300 wide and icons 60 wide, x is 300 - 60 - 4 = 236.
  icons->SetPosition({GetSize().x - icons->GetSize().x - kIconCorner, kIconCorner, 0});
  InsertChild(root.Get(), icons);
  playerIcons_ = icons;
}

Vyr::GUITextWidget* DskLocationOptionButton::GetTitleLabel() const { return title_.GetAs<Vyr::GUITextWidget>(); }

Vyr::GUITextWidget* DskLocationOptionButton::GetDescriptionLabel() const {
  return description_.GetAs<Vyr::GUITextWidget>();
}

Vyr::GUIWidget* DskLocationOptionButton::GetInnerButton() const { return innerButton_.GetAs<Vyr::GUIWidget>(); }

Vyr::GUIInnerFrame* DskLocationOptionButton::GetInnerFrame() const { return innerFrame_.GetAs<Vyr::GUIInnerFrame>(); }

Vyr::GUISpriteWidget* DskLocationOptionButton::GetBackgroundGlow() const {
  return backgroundGlow_.GetAs<Vyr::GUISpriteWidget>();
}

DskLocationOptionPlayerIcons* DskLocationOptionButton::GetPlayerIcons() const {
  return playerIcons_.GetAs<DskLocationOptionPlayerIcons>();
}

// Falls back to the widget's own id while there is no inner button, as before Setup; SetEventId
// makes the same choice, so the two stay in step.
int32_t DskLocationOptionButton::GetEventId() {
  Vyr::GUIWidget* inner = GetInnerButton();
  return inner ? inner->GetEventId() : Vyr::GUIWidget::GetEventId();
}

void DskLocationOptionButton::SetEventId(int32_t id) {
  if (Vyr::GUIWidget* inner = GetInnerButton())
    inner->SetEventId(id);
  else
    Vyr::GUIWidget::SetEventId(id);
}

void DskLocationOptionButton::SetState(uint8_t state) {
  // A state from an unknown save reads as one the player cannot take.
  if (state > STATE_USED) state = STATE_UNAVAILABLE;
  // Only an available option leaves the inner button enabled; UpdateWidget checks this as well as
  // the state before it accepts the hotkey.
  if (auto* button = Vyr::Cast<Vyr::GUIButton>(GetInnerButton())) button->SetEnabled(state == STATE_AVAILABLE);
  if (Vyr::GUISpriteWidget* glow = GetBackgroundGlow()) {
    const uint32_t alpha = state == STATE_USED ? kUsedGlowAlpha : 0;
    // Replaces only the top byte, the alpha, and keeps the glow's own colour. The glow shows for a
    // used option and is fully transparent otherwise.
    glow->SetColor(Vyr::Color((glow->GetColor().argb & 0x00FFFFFFu) | (alpha << 24)));
  }
  // Grey is the starting point and is what a used option keeps throughout. An unavailable one
  // differs from it only in its title colour.
  uint32_t frame = kGrey, title = kGrey, text = kGrey;
  if (state == STATE_AVAILABLE) {
    frame = kAvailableFrame;
    title = kAvailableTitle;
    text = kAvailableFrame;
  } else if (state == STATE_UNAVAILABLE) {
    title = kUnaffordableTitle;
  }
  if (Vyr::GUIInnerFrame* inner = GetInnerFrame()) inner->SetColor(Vyr::Color(frame));
  // The texts of an option that cannot be taken are drawn through the dimming tint.
  auto tinted = [state](uint32_t colour) {
    return state == STATE_AVAILABLE ? Vyr::Color(colour) : Vyr::Color::Modulate(Vyr::Color(colour), Vyr::Color(kDimmedTint));
  };
  if (Vyr::GUITextWidget* label = GetTitleLabel()) label->SetColor(tinted(title));
  if (Vyr::GUITextWidget* label = GetDescriptionLabel()) label->SetColor(tinted(text));
  state_ = state;
}

void DskLocationOptionButton::SetItems(DskLocationItemList items) {
  items_ = std::move(items);
  RefreshDescription();
}

// Builds the title from the action's current price and the payment last given to SetPayment.
// Without an action or its kind the label keeps the text it has.
void DskLocationOptionButton::RefreshTitle() {
  if (!GetTitleLabel()) {
    return Vyr::Fail<void>("LocationOptionButton: missing title label");
  }
  DskLocationActionInstance* action = action_.Get();
  DskLocationAction* kind = action ? action->action.Get() : nullptr;
  if (!kind) return;
  const int16_t price = action->GetCurrentPrice();
  if (!action->free && price > 0) {
    std::string suffix;
    // The HP is named before the option is taken: the payment comes only once it is done.
    const int32_t gems = std::clamp<int32_t>(gemstones_, 0, price);
    // Three forms: gemstones and HP together, HP alone when no gemstones go towards it, and
    // otherwise the plain price. With 30 gemstones and 5 HP against a price of 50, the first form
    // is filled with 30 and 5.
    if (hpPrice_ > 0 && gems > 0) {
      suffix = Vyr::FormatString(OrvLocalizedText(kHpPriceText), 2, std::to_string(gems), std::to_string(hpPrice_));
    } else if (hpPrice_ > 0) {
      suffix = Vyr::FormatString(OrvLocalizedText(kHpOnlyPriceText), 1, std::to_string(hpPrice_));
    } else {
      char text[32];
      std::snprintf(text, sizeof text, " (-%d\\s@)", price);
      suffix = text;
    }
    // The title is already translated and has the price attached, so the label must not look it up
    // in the text table again.
    SetTitle(OrvLocalizedText(kind->GetTitleId()) + suffix, false);
  } else {
    SetTitle(kind->GetTitleId(), true);
  }
}

void DskLocationOptionButton::SetPayment(int32_t gemstones, int32_t hp) {
  // Unchanged values return early, so repeated calls with the same payment do not rebuild the
  // title.
  if (gemstones == gemstones_ && hp == hpPrice_) return;
  gemstones_ = gemstones;
  hpPrice_ = hp;
  RefreshTitle();
}

void DskLocationOptionButton::SetTitle(const std::string& text, bool isTextId) {
  Vyr::GUITextWidget* title = GetTitleLabel();
  if (!title) {
    return Vyr::Fail<void>("LocationOptionButton: missing title label");
  }
  title->SetUseTable(isTextId);
  title->SetLabel(text);
}

void DskLocationOptionButton::RefreshDescription() {
  // Cleared first: without a label the update would otherwise log the error on every frame.
  descriptionOutdated_ = 0;
  Vyr::GUITextWidget* label = GetDescriptionLabel();
  if (!label) {
    return Vyr::Fail<void>("LocationOptionButton: missing description label");
  }
  label->SetUseTable(false);
  if (!descriptionIsTextId_) {
    label->SetLabel(descriptionText_);
    return;
  }
  // When the items cannot be formatted into the main text, the result is empty and the alternative
  // description is shown instead, itself either a text id or finished text. The label's table
  // lookup is off because the translation happens here.
  std::optional<std::string> text =
      DskLocationTextHelpers::FormatWithObjects(OrvLocalizedText(descriptionText_), items_);
  if (!text) text = alternativeIsTextId_ ? OrvLocalizedText(alternativeDescriptionText_) : alternativeDescriptionText_;
  label->SetLabel(*text);
}

void DskLocationOptionButton::ShowItemTooltips() {
  // One flagged item is enough to open the tooltips, and then the chain takes in the unflagged
  // items too. Parameter objects and empty entries are left out.
  const bool any = std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item.secondFlag; });
  if (!any) return;
  std::vector<Vyr::Object*> chain;
  for (const DskLocationOptionObject& item : items_)
    if (item.object && !Vyr::Cast<ParamObject>(item.object.Get())) chain.push_back(item.object.Get());
  const Vyr::Point3D<float> at = GetAbsolutePosition();
  // Ten units above the button's top edge, used for both the left and the right anchor: a button
  // at y 200 gives 190.
  const int top = static_cast<int>(at.y - 10);
  DskTooltips::ShowItemTooltips(chain, tooltipCache_, true, static_cast<int>(at.x), top,
                                static_cast<int>(at.x + GetSize().x), top);
}

int DskLocationOptionButton::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Keeps the button alive until the method returns, even if handling the activation drops the
  // last other reference to it.
  Vyr::StrongRef<DskLocationOptionButton> held(this);
  if (descriptionOutdated_) RefreshDescription();
  const bool over = IsMouseOver(offset);
  if (over) {
    // The time stops at the delay, so the tooltips are requested again on every frame while the
    // pointer stays; leaving the button starts the wait from zero.
    itemHoverTime_ = std::min(itemHoverTime_ + static_cast<float>(dt), kTooltipDelay);
    if (itemHoverTime_ >= kTooltipDelay) ShowItemTooltips();
  } else {
    itemHoverTime_ = 0;
  }
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  focusHighlight_ = over && input.IsPadCursor();
  auto* button = Vyr::Cast<Vyr::GUIButton>(GetInnerButton());
  // The hotkey sends the same kind of activation event as the inner button, with its id, through
  // this widget's ProcessEvent. The base update is skipped for that frame.
  if (button && button->IsEnabled() && state_ == STATE_AVAILABLE && hotkey != 0 && input.IsKeyPressed(hotkey)) {
    Vyr::Event activated(&Vyr::GUIEventActivated, button->GetEventId(), button);
    return ProcessEvent(&activated);
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskLocationOptionButton::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  Vyr::StrongRef<DskLocationOptionButton> held(this);
  Vyr::GUIWidget* inner = GetInnerButton();
  if (focusHighlight_ && inner) {
    // The outline needs this widget's own position added to the parent's offset, and it is drawn
    // before the children so that they lie over it.
    const Vyr::Point3D<float> at = {offset.x + position_.x, offset.y + position_.y, offset.z + position_.z};
    DskGamepadHelpers::DrawButtonOutline(inner, dt, at, param);
  }
  // The price's gemstone sits in the title line at the title's size.
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  ScopedSpriteInfoScale gemScale(sprites ? sprites->GetSpriteTable() : nullptr);
  gemScale.Scale(std::vector<std::string_view>{kPriceIconCode}, DskGUIHelpers::IsLargeTextInterface() ? 1.1f : 0.85f);
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  Vyr::GUIInnerFrame* frame = GetInnerFrame();
  const float highlight = inner ? inner->GetHighlight() : 0;
  if (frame && highlight != 0) {
    // The frame again, added over itself as the button lights up under the pointer.
    const int alpha = std::clamp(static_cast<int>(highlight * kHighlightAlphaScale), 0, 255);
    // The constant colour is shared render state, so it is saved here and put back after the extra
    // pass; the blend mode is set back to normal rather than to a saved value.
    const uint32_t constant = DX8::GraphicsState.constantColor;
    DX8::SetBlendMode(kBlendAdditive);
    DX8::SetConstantColor((static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu);
    // The frame is drawn relative to the inner button's absolute position, not to the offset
    // passed in.
    frame->RenderWidget(dt, inner->GetAbsolutePosition(), param);
    DX8::SetBlendMode(kBlendNormal);
    DX8::SetConstantColor(constant);
  }
  return result;
}
