#include "TrainingFixture.h"

#include "content/ContainerWriter.h"
#include "log/Log.h"
#include "platform/core/Cp1250.h"
#include "platform/core/FileSystem.h"

namespace fs = std::filesystem;

TrainingFixture::TrainingFixture() : env("APPDATA", (dir / "appdata").string()) {
    fs::create_directories(LogBaseFolder());
    fs::create_directories(dir / "host");
}

TrainingFixture::~TrainingFixture() {
    data.reset();
    window.reset();
}

void TrainingFixture::Load(const std::string& utf8Content, bool withWindow) {
    ContainerWriter writer;
    writer.Add("Tavelkor.txt", kvr::cp1250::FromUtf8(utf8Content));
    writer.WriteTo(dir / "host" / "kvr_Tavelkor.dat");
    data.reset(MakeComponent<TTavelkorData>(nullptr, dir / "host"));
    ASSERT_EQ(data->openError, 0);
    data->Seed(1);
    if (withWindow) {
        window = std::make_unique<TTavelkorPanelForm>(nullptr);
        data->settingsWindow = window.get();
    }
}

std::string TrainingFixture::LogText() const {
    const fs::path folder = LogBaseFolder() / "Log" / "kvr_Tavelkor";
    for (const kvr::FoundFile& file : kvr::FindFiles(folder, ".log")) {
        return kvr::cp1250::ToUtf8(kvrtest::ReadBytes(folder / file.name));
    }
    return "";
}

std::vector<std::string> TrainingFixture::LogEntries() const {
    return kvrtest::LogMessages(LogBaseFolder() / "Log" / kTavelkorLogName);
}

int TrainingFixture::AnswerTask(SngQuest& task, Answer answer, float responseLeft) {
    switch (answer) {
    case Answer::Right:
        task.chosenPosition = task.correctPosition;
        break;
    case Answer::Wrong:
        task.chosenPosition = task.correctPosition == 1 ? 2 : 1;
        break;
    case Answer::Expired:
        task.chosenPosition = 0;
        break;
    }
    task.responseLeft = responseLeft;
    return data->RecordAnswer(task);
}
