#pragma once

#include "content/ResDatFile.h"

class TImage;

// The container reader's pictures and recordings: an entry's bytes handed to
// the user-interface layer's graphics and sound. Kept apart from the reading
// of the container (ResDatFile.h), which needs only the platform's core, so
// that what only reads content links no toolkit.

// --- Recordings ---------------------------------------------------------------
// Plays the entry as a WAV memory image through PlaySound with `flags`
// (SND_SYNC or SND_ASYNC; SND_MEMORY is added) and returns its result:
// non-zero when played or started, 0 when nothing could be played (a reader
// that is not open among them). The sound playing is stopped first, since an
// asynchronous one plays from the reader's soundBuffer, which is then refilled.
int PlayRecording(RESDATFILE& container, int index, unsigned flags);
// -1 when the name is not in the directory.
int PlayRecordingByName(RESDATFILE& container, const AnsiString& name, unsigned flags);

// --- Pictures: the entry's bytes decoded into the control's picture ----------
// Each replaces the control's picture by a new, empty graphic of the kind
// asked for, which then decodes the entry's bytes.
//
// Returns 1. Bytes that do not decode as JPEG (an index outside the directory
// among them) raise EInvalidGraphic to the caller; the control then shows
// nothing. A null control gives 0.
int LoadJpegPicture(RESDATFILE& container, int index, TImage* image);
// -1 when the name is not in the directory, else as LoadJpegPicture.
int LoadJpegPictureByName(RESDATFILE& container, const AnsiString& name, TImage* image);
// True when the bytes decoded as a bitmap; false when they did not (the
// control is left with the new, empty bitmap) or the control is null.
bool LoadBitmapPicture(RESDATFILE& container, int index, TImage* image);
// -1 when the name is not in the directory, else 1 or 0 as LoadBitmapPicture.
int LoadBitmapPictureByName(RESDATFILE& container, const AnsiString& name, TImage* image);
