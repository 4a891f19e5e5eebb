#pragma once
// A coloured light put on the board for a while by an action effect: the board object that carries
// the light record, fades it in, holds it, fades it out and leaves, optionally following a figure.
#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"

class DskLightObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskLightObj)
 public:
  bool UpdateObj(float dt, EmwDungeonBase* dungeon) override;
  // Stores the position shifted by the attach offset.
  void SetPos(float px, float py) override;
  EmwDungObj* GetFollowedObj() override { return followed.GetAs<EmwDungObj>(); }
  // The light's strength at the current time, 0 to 1.
  float Strength() const;

  float size = 100.0f;
  float fadeIn = 1.0f;
  float duration = 0.0f;  // negative: held until it dies with what it follows
  float fadeOut = 1.0f;
  float attachX = 0.0f, attachY = 0.0f;
  Vyr::Color colour{0xFFFFFFFFu};
  Vyr::WeakRef followed;
  // Fades out as soon as the followed object is gone.
  bool dieWithFollowed = false;
  float elapsed = 0.0f;
};
