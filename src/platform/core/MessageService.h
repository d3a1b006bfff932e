#pragma once

#include "AnsiString.h"

#include <vector>

// Every message box of the module goes through one service. The application
// installs a real modal box; tests install a recorder and tools a printer, so
// a headless run never blocks. Until something is installed, messages are
// printed to standard error.
enum class MessageKind { Plain, Error };

struct MessageRecord {
    AnsiString text;
    AnsiString caption;
    MessageKind kind = MessageKind::Plain;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the message and returns when it was acknowledged.
    virtual void Show(const MessageRecord& message) = 0;
};

// Keeps what was shown, for tests.
class MessageRecorder final : public MessageSink {
public:
    void Show(const MessageRecord& message) override { messages.push_back(message); }
    std::vector<MessageRecord> messages;
};

// Writes "caption: text" in UTF-8 to standard error, for tools.
class MessagePrinter final : public MessageSink {
public:
    void Show(const MessageRecord& message) override;
};

namespace kvr {
// The sink in force; nullptr puts the printer back. The caller keeps ownership.
void InstallMessageSink(MessageSink* sink);
MessageSink& CurrentMessageSink();
} // namespace kvr

// A plain message box with one OK button.
void MessageBox(const AnsiString& text, const AnsiString& caption);
// A modal error box.
void ErrorBox(const AnsiString& text);
