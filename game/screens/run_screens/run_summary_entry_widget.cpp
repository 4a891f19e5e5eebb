/*
 * Builds one score line of the run summary from a template file and the figures of a score entry.
 * The constructor moves the template's children into the new widget, and CreateForEntry then finds
 * two of them by name and writes their labels. It also stores a tooltip id, which UpdateWidget
 * puts on the description child while the list reports the pointer over it. When the template is
 * missing the widget stays empty, and the label and tooltip steps are skipped.
 */
#include "game/screens/run_screens/run_summary_entry_widget.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

namespace {
// The named widget anywhere below `root`, searched breadth first.
Vyr::GUIWidget* FindChildWidget(Vyr::Object* root, const std::string& name) {
  std::vector<Vyr::Object*> level{root};
  while (!level.empty()) {
    std::vector<Vyr::Object*> next;
    for (Vyr::Object* object : level) {
      std::vector<Vyr::Object*> children;
      object->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
      for (Vyr::Object* child : children) {
        // An object with the right name that is no GUIWidget does not end the search; its own
        // children are still looked at on the next level.
        if (child->GetName() == name)
          if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(child)) return widget;
        next.push_back(child);
      }
    }
    level = std::move(next);
  }
  return nullptr;
}
}  // namespace

VYR_CLASS(DskRunSummaryEntryWidget, Vyr::GUIWidget, IListMouseReceiver)

void DskRunSummaryEntryWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

DskRunSummaryEntryWidget::DskRunSummaryEntryWidget(std::string name) : Vyr::GUIWidget(std::move(name), {}) {
  Vyr::StrongRef<Vyr::GUIWidget> templ = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kTemplateFile));
  if (!templ) {
    Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", kTemplateFile);
    return;
  }
  // The children are copied to a list first because the loop takes them out of the group being
  // enumerated.
  std::vector<Vyr::Object*> children;
  templ->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  for (Vyr::Object* child : children) {
    // Keeps the child alive between leaving the template and joining this widget.
    Vyr::StrongRef<Vyr::Object> held(child);
    templ->RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
    if (InsertObject(child, Vyr::VYR_GROUP_DEFAULT, 1) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject into default group failed...");
  }
  description_ = FindChildWidget(this, "Description");
  SetSize(templ->GetSize());
  SetPosition(templ->GetPosition());
}

DskRunSummaryEntryWidget::~DskRunSummaryEntryWidget() { description_.Reset(); }

DskRunSummaryEntryWidget* DskRunSummaryEntryWidget::CreateForEntry(const DskRunScoreEntry& entry) {
  auto* widget = new DskRunSummaryEntryWidget("Entry");
  // This is the reference the caller takes over; DskRunSummaryFrame::FillScores adopts it.
  widget->AddRef();
  char text[64];
  // Kind 3 gives the tip id "score_tip_3" and the name id "score_name_3".
  std::snprintf(text, sizeof text, "score_tip_%u", entry.kind);
  widget->tooltipId_ = text;
  std::snprintf(text, sizeof text, "score_name_%u", entry.kind);
  widget->SetChildLabel("Description", text, true);
  // A count of 4 at 25 points reads "4x 25"; this is final text, so the string table is off.
  std::snprintf(text, sizeof text, "%ux %u", entry.count, entry.points);
  widget->SetChildLabel("Value", text, false);
  return widget;
}

void DskRunSummaryEntryWidget::SetChildLabel(const std::string& name, const std::string& label, bool stringId) {
  Vyr::GUIWidget* child = FindChildWidget(this, name);
  if (!child) return;
  child->SetUseTable(stringId);
  child->SetLabel(label);
}

int DskRunSummaryEntryWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (description_) description_->SetTooltipText(hovered_ ? tooltipId_ : std::string());
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
