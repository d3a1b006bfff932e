#include "MessageService.h"

#include <cstdio>

void MessagePrinter::Show(const MessageRecord& message) {
    const std::string caption = message.caption.ToUtf8();
    const std::string text = message.text.ToUtf8();
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
}

namespace kvr {
namespace {
MessageSink* installed = nullptr;
} // namespace

void InstallMessageSink(MessageSink* sink) {
    installed = sink;
}

MessageSink& CurrentMessageSink() {
    static MessagePrinter printer;
    return installed ? *installed : printer;
}
} // namespace kvr

void MessageBox(const AnsiString& text, const AnsiString& caption) {
    kvr::CurrentMessageSink().Show({text, caption, MessageKind::Plain});
}

void ErrorBox(const AnsiString& text) {
    kvr::CurrentMessageSink().Show({text, "Błąd"_a, MessageKind::Error});
}
