#pragma once

#include "graphics/TextureImage.h"

#include <string>
#include <vector>

// Decodes pictures side by side: the calling thread and one worker for each other core take the paths in
// turn, and every worker has finished when it returns. Decoding needs no OpenGL, so only uploads are left
// to the thread that holds the context.
std::vector<TextureImage> DecodePictures(const std::vector<std::string>& paths, int maxSide);
