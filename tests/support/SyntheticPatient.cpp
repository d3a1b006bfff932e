#include "SyntheticPatient.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QImage>

#include <algorithm>
#include <array>

namespace kvrtest {

namespace {

constexpr std::array<const char*, 12> kItems = {"kot",     "pies",   "dom",    "jabłko", "gruszka", "rower",
                                                "autobus", "czapka", "szalik", "słońce", "deszcz",  "róża"};

std::string PictureJpeg(std::size_t item) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(static_cast<int>(item * 30 % 360), 160, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes.toStdString();
}

// Wrong now and then, less so as the therapy goes on, the first three items
// more often; time-outs seldom.
AnswerOutcome Outcome(int training, int answer, std::size_t item) {
    const int roll = (training * 31 + answer * 17) % 20;
    if (roll == 0) {
        return AnswerOutcome::Timeout;
    }
    const int wrong = std::max(1, (item < 3 ? 10 : 6) - training / 40);
    return roll <= wrong ? AnswerOutcome::Wrong : AnswerOutcome::Right;
}

} // namespace

std::vector<AnswerRow> SyntheticAnswers(int training, int answers) {
    std::vector<AnswerRow> rows;
    for (int n = 0; n < answers; ++n) {
        const std::size_t item = static_cast<std::size_t>(training + n * 5) % kItems.size();
        AnswerRow a;
        a.taskType = 1 + n % 3;
        a.category = static_cast<int>(item % 8);
        a.level = 1 + training / 40;
        a.kind = 1;
        a.outcome = Outcome(training, n, item);
        a.correctSlot = 1 + n % 4;
        a.chosenSlot = a.outcome == AnswerOutcome::Right   ? a.correctSlot
                       : a.outcome == AnswerOutcome::Wrong ? 1 + (a.correctSlot % 4)
                                                           : 0;
        a.responseMs = a.outcome == AnswerOutcome::Timeout ? -1 : 900 + (training * 7 + n * 131) % 2500;
        a.replays = n % 7 == 0 ? 1 : 0;
        a.trainingMs = n * 9000;
        a.item = kItems[item];
        a.words = {a.item};
        a.itemPictures = {a.item + "1"};
        for (int slot = 1; slot <= 4; ++slot) {
            a.board.push_back(
                {slot == a.correctSlot
                     ? a.item + "1"
                     : kItems[(item + static_cast<std::size_t>(slot)) % kItems.size()] + std::string("1"),
                 slot});
        }
        rows.push_back(std::move(a));
    }
    return rows;
}

TRN_RESULTS CountedResults(const std::vector<AnswerRow>& answers) {
    TRN_RESULTS r;
    for (const AnswerRow& a : answers) {
        r.correct += a.outcome == AnswerOutcome::Right ? 1 : 0;
        r.incorrect += a.outcome == AnswerOutcome::Wrong ? 1 : 0;
        r.timeExpired += a.outcome == AnswerOutcome::Timeout ? 1 : 0;
    }
    r.total = r.correct + r.incorrect + r.timeExpired;
    return r;
}

bool AddSyntheticTherapy(PatientStore& store, long long patient, const SyntheticTherapy& therapy) {
    const QDate first(2026, 3, 1);
    for (int t = 0; t < therapy.trainings; ++t) {
        FinishedTraining training;
        training.answers = SyntheticAnswers(t, therapy.answersEach);
        TRN_RESULTS& r = training.results = CountedResults(training.answers);
        r.levelStart = training.answers.front().level;
        r.levelStop = training.answers.back().level;
        r.workTime = 9.0 * therapy.answersEach / 86400.0;
        r.score = r.total > 0 ? static_cast<float>(200.0 * r.correct / r.total - 100.0) : 0.0F;
        r.propsText = AnsiString::FromUtf8(
            "TavelkorCkPodpis=1; TavelkorEPoziom=" + std::to_string(r.levelStop) + "; TavelkorRBSlowa=1; ");
        training.startedAt = first.addDays(t).toString(Qt::ISODate).toStdString() + "T10:00:00.000";
        training.uid = "synthetic-" + std::to_string(t);
        if (t == 0) {
            for (std::size_t item = 0; item < kItems.size(); ++item) {
                training.thumbnails.push_back(
                    {kItems[item] + std::string("1"), MakeThumbnail(PictureJpeg(item))});
            }
        }
        if (!store.AddTraining(patient, training)) {
            return false;
        }
    }
    return true;
}

} // namespace kvrtest
