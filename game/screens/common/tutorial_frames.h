#pragma once
// The two looks of a tutorial: a full frame with a close and an optional skip button, and a small
// modal paper popup that dims the screen, runs two flares along its edge and closes on a click
// inside it, Escape or the pad's B button. Both keep their texts in step with the input device.
#include <set>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_text_widget.h"

// Sent by a tutorial frame to its observers: tutorials are to be skipped from now on.
struct DskEventSkipTutorials : Vyr::Event {
  static const char kKind;
  DskEventSkipTutorials() : Vyr::Event(&kKind, 0, nullptr) {}
};

namespace DskTutorialFramesShared {

constexpr int kVirtualKeyEscape = 27, kVirtualKeyEnter = 13;
// Every text widget below `root`, in all groups and at any depth, each once, in the order met.
void CollectTextWidgets(Vyr::Object* root, std::set<Vyr::Object*>& seen,
                        std::vector<Vyr::StrongRef<Vyr::GUITextWidget>>& out);

}  // namespace DskTutorialFramesShared
