#include "game/run_screens/card_upgrade_frame.h"

#include <algorithm>

#include "engine/core/property.h"
#include "engine/gui/button.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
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
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskCardUpgradeFrame, "DskCardUpgradeFrame", &Vyr::NamedFactoryOf<DskCardUpgradeFrame>,
                    &Vyr::DefaultFactoryOf<DskCardUpgradeFrame>, nullptr, &RegisterProperties,
                    VYR_BASE(DskCardUpgradeFrame, Vyr::GUIFrame))

const char DskCardUpgradeChosenEventKind = 0;

DskCardUpgradeChosenEvent::DskCardUpgradeChosenEvent(int32_t eventId, Vyr::Object* window)
    : Vyr::Event(&DskCardUpgradeChosenEventKind, eventId, window) {}

DskCardUpgradeChosenEvent::~DskCardUpgradeChosenEvent() = default;

DskCardUpgradeFrame::DskCardUpgradeFrame(std::string name) : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true) {}

DskCardUpgradeFrame::DskCardUpgradeFrame(Mode mode) : DskCardUpgradeFrame(std::string("Card upgrade")) {
  mode_ = mode;
}

DskCardUpgradeFrame::~DskCardUpgradeFrame() = default;

std::deque<Vyr::StrongRef<DskCardClass>>& DskCardUpgradeFrame::History() {
  static std::deque<Vyr::StrongRef<DskCardClass>> history;
  return history;
}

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
  if (mode_ == MODE_UPGRADE)
    std::erase_if(candidates, [](const DskCardClass* upgrade) { return !DskUnlocks::IsCardUnlocked(upgrade); });
  // A view of every upgrade may name a config without a live card; such a slot cannot be shown.
  std::erase(candidates, nullptr);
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
  if (mode_ == MODE_VIEW) {
    SetLabel("almanac_upgrade_frame");
    if (cancelButton_) cancelButton_->SetLabel("almanac_close");
  }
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
  box->AddObserver(this);
  messageBox_ = box.Get();
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->AddOverlay(box.Get());
}

void DskCardUpgradeFrame::Finish(DskCardClass* chosen) {
  Vyr::StrongRef<DskCardUpgradeFrame> held(this);
  DskCardUpgradeChosenEvent event(GetEventId(), this);
  event.cardInstance = cardInstance_.Get();
  event.baseClass = cardInstance_ && cardInstance_->GetCardClass() ? cardInstance_->GetCardClass() : baseClass_.Get();
  event.chosenClass = chosen;
  History().clear();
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
    if (e->sender && e->sender == messageBox_.Get()) {
      messageBox_ = nullptr;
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
