/*
 * Passes each log line to PrintStdOut with a newline added; the line is an argument, so percent
 * signs in it stay literal.
 */
#include "engine/storage/std_out_log_output.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

VYR_CLASS(StdOutLogOutput, LogOutput)

void StdOutLogOutput::Write(const char* line) { PrintStdOut("%s\n", line); }

}  // namespace Vyr
