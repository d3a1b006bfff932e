#include "training/TrainingRandom.h"

int TrainingRandom::Below(int n) {
    if (n < 1) {
        return 0;
    }
    const auto draw = static_cast<int>(engine_() >> 1); // uniform over 0 .. 2^31 - 1
    return draw % n;
}
