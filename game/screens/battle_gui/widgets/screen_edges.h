#pragma once
// What the battle screen, its bars and its widgets ask of the screens above them. Each edge is
// named, bound once at start-up by the game layer (DskGameLayer::BindRulesEdges) and required: a
// call through an unbound one is an error line, and the wiring check lists it.
#include <cstdint>
#include <string>

#include "engine/core/edges.h"
#include "engine/core/geometry.h"

namespace Vyr {
class Object;
struct VyrEvent;
}  // namespace Vyr

class DskGameBottomBar;

// The common screen (the bars and windows over every run screen) as the screens below it reach it.
// While there is none, each call does nothing and answers false or null.
class IDskCommonScreen {
 public:
  virtual ~IDskCommonScreen() = default;
  // The event goes to the common screen.
  virtual void ProcessEvent(Vyr::VyrEvent* event) = 0;
  // A window put among the common screen's elements, in front of them.
  virtual void InsertElement(Vyr::Object* element) = 0;
  // A frame or a tutorial is among the elements.
  virtual bool HasOpenOverlay() = 0;
  virtual bool IsCommunicationMenuOpen() = 0;
  // Takes this frame's input, then opens the pause window unless the run summary is shown.
  virtual void OpenPauseMenu() = 0;
  virtual DskGameBottomBar* GetBottomBar() = 0;
  // Queues the tutorial of that name from the manager's group of the kind, shown at `position`;
  // false when nothing was queued.
  virtual bool QueueTutorial(const std::string& name, int32_t kind, Vyr::Point3D<float> position) = 0;
};

struct DskScreenEdges {
  Vyr::EdgeSlot<IDskCommonScreen> CommonScreen{"screens: common screen"};
};

DskScreenEdges& GetDskScreenEdges();
