// The studio's content text, read back by the module's own parser.
#include "programs/CsvRows.h"
#include "studio/BoardNotes.h"
#include "studio/ContentTextWriter.h"
#include "studio/StudioError.h"
#include "studio/WorkContent.h"

#include <gtest/gtest.h>

using namespace studio;

namespace {

StudioItem Basic(const std::string& word, int level) {
    StudioItem item;
    item.kind = ItemKind::BasicWord;
    item.word = word;
    item.level = level;
    return item;
}

StudioItem InCategory(ItemKind kind, const std::string& word, int category, const std::string& text = "") {
    StudioItem item;
    item.kind = kind;
    item.word = word;
    item.category = category;
    item.text = text;
    return item;
}

StudioItem Sentence(const std::string& text, const std::string& a1, const std::string& a2, int correct) {
    StudioItem item;
    item.kind = ItemKind::Sentence;
    item.category = 3;
    item.text = text;
    item.alternative1 = a1;
    item.alternative2 = a2;
    item.correct = correct;
    return item;
}

StudioItem Statement(const std::string& text, bool isTrue, int level = 1) {
    StudioItem item;
    item.kind = ItemKind::TrueFalse;
    item.text = text;
    item.correct = isTrue ? 1 : 2;
    item.level = level;
    return item;
}

// Every kind, with the texts a therapist types (extra spaces, Polish
// letters, several words, a question of its own).
std::vector<StudioItem> EveryKind() {
    StudioItem lamp = InCategory(ItemKind::CategoryWord, "lampa  nocna", 3);
    lamp.question = "Co świeci nocą?";
    StudioItem sentence = Sentence("Mąż je jajko, a żona kanapkę z serem.", "mąż", "żona", 2);
    sentence.picture1 = "mężczyzna";
    sentence.question = "Kto je kanapkę z serem?";
    return {Basic("żółw", 1),
            Basic("pies", 2),
            Basic("mała dziewczynka", 1),
            lamp,
            InCategory(ItemKind::CategoryWord, "babcia", 0),
            InCategory(ItemKind::Definition, "babcia", 0, "Mama mamy albo taty."),
            InCategory(ItemKind::Definition, "ręcznik", 3, "Wycieramy się nim po kąpieli."),
            Sentence("Duży stół stoi w kuchni.", "duży stół", "małe krzesło", 1),
            sentence,
            Statement("Zimą pada śnieg.", true),
            Statement("Tydzień ma 12 dni.", false),
            Statement("Ryba pływa.", true, 2)};
}

} // namespace

TEST(ContentTextTest, EveryKindReadsBackAsTheSameItems) {
    const std::vector<StudioItem> items = EveryKind();
    const WorkContent content(items); // refuses any item the parser reads otherwise
    EXPECT_EQ(content.TaskOf(0).level, 1);
    EXPECT_EQ(content.TaskOf(1).level, 2);
    EXPECT_EQ(content.TaskOf(2).pictureNames.at(0).ToUtf8(), "mała_dziewczynka");
    EXPECT_EQ(content.TaskOf(3).question.ToUtf8(), "Co świeci nocą?");
    EXPECT_EQ(content.TaskOf(8).correctPosition, 2);
    EXPECT_EQ(content.TaskOf(8).pictureNames.at(0).ToUtf8(), "mężczyzna");
    EXPECT_EQ(content.TaskOf(7).highlight.ToUtf8(), "Duży stół ");
    EXPECT_EQ(content.TaskOf(9).correctPosition, 1);
    EXPECT_EQ(content.TaskOf(10).correctPosition, 2);
    EXPECT_EQ(content.TaskOf(11).level, 2);
    EXPECT_EQ(content.TaskOf(11).correctPosition, 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::optional<StudioItem> read = ItemFromTask(content.TaskOf(i));
        ASSERT_TRUE(read) << i;
        EXPECT_EQ(read->kind, items[i].kind) << i;
    }
}

TEST(ContentTextTest, WordsAreSpokenFromTheirOwnRecordings) {
    const WorkContent content({Basic("kot", 1)});
    const ItemNeeds easy = content.NeedsOf(0);
    EXPECT_EQ(easy.recordings.at(0).file.ToUtf8(), "wav\\_najlatwiejsze\\kot.wav");
    EXPECT_EQ(easy.recordings.at(0).spoken, "kot");
    EXPECT_EQ(easy.recordings.at(1).file.ToUtf8(), "wav\\pytania\\O_co_dokładnie_chodzi.wav");
    EXPECT_EQ(easy.recordings.back().file.ToUtf8(), "wav\\_najlatwiejsze\\_pause.wav");
    EXPECT_EQ(easy.pictures.at(0).file.ToUtf8(), "fot\\kot.jpg");
}

struct Refusal {
    const char* name;
    std::vector<StudioItem> items;
    int item;           // the item named
    const char* saying; // part of the message
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, NamesTheItemAndTheReason) {
    try {
        WorkContent content(GetParam().items);
        FAIL() << "accepted";
    } catch (const StudioError& error) {
        EXPECT_EQ(error.item, GetParam().item);
        EXPECT_NE(std::string(error.what()).find(GetParam().saying), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, RefusalTest,
    ::testing::Values(
        Refusal{"OutsideTheCodePage", {Basic("kot", 1), Basic("domф", 1)}, 1, "„ф” nie mieści się"},
        Refusal{"Emoji", {Basic("kot 🐈", 1)}, 0, "nie mieści się w stronie kodowej 1250"},
        Refusal{"Marker", {Basic("kot$", 1)}, 0, "„$” ma w tekście zasobów specjalne znaczenie"},
        Refusal{"GapMark", {InCategory(ItemKind::Definition, "kot", 0, "Łapie… myszy")}, 0, "„…”"},
        Refusal{"ReadsAsNumber", {Basic("12a", 1)}, 0, "numer pozycji"},
        Refusal{"Empty", {Basic("  ", 1)}, 0, "pusty"},
        Refusal{"LevelGap", {Basic("kot", 1), Basic("pies", 3)}, 1, "brakuje poziomu 2"},
        Refusal{"LevelNotFromOne", {Basic("kot", 2)}, 0, "brakuje poziomu 1"},
        Refusal{"LevelOutOfRange", {Basic("kot", 59)}, 0, "spoza zakresu 1–58"},
        Refusal{"Duplicate", {Basic("Kot", 1), Basic("kot", 1)}, 1, "już jest"},
        Refusal{"DuplicateInCategory",
                {InCategory(ItemKind::CategoryWord, "kot", 1), InCategory(ItemKind::CategoryWord, "KOT", 1)},
                1,
                "już jest"},
        Refusal{"SentenceWithoutItsAnswer", {Sentence("Kot śpi.", "pies", "kot", 1)}, 0, "nie zawiera"},
        Refusal{"SentencePicturesDifferInCaseOnly",
                {[] {
                    StudioItem item = Sentence("Kot śpi.", "kot", "pies", 1);
                    item.picture1 = "Zwierzę";
                    item.picture2 = "zwierzę";
                    return item;
                }()},
                0,
                "obie możliwości mają ten sam obrazek „Zwierzę”"},
        Refusal{"AnswerWithPunctuation", {Sentence("Śpi kot.", "pies", "kot", 2)}, 0, "interpunkcyjnego"},
        Refusal{"FalseOnlyLevel", {Statement("Ryba mówi.", false)}, 0, "choć jedno zdanie prawdziwe"},
        Refusal{"WordTooLong", {Basic(std::string(100, 'a'), 1)}, 0, "dłuższy niż 99"},
        Refusal{"LineTooLong",
                {InCategory(ItemKind::Definition, "kot", 0,
                            [] {
                                std::string text;
                                for (int i = 0; i < 60; ++i) {
                                    text += "wyraz ";
                                }
                                return text;
                            }())},
                0,
                "za długi"},
        Refusal{"UnknownCategory", {InCategory(ItemKind::CategoryWord, "kot", 8)}, 0, "nieznana kategoria"}),
    [](const ::testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

TEST(ContentTextTest, TheSameWordInTwoSetsIsNoDuplicate) {
    EXPECT_NO_THROW(
        WorkContent({Basic("kot", 1), Basic("kot", 2), InCategory(ItemKind::CategoryWord, "kot", 1),
                     InCategory(ItemKind::Definition, "kot", 1, "Miauczy.")}));
}

TEST(ContentTextTest, ALevelThatCannotFillABoardIsToldInPolish) {
    const WorkContent content(
        {Basic("kot", 1), Basic("pies", 1), InCategory(ItemKind::Definition, "kot", 1, "Miauczy.")});
    std::vector<std::string> texts;
    for (const BoardShortfall& shortfall : BoardShortfalls(content.Tables(), 6)) {
        texts.push_back(ShortfallText(shortfall));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Zestaw podstawowy, poziom 1: różnych obrazków tylko 2, za mało na planszę z 6 "
                         "obrazkami; dodaj pozycje z innymi obrazkami albo zmniejsz liczbę elementów",
                         "Definicje, OWOCE, poziom 1: różnych obrazków tylko 1, za mało na planszę z 6 "
                         "obrazkami; dodaj pozycje z innymi obrazkami albo zmniejsz liczbę elementów"}));
}

// A CSV that went through a spreadsheet, or one of the program's own
// exports, may hold a text with the "'" that keeps it from running as a
// formula: it reads as the same text written plainly.
TEST(CsvRowsTest, AFormulaGuardQuoteIsTakenOff) {
    const std::vector<CsvRow> rows = ReadCsv("\"'=kot\",'-ka,\"'@x\",'+1\r\n=kot,-ka,'kot,\"'\"\r\n", ',');
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"=kot", "-ka", "@x", "+1"}));
    EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"=kot", "-ka", "'kot", "'"}))
        << "only before a formula";
}
