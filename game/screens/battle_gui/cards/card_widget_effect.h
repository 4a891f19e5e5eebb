#pragma once
// A particle effect drawn with the card between two of its drawing steps.
#include <cstdint>
#include <string>

#include "engine/fx/effect_inst_obj.h"

class CardWidgetEffect : public Vyr::Object {
  VYR_DECLARE_CLASS(CardWidgetEffect)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr int32_t kFront = 1, kBack = 2;
  explicit CardWidgetEffect(std::string name = "unnamed", Vyr::EffectInstObj* instance = nullptr);
  ~CardWidgetEffect() override;
  int Update(Vyr::VyrTime elapsed) override;

  Vyr::EffectInstObj* GetInstance() const { return instance_.Get(); }
  void SetInstance(Vyr::EffectInstObj* instance) { instance_ = instance; }

  int32_t faces = kFront | kBack;
  // Drawn before the drawing step of the same number; 0 or less and above 9 are never drawn.
  int32_t layer = 9;
  // Drawn in card space (bent with the card) rather than at the card's centre unturned.
  bool applyCardTransforms = false;

 private:
  Vyr::StrongRef<Vyr::EffectInstObj> instance_;
};
