#pragma once
// The last-used parameters and dialog position, kept in the host's descriptor registry from
// one run of the host to the next.

namespace rindle {

// The registry key: the plug-in's identifier, also the unique string of its terminology.
inline constexpr char kRegistryKey[] = "5B1C7E94-2D3A-4F6B-8E21-97C4A0D3E6F8";

// Overwrites the fields of lockedBlock that the registry entry holds, in key order, up to the
// first key missing from it. Reports nothing: without an entry the block stays as it is.
void ReadLastUsedParameters();

// Registers all five fields of lockedBlock, persistently. Reports nothing.
void WriteLastUsedParameters();

}  // namespace rindle
