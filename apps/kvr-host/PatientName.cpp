#include "PatientName.h"

#include <QString>

std::optional<std::string> RefusedName(const std::string& name) {
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (text.trimmed().isEmpty()) {
        return "nazwisko pacjenta nie może być puste";
    }
    if (text.toUtf8().toStdString() != name) {
        return "nazwisko pacjenta nie jest poprawnym tekstem UTF-8";
    }
    for (const char32_t c : text.toStdU32String()) {
        if (QChar::category(c) == QChar::Other_Control) {
            return "nazwisko pacjenta zawiera znak sterujący (na przykład koniec wiersza albo tabulator)";
        }
        if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
            return "nazwisko pacjenta zawiera niewidoczny znak zmieniający kierunek tekstu (U+" +
                   QString::number(static_cast<uint>(c), 16).toUpper().toStdString() + ")";
        }
    }
    return std::nullopt;
}
