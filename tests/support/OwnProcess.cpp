/*
 * Holds the kinds table, built on first call, even during static initialisation.
 */
#include "support/OwnProcess.h"

std::map<std::string, ProcessKind>& ProcessKinds()
{
  static std::map<std::string, ProcessKind> kinds;
  return kinds;
}
