#include "spaces/Space.h"

#include "core/EngineGlobals.h"
#include "graphics/RendererPool.h"
#include "graphics/WindowFit.h"
#include "spaces/State.h"
#include "spaces/StateFactory.h"

Space::Space(SpaceID id, State* state) : id(id), state(state)
{
  RendererPool::Add(&renderer, &camera);
}

Space::~Space()
{
  EndState();
  DiscardNextState();
  RendererPool::Remove(&renderer, &camera);
}

void Space::Start()
{
  state->space = id;
  state->objects.space = id;
  camera.bottomAligned = state->LaidOutAlongTheBottom();
  state->Load();
  state->Initialize();
}

void Space::SetNextState(State* next)
{
  DiscardNextState();
  nextState = next;
}

void Space::DiscardNextState()
{
  // A replacement that never ran still holds its type, or that type could never be made again.
  StateFactory::Release(nextState);
  delete nextState;
  nextState = nullptr;
}

void Space::EndState()
{
  if (!state)
    return;
  state->Shutdown();
  state->Unload();
  state->objects.Clear();
  StateFactory::Release(state);
  // The renderer's lists are emptied before the state goes, because a state can own sprites they
  // point to, as Transition owns its cover.
  renderer.sprites.clear();
  renderer.tileMaps.clear();
  delete state;
  state = nullptr;
}

bool Space::Update()
{
  if (nextState)
  {
    EndState();
    state = nextState;
    nextState = nullptr;
    Start();
  }
  if (paused)
    return true;
  Event frameStart("FrameStart");
  Dispatch(&frameStart);
  const bool result = state->Update();
  // Paused by its own state just now (Escape read in play), the space stops here as a paused one does: its
  // objects run on otherwise for the frame, and a gate the boat had reached faded to the next level under
  // the pause menu.
  if (paused)
    return quitRequested ? false : result;
  state->objects.Update();
  // After the collision pass and the sweep, so listeners see where everything ended up this frame.
  Event frameEnd("FrameEnd");
  Dispatch(&frameEnd);
  return quitRequested ? false : result;
}

void Space::AddListener(const std::string& eventName, Listener listener, const void* listenerId)
{
  listeners[eventName].emplace_back(std::move(listener), listenerId);
}

void Space::RemoveListener(const std::string& eventName, const void* listenerId)
{
  auto found = listeners.find(eventName);
  if (found == listeners.end())
    return;
  auto& list = found->second;
  for (auto entry = list.begin(); entry != list.end(); ++entry)
  {
    if (entry->second == listenerId)
    {
      list.erase(entry);
      return;
    }
  }
}

void Space::Dispatch(Event* event)
{
  auto found = listeners.find(event->name);
  if (found == listeners.end())
    return;
  for (std::size_t i = 0; i < found->second.size(); ++i)
  {
    // The copy keeps the running callback alive if it adds or removes listeners and the vector
    // moves its entries.
    Listener copy = found->second[i].first;
    copy(event);
  }
}

void Space::ScreenToWorld(float xy[2])
{
  // The mouse is reported in window points, which differ from drawable pixels on high-DPI screens.
  const float width = static_cast<float>(EngineGlobals::windowWidth);
  const float height = static_cast<float>(EngineGlobals::windowHeight);
  const float x = (xy[0] / width - 0.5f) * 2.0f;
  const float y = (xy[1] / height - 0.5f) * -2.0f;
  if (!camera.upToDate)
    camera.Update();
  const glm::mat4 toCamera = glm::inverse(WindowFit::Correction(EngineGlobals::aspectRatio, camera.bottomAligned));
  const glm::vec4 world = camera.inverse * toCamera * glm::vec4(x, y, 0.0f, 1.0f);
  xy[0] = world.x;
  xy[1] = world.y;
}
