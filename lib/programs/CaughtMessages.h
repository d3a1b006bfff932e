#pragma once

#include "platform/core/MessageService.h"

#include <vector>

// The message boxes raised while it lives (the content loader's notices),
// caught instead of shown; the sink in force before is put back at the end.
class CaughtMessages {
public:
    CaughtMessages();
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;
    ~CaughtMessages();

    const std::vector<MessageRecord>& Messages() const { return recorder_.messages; }

private:
    MessageRecorder recorder_;
    MessageSink* previous_ = nullptr;
};
