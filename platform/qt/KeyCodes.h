#pragma once

#include <QKeyEvent>

#include "platform/Types.h"

// The Windows virtual-key code of a Qt key (on the US layout for punctuation); a key with no code
// of its own gives 0xFF, never 0.
UINT VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// The Qt key that produces a virtual-key code, or 0.
int QtKeyFromVirtualKey(UINT vk);

// System keys (held with Alt, Alt itself, F10): they go to the menu bar and never reach a
// window's key-down handler.
bool IsSystemKey(const QKeyEvent& event);
