/*
 * Builds a message frame from a layout file, fills its label from the string table and reports the
 * confirmation to its observers.
 */
#include "game/screens/battle_gui/battle/battle_error_frame.h"

#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

const char DskEventBattleErrorClosed::kKind = 0;

void DskBattleErrorFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", 0, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskBattleErrorFrame, Vyr::GUIFrame)

DskBattleErrorFrame::DskBattleErrorFrame(std::string name, int32_t errorCode)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}) {
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(kLayout)) {
    Vyr::StrongRef<Vyr::File> held(file);
    Import(0, file);
  }
  // Fetched by name only after the import, so the layout's own widgets can be found. The member
  // takes its reference first, then the one the helper handed over is released.
  Vyr::GUIButton* ok = GetWidgetOrCreateButton(this, "wnd_btn_ok");
  ok_ = ok;
  ok->Release();
  Vyr::GUITextWidget* label = GetWidgetOrCreateText(this, "lbl");
  label_ = label;
  label->Release();

  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  const std::string code = std::to_string(errorCode);
  std::string text = strings.GetString("msgbox_battle_error_msg");
  text += "\n";
  text += Vyr::FormatString(strings.GetString("battle_error_message"), 1, code);
  // The code is part of the key: error 7 reads "battle_error_7".
  text += strings.GetString("battle_error_" + code);
  label_->SetLabel(text);
}

DskBattleErrorFrame::~DskBattleErrorFrame() = default;

int DskBattleErrorFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    // An observer may drop the frame while it is being notified. The count is read afterwards, so
    // a frame whose observers detached in their handler closes itself too.
    Vyr::StrongRef<DskBattleErrorFrame> self(this);
    DskEventBattleErrorClosed closed(this);
    NotifyObservers(&closed);
    if (ObserverCount() == 0) SwapBack(false);
  }
  return 1;
}
