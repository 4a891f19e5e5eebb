#pragma once
// Two hierarchy-drawn props of the battle board and the mover that opens one of them: the icicle,
// which brightens while it may be highlighted, breaks away after a countdown and passes a full
// highlight on to the objects linked to it; the sarcophagus, whose "select" part shows while the
// pointer is over it and whose sliding lid keeps the board shaking.
#include <cstdint>
#include <vector>

#include "dungeon/objects/visual_objects.h"
#include "engine/anim/hier_mover.h"

// The brightness of a highlighted prop: opaque grey from 0xFF808080 at 0 to white at 1.
Vyr::Color DskPropBrightness(float highlight);

// What an icicle asks of the objects linked to it: their own highlight and a flag that it raises
// when that highlight is full.
class DskIcicleLink {
 public:
  virtual ~DskIcicleLink() = default;
  virtual float GetLinkHighlight() = 0;
  virtual void SetLinkedHighlight(bool on) = 0;
};

class DskIcicleObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(DskIcicleObj)
 public:
  static constexpr int kHoverCursorSprite = 103;
  // Phases up to this one stand; any later one breaks the icicle away.
  static constexpr uint8_t kLastStandingPhase = 2;

  DskIcicleObj() = default;

  // Starts the breaking phase (3 or above); the icicle goes after `seconds`.
  void Break(uint8_t breakPhase, float seconds);
  // Links an object whose highlight this icicle passes on; only objects that answer DskIcicleLink
  // are linked.
  bool AddLink(EmwDungObj* object);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  bool IsDead() override { return phase > kLastStandingPhase; }
  bool IsUsable() override { return phase <= kLastStandingPhase; }

  std::vector<Vyr::WeakRef> links;
  float highlight = 0.0f;
  float removalCountdown = 0.0f;
  uint8_t phase = 0;
};

// Slides the lid's body parts (body type 0) to the left over two seconds; never saved.
class DskSarcoKlapaMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskSarcoKlapaMover)
 public:
  static constexpr float kRate = 0.5f;  // of the opening per second
  static constexpr float kSlide = 150.0f;

  DskSarcoKlapaMover() = default;

  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return false; }

  float progress = 0.0f;
};

class DskSarcophagusObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(DskSarcophagusObj)
 public:
  static constexpr int kHoverCursorSprite = 104;
  static constexpr const char* kSelectPart = "select";
  // The lid stops shaking the board from this opening on.
  static constexpr float kShakeUntil = 0.7f;
  static constexpr float kShakeTime = 0.2f;

  DskSarcophagusObj() = default;

  // Puts a new lid mover into the figure and keeps it as the lid; null without a figure.
  DskSarcoKlapaMover* OpenLid(bool shake);
  DskSarcoKlapaMover* GetLidMover() const { return lidMover.GetAs<DskSarcoKlapaMover>(); }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderBack(float dt, EmwDungeonBase* scene) override;

  float highlight = 0.0f;
  Vyr::WeakRef lidMover;
  bool shake = false;
};
