#pragma once
// What nearly every source of the code's libraries parses: the standard library's common headers and
// the engine's object core. The plain tree compiles it once per library and puts it before each
// source, so that the many small sources do not parse it again; a source still includes what it uses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
