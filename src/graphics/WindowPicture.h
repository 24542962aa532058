#pragma once

#include <string>

// Writes what has been drawn into the window's back buffer this frame to a PNG file (before the swap,
// where the frame is still whole). Raises an Error naming the file when it can not be written.
void SaveWindowPicture(const std::string& path);
