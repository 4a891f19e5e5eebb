#pragma once
// The options window of a pedestal's product: a product's secondary options, one labelled button
// with a callback each, under the product's name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gui/gui_frame.h"

class OrvWindowGameOptions : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowGameOptions)
 public:
  static constexpr int32_t kCloseEvent = 999;
  using Option = std::function<void(Vyr::Object* pedestal)>;

  explicit OrvWindowGameOptions(std::string name = "unnamed");
  ~OrvWindowGameOptions() override;

  // The product's name from the configuration, shown as it is.
  void SetTitle(const std::string& productName);
  // A button with the label (shown as it is) and the event id `index`, under the ones before; the
  // window grows and is centred again.
  void AddOption(const std::string& label, int32_t index);
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // One callback per option button, in order (the labels live only on the buttons).
  std::vector<Option> options;
  Vyr::WeakRef pedestal;
};
