#pragma once
// The battle's full emoticon selection: a small panel at the rose's centre listing the hero's other
// battle emoticons six to a row; a chosen icon pings the rose's place, any other click closes it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskEmoticonClass;
class DskPaperWidget;

class DskEmoticonSelection : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskEmoticonSelection)
 public:
  static constexpr const char* kPanelFile = "frames\\dungeon\\dung_comm_emoticon_selection.vyr";
  static constexpr int kColumns = 6;
  static constexpr float kWidth = 276, kCell = 40, kSpacing = 4, kScreenMargin = 10;
  // The first pad step waits this long; a held stick steps again after the repeat time.
  static constexpr float kFirstStepWait = 2.0f, kRepeatSeconds = 0.2f;

  explicit DskEmoticonSelection(std::string name = "unnamed");
  ~DskEmoticonSelection() override;

  // Sizes the selection for the emoticons and fills its panel's grid with their icons.
  void Load(const std::vector<DskEmoticonClass*>& emoticons);
  // Centred on the cursor, kept 10 units inside the screen.
  void PlaceAtCursor();

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // An icon's choice pings the place; every event of the communication type closes the selection.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::GUIWidget* GetIconGrid() const { return grid_.Get(); }
  DskPaperWidget* GetPanel() const { return panel_.Get(); }
  // The icon with the focus flag, or -1.
  int GetFocusedIndex() const;
  bool IsClosing() const { return closing_; }
  bool IsEnded() const { return closing_ && open_ <= 0; }
  float GetOpenAmount() const { return open_; }

  float placeX = 0, placeY = 0;
  Vyr::WeakRef target;
  Vyr::WeakRef board;
  int colourIndex = 0;

  // Starts closing; the selection goes once it has faded.
  void Close();

 private:
  // The stick moves the focus over the icons, one step, then one per repeat time while held.
  void NavigatePad(float dt);
  void FocusIcon(int index);

  Vyr::StrongRef<DskPaperWidget> panel_;
  Vyr::StrongRef<Vyr::GUIWidget> grid_;
  float open_ = 0;
  float padRepeat_ = 0;
  bool padMoving_ = false;
  bool closing_ = false;
};
