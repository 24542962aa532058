#pragma once

#include "spaces/SpaceID.h"

#include <glm/glm.hpp>

// What a page that fills the window (settings, controls) does to what it covers, and gives back as it goes:
// it hides every space under it and lays its night sea round it, as a window of another shape than the
// page's shows what lies around it; going, it shows them again with the sea they had, and resumes the menu
// that opened it.
class PageCover
{
public:
  void Cover(SpaceID page);
  void Uncover(SpaceID page);

private:
  glm::vec4 peak{0.0f};
  glm::vec4 trough{0.0f};
};
