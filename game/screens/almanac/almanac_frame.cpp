/*
 * Runs the paper frame from opening to closing. StartContentThread starts a worker that gathers
 * the data; UpdateWidget polls it and, once it has stopped, builds the section widgets, drops the
 * worker and tells the parents. From then on ShowSection picks from sections_, which keeps the
 * widgets alive while at most one of them is in the frame. The close button only sends a back
 * request upwards; the frame itself leaves through SwapBack.
 */
#include "game/screens/almanac/almanac_frame.h"

#include <utility>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/core/class_registry.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/thread.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/almanac/almanac_cards.h"
#include "game/screens/almanac/almanac_cards_widget.h"
#include "game/screens/almanac/almanac_cosmetics_widget.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/almanac_screen.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/key_shortcuts.h"

using namespace DskAlmanacGuiShared;

VYR_CLASS(DskAlmanacFrame, DskGUIFrame)

DskAlmanacFrame::DskAlmanacFrame(std::string name) : DskGUIFrame(std::move(name)) {}

DskAlmanacFrame::~DskAlmanacFrame() {
  // The worker's destructor joins it before the data it is writing goes.
  delete worker_;
  worker_ = nullptr;
}

void DskAlmanacFrame::StartContentThread(DskCharacterClass* heroClass) {
  auto* worker = new DskAlmanacThread(heroClass);
  // The frame deletes the worker itself, because the data must outlive Run until UpdateWidget has
  // built the sections from it.
  worker->SetDeleteWhenDone(false);
  // Deleting an earlier worker waits for it to finish; with none this does nothing.
  delete worker_;
  worker_ = worker;
  if (!worker_->IsRunning()) worker_->Start();
}

DskAlmanacSectionMap DskAlmanacFrame::BuildSections(const DskAlmanacSectionData& data,
                                                    DskCharacterClass* heroClass) {
  using namespace DskAlmanac;
  using namespace DskAlmanacContent;
  DskAlmanacSectionMap sections;
  sections[ARTIFACTS] = Vyr::AdoptRef(BuildArtifactsSection(data.artifacts));
  sections[COMPANIONS] = Vyr::AdoptRef(BuildCompanionsSection(data.companions));
  sections[COMPLETION] = Vyr::AdoptRef(BuildCompletionSection(data.completion));
  sections[COSMETICS] = Vyr::AdoptRef(BuildCosmeticsSection(data.cosmetics));
  sections[CARDS] = Vyr::AdoptRef(BuildCardsSection(data.cards, heroClass));
  return sections;
}

void DskAlmanacFrame::BindWidgets() {
  close_ = Vyr::AdoptRef(GetWidgetOrCreateButton(this, "Close"));
  close_->SetEventId(DskAlmanac::kCloseId);
  spinner_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(this, "Spinner"));
}

void DskAlmanacFrame::HideCurrentSection() {
  // The widget only leaves the frame; sections_ still holds it for the next time it is chosen.
  if (current_) RemoveObject(current_.Get(), ABOVE_PAPER);
}

void DskAlmanacFrame::ShowSection(int32_t section) {
  if (GetState() == DISAPPEARING) return;
  // Has to come before current_ changes, or the old widget would stay on the paper.
  HideCurrentSection();
  auto it = sections_.find(section);
  // An unknown section, or one asked for before the sections are built, leaves the paper empty and
  // sets just the title.
  current_ = it != sections_.end() ? it->second : Vyr::StrongRef<Vyr::GUIWidget>();
  if (current_) InsertObject(current_.Get(), ABOVE_PAPER, 1);
  SetLabel(DskAlmanac::SectionTitle(section));
}

int DskAlmanacFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (ActivationId(event) != DskAlmanac::kCloseId) return DskGUIFrame::ProcessEvent(event);
  // Keeps the frame alive through the event, since a parent may let go of it and it is still used
  // afterwards.
  Vyr::StrongRef<DskAlmanacFrame> held(this);
  Vyr::Event back(&Vyr::GUIEventActivated, kBackRequestId, this);
  SendEventToParents(&back);
  HideCurrentSection();
  return 0;
}

void DskAlmanacFrame::SwapBack(bool keep) {
  HideCurrentSection();
  if (close_) close_->SetEnabled(false);
  // Named outright, so an override in DskGUIFrame would not run.
  Vyr::GUIFrame::SwapBack(keep);
}

int DskAlmanacFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (spinner_) spinner_->SetRotation(spinner_->GetRotation() + dt);
  if (worker_ && !worker_->IsRunning()) {
    if (spinner_) spinner_->DetachFromParents();
    // The builders read the worker's data by reference, so the worker goes only afterwards. The
    // null pointer then keeps this branch from running again.
    sections_ = BuildSections(worker_->GetData(), worker_->GetHeroClass());
    delete worker_;
    worker_ = nullptr;
    SetUseTable(true);
    Vyr::StrongRef<DskAlmanacFrame> held(this);
    Vyr::Event ready(&DskAlmanacEventContentReady, 0, this);
    // The screen answers by calling ShowSection at once, so sections_ must be filled by now.
    SendEventToParents(&ready);
  }
  if (close_) DskGamepadHelpers::UpdatePadSprite(close_.Get());
  return DskGUIFrame::UpdateWidget(dt, offset);
}
