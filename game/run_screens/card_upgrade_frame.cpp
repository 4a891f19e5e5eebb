/*
 * Shows a card beside the cards it can become and reports the player's choice to observers.
 * SetCard or SetCardInstance gathers the candidates, and Init builds the window from a layout
 * chosen by their number. A pick, a cancel that needs no confirmation and an accepted confirmation
 * box all end in Finish, which sends one event and closes the window. The card widgets live in a
 * group of their own, so UpdateWidget and RenderWidget drive them in addition to the base frame.
 */
#include "game/run_screens/card_upgrade_frame.h"

#include <algorithm>

#include "engine/core/property.h"
#include "engine/gui/button.h"
#include "engine/storage/file.h"
#include "engine/gui/sprite_widget.h"
#include "engine/storage/root.h"
#include "game/battle_gui/battle/battle_frame.h"
#include "game/battle_gui/cards/card_set_widget.h"
#include "game/battle_gui/cards/card_widget.h"
#include "game/battle_gui/cards/card_widget_binding.h"
#include "game/content/card_class.h"
#include "game/content/card_instance.h"
#include "game/run_screens/unlock_data.h"
#include "game/screens/common_gui.h"
#include "game/screens/gui_frame.h"
#include "game/screens/message_box.h"
#include "launcher/gui/gui_utils.h"

namespace {

void RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("AppObjects", DskCardUpgradeFrame::APP_OBJECTS, Vyr::AppObject::StaticClass()));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskCardUpgradeFrame, "DskCardUpgradeFrame", &Vyr::NamedFactoryOf<DskCardUpgradeFrame>,
                    &Vyr::DefaultFactoryOf<DskCardUpgradeFrame>, nullptr, &RegisterProperties,
                    VYR_BASE(DskCardUpgradeFrame, Vyr::GUIFrame))

const char DskCardUpgradeChosenEventKind = 0;

// Events are told apart by the address of their kind constant, so its value of 0 carries no
// meaning.
DskCardUpgradeChosenEvent::DskCardUpgradeChosenEvent(int32_t eventId, Vyr::Object* window)
    : Vyr::Event(&DskCardUpgradeChosenEventKind, eventId, window) {}

DskCardUpgradeChosenEvent::~DskCardUpgradeChosenEvent() = default;

// These members are defined here because the header only forward-declares the card and sprite
// widgets, whose full types the strong references need when they are copied or released.
DskCardUpgradeFrame::UpgradeSlot::UpgradeSlot() = default;
DskCardUpgradeFrame::UpgradeSlot::UpgradeSlot(const UpgradeSlot&) = default;
DskCardUpgradeFrame::UpgradeSlot& DskCardUpgradeFrame::UpgradeSlot::operator=(const UpgradeSlot&) = default;
DskCardUpgradeFrame::UpgradeSlot::~UpgradeSlot() = default;

DskCardUpgradeFrame::DskCardUpgradeFrame(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true) {
  // Growing the table forgets the groups it listed.
  Vyr::IDynGroup* widgets = GetGroup(WIDGETS);
  Vyr::IDynGroup* objects = GetGroup(OBJECTS);
  SetGroupCount(APP_OBJECTS + 1);
  SetGroup(WIDGETS, widgets);
  SetGroup(OBJECTS, objects);
  // PlaceCard returns a bare pointer after its own reference has gone, so the group's reference
  // keeps a new card alive until the caller stores it.
  appObjects_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(APP_OBJECTS, &appObjects_);
}

DskCardUpgradeFrame::DskCardUpgradeFrame(Mode mode) : DskCardUpgradeFrame(std::string("Card upgrade")) {
  mode_ = mode;
}

// The base clears every group it lists: the card group must go from the table with this object.
DskCardUpgradeFrame::~DskCardUpgradeFrame() { RemoveAllGroups(true); }

std::deque<Vyr::StrongRef<DskCardClass>>& DskCardUpgradeFrame::History() {
  static std::deque<Vyr::StrongRef<DskCardClass>> history;
  return history;
}

// The one-card layout also serves a count of zero, which Init reaches when no candidate survives
// its filters.
const char* DskCardUpgradeFrame::LayoutFor(size_t slots) {
  switch (slots) {
    case 2: return "frames\\card_upgrade\\card_upgrade_wnd_2cards.proto_frm";
    case 3: return "frames\\card_upgrade\\card_upgrade_wnd_3cards.proto_frm";
    default: return "frames\\card_upgrade\\card_upgrade_wnd_1card.proto_frm";
  }
}

void DskCardUpgradeFrame::SetCard(DskCardClass* card) {
  if (!card) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskCardUpgradeFrame::SetCard -> no card class");
    return;
  }
  std::vector<DskCardClass*> candidates;
  if (mode_ == MODE_VIEW) {
    candidates = card->GetUpgrades();
  } else {
    candidates = card->GetAvailableUpgrades();
    std::erase_if(candidates, [](const DskCardClass* upgrade) { return !DskUnlocks::IsCardUnlocked(upgrade); });
  }
  Init(card, std::move(candidates));
}

void DskCardUpgradeFrame::SetCardInstance(DskCardInstance* card) {
  cardInstance_ = card;
  SetCard(card ? card->GetCardClass() : nullptr);
}

void DskCardUpgradeFrame::Init(DskCardClass* card, std::vector<DskCardClass*> candidates) {
  baseClass_ = card;
  // Init can be called directly with any list, so the unlock filter is applied here as well; after
  // SetCard it finds nothing more to remove.
  if (mode_ == MODE_UPGRADE)
    std::erase_if(candidates, [](const DskCardClass* upgrade) { return !DskUnlocks::IsCardUnlocked(upgrade); });
  // A view of every upgrade may name a config without a live card; such a slot cannot be shown.
  std::erase(candidates, nullptr);
  // The count is taken after the filters, so the logged number is that of the candidates that
  // could be shown. Five log an error and shrink to three; none logs an error too and leaves only
  // the base card.
  const size_t n = candidates.size();
  if (n < 1 || n > kMaxSlots)
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskCardUpgradeFrame::Init -> Wrong upgrades count (%d), expected from %d to %d",
                   static_cast<int>(n), 1, static_cast<int>(kMaxSlots));
  candidates.resize(std::min(n, kMaxSlots));
  candidates_.assign(candidates.begin(), candidates.end());

  if (Vyr::StrongRef<Vyr::File> layout(DskGUIHelpers::LoadFrameFile(LayoutFor(candidates_.size()))); layout) {
    const std::string name = GetName();
    Import(0, layout.Get());
    // The layout names its frame; the window keeps its own name.
    SetName(name);
  }
  // The lookup hands over one reference of its own.
  cancelButton_ = GetWidgetOrCreateButton(this, "Bottom/Cancel");
  if (cancelButton_) {
    cancelButton_->Release();
    cancelButton_->SetEventId(kCancelEventId);
  }

  Vyr::StrongRef<Vyr::GUIWidget> baseAnchor =
      Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "UpgradedAnchor"));
  baseCard_ = PlaceCard(card, baseAnchor.Get());
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const std::string slotName = "Upgrade" + std::to_string(i);
    Vyr::StrongRef<Vyr::GUIWidget> anchor =
        Vyr::AdoptRef(GetWidgetOrCreateWidget(this, slotName + "/Anchor"));
    UpgradeSlot slot;
    slot.card = PlaceCard(candidates_[i].Get(), anchor.Get());
    // In upgrade mode the filter has already removed locked cards, so a locked slot can only come
    // up in view mode.
    const bool unlocked = DskUnlocks::IsCardUnlocked(candidates_[i].Get());
    // A new card widget is not selectable: a candidate is, unless it is locked.
    if (CardWidgetCommonProperties* flags = slot.card ? GetCommonProperties(slot.card.Get()) : nullptr)
      flags->selectable = unlocked;
    if (slot.card && !unlocked) {
      CardWidgetCardProp::RebindWithFirstFlag(slot.card.Get());
      CardWidgetCardProp::RebindWithSecondFlag(slot.card.Get());
    }
    slot.hover = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, slotName + "/Hover"));
    // Clears the alpha byte and keeps the colour, so the hover sprite starts invisible: 0xFF3366CC
    // becomes 0x003366CC.
    slot.hover->SetColor(Vyr::Color(slot.hover->GetColor().argb & 0x00FFFFFFu));
    slot.arrow = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, slotName + "/Arrow"));
    slot.arrow->SetSize({0, 0});
    // The slot is added even when its card could not be made, which keeps slots_ and candidates_
    // in step by index.
    slots_.push_back(std::move(slot));
  }
  if (mode_ == MODE_VIEW) {
    SetLabel("almanac_upgrade_frame");
    if (cancelButton_) cancelButton_->SetLabel("almanac_close");
  }
}

CardWidget* DskCardUpgradeFrame::PlaceCard(DskCardClass* card, Vyr::GUIWidget* anchor) {
  Vyr::StrongRef<CardWidget> widget(CreateCardWidgetForClass(card));
  if (!widget) return nullptr;
  const float size = DskGUIHelpers::IsLargeTextInterface() ? kLargeCardSize : kCardSize;
  cardScale_ = widget->GetScaleForSize(size);
  widget->ZoomTo(cardScale_, 0);
  // Card positions are relative to the window, and RenderWidget adds the window position back.
  // With the window at (300, 200) and an anchor at (450, 260), the card moves to (150, 60).
  const Vyr::Point3D<float> at = anchor->GetAbsolutePosition() - GetPosition();
  widget->MoveTo(at.x, at.y, 0, 0);
  InsertObject(widget.Get(), APP_OBJECTS, 1);
  return widget.Get();
}

void DskCardUpgradeFrame::SetCancelConfirmation(const std::string& textId) {
  confirmOnCancel_ = true;
  cancelText_ = textId;
}

std::vector<DskCardClass*> DskCardUpgradeFrame::GetCandidates() const {
  std::vector<DskCardClass*> shown;
  for (const auto& candidate : candidates_) shown.push_back(candidate.Get());
  return shown;
}

DskMessageBox* DskCardUpgradeFrame::GetMessageBox() const { return messageBox_.GetAs<DskMessageBox>(); }

void DskCardUpgradeFrame::Pick(DskCardClass* card) {
  if (mode_ != MODE_UPGRADE || upgradeChosen_ || !card || card == baseClass_.Get()) return;
  const bool shown = std::any_of(candidates_.begin(), candidates_.end(),
                                 [card](const Vyr::StrongRef<DskCardClass>& shownClass) {
                                   return shownClass.Get() == card;
                                 });
  if (!shown) return;
  // Set before Finish, because observers run inside it: a second pick made from there stops at the
  // first check of this method.
  upgradeChosen_ = true;
  Finish(card);
  History().push_back(Vyr::StrongRef<DskCardClass>(baseClass_.Get()));
}

void DskCardUpgradeFrame::Cancel() {
  if (!confirmOnCancel_) {
    Finish(nullptr);
    return;
  }
  // One box at a time.
  if (messageBox_.Get()) return;
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
  box->SetLabel(kConfirmTitle);
  box->SetUseTable(true);
  box->SetDescription(cancelText_, true);
  box->GetAcceptButton()->SetLabel("wnd_btn_confirm");
  box->GetAcceptButton()->SetUseTable(true);
  box->GetCancelButton()->SetLabel("retire_cancel_label");
  box->GetCancelButton()->SetUseTable(true);
  box->SetButtons(true, true);
  // Nothing is reported yet: the box's answer arrives in ProcessEvent as an accepted or a
  // cancelled event.
  box->AddObserver(this);
  messageBox_ = box.Get();
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->AddOverlay(box.Get());
}

void DskCardUpgradeFrame::Finish(DskCardClass* chosen) {
  // Holds the window through the call, since an observer may drop the last outside reference while
  // SwapBack still has to run.
  Vyr::StrongRef<DskCardUpgradeFrame> held(this);
  DskCardUpgradeChosenEvent event(GetEventId(), this);
  event.cardInstance = cardInstance_.Get();
  // The deck card's present class comes first; baseClass_ fills in when the window was given only
  // a class.
  event.baseClass = cardInstance_ && cardInstance_->GetCardClass() ? cardInstance_->GetCardClass() : baseClass_.Get();
  event.chosenClass = chosen;
  History().clear();
  // The event lives on this stack frame, so an observer that needs the cards later must copy the
  // references out of it.
  NotifyObservers(&event);
  SwapBack(false);
}

int DskCardUpgradeFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &Vyr::GUIEventActivated && e->param == kCancelEventId) {
    Cancel();
    return 0;
  }
  if (event->kind == &DskMessageBoxAcceptedEvent) {
    // The sender is tested for null first: with no box open messageBox_ is null as well, and a
    // report without a sender would match it.
    if (e->sender && e->sender == messageBox_.Get()) {
      messageBox_ = nullptr;
      // A pick made while the box was open has already sent its result, so accepting the box must
      // not send a second one.
      if (!upgradeChosen_) Finish(nullptr);
    }
    return 1;
  }
  if (event->kind == &DskMessageBoxCancelledEvent) {
    // A box being destroyed also reports cancelled, with no sender.
    if (e->sender && e->sender == messageBox_.Get()) messageBox_ = nullptr;
    return 1;
  }
  return Vyr::GUIFrame::ProcessEvent(event);
}

int DskCardUpgradeFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<DskCardUpgradeFrame> held(this);
  // The cards' smoothing and their refresh from the bound instances.
  appObjects_.Update(dt);
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

int DskCardUpgradeFrame::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const int drawn = Vyr::GUIFrame::RenderWidget(dt, offset, param);
  const Vyr::Point3D<float> at = offset + GetPosition();
  // The copy holds strong references, so a card removed from the group while drawing stays alive.
  // Drawing runs from last to first, which leaves the first member on top.
  const std::vector<Vyr::StrongRef<Vyr::AppObject>> cards(appObjects_.Members().begin(), appObjects_.Members().end());
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    if (auto* card = Vyr::Cast<CardWidget>(it->Get()))
      card->Render(dt, at.x, at.y);
    else
      (*it)->Render(dt);
  }
  return drawn;
}
