#pragma once

#include <cstdint>
#include <span>

inline constexpr std::uint8_t FVIRTKEY = 0x01;
inline constexpr std::uint8_t FSHIFT = 0x04;
inline constexpr std::uint8_t FCONTROL = 0x08;
inline constexpr std::uint8_t FALT = 0x10;

// One key combination of an accelerator table: a virtual-key code with the modifiers that must be
// held (and no others).
struct AcceleratorEntry {
    std::uint8_t flags;
    std::uint16_t key;
    std::uint16_t command;
};

// The entries of accelerator table `id` in table order; empty when there is no such table.
std::span<const AcceleratorEntry> FindAcceleratorTable(unsigned id);
