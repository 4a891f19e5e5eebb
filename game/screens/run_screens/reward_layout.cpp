/*
 * Runs the window that offers a row of rewards and reports the decision to its parents. A Show
 * method, or an opener using SetOffer and PlaceRow, fills the row; the offers, the back button and
 * the confirm box then answer through ProcessEvent. A decision goes through Decide, which only
 * stores the tag, index and payload and sets closing_. UpdateWidget later counts down closeDelay_,
 * sends the stored choice and detaches the window, so the window is not removed in the middle of
 * handling an event.
 */
#include "game/screens/run_screens/reward_layout.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/input_box.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/drawer.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/edges/game_edges.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/rewards/reward_input.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/run_screens/artifact_reward_widget.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "launcher/gui/gui_utils.h"

using namespace DskRewardLayoutShared;

namespace {
constexpr int kKeyEscape = 27;
// Gamepad button 3 backs out like Escape.
constexpr int kPadBack = Vyr::VyrController::BUTTON_B;
// The inert tag a layout holds until a choice is decided.
const char kNoChoice = 0;

bool PadPressed(int button) {
  Vyr::InputState* input = DskRewardInput();
  return input && input->activePad && input->activePad->IsPressed(button);
}

Vyr::Point2D<float> ScreenSize() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return {0, 0};
  const Vyr::GraphicsSettings& settings = root->GetSettings();
  return {static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight())};
}
}  // namespace

namespace DskRewardLayoutShared {

void RegisterRewardLayoutProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskRewardLayoutShared

// The tags are told apart by address, not by value: ProcessEvent compares event->kind with the
// address of a tag, so they can all hold 0, but each needs its own variable.
const char DskGUIEventCardChosen = 0;
const char DskRewardEventLayoutFinished = 0;
const char DskGUIEventArtifactChosen = 0;
const char DskGUIEventCompanionChosen = 0;

VYR_IMPLEMENT_CLASS(DskRewardLayout, "DskRewardLayout", &Vyr::NamedFactoryOf<DskRewardLayout>,
                    &Vyr::DefaultFactoryOf<DskRewardLayout>, nullptr, &RegisterRewardLayoutProperties,
                    VYR_BASE(DskRewardLayout, Vyr::GUIWidget))

float DskRewardOfferMotion::Ease(float v) {
  // Quadratic ease-in and ease-out over 0 to 1; the second half mirrors the first. For v = 0.25, x
  // is 0.5 and the result 0.125; for v = 0.75, x is 1.5 and the result 0.875.
  const float x = 2.0f * v;
  if (x < 1.0f) return 0.5f * x * x;
  return -0.5f * ((x - 1.0f) * (x - 3.0f) - 1.0f);
}

void DskRewardOfferMotion::Advance(float dt, bool over) {
  appear = std::clamp(appear + 2.0f * dt, 0.0f, 1.0f);
  hover = std::clamp(hover + (over ? 4.0f * dt : -3.0f * dt), 0.0f, 1.0f);
}

int DskRewardOfferMotion::DrawScaled(Vyr::GUIWidget* widget, float scale, Vyr::VyrTime dt,
                                     Vyr::Point3D<float> offset, int param) {
  // The transform is shared drawing state, so it is saved here and put back once the children are
  // drawn; otherwise the scale would carry over to whatever is drawn next.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const Vyr::Point3D<float> at = widget->GetPosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  const float cx = offset.x + at.x + size.x / 2, cy = offset.y + at.y + size.y / 2;
  DX8::Translate(cx, cy);
  DX8::Scale(scale, scale);
  DX8::Translate(-cx, -cy);
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(widget, dt, offset, param);
  DX8::SetTransform(saved);
  return result;
}

// ---- the artifact offer

// ---- the window

DskRewardLayout::DskRewardLayout(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {
  pendingType_ = &kNoChoice;
  SetSize(ScreenSize());
  Vyr::StrongRef<Vyr::GUIWidget> background = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kBackgroundFile));
  if (background) {
    background->SetSize(GetSize());
    InsertObject(background.Get(), WIDGETS);
  }
  Vyr::StrongRef<Vyr::GUIWidget> common = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kCommonFile));
  // The title, message and back button are looked up in the common file's tree, or in the window
  // itself when that file did not load.
  Vyr::Object* root = this;
  if (common) {
    common->SetPosition(GetPosition());
    InsertObject(common.Get(), WIDGETS);
    root = common.Get();
  }
  // A missing widget becomes a detached placeholder, so the window never holds null.
  title_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, "title"));
  message_ = Vyr::AdoptRef(GetWidgetOrCreateText(root, "message"));
  backButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(root, "back_btn"));
  UpdatePadVariants();
}

DskRewardLayout::~DskRewardLayout() = default;

DskMessageBox* DskRewardLayout::GetConfirmBox() const { return confirmBox_.GetAs<DskMessageBox>(); }

void DskRewardLayout::UpdatePadVariants() {
  DskGamepadHelpers::UpdatePadLabel(message_.Get());
  DskGamepadHelpers::UpdatePadLabel(backButton_.Get());
}

void DskRewardLayout::SetTitle(const std::string& id) {
  title_->SetLabel(id);
  title_->SetUseTable(true);
}

void DskRewardLayout::SetMessage(const std::string& text) {
  message_->SetLabel(text);
  // An empty text is shown as it is instead of being looked up as a string id.
  message_->SetUseTable(!text.empty());
  DskGamepadHelpers::UpdatePadLabel(message_.Get());
}

void DskRewardLayout::ShowArtifactChoices(const std::vector<DskArtifactClass*>& artifacts) {
  singleArtifact_ = artifacts.size() == 1;
  SetTitle("rewards_spec_title_artifact");
  backButton_->SetEventId(kArtifactBackId);
  rewardIndex_ = 0;
  std::vector<Vyr::GUIWidget*> made;
  // Walking backwards puts the last artifact first in made, so PlaceRow gives it the leftmost
  // place and hotkey '1': A, B, C become C, B, A.
  for (auto it = artifacts.rbegin(); it != artifacts.rend(); ++it) {
    auto* widget = new DskArtifactRewardWidget("artifact");
    widget->SetArtifact(*it);
    made.push_back(widget);
  }
  PlaceRow(made);
}

void DskRewardLayout::SetOffer(int32_t rewardIndex, BackId backId) {
  rewardIndex_ = rewardIndex;
  backButton_->SetEventId(backId);
}

void DskRewardLayout::ShowCardChoices(int32_t rewardIndex, const std::vector<DskCardClass*>& cards) {
  SetTitle("rewards_spec_title_card");
  SetOffer(rewardIndex, kCardBackId);
  std::vector<Vyr::GUIWidget*> made;
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    auto* widget = new DskCardRewardWidget("card");
    widget->SetCard(*it);
    made.push_back(widget);
  }
  PlaceRow(made);
}

void DskRewardLayout::OnCardChosen(Vyr::Object* card) {
  Decide(DskGUIEventCardChosen, card);
  // Decide leaves closeDelay_ alone, so only a taken card waits; the other choices start from 0
  // and go out on the next update that reaches the countdown.
  closeDelay_ = kCardCloseDelay;
  std::vector<Vyr::Object*> children;
  EnumObjects(WIDGETS, children);
  for (Vyr::Object* child : children) {
    auto* offer = Vyr::Cast<DskCardRewardWidget>(child);
    if (!offer) continue;
    const bool taken = card && offer->GetCard() == card;
    if (taken)
      offer->PlayChosenSounds();
    else
      offer->Reject();
    if (IDskRunAnalytics* analytics = GetDskGameEdges().RunAnalytics.Get())
      analytics->StartingCard(offer->GetCard(), taken);
  }
}

void DskRewardLayout::PlaceRow(const std::vector<Vyr::GUIWidget*>& made) {
  if (made.empty()) return;
  const Vyr::Point2D<float> screen = GetSize();
  const Vyr::Point2D<float> size = made.front()->GetSize();
  const float n = static_cast<float>(made.size());
  int32_t hotkey = 1;
  for (size_t k = 0; k < made.size(); ++k) {
    Vyr::GUIWidget* widget = made[k];
    // From the tenth offer on there is no hotkey, since '0' + 10 is no longer a digit; the offer
    // is still placed.
    if (hotkey <= 9) {
      if (auto* artifact = Vyr::Cast<DskArtifactRewardWidget>(widget)) artifact->SetHotkey('0' + hotkey);
      if (auto* card = Vyr::Cast<DskCardRewardWidget>(widget)) card->SetHotkey('0' + hotkey);
      if (auto* companion = Vyr::Cast<DskCompanionRewardWidget>(widget)) companion->SetHotkey('0' + hotkey);
      ++hotkey;
    }
    // With screen.x 1920, three widgets 300 wide and the gap of 100, the first x is (1920 - 300 -
    // 800) * 0.5 = 410, then 810 and 1210. The last one ends at 1510, which leaves 410 on the
    // right as well.
    const float x = (screen.x - size.x - (n - 1) * (size.x + kWidgetGap)) * 0.5f +
                    static_cast<float>(k) * (size.x + kWidgetGap);
    widget->SetPosition({x, (screen.y - size.y) * 0.5f, 0});
    InsertObject(widget, WIDGETS);
    choiceWidgets_.emplace_back(widget);
  }
}

// Records the choice without sending it. Only the address of type is kept, so it must be a tag
// that outlives the window, and payload is held as a raw pointer. A second call replaces the
// first, which is why the back-out paths check closing_ before calling.
void DskRewardLayout::Decide(const char& type, Vyr::Object* payload) {
  pendingType_ = &type;
  pendingId_ = rewardIndex_;
  pendingPayload_ = payload;
  closing_ = true;
}

void DskRewardLayout::OpenConfirmBox() {
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
  box->SetLabel("adventure_screen_confirm_title");
  box->SetUseTable(true);
  box->SetDescription("adventure_location_snatch_confirm_msg", true);
  box->GetAcceptButton()->SetLabel("wnd_btn_confirm");
  box->GetAcceptButton()->SetUseTable(true);
  box->GetCancelButton()->SetLabel("retire_cancel_label");
  box->GetCancelButton()->SetUseTable(true);
  box->SetButtons(true, true);
  box->AddObserver(this);
  // This reference is weak, so the window does not keep the box alive; that is left to the common
  // screen it is inserted into. Observing the box is what brings its answer to ProcessEvent.
  confirmBox_ = box.Get();
  if (IDskCommonScreen* common = GetDskScreenEdges().CommonScreen.Get()) common->InsertElement(box.Get());
}

void DskRewardLayout::Back() {
  if (singleArtifact_) {
    // One box at a time: a second Escape while it is open is its own to answer.
    if (!confirmBox_.IsAlive() && !closing_) OpenConfirmBox();
    return;
  }
  CloseWithoutChoice();
}

void DskRewardLayout::CloseWithoutChoice() {
  // Protects a card already taken: during its 1.5 s delay a back-out would otherwise replace the
  // payload with null.
  if (closing_) return;
  Decide(DskGUIEventCardChosen, nullptr);
}

int DskRewardLayout::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &DskGUIEventCardChosen) {
    OnCardChosen(e->sender);
    return 0;
  }
  if (event->kind == &DskGUIEventArtifactChosen || event->kind == &DskGUIEventCompanionChosen) {
    // pendingPayload_ is a raw pointer; this reference keeps the sender alive until the choice is
    // sent.
    sender_ = e->sender;
    Decide(*static_cast<const char*>(event->kind), e->sender);
    return 0;
  }
  if (event->kind == &Vyr::GUIEventActivated) {
    if (e->param == kArtifactBackId || e->param == kCardBackId || e->param == kCompanionBackId) Back();
    return 0;
  }
  if (event->kind == &DskMessageBoxAcceptedEvent) {
    if (e->sender && e->sender == confirmBox_.Get() && !closing_) Decide(DskGUIEventCardChosen, nullptr);
    return 1;
  }
  if (event->kind == &DskMessageBoxCancelledEvent) {
    // Forgetting the box lets the next Back open a new one, even if the cancelled box still
    // exists.
    if (e->sender && e->sender == confirmBox_.Get()) confirmBox_.Reset();
    return 0;
  }
  return 1;
}

int DskRewardLayout::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // DetachFromParents may drop the last outside reference, so this one keeps the window alive
  // until the method returns.
  Vyr::StrongRef<DskRewardLayout> held(this);
  UpdatePadVariants();
  Vyr::InputState* input = DskRewardInput();
  if (input && DskRewardKeysFree() && (input->IsKeyPressed(kKeyEscape) || PadPressed(kPadBack))) Back();
  // A child that chose stops this update; the choice goes out on the next one.
  if (Vyr::GUIWidget::UpdateWidget(dt, offset) == 0) return 0;
  if (!closing_) return 1;
  // With a delay of 1.5 s and updates of 0.5 s the value goes 1.0, 0.5, 0, and the choice is sent
  // on the third update.
  closeDelay_ -= static_cast<float>(dt);
  if (closeDelay_ > 0) return 1;
  Vyr::Event choice(pendingType_, pendingId_, pendingPayload_);
  // Sent before detaching, because afterwards there would be no parent to receive it.
  SendEventToParents(&choice);
  DetachFromParents();
  return 0;
}
