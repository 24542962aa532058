#pragma once

#include "spaces/State.h"

// Marks that the driver's inventory is open; the boat reads its existence and nothing else.
class DriverInventory : public State
{
};
