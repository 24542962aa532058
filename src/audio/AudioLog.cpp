/*
 * Prints each fault on standard output and flushes it at once.
 */
#include "audio/AudioLog.h"

#include <iostream>

void ReportAudioError(const std::string& what)
{
  std::cout << "Audio error: " << what << std::endl;
}
