#pragma once

#include <cstdint>

// A stable handle to a space: never reused, so a stale handle can not reach a newer space.
using SpaceID = std::uint64_t;
constexpr SpaceID NoSpace = 0;
