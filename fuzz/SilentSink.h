#pragma once

#include "platform/core/MessageService.h"

// Messages are expected on bad input (notices, refused values); a fuzz target
// drops them, so that nothing ever waits for a person.
class SilentSink final : public MessageSink {
public:
    void Show(const MessageRecord&) override {}
};
