#include "EventLoop.h"

#include "QtBridge.h"
#include "core/ClockTimer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace kvr {
namespace {

void SayNoEventLoopOnce() {
    static bool said = false;
    if (!said) {
        said = true;
        std::fprintf(stderr, "No Qt application object: timers cannot fire.\n");
    }
}

std::unique_ptr<ClockWake::Timer> MakeEventLoopWake(std::function<void()> onWake) {
    return std::make_unique<EventLoopWake>(std::move(onWake));
}

// Loading this library gives the core's clocks their wake-ups.
const struct WakeRegistration {
    WakeRegistration() { ClockWake::RegisterTimerMaker(&MakeEventLoopWake); }
} registration;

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
            QObject::connect(timer.data(), &QTimer::timeout, [this] { ui::RunGuarded(onWake); });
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
    ui::EnsureQtApplication();
}

void ProcessPendingEvents() {
    const ClockTimer::NestedLoop nested;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool RunEventLoopUntil(const std::function<bool()>& done, std::int64_t timeoutMs) {
    const ClockTimer::NestedLoop nested;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(std::chrono::milliseconds(timeoutMs));
    while (!done() && deadline.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

} // namespace kvr
