#pragma once
// The two-channel operation of the blocks that compute one value from two channels: each channel
// scaled by its multiplier, combined, floored and held in a range.
#include <cstdint>

#include "engine/core/geometry.h"
#include "game/rules/content/card_params.h"

enum DskCardOperation : uint8_t {
  OPERATION_A = 0,
  OPERATION_ADD = 1,
  OPERATION_SUBTRACT = 2,
  OPERATION_MULTIPLY = 3,
  OPERATION_DIVIDE = 4,
};

// The operation over explicit settings; see DskCardBlockOperationHelper.
int16_t DskEvaluateCardOperation(const DskCardParams& params, uint8_t channelA, float multiplierA, uint8_t operation,
                                 uint8_t channelB, float multiplierB, Vyr::Point2D<short> range);

// A base part of a block class holding the operation's settings; the owner saves them with its
// own fields and exposes the operation and the range as it chooses.
template <class Owner>
class DskCardBlockOperationHelper {
 public:
  // The operation's value for the channels of a parameter block. Division by 0 keeps the first
  // operand; any unknown operation gives the first operand.
  int16_t EvaluateOperation(const DskCardParams& params) const {
    return DskEvaluateCardOperation(params, channelA, multiplierA, operation, channelB, multiplierB, range);
  }

  uint8_t channelA = 0;
  float multiplierA = 1.0f;
  uint8_t operation = OPERATION_A;
  uint8_t channelB = 4;
  float multiplierB = 1.0f;
  // Minimum, maximum.
  Vyr::Point2D<short> range{-32768, 32767};
};
