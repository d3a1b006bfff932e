#pragma once

#include "Graphics.h"

// A JPEG picture; LoadFromStream raises EInvalidGraphic for bytes that do not
// decode, and for a picture cut short before its end marker, which the
// decoder would otherwise fill up with grey.
class TJPEGImage : public TGraphic {
protected:
    const char* Format() const override { return "JPEG"; }
    bool Complete(std::span<const unsigned char> bytes) const override;
    bool ScalesWhileDecoding() const override { return true; }
};
