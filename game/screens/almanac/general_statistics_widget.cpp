/*
 * Fills one statistics block from a layout and a set of computed figures. LoadLayout inserts the
 * layout and BindLabels ties each figure id to a text widget and a string table key, after which
 * SetClass and SetValues can be called, and repeated, in either order. The class kept here is also
 * what the frame reads back to recompute the block.
 */
#include "game/screens/almanac/general_statistics_widget.h"

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"
#include "game/screens/almanac/general_statistics.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/torment_screens/torment_selector_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskGeneralStatistics;
using namespace DskGeneralStatisticsShared;
using DskStatisticsHelpers::ENDLESS;
using DskStatisticsHelpers::RegisterControls;

VYR_IMPLEMENT_CLASS(DskGeneralStatisticsWidget, "DskGeneralStatisticsWidget",
                    &Vyr::NamedFactoryOf<DskGeneralStatisticsWidget>,
                    &Vyr::DefaultFactoryOf<DskGeneralStatisticsWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskGeneralStatisticsWidget, Vyr::GUIWidget))

DskGeneralStatisticsWidget::DskGeneralStatisticsWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskGeneralStatisticsWidget::~DskGeneralStatisticsWidget() = default;

// Takes over the reference passed in. A null layout is replaced by an empty widget, so the later
// lookups still have a parent in which to create their children.
void DskGeneralStatisticsWidget::InsertLayout(Vyr::GUIWidget* layout) {
  layout_ = Vyr::AdoptRef(layout ? layout : new Vyr::GUIWidget("layout"));
  InsertObject(layout_.Get());
  SetSize(layout_->GetSize());
}

void DskGeneralStatisticsWidget::LoadLayout(int32_t view) {
  // Any view other than ENDLESS gets the standard layout.
  InsertLayout(DskGUIHelpers::LoadVyrFile(kClassLayout[view == ENDLESS ? 1 : 0]));
  BindLabels(view);
  portrait_ = Vyr::AdoptRef(GetWidgetOrCreate<DskCharacterWidget>(layout_.Get(), "CharacterWidget",
                                                                    "DskCharacterWidget"));
}

void DskGeneralStatisticsWidget::BindLabels(int32_t view) {
  labels_.clear();
  const uint8_t bit = view == ENDLESS ? 2 : 1;
  for (const Label& label : kLabels) {
    // Skips figures the view does not show: a label with views 2 gives 2 & 1 = 0 in the standard
    // view and is left out, while one with views 3 is bound in both.
    if (!(label.views & bit)) continue;
    // The text is looked up inside its group, so a widget name needs to be unique only there.
    Vyr::StrongRef<Vyr::GUIWidget> group = Vyr::AdoptRef(GetWidgetOrCreateWidget(layout_.Get(), label.group));
    Vyr::StrongRef<Vyr::GUITextWidget> text = Vyr::AdoptRef(GetWidgetOrCreateText(group.Get(), label.widget));
    labels_[label.id] = {text, label.text};
  }
  title_ = Vyr::AdoptRef(GetWidgetOrCreateText(layout_.Get(), "Title"));
}

// A null class leaves title and portrait as they are but still clears class_, which makes the
// block stand for all classes when the frame recomputes it.
void DskGeneralStatisticsWidget::SetClass(DskCharacterClass* heroClass) {
  if (title_ && heroClass) {
    title_->SetUseTable(false);
    title_->SetLabel(DskStatisticsHelpers::ClassText(heroClass, "_disp_name_cap"));
  }
  class_ = heroClass;
  if (portrait_ && heroClass) portrait_->RequestAnimObjPath(AnimObjOfClass(heroClass));
}

// Returns null for a figure that the loaded view does not show.
Vyr::GUITextWidget* DskGeneralStatisticsWidget::GetLabel(int32_t id) const {
  auto it = labels_.find(id);
  return it != labels_.end() ? it->second.first.Get() : nullptr;
}

void DskGeneralStatisticsWidget::SetValues(int32_t /*view*/, const Result& result) {
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  // Walks the bound labels, not the result, so figures without a label in this view are ignored. A
  // missing time is shown as zero; any other missing figure leaves its label untouched.
  for (const auto& [id, label] : labels_) {
    auto value = result.find(id);
    std::string text;
    if (id == FASTEST || id == TIME_PLAYED)
      text = DskGUIHelpers::FormatTime(value != result.end() ? static_cast<float>(value->second) : 0.0f);
    else if (value != result.end())
      text = std::to_string(value->second);
    else
      continue;
    // The pattern is read from the table each time rather than from the label, whose text is
    // already filled in, so repeated calls replace the old value.
    const std::string pattern = strings.GetString(label.second);
    label.first->SetUseTable(false);
    label.first->SetLabel(Vyr::FormatString(pattern, 1, text));
  }
}
