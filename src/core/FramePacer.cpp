/*
 * Spaces frame ends one period apart, storing the due time so that late wake-ups do not add up.
 */
#include "core/FramePacer.h"

double FramePacer::WaitAt(double now)
{
  const double due = lastEnd ? *lastEnd + period : now;
  if (now >= due)
  {
    lastEnd = now;
    return 0.0;
  }
  lastEnd = due;
  return due - now;
}
