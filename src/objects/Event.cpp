/*
 * Defines the shared names by which Object::Dispatch finds an event's listeners.
 */
#include "objects/Event.h"

const std::string EnemyDamagedEvent = "EnemyDamaged";
const std::string EnemyDeadEvent = "EnemyDead";
