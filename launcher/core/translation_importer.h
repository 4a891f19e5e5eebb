#pragma once
// Turns a translator's spreadsheet, saved as CSV, into string-table files (".utf8") and, in
// all-files mode, other text files; checks every string-table file it wrote for syntax and tag
// errors, reports them in "translation_import_report.txt" and tells the user through message boxes.
#include <string>
#include <vector>

#include "engine/core/regex.h"

namespace OrvTranslationImporter {

constexpr const char* kReportFileName = "translation_import_report.txt";

// A tag rule: a POSIX extended pattern and the message added when it matches.
struct Rule {
  std::regex pattern;
  std::string message;
};

// The seven tag rules, in the order they are applied.
std::vector<Rule> BuildRules();

// The whole import of the CSV file. Output paths are taken relative to the working folder; rows
// whose "File" is absolute or leaves the working folder are refused, and outside all-files mode
// only ".utf8" files are written. Reports through message boxes.
void Import(const std::string& csvPath, bool allFiles);

// True when the last four characters are ".csv" in any letter case.
bool IsCsvFile(const std::string& path);
// True when the name is longer than 5 characters and ends in ".utf8" (case counts).
bool IsStringFile(const std::string& name);
// True when `path` is relative and stays inside the folder it is taken from.
bool IsSafeOutputPath(const std::string& path);

// The error text of a string-table file, empty when it is clean. `counter` becomes the number of
// distinct characters per line outside the standard fonts' set, summed over the lines.
std::string ValidateStringFile(const std::string& path, int& counter);

// The characters the standard fonts have (UTF-8), without the four blanks that the check adds.
extern const char* const StandardFontChars;

// The folder output paths are relative to and the report is written in; empty for the working
// folder. Tests redirect it.
void SetWorkingFolder(const std::string& folder);

}  // namespace OrvTranslationImporter
