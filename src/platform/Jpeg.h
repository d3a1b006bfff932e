#pragma once

#include "Graphics.h"

// A JPEG picture; LoadFromStream raises EInvalidGraphic for bytes that do not
// decode.
class TJPEGImage : public TGraphic {
protected:
    const char* Format() const override { return "JPEG"; }
};
