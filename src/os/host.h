#pragma once

namespace velto::os {

// The system this build runs on. Policy that differs between systems (path rules,
// program lookup) branches on this one constant; both branches are compiled and
// tested everywhere.
enum class HostSystem { Posix, Windows };

#ifdef _WIN32
inline constexpr HostSystem hostSystem = HostSystem::Windows;
#else
inline constexpr HostSystem hostSystem = HostSystem::Posix;
#endif

// macOS, a POSIX system whose clipboard has a program of its own (pbcopy).
#ifdef __APPLE__
inline constexpr bool hostIsMacOs = true;
#else
inline constexpr bool hostIsMacOs = false;
#endif

} // namespace velto::os
