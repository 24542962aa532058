/*
 * Registers the overlay's maker during static initialisation; loading the state just places the
 * dialogue object.
 */
#include "screens/DialogueOverlay.h"

#include "objects/Archetypes.h"
#include "spaces/StateFactory.h"

namespace
{
const bool registered =
  StateFactory::RegisterMaker(DialogueOverlayState, []() -> State* { return new DialogueOverlay; });
}

void DialogueOverlay::Load()
{
  MakeObject(objects, 0.0f, -10.0f, 0.0f, "dialogue");
}
