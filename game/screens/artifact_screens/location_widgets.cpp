#include "game/screens/artifact_screens/location_widgets.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "dungeon/gui/scoped_sprite_info.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/artifact_screens/location_text_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_class_instance.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/localized_text.h"

const char DskLocationEventOptionChosen = 0;

VYR_CLASS(DskLocationOptionPlayerIcons, OrvWidgetGrid)

VYR_CLASS(DskLocationOptionButton, Vyr::GUIWidget)

VYR_CLASS(DskLocationWidget, Vyr::GUIWidget)

namespace {

constexpr int32_t kBlendNormal = 1, kBlendAdditive = 2;
constexpr float kHighlightAlphaScale = 128;
constexpr float kIconCorner = 4;

template <class T>
T* FindChild(Vyr::Object* owner, const char* name) {
  return owner ? Vyr::Cast<T>(owner->FindObject(name, T::StaticClass())) : nullptr;
}

void InsertChild(Vyr::Object* parent, Vyr::Object* child) {
  if (parent->InsertObject(child, Vyr::GUIWidget::WIDGETS, 1) == Vyr::VYR_GROUP_NONE)
    Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
}

// What an option shows when no package has its frame: an empty button with an empty title and
// description, so the texts still have their labels.
Vyr::StrongRef<Vyr::GUIWidget> OptionStandIn() {
  Vyr::StrongRef<Vyr::GUIWidget> button(new Vyr::GUIButton("button"));
  InsertChild(button.Get(), new Vyr::GUITextWidget("title", ""));
  InsertChild(button.Get(), new Vyr::GUITextWidget("description", ""));
  return button;
}

}  // namespace

// ---- player icons ----

DskLocationOptionPlayerIcons::DskLocationOptionPlayerIcons(std::string name)
    : OrvWidgetGrid(std::move(name), {0, 0, 0}, 250, 250) {
  SetSize({120, 34});
  SetDirection(ROWS_FIRST);
  SetHorizontalAlignment(2);
  SetVerticalAlignment(1);
  SetSpacing(4, 4);
  SetMinCellSize(32);
  SetMaxCellSize(32);
}

void DskLocationOptionPlayerIcons::AddPlayerIcon(Vyr::Texture* texture, uint32_t spriteId,
                                                 const std::string& playerName) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kIconFile, true));
  Vyr::StrongRef<Vyr::GUIWidget> icon = Vyr::AdoptRef(DskGUIHelpers::LoadWidgetFromFile(file.Get()));
  if (!icon) icon = new Vyr::GUIWidget("player_icon");
  auto* image =
      Vyr::Cast<Vyr::GUISpriteWidget>(icon->FindObjectByPath("button/image", '/', Vyr::GUISpriteWidget::StaticClass()));
  if (image) {
    image->SetTexture(texture);
    image->SetSpriteId(spriteId);
  }
  icon->SetTooltipText(playerName);
  InsertObject(icon.Get(), WIDGETS, 1);
}

// ---- option button ----

DskLocationOptionButton::DskLocationOptionButton(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskLocationOptionButton::~DskLocationOptionButton() = default;

void DskLocationOptionButton::Setup(DskLocationActionInstance* action, int32_t index) {
  Vyr::StrongRef<Vyr::GUIWidget> root = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kFrameFile));
  if (!root) root = OptionStandIn();
  root->SetPosition({0, 0, 0});
  root->SetEventId(index);
  InsertChild(this, root.Get());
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
  descriptionOutdated_ = 1;
  items_.reserve(4);

  auto* icons = new DskLocationOptionPlayerIcons("player_icons");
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
  if (auto* button = Vyr::Cast<Vyr::GUIButton>(GetInnerButton())) button->SetEnabled(state == STATE_AVAILABLE);
  if (Vyr::GUISpriteWidget* glow = GetBackgroundGlow()) {
    const uint32_t alpha = state == STATE_USED ? kUsedGlowAlpha : 0;
    glow->SetColor(Vyr::Color((glow->GetColor().argb & 0x00FFFFFFu) | (alpha << 24)));
  }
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
    if (hpPrice_ > 0 && gems > 0) {
      suffix = Vyr::FormatString(OrvLocalizedText(kHpPriceText), 2, std::to_string(gems), std::to_string(hpPrice_));
    } else if (hpPrice_ > 0) {
      suffix = Vyr::FormatString(OrvLocalizedText(kHpOnlyPriceText), 1, std::to_string(hpPrice_));
    } else {
      char text[32];
      std::snprintf(text, sizeof text, " (-%d\\s@)", price);
      suffix = text;
    }
    SetTitle(OrvLocalizedText(kind->GetTitleId()) + suffix, false);
  } else {
    SetTitle(kind->GetTitleId(), true);
  }
}

void DskLocationOptionButton::SetPayment(int32_t gemstones, int32_t hp) {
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
  std::optional<std::string> text =
      DskLocationTextHelpers::FormatWithObjects(OrvLocalizedText(descriptionText_), items_);
  if (!text) text = alternativeIsTextId_ ? OrvLocalizedText(alternativeDescriptionText_) : alternativeDescriptionText_;
  label->SetLabel(*text);
}

void DskLocationOptionButton::ShowItemTooltips() {
  const bool any = std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item.secondFlag; });
  if (!any) return;
  std::vector<Vyr::Object*> chain;
  for (const DskLocationOptionObject& item : items_)
    if (item.object && !Vyr::Cast<ParamObject>(item.object.Get())) chain.push_back(item.object.Get());
  const Vyr::Point3D<float> at = GetAbsolutePosition();
  const int top = static_cast<int>(at.y - 10);
  DskTooltips::ShowItemTooltips(chain, tooltipCache_, true, static_cast<int>(at.x), top,
                                static_cast<int>(at.x + GetSize().x), top);
}

int DskLocationOptionButton::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskLocationOptionButton> held(this);
  if (descriptionOutdated_) RefreshDescription();
  const bool over = IsMouseOver(offset);
  if (over) {
    itemHoverTime_ = std::min(itemHoverTime_ + static_cast<float>(dt), kTooltipDelay);
    if (itemHoverTime_ >= kTooltipDelay) ShowItemTooltips();
  } else {
    itemHoverTime_ = 0;
  }
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  focusHighlight_ = over && input.IsPadCursor();
  auto* button = Vyr::Cast<Vyr::GUIButton>(GetInnerButton());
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
    const uint32_t constant = DX8::GraphicsState.constantColor;
    DX8::SetBlendMode(kBlendAdditive);
    DX8::SetConstantColor((static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu);
    frame->RenderWidget(dt, inner->GetAbsolutePosition(), param);
    DX8::SetBlendMode(kBlendNormal);
    DX8::SetConstantColor(constant);
  }
  return result;
}

// ---- column ----

DskLocationWidget::DskLocationWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskLocationWidget::~DskLocationWidget() = default;

void DskLocationWidget::SetLocation(DskLocationClassInstance* location, int32_t usableOptionCount) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kFrameFile, true));
  Vyr::StrongRef<DskPaperWidget> root = Vyr::AdoptRef(DskPaperWidget::LoadFromFile(file.Get()));
  // Without the frame the column's own children stand for the frame's.
  Vyr::GUIWidget* frame = this;
  if (root) {
    root->SetPosition({0, 0, 0});
    InsertChild(this, root.Get());
    SetSize(root->GetSize());
    frame = root.Get();
  }
  DskLocationClass* cls = location ? location->locationClass.Get() : nullptr;
  if (auto* name = FindChild<Vyr::GUITextWidget>(frame, "Name"); name && cls) {
    name->SetUseTable(true);
    name->SetLabel(cls->GetTextId());
  }
  auto* background = FindChild<Vyr::GUISpriteWidget>(frame, "Background");
  background_ = background;
  if (background && cls) background->SetSpriteId(cls->backSpriteEnabled);

  Vyr::GUIWidget* options = FindChild<Vyr::GUIWidget>(frame, "Options");
  if (!options) options = frame;
  float y = DskGUIHelpers::IsLargeTextInterface() ? kLargeOptionsTop : 0;
  optionButtons_.clear();
  if (location) {
    for (size_t i = 0; i < location->actions.size(); ++i) {
      auto* button = new DskLocationOptionButton("Option" + std::to_string(i));
      button->Setup(location->actions[i].Get(), static_cast<int32_t>(i));
      button->SetState(DskLocationOptionButton::STATE_AVAILABLE);
      InsertChild(options, button);
      optionButtons_.emplace_back(button);
      const Vyr::Point2D<float> size = button->GetSize();
      button->SetPosition({(options->GetSize().x - size.x) * 0.5f, y, 0});
      y += size.y + kOptionGap;
    }
  }
  location_ = location;
  remainingUses_ = usableOptionCount;
  usableOptionCount_ = usableOptionCount;
  // A column that may use no option is closed from the start.
  if (usableOptionCount <= 0) Close();
}

std::vector<DskLocationOptionButton*> DskLocationWidget::GetOptionButtons() const {
  std::vector<DskLocationOptionButton*> buttons;
  for (const Vyr::WeakRef& ref : optionButtons_)
    if (auto* button = ref.GetAs<DskLocationOptionButton>()) buttons.push_back(button);
  return buttons;
}

std::vector<IDskLocationOption*> DskLocationWidget::GetOptions() const {
  const std::vector<DskLocationOptionButton*> buttons = GetOptionButtons();
  return std::vector<IDskLocationOption*>(buttons.begin(), buttons.end());
}

Vyr::GUISpriteWidget* DskLocationWidget::GetBackground() const { return background_.GetAs<Vyr::GUISpriteWidget>(); }

void DskLocationWidget::Refresh(DskLocationGenerationContext& context) {
  if (!location_ || location_->closed) return;
  for (DskLocationOptionButton* button : GetOptionButtons()) {
    DskLocationActionInstance* action = button->GetAction();
    DskLocationActionType* type = action && action->action ? action->action->GetActionType() : nullptr;
    if (type && button->GetState() != DskLocationOptionButton::STATE_USED) {
      type->Refresh(context, button->items_);
    }
    const bool available = action && action->usable && action->CanAfford(context.hero) && type &&
                           type->IsAvailable(context.hero, button->GetItems());
    if (button->GetState() == DskLocationOptionButton::STATE_UNAVAILABLE && available)
      button->SetState(DskLocationOptionButton::STATE_AVAILABLE);
    else if (button->GetState() == DskLocationOptionButton::STATE_AVAILABLE && !available)
      button->SetState(DskLocationOptionButton::STATE_UNAVAILABLE);
    // Only an option the hero can take names its HP.
    const bool open = available && context.hero && button->GetState() != DskLocationOptionButton::STATE_USED;
    const int32_t gems = open ? context.hero->GetCharParam(CP_GEMSTONES) : 0;
    button->SetPayment(gems, open ? action->GetHpPrice(context.hero, button->GetItems(), gems) : 0);
    button->RefreshDescription();
  }
}

void DskLocationWidget::MarkOptionUsed(DskLocationActionInstance* action) {
  if (action)
    for (DskLocationOptionButton* button : GetOptionButtons())
      if (button->GetAction() == action) {
        button->SetState(DskLocationOptionButton::STATE_USED);
        // Paid: the title goes back to the plain price.
        button->SetPayment(0, 0);
      }
  --remainingUses_;
  // At or below zero: a count that started at zero or below closes too.
  if (remainingUses_ > 0) return;
  Close();
}

void DskLocationWidget::Close() {
  if (location_) location_->closed = 1;
  for (DskLocationOptionButton* button : GetOptionButtons())
    if (button->GetState() == DskLocationOptionButton::STATE_AVAILABLE)
      button->SetState(DskLocationOptionButton::STATE_CLOSED);
  Vyr::GUISpriteWidget* background = GetBackground();
  if (background && location_ && location_->locationClass)
    background->SetSpriteId(location_->locationClass->backSpriteDisabled);
}

DskLocationWidgetState DskLocationWidget::SaveState() const {
  DskLocationWidgetState state;
  if (location_ && location_->locationClass) state.locationName = location_->locationClass->GetName();
  state.maxUses = usableOptionCount_;
  state.usesLeft = remainingUses_;
  for (DskLocationOptionButton* button : GetOptionButtons()) {
    state.optionStates.push_back(button->GetState());
    state.optionObjects.push_back(button->GetItems());
    const DskLocationActionInstance* action = button->GetAction();
    state.optionPrices.push_back(action ? action->price : 0);
    state.optionPriceAdditions.push_back(action ? action->extraPrice : 0);
    state.optionFreeFlags.push_back(action ? action->free : 0);
    state.optionSecondFlags.push_back(action ? action->usable : 0);
  }
  return state;
}

int DskLocationWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  const int32_t index = static_cast<Vyr::Event*>(event)->param;
  if (index < 0 || static_cast<size_t>(index) >= optionButtons_.size()) return 1;
  Vyr::StrongRef<DskLocationWidget> held(this);
  Vyr::Event chosen(&DskLocationEventOptionChosen, index, this);
  SendEventToParents(&chosen);
  return 0;
}
