#pragma once
// Keeps a widget in step with the card instance it shows; refreshes on its own interval.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/content/card_params.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_properties.h"

class DskCardInstance;

class CardWidgetCardProp : public CardWidgetProperties {
  VYR_DECLARE_CLASS(CardWidgetCardProp)
 public:
  explicit CardWidgetCardProp(std::string name = "unnamed");
  ~CardWidgetCardProp() override;
  int Update(Vyr::VyrTime elapsed) override;

  // The instance bound through the widget's first card property, or null.
  static DskCardInstance* GetCardInstance(CardWidget* widget);
  // Switch the placeholder art (first) or the locked look (second) on and fill the widget again; the
  // next refresh applies every value. Nothing for a widget without a card property.
  static void RebindWithFirstFlag(CardWidget* widget);
  static void RebindWithSecondFlag(CardWidget* widget);

  // Holds the instance weakly; an instance nobody holds is adopted and released with this object.
  void Bind(DskCardInstance* instance);
  DskCardInstance* GetInstance() const;
  void Refresh();
  // Writes the values that follow the card's channels into the widget.
  void ApplyValues(CardWidget& widget, DskCardInstance& instance);

  float refreshInterval = -1.0f;  // seconds; negative: never
  float refreshCountdown = 0;
  bool placeholderArt = false;
  bool locked = false;
  int16_t cachedValues[DskCardParams::kValueCount] = {};
  bool webbedShown = false;
  // Whether a refresh has applied the values since the last binding.
  bool applied = false;

 private:
  CardWidget* OwnerWidget();
  Vyr::WeakRef instance_;
  bool ownsInstance_ = false;
};
