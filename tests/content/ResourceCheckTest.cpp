#include "ContentFixture.h"

#include "content/ResourceCheck.h"

#include <gtest/gtest.h>

namespace {

const char* const kContent = "PODSTAWOWE\n"
                             "1. kot\n"
                             "2. pies\n"
                             "3. kot ?Gdzie_jest_kot?\n"
                             "prawda-fałsz\n"
                             "1. Kot miauczy\n";

std::string Listed(LoadedContent& content) {
    return ListMissingResources(content.Container(), content.questSets, content.pictureList).text.ToUtf8();
}

TEST(ResourceCheck, ListsEveryMissingPictureUseAndQuestionRecording) {
    LoadedContent content(kContent, {"FOT\\Kot.JPG", "wav\\pytania\\O_co_dokładnie_chodzi.wav"});
    const MissingResources missing =
        ListMissingResources(content.Container(), content.questSets, content.pictureList);
    EXPECT_EQ(missing.text.ToUtf8(), "Lista brakujących zasobów:"
                                     "\nNr: 2:\tfot\\pies.jpg"
                                     "\nPoziom: 1\t3:\twav\\pytania\\Gdzie_jest_kot.wav"
                                     "\nPoziom: 1\t1:\twav\\pytania\\Prawda_czy_fałsz.wav");
    EXPECT_EQ(missing.count, 3);
}

TEST(ResourceCheck, APictureUsedTwiceIsListedTwice) {
    LoadedContent content("PODSTAWOWE\n1. kot\n2. kot\n",
                          {"wav\\pytania\\O_co_dokładnie_chodzi.wav", "wav\\pytania\\Prawda_czy_fałsz.wav"});
    EXPECT_EQ(Listed(content), "Lista brakujących zasobów:\nNr: 1:\tfot\\kot.jpg\nNr: 2:\tfot\\kot.jpg");
}

TEST(ResourceCheck, AContainerHoldingEverythingGivesTheHeadingAlone) {
    LoadedContent content(kContent,
                          {"fot\\kot.jpg", "fot\\pies.jpg", "wav\\pytania\\O_co_dokładnie_chodzi.wav",
                           "wav\\pytania\\gdzie_jest_kot.wav", "wav\\pytania\\Prawda_czy_fałsz.wav"});
    const MissingResources missing =
        ListMissingResources(content.Container(), content.questSets, content.pictureList);
    EXPECT_EQ(missing.text.ToUtf8(), "Lista brakujących zasobów:");
    EXPECT_EQ(missing.count, 0);
}

TEST(ResourceCheck, QuestionRecordingPath) {
    EXPECT_EQ(QuestionRecordingFile("Prawda czy fałsz?"_a).ToUtf8(), "wav\\pytania\\Prawda_czy_fałsz.wav");
    EXPECT_EQ(QuestionRecordingFile("Co? Gdzie?"_a).ToUtf8(), "wav\\pytania\\Co_Gdzie.wav");
}

} // namespace
