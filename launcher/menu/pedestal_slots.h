#pragma once
// Where the seven pedestal slots stand in the menu's 1920 x 1080 layout, and their sprites: the
// pedestals are laid out from it and the content builder draws the art to fit it.
#include <cstdint>

struct OrvPedestalSlot {
  float lt[2], rb[2], pos[2], highlight[2], shaft[2];  // hit box, base point, highlight and shaft points
  uint32_t book, shaftSprite, highlightSprite;           // book style (logo texture), pedestal texture sprites
  int32_t ribbon, rays[2];                               // ribbon (pedestal texture), rays (logo texture)
};

inline constexpr int kOrvPedestalSlotCount = 7;
inline constexpr OrvPedestalSlot kOrvPedestalSlots[kOrvPedestalSlotCount] = {
    {{168, 325}, {411, 952}, {298, 615}, {294, 624}, {318, 624}, 1, 2, 1, 15, {32, 33}},
    {{432, 323}, {636, 932}, {530, 608}, {426, 530}, {528, 620}, 54, 3, 9, 17, {62, 63}},
    {{653, 307}, {855, 888}, {748, 602}, {654, 541}, {753, 620}, 1, 4, 10, 19, {32, 33}},
    {{872, 317}, {1050, 890}, {960, 605}, {860, 635}, {962, 605}, 1, 7, 11, 21, {32, 33}},
    {{1097, 311}, {1259, 896}, {1174, 606}, {1078, 559}, {1193, 607}, 9, 6, 12, 23, {32, 33}},
    {{1297, 314}, {1490, 940}, {1395, 605}, {1291, 561}, {1398, 629}, 9, 5, 13, 25, {34, 35}},
    {{1520, 330}, {1740, 970}, {1620, 620}, {1509, 564}, {1637, 618}, 9, 8, 14, 27, {32, 33}},
};
// The ribbons are drawn at this point less their sprite's anchor.
inline constexpr float kOrvRibbonPoint[2] = {960.0f, 700.0f};
