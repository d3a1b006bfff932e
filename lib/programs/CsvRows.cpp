#include "programs/CsvRows.h"

#include <string_view>

namespace {

// The first character of a UTF-8 text, whole.
std::string FirstCharacter(const std::string& text) {
    if (text.empty()) {
        return text;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(0, length);
}

class Reader {
public:
    Reader(const std::string& text, char delimiter) : text_(text), delimiter_(delimiter) {}

    std::vector<CsvRow> Rows() {
        std::vector<CsvRow> rows;
        while (at_ < text_.size()) {
            CsvRow row{line_, Record()};
            if (!(row.fields.size() == 1 && row.fields[0].empty())) {
                rows.push_back(std::move(row));
            }
        }
        return rows;
    }

private:
    std::vector<std::string> Record() {
        std::vector<std::string> fields(1);
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"' && fields.back().empty()) {
                fields.back() = Quoted();
            } else if (c == delimiter_) {
                fields.emplace_back();
            } else if (c == '\n') {
                ++line_;
                break;
            } else if (c != '\r') {
                fields.back() += c;
            }
        }
        for (std::string& field : fields) {
            field = Unguarded(std::move(field));
        }
        return fields;
    }

    // A text written with the leading "'" that keeps a spreadsheet from
    // running it as a formula is taken without it.
    static std::string Unguarded(std::string field) {
        if (field.size() >= 2 && field[0] == '\'' &&
            std::string_view("=+-@\t\r").find(field[1]) != std::string_view::npos) {
            field.erase(0, 1);
        }
        return field;
    }

    std::string Quoted() {
        const int start = line_;
        std::string field;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"' && at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
            } else if (c == '"') {
                AfterClosingQuote();
                return field;
            } else {
                line_ += c == '\n' ? 1 : 0;
                field += c;
            }
        }
        throw CsvError(start, "cudzysłów otwierający pole nie zostaje zamknięty do końca pliku; zamknij "
                              "pole cudzysłowem");
    }

    void AfterClosingQuote() const {
        if (at_ >= text_.size() || text_[at_] == delimiter_ || text_[at_] == '\n' || text_[at_] == '\r') {
            return;
        }
        const std::string rest = FirstCharacter(text_.substr(at_, 4));
        throw CsvError(line_, "po cudzysłowie zamykającym pole stoi „" + rest +
                                  "”; cudzysłów wewnątrz pola zapisuje się podwójnie (\"\")");
    }

    const std::string& text_;
    char delimiter_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// The first line's fields cut at the delimiter, quotes around them left out.
std::vector<std::string> FirstLineFields(const std::string& text, char delimiter) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted && c == delimiter) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

} // namespace

std::vector<CsvRow> ReadCsv(const std::string& text, char delimiter) {
    return Reader(text, delimiter).Rows();
}

char DetectDelimiter(const std::string& text, bool (*isName)(const std::string& field)) {
    char best = ',';
    std::pair<std::size_t, std::size_t> bestScore{0, 1};
    for (const char delimiter : {';', ',', '\t'}) {
        const std::vector<std::string> fields = FirstLineFields(text, delimiter);
        std::size_t names = 0;
        for (const std::string& field : fields) {
            names += isName(field) ? 1U : 0U;
        }
        const std::pair<std::size_t, std::size_t> score{names, fields.size()};
        if (score > bestScore) {
            best = delimiter;
            bestScore = score;
        }
    }
    return best;
}
