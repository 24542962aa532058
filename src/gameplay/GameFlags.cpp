#include "gameplay/GameFlags.h"

namespace GameFlags
{
bool dialoguePending = false;
bool alternateSong = false;
}
