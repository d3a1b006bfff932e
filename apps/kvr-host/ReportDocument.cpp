/*
 * Writes a ReportContent out as HTML and lets a QTextDocument lay it out for the device.
 * MakeReportDocument sets the device, font, style and page size first, then a Builder joins the
 * sections in reading order and setHtml parses the result. Plots and thumbnails do not travel in
 * the HTML: Builder stores them in the document as resources under chart: and picture: names,
 * which the img tags refer to. The most missed items, their thumbnails and the settings depend on
 * ReadRestOfReport having run.
 */
#include "ReportDocument.h"

#include "AnswerCharts.h"
#include "ChartParts.h"
#include "HistoryChart.h"
#include "ResultsText.h"

#include <QAbstractTextDocumentLayout>
#include <QChart>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr int kChartWidthPx = 900;
constexpr int kChartHeightPx = 380;
constexpr int kThumbnailsAcross = 18; // a thumbnail is this part of the page's width

QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// Cells go in as markup, which lets Missed() pass an img tag, so plain text has to be escaped
// before it gets here. Tag and cell go to one arg() call, so a percent sign in a cell is not taken
// for a place marker.
QString Row(const QStringList& cells, const char* tag = "td") {
    QString row = "<tr>";
    for (const QString& cell : cells) {
        row += QString("<%1>%2</%1>").arg(tag, cell);
    }
    return row + "</tr>";
}

// The thead lets Qt repeat the headers when the table runs onto another page.
QString Table(const QStringList& headers, const QStringList& rows) {
    return "<table class='grid' width='100%' cellspacing='0' cellpadding='3'><thead>" + Row(headers, "th") +
           "</thead>" + rows.join("") + "</table>";
}

QString Percent(const Tally& tally) {
    // With nothing asked there is no share to work out, so a dash stands in and PercentText is not
    // called.
    return tally.asked > 0 ? PercentText(tally.right, tally.asked) + "%" : QString("—");
}

QStringList TallyCells(const QString& name, const Tally& tally) {
    return {name.toHtmlEscaped(), QString::number(tally.asked), QString::number(tally.right), Percent(tally)};
}

// Makes the HTML of one report and, along the way, adds its images to the document. It holds
// references to the content and the document, so both must outlive it.
class Builder {
public:
    Builder(const ReportContent& content, QTextDocument& document, double width)
        : c_(content), doc_(document), width_(static_cast<int>(width)) {}

    QString Html() {
        QString html = Heading();
        // An empty period ends after the heading, so no charts are made and no empty tables
        // follow.
        if (c_.trainings.empty()) {
            return html + "<p><b>W tym okresie pacjent nie miał żadnego treningu.</b></p>";
        }
        return html + Trainings() + Plots() + Groups() + Missed() + Settings();
    }

private:
    QString Heading() const {
        const Tally& all = c_.figures.all;
        return QString("<h1>Raport z terapii</h1><p><b>Pacjent:</b> %1<br><b>Okres:</b> %2<br>"
                       "<b>Liczba treningów:</b> %3<br><b>Czas pracy:</b> %4<br>"
                       "<b>Odpowiedzi:</b> %5, dobrych: %6 (%7), zadań pominiętych: %8, przerwanych: %9</p>")
            .arg(Escaped(c_.patient), c_.Period(), QString::number(c_.trainings.size()),
                 DurationText(c_.WorkTime()), QString::number(all.asked), QString::number(all.right),
                 Percent(all), QString::number(c_.figures.skipped), QString::number(c_.figures.aborted));
    }

    QString Trainings() const {
        QStringList rows;
        for (const TrainingRow& row : c_.trainings) {
            rows << Row(HistoryCells(row));
        }
        return "<h2>Treningi</h2>" + Table(HistoryHeaders(), rows);
    }

    // Takes over the chart: it is rendered to an image, kept in the document under its name and
    // then deleted. Names must differ within a report, or a later image would replace an earlier
    // one. The tag gives only the page's width, so the height follows in proportion.
    QString Chart(QChart* chart, const QString& name) {
        doc_.addResource(QTextDocument::ImageResource, QUrl("chart:" + name),
                         RenderChart(*chart, QSize(kChartWidthPx, kChartHeightPx)));
        delete chart;
        return QString("<p><img src='chart:%1' width='%2'></p>").arg(name).arg(width_);
    }

    QString Plots() {
        return "<h2 style='page-break-before: always'>Wykresy</h2>" +
               Chart(MakeHistoryChart(c_.trainings), "history") +
               Chart(MakeAccuracyChart(c_.figures.taskTypes, "Dobre odpowiedzi według rodzaju zadań"),
                     "types") +
               Chart(MakeAccuracyChart(c_.figures.categories, "Dobre odpowiedzi według kategorii"),
                     "categories") +
               Chart(MakeResponseChart(c_.figures.times), "times");
    }

    static QString GroupTable(const QString& title, const QString& what,
                              const std::vector<GroupFigures>& groups) {
        QStringList rows;
        for (const GroupFigures& group : groups) {
            rows << Row(TallyCells(group.name, group.total));
        }
        if (rows.isEmpty()) {
            return "<h2>" + title + "</h2><p>Brak odpowiedzi.</p>";
        }
        return "<h2>" + title + "</h2>" + Table({what, "Odpowiedzi", "Dobrze", "% dobrych"}, rows);
    }

    QString Groups() const {
        return GroupTable("Dobre odpowiedzi według rodzaju zadań", "Rodzaj zadań", c_.figures.taskTypes) +
               GroupTable("Dobre odpowiedzi według kategorii", "Kategoria", c_.figures.categories);
    }

    // Images are numbered, so a picture's name never becomes part of a resource address. The
    // resource and its tag must carry the same number, which is why pictures_ goes up only in the
    // tag, after the image is stored. A picture without a thumbnail uses up no number.
    QString Picture(const std::string& name) {
        const auto found = c_.thumbnails.find(name);
        if (found == c_.thumbnails.end()) {
            return "—";
        }
        doc_.addResource(QTextDocument::ImageResource, QUrl("picture:" + QString::number(pictures_)),
                         QImage::fromData(QByteArray::fromStdString(found->second)));
        return QString("<img src='picture:%1' height='%2'>").arg(pictures_++).arg(width_ / kThumbnailsAcross);
    }

    QString Missed() {
        QStringList rows;
        for (const MissedItem& item : c_.figures.missed) {
            rows << Row({Picture(item.picture), Escaped(item.item), QString::number(item.tally.asked),
                         QString::number(item.tally.right)});
        }
        // An empty list is taken to mean no mistakes, so the missed items must have been read
        // before.
        if (rows.isEmpty()) {
            return "<h2>Najczęściej mylone</h2><p>W tym okresie pacjent nie pomylił się ani razu.</p>";
        }
        return "<h2>Najczęściej mylone</h2>" +
               Table({"Obrazek", "Słowo lub zdanie", "Zadane", "Dobrze"}, rows);
    }

    // Two settings a line, so that the list takes half the room.
    QString Settings() const {
        QStringList rows;
        const std::vector<std::pair<std::string, std::string>>& all = c_.settings;
        // Rounded up, so that an odd count leaves its gap at the lower right. Five settings give
        // half = 3: the lines pair 0 with 3 and 1 with 4, and 2 stands alone because 3 + 2 is past
        // the end.
        const std::size_t half = (all.size() + 1) / 2;
        for (std::size_t i = 0; i < half; ++i) {
            const bool second = half + i < all.size();
            rows << Row({Escaped(all[i].first), Escaped(all[i].second),
                         second ? Escaped(all[half + i].first) : "",
                         second ? Escaped(all[half + i].second) : ""});
        }
        return "<h2>Ustawienia na koniec okresu</h2><p>Ustawienia, z którymi zakończył się ostatni trening "
               "okresu:</p>" +
               Table({"Ustawienie", "Wartość", "Ustawienie", "Wartość"}, rows);
    }

    const ReportContent& c_;
    QTextDocument& doc_;
    int width_ = 0; // of the page, in the layout's units
    int pictures_ = 0;
};

} // namespace

std::unique_ptr<QTextDocument> MakeReportDocument(const ReportContent& content, QPaintDevice& device,
                                                  const QSizeF& pageSize) {
    auto document = std::make_unique<QTextDocument>();
    // From here the layout measures at the device's resolution, the same units that pageSize comes
    // in.
    document->documentLayout()->setPaintDevice(&device);
    QFont font("Liberation Sans");
    font.setPointSizeF(9.5);
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    // Qt applies the default style sheet only to HTML set afterwards, so this has to stay before
    // setHtml.
    document->setDefaultStyleSheet("h1 { font-size: 18pt; } h2 { font-size: 13pt; margin-top: 14px; } "
                                   "table.grid { border-collapse: collapse; } "
                                   "th { background-color: #e4e8ee; text-align: left; } "
                                   "th, td { border: 1px solid #b0b4ba; }");
    document->setPageSize(pageSize);
    // Pictures are sized in the screen's pixels, which the layout scales to the device's.
    const double screenPixels =
        QGuiApplication::primaryScreen()->logicalDotsPerInchX() / device.logicalDpiX();
    // A page 9000 pixels wide at 1200 dots per inch, with a screen of 96, gives 9000 * 96 / 1200 =
    // 720. Charts then get a width of 720 and thumbnails a height of 720 / 18 = 40.
    Builder builder(content, *document, pageSize.width() * screenPixels);
    // Html() finishes before setHtml starts, so the images are already in the document when the
    // tags that name them are laid out.
    document->setHtml(builder.Html());
    return document;
}
