// The container reader's pictures and recordings: the entries' bytes handed
// to the user-interface layer's graphics and sound, kept apart from the
// reading of the container, which needs only the platform's core.
#include "content/ResDatFile.h"

#include "platform/ExtCtrls.h"
#include "platform/Jpeg.h"
#include "platform/Sound.h"

namespace {

void StopSound() {
    PlaySound(nullptr, 0, SND_SYNC);
}

} // namespace

// --- Recordings ---

int RESDATFILE::PlayRecording(int index, unsigned flags) {
    if (!soundBuffer) {
        return 0;
    }
    stopSound = &StopSound;
    StopSound();
    ReadEntry(index, *soundBuffer);
    if (soundBuffer->Size() == 0) {
        return 0;
    }
    return PlaySound(soundBuffer->Memory(), static_cast<std::size_t>(soundBuffer->Size()),
                     flags | SND_MEMORY);
}

int RESDATFILE::PlayRecordingByName(const AnsiString& name, unsigned flags) {
    const int index = FindEntry(name);
    return index < 0 ? -1 : PlayRecording(index, flags);
}

// --- end of recordings ---

// --- Pictures ------------------------------------------------------------------

int RESDATFILE::LoadJpegPicture(int index, TImage* image) {
    if (image == nullptr) {
        return 0;
    }
    TMemoryStream stream;
    ReadEntry(index, stream);
    auto jpeg = std::make_unique<TJPEGImage>();
    TJPEGImage* graphic = jpeg.get();
    image->Picture()->SetGraphic(std::move(jpeg));
    graphic->LoadFromStream(stream);
    return 1;
}

int RESDATFILE::LoadJpegPictureByName(const AnsiString& name, TImage* image) {
    const int index = FindEntry(name);
    return index < 0 ? -1 : LoadJpegPicture(index, image);
}

bool RESDATFILE::LoadBitmapPicture(int index, TImage* image) {
    if (image == nullptr) {
        return false;
    }
    TMemoryStream stream;
    ReadEntry(index, stream);
    auto bitmap = std::make_unique<TBitmap>();
    TBitmap* graphic = bitmap.get();
    image->Picture()->SetGraphic(std::move(bitmap));
    try {
        graphic->LoadFromStream(stream);
    } catch (const EInvalidGraphic&) {
        return false;
    }
    return true;
}

int RESDATFILE::LoadBitmapPictureByName(const AnsiString& name, TImage* image) {
    const int index = FindEntry(name);
    return index < 0 ? -1 : (LoadBitmapPicture(index, image) ? 1 : 0);
}
