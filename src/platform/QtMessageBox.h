#pragma once

#include "core/MessageService.h"

// The application's message boxes: a real modal box on screen (an error box
// has an error icon and a single Cancel button, a plain one an OK button).
class QtMessageBox final : public MessageSink {
public:
    void Show(const MessageRecord& message) override;
};
