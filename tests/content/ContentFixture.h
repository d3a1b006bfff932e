#pragma once

#include "content/ContainerWriter.h"
#include "content/ContentLoader.h"
#include "content/ResDatFile.h"
#include "taskmodel/SngQuest.h"

#include "TestSupport.h"

#include <span>
#include <string>
#include <vector>

// A container written into a fresh folder, with the content text given in
// UTF-8 (stored as cp1250) and any further entries, loaded by the module's
// loader with its log lines recorded.
struct LoadedContent {
    explicit LoadedContent(const std::string& utf8Text, const std::vector<std::string>& utf8Names = {},
                           bool withText = true);

    kvrtest::TempDir dir;
    std::vector<QuestSet> questSets;
    std::vector<AnsiString> pictureList;
    std::vector<std::string> logLines; // UTF-8
    int result = -1;

    RESDATFILE& Container() { return *container; }

private:
    std::unique_ptr<RESDATFILE> container;
};

// The members an item gets from the loader, in one line of UTF-8.
std::string Summary(const SngQuest& item);

std::vector<std::string> Utf8(std::span<const AnsiString> words);
