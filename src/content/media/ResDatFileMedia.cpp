#include "content/media/ResDatFileMedia.h"

#include "platform/ExtCtrls.h"
#include "platform/Jpeg.h"
#include "platform/Sound.h"

namespace {

void StopSound() {
    PlaySound(nullptr, 0, SND_SYNC);
}

} // namespace

// --- Recordings ---------------------------------------------------------------

int PlayRecording(RESDATFILE& container, int index, unsigned flags) {
    TMemoryStream* buffer = container.soundBuffer.get();
    if (buffer == nullptr) {
        return 0;
    }
    container.stopSound = &StopSound;
    StopSound();
    container.ReadEntry(index, *buffer);
    if (buffer->Size() == 0) {
        return 0;
    }
    return PlaySound(buffer->Memory(), static_cast<std::size_t>(buffer->Size()), flags | SND_MEMORY);
}

int PlayRecordingByName(RESDATFILE& container, const AnsiString& name, unsigned flags) {
    const int index = container.FindEntry(name);
    return index < 0 ? -1 : PlayRecording(container, index, flags);
}

// --- Pictures -----------------------------------------------------------------

int LoadJpegPicture(RESDATFILE& container, int index, TImage* image) {
    if (image == nullptr) {
        return 0;
    }
    TMemoryStream stream;
    container.ReadEntry(index, stream);
    auto jpeg = std::make_unique<TJPEGImage>();
    TJPEGImage* graphic = jpeg.get();
    if (image->Stretch()) {
        graphic->SetShownSize(image->Width(), image->Height());
    }
    image->Picture()->SetGraphic(std::move(jpeg));
    graphic->LoadFromStream(stream);
    return 1;
}

int LoadJpegPictureByName(RESDATFILE& container, const AnsiString& name, TImage* image) {
    const int index = container.FindEntry(name);
    return index < 0 ? -1 : LoadJpegPicture(container, index, image);
}

bool LoadBitmapPicture(RESDATFILE& container, int index, TImage* image) {
    if (image == nullptr) {
        return false;
    }
    TMemoryStream stream;
    container.ReadEntry(index, stream);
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

int LoadBitmapPictureByName(RESDATFILE& container, const AnsiString& name, TImage* image) {
    const int index = container.FindEntry(name);
    return index < 0 ? -1 : (LoadBitmapPicture(container, index, image) ? 1 : 0);
}
