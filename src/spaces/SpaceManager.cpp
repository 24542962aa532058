/*
 * Keeps the running spaces in one list, bottom first, and lets callers name them by id. Adding a
 * space starts its state at once, while removing one only queues its id until ProcessRemovals
 * deletes it, so a state can ask for its own space's removal in the middle of an update. The
 * renderer pool has to follow the list's order, and spaces update from the bottom up.
 */
#include "spaces/SpaceManager.h"

#include "core/Error.h"
#include "graphics/RendererPool.h"
#include "spaces/Space.h"
#include "spaces/State.h"
#include "spaces/StateFactory.h"

#include <algorithm>
#include <deque>

namespace
{
std::list<Space*> spaces;
std::deque<SpaceID> removalQueue;
// Raised before each use, so the first space gets 1 and NoSpace never names a real one.
SpaceID lastId = NoSpace;

std::list<Space*>::iterator Locate(SpaceID id)
{
  return std::find_if(spaces.begin(), spaces.end(), [id](Space* space) { return space->id == id; });
}

// A new Space adds itself to the end of the pool, which is the wrong place for one inserted below
// others; refilling from the list restores the order.
void RebuildRendererPool()
{
  RendererPool::Pairs().clear();
  for (Space* space : spaces)
    RendererPool::Add(&space->renderer, &space->camera);
}

// Builds the space where `position` says, sets its camera, then starts its state.
SpaceID Place(State* state, std::list<Space*>::iterator position, float cameraHeight, bool onTop)
{
  Space* space = new Space(++lastId, state);
  // Listed before Start, so that the state's Load can already find its space by id.
  spaces.insert(position, space);
  space->camera.SetHeight(cameraHeight);
  if (!onTop)
    RebuildRendererPool();
  space->Start();
  return space->id;
}

void Enqueue(Space* space)
{
  if (std::find(removalQueue.begin(), removalQueue.end(), space->id) == removalQueue.end())
    removalQueue.push_back(space->id);
  // Released now, not only at deletion, so a state of the same type can be made before
  // ProcessRemovals runs.
  StateFactory::Release(space->state);
}
}

namespace SpaceManager
{
SpaceID PushBack(StateType type, float cameraHeight)
{
  return Place(StateFactory::Create(type), spaces.end(), cameraHeight, true);
}

SpaceID PushBack(const std::string& levelPath, float cameraHeight)
{
  return Place(StateFactory::CreateLevel(levelPath), spaces.end(), cameraHeight, true);
}

SpaceID PushBackTransition(const TransitionInfo& info)
{
  Space* space = new Space(++lastId, StateFactory::CreateTransition(info));
  spaces.push_back(space);
  space->camera.height = 1.0f;
  space->camera.width = space->camera.widthFactor;
  // Height and width are written directly here, so the camera must be told to rebuild its
  // matrices.
  space->camera.upToDate = false;
  space->Start();
  return space->id;
}

SpaceID InsertAbove(StateType type, float cameraHeight, SpaceID below)
{
  // An unknown id gives the end of the list, which puts the new space on top.
  auto position = Locate(below);
  if (position != spaces.end())
    ++position;
  return Place(StateFactory::Create(type), position, cameraHeight, position == spaces.end());
}

SpaceID PushFront(StateType type, float cameraHeight)
{
  return Place(StateFactory::Create(type), spaces.begin(), cameraHeight, false);
}

SpaceID PushFront(const std::string& levelPath, float cameraHeight)
{
  return Place(StateFactory::CreateLevel(levelPath), spaces.begin(), cameraHeight, false);
}

void Remove(SpaceID id)
{
  auto found = Locate(id);
  if (found != spaces.end())
    Enqueue(*found);
}

void RemoveAll()
{
  for (Space* space : spaces)
    Enqueue(space);
}

void RemoveAllBeneath(SpaceID id)
{
  for (Space* space : spaces)
  {
    if (space->id == id)
      return;
    Enqueue(space);
  }
  Error error("SpaceManager", "RemoveAllBeneath");
  error.Add("The spaceID given to this function did not exist in the SpaceManager");
  throw error;
}

void ProcessRemovals()
{
  // Looks at the queue anew each round, so removals queued by a state's Unload are carried out in
  // the same call.
  while (!removalQueue.empty())
  {
    auto found = Locate(removalQueue.front());
    removalQueue.pop_front();
    if (found == spaces.end())
      continue;
    // Destroyed while still listed: its state's Unload and its objects' destructors can still reach
    // the space (and its renderer) through their SpaceID.
    delete *found;
    spaces.erase(found);
  }
}

bool BeingRemoved(SpaceID id)
{
  return std::find(removalQueue.begin(), removalQueue.end(), id) != removalQueue.end();
}

void Clear()
{
  removalQueue.clear();
  while (!spaces.empty())
  {
    delete spaces.back();
    spaces.pop_back();
  }
}

void PauseAll()
{
  for (Space* space : spaces)
    space->paused = true;
}

void ResumeAll()
{
  for (Space* space : spaces)
    space->paused = false;
}

void ResumeBeneath(SpaceID id)
{
  auto found = Locate(id);
  // Both tests are needed: the bottom space has none before it, and stepping back from the end
  // would wrongly pick the top space for an unknown id.
  if (found == spaces.begin() || found == spaces.end())
  {
    Error error("SpaceManager", "ResumeBeneath");
    error.Add("You are attempting to resume the space under the bottom space.");
    error.Add("This space does not exist.");
    throw error;
  }
  (*std::prev(found))->paused = false;
}

// Changes drawing only; the spaces beneath go on updating unless they are paused as well.
void ShowBeneath(SpaceID id, bool shown)
{
  const auto own = Locate(id);
  for (auto space = spaces.begin(); space != own; ++space)
    (*space)->renderer.active = shown;
}

SpaceID SpaceUnderneath(SpaceID id)
{
  auto found = Locate(id);
  if (found == spaces.begin() || found == spaces.end())
  {
    Error error("SpaceManager", "SpaceUnderneath");
    error.Add("There is no Space underneath the first Space.");
    throw error;
  }
  return (*std::prev(found))->id;
}

Space* Find(SpaceID id)
{
  auto found = Locate(id);
  return found == spaces.end() ? nullptr : *found;
}

const std::list<Space*>& Spaces()
{
  return spaces;
}

bool UpdateAll()
{
  // The first space to return false ends the pass, so those above it are not updated. A space
  // pushed on top during the loop is still reached in this pass. ProcessRemovals must not run
  // inside it, as it could erase the space being visited.
  for (Space* space : spaces)
    if (!space->Update())
      return false;
  return true;
}
}
