#pragma once
// The online platform's on-screen gamepad keyboard, as the text entry fields see it.
#include <cstdint>
#include <string>

#include "engine/core/edges.h"
#include "engine/gui/gui_input_widget.h"

namespace Vyr {

// The online platform's on-screen gamepad keyboard, which sits above the toolkit: bound at
// start-up by the program (the platform's where it draws one, else the toolkit's own); a toolkit
// without it (tools, tests) has the physical keyboard only. TakeText hands out the entered text
// once and an empty text afterwards.
struct GUIGamepadKeyboard {
  Hook<bool()> UsesGamepadTextInput{"pad keyboard: uses gamepad text input"};
  Hook<void(int mode, bool multiLine, uint32_t maxLength, const std::string& existing,
               const std::string& description)>
      ShowGamepadTextInput{"pad keyboard: show"};
  Hook<std::string()> TakeGamepadText{"pad keyboard: take text"};
};
GUIGamepadKeyboard& GetGamepadKeyboard();

}  // namespace Vyr
