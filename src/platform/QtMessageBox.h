#pragma once

#include "core/MessageService.h"

// The application's message boxes: a real modal box on screen (an error box
// has an error icon and a single Cancel button, a plain one an OK button),
// titled as BoxTitle says.
class QtMessageBox final : public MessageSink {
public:
    void Show(const MessageRecord& message) override;
};

// A box's title: its caption and the application's title, as the program's
// windows name it ("Błąd — Kelvorium"); the one alone without the other.
AnsiString BoxTitle(const AnsiString& caption, const AnsiString& applicationTitle);
