#pragma once

#include <span>

#include "platform/Resources.h"

// The entries of accelerator table `id` in table order; empty when there is no such table.
std::span<const AcceleratorEntry> FindAcceleratorTable(unsigned id);
