#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QDialog;

namespace kvrtest {

// Answers the modal dialogs to come, in turn, from inside their loops, as a
// therapist would. A dialog that comes when no answer is left is closed and
// counted, and an answer left over means a dialog that never came: either
// fails the test instead of leaving it waiting.
class DialogAnswers {
public:
    using Answer = std::function<void(QDialog&)>;

    DialogAnswers();
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // From now on every dialog is answered or fails the test; only once the
    // application exists.
    void Watch() { poll_.start(5); }
    void Then(Answer answer);

private:
    void Poll();

    QTimer poll_;
    std::deque<Answer> answers_;
    QPointer<QDialog> last_;
    QStringList unexpected_;
};

// Clicks the dialog's button of that caption, read without its mnemonic's
// mark (a failure when it has none).
void Click(QDialog& dialog, const QString& caption);

} // namespace kvrtest
