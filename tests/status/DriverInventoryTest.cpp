/*
 * Checks that the state factory builds a DriverInventory for its state type, marks that type as
 * existing, and drops the mark once the state is released.
 */
#include "spaces/DriverInventory.h"
#include "spaces/StateFactory.h"

#include <gtest/gtest.h>
#include <memory>

TEST(DriverInventoryState, TheFactoryMakesOneWhenNoneExists)
{
  StateFactory::ResetExists();
  std::unique_ptr<State> state(StateFactory::Create(DriverInventoryState));
  EXPECT_NE(dynamic_cast<DriverInventory*>(state.get()), nullptr);
  EXPECT_EQ(state->type, DriverInventoryState);
  EXPECT_TRUE(StateFactory::StateExists(DriverInventoryState));
  StateFactory::Release(state.get());
  EXPECT_FALSE(StateFactory::StateExists(DriverInventoryState));
}
