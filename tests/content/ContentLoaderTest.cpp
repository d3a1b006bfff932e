#include "ContentFixture.h"

#include "taskmodel/TaskText.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// One section of each kind, with every marker and rule of the format. The
// last line has no line feed.
const char* const kContent = "1. zgubiony\n"
                             "PODSTAWOWE\n"
                             "1. kot\n"
                             "2. pies ?Gdzie_jest_pies?\n"
                             "\n"
                             "kot # pies 3. To jest kot\n"
                             "1. słoń\n"
                             "słowa LUDZIE\n"
                             "1. (duży) kot\r\n"
                             "2.\tpan\n"
                             "2a $chłopak chłopiec\n"
                             "2b syn\n"
                             "\n"
                             "3. Ala… ma kota\n"
                             "zdania SZAFA\n"
                             "1. przepadnie\n"
                             "definicje OWOCE 5\n"
                             "jabłko 1. owoc z drzewa\n"
                             "2. czerwony owoc *czerwony_owoc\n"
                             "1. *gruszka) żółty owoc\n"
                             "2. *zielona gruszka) soczysta ?Jaki_to_owoc?\n"
                             "zdania DOM\n"
                             "stół # krzesło 1. To jest <b>stół</b>\n"
                             "2. Tu <b>krzesło</b> (małe) stoi\n"
                             "duży stół # mały stół 3. To <b>duży stół</b>\n"
                             "4. To <b> kot </b>\n"
                             "prawda-fałsz\n"
                             "1. Kot miauczy\n"
                             "2. Pies szczeka\n"
                             "~\n"
                             "3. Kot szczeka\n"
                             "1. Ryba pływa\n"
                             "2. $tak $nie Słoń lata\n"
                             "STRUKTURY\n"
                             "kot # pies 1. Kot goni psa\n"
                             "\n"
                             "\n"
                             "2. Pies goni kota\n"
                             "\n"
                             "1. Ryba";

struct ItemCase {
    int type;
    int topic;
    int index;
    const char* summary;
};

const ItemCase kItems[] = {
    // The basic set: a "#" in the group words makes a choice of two, and the
    // split stays in force for the lines after it.
    {0, 0, 0, "k1 L1 c0 p0 pic[kot] cap[kot] pre[kot] ph1=kot ph2= q=O co dokładnie chodzi? hl="},
    {0, 0, 1, "k1 L1 c0 p0 pic[pies] cap[pies] pre[pies] ph1=pies ph2= q=Gdzie jest pies? hl="},
    {0, 0, 2,
     "k3 L1 c0 p-1 pic[kot,pies] cap[kot,pies] pre[To,jest,kot] ph1=To_jest_kot ph2= "
     "q=O co dokładnie chodzi? hl="},
    {0, 0, 3,
     "k3 L2 c0 p-1 pic[kot,pies] cap[kot,pies] pre[słoń] ph1=słoń ph2= q=O co dokładnie chodzi? hl="},
    // Words: parentheses, person words, "$", continuation letters, the gap mark.
    {1, 0, 0, "k1 L1 c0 p0 pic[duży_kot] cap[kot] pre[kot] ph1=kot ph2= q=O co dokładnie chodzi? hl="},
    {1, 0, 1, "k1 L1 c0 p0 pic[pan] cap[pan] pre[pan] ph1=pan ph2= q=O kogo dokładnie chodzi? hl="},
    {1, 0, 2,
     "k1 L2 c0 p0 pic[chłopak] cap[chłopiec] pre[chłopiec] ph1=chłopiec ph2= q=O kogo dokładnie chodzi? hl="},
    {1, 0, 3, "k1 L2 c1 p0 pic[syn] cap[syn] pre[syn] ph1=syn ph2= q=O kogo dokładnie chodzi? hl="},
    {1, 0, 4,
     "k1 L2 c0 p0 pic[Ala] cap[Ala…,ma,kota] pre[Ala,ma,kota] ph1=Ala ph2=Ala…_ma_kota "
     "q=O co dokładnie chodzi? hl="},
    // Definitions: group words, a "*" phrase, star groups, a "?" question.
    {2, 1, 0,
     "k2 L1 c0 p0 pic[jabłko] cap[jabłko] pre[owoc,z,drzewa] ph1=owoc_z_drzewa ph2= "
     "q=O co dokładnie chodzi? hl="},
    {2, 1, 1,
     "k2 L1 c0 p0 pic[jabłko] cap[jabłko] pre[czerwony,owoc] ph1=czerwony_owoc ph2= "
     "q=O co dokładnie chodzi? hl="},
    {2, 1, 2,
     "k2 L2 c0 p0 pic[gruszka] cap[gruszka] pre[żółty,owoc] ph1=żółty_owoc ph2= "
     "q=O co dokładnie chodzi? hl="},
    {2, 1, 3,
     "k2 L2 c0 p0 pic[zielona_gruszka] cap[zielona,gruszka] pre[soczysta] ph1=soczysta ph2= "
     "q=Jaki to owoc? hl="},
    // Sentences: the highlight picks the correct alternative.
    {3, 3, 0,
     "k3 L1 c0 p1 pic[stół,krzesło] cap[stół,krzesło] pre[To,jest,stół] ph1=To_jest_stół ph2= "
     "q=O co dokładnie chodzi? hl=stół "},
    {3, 3, 1,
     "k3 L1 c0 p2 pic[stół,krzesło] cap[stół,krzesło] pre[Tu,krzesło,stoi] ph1=Tu_krzesło_stoi ph2= "
     "q=O co dokładnie chodzi? hl=krzesło "},
    {3, 3, 2,
     "k3 L1 c0 p1 pic[duży_stół,mały_stół] cap[duży stół,mały stół] pre[To,duży,stół] ph1=To_duży_stół "
     "ph2= q=O co dokładnie chodzi? hl=duży stół "},
    {3, 3, 3,
     "k3 L1 c0 p-1 pic[duży_stół,mały_stół] cap[duży stół,mały stół] pre[To,,kot,] ph1=To__kot_ ph2= "
     "q=O co dokładnie chodzi? hl= kot  "},
    // True/false: "~" turns the statements false until the next renumbering.
    {4, 0, 0,
     "k4 L1 c0 p1 pic[_plus,_minus] cap[PRAWDA,FAŁSZ] pre[Kot,miauczy] ph1=Kot_miauczy ph2= "
     "q=Prawda czy fałsz? hl="},
    {4, 0, 1,
     "k4 L1 c0 p1 pic[_plus,_minus] cap[PRAWDA,FAŁSZ] pre[Pies,szczeka] ph1=Pies_szczeka ph2= "
     "q=Prawda czy fałsz? hl="},
    {4, 0, 2,
     "k4 L1 c0 p2 pic[_plus,_minus] cap[PRAWDA,FAŁSZ] pre[Kot,szczeka] ph1=Kot_szczeka ph2= "
     "q=Prawda czy fałsz? hl="},
    {4, 0, 3,
     "k4 L2 c0 p1 pic[_plus,_minus] cap[PRAWDA,FAŁSZ] pre[Ryba,pływa] ph1=Ryba_pływa ph2= "
     "q=Prawda czy fałsz? hl="},
    {4, 0, 4,
     "k4 L2 c0 p1 pic[tak,nie] cap[PRAWDA,FAŁSZ] pre[Słoń,lata] ph1=Słoń_lata ph2= q=Prawda czy fałsz? hl="},
    // Structures: blank lines move to the next structure; the level counter
    // goes on from the section before.
    {5, 0, 0,
     "k3 L2 c0 p-1 pic[kot,pies] cap[kot,pies] pre[Kot,goni,psa] ph1=Kot_goni_psa ph2= "
     "q=O co dokładnie chodzi? hl="},
    {5, 2, 0,
     "k3 L2 c0 p-1 pic[kot,pies] cap[kot,pies] pre[Pies,goni,kota] ph1=Pies_goni_kota ph2= "
     "q=O co dokładnie chodzi? hl="},
    {5, 3, 0,
     "k3 L3 c0 p-1 pic[kot,pies] cap[kot,pies] pre[Ryba] ph1=Ryba ph2= q=O co dokładnie chodzi? hl="},
};

class ContentText : public ::testing::Test {
protected:
    kvrtest::ScopedMessages messages;
    LoadedContent content{kContent};

    const SngQuest& Item(int type, int topic, int index) const {
        return content.questSets.at(static_cast<std::size_t>(type))
            .at(static_cast<std::size_t>(topic))
            .at(static_cast<std::size_t>(index));
    }
};

TEST_F(ContentText, EveryItemGetsTheMembersItsLineGives) {
    ASSERT_EQ(content.result, 0);
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(testing::Message() << "item " << c.type << "/" << c.topic << "/" << c.index);
        const SngQuest& item = Item(c.type, c.topic, c.index);
        EXPECT_EQ(Summary(item), c.summary);
        EXPECT_EQ(item.taskType, c.type);
        EXPECT_EQ(item.category, c.topic);
        ASSERT_EQ(item.pictureFiles.size(), item.pictureNames.size());
        for (std::size_t i = 0; i < item.pictureNames.size(); ++i) {
            EXPECT_EQ(item.pictureFiles[i], PictureFile(item.pictureNames[i]));
        }
        EXPECT_TRUE(item.distractors.empty());
    }
}

TEST_F(ContentText, TablesHoldOnlyTheItemsOfTheirSections) {
    const std::vector<std::vector<std::size_t>> sizes = {
        {4}, {5, 0, 0, 0, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 4, 0, 0, 0, 0},
        {5}, {1, 0, 1, 1, 0, 0}};
    ASSERT_EQ(content.questSets.size(), sizes.size());
    for (std::size_t type = 0; type < sizes.size(); ++type) {
        ASSERT_EQ(content.questSets[type].size(), sizes[type].size()) << "type " << type;
        for (std::size_t topic = 0; topic < sizes[type].size(); ++topic) {
            EXPECT_EQ(content.questSets[type][topic].size(), sizes[type][topic]) << type << "/" << topic;
        }
    }
}

TEST_F(ContentText, BadHeaderAndEmptyPresentationWordRaiseTheirNotices) {
    const auto& shown = messages.recorder.messages;
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0].text, "!");
    EXPECT_EQ(shown[0].caption, "!");
    EXPECT_EQ(shown[1].text, "To__kot_");
    EXPECT_EQ(shown[1].caption, "error!");
}

TEST_F(ContentText, PictureListHoldsEveryUseButNoTrueFalsePicture) {
    const std::vector<std::string> pictures = Utf8(content.pictureList);
    EXPECT_EQ(pictures.size(), 29U);
    EXPECT_EQ(std::vector<std::string>(pictures.begin(), pictures.begin() + 4),
              (std::vector<std::string>{"fot\\kot.jpg", "fot\\pies.jpg", "fot\\kot.jpg", "fot\\pies.jpg"}));
    EXPECT_EQ(pictures[6], "fot\\duży_kot.jpg");
    for (const char* absent :
         {"fot\\_plus.jpg", "fot\\_minus.jpg", "fot\\tak.jpg", "fot\\nie.jpg", "fot\\stale"}) {
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), absent), 0) << absent;
    }
}

TEST_F(ContentText, RecordingsOfTheEasiestItemsHaveAPause) {
    const SngQuest& easiest = Item(0, 0, 0);
    EXPECT_EQ(easiest.recording1, "wav\\_najlatwiejsze\\kot.wav");
    EXPECT_EQ(easiest.recording2, "wav\\_najlatwiejsze\\.wav");
    EXPECT_EQ(easiest.pauseRecording, "wav\\_najlatwiejsze\\_pause.wav");
    const SngQuest& gap = Item(1, 0, 4);
    EXPECT_EQ(gap.recording1, "wav\\Ala.wav");
    EXPECT_EQ(gap.recording2, "wav\\Ala" + AnsiString("\x85") + "_ma_kota.wav");
    EXPECT_TRUE(gap.pauseRecording.IsEmpty());
}

TEST_F(ContentText, LogsStartAndSuccess) {
    EXPECT_EQ(content.logLines, (std::vector<std::string>{"Rozpoczęcie ładowania zasobów.",
                                                          "Ładowanie zasobów zakończone pomyślnie."}));
}

TEST(ContentTextLevels, NumbersRenumberingsAndLettersGiveTheLevels) {
    // number words -> levels and continuation flags, in one words section
    const std::vector<std::tuple<const char*, std::vector<int>, std::vector<int>>> cases = {
        {"1. 2. 3. 1. 2.", {1, 1, 1, 2, 2}, {0, 0, 0, 0, 0}},
        {"3a 3b", {1, 1}, {0, 1}},
        {"3a 3a", {1, 2}, {0, 0}},
        {"9. 10. 2z", {1, 1, 2}, {0, 0, 1}},
        {"12 3.", {1, 2}, {0, 0}},
    };
    for (const auto& [numbers, levels, continues] : cases) {
        SCOPED_TRACE(numbers);
        std::string text = "słowa DOM\n";
        std::string_view rest = numbers;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            text += std::string(rest.substr(0, end)) + " dom\n";
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        const LoadedContent content(text);
        const QuestTopic& topic = content.questSets[1][3];
        ASSERT_EQ(topic.size(), levels.size());
        for (std::size_t i = 0; i < topic.size(); ++i) {
            EXPECT_EQ(topic[i].level, levels[i]) << "item " << i;
            EXPECT_EQ(topic[i].continues, continues[i]) << "item " << i;
        }
    }
}

TEST(ContentTextTopics, ATopicMetAgainGetsItsNewItemsAfterItsFirstOnes) {
    const LoadedContent content("słowa DOM\n1. stół\n2. krzesło\nsłowa OWOCE\n1. jabłko\n"
                                "słowa DOM\n1. szafa\nsłowa OWOCE\n1. gruszka\n");
    const auto phrases = [&content](std::size_t topic) {
        std::vector<std::string> out;
        for (const SngQuest& item : content.questSets[1][topic]) {
            out.push_back(item.phrase1.ToUtf8());
        }
        return out;
    };
    EXPECT_EQ(phrases(3), (std::vector<std::string>{"stół", "krzesło", "szafa"}));
    EXPECT_EQ(phrases(1), (std::vector<std::string>{"jabłko", "gruszka"}));
}

TEST(ContentTextLevels, BasicItemsPastLevel26UseTheOrdinaryRecordings) {
    std::string text = "PODSTAWOWE\n";
    for (int level = 1; level <= 27; ++level) {
        text += "1. kot\n";
    }
    const LoadedContent content(text);
    const QuestTopic& basic = content.questSets[0][0];
    ASSERT_EQ(basic.size(), 27U);
    EXPECT_EQ(basic[25].level, 26);
    EXPECT_EQ(basic[25].recording1, "wav\\_najlatwiejsze\\kot.wav");
    EXPECT_EQ(basic[26].recording1, "wav\\kot.wav");
    EXPECT_TRUE(basic[26].pauseRecording.IsEmpty());
}

TEST(ContentTextLimits, LinesWordsAndMarkersAreReadOnlyAsFarAsTheyGo) {
    kvrtest::ScopedMessages messages;
    std::string longLine = "1.";
    for (int i = 0; i < 12; ++i) {
        longLine += " " + std::string(90, static_cast<char>('a' + i));
    }
    std::string manyWords = "2.";
    for (int i = 0; i < 60; ++i) {
        manyWords += " w" + std::to_string(i);
    }
    const std::string text = "słowa DOM\n" + longLine + "\n" + manyWords + "\n3. " + std::string(150, 'x') +
                             "\ndefinicje DOM\n4. *a b c\nzdania DOM\nkot 5. To # jest $lewy\n";
    const LoadedContent content(text);
    const QuestTopic& words = content.questSets[1][3];
    ASSERT_EQ(words.size(), 3U) << "the cut part of a long line is no line of its own";
    // 999 bytes: "1." and ten whole words, then 86 bytes of the eleventh
    ASSERT_EQ(words[0].presentationWords.size(), 11U);
    EXPECT_EQ(words[0].presentationWords[10].Bytes(), std::string(86, 'k'));
    ASSERT_EQ(words[1].presentationWords.size(), 49U);
    EXPECT_EQ(words[1].presentationWords.back(), "w48");
    EXPECT_EQ(words[2].presentationWords[0].Length(), 99);

    // a star group without its closing word runs to the end of the line
    const SngQuest& star = content.questSets[2][3].at(0);
    EXPECT_EQ(Utf8(star.captionWords), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(star.presentationWords.empty());
    EXPECT_EQ(star.pictureNames[0], "a_b_c");

    // a split beyond the one caption word, and a "$" with no word after it
    const SngQuest& choice = content.questSets[3][3].at(0);
    EXPECT_EQ(Utf8(choice.captionWords), (std::vector<std::string>{"kot", ""}));
    EXPECT_EQ(Utf8(choice.pictureNames), (std::vector<std::string>{"lewy", ""}));
    EXPECT_TRUE(messages.recorder.messages.empty());
}

TEST(ContentTextMissing, NoContentTextLoadsNothingAndLogsTheError) {
    const LoadedContent content("", {"fot\\kot.jpg"}, false);
    EXPECT_EQ(content.result, 1);
    EXPECT_EQ(content.logLines, (std::vector<std::string>{"Wystąpił błąd przy ładowaniu zasobów."}));
    EXPECT_TRUE(content.pictureList.empty());
    ASSERT_EQ(content.questSets.size(), 6U);
    const std::vector<std::size_t> topics = {1, 8, 8, 8, 1, 6};
    for (std::size_t type = 0; type < topics.size(); ++type) {
        ASSERT_EQ(content.questSets[type].size(), topics[type]);
        for (const QuestTopic& topic : content.questSets[type]) {
            EXPECT_TRUE(topic.empty());
        }
    }
}

// Such a text still loads (the module starts, and a training ends at once),
// and the log says why nothing is asked.
TEST(ContentTextMissing, ATextWithoutAnyItemLoadsAndLogsThatItHasNone) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"section lines only", "PODSTAWOWE\nsłowa LUDZIE\n\n"},
        {"items before any section", "1. kot\n2. pies\n"},
        {"items under an unknown header", "słowa NIEZNANE\n1. kot\n"},
    };
    const kvrtest::ScopedMessages messages; // the unknown header's notice
    for (const auto& c : cases) {
        const LoadedContent content(c.text);
        EXPECT_EQ(content.result, 0) << c.name;
        EXPECT_EQ(content.logLines, (std::vector<std::string>{"Rozpoczęcie ładowania zasobów.",
                                                              "Tekst zasobów nie zawiera żadnego zadania.",
                                                              "Ładowanie zasobów zakończone pomyślnie."}))
            << c.name;
    }
}

TEST(JoinPlainWords, LeavesOutRunsInParentheses) {
    const std::vector<AnsiString> words = {"a", "(b", "c", "d)", "e", "(f)", "g"};
    EXPECT_EQ(JoinPlainWords(words, 0, 7), "a e g");
    EXPECT_EQ(JoinPlainWords(words, 1, 7), " e g") << "the space is left out only at the start position";
    EXPECT_EQ(JoinPlainWords(words, 4, 5), "e");
    EXPECT_EQ(JoinPlainWords(words, 5, 5), "");
    EXPECT_EQ(JoinPlainWords(words, 6, 99), "g");
    EXPECT_EQ(UnderscoresToSpaces("Co_to_jest?"), "Co to jest?");
}

} // namespace

TEST(ContentTextWords, EveryBlankSeparatesAndEveryOtherByteBelongsToItsWord) {
    const struct {
        const char* line; // UTF-8, after "1." in a words section
        std::vector<std::string> words;
    } cases[] = {
        {" a\tb\rc\vd\fe", {"a", "b", "c", "d", "e"}},
        {" \t\r\v\f  slowo  ", {"slowo"}},
        {" ab\x01"
         "cd\x1f"
         "efghij klm",
         {"ab\x01"
          "cd\x1f"
          "efghij",
          "klm"}},
        {" przeciwdeszczowy\tkurtka", {"przeciwdeszczowy", "kurtka"}},
        {" 1234567 12345678 123456789 x", {"1234567", "12345678", "123456789", "x"}},
        {" ąćęłńóśźżĄĆ …", {"ąćęłńóśźżĄĆ", "…"}}, // cp1250 bytes from 0x80 up
    };
    for (const auto& c : cases) {
        // Last in a text without a line feed, the word ends with the text.
        for (const char* end : {"\n2. koniec\n", ""}) {
            const LoadedContent content(std::string("słowa DOM\n1.") + c.line + end);
            EXPECT_EQ(Utf8(content.questSets[1][3].at(0).presentationWords), c.words) << c.line;
        }
    }
}

// The tables' strings and lists share blocks taken together while the text is
// read: copies made from the tables read the same after the tables are gone
// or loaded again (a use after free under the address sanitizer otherwise),
// and a copy changed leaves the table's item as it was.
TEST(ContentTextStorage, CopiesOfItemsOutliveTheirTablesAndAReload) {
    const kvrtest::ScopedMessages messages; // the unknown header's notice
    const std::string text = AnsiString::FromUtf8(kContent).Bytes();
    std::vector<QuestSet> questSets;
    std::vector<AnsiString> pictureList;
    const ContentLog dropLines = [](const AnsiString&) {};
    ParseContentText(text, questSets, pictureList, dropLines);
    std::vector<std::string> summaries;
    std::vector<SngQuest> copies;
    for (const QuestSet& set : questSets) {
        for (const QuestTopic& topic : set) {
            for (const SngQuest& item : topic) {
                summaries.push_back(Summary(item));
                copies.push_back(item);
            }
        }
    }
    ASSERT_GT(copies.size(), 10U);
    const std::vector<AnsiString> pictures = pictureList;

    // A board made from a copy: its lists changed, the table's item not.
    const std::size_t first = questSets[0][0].size(); // of the words' first topic, in the summaries
    SngQuest board = questSets[1][0].at(0);
    board.distractors.push_back(questSets[1][0].at(1));
    board.pictureNames.push_back("inny"_a);
    board.captionWords.Set(0, "zmieniony"_a);
    EXPECT_EQ(Summary(questSets[1][0].at(0)), summaries[first]);

    ParseContentText(text, questSets, pictureList, dropLines); // a reload drops the first tables
    std::size_t at = 0;
    for (const QuestSet& set : questSets) {
        for (const QuestTopic& topic : set) {
            for (const SngQuest& item : topic) {
                EXPECT_EQ(Summary(item), summaries.at(at++));
            }
        }
    }
    EXPECT_EQ(pictureList, pictures);
    questSets.clear();
    pictureList.clear();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(Summary(copies[i]), summaries[i]);
    }
    EXPECT_EQ(Summary(board.distractors.at(0)), summaries[first + 1]);
    EXPECT_EQ(board.pictureNames.back(), "inny");
}
