#pragma once

#include "settings/TavelkorPanelForm.h"
#include "training/TavelkorData.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

enum class Answer { Right, Wrong, Expired };

// A data module on a container written by the test (content text in UTF-8),
// its log in the test's own folder, a real settings window handed to it, and
// a seeded generator.
class TrainingFixture : public ::testing::Test {
protected:
    TrainingFixture();
    ~TrainingFixture() override;

    // Builds the data module on `utf8Content`; with `withWindow` false it has
    // no settings window and its settings copy is the settings.
    void Load(const std::string& utf8Content, bool withWindow = true);
    // Today's log in UTF-8.
    std::string LogText() const;
    // The log's messages (the text after " > "), one per entry, in UTF-8.
    std::vector<std::string> LogEntries() const;

    // One answer to the task in `task`: correct, wrong or expired, with
    // `responseLeft` seconds left.
    int AnswerTask(SngQuest& task, Answer answer, float responseLeft = 20.0F);

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv env;
    kvrtest::ScopedMessages messages;
    std::unique_ptr<TTavelkorPanelForm> window;
    std::unique_ptr<TTavelkorData> data;
};

using kvrtest::BasicContent;
