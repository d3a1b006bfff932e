#pragma once

#include "platform/core/AnsiString.h"

#include <set>
#include <string>

class RESDATFILE;
class TImage;

// The pictures and recordings the exercise window takes from the container.
// One the container lacks is left out without a word (the resource check has
// listed the missing ones); one that is there but cannot be used is left out
// too, and told in the log once a training, however often it comes up.
class ExerciseResources {
public:
    explicit ExerciseResources(RESDATFILE& container) : container_(container) {}

    // A new training tells every unusable resource again.
    void NewTraining() { told_.clear(); }
    void Play(const AnsiString& name, bool synchronous);
    // The recording's length in seconds; 0 for "" or a missing one.
    double RecordingSeconds(const AnsiString& name) const;
    // Raises EInvalidGraphic when the picture is no JPEG that decodes.
    void LoadPicture(const AnsiString& file, TImage* picture);
    void PictureUnusable(const AnsiString& file);

private:
    void Tell(const AnsiString& what, const AnsiString& name);

    RESDATFILE& container_;
    std::set<std::string> told_;
};
