#include "studio/CsvRows.h"

#include "studio/WordListImport.h"

#include <string_view>

namespace studio {
namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) {
            at_ = 3;
        }
    }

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
            } else if (c == ',') {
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
                return field;
            } else {
                line_ += c == '\n' ? 1 : 0;
                field += c;
            }
        }
        throw ImportError(start, "a quoted field is never closed");
    }

    const std::string& text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<CsvRow> ReadCsv(const std::string& text) {
    return Reader(text).Rows();
}

} // namespace studio
