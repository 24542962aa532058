#pragma once

#include "spaces/SpaceID.h"
#include "spaces/StateType.h"
#include "spaces/TransitionInfo.h"

#include <list>
#include <string>

class Space;

// The ordered stack of spaces, bottom first, with a removal queue emptied at the start of each frame.
namespace SpaceManager
{
SpaceID PushBack(StateType type, float cameraHeight);
SpaceID PushBack(const std::string& levelPath, float cameraHeight);
SpaceID PushBackTransition(const TransitionInfo& info);
SpaceID InsertAbove(StateType type, float cameraHeight, SpaceID below);
SpaceID PushFront(StateType type, float cameraHeight);
SpaceID PushFront(const std::string& levelPath, float cameraHeight);

// Queues the space (once) and frees its state's type; unknown ids are ignored.
void Remove(SpaceID id);
void RemoveAll();
void RemoveAllBeneath(SpaceID id);
void ProcessRemovals();
// Whether the space waits in the removal queue: it plays out the frame it was queued in, but is gone.
bool BeingRemoved(SpaceID id);
// Destroys every space at once (shutdown).
void Clear();

void PauseAll();
void ResumeAll();
void ResumeBeneath(SpaceID id);
// Shows or hides every space under this one: a page that fills the window hides what it covers, which a
// window of another shape than the page's would show around it.
void ShowBeneath(SpaceID id, bool shown);
SpaceID SpaceUnderneath(SpaceID id);

// The live space with this id, or null.
Space* Find(SpaceID id);
const std::list<Space*>& Spaces();
// Updates every space bottom first; false as soon as one asks the game to stop.
bool UpdateAll();
}
