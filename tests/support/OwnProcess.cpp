#include "support/OwnProcess.h"

std::set<std::string>& OwnProcessFiles()
{
  static std::set<std::string> files;
  return files;
}
