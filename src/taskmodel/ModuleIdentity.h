#pragma once

// Who this module is, wherever it names itself: its code (the name, the
// description record and the prefix of every settings control), its resource
// container beside the host's program, and its log.
inline constexpr char kTavelkorCode[] = "Tavelkor";
inline constexpr char kTavelkorContainerName[] = "kvr_Tavelkor.dat";
inline constexpr char kTavelkorLogName[] = "kvr_Tavelkor";
