#include "dungeon/scene/i_dung_populator.h"

VYR_IMPLEMENT_CLASS(EmwIDungPopulator, "EmwIDungPopulator", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwIDungPopulator, Vyr::Object))
