/*
 * Fixed identity constants: name, vendor and version strings, the state type tag, a three-second
 * tail and the default program name.
 */
#pragma once

namespace nuvela::identity
{

inline constexpr const char* kName = "NUVELA ROZER EVE VANTU";
inline constexpr const char* kVendor = "Kalvestra";
inline constexpr const char* kVersion = "2.4.0";
inline constexpr const char* kStateType = "PARAMETERS";
inline constexpr double kTailSeconds = 3.0;
inline constexpr const char* kProgramName = "Default";

} // namespace nuvela::identity
