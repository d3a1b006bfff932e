#pragma once

// How long the exercise window's states last at a task tempo (1 slow, 2
// normal, 3 fast), and what a task costs of the training time. Everything is
// single precision in seconds, as the window counts its states down in steps
// of 0.1 s; the window and the window-less driver of a simulated training
// take their times from here.
class TaskTiming {
public:
    explicit TaskTiming(int tempo = 1) { SetTempo(tempo); }

    // Recomputes the tempo's share of the durations.
    void SetTempo(int tempo);
    int Tempo() const { return tempo_; }

    static constexpr float instructionTime = 4.0F;
    static constexpr float messageTime = 8.0F; // the end and level messages
    static constexpr float wrongTime = 3.0F;
    static constexpr float resultTime = 3.0F;
    float nextTaskPause = 2.0F; // after a task that was cleared from the screen
    float picturesTime = 2.0F;
    float presentationTime = 1.0F;
    float recordingMargin = 1.0F; // the reserve kept for a task's recordings
    float timeExpiredTime = 2.0F;
    float answeredTime = 0.1F;

    // The training time that must be left to start a task: the pause before
    // it, its pictures, its presentation and the margin for its recordings.
    float TaskReserve() const;
    // From the task's first picture to the moment its answer is awaited
    // (without its recordings, which take no training time).
    float PresentationTime(bool presentationText) const;
    // A time-out: the presentation, the whole response limit and the
    // time-expired message.
    float TimeOutCost(bool presentationText, int responseLimitSeconds) const;

private:
    int tempo_ = 1;
};
