#pragma once

#include <string>

// One line on standard output: "Audio error: " and what failed, naming the path or name concerned.
void ReportAudioError(const std::string& what);
