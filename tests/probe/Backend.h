#pragma once

// Which backend a shared test runs on, for the few expectations that differ between systems;
// each use says at its line why it differs.
namespace probe {

enum class Backend { Qt, Win32, Web };

#ifdef _WIN32
inline constexpr Backend backend = Backend::Win32;
#elif defined(__EMSCRIPTEN__)
inline constexpr Backend backend = Backend::Web;
#else
inline constexpr Backend backend = Backend::Qt;
#endif

}  // namespace probe
