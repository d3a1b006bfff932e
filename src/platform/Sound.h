#pragma once

#include "SoundBackend.h"

#include <cstddef>
#include <memory>

// Flags of PlaySound, with the values of the system call the module was
// written against.
constexpr unsigned SND_SYNC = 0;   // play to the end before returning
constexpr unsigned SND_ASYNC = 1;  // start playing and return at once
constexpr unsigned SND_MEMORY = 4; // the sound is a WAV memory image

// Plays the WAV memory image of `sizeBytes` bytes at `sound` (SND_MEMORY must
// be set); a null sound stops what plays. Every call first stops the sound
// that plays. An asynchronous sound may be read from the caller's memory
// until it is stopped, so the caller stops it before reusing or freeing that
// memory. Returns non-zero when the sound was played or started, and after a
// stop; 0 for bytes that are not a WAV (nothing plays then).
int PlaySound(const void* sound, std::size_t sizeBytes, unsigned flags);

namespace kvr {

// KVR_SOUND=null gives the null backend; otherwise SDL audio, or the null
// backend when no audio device opens, which is said on standard error.
std::unique_ptr<SoundBackend> MakeSoundBackend();

// The backend in force: the installed one, else the one MakeSoundBackend
// chose for the first sound of the process. nullptr puts the chosen one
// back; the caller keeps ownership of what it installs.
SoundBackend& CurrentSoundBackend();
void InstallSoundBackend(SoundBackend* backend);

// Makes the chosen backend an EarlySound over MakeSoundBackend, which starts
// opening the audio device now, on a thread of its own. Does nothing once a
// backend was chosen.
void OpenSoundEarly();

} // namespace kvr
