/*
 * Appends each line, stamped with the local time, to the file that the constructor opens under the
 * object's name and the destructor closes.
 */
#include "game/screens/services/append_file_log_output.h"

#include <ctime>
#include <utility>

#include "engine/storage/root.h"

VYR_CLASS(AppendFileLogOutput, Vyr::LogOutput)

AppendFileLogOutput::AppendFileLogOutput(std::string name) : Vyr::LogOutput(std::move(name)) {
  file_ = std::fopen(GetName().c_str(), "a");
}

AppendFileLogOutput::~AppendFileLogOutput() {
  if (file_) std::fclose(file_);
}

void AppendFileLogOutput::Write(const char* line) {
  if (!file_) return;
  const std::tm now = Vyr::Root::GetLocalTime();
  std::fprintf(file_, "[%02d.%02d.%04d %02d:%02d] %s\n", now.tm_mday, now.tm_mon + 1, now.tm_year + 1900,
               now.tm_hour, now.tm_min, line ? line : "");
  // Flushing after each line keeps what was logged before a crash from being lost in the stream's
  // buffer.
  std::fflush(file_);
}
