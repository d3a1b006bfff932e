#include "LongTextTasks.h"

namespace kvrtest {

namespace {

LayoutTask Words() {
    LayoutTask task;
    task.name = "words";
    task.input.setType = 1;
    task.input.elementCount = 4;
    task.input.pictureCount = 4;
    task.input.captions = true;
    task.input.presentationText = true;
    task.input.taskKind = 1;
    task.input.text = "elektrociepłownia"_a;
    task.captions = {"elektrociepłownia"_a, "przeciwdeszczowy"_a, "współpracowniczka"_a, "gwiazdozbiór"_a};
    return task;
}

LayoutTask Definition() {
    LayoutTask task;
    task.name = "definition";
    task.input.setType = 2;
    task.input.elementCount = 6;
    task.input.pictureCount = 6;
    task.input.captions = true;
    task.input.presentationText = true;
    task.input.taskKind = 2;
    task.input.text = "Ciepłe, nieprzemakalne okrycie z kapturem, które zakładamy na ubranie, kiedy pada "
                      "deszcz albo wieje bardzo silny i zimny wiatr od morza."_a;
    task.captions = {"płaszcz przeciwdeszczowy"_a, "kurtka"_a, "rękawiczki"_a, "szalik"_a,
                     "czapka z daszkiem"_a,        "kalosze"_a};
    return task;
}

LayoutTask Sentence() {
    LayoutTask task;
    task.name = "sentence";
    task.input.setType = 3;
    task.input.elementCount = 4;
    task.input.pictureCount = 3;
    task.input.threePictures = true;
    task.input.captions = true;
    task.input.presentationText = true;
    task.input.taskKind = 3;
    task.input.text = "Chłopiec, który stoi przy otwartym oknie, trzyma w ręku czerwony balon i uśmiecha "
                      "się do swojej mamy."_a;
    task.captions = {"chłopiec trzymający czerwony balon"_a, "chłopiec, który nie ma balonu"_a};
    task.question = "Na którym obrazku chłopiec trzyma czerwony balon?"_a;
    return task;
}

LayoutTask TrueFalse() {
    LayoutTask task;
    task.name = "truefalse";
    task.input.setType = 4;
    task.input.elementCount = 4;
    task.input.pictureCount = 3;
    task.input.threePictures = true;
    task.input.captions = true;
    task.input.presentationText = true;
    task.input.taskKind = 4;
    task.input.text = "Zimą na drzewach w parku rosną dojrzałe czereśnie, a dzieci pływają w jeziorze."_a;
    task.captions = {"PRAWDA"_a, "FAŁSZ"_a};
    task.question = "Prawda czy fałsz?"_a;
    return task;
}

// A sentence that needs all three lines, and its question.
LayoutTask LongSentence() {
    LayoutTask task = Sentence();
    task.name = "longsentence";
    task.input.text = "Starszy pan w szarym kapeluszu, który codziennie rano karmi gołębie na ławce w parku, "
                      "podaje właśnie dziewczynce w żółtym płaszczu przeciwdeszczowym bukiet kolorowych "
                      "tulipanów."_a;
    task.question = "Na którym obrazku starszy pan podaje dziewczynce bukiet kolorowych tulipanów?"_a;
    return task;
}

// Six long words under six pictures, the word presented.
LayoutTask SixWords() {
    LayoutTask task = Words();
    task.name = "sixwords";
    task.input.setType = 7;
    task.input.level = 30;
    task.input.elementCount = 6;
    task.input.pictureCount = 6;
    task.captions = {"elektrociepłownia"_a, "przeciwdeszczowy"_a, "współpracowniczka"_a,
                     "gwiazdozbiór"_a,      "nieprzemakalność"_a, "Konstantynopolitańczyk"_a};
    task.input.text = "Konstantynopolitańczyk"_a;
    return task;
}

} // namespace

std::vector<LayoutTask> ScreenshotTasks() {
    return {Words(), Definition(), Sentence(), TrueFalse()};
}

std::vector<LayoutTask> LongTextTasks() {
    std::vector<LayoutTask> tasks = ScreenshotTasks();
    tasks.push_back(LongSentence());
    tasks.push_back(SixWords());
    return tasks;
}

} // namespace kvrtest
