#pragma once

// Makes the executable's own directory the working directory: content is read relative to it, so the
// program runs the same from wherever it is started.
void ChangeToExecutableDirectory();
