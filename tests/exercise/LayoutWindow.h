#pragma once

#include "exercise/ExerciseLayout.h"

#include <memory>
#include <ostream>
#include <vector>

class TControl;

namespace kvrtest {

// One task's screen: the layout's input, the captions and the question.
struct LayoutTask {
    const char* name = "";
    LayoutInput input;
    std::vector<AnsiString> captions;
    AnsiString question;
    friend void PrintTo(const LayoutTask& task, std::ostream* out) { *out << task.name; }
};

// A borderless form with the exercise window's layout controls in their
// design settings (fonts, pens, brushes, what starts hidden), sized to a
// client area, and the layout over them.
class LayoutWindow {
public:
    LayoutWindow(int width, int height);
    LayoutWindow(const LayoutWindow&) = delete;
    LayoutWindow& operator=(const LayoutWindow&) = delete;
    ~LayoutWindow();

    TForm& Form() { return *form_; }
    ExerciseLayout& Layout() { return *layout_; }
    void SetCaptions(const std::vector<AnsiString>& captions);
    // A picture with a pattern of its own in every slot.
    void LoadPictures();
    // A task as the window brings it on: the layout for its picture count,
    // its presentation lines, then its captions; then what the window shows
    // once it waits for the answer (pictures, borders, captions and the
    // presentation as set, a selection frame, and for a sentence the
    // question below the box).
    void Present(const LayoutTask& task);
    // The texts on show: captions, presentation lines, main label.
    std::vector<const TControl*> VisibleTexts() const;

    ExerciseScreen screen;

private:
    void Show(const LayoutTask& task);

    std::unique_ptr<TForm> form_;
    std::unique_ptr<ExerciseLayout> layout_;
};

} // namespace kvrtest
