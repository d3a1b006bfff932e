#pragma once

#include "DateTime.h"

#include <cstdint>

namespace kvr {

// The one source of time for Now() and the timers. Real by default; tests
// install a ManualClock and step it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started, never going backwards.
    virtual std::int64_t ElapsedMs() const = 0;
    // Local date and time.
    virtual TDateTime Now() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    std::int64_t ElapsedMs() const override;
    TDateTime Now() const override;

private:
    std::int64_t startNs_ = 0;
};

// Stands still until Advance is called.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TDateTime start);
    std::int64_t ElapsedMs() const override { return elapsedMs_; }
    TDateTime Now() const override;
    void Advance(std::int64_t ms);

private:
    TDateTime start_;
    std::int64_t elapsedMs_ = 0;
};

// The clock in force; nullptr puts the real clock back. The caller keeps
// ownership of what it installs.
Clock& CurrentClock();
void InstallClock(Clock* clock);

} // namespace kvr
