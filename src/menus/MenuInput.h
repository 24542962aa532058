#pragma once

class InputManager;

// What the menus and the settings page read from the keyboard and the driving pad alike.
namespace MenuInput
{
// One step up the rows (-1) for Up, the first pad's stick pushed up or its hat up; one down (+1) for
// Down likewise; 0 otherwise. Each press steps once.
int Step(InputManager& input);
// A press that confirms: Return or the first pad's first button.
bool ConfirmPressed(InputManager& input);
// A press that steps back out of a page: Escape or the first pad's second button.
bool BackPressed(InputManager& input);
// Whether the player holds left (or right): the arrow key, the first pad's hat or its left stick.
bool HeldLeft(const InputManager& input);
bool HeldRight(const InputManager& input);
// The same for down, whose press it takes: a menu that opens under the hand still holding it (at the end
// of the credits it hurried) does not take it for a step.
bool HeldDown(InputManager& input);
}
