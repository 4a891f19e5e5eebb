#pragma once
// The billboard "dsk_characters" of the town: the player's heroes as character widgets standing in
// the painted scene. A click on a shown hero is reported to the observers with the hero's index.
#include <cstdint>
#include <string>

#include "dungeon/town/town_billboard.h"
#include "engine/core/singleton.h"
#include "engine/gui/widget.h"

class DskCharacterWidget;

// Sent to the billboard's observers; `index` counts only the widgets that show a hero.
struct DskTownCharClickEvent : Vyr::VyrEvent {
  static const char kLeftClick;
  static const char kRightClick;
  explicit DskTownCharClickEvent(bool right, int32_t at) : index(at) { kind = right ? &kRightClick : &kLeftClick; }
  bool IsRight() const { return kind == &kRightClick; }
  int32_t index = 0;
};

class DskTownCharBillboard : public EmwTownBillboard, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskTownCharBillboard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { WIDGETS = 1 };

  explicit DskTownCharBillboard(std::string name = "unnamed");
  ~DskTownCharBillboard() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  int Render(float dt) override;

  const std::vector<DskCharacterWidget*>& Widgets() const { return widgets_.Members(); }
  // Where a widget shows on the screen, in pixels.
  Vyr::GUIRect ScreenRect(DskCharacterWidget* widget);

 private:
  Vyr::StdVectorDynGroup<DskCharacterWidget> widgets_;
};
