#include "taskmodel/SngQuest.h"
#include "taskmodel/TaskText.h"
#include "taskmodel/TrainingLevel.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::vector<AnsiString> Words(std::initializer_list<const char*> utf8) {
    std::vector<AnsiString> words;
    for (const char* w : utf8) {
        words.push_back(AnsiString::FromUtf8(w));
    }
    return words;
}

SngQuest Task() {
    SngQuest t;
    t.taskType = 1;
    t.category = 3;
    t.level = 2;
    t.kind = 1;
    t.continues = 0;
    t.presentationWords = Words({"duży", "dom"});
    t.captionWords = Words({"duży", "dom"});
    t.pictureNames = Words({"duży_dom"});
    t.phrase1 = "duży_dom"_a;
    t.targetSlot = 4;
    return t;
}

} // namespace

TEST(Describe, BothPiecesWithTheirExactSpacing) {
    SngQuest t = Task();
    t.distractors.resize(3);
    EXPECT_EQ(t.Describe().ToUtf8(),
              "S D 2 t1 (0).  duży dom // duży dom  $duży_dom *duży_dom pos:4 distr:3");

    SngQuest bare = Task();
    bare.presentationWords.clear();
    bare.captionWords.clear();
    bare.pictureNames.clear();
    bare.taskType = 5;
    bare.category = 5;
    bare.continues = 1;
    bare.kind = 3;
    EXPECT_EQ(bare.Describe().ToUtf8(), "T R 2 t3 (1).  //  *duży_dom pos:4 distr:0");

    // A zero byte in a word (the content text allows one) ends its piece,
    // as a C string would; the next piece goes on, and so do negative numbers.
    SngQuest zero = Task();
    zero.presentationWords = {AnsiString(std::string_view("du\0ży", 5)), "dom"_a};
    zero.taskType = -1;
    zero.level = -7;
    EXPECT_EQ(zero.Describe().ToUtf8(), "? D -7 t1 (0).  du // duży dom  $duży_dom *duży_dom pos:4 distr:0");
}

TEST(JoinCaptionWords, RangesAndParentheses) {
    SngQuest t;
    t.captionWords = Words({"(mały)", "kot", "#", "pies)"});
    struct Case {
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {0, "mały_kot_#_pies"}, {-1, "mały"}, {-2, "mały_kot"}, {-9, "mały_kot_#_pies"}, {2, "pies"},
        {1, "#_pies"},          {3, ""},      {4, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinCaptionWords(t, c.n).ToUtf8(), c.expected) << c.n;
    }
}

// More words than the joins keep on the stack.
TEST(JoinWords, ALongTextJoinsLikeAShortOne) {
    SngQuest t;
    std::string expected;
    for (int i = 1; i <= 40; ++i) {
        const std::string word = "w" + std::to_string(i);
        t.captionWords.push_back(AnsiString(word));
        t.presentationWords.push_back(AnsiString(i % 10 == 0 ? "(" + word + ")" : word));
        expected += (i > 1 ? "_" : "") + word;
    }
    EXPECT_EQ(JoinCaptionWords(t, 0).Bytes(), expected);
    EXPECT_EQ(JoinCaptionWords(t, -39).Bytes() + "_w40", expected);
    std::string withoutTens = expected;
    for (const char* tens : {"_w40", "_w30", "_w20", "_w10"}) {
        withoutTens.erase(withoutTens.find(tens), std::strlen(tens));
    }
    EXPECT_EQ(JoinPresentationWords(t).Bytes(), withoutTens);
}

TEST(JoinPresentationWords, SkipsParenthesisedWordsAndFlagsEmptyOnes) {
    kvrtest::ScopedMessages messages;
    SngQuest t;
    t.presentationWords = Words({"(bardzo)", "duży", "(i", "stary)", "i", "dom"});
    EXPECT_EQ(JoinPresentationWords(t).ToUtf8(), "duży_i_dom");
    EXPECT_TRUE(messages.recorder.messages.empty());

    t.presentationWords = Words({"", "kot", ""});
    EXPECT_EQ(JoinPresentationWords(t), "_kot_");
    ASSERT_EQ(messages.recorder.messages.size(), 1u);
    EXPECT_EQ(messages.recorder.messages[0].caption, "error!");
    EXPECT_EQ(messages.recorder.messages[0].text, "_kot_");
}

TEST(QuestionText, TrueFalsePersonsAndThings) {
    struct Case {
        int kind;
        const char* firstPicture;
        const char* expected;
    };
    const Case cases[] = {
        {4, "pan", "Prawda czy fałsz?"},
        {2, "mała_dziewczynka", "O kogo dokładnie chodzi?"},
        {1, "mężczyzna", "O kogo dokładnie chodzi?"},
        {1, "Pan", "O co dokładnie chodzi?"},
        {1, "kot", "O co dokładnie chodzi?"},
        {1, nullptr, "O co dokładnie chodzi?"},
    };
    for (const Case& c : cases) {
        SngQuest t;
        t.kind = static_cast<unsigned char>(c.kind);
        if (c.firstPicture) {
            t.pictureNames = Words({c.firstPicture});
        }
        EXPECT_EQ(QuestionText(t).ToUtf8(), c.expected) << (c.firstPicture ? c.firstPicture : "(none)");
    }
}

TEST(SngQuest, IsCorrectOnlyForTheCorrectPosition) {
    SngQuest t;
    t.correctPosition = 2;
    for (int chosen : {-1, 0, 1, 3}) {
        t.chosenPosition = chosen;
        EXPECT_FALSE(t.IsCorrect()) << chosen;
    }
    t.chosenPosition = 2;
    EXPECT_TRUE(t.IsCorrect());
}

TEST(SngQuest, ACopyCarriesItsBoardDeeply) {
    TrainingLevel level;
    SngQuest task = Task();
    task.levelRecord = &level;
    task.distractors = {Task(), Task()};
    task.distractors[0].distractors = {Task()};
    task.askedMarks = {true, false};

    SngQuest copy = task;
    copy.distractors[0].phrase1 = "inny"_a;
    copy.distractors[0].distractors[0].level = 9;
    copy.askedMarks[1] = true;
    EXPECT_EQ(task.distractors[0].phrase1.ToUtf8(), "duży_dom");
    EXPECT_EQ(task.distractors[0].distractors[0].level, 2);
    EXPECT_FALSE(task.askedMarks[1]);
    EXPECT_EQ(copy.levelRecord, &level);
}

TEST(TaskPaths, PicturesAndRecordingsInTheContainer) {
    EXPECT_EQ(PictureFile("kot"), "fot\\kot.jpg");
    EXPECT_EQ(RecordingFile("duży_dom"_a), "wav\\duży_dom.wav"_a);
    EXPECT_EQ(PictureFile(AnsiString()), "fot\\.jpg");
    const std::string longName(300, 'x'); // a joined caption may be as long as a line
    EXPECT_EQ(PictureFile(longName.c_str()).Bytes(), "fot\\" + longName + ".jpg");
}
