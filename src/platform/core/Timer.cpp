#include "Timer.h"

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), timer_([this] {
          if (OnTimer) {
              OnTimer(this);
          }
      }) {
    Update();
}

void TTimer::SetInterval(int intervalMs) {
    if (intervalMs != intervalMs_) {
        intervalMs_ = intervalMs;
        Update();
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        Update();
    }
}

void TTimer::Update() {
    if (enabled_ && intervalMs_ > 0) {
        timer_.Start(intervalMs_);
    } else {
        timer_.Stop();
    }
}
