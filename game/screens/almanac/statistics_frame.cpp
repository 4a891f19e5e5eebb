/*
 * Runs the statistics menu: it loads the frame layout, gives the buttons their ids and turns their
 * activations into actions. Back closes the menu, while a section button sends a request to the
 * parents, which decide what to open. Buttons missing from the layout stay null and are skipped.
 */
#include "game/screens/almanac/statistics_frame.h"

#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/file.h"
#include "launcher/gui/gui_utils.h"

// The address of this variable identifies the event; its value is not used. The extern declaration
// in the header gives the constant external linkage, so the same address is seen everywhere.
const char DskStatisticsEvent = 0;

namespace {

// The widget at the path below the frame, or null.
Vyr::StrongRef<Vyr::GUIWidget> Find(Vyr::Object* root, const char* path) {
  return Vyr::StrongRef<Vyr::GUIWidget>(Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(root, path)));
}

// If the file cannot be loaded, the frame is left without its layout and BindWidgets finds no
// buttons.
void ImportFrameFile(Vyr::GUIFrame& frame, const char* name) {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(name)) {
    Vyr::StrongRef<Vyr::File> held(file);
    frame.ImportLayout(file);
  }
}

// Gives 0 for null and for other kinds of event, which matches no button since the ids start at
// 501.
int ActivationId(Vyr::VyrEvent* event) {
  return event && event->kind == &Vyr::GUIEventActivated ? static_cast<Vyr::Event*>(event)->param : 0;
}

}  // namespace

// DskStatisticsFrame

VYR_CLASS(DskStatisticsFrame, Vyr::GUIFrame)

DskStatisticsFrame::DskStatisticsFrame(std::string name) : Vyr::GUIFrame(std::move(name)) {
  ImportFrameFile(*this, kFrameFile);
  BindWidgets();
}

DskStatisticsFrame::~DskStatisticsFrame() = default;

void DskStatisticsFrame::BindWidgets() {
  back_ = Find(this, "Bottom/Back");
  if (back_) back_->SetEventId(BACK);
  Vyr::StrongRef<Vyr::GUIWidget> buttons = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Buttons"));
  const std::pair<Vyr::StrongRef<Vyr::GUIWidget>*, std::pair<const char*, EventId>> sections[] = {
      {&ranking_, {"Ranking", RANKING}},
      {&awards_, {"Awards", AWARDS}},
      {&history_, {"History", HISTORY}},
      {&general_, {"General", GENERAL}},
  };
  for (const auto& [slot, section] : sections) {
    *slot = Find(buttons.Get(), section.first);
    if (*slot) (*slot)->SetEventId(section.second);
  }
}

Vyr::GUIWidget* DskStatisticsFrame::GetButton(EventId id) const {
  switch (id) {
    case BACK: return back_.Get();
    case RANKING: return ranking_.Get();
    case AWARDS: return awards_.Get();
    case HISTORY: return history_.Get();
    case GENERAL: return general_.Get();
  }
  return nullptr;
}

int DskStatisticsFrame::ProcessEvent(Vyr::VyrEvent* event) {
  const int id = ActivationId(event);
  if (id == BACK) {
    SwapBack(false);
    return 0;
  }
  // The range test relies on the section ids staying consecutive from RANKING to GENERAL. The menu
  // must outlive the request, because the base handler still runs on it afterwards.
  if (id >= RANKING && id <= GENERAL) {
    Vyr::StrongRef<DskStatisticsFrame> held(this);  // the main menu may leave for the statistics screen
    Vyr::Event request(&DskStatisticsEvent, id, this);
    SendEventToParents(&request);
    // An awards request ends here; the other sections go on to the base widget's handling.
    if (id == AWARDS) return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
