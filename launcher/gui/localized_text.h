#pragma once
// The launcher's lookup of a text in the current language.
#include <string>

// The text of a string id in the current language; for an id the string table lacks, the table's
// "String not found:" stand-in. With no root (before start-up, after shutdown) the id itself: a
// text asked for then neither brings a root up nor brings one back.
std::string OrvLocalizedText(const std::string& id);
