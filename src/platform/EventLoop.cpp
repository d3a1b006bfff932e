#include "EventLoop.h"

#include "AnsiString.h"
#include "MessageService.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

namespace kvr {
namespace {

void SayNoEventLoopOnce() {
    static bool said = false;
    if (!said) {
        said = true;
        std::fprintf(stderr, "No Qt application object: timers cannot fire.\n");
    }
}

// An exception must not cross Qt's event loop; it is shown like any other
// error of the program.
void RunGuarded(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        ErrorBox(AnsiString::FromUtf8(e.what()));
    }
}

} // namespace

struct EventLoopWake::Impl {
    std::function<void()> onWake;
    // Parented to the application, so it never outlives it; QPointer notices.
    QPointer<QTimer> timer;

    QTimer* Timer() {
        if (timer.isNull() && QCoreApplication::instance() != nullptr) {
            timer = new QTimer(QCoreApplication::instance());
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer.data(), &QTimer::timeout, [this] { RunGuarded(onWake); });
        }
        return timer.data();
    }
};

EventLoopWake::EventLoopWake(std::function<void()> onWake) : impl_(std::make_unique<Impl>()) {
    impl_->onWake = std::move(onWake);
}

EventLoopWake::~EventLoopWake() {
    delete impl_->timer.data();
}

void EventLoopWake::Arm(std::int64_t delayMs) {
    QTimer* timer = impl_->Timer();
    if (timer == nullptr) {
        SayNoEventLoopOnce();
        return;
    }
    timer->start(std::chrono::milliseconds(std::max<std::int64_t>(delayMs, 0)));
}

void EventLoopWake::Cancel() {
    if (!impl_->timer.isNull()) {
        impl_->timer->stop();
    }
}

void EnsureEventLoop() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "kvr";
        static char* argv[] = {name, nullptr};
        // Lives as long as the process: Qt wants one application object.
        static QCoreApplication* application = new QCoreApplication(argc, argv);
        static_cast<void>(application);
    }
}

void ProcessPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool RunEventLoopUntil(const std::function<bool()>& done, std::int64_t timeoutMs) {
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(std::chrono::milliseconds(timeoutMs));
    while (!done() && deadline.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

} // namespace kvr
