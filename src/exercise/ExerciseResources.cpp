#include "exercise/ExerciseResources.h"

#include "content/media/ResDatFileMedia.h"
#include "log/Log.h"
#include "platform/Sound.h"
#include "taskmodel/ModuleIdentity.h"

void ExerciseResources::Play(const AnsiString& name, bool synchronous) {
    if (PlayRecordingByName(container_, name, synchronous ? SND_SYNC : SND_ASYNC) == 0) {
        Tell("Nie można odtworzyć nagrania (nie WAV albo uszkodzone): "_a, name);
    }
}

double ExerciseResources::RecordingSeconds(const AnsiString& name) const {
    return name.IsEmpty() ? 0.0 : container_.RecordingLengthByName(name);
}

void ExerciseResources::LoadPicture(const AnsiString& file, TImage* picture) {
    LoadJpegPictureByName(container_, file, picture);
}

void ExerciseResources::PictureUnusable(const AnsiString& file) {
    Tell("Nie można wyświetlić obrazka (nie JPEG albo niepełny): "_a, file);
}

void ExerciseResources::Tell(const AnsiString& what, const AnsiString& name) {
    if (told_.insert(std::string(name.View())).second) {
        WriteLog(kTavelkorLogName, what + name);
    }
}
